// Buying rainbow drops end to end: store dialog, purchase server, grant, save, reports, confirmation.
#include <ostream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "data/StorageStatus.h"
#include "platform/Sqlite.h"
#include "pond/DavoRevoManager.h"
#include "shell/MainManagerFixture.h"

namespace vqtest {
namespace {

using Platform::Store;
using Platform::StoreDialogAnswer;
using VQ::Purchase::PurchaseManager;

// Drives purchases through the main manager against the test server and the desktop store, then
// checks that memory, the database, the store's open transactions and the requests received by the
// server agree. StartGame has to succeed before Wire, because Wire writes through the published
// manager. A typical test scripts the dialog answer, buys, waits for a result callback and then
// settles so that trailing reports are in before they are counted. After Restart the manager is a
// new object, so StartGame and Wire must run again in that order.
class MainManagerPurchase : public MainManagerTest {
protected:
    void SetUp() override {
        MainManagerTest::SetUp();
        // A fatal failure here returns before Wire, and gtest then skips the test body, so no test
        // runs with a null manager.
        ASSERT_TRUE(StartGame());
        Wire();
    }
    // Hooks the callbacks of the manager that exists now. Restart destroys the engine and its
    // objects, which leaves the old pointer stale until this runs again.
    void Wire() {
        manager = MainManager::instanceS.Get();
        manager->purchaseSuccessAction = [this] { ++successes; };
        manager->purchaseFailedAction = [this] { ++failures; };
    }
    // Buys through the manager with the dialog answered Buy; waits until the attempt is over.
    bool Buy(const std::string& product) {
        // Either outcome ends the wait, and the counters are compared rather than reset, so one
        // test can buy repeatedly. For a third purchase the sum starts at 2 and the wait ends once
        // it reaches 3.
        const int before = successes + failures;
        // Queued before the purchase so that the answer is already there when the dialog opens.
        Store::ScriptAnswers({StoreDialogAnswer::Buy});
        manager->Purchase(product, true);
        // The callback alone is not the end: a transaction can still be open when success is
        // reported, so the loading flag must fall as well.
        return StepUntilReal([&] { return successes + failures > before && !PurchaseManager::IsLoading; });
    }
    // The receipt form field is itself JSON text, hence the parse. At least one purchase request
    // must have arrived since the requests were last cleared, because the result of Last is
    // dereferenced unchecked.
    static std::string LastReceiptTransaction() {
        auto receipt = nlohmann::json::parse(server->Last("/purchase/Purchase")->Field("receipt"));
        return receipt["TransactionID"];
    }
    // Asks the database directly, so the number shows what was written and not what the manager
    // believes. COUNT(*) yields one integer even for an empty table, which keeps the variant
    // access valid.
    static int GrantedRows() {
        auto v = UserSave::oRMAccess->dbManager->QueryScalar(" SELECT COUNT(*) FROM tbl_purchase_granted");
        return static_cast<int>(std::get<std::int64_t>(v));
    }

    MainManager* manager = nullptr;
    // Both counters belong to the fixture and run through the whole test; neither Wire nor Restart
    // sets them back.
    int successes = 0;
    int failures = 0;
};

TEST_F(MainManagerPurchase, ABoughtPackIsVerifiedGrantedOnceSavedAndThenConfirmed) {
    const int before = Drops();
    // Drops gives -1 when no currency row is loaded; ruling that out makes the later sums
    // meaningful.
    ASSERT_GE(before, 0);
    int storedAtSuccess = -1;
    size_t openAtSuccess = 0;
    // Replaces the callback set by Wire, so it has to count the success itself or Buy would wait
    // in vain. It also takes its samples at the moment of the callback, which is what proves the
    // order of save and confirmation.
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
    // Two empty strings would also pass the comparison above, so the id must be shown to be
    // present.
    EXPECT_FALSE(receipt.Field("generateId").empty());
    // The purchase server gets 23, while the history event and the analytics hit below carry the
    // zero-based row 22 for the same product.
    EXPECT_EQ(receipt.Field("productId"), "23");
    const std::string transaction = LastReceiptTransaction();

    // Fatal on purpose: the next line dereferences the last matching request.
    ASSERT_EQ(Count("history/insertCommonHistory"), 1);
    const auto h = *server->Last(std::string(kRest) + "history/insertCommonHistory");
    // Compares whole lists, so a missing, extra or reordered field fails.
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
    // The product's row number is part of the parameter name, so a shifted table changes the key
    // and not just a value.
    EXPECT_EQ(hit.Field("pr22id"), "brindletoft_diamond_3");
    EXPECT_EQ(hit.Field("pr22nm"), "brindletoft_diamond_3");
    EXPECT_EQ(hit.Field("pr22pr"), "960");
    EXPECT_EQ(hit.Field("pr22qt"), "1");
    // The total follows from the price and quantity above: 960 times 1.
    EXPECT_EQ(hit.Field("tr"), "960");
    EXPECT_EQ(hit.Field("cu"), "JPY");
    // Ties the analytics hit to the very transaction named in the receipt.
    EXPECT_EQ(hit.Field("ti"), transaction);
}

// The goods a grant can change, read from memory.
struct Goods {
    // The order matters: Now, the subtraction and the brace lists in the product table all fill
    // these fields by position. A new field needs a place in each of them and in the printer.
    int coin, haste, super, fever, bone, packs, rare, hq, golden, drops;
    static Goods Now() {
        // Throws when no currency row is loaded, so the player state must have been initialised
        // first.
        const Tbl_New_User_2& c = UserSave::NewUser2List.at(0);
        return {UserSave::StatusCoin, UserSave::StatusConsumeItemHasteGrowthHave,
                UserSave::StatusConsumeItemSuperGrowthHave, UserSave::StatusConsumeItemFeverGrowthHave,
                UserSave::StatusConsumeItemDogsBoneHave, UserSave::StatusFishMaxBuy, c.rare_fever_growth_have,
                c.high_quality_growth_have, c.status_asset1, c.int02};
    }
    // Field by field, so a purchase can be judged by its gain whatever the player owned before. A
    // good that should not have moved shows up as a non-zero field.
    Goods operator-(const Goods& o) const {
        return {coin - o.coin,   haste - o.haste, super - o.super, fever - o.fever, bone - o.bone,
                packs - o.packs, rare - o.rare,   hq - o.hq,       golden - o.golden, drops - o.drops};
    }
    // Defaulted, so a field added to the struct is compared without further work.
    bool operator==(const Goods&) const = default;
};

// gtest finds this by argument lookup and prints readable goods when a comparison fails, instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const Goods& g) {
    return os << "coin " << g.coin << " haste " << g.haste << " super " << g.super << " fever " << g.fever
              << " bone " << g.bone << " packs " << g.packs << " rare " << g.rare << " hq " << g.hq << " golden "
              << g.golden << " drops " << g.drops;
}

// Buys the whole table in one session. Goods add up from row to row, so each purchase is measured
// against a snapshot taken just before it.
TEST_F(MainManagerPurchase, EveryProductGrantsItsRowOnceWithItsLabelAndAmount) {
    struct Case {
        const char* product;
        Goods gain;
        const char* label;
        // The amount reported in the history event, which need not be the sum of the gains: the
        // fourth medicine pack adds one each of three goods and reports 1.
        int amount;
    };
    // The order is part of the expectation, since the position of a row is compared with int02:
    // the first coin pack is 0 and the last diamond pack 25. A row inserted in the middle shifts
    // those after it.
    const Case cases[] = {
        {"brindletoft_coins_lv1", {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "コイン", 10000},
        {"brindletoft_coins_lv2", {20000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "コイン", 20000},
        {"brindletoft_coins_lv3", {55000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "コイン", 55000},
        {"brindletoft_coins_lv4", {125000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "コイン", 125000},
        {"brindletoft_coins_lv5", {350000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "コイン", 350000},
        {"brindletoft_coins_lv6", {1000000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "コイン", 1000000},
        {"brindletoft_medicine_lv1", {0, 3, 0, 0, 0, 0, 0, 0, 0, 0}, "即成長剤", 3},
        {"brindletoft_medicine_lv2", {0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, "超成長剤", 3},
        {"brindletoft_medicine_lv3", {0, 0, 0, 3, 0, 0, 0, 0, 0, 0}, "フィーバー成長剤", 3},
        {"brindletoft_medicine_lv4", {0, 1, 1, 1, 0, 0, 0, 0, 0, 0}, "薬3種類", 1},
        {"brindletoft_medicine_lv5", {0, 0, 0, 0, 3, 0, 0, 0, 0, 0}, "骨", 3},
        {"brindletoft_sheep_3", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, "ダボレボMAX＋3", 1},
        {"brindletoft_medicine_lv6", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, "レアフィーバー剤", 1},
        {"brindletoft_medicine_lv7", {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, "高品質成長剤", 1},
        {"brindletoft_goldenfish_1", {0, 0, 0, 0, 0, 0, 0, 0, 10, 0}, "金の魚", 10},
        {"brindletoft_goldenfish_2", {0, 0, 0, 0, 0, 0, 0, 0, 24, 0}, "金の魚", 24},
        {"brindletoft_goldenfish_3", {0, 0, 0, 0, 0, 0, 0, 0, 68, 0}, "金の魚", 68},
        {"brindletoft_goldenfish_4", {0, 0, 0, 0, 0, 0, 0, 0, 185, 0}, "金の魚", 185},
        {"brindletoft_goldenfish_5", {0, 0, 0, 0, 0, 0, 0, 0, 350, 0}, "金の魚", 350},
        {"brindletoft_goldenfish_6", {0, 0, 0, 0, 0, 0, 0, 0, 700, 0}, "金の魚", 700},
        {"brindletoft_diamond_1", {0, 0, 0, 0, 0, 0, 0, 0, 0, 10}, "虹の雫", 10},
        {"brindletoft_diamond_2", {0, 0, 0, 0, 0, 0, 0, 0, 0, 46}, "虹の雫", 46},
        {"brindletoft_diamond_3", {0, 0, 0, 0, 0, 0, 0, 0, 0, 98}, "虹の雫", 98},
        {"brindletoft_diamond_4", {0, 0, 0, 0, 0, 0, 0, 0, 0, 217}, "虹の雫", 217},
        {"brindletoft_diamond_5", {0, 0, 0, 0, 0, 0, 0, 0, 0, 450}, "虹の雫", 450},
        {"brindletoft_diamond_6", {0, 0, 0, 0, 0, 0, 0, 0, 0, 950}, "虹の雫", 950},
    };
    // Cleared first, so that finding it set at the end shows that the slot pack did it.
    DavoRevoManager::FishAddGenerateFlg = false;
    const Goods start = Goods::Now();
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        EXPECT_TRUE(manager->CanGrant(c.product));
        const Goods before = Goods::Now();
        // Requests pile up over the loop, so each round expects exactly one more than this count.
        const int events = Count("history/insertCommonHistory");
        ASSERT_TRUE(Buy(c.product));
        // Waits out the transfers in flight, so the history event has arrived before it is
        // counted.
        Settle(2);
        EXPECT_EQ(Goods::Now() - before, c.gain);
        ASSERT_EQ(Count("history/insertCommonHistory"), events + 1);
        const auto h = *server->Last(std::string(kRest) + "history/insertCommonHistory");
        EXPECT_EQ(h.Field("type"), "20");
        EXPECT_EQ(h.Field("string02"), c.label);
        EXPECT_EQ(h.Field("int02"), std::to_string(index));
        EXPECT_EQ(h.Field("int03"), std::to_string(c.amount));
        EXPECT_TRUE(Store::PendingTransactions().empty());
        ++index;
    }
    EXPECT_EQ(successes, 26);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(GrantedRows(), 26);
    // The slot pack made its three slot rows (_id 16 to 18).
    EXPECT_EQ(UserSave::UserSheepList.size(), 18u);
    EXPECT_TRUE(DavoRevoManager::FishAddGenerateFlg);
    // Everything was written: a reload of the player state finds the same goods.
    const Goods granted = Goods::Now();
    UserSave::Initialize();
    EXPECT_EQ(Goods::Now(), granted);
    // Column sums of the table. Drops, for example: 10 + 46 + 98 + 217 + 450 + 950 = 1771; haste:
    // 3 from its own pack and 1 from the mixed one.
    EXPECT_EQ(granted - start, (Goods{1560000, 4, 4, 4, 3, 1, 1, 1, 1337, 1771}));
    EXPECT_FALSE(manager->CanGrant("brindletoft_no_such_pack"));
}

// The limit is checked twice: before the sale, where the purchase is turned away without a dialog,
// and again at the grant, where money has already been taken and the transaction has to remain
// open.
TEST_F(MainManagerPurchase, AFourthSlotPackIsNotSoldAndOneDeliveredAtTheLimitStaysOpen) {
    UserSave::StatusFishMaxBuy = 3;
    Platform::LogCapture log;
    // Buy still returns true, because a refusal runs the failure callback and that ends the wait.
    ASSERT_TRUE(Buy("brindletoft_sheep_3"));
    Settle();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_TRUE(log.Contains("brindletoft_sheep_3 cannot be granted yet; it is not sold"));
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 0);

    // Bought at two packs; a third came from elsewhere before the store delivered it.
    UserSave::StatusFishMaxBuy = 2;
    Store::ScriptAnswers({StoreDialogAnswer::Buy});
    // Calls the manager directly, since Buy would step past the moment when the dialog is open.
    manager->Purchase("brindletoft_sheep_3", true);
    // At this point the check before the sale has passed with two packs and the answer is not yet
    // processed. Only a change made in this gap reaches the check at the grant.
    ASSERT_TRUE(StepUntilReal([] { return Store::DialogOpen(); }));
    UserSave::StatusFishMaxBuy = 3;
    // An open transaction with the dialog closed means that the store has completed the sale.
    ASSERT_TRUE(StepUntilReal([] { return Store::PendingTransactions().size() == 1 && !Store::DialogOpen(); }));
    Settle();
    EXPECT_EQ(UserSave::StatusFishMaxBuy, 3);
    EXPECT_EQ(GrantedRows(), 0);
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);  // open, never confirmed for nothing
    EXPECT_TRUE(log.Contains("cannot be granted yet; it stays open"));
    EXPECT_EQ(Count("history/insertCommonHistory"), 0);
}

// The grant is retried within the same run: once the state is loaded, the open transaction is
// taken up without another call to Purchase.
TEST_F(MainManagerPurchase, APurchaseRefusedBeforeTheStateLoadedIsGrantedOnceASceneLoadsIt) {
    const int before = Drops();
    UserSave::StatusCoin = -1;  // as in the boot and title scenes
    // The sale itself goes through; it is the grant that fails, which is why one transaction is
    // left open.
    ASSERT_TRUE(Buy("brindletoft_diamond_1"));
    Settle();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);
    EXPECT_EQ(StoredDrops(), before);
    UserSave::Initialize();  // what every load of a play scene does
    ASSERT_TRUE(StepUntilReal([] { return Store::PendingTransactions().empty() && !PurchaseManager::IsLoading; }));
    Settle();
    // One failure and one success for a single purchase: the first attempt and its retry.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Drops(), before + 10);
    EXPECT_EQ(StoredDrops(), before + 10);
    EXPECT_EQ(GrantedRows(), 1);
    EXPECT_EQ(Count("history/insertCommonHistory"), 1);
}

// The slot pack suits this case because it touches the sheep rows and the pack count while the
// refused write is in another table. A half-finished save would leave extra sheep behind.
TEST_F(MainManagerPurchase, AGrantWhoseSaveFailsRestoresTheStateInMemoryAndStaysOpen) {
    const Goods before = Goods::Now();
    const auto sheep = UserSave::UserSheepList.size();
    // The currency record cannot be written, as on a failing disk.
    UserSave::oRMAccess->dbManager->Execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tbl_new_user_2 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    ASSERT_TRUE(Buy("brindletoft_sheep_3"));
    Settle();
    UserSave::oRMAccess->dbManager->Execute("DROP TRIGGER refuse");
    // Read from the database; the check of UserSheepList below covers the copy in memory. Both
    // must be back at the old size.
    EXPECT_EQ(UserSave::oRMAccess->GetUserSheep().size(), sheep);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Goods::Now(), before);
    EXPECT_EQ(UserSave::UserSheepList.size(), sheep);
    EXPECT_TRUE(StorageStatus::Failed());
    EXPECT_EQ(Store::PendingTransactions().size(), 1u);
    EXPECT_EQ(GrantedRows(), 0);
    EXPECT_EQ(Count("history/insertCommonHistory"), 0);
    EXPECT_EQ(server->CountTo("/collect"), 0);
}

TEST_F(MainManagerPurchase, APurchaseWhoseVerificationFailsGrantsNothing) {
    // The store still signs with the fixture's key, so the server cannot match the signature of an
    // otherwise normal receipt.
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
    // Has to be read before Restart, which clears the recorded requests.
    const std::string transaction = LastReceiptTransaction();

    Restart();
    ASSERT_TRUE(StartGame());
    Wire();
    // Delivered again at start-up, verified again, found granted: only confirmed.
    ASSERT_TRUE(StepUntilReal([] { return Store::PendingTransactions().empty() && !PurchaseManager::IsLoading; }));
    Settle();
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_EQ(LastReceiptTransaction(), transaction);  // the same purchase, not a new one
    // With the total below at 10 more and not 20, this shows that the second delivery was
    // recognised by its stored row.
    EXPECT_EQ(GrantedRows(), 1);
    EXPECT_EQ(Drops(), before + 10);
    EXPECT_EQ(StoredDrops(), before + 10);
    EXPECT_TRUE(Store::PendingTransactions().empty());
    // Counted since Restart cleared the requests, so zero means that the second delivery was not
    // reported again.
    EXPECT_EQ(Count("history/insertCommonHistory"), 0);
    EXPECT_EQ(server->CountTo("/collect"), 0);
}

// Only memory is marked as not loaded; the data folder is intact. The next start therefore loads a
// valid state and can complete the purchase that is still open.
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
    // None before the restart and one after it, so the purchase is reported once overall.
    EXPECT_EQ(Count("history/insertCommonHistory"), 1);
}

TEST_F(MainManagerPurchase, FailingReportsNeitherUndoNorRepeatTheGrant) {
    server->SetFault("/collect", VQTest::Fault::Http500);
    server->SetFault(std::string(kRest) + "history/insertCommonHistory", VQTest::Fault::Http500);
    const int before = Drops();
    Platform::LogCapture log;
    ASSERT_TRUE(Buy("brindletoft_diamond_4"));
    // Sixty frames are one second of game time, which gives a repeated report the chance to show
    // up in the counts below.
    Settle(60);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(StoredDrops(), before + 217);
    EXPECT_TRUE(Store::PendingTransactions().empty());
    // The request is counted although it was answered with an error, so 1 means tried once and not
    // repeated.
    EXPECT_EQ(server->CountTo("/collect"), 1);
    EXPECT_EQ(Count("history/insertCommonHistory"), 1);
    EXPECT_TRUE(log.Contains("error:"));  // the analytics hit's failure, logged
}

TEST_F(MainManagerPurchase, APurchaseAskedForBeforeTheCatalogueWaitsForIt) {
    // Puts the manager back to the state before the catalogue arrived, although the fixture has
    // already loaded it.
    manager->productJson.reset();
    server->SetFault("/purchase/GetProductList", VQTest::Fault::Slow);
    const int before = Drops();
    Store::ScriptAnswers({StoreDialogAnswer::Buy});
    manager->Purchase("brindletoft_diamond_5", true);
    // The wanted product is remembered here until the catalogue is in.
    EXPECT_EQ(manager->productIdWork, "brindletoft_diamond_5");
    // The catalogue request has reached the server and its reply is held back, so the check that
    // nothing was bought is made during the wait itself.
    ASSERT_TRUE(StepUntilReal([] { return server->HeldCount() == 1; }));
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 0);
    // Cleared before the release, so that a further catalogue request would not be held again.
    server->ClearFaults();
    server->ReleaseSlow();
    ASSERT_TRUE(StepUntilReal([&] { return successes == 1; }));
    Settle();
    EXPECT_EQ(StoredDrops(), before + 450);
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 1);

    // Not in the catalogue: nothing is bought.
    manager->productJson.reset();
    manager->Purchase("brindletoft_no_such_pack", true);
    // Waiting for the catalogue first makes the missing dialog a decision on the product and not
    // merely a reply still on its way.
    ASSERT_TRUE(StepUntilReal([&] { return manager->productJson.has_value(); }));
    Settle();
    EXPECT_FALSE(Store::DialogOpen());
    EXPECT_EQ(server->CountTo("/purchase/Purchase"), 1);
}

TEST_F(MainManagerPurchase, NoReceiptTokenClientIdOrPlayerIdInTheLog) {
    // Capturing starts after sign-in, so the check covers the lines written during the purchase.
    Platform::LogCapture log;
    ASSERT_TRUE(Buy("brindletoft_diamond_1"));
    Settle();
    auto receipt = nlohmann::json::parse(server->Last("/purchase/Purchase")->Field("receipt"));
    // The payload is a JSON string inside the receipt JSON and needs a parse of its own to reach
    // the token.
    auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    const std::string secrets[] = {
        receipt["Signature"].get<std::string>(), payload["purchaseToken"].get<std::string>(),
        server->Last("/collect")->Field("cid"),
        Platform::PreferenceStore::GetString(MainManager::GenerateIdKeySave)};
    // An empty log would let the loop pass without checking anything. An empty secret cannot slip
    // through either, because it would be found in every line and fail.
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines())
        for (const auto& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
}

} // namespace
} // namespace vqtest
