// The older purchase path end to end: the billing plugin's stand-in (the store's dialog, signed
// purchases, the owned file), the billing server's records at the test server, the grant of a
// product button and the consumption.
#include <csignal>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "aquarium/BillingManager.h"
#include "aquarium/ProductButtons.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "data/UserTestSupport.h"
#include "framework/Utility.h"
#include "online/JsonManager.h"
#include "online/Url.h"
#include "platform/BillingPlugin.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "support/ServerFixture.h"

namespace vqtest {
namespace {

using Morva::Android::BillingController;
using Morva::Android::BillingManager;
using Morva::Android::BillingProductId;
using Platform::BillingPlugin;
using Platform::GameObject;
using Platform::Store;
using Platform::StoreDialogAnswer;

constexpr const char* kReplace = "/Ostravin/rest/billing/replacePurchase";
constexpr const char* kHistory = "/Ondrelle/rest/history/insertCommonHistory";

// The pair is made on first use and kept, so purchases are signed and checked with matching keys
// in every test. The first half is the private key, the second the public one.
const std::pair<std::string, std::string>& Keys() {
    static const auto keys = BillingPlugin::MakeKeyPair();
    return keys;
}

class OlderBilling : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ResetUserState();
        SetMasterKinds(63, 15);
        Platform::Config::Clear();
        Platform::Config::Set("server.game", server->BaseUrl());
        Platform::Config::Set("server.billing", server->BaseUrl());
        Platform::Config::Set("billing.privateKey", Keys().first);
        Platform::Config::Set("billing.publicKey", Keys().second);
        // Has to follow the Set calls, since the addresses are rebuilt from the configuration.
        VQ::Url::Reload();
        Store::Reset();
        BillingPlugin::Reset();
        BillingController::IdKeep.reset();
        // These flags are static and would carry over from an earlier test whose task was left
        // running.
        BillingManager::TaskRelease = false;
        BillingManager::SendData = false;
        GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
        // Needs the ORMAccess object created just above. A StatusCoin still at -1 afterwards means
        // the coins were not loaded.
        UserSave::Initialize();
        ASSERT_NE(UserSave::StatusCoin, -1);
        Utility::GenerateId.Set("U-old-1");
        manager = GameObject::Create("BillingManager")->AddComponent<BillingManager>();
        // Both callbacks append to one list, so the order of showing and closing can be compared
        // as well as the texts.
        manager->progressShow = [this](const BillingManager::Paramater& p) { progress.push_back("show " + p.message); };
        manager->progressClose = [this] { progress.push_back("close"); };
    }
    void TearDown() override {
        Utility::GenerateId.Set("");
        Store::Reset();
        BillingPlugin::Reset();
        BillingController::IdKeep.reset();
        // The old engine goes before the user state is reset, so no component is left working on
        // cleared data. A new one takes its place for the rest of the teardown.
        engine.reset();
        engine = std::make_unique<Platform::Engine>();
        ResetUserState();
        SetMasterKinds(0, 0);
        Platform::Config::Clear();
        VQ::Url::Reload();
        ServerTest::TearDown();
    }

    struct Panels {
        BillingControllerCustom* button;
        GameObject *success, *failure, *running;
    };
    // Success and failure start hidden while running stays shown. A hidden running panel therefore
    // proves that Finally was called, and a shown one that it was not.
    Panels Button(BillingProductId product) {
        GameObject* o = GameObject::Create("Button");
        auto* b = o->AddComponent<BillingControllerCustom>();
        b->billingProductId = product;
        Panels p{b, GameObject::Create("s"), GameObject::Create("f"), GameObject::Create("r")};
        for (GameObject* g : {p.success, p.failure}) g->SetActive(false);
        b->success = p.success;
        b->failure = p.failure;
        b->finally = p.running;
        return p;
    }
    // Starts the older path's purchase with the button's completions; the store's dialog answers.
    void Buy(const Panels& p, StoreDialogAnswer answer = StoreDialogAnswer::Buy) {
        Store::ScriptAnswers({answer});
        // The callbacks can run many frames after this function returns, so each keeps its own
        // copy of the Ref.
        Platform::Ref<BillingControllerCustom> b(p.button);
        // The 7 is the user id, which comes back as the record's userId field.
        BillingManager::Purchase(
            7, p.button->billingProductId, [b](Morva::JsonOperation* jo) { b->Success(jo); },
            [b](Morva::JsonOperation* jo) { b->Failure(jo); }, [b](Morva::JsonOperation* jo) { b->Finally(jo); });
    }
    // A cleared task is not enough on its own, because a request may still be in flight. Gives
    // false if the limit passes first.
    bool Ended() {
        return StepUntilReal([this] { return !manager->task && Platform::Http::InFlight() == 0; }, 15);
    }
    // The balance in memory; StoredDrops() reads the same column from the database. Comparing both
    // shows that a grant was saved and not only displayed.
    static int Drops() { return UserSave::NewUser2List[0].int02; }
    static int StoredDrops() { return UserSave::oRMAccess->GetNewUser2().at(0).int02; }
    // Counts the purchases bought but not yet consumed. A missing file counts as none.
    static size_t Owned() {
        auto text = Platform::FileSystem::ReadFile(BillingPlugin::OwnedFile());
        if (!text) return 0;
        return nlohmann::json::parse(*text).size();
    }

    BillingManager* manager = nullptr;
    std::vector<std::string> progress;
};

TEST_F(OlderBilling, ABoughtProductIsRecordedGrantedThenConsumed) {
    Platform::LogCapture log;
    Panels p = Button(BillingProductId::brindletoft_diamond_3);
    const int before = Drops();
    BillingController::IdKeep = "K-9";  // an id held: the record goes on the first frame
    Buy(p);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Drops(), before + 98);
    EXPECT_EQ(StoredDrops(), before + 98);
    EXPECT_EQ(Owned(), 0u);
    EXPECT_TRUE(p.success->ActiveSelf());
    EXPECT_FALSE(p.failure->ActiveSelf());
    EXPECT_FALSE(p.running->ActiveSelf());
    EXPECT_EQ(progress, (std::vector<std::string>{"show Loading...", "close"}));
    // The purchase uses up the held id, so a later one cannot send it again.
    EXPECT_FALSE(BillingController::IdKeep.has_value());

    ASSERT_EQ(server->CountTo(kReplace), 1);
    const auto r = *server->Last(kReplace);
    // The complete list is compared in order, so an added, dropped or moved field fails here.
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"userId", "generateId", "countryCode", "price", "orderId",
                                                   "packageName", "productId", "purchaseTime", "purchaseToken",
                                                   "appVer", "int01", "string01"}));
    EXPECT_EQ(r.Field("userId"), "7");
    EXPECT_EQ(r.Field("generateId"), "U-old-1");
    EXPECT_EQ(r.Field("price"), "¥960");
    EXPECT_EQ(r.Field("productId"), "brindletoft_diamond_3");
    EXPECT_EQ(r.Field("packageName"), "com.brindletoft.velloquin");
    // 1 marks a completed purchase; the record of a failed one carries 2.
    EXPECT_EQ(r.Field("int01"), "1");
    EXPECT_EQ(r.Field("string01"), "K-9");
    // The time must be in milliseconds: a present-day value in seconds has only ten digits and
    // would fall below this bound.
    EXPECT_GT(std::stoll(r.Field("purchaseTime")), 1000000000000LL);
    const auto h = *server->Last(kHistory);
    EXPECT_EQ(h.Field("type"), "2");
    EXPECT_EQ(h.Field("string02"), "虹の雫");
    EXPECT_EQ(h.Field("int03"), "98");
    // Neither the token nor any signature reaches the log.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find(r.Field("purchaseToken")), std::string::npos) << line;
    EXPECT_FALSE(log.Contains("signature\":"));
}

TEST_F(OlderBilling, WithoutAnIdTheRecordWaitsItsBudgetOfFrames) {
    Panels p = Button(BillingProductId::brindletoft_coins_lv1);
    Buy(p);
    ASSERT_TRUE(StepUntilReal([] { return BillingManager::SendData; }));
    int frames = 0;
    // SendData stays set while the record waits for an id, so the loop measures that wait in
    // frames. The limit of 400 ends the loop if the flag is never cleared.
    while (BillingManager::SendData && frames < 400) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 334);
    ASSERT_TRUE(Ended());
    // The id is optional: once the wait is over, the record goes without string01 and the purchase
    // still succeeds.
    EXPECT_FALSE(server->Last(kReplace)->Has("string01"));
    EXPECT_TRUE(p.success->ActiveSelf());
}

TEST_F(OlderBilling, ARefusedRecordKeepsThePurchaseWhichTheNextPurchaseRecordsGrantsAndConsumes) {
    Panels p = Button(BillingProductId::brindletoft_goldenfish_2);
    const int golden = UserSave::NewUser2List[0].status_asset1;
    server->Set("billing.status", "false");
    auto records = [] {
        const std::string all = server->Get("billing.records", "{}");
        return nlohmann::json::parse(all);
    };
    // The server is shared between tests and may already hold records, so only the growth is
    // checked.
    const size_t recordsBefore = records().size();
    BillingController::IdKeep = "K-1";
    Buy(p);
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(p.failure->ActiveSelf());
    EXPECT_FALSE(p.success->ActiveSelf());
    EXPECT_FALSE(p.running->ActiveSelf());
    EXPECT_EQ(UserSave::NewUser2List[0].status_asset1, golden);
    // A refused record leads to neither a grant nor a consume. The purchase staying owned is what
    // lets the next attempt settle it.
    EXPECT_EQ(Owned(), 1u);
    EXPECT_EQ(progress.back(), "close");
    const std::string order = server->Last(kReplace)->Field("orderId");

    // The next purchase of it finds it owned: no new store purchase, the same order recorded again.
    server->Set("billing.status", "true");
    // Hidden again so that the panels show the outcome of the second attempt alone.
    p.failure->SetActive(false);
    BillingController::IdKeep = "K-2";
    Buy(p, StoreDialogAnswer::Cancel);  // the dialog must not be needed
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_EQ(server->Last(kReplace)->Field("orderId"), order);
    // The 24 golden fish of this product arrive once, although the order was sent to the server
    // twice.
    EXPECT_EQ(UserSave::NewUser2List[0].status_asset1, golden + 24);
    EXPECT_EQ(Owned(), 0u);
    EXPECT_TRUE(p.success->ActiveSelf());
    // One record per order id at the billing server.
    EXPECT_EQ(records().size(), recordsBefore + 1);
    EXPECT_TRUE(records().contains(order));
}

TEST_F(OlderBilling, ALostConsumeIsConsumedByTheNextPurchaseWithoutASecondGrant) {
    Panels p = Button(BillingProductId::brindletoft_medicine_lv1);
    const int haste = UserSave::StatusConsumeItemHasteGrowthHave;
    // Breaks the path after the grant: the player gets the 3 items, but the store goes on owning
    // the purchase.
    BillingPlugin::SetFailConsumes(true);
    BillingController::IdKeep = "K-3";
    Buy(p);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave, haste + 3);
    EXPECT_EQ(Owned(), 1u);
    EXPECT_FALSE(p.running->ActiveSelf());
    BillingPlugin::SetFailConsumes(false);
    BillingController::IdKeep = "K-4";
    Buy(p);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave, haste + 3);  // granted once
    EXPECT_EQ(Owned(), 0u);
    // The record is posted again for the owned purchase, but the history event belongs to the
    // grant and is not repeated.
    EXPECT_EQ(server->CountTo(kReplace), 2);
    EXPECT_EQ(server->CountTo(kHistory), 1);
}

TEST_F(OlderBilling, AFailedRecordPostEndsTheTaskAndPostsOneFailureRecord) {
    Panels p = Button(BillingProductId::brindletoft_coins_lv2);
    const int coin = UserSave::StatusCoin;
    server->SetFault(kReplace, VQTest::Fault::Http500);
    BillingController::IdKeep = "K-5";
    Buy(p);
    ASSERT_TRUE(Ended());
    // The failure record is a second post to the same address and may start after Ended() has
    // returned, so it gets its own wait.
    ASSERT_TRUE(StepUntilReal([] { return server->CountTo(kReplace) == 2 && Platform::Http::InFlight() == 0; }));
    // Gives a wrongly repeated post some frames to appear before the count is checked again.
    Step(10);
    EXPECT_EQ(server->CountTo(kReplace), 2);  // the failed failure record is not posted again
    const auto failure = server->RequestsTo(kReplace)[1];
    EXPECT_EQ(failure.Field("int01"), "2");
    EXPECT_EQ(failure.Field("productId"), "brindletoft_coins_lv2");
    EXPECT_FALSE(failure.Has("orderId"));
    EXPECT_FALSE(failure.Has("purchaseToken"));
    EXPECT_TRUE(p.failure->ActiveSelf());
    EXPECT_EQ(UserSave::StatusCoin, coin);
    EXPECT_EQ(Owned(), 1u);  // still the store's, for the next purchase
}

TEST_F(OlderBilling, AGameKilledAnywhereInAPurchaseNeverLosesOrDoublesIt) {
    // A copy of this process buys a drop pack on the older path and is killed (SIGKILL): right
    // after the grant, before the consume (-1), or some microseconds into the purchase. The next
    // purchase of the product, from the stored rows as a restart would load them, settles it: the
    // store owns nothing more and each order was granted exactly once.
    Panels p = Button(BillingProductId::brindletoft_diamond_3);
    // Counts the stored grants of this product. Rows from earlier rounds remain, so each round
    // works with the difference.
    auto grantedRows = [] {
        return static_cast<int>(std::get<std::int64_t>(UserSave::oRMAccess->dbManager->QueryScalar(
            "SELECT count(*) FROM tbl_purchase_granted WHERE product_id = 'brindletoft_diamond_3'")));
    };
    const int afterGrant = -1;
    // Apart from -1, these are delays in microseconds, counted from the child's message that the
    // purchase has started.
    const int moments[] = {afterGrant, 0, 1000, 3000, 8000, 20000, 60000};
    for (int moment : moments) {
        SCOPED_TRACE("killed at " + std::to_string(moment));
        UserSave::Initialize();
        const int before = StoredDrops();
        const int grantedBefore = grantedRows();
        // Each round relies on the previous one having consumed everything; a leftover purchase
        // would falsify the counts below.
        ASSERT_EQ(Owned(), 0u);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // Output still buffered at the fork would be copied into the child and could be printed
        // twice.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            BillingController::IdKeep = "K-kill";
            Store::ScriptAnswers({StoreDialogAnswer::Buy});
            Platform::Ref<BillingControllerCustom> b(p.button);
            BillingManager::Purchase(
                7, p.button->billingProductId,
                [b, moment](Morva::JsonOperation* jo) {
                    b->Success(jo);
                    // Runs inside the success callback, after the grant has been stored and before
                    // the task goes on to consume the purchase.
                    if (moment == afterGrant) ::kill(::getpid(), SIGKILL);
                },
                [b](Morva::JsonOperation* jo) { b->Failure(jo); }, [b](Morva::JsonOperation* jo) { b->Finally(jo); });
            (void)!::write(ready[1], "s", 1);
            Ended();
            (void)!::write(ready[1], "d", 1);
            // The child must never return into the test runner, or it would carry on with the
            // remaining tests. It waits here until the parent kills it.
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        // Blocks until the child has started its purchase, so the delay does not include the time
        // the fork took.
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        if (moment == afterGrant) {
            // The child ends itself; a "d" means it never reached the grant.
            if (::read(ready[0], &c, 1) == 1) {
                ::kill(child, SIGKILL);
                // Reached only if a second byte arrives. When the child kills itself as planned,
                // its end of the pipe closes and the read returns 0.
                ADD_FAILURE() << "the purchase ended without a grant";
            }
        } else {
            if (moment > 0) ::usleep(static_cast<useconds_t>(moment));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        // The child must have died by a signal; a normal exit would mean the kill was not what
        // ended it.
        ASSERT_TRUE(WIFSIGNALED(status));

        // The kill can land in the middle of a write, so the database file is checked before its
        // rows are relied on.
        EXPECT_EQ(std::get<std::string>(UserSave::oRMAccess->dbManager->QueryScalar("PRAGMA integrity_check")), "ok");
        const int granted = grantedRows() - grantedBefore;
        EXPECT_LE(granted, 1);
        // The grant row and the drops must be stored together: no row means 0 more drops, one row
        // means exactly 98.
        EXPECT_EQ(StoredDrops(), before + 98 * granted);
        const size_t owned = Owned();
        EXPECT_LE(owned, 1u);
        if (moment == afterGrant) {
            EXPECT_EQ(granted, 1);
            EXPECT_EQ(owned, 1u);
        }

        // Reloads the balances from the rows, as the child's changes never reached this process's
        // memory.
        UserSave::Initialize();
        BillingController::IdKeep = "K-next";
        p.success->SetActive(false);
        p.failure->SetActive(false);
        Buy(p);
        ASSERT_TRUE(Ended());
        EXPECT_TRUE(p.success->ActiveSelf());
        EXPECT_EQ(Owned(), 0u);
        // Killed before the store sold anything, owned and granted are 0 and the new purchase
        // makes the total 1. Killed after the grant, both are 1 and the total stays 1. Killed
        // after the consume, owned is 0 and granted 1, so a new purchase makes it 2.
        const int total = grantedRows() - grantedBefore;
        // A purchase the store still owned is settled without a new one; else a new one is bought.
        EXPECT_EQ(total, owned == 1 ? 1 : granted + 1);
        EXPECT_EQ(StoredDrops(), before + 98 * total);
        EXPECT_EQ(Drops(), StoredDrops());
    }
}

TEST_F(OlderBilling, NoKeyUnknownProductsARunningTaskAndAResume) {
    // No public key: nothing starts.
    manager->base64EncodedPublicKey.clear();
    Panels p = Button(BillingProductId::brindletoft_coins_lv1);
    Buy(p);
    EXPECT_TRUE(p.failure->ActiveSelf());
    EXPECT_FALSE(p.running->ActiveSelf());
    EXPECT_EQ(manager->task, nullptr);
    manager->base64EncodedPublicKey = Keys().second;
    // No such product: a failure, not a success.
    Panels unknown = Button(static_cast<BillingProductId>(40));
    Buy(unknown);
    EXPECT_TRUE(unknown.failure->ActiveSelf());
    EXPECT_FALSE(unknown.success->ActiveSelf());

    // A second purchase while one runs is ignored; after a resume it replaces the left-over task.
    Store::ScriptAnswers({});
    // With no scripted answer the store's dialog stays open and the task keeps running. The
    // completions may be null.
    BillingManager::Purchase(7, BillingProductId::brindletoft_coins_lv1, nullptr, nullptr, nullptr);
    ASSERT_NE(manager->task, nullptr);
    const int first = manager->task->id;
    BillingManager::Purchase(7, BillingProductId::brindletoft_coins_lv2, nullptr, nullptr, nullptr);
    EXPECT_EQ(manager->task->id, first);
    // The pause and resume mark the running task as left over, which allows the next purchase to
    // replace it.
    engine->Pause(true);
    engine->Pause(false);
    BillingManager::Purchase(7, BillingProductId::brindletoft_coins_lv2, nullptr, nullptr, nullptr);
    // A new id shows that a new task was made, not that the old one was given another product.
    EXPECT_NE(manager->task->id, first);
    EXPECT_EQ(manager->task->productId, "brindletoft_coins_lv2");
}

} // namespace
} // namespace vqtest
