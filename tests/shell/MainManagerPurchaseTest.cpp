// Buying rainbow drops end to end: store dialog, purchase server, grant, save, reports, confirmation.
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Sqlite.h"
#include "shell/MainManagerFixture.h"

namespace vqtest {
namespace {

using Platform::Store;
using Platform::StoreDialogAnswer;
using VQ::Purchase::PurchaseManager;

class MainManagerPurchase : public MainManagerTest {
protected:
    void SetUp() override {
        MainManagerTest::SetUp();
        ASSERT_TRUE(StartGame());
        Wire();
    }
    void Wire() {
        manager = MainManager::instanceS.Get();
        manager->purchaseSuccessAction = [this] { ++successes; };
        manager->purchaseFailedAction = [this] { ++failures; };
    }
    // Buys through the manager with the dialog answered Buy; waits until the attempt is over.
    bool Buy(const std::string& product) {
        const int before = successes + failures;
        Store::ScriptAnswers({StoreDialogAnswer::Buy});
        manager->Purchase(product, true);
        return StepUntilReal([&] { return successes + failures > before && !PurchaseManager::IsLoading; });
    }
    static std::string LastReceiptTransaction() {
        auto receipt = nlohmann::json::parse(server->Last("/purchase/Purchase")->Field("receipt"));
        return receipt["TransactionID"];
    }
    static int GrantedRows() {
        auto v = UserSave::oRMAccess->dbManager->QueryScalar(" SELECT COUNT(*) FROM tbl_purchase_granted");
        return static_cast<int>(std::get<std::int64_t>(v));
    }

    MainManager* manager = nullptr;
    int successes = 0;
    int failures = 0;
};

TEST_F(MainManagerPurchase, ABoughtPackIsVerifiedGrantedOnceSavedAndThenConfirmed) {
    const int before = Drops();
    ASSERT_GE(before, 0);
    int storedAtSuccess = -1;
    size_t openAtSuccess = 0;
    manager->purchaseSuccessAction = [&] {
        ++successes;
        storedAtSuccess = StoredDrops();
        openAtSuccess = Store::PendingTransactions().size();
    };
    ASSERT_TRUE(Buy("brindletoft_diamond_3"));
    Settle();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Drops(), before + 98);
    EXPECT_EQ(StoredDrops(), before + 98);
    // Saved before the store heard of it; confirmed afterwards.
    EXPECT_EQ(storedAtSuccess, before + 98);
    EXPECT_EQ(openAtSuccess, 1u);
    EXPECT_TRUE(Store::PendingTransactions().empty());
    EXPECT_EQ(GrantedRows(), 1);

    // The receipt went out with the id the registration stored.
    const auto receipt = *server->Last("/purchase/Purchase");
    EXPECT_EQ(receipt.Field("generateId"), Platform::PreferenceStore::GetString(MainManager::GenerateIdKeySave));
    EXPECT_FALSE(receipt.Field("generateId").empty());
    EXPECT_EQ(receipt.Field("productId"), "23");
    const std::string transaction = LastReceiptTransaction();

    ASSERT_EQ(Count("history/insertCommonHistory"), 1);
    const auto h = *server->Last(std::string(kRest) + "history/insertCommonHistory");
    EXPECT_EQ(h.Names(), (std::vector<std::string>{"type", "string01", "string02", "string03", "int01", "int02",
                                                   "int03", "int30"}));
    EXPECT_EQ(h.Field("type"), "20");
    EXPECT_EQ(h.Field("string01"), receipt.Field("generateId"));
    EXPECT_EQ(h.Field("string02"), "虹の雫");
    EXPECT_EQ(h.Field("int01"), "0");
    EXPECT_EQ(h.Field("int02"), "22");
    EXPECT_EQ(h.Field("int03"), "98");
    EXPECT_EQ(h.Field("int30"), std::to_string(VQ_VERSION_CODE));

    ASSERT_EQ(server->CountTo("/collect"), 1);
    const auto hit = *server->Last("/collect");
    EXPECT_EQ(hit.Field("t"), "transaction");
    EXPECT_EQ(hit.Field("pr22id"), "brindletoft_diamond_3");
    EXPECT_EQ(hit.Field("pr22nm"), "brindletoft_diamond_3");
    EXPECT_EQ(hit.Field("pr22pr"), "960");
    EXPECT_EQ(hit.Field("pr22qt"), "1");
    EXPECT_EQ(hit.Field("tr"), "960");
    EXPECT_EQ(hit.Field("cu"), "JPY");
    EXPECT_EQ(hit.Field("ti"), transaction);
}

TEST_F(MainManagerPurchase, AProductThatGrantsNothingYetIsNotSold) {
    const int before = Drops();
    Platform::LogCapture log;
    ASSERT_TRUE(Buy("brindletoft_coins_lv1"));
    Settle();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains("brindletoft_coins_lv1 cannot be granted yet; it is not sold"));
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_EQ(StoredDrops(), before);
    EXPECT_TRUE(Store::PendingTransactions().empty());
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 0);
    EXPECT_EQ(Count("history/insertCommonHistory"), 0);
    // Every drop pack is sold; none of the other products is.
    for (int i = 0; i < Morva::Android::BillingProductCount; ++i) {
        const auto id = static_cast<Morva::Android::BillingProductId>(i);
        EXPECT_EQ(manager->CanGrant(Morva::Android::ToString(id)), MainManager::RainbowDrops(id) > 0) << i;
    }
    EXPECT_FALSE(manager->CanGrant("brindletoft_no_such_pack"));
}

TEST_F(MainManagerPurchase, APurchaseWhoseVerificationFailsGrantsNothing) {
    server->Set("purchase.receiptKey", "not-the-store-key");
    const int before = Drops();
    ASSERT_TRUE(Buy("brindletoft_diamond_6"));
    Settle();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Drops(), before);
    EXPECT_EQ(StoredDrops(), before);
    EXPECT_EQ(Count("history/insertCommonHistory"), 0);
    EXPECT_EQ(server->CountTo("/collect"), 0);
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);  // never judged good, never closed
}

TEST_F(MainManagerPurchase, APurchaseInterruptedAfterItsGrantWasSavedIsNotGrantedAgain) {
    const int before = Drops();
    Store::SetDropConfirms(true);  // the program ends before the store hears the confirmation
    ASSERT_TRUE(Buy("brindletoft_diamond_1"));
    EXPECT_EQ(StoredDrops(), before + 10);
    ASSERT_EQ(Store::PendingTransactions().size(), 1u);
    const std::string transaction = LastReceiptTransaction();

    Restart();
    ASSERT_TRUE(StartGame());
    Wire();
    // Delivered again at start-up, verified again, found granted: only confirmed.
    ASSERT_TRUE(StepUntilReal([] { return Store::PendingTransactions().empty() && !PurchaseManager::IsLoading; }));
    Settle();
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_EQ(LastReceiptTransaction(), transaction);  // the same purchase, not a new one
    EXPECT_EQ(GrantedRows(), 1);
    EXPECT_EQ(Drops(), before + 10);
    EXPECT_EQ(StoredDrops(), before + 10);
    EXPECT_TRUE(Store::PendingTransactions().empty());
    EXPECT_EQ(Count("history/insertCommonHistory"), 0);
    EXPECT_EQ(server->CountTo("/collect"), 0);
}

TEST_F(MainManagerPurchase, APurchaseWhoseSaveIsRefusedStaysOpenAndIsGrantedAtTheNextStart) {
    const int before = Drops();
    UserSave::StatusCoin = -1;  // the player state counts as not loaded: every save is refused
    ASSERT_TRUE(Buy("brindletoft_diamond_2"));
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Drops(), before);
    EXPECT_EQ(StoredDrops(), before);
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);
    EXPECT_EQ(Count("history/insertCommonHistory"), 0);
    EXPECT_EQ(server->CountTo("/collect"), 0);

    Restart();
    ASSERT_TRUE(StartGame());
    Wire();
    // Verified again as soon as the client is ready; no second purchase.
    ASSERT_TRUE(StepUntilReal([] { return Store::PendingTransactions().empty() && !PurchaseManager::IsLoading; }));
    Settle();
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_EQ(StoredDrops(), before + 46);
    EXPECT_EQ(GrantedRows(), 1);
    EXPECT_TRUE(Store::PendingTransactions().empty());
    EXPECT_EQ(Count("history/insertCommonHistory"), 1);
}

TEST_F(MainManagerPurchase, FailingReportsNeitherUndoNorRepeatTheGrant) {
    server->SetFault("/collect", VQTest::Fault::Http500);
    server->SetFault(std::string(kRest) + "history/insertCommonHistory", VQTest::Fault::Http500);
    const int before = Drops();
    Platform::LogCapture log;
    ASSERT_TRUE(Buy("brindletoft_diamond_4"));
    Settle(60);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(StoredDrops(), before + 217);
    EXPECT_TRUE(Store::PendingTransactions().empty());
    EXPECT_EQ(server->CountTo("/collect"), 1);
    EXPECT_EQ(Count("history/insertCommonHistory"), 1);
    EXPECT_TRUE(log.Contains("error:"));  // the analytics hit's failure, logged
}

TEST_F(MainManagerPurchase, APurchaseAskedForBeforeTheCatalogueWaitsForIt) {
    manager->productJson.reset();
    server->SetFault("/purchase/GetProductList", VQTest::Fault::Slow);
    const int before = Drops();
    Store::ScriptAnswers({StoreDialogAnswer::Buy});
    manager->Purchase("brindletoft_diamond_5", true);
    EXPECT_EQ(manager->productIdWork, "brindletoft_diamond_5");
    ASSERT_TRUE(StepUntilReal([] { return server->HeldCount() == 1; }));
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 0);
    server->ClearFaults();
    server->ReleaseSlow();
    ASSERT_TRUE(StepUntilReal([&] { return successes == 1; }));
    Settle();
    EXPECT_EQ(StoredDrops(), before + 450);
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 1);

    // Not in the catalogue: nothing is bought.
    manager->productJson.reset();
    manager->Purchase("brindletoft_no_such_pack", true);
    ASSERT_TRUE(StepUntilReal([&] { return manager->productJson.has_value(); }));
    Settle();
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 1);
}

TEST_F(MainManagerPurchase, NoReceiptTokenClientIdOrPlayerIdInTheLog) {
    Platform::LogCapture log;
    ASSERT_TRUE(Buy("brindletoft_diamond_1"));
    Settle();
    auto receipt = nlohmann::json::parse(server->Last("/purchase/Purchase")->Field("receipt"));
    auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    const std::string secrets[] = {
        receipt["Signature"].get<std::string>(), payload["purchaseToken"].get<std::string>(),
        server->Last("/collect")->Field("cid"),
        Platform::PreferenceStore::GetString(MainManager::GenerateIdKeySave)};
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines())
        for (const auto& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
}

} // namespace
} // namespace vqtest
