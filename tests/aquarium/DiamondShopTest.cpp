// The diamond shop and the asset exchange against the player database and the test server.
#include <string>
#include <vector>

#include "aquarium/AquariumManager.h"
#include "aquarium/AssetChangeDialog.h"
#include "aquarium/DiamondShopManager.h"
#include "aquarium/PlacementShopItem.h"
#include "data/MasterSave.h"
#include "ui/LocalizeData.h"
#include "data/ORMAccess.h"
#include "data/StorageStatus.h"
#include "data/UserSave.h"
#include "data/UserTestSupport.h"
#include "framework/Utility.h"
#include "online/JsonManager.h"
#include "online/Url.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "pond/DavoRevoManager.h"
#include "support/ServerFixture.h"

namespace vqtest {
namespace {

using Platform::GameObject;
using DT = DiamondShopManager::DetailType;
// Paths the tests look up on the test server: the first receives purchase and exchange events, the
// second the drop balance after a diamond purchase.
constexpr const char* kHistory = "/Ondrelle/rest/history/insertCommonHistory";
constexpr const char* kDropPush = "/Ondrelle/rest/user/updateInt10";

// Points the game at the test server and loads a player from a freshly reset database, so the
// derived fixtures can check the same purchase in memory, in the stored row and in the requests
// sent. The state lives in statics, which is why both ends of a test reset it.
class ShopServerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        ResetUserState();
        SetMasterKinds(63, 15);
        Platform::Config::Clear();
        Platform::Config::Set("server.game", server->BaseUrl());
        // The URLs are reloaded after the configuration changes, here with the server's address
        // and in TearDown once it is cleared. The other order would leave them on the old setting.
        VQ::Url::Reload();
        GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
        // The user data is loaded through the ORMAccess component, so that has to exist before
        // this call.
        UserSave::Initialize();
        // Stops when no coin count was loaded. The ASSERT returns from this function alone, so a
        // derived SetUp still runs to its end, but googletest then skips the test body.
        ASSERT_NE(UserSave::StatusCoin, -1);
        // The id and the dog's name are fixed here because the events carry them: the id in
        // string01, the name in string03 or string02 depending on the event type.
        Utility::GenerateId.Set("U-shop-1");
        UserSave::DogName = "Pochi";
        DavoRevoManager::DebugMode = false;
        DavoRevoManager::FishAddGenerateFlg = false;
        AquariumManager::NotEnoughAsset1Flg = false;
    }
    void TearDown() override {
        DavoRevoManager::DebugMode = false;
        DavoRevoManager::FishAddGenerateFlg = false;
        AquariumManager::NotEnoughAsset1Flg = false;
        Utility::GenerateId.Set("");
        // The old engine goes first, so its components are gone before the state they use is
        // reset. Without this line the assignment below would construct the new engine while the
        // old one still lived.
        engine.reset();
        engine = std::make_unique<Platform::Engine>();
        ResetUserState();
        SetMasterKinds(0, 0);
        Platform::Config::Clear();
        VQ::Url::Reload();
        ServerTest::TearDown();
    }
    // The player's currency row in memory: int02 holds the drops, status_asset1 the golden fish
    // and status_asset2 the silver fish. Writing through the reference changes memory and not the
    // database. Fetch it anew after UserSave::Initialize instead of keeping it.
    static Tbl_New_User_2& Currency() { return UserSave::NewUser2List[0]; }
    // Reads the row from the database again, so a comparison with Currency() shows whether a
    // change was really saved.
    static Tbl_New_User_2 Stored() { return UserSave::oRMAccess->GetNewUser2().at(0); }
    // Runs frames until no request is in flight, with a limit of 5, then two more so that finished
    // requests can be handled. Call it before reading the server's counts, also where none is
    // expected, since a stray request needs time to arrive.
    void Settle() {
        StepUntilReal([] { return Platform::Http::InFlight() == 0; }, 5);
        Step(2);
    }
};

// Builds the shop manager with its three dialogs by hand instead of loading a scene. The dialogs
// start hidden, so an active one proves that the shop opened it.
class DiamondShop : public ShopServerTest {
protected:
    void SetUp() override {
        ShopServerTest::SetUp();
        GameObject* o = GameObject::Create("DiamondShop");
        shop = o->AddComponent<DiamondShopManager>();
        GameObject* d = GameObject::Create("diamondUseDialog");
        dialog = d->AddComponent<DiamondUseDialog>();
        dialog->useUILabel = GameObject::Create("use", d)->AddComponent<Platform::Label>();
        dialog->getUILabel = GameObject::Create("get", d)->AddComponent<Platform::Label>();
        dialog->getItemUISprite = GameObject::Create("pic", d)->AddComponent<Platform::Sprite>();
        // One distinct name for each pack index, so the sprite shown tells which index the dialog
        // used: pack 3 must show "pack3".
        for (int k = 0; k < DiamondShopManager::PackCount; ++k) dialog->spriteList.push_back("pack" + std::to_string(k));
        d->SetActive(false);
        notEnough = GameObject::Create("notEnough");
        notEnough->SetActive(false);
        success = GameObject::Create("success");
        success->SetActive(false);
        shop->diamondUseDialog = dialog;
        shop->diamondNotEnumDialog = notEnough;
        shop->successDialog = success;
    }
    // Plain pointers to objects of the engine. The fixture doesn't delete them, and they are
    // invalid once TearDown has destroyed the engine.
    DiamondShopManager* shop = nullptr;
    DiamondUseDialog* dialog = nullptr;
    GameObject* notEnough = nullptr;
    GameObject* success = nullptr;
};

// A snapshot of the counts that packs can add to. Comparing whole snapshots shows the expected
// gain and also that no other count moved. The drops are left out, as they pay for the pack and
// are checked separately.
struct Stock {
    int coin, haste, super, fever, bone, packs, rare, hq, golden;
    // Reads memory, not the database. The values are matched to the fields by position, so a new
    // field needs its place here, in operator- and in the gain columns of the test table.
    static Stock Now() {
        const Tbl_New_User_2& c = UserSave::NewUser2List[0];
        return {UserSave::StatusCoin, UserSave::StatusConsumeItemHasteGrowthHave, UserSave::StatusConsumeItemSuperGrowthHave,
                UserSave::StatusConsumeItemFeverGrowthHave, UserSave::StatusConsumeItemDogsBoneHave,
                UserSave::StatusFishMaxBuy, c.rare_fever_growth_have, c.high_quality_growth_have, c.status_asset1};
    }
    // Later minus earlier gives the gain: 15,000 coins after and 5,000 before leave 10,000, with 0
    // in the fields that didn't change.
    Stock operator-(const Stock& o) const {
        return {coin - o.coin, haste - o.haste, super - o.super, fever - o.fever, bone - o.bone,
                packs - o.packs, rare - o.rare, hq - o.hq, golden - o.golden};
    }
    // The defaulted comparison covers all fields, so one added later is compared without a change
    // here.
    bool operator==(const Stock&) const = default;
};

// Buys a selection of packs in one session. Gains pile up from pack to pack, so each round
// compares with a snapshot taken just before it.
TEST_F(DiamondShop, EveryPackPaidWithExactlyItsDropsGrantsSavesPushesAndLogs) {
    // What the dialog shows, what is granted and what is logged can differ, so they are separate
    // columns. medicine_lv5 shows "x1" but gives and logs 3 bones; sheep_3 shows "x3" but raises
    // the pack count by 1 and logs 1.
    struct Case {
        DT pack;
        const char* shownGet;
        Stock gain;
        const char* label;
        int amount;
    };
    // The gain columns follow Stock: coin, haste, super, fever, bone, packs, rare, hq, golden. So
    // medicine_lv4, with 1 in columns two to four, gives one of each of three growth items.
    const Case cases[] = {
        {DT::coins_lv1, "x10,000", {10000, 0, 0, 0, 0, 0, 0, 0, 0}, "コイン", 10000},
        {DT::coins_lv6, "x1,000,000", {1000000, 0, 0, 0, 0, 0, 0, 0, 0}, "コイン", 1000000},
        {DT::medicine_lv1, "x3", {0, 3, 0, 0, 0, 0, 0, 0, 0}, "即成長剤", 3},
        {DT::medicine_lv2, "x3", {0, 0, 3, 0, 0, 0, 0, 0, 0}, "超成長剤", 3},
        {DT::medicine_lv3, "x3", {0, 0, 0, 3, 0, 0, 0, 0, 0}, "フィーバー成長剤", 3},
        {DT::medicine_lv4, "x1", {0, 1, 1, 1, 0, 0, 0, 0, 0}, "薬3種類", 1},
        {DT::medicine_lv5, "x1", {0, 0, 0, 0, 3, 0, 0, 0, 0}, "骨", 3},
        {DT::sheep_3, "x3", {0, 0, 0, 0, 0, 1, 0, 0, 0}, "ダボレボMAX＋3", 1},
        {DT::medicine_lv6, "x1", {0, 0, 0, 0, 0, 0, 1, 0, 0}, "レアフィーバー剤", 1},
        {DT::medicine_lv7, "x1", {0, 0, 0, 0, 0, 0, 0, 1, 0}, "高品質成長剤", 1},
        {DT::goldenfish_1, "x10", {0, 0, 0, 0, 0, 0, 0, 0, 10}, "金の魚", 10},
        {DT::goldenfish_6, "x700", {0, 0, 0, 0, 0, 0, 0, 0, 700}, "金の魚", 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pack));
        const int k = static_cast<int>(c.pack);
        // The enum value is the index into the price array. The same number picks the dialog's
        // sprite and goes out as int02, so reordering the enum would shift all three.
        const int price = shop->diamonParameterArray[static_cast<size_t>(k)].useNum;
        Currency().int02 = price;  // exactly enough
        // The success dialog stays open after a purchase. Unless it is hidden here, the check
        // below would pass on the previous pack's dialog.
        success->SetActive(false);
        const Stock before = Stock::Now();
        // The server keeps counting through the whole loop, so the check below is for one more
        // event than before.
        const int events = server->CountTo(kHistory);
        // UseButton fills and opens the dialog and charges nothing. UseConfirmButton takes no
        // argument and buys the pack chosen here, so the two must run in this order.
        shop->UseButton(c.pack);
        ASSERT_TRUE(dialog->gameObject()->ActiveSelf());
        EXPECT_EQ(dialog->useUILabel->text, "x" + std::to_string(price));
        EXPECT_EQ(dialog->getUILabel->text, c.shownGet);
        EXPECT_EQ(dialog->getItemUISprite->spriteName, "pack" + std::to_string(k));
        shop->UseConfirmButton();
        EXPECT_EQ(Stock::Now() - before, c.gain);
        EXPECT_EQ(Currency().int02, 0);
        EXPECT_EQ(Stored().int02, 0);  // saved at once
        EXPECT_TRUE(success->ActiveSelf());
        EXPECT_FALSE(dialog->gameObject()->ActiveSelf());
        // The grant and the save are complete when the confirm call returns, but the event and the
        // drop push travel over HTTP and need frames.
        Settle();
        // An ASSERT, because the next line dereferences the last request and needs one to exist.
        ASSERT_EQ(server->CountTo(kHistory), events + 1);
        const auto h = *server->Last(kHistory);
        // Compares names and order together, so an added, dropped or moved field fails. int01 and
        // int30 have to be present, but their values are not checked.
        EXPECT_EQ(h.Names(), (std::vector<std::string>{"type", "string01", "string02", "string03", "int01", "int02",
                                                       "int03", "int04", "int05", "int30"}));
        EXPECT_EQ(h.Field("type"), "19");
        EXPECT_EQ(h.Field("string01"), "U-shop-1");
        EXPECT_EQ(h.Field("string02"), c.label);
        EXPECT_EQ(h.Field("string03"), "Pochi");
        EXPECT_EQ(h.Field("int02"), std::to_string(k));
        EXPECT_EQ(h.Field("int03"), std::to_string(c.amount));
        EXPECT_EQ(h.Field("int04"), std::to_string(price));
        EXPECT_EQ(h.Field("int05"), "0");
        // The push carries the balance left after the purchase, 0 here because the player had
        // exactly the price.
        EXPECT_EQ(server->Last(kDropPush)->Field("int10"), "0");
    }
    // The slot pack made slot rows 16 to 18 and asks the pond for their eggs.
    const auto sheep = UserSave::oRMAccess->GetUserSheep();
    // A new player has 15 rows and sheep_3 was bought once in the loop: 15 + 3 = 18.
    ASSERT_EQ(sheep.size(), 18u);
    EXPECT_EQ(sheep.back()._id, 18);
    EXPECT_TRUE(DavoRevoManager::FishAddGenerateFlg);
    // A reload finds what memory holds.
    const Stock granted = Stock::Now();
    // Initialize loads the counts from the database again, so equality proves that the sums of all
    // rounds were stored: for example 10,000 + 1,000,000 coins and 10 + 700 golden fish on top of
    // the start.
    UserSave::Initialize();
    EXPECT_EQ(Stock::Now(), granted);
}

// Nine drops don't reach the price of coins_lv1. The refusal comes at the confirm step, not when
// the pack is chosen.
TEST_F(DiamondShop, TooFewDropsOpenTheNotEnoughDialogAndChangeNothing) {
    Currency().int02 = 9;
    const Stock before = Stock::Now();
    shop->UseButton(DT::coins_lv1);
    shop->UseConfirmButton();
    EXPECT_TRUE(notEnough->ActiveSelf());
    // The purchase dialog stays open behind the not-enough dialog, unlike the refused fourth slot
    // pack below, which closes it.
    EXPECT_TRUE(dialog->gameObject()->ActiveSelf());
    EXPECT_FALSE(success->ActiveSelf());
    EXPECT_EQ(Currency().int02, 9);
    EXPECT_EQ(Stock::Now(), before);
    Settle();
    EXPECT_EQ(server->CountTo(kHistory), 0);
    EXPECT_EQ(server->CountTo(kDropPush), 0);
}

// Debug mode changes nothing for a diamond purchase: goldenfish_2 still costs its 20 drops, 100 -
// 20 = 80, and its event is sent. The asset exchange and the placement shop below behave
// differently.
TEST_F(DiamondShop, TheEventGoesInDebugModeAndAFourthSlotPackIsNotCharged) {
    DavoRevoManager::DebugMode = true;
    Currency().int02 = 100;
    shop->UseButton(DT::goldenfish_2);
    shop->UseConfirmButton();
    EXPECT_EQ(Currency().int02, 80);
    Settle();
    EXPECT_EQ(server->CountTo(kHistory), 1);

    // Three slot packs are the limit. The count is set directly, and the 80 drops left must stay
    // as they are when the fourth is confirmed.
    UserSave::StatusFishMaxBuy = 3;
    shop->UseButton(DT::sheep_3);
    shop->UseConfirmButton();
    EXPECT_EQ(Currency().int02, 80);
    EXPECT_EQ(UserSave::StatusFishMaxBuy, 3);
    EXPECT_FALSE(dialog->gameObject()->ActiveSelf());
    Settle();
    EXPECT_EQ(server->CountTo(kHistory), 1);
}

// Uses sheep_3 because that purchase touches more than the currency row: it also adds slot rows
// and raises the pond's flag. A failed save must leave none of these behind.
TEST_F(DiamondShop, ARefusedSaveGivesAndTakesNothing) {
    Currency().int02 = 50;
    const Stock before = Stock::Now();
    // The trigger makes SQLite abort any UPDATE of the currency table. ABORT undoes the failing
    // statement but not earlier ones of the same transaction, so the row count below also shows
    // that no slot rows written around it remain.
    UserSave::oRMAccess->dbManager->Execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tbl_new_user_2 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    shop->UseButton(DT::sheep_3);
    shop->UseConfirmButton();
    UserSave::oRMAccess->dbManager->Execute("DROP TRIGGER refuse");
    EXPECT_EQ(Currency().int02, 50);
    EXPECT_EQ(Stock::Now(), before);
    EXPECT_EQ(UserSave::oRMAccess->GetUserSheep().size(), 15u);
    EXPECT_FALSE(DavoRevoManager::FishAddGenerateFlg);
    EXPECT_TRUE(StorageStatus::Failed());
    EXPECT_FALSE(success->ActiveSelf());
    Settle();
    EXPECT_EQ(server->CountTo(kHistory), 0);
    EXPECT_EQ(server->CountTo(kDropPush), 0);
}

TEST(DiamondUseDialogText, ThousandsSeparators) {
    // The edges of the grouping: 0 still gives a digit, 999 has no comma and 1000 gets the first.
    // With -12345 the minus sign stays outside the groups.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {55000, "55,000"}, {1000000, "1,000,000"}, {-12345, "-12,345"}};
    for (const auto& [v, text] : cases) EXPECT_EQ(DiamondUseDialog::Thousands(v), text) << v;
}

// The exchange of golden for silver fish, with its confirm dialog and two labels wired by hand.
// The dialog starts hidden so that its opening can be seen.
class AssetExchange : public ShopServerTest {
protected:
    void SetUp() override {
        ShopServerTest::SetUp();
        GameObject* o = GameObject::Create("Exchange");
        exchange = o->AddComponent<AssetChangeDialog>();
        confirm = GameObject::Create("exChangeDialog");
        confirm->SetActive(false);
        exchange->exChangeDialog = confirm;
        exchange->exChangeAsset1UILabel = GameObject::Create("a1")->AddComponent<Platform::Label>();
        exchange->exChangeAsset2UILabel = GameObject::Create("a2")->AddComponent<Platform::Label>();
    }
    AssetChangeDialog* exchange = nullptr;
    GameObject* confirm = nullptr;
};

// The golden fish match the price exactly and end at 0. For pack 1, 50 golden fish turn 7 silver
// fish into 7 + 5250 = 5257.
TEST_F(AssetExchange, EachPackTradesItsGoldenFishForItsSilverFishSavedAndLogged) {
    const int golden[6] = {10, 50, 100, 200, 300, 500};
    const int silver[6] = {1000, 5250, 11000, 22800, 36000, 63500};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        Currency().status_asset1 = golden[i];
        // A starting value other than 0 shows that the silver fish are added to the balance and
        // don't replace it.
        Currency().status_asset2 = 7;
        exchange->ExChangeSelectButton(i);
        EXPECT_TRUE(confirm->ActiveSelf());
        EXPECT_EQ(exchange->exChangeAsset1UILabel->text, "x" + std::to_string(golden[i]));
        EXPECT_EQ(exchange->exChangeAsset2UILabel->text, "x" + std::to_string(silver[i]));
        exchange->ExChangeConfirmButton();
        EXPECT_FALSE(confirm->ActiveSelf());
        EXPECT_EQ(Currency().status_asset1, 0);
        EXPECT_EQ(Currency().status_asset2, 7 + silver[i]);
        EXPECT_EQ(Stored().status_asset2, 7 + silver[i]);
        Settle();
        const auto h = *server->Last(kHistory);
        EXPECT_EQ(h.Names(), (std::vector<std::string>{"type", "string01", "string02", "int01", "int02", "int03",
                                                       "int30"}));
        EXPECT_EQ(h.Field("type"), "13");
        // This event has the dog's name in string02, where the diamond purchase has its label;
        // there the name is in string03.
        EXPECT_EQ(h.Field("string02"), "Pochi");
        EXPECT_EQ(h.Field("int01"), std::to_string(i));
        EXPECT_EQ(h.Field("int02"), std::to_string(golden[i]));
        EXPECT_EQ(h.Field("int03"), std::to_string(silver[i]));
    }
    EXPECT_EQ(server->CountTo(kHistory), 6);
}

// One run through a refusal, an exchange in debug mode and two confirms of one choice; the
// balances carry over from step to step.
TEST_F(AssetExchange, TooFewGoldenFishAreRefusedEvenInDebugModeAndConfirmingAgainRepeats) {
    Currency().status_asset1 = 10;
    Currency().status_asset2 = 0;
    DavoRevoManager::DebugMode = true;
    exchange->ExChangeSelectButton(1);
    exchange->ExChangeConfirmButton();
    // Pack 1 costs 50 and the player has 10. The refusal is reported through this static flag, and
    // the confirm dialog stays open.
    EXPECT_TRUE(AquariumManager::NotEnoughAsset1Flg);
    EXPECT_TRUE(confirm->ActiveSelf());
    EXPECT_EQ(Currency().status_asset1, 10);
    EXPECT_EQ(Currency().status_asset2, 0);
    // Debug mode sends no exchange event.
    exchange->ExChangeSelectButton(0);
    exchange->ExChangeConfirmButton();
    EXPECT_EQ(Currency().status_asset1, 0);
    EXPECT_EQ(Currency().status_asset2, 1000);
    Settle();
    EXPECT_EQ(server->CountTo(kHistory), 0);
    DavoRevoManager::DebugMode = false;
    Currency().status_asset1 = 20;
    // Pack 0 is still chosen from above, and a successful exchange doesn't clear the choice. Two
    // confirms take 2 x 10 golden fish and add 2 x 1000 silver fish to the 1000 already there.
    exchange->ExChangeConfirmButton();
    exchange->ExChangeConfirmButton();  // the same pack again
    EXPECT_EQ(Currency().status_asset1, 0);
    EXPECT_EQ(Currency().status_asset2, 3000);
    exchange->ExChangeSelectButton(9);  // no such pack: nothing chosen
    // Index 9 is outside the six packs. num reads 0, which is also the index of the pack chosen
    // before.
    EXPECT_EQ(exchange->num, 0);
}

// The placement shop's purchase event, from a list built over master rows of its own.
TEST_F(ShopServerTest, APlacementPurchaseSendsItsEventWithTheJapaneseNameAndNoneInDebugMode) {
    // The third value of a row is its price and the last two are the Japanese and English names.
    // The shell costs 80, so 100 silver fish leave 20.
    MasterSave::MstAquariumDecorationList = {{1, 0, 50, "白い砂", "White Sand"}, {2, 1, 80, "巻き貝", "Spiral Shell"}};
    // English on screen, so the test can tell the label's name from the one in the event, which is
    // Japanese whatever the language.
    LocalizeData::LanguageType = 2;
    GameObject* listObject = GameObject::Create("List");
    auto* list = listObject->AddComponent<PlacementShopItemManager>();
    list->categoryType = 40;
    GameObject* row = GameObject::Create("Row Template", listObject);
    row->AddComponent<PlacementShopItem>();
    GameObject* body = GameObject::Create("Body", row);
    GameObject::Create("Name", body)->AddComponent<Platform::Label>();
    // The list makes its rows from this template during the steps below, so the template and its
    // children must be complete first.
    list->placementShopItem = row->GetComponent<PlacementShopItem>();
    GameObject* confirm = GameObject::Create("confirm");
    list->aquariumDecorationBuyDialog = confirm;
    Step(2);
    ASSERT_EQ(list->placementShopItemList.size(), 2u);
    PlacementShopItem* shell = list->placementShopItemList[1].Get();
    EXPECT_EQ(shell->nameUILabel->text, "Spiral Shell");
    Currency().status_asset2 = 100;
    // Buys the row directly, without going through the confirm dialog's button.
    list->Buy(shell);
    EXPECT_EQ(Currency().status_asset2, 20);
    EXPECT_EQ(Stored().status_asset2, 20);
    EXPECT_FALSE(confirm->ActiveSelf());
    Settle();
    ASSERT_EQ(server->CountTo(kHistory), 1);
    const auto h = *server->Last(kHistory);
    EXPECT_EQ(h.Names(), (std::vector<std::string>{"type", "string01", "string02", "string03", "int01", "int02",
                                                   "int03", "int04", "int05", "int30"}));
    EXPECT_EQ(h.Field("type"), "2");
    EXPECT_EQ(h.Field("string02"), "巻き貝");
    EXPECT_EQ(h.Field("int01"), "1");
    EXPECT_EQ(h.Field("int02"), "40");
    EXPECT_EQ(h.Field("int03"), "1");
    EXPECT_EQ(h.Field("int04"), "1");
    EXPECT_EQ(h.Field("int05"), "1");
    // Debug mode: neither the price nor the event.
    DavoRevoManager::DebugMode = true;
    // This row costs 50 and 20 silver fish are left, so it can be bought only because debug mode
    // skips the price.
    list->Buy(list->placementShopItemList[0].Get());
    EXPECT_EQ(Currency().status_asset2, 20);
    EXPECT_TRUE(list->placementShopItemList[0]->isBuy);
    Settle();
    EXPECT_EQ(server->CountTo(kHistory), 1);
    // Both are static and would carry over into later tests in the same process.
    LocalizeData::LanguageType = 1;
    MasterSave::MstAquariumDecorationList.clear();
}

} // namespace
} // namespace vqtest
