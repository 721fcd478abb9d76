// The purchase client against the desktop store and the local purchase server.
#include <nlohmann/json.hpp>

#include "device/PurchaseFixture.h"
#include "platform/Log.h"

namespace vqtest {
namespace {

using VQ::Purchase::PurchaseManager;
using Platform::Store;
using Platform::StoreDialogAnswer;

// The store's name for the product. The purchase server is sent its own number for it, 21.
constexpr const char* kDrop1 = "brindletoft_diamond_1";

// Adds the ordinary purchase to the fixture. Cases that must stop halfway, with the dialog open or
// the server holding its reply, do not use Buy and take the steps themselves.
class PurchaseManagerTest : public PurchaseTest {
protected:
    // Initialises, buys `product` with the dialog answered `answer`, and waits until the listener
    // has heard the outcome.
    void Buy(RecordingListener& l, const std::string& product = kDrop1, StoreDialogAnswer answer = StoreDialogAnswer::Buy) {
        // A failed assertion in a helper leaves the helper alone; the calling case runs on and
        // fails at its own checks.
        ASSERT_TRUE(InitializeClient(l));
        // The InitOK event is removed, or the wait below could end on it before the purchase had
        // any outcome.
        l.events.clear();
        // The answer must be waiting before the purchase starts, since the store takes it when its
        // dialog would open.
        Store::ScriptAnswers({answer});
        PurchaseManager::Purchase(product);
        // An event alone is too early to stop: the listener is called before the purchase is
        // confirmed and the busy flag falls.
        ASSERT_TRUE(StepUntilReal([&] { return !l.events.empty() && !PurchaseManager::IsLoading; }));
    }
};

TEST_F(PurchaseManagerTest, InitializeFetchesTheCatalogueAndReadiesTheStore) {
    RecordingListener l;
    ASSERT_TRUE(InitializeClient(l));
    // The number is the size of the product list handed over, so an empty catalogue would show as
    // InitOK:0.
    EXPECT_EQ(l.events, std::vector<std::string>{"InitOK:26"});
    EXPECT_EQ(PurchaseManager::IsInitialized, PurchaseManager::InitializeStatus::Complete);
    auto sent = server->RequestsTo("/purchase/GetProductList");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    ASSERT_TRUE(PurchaseManager::StoreController);
    EXPECT_TRUE(PurchaseManager::StoreController->WithID("brindletoft_diamond_6"));

    // Called again after completion: a second catalogue, and the store is initialised once more.
    l.events.clear();
    PurchaseManager::Initialize(&l, "Uq-7781");
    ASSERT_TRUE(StepUntilReal([&] { return !l.events.empty(); }));
    EXPECT_EQ(l.events, std::vector<std::string>{"InitOK:26"});
    EXPECT_EQ(server->CountTo("/purchase/GetProductList"), 2);
}

// Two starts overlap here. If the first start's store answer were taken for the second's, the
// listener would be told of success while the second catalogue was still on its way.
TEST_F(PurchaseManagerTest, ASupersededInitialisationNeverHandsOverAnEmptyCatalogue) {
    RecordingListener l;
    PurchaseManager::Initialize(&l, "Uq-7781");
    // Until the catalogue has arrived and the store's answer is still on its way.
    ASSERT_TRUE(StepUntilReal([&] {
        return server->CountTo("/purchase/GetProductList") == 1 && Platform::Http::InFlight() == 0;
    }));
    ASSERT_TRUE(l.events.empty());
    // Holding the second catalogue back keeps that gap open long enough for the old store answer
    // to land in it.
    server->SetFault("/purchase/GetProductList", VQTest::Fault::Slow);
    PurchaseManager::Initialize(&l, "Uq-7781");
    ASSERT_TRUE(StepUntilReal([] { return server->HeldCount() == 1; }));
    Settle();
    EXPECT_TRUE(l.events.empty());  // the first store answer belongs to a superseded start
    server->ClearFaults();
    server->ReleaseSlow();
    ASSERT_TRUE(StepUntilReal([&] { return !l.events.empty(); }));
    Settle();
    // One event with the full 26 products: the old answer was dropped, not merely delayed.
    EXPECT_EQ(l.events, std::vector<std::string>{"InitOK:26"});
}

// Each problem with the catalogue ends in the same single message. A store without a key fails
// later, when the catalogue is already there, and gives two: a general text, then the store's
// reason.
TEST_F(PurchaseManagerTest, InitializeFailuresReachTheListenerWithTheirTexts) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"catalogue fails", [] { server->SetFault("/purchase/GetProductList", VQTest::Fault::Http500); },
         {"InitFailed:商品リストの取得に失敗しまいした"}},
        {"catalogue not accepted", [] { server->SetFault("/purchase/GetProductList", VQTest::Fault::EofFalse); },
         {"InitFailed:商品リストの取得に失敗しまいした"}},
        {"no purchase server", [] { Platform::Config::Set("server.purchase", ""); VQ::Url::Reload(); },
         {"InitFailed:商品リストの取得に失敗しまいした"}},
        {"store without a key", [] { Platform::Config::Set("store.receiptKey", ""); },
         {"InitFailed:初期化処理に失敗しました", "InitFailed:PurchasingUnavailable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before arrange, because it rebuilds the server and the configuration and would
        // wipe out the prepared failure.
        Fresh();
        c.arrange();
        RecordingListener l;
        PurchaseManager::Initialize(&l, "Uq-7781");
        ASSERT_TRUE(StepUntilReal([&] { return l.events.size() >= c.expected.size(); }));
        // The wait stops at the expected number of events; these frames would bring out one too
        // many.
        Settle();
        EXPECT_EQ(l.events, c.expected);
        // A failed start goes back to Idle, so it does not look as if it were still running or
        // complete.
        EXPECT_EQ(PurchaseManager::IsInitialized, PurchaseManager::InitializeStatus::Idle);
    }
}

TEST_F(PurchaseManagerTest, WithoutNetworkTheHeldListenerHearsItAndNothingIsSent) {
    RecordingListener first, second;
    ASSERT_TRUE(InitializeClient(first));
    first.events.clear();
    // The first start has already fetched a catalogue, so the list is emptied for the last check
    // to speak of the offline calls alone.
    server->ClearRequests();
    Store::SetNetworkReachable(false);
    PurchaseManager::Initialize(&second, "Uq-7781");
    PurchaseManager::Purchase(kDrop1);
    Settle();
    // The failure goes to the listener held before the call.
    EXPECT_EQ(first.events, (std::vector<std::string>{"InitFailed:通信ができません", "Failed:通信ができません"}));
    // The network check comes before the new listener is stored, so the second one stays unknown
    // to the client.
    EXPECT_TRUE(second.events.empty());
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(PurchaseManagerTest, RefusedPurchasesLeaveTheClientFreeForTheNextOne) {
    RecordingListener l;
    // Before the store is ready.
    PurchaseManager::Initialize(&l, "Uq-7781");
    // No frame has passed since Initialize, so the store cannot be ready. The refusal comes within
    // the call itself, which is why the next line needs no wait.
    PurchaseManager::Purchase(kDrop1);
    EXPECT_EQ(l.events, std::vector<std::string>{"Failed:初期化処理が終わっていません"});
    EXPECT_FALSE(PurchaseManager::IsLoading);
    // Looks for the event anywhere in the list, as the refusal from above still stands before it.
    ASSERT_TRUE(StepUntilReal([&] { return l.Has("InitOK:26"); }));

    // A product the store does not have.
    l.events.clear();
    PurchaseManager::Purchase("brindletoft_no_such_pack");
    EXPECT_EQ(l.events, std::vector<std::string>{"Failed:商品が存在しません"});
    EXPECT_FALSE(PurchaseManager::IsLoading);

    // The next purchase is accepted, and while it runs another one is refused.
    l.events.clear();
    // No answer is scripted this time, so the dialog stays open and the purchase stays under way
    // for the second attempt.
    PurchaseManager::Purchase(kDrop1);
    EXPECT_TRUE(l.events.empty());
    EXPECT_TRUE(PurchaseManager::IsLoading);
    Step(2);
    EXPECT_TRUE(Store::DialogOpen());
    PurchaseManager::Purchase(kDrop1);
    EXPECT_EQ(l.events, std::vector<std::string>{"Failed:他の課金処理が実行中です"});
    // The refusal must leave the flag alone: it belongs to the first purchase, and clearing it
    // would let a third one in beside it.
    EXPECT_TRUE(PurchaseManager::IsLoading);
}

// The product is in the store but not for sale, which has its own message, different from that of
// an unknown product. The refusal comes before any dialog opens, so the player is not asked about
// something that cannot be bought.
TEST_F(PurchaseManagerTest, AProductTheStoreCannotSellIsRefused) {
    Store::SetUnavailable("brindletoft_diamond_2", true);
    RecordingListener l;
    ASSERT_TRUE(InitializeClient(l));
    l.events.clear();
    PurchaseManager::Purchase("brindletoft_diamond_2");
    EXPECT_EQ(l.events, std::vector<std::string>{"Failed:商品が課金できる状態ではありません"});
    EXPECT_FALSE(PurchaseManager::IsLoading);
    EXPECT_FALSE(Store::DialogOpen());
}

TEST_F(PurchaseManagerTest, AnAcceptedReceiptReachesTheListenerBeforeItIsConfirmed) {
    RecordingListener l;
    Buy(l);
    EXPECT_EQ(l.events, std::vector<std::string>{"Success:brindletoft_diamond_1"});
    // Open while the listener ran, confirmed right after.
    EXPECT_EQ(l.pendingAtSuccess.size(), 1u);
    EXPECT_TRUE(Store::PendingTransactions().empty());
    EXPECT_FALSE(PurchaseManager::IsLoading);
    // The product in progress is released as well, so nothing of this purchase carries over to the
    // next.
    EXPECT_FALSE(PurchaseManager::CurrenrtProduct);

    auto sent = server->RequestsTo("/purchase/Purchase");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Names(),
              (std::vector<std::string>{"generateId", "productId", "language", "receipt", "appVer", "model"}));
    EXPECT_EQ(sent[0].Field("generateId"), "Uq-7781");
    EXPECT_EQ(sent[0].Field("productId"), "21");
    EXPECT_EQ(sent[0].Field("appVer"), VQ_VERSION_NAME);
    // The receipt is JSON whose Payload is again JSON, but kept as a text. The signature covers
    // exactly that text, so it must be passed on unchanged and not parsed and written anew.
    auto receipt = nlohmann::json::parse(sent[0].Field("receipt"));
    EXPECT_EQ(receipt["Store"], "VelloquinDesktopStore");
    EXPECT_EQ(receipt["Signature"], Store::Sign(kReceiptKey, receipt["Payload"].get<std::string>()));
}

// Confirming is a separate question from success. States 0 and 4 hand out the goods and confirm;
// 1, 2 and 3 are refused but final, so they are confirmed too. Anything else, such as -1, an
// unknown 7 or no state at all, leaves the purchase open to be tried again.
TEST_F(PurchaseManagerTest, TheServersVerdictDecidesSuccessAndConfirmation) {
    struct Case {
        const char* status;
        std::string heard;
        bool confirmed;
    };
    const std::vector<Case> cases{
        {"0", "Success:brindletoft_diamond_1", true},
        {"4", "Success:brindletoft_diamond_1", true},
        {"1", "Failed:OnPurchaseServerSeccess.PurchaseStatus : Canceled", true},
        {"2", "Failed:OnPurchaseServerSeccess.PurchaseStatus : Refunded", true},
        {"3", "Failed:OnPurchaseServerSeccess.PurchaseStatus : Consumed", true},
        {"-1", "Failed:OnPurchaseServerSeccess.PurchaseStatus : Failed", false},
        {"7", "Failed:OnPurchaseServerSeccess.PurchaseStatus : Failed", false},
        {"absent", "Failed:OnPurchaseServerSeccess.PurchaseStatus : Failed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Fresh();
        // Set after the fresh start, which puts the state back to "0".
        server->Set("purchase.status", c.status);
        RecordingListener l;
        Buy(l);
        EXPECT_EQ(l.events, std::vector<std::string>{c.heard});
        EXPECT_EQ(Store::PendingTransactions().empty(), c.confirmed);
        EXPECT_FALSE(PurchaseManager::IsLoading);
    }
}

// A reply that cannot be used says nothing about the receipt, so the paid purchase must stay open
// in each of these cases.
TEST_F(PurchaseManagerTest, AFailedServerCheckLeavesThePurchaseOpen) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases{
        {"eof false", [] { server->SetFault("/purchase/Purchase", VQTest::Fault::EofFalse); }},
        {"error set", [] { server->SetFault("/purchase/Purchase", VQTest::Fault::ErrorSet); }},
        {"not json", [] { server->SetFault("/purchase/Purchase", VQTest::Fault::NotJson); }},
        {"status 500", [] { server->SetFault("/purchase/Purchase", VQTest::Fault::Http500); }},
        {"receipt signed with another key", [] { server->Set("purchase.receiptKey", "some-other-key"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.arrange();
        RecordingListener l;
        Buy(l);
        // Just the last case has "key" in its name. There the server does reply, with a verdict of
        // failed, so the text is the verdict's and not that of a broken call.
        const bool forged = std::string(c.name).find("key") != std::string::npos;
        EXPECT_EQ(l.events, std::vector<std::string>{forged ? "Failed:OnPurchaseServerSeccess.PurchaseStatus : Failed"
                                                            : "Failed:サーバーでの処理が失敗しました"});
        EXPECT_EQ(Store::PendingTransactions().size(), 1u);
        EXPECT_FALSE(PurchaseManager::IsLoading);
    }
}

TEST_F(PurchaseManagerTest, AReplyThatNeverComesTimesOutAfterThirtySeconds) {
    server->SetFault("/purchase/Purchase", VQTest::Fault::Slow);
    RecordingListener l;
    ASSERT_TRUE(InitializeClient(l));
    l.events.clear();
    Store::ScriptAnswers({StoreDialogAnswer::Buy});
    PurchaseManager::Purchase(kDrop1);
    // The clock may move only once the server holds the request; earlier, there would be no
    // running wait for the time to count against.
    ASSERT_TRUE(StepUntilReal([&] { return server->HeldCount() == 1; }));
    // 29 seconds are still within the limit of 30, and the two more below make 31, just past it.
    // The clock is moved by hand, so the case does not really wait.
    Platform::MonotonicClock::Advance(std::chrono::seconds(29));
    Settle();
    EXPECT_TRUE(l.events.empty());
    Platform::MonotonicClock::Advance(std::chrono::seconds(2));
    ASSERT_TRUE(StepUntilReal([&] { return !l.events.empty(); }));
    EXPECT_EQ(l.events, std::vector<std::string>{"Failed:サーバーでの処理が失敗しました"});
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);
    EXPECT_FALSE(PurchaseManager::IsLoading);
}

// Follows a paid purchase over a restart: left open by the server's answer, delivered again by the
// store, and settled when the player next asks for that product.
TEST_F(PurchaseManagerTest, AnOpenPurchaseIsDeliveredAtTheNextStartAndItsReceiptSentAgain) {
    server->Set("purchase.status", "absent");
    RecordingListener l;
    Buy(l);
    const std::string firstReceipt = server->Last("/purchase/Purchase")->Field("receipt");
    ASSERT_EQ(Store::PendingTransactions().size(), 1u);

    Restart();
    // The first start's requests would otherwise spoil the count of zero below.
    server->ClearRequests();
    server->Set("purchase.status", "0");
    RecordingListener next;
    ASSERT_TRUE(InitializeClient(next));
    Settle();
    // Delivered again at start-up: waiting in the list, not sent.
    ASSERT_EQ(PurchaseManager::PurchasedProducts().size(), 1u);
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 0);

    next.events.clear();
    PurchaseManager::Purchase(kDrop1);
    // The waiting receipt is sent in place of a new purchase, so the player is not charged a
    // second time for the same product.
    EXPECT_FALSE(Store::DialogOpen());
    ASSERT_TRUE(StepUntilReal([&] { return !next.events.empty(); }));
    EXPECT_EQ(next.events, std::vector<std::string>{"Success:brindletoft_diamond_1"});
    // The same text goes out again, so the server can recognise the transaction.
    EXPECT_EQ(server->Last("/purchase/Purchase")->Field("receipt"), firstReceipt);
    EXPECT_TRUE(Store::PendingTransactions().empty());
    EXPECT_TRUE(PurchaseManager::PurchasedProducts().empty());
}

// The first message is general, the second names the product and the store's reason. Neither
// outcome leaves a receipt, so nothing is open and the server is not asked.
TEST_F(PurchaseManagerTest, AStoreFailureGivesTwoFailuresAndClearsTheBusyFlag) {
    struct Case {
        StoreDialogAnswer answer;
        const char* reason;
    };
    for (const Case& c : {Case{StoreDialogAnswer::Cancel, "UserCancelled"}, Case{StoreDialogAnswer::Fail, "PaymentDeclined"}}) {
        SCOPED_TRACE(c.reason);
        Fresh();
        RecordingListener l;
        Buy(l, kDrop1, c.answer);
        // Buy can return after the first message, so a few frames follow for the second.
        Settle();
        EXPECT_EQ(l.events, (std::vector<std::string>{
                                "Failed:課金処理が失敗しました",
                                std::string("Failed:Product:brindletoft_diamond_1, PurchaseFailureReason:") + c.reason}));
        EXPECT_FALSE(PurchaseManager::IsLoading);
        EXPECT_TRUE(Store::PendingTransactions().empty());
        EXPECT_EQ(server->CountTo("/purchase/Purchase"), 0);
    }
}

// One receipt is judged at a time. A second delivery meanwhile must not replace the product in
// progress, or the coming verdict would be applied to the wrong one.
TEST_F(PurchaseManagerTest, ASecondDeliveryWhileAReceiptIsJudgedIsRefused) {
    server->SetFault("/purchase/Purchase", VQTest::Fault::Slow);
    RecordingListener l;
    ASSERT_TRUE(InitializeClient(l));
    l.events.clear();
    Store::ScriptAnswers({StoreDialogAnswer::Buy});
    PurchaseManager::Purchase(kDrop1);
    ASSERT_TRUE(StepUntilReal([&] { return server->HeldCount() == 1; }));

    // A copy, so that the made-up receipt does not end up on the store's own product.
    auto other = std::make_shared<Platform::StoreProduct>(*PurchaseManager::StoreController->WithID("brindletoft_diamond_2"));
    other->hasReceipt = true;
    other->receipt = "{}";
    other->transactionID = "DS-other";
    // Pending tells the store to keep the transaction, so the refused delivery is not lost.
    EXPECT_EQ(PurchaseManager::Instance()->ProcessPurchase(other), Platform::StoreProcessResult::Pending);
    EXPECT_EQ(l.events, std::vector<std::string>{"Failed:通信中です"});
    // The message about the second delivery does not end the first, which is still waiting for its
    // reply.
    EXPECT_TRUE(PurchaseManager::IsLoading);

    server->ReleaseSlow();
    ASSERT_TRUE(StepUntilReal([&] { return !PurchaseManager::IsLoading; }));
    EXPECT_EQ(l.events, (std::vector<std::string>{"Failed:通信中です", "Success:brindletoft_diamond_1"}));
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 1);
}

// The server accepts the receipt, but the listener throws. The exception is caught and its text
// becomes a failure message, and the confirmation that would have followed is skipped, so the
// purchase can be delivered again.
TEST_F(PurchaseManagerTest, AListenerThatFailsLeavesThePurchaseOpen) {
    RecordingListener l;
    l.throwOnSuccess = true;
    Buy(l);
    EXPECT_EQ(l.events, std::vector<std::string>{"Failed:OnPurchaseServerSeccess error : listener broke"});
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);
    EXPECT_FALSE(PurchaseManager::IsLoading);
}

// An empty id does not stop the start or the store's dialog; it is noticed when the receipt is
// about to be sent. By then the purchase is paid, so it stays open, and the listener gets the same
// text as for a failed server call.
TEST_F(PurchaseManagerTest, NoReceiptGoesOutWithoutAUserId) {
    RecordingListener l;
    ASSERT_TRUE(InitializeClient(l, ""));
    l.events.clear();
    Store::ScriptAnswers({StoreDialogAnswer::Buy});
    PurchaseManager::Purchase(kDrop1);
    ASSERT_TRUE(StepUntilReal([&] { return !l.events.empty(); }));
    EXPECT_EQ(l.events, std::vector<std::string>{"Failed:サーバーでの処理が失敗しました"});
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 0);
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);
}

TEST_F(PurchaseManagerTest, NoReceiptTokenOrUserIdInTheLog) {
    // Opened before the client starts, so the lines from initialisation are searched too.
    Platform::LogCapture log;
    RecordingListener l;
    Buy(l);
    server->Set("purchase.status", "1");
    l.events.clear();
    // A cancelled purchase follows the successful one, so what is logged on a failure is looked at
    // as well.
    Store::ScriptAnswers({StoreDialogAnswer::Cancel});
    PurchaseManager::Purchase(kDrop1);
    ASSERT_TRUE(StepUntilReal([&] { return l.events.size() >= 2; }));

    // The cancelled purchase sent nothing, so the last request is still the one with the first
    // purchase's receipt.
    auto receipt = nlohmann::json::parse(server->Last("/purchase/Purchase")->Field("receipt"));
    auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    // The word "Payload" is in the list to catch a receipt written out whole, whatever its
    // contents.
    const std::string secrets[] = {receipt["Signature"].get<std::string>(),
                                   payload["purchaseToken"].get<std::string>(), "Uq-7781", "Payload"};
    // An empty log would pass the loop below without proving anything.
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines())
        for (const auto& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
}

// The answer comes within the call, with no frame stepped, and the busy flag is down afterwards,
// so the refusal does not block a later purchase.
TEST_F(PurchaseManagerTest, RestoreIsRefusedOffApplePlatforms) {
    RecordingListener l;
    ASSERT_TRUE(InitializeClient(l));
    l.events.clear();
    PurchaseManager::RestoreNonConsumableIOS();
    EXPECT_EQ(l.events, std::vector<std::string>{"RestoreFailed:iOS環境ではありません"});
    EXPECT_FALSE(PurchaseManager::IsLoading);
}

} // namespace
} // namespace vqtest
