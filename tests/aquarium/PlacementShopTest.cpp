// The placement shop in the pond's and the aquarium's scenes: rows, Buy, Set, Remove, and what a
// reload of the scene finds.
#include <string>
#include <vector>

#include "aquarium/AquariumManager.h"
#include "aquarium/ItemAquarium.h"
#include "aquarium/PlacementShopItem.h"
#include "aquarium/ShopScreens.h"
#include "data/StorageStatus.h"
#include "platform/ScrollView.h"
#include "pond/PondDecoration.h"
#include "pond/PondFixture.h"
#include "ui/LocalizeData.h"

namespace vqtest {
namespace {

using Platform::GameObject;

// Drives the shop through the real scenes by clicking named buttons, then compares the row's
// widgets, the values in memory and the database. Opening a page builds its rows, and loading a
// scene replaces them.
class PlacementShop : public PondTest {
protected:
    void SetUp() override {
        PondTest::SetUp();
        LocalizeData::LanguageType = 2;
    }
    // Language and flag are static and outlive the scene, so they are put back for the tests that
    // follow.
    void TearDown() override {
        LocalizeData::LanguageType = 1;
        AquariumManager::NotEnoughAsset2Flg = false;
        PondTest::TearDown();
    }
    // The pond with its shop open on a page; the lists on it built.
    void OpenShop(const std::string& page) {
        OpenPond();
        Click("ShopDialogButton");
        ASSERT_TRUE(ShopScreens::OpenPage(Obj("shopDialog"), page));
        Step(2);
    }
    // Returns null when the object or its list component isn't there. The pointer belongs to the
    // loaded scene, so ask again after a reload.
    PlacementShopItemManager* List(const std::string& name) {
        GameObject* o = Obj(name);
        return o ? o->GetComponent<PlacementShopItemManager>() : nullptr;
    }
    // k counts from 0 while the sprite and button names count from 1: Row(list, 1) is the row of
    // "Buy shop_house_2". at() throws when the list is too short.
    static PlacementShopItem* Row(PlacementShopItemManager* list, int k) {
        return list->placementShopItemList.at(static_cast<size_t>(k)).Get();
    }
    // A row doesn't need to have all widgets, so an empty reference counts as not shown.
    static bool Shown(const Platform::Ref<GameObject>& o) { return o && o->ActiveSelf(); }
    static bool Shown(const Platform::Ref<Platform::Label>& l) { return l && l->gameObject()->ActiveSelf(); }
    // Reads the item rows from the database on each call, so the result shows what was saved and
    // not what the shop holds in memory.
    std::vector<Tbl_User_Items> Stored(int category) {
        std::vector<Tbl_User_Items> out;
        for (const auto& r : UserSave::oRMAccess->GetUserItems())
            if (r.category_id == category) out.push_back(r);
        return out;
    }
    // item_param01 is 1 on an item in use; each matching comparison adds 1 to the count.
    int InUse(int category) {
        int n = 0;
        for (const auto& r : Stored(category)) n += r.item_param01 == 1;
        return n;
    }
};

// Runs twice to check both languages. The language is set before the shop opens, because the rows
// take their texts when they are built.
TEST_F(PlacementShop, ANewPlayerSeesTheFirstKennelInUseTheNextForSaleAndTheRestLocked) {
    for (int language : {2, 1}) {
        SCOPED_TRACE(language);
        LocalizeData::LanguageType = language;
        OpenShop("ShopPageEquipment");
        PlacementShopItemManager* houses = List("HouseList");
        ASSERT_NE(houses, nullptr);
        ASSERT_EQ(houses->placementShopItemList.size(), MasterSave::MstDogHouseList.size());
        PlacementShopItem* first = Row(houses, 0);
        EXPECT_TRUE(Shown(first->useCheck));
        EXPECT_TRUE(Shown(first->setUILabel));
        EXPECT_FALSE(Shown(first->buttonRemove));
        EXPECT_FALSE(Shown(first->buttonBuy));
        EXPECT_EQ(first->nameUILabel->text,
                  language == 1 ? MasterSave::MstDogHouseList[0].name_jp : MasterSave::MstDogHouseList[0].name_us);
        PlacementShopItem* second = Row(houses, 1);
        EXPECT_TRUE(Shown(second->buttonBuy));
        EXPECT_TRUE(Shown(second->coinUILabel));
        EXPECT_EQ(second->coinUILabel->text, "x" + std::to_string(MasterSave::MstDogHouseList[1].cost));
        EXPECT_EQ(second->pictureUISprite->spriteName, "shop_house_2");
        // The locked row k is level k + 1, and its text names the level before it: row 2 is the
        // third kennel and says "Buy the Lv.2".
        for (int k = 2; k < 5; ++k) {
            PlacementShopItem* locked = Row(houses, k);
            EXPECT_TRUE(Shown(locked->lockGameObject));
            EXPECT_FALSE(Shown(locked->buttonBuy));
            EXPECT_EQ(locked->keyUILabel->text,
                      language == 1 ? "Lv." + std::to_string(k) + "購入" : "Buy the Lv." + std::to_string(k));
        }
        // The Ex decorations are never for sale; before one is owned it shows the lock.
        ASSERT_TRUE(ShopScreens::OpenPage(Obj("shopDialog"), "ShopPageDecoration"));
        Click("DecorationTabEx");
        // The Ex list is built once its tab is opened, so its rows exist only after these frames.
        Step(2);
        PlacementShopItemManager* ex = List("ExDecorationList");
        ASSERT_NE(ex, nullptr);
        for (auto& r : ex->placementShopItemList) {
            EXPECT_FALSE(Shown(r->buttonBuy));
            EXPECT_TRUE(Shown(r->lockGameObject));
            EXPECT_EQ(r->keyUILabel->text,
                      language == 1 ? "水槽のアチーブをクリア" : "Clear the Achieve of the fish tank.");
        }
    }
}

// Follows the chain of kennels: buying one puts the next up for sale. The coins cover the second
// and third kennel exactly, so the fourth has to fail for lack of coins.
TEST_F(PlacementShop, BuyingKennelOneReleasesTheNextShowsTheMotionAndJudgesTheQuestOnce) {
    OpenShop("ShopPageEquipment");
    PlacementShopItemManager* houses = List("HouseList");
    std::vector<std::pair<int, int>> judged;
    // Puts a recorder in place of the scene's quest hook. This test sees what the shop reports;
    // the next one leaves the real hook in place.
    houses->achieveJudge = [&](int quest, int sub) { judged.emplace_back(quest, sub); };
    const int price1 = MasterSave::MstDogHouseList[1].cost, price2 = MasterSave::MstDogHouseList[2].cost;
    UserSave::StatusCoin = price1 + price2;
    Click("Buy shop_house_2");
    EXPECT_EQ(UserSave::StatusCoin, price2);
    EXPECT_TRUE(Row(houses, 1)->isBuy);
    EXPECT_TRUE(Row(houses, 2)->isRelease);
    EXPECT_TRUE(Shown(Row(houses, 1)->buttonSet));
    EXPECT_TRUE(Shown(Row(houses, 2)->buttonBuy));
    GameObject* motion = Obj("dogMotionDialog");
    ASSERT_TRUE(motion->ActiveSelf());
    EXPECT_EQ(ChildWidget<Platform::Sprite>(motion, "MotionPicture")->spriteName, "shop_dog_motion_1");
    // One report for quest 7 with sub-type 4, the kennels.
    EXPECT_EQ(judged, (std::vector<std::pair<int, int>>{{7, 4}}));
    // The coins and the row were saved with the purchase.
    EXPECT_EQ(UserSave::oRMAccess->GetUser().at(0).user_current_coin, price2);
    // Category 6 holds the kennels: the default one and the one just bought.
    ASSERT_EQ(Stored(6).size(), 2u);
    // Closed by hand, so that the check after the next purchase sees a new opening and not this
    // one.
    motion->SetActive(false);
    Click("Buy shop_house_3");
    EXPECT_EQ(UserSave::StatusCoin, 0);
    EXPECT_EQ(judged.size(), 1u);  // the first purchase beside the default only
    ASSERT_TRUE(motion->ActiveSelf());
    EXPECT_EQ(ChildWidget<Platform::Sprite>(motion, "MotionPicture")->spriteName, "shop_dog_motion_2");
    motion->SetActive(false);

    // Too few coins: the coin page opens, nothing is bought.
    Click("Buy shop_house_4");
    EXPECT_FALSE(Row(houses, 3)->isBuy);
    EXPECT_TRUE(Obj("coinShopDialog")->ActiveSelf());
    EXPECT_EQ(Stored(6).size(), 3u);

    // After a reload the bought kennels are owned, not in use.
    engine->LoadSceneNow(GameScene::Game);
    Step();
    OpenShop("ShopPageEquipment");
    // The reload destroyed the old list and its rows along with the recorder, so the list must be
    // looked up again before it is used.
    houses = List("HouseList");
    EXPECT_TRUE(Shown(Row(houses, 1)->buttonSet));
    EXPECT_TRUE(Shown(Row(houses, 2)->buttonSet));
    // The third kennel is owned, so the fourth is for sale, and the fifth waits for the fourth.
    // The locks follow from the saved rows alone.
    EXPECT_TRUE(Shown(Row(houses, 3)->buttonBuy));
    EXPECT_TRUE(Shown(Row(houses, 4)->lockGameObject));
}

TEST_F(PlacementShop, TheFirstKennelFilterAndPumpBoughtClearTheirPondQuestsWithTheirDropsSaved) {
    // The scene's own hook: the pond's quest list judges quest 7 with the category's sub-type.
    OpenShop("ShopPageEquipment");
    // Enough coins for all six purchases, so none of them stops at the price.
    UserSave::StatusCoin = 10000000;
    // Taken from the database, so the later checks prove that the reward was saved and not just
    // added in memory.
    const int drops = Db("SELECT int02 FROM tbl_new_user_2");
    const auto cleared = [this](int row) {
        return Db("SELECT is_clear FROM tbl_user_achieve WHERE _id = " + std::to_string(row));
    };
    // A quest's row is its sub-type plus 6, so the kennels with sub-type 4 are row 10. The first
    // item of each category is already owned, so the purchases start with the second.
    struct Case {
        const char* tab;
        const char* first;
        const char* second;
        int row;  // the quest row of the category: sub-type + 6
    };
    // The sprite names don't match the tabs: shop_grass belongs to the filters and shop_fence to
    // the pumps.
    const Case cases[] = {{"EquipTabHouse", "Buy shop_house_2", "Buy shop_house_3", 10},
                          {"EquipTabFilter", "Buy shop_grass_2", "Buy shop_grass_3", 11},
                          {"EquipTabPump", "Buy shop_fence_2", "Buy shop_fence_3", 12}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Click(c.tab);
        Step(2);
        EXPECT_EQ(cleared(c.row), 0);
        Click(c.first);
        ++n;
        EXPECT_EQ(cleared(c.row), 1);
        // Each cleared quest pays 3 drops and the sum runs on through the loop: +3 after the
        // kennel, +6 after the filter, +9 after the pump.
        EXPECT_EQ(Db("SELECT int02 FROM tbl_new_user_2"), drops + 3 * n);
        // Not every purchase has to open this dialog. When it is there it is closed before the
        // next click.
        if (GameObject* motion = Obj("dogMotionDialog")) motion->SetActive(false);
        // The second purchase of the category judges nothing more.
        Click(c.second);
        EXPECT_EQ(cleared(c.row), 1);
        EXPECT_EQ(Db("SELECT int02 FROM tbl_new_user_2"), drops + 3 * n);
        if (GameObject* motion = Obj("dogMotionDialog")) motion->SetActive(false);
    }
    // Only the three bought categories' rows are cleared.
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_achieve WHERE is_clear <> 0"), 3);
    // The reward must also be in the currency row in memory, or a later save could write the old
    // balance back.
    EXPECT_EQ(UserSave::NewUser2List.at(0).int02, drops + 9);
}

// One filter is in use at a time, so Set has to clear the flag on all others, in the list and in
// the rows of category 7.
TEST_F(PlacementShop, SettingAFilterTakesEveryOtherFilterOutOfUseInTheListAndTheDatabase) {
    OpenShop("ShopPageEquipment");
    Click("EquipTabFilter");
    Step(2);
    PlacementShopItemManager* filters = List("FilterList");
    UserSave::StatusCoin = 1000000;
    Click("Buy shop_grass_2");
    Click("Buy shop_grass_3");
    Click("Set shop_grass_3");
    EXPECT_TRUE(Row(filters, 2)->isSet);
    EXPECT_FALSE(Row(filters, 0)->isSet);
    EXPECT_FALSE(Row(filters, 1)->isSet);
    EXPECT_EQ(InUse(7), 1);
    // The filter type is the row's index from 0: the third filter gives 2, the second 1.
    EXPECT_EQ(UserSave::MyWaterFilterType(), 2);
    Click("Set shop_grass_2");
    EXPECT_EQ(InUse(7), 1);
    EXPECT_EQ(UserSave::MyWaterFilterType(), 1);
    EXPECT_TRUE(Shown(Row(filters, 2)->buttonSet));
    EXPECT_TRUE(Shown(Row(filters, 1)->useCheck));
    EXPECT_FALSE(Shown(Row(filters, 1)->buttonRemove));  // equipment has no Remove
}

// The hooks record calls instead of changing the pond. The coins equal the price and are 0 after
// the purchase, so the two rounds also show that Set and Remove are free.
TEST_F(PlacementShop, APondDecorationIsSetAndRemovedAnyNumberOfTimes) {
    OpenShop("ShopPageDecoration");
    PlacementShopItemManager* deco = List("DecorationList");
    std::vector<std::string> shown;
    deco->itemOn = [&](int c, int t) { shown.push_back("on " + std::to_string(c) + ":" + std::to_string(t)); };
    deco->itemOff = [&](int c, int t) { shown.push_back("off " + std::to_string(c) + ":" + std::to_string(t)); };
    UserSave::StatusCoin = MasterSave::MstDecorationList[1].cost;
    Click("Buy shop_decoration_2");
    EXPECT_EQ(UserSave::StatusCoin, 0);
    for (int i = 0; i < 2; ++i) {
        Click("Set shop_decoration_2");
        EXPECT_TRUE(Shown(Row(deco, 1)->buttonRemove));
        // Remove clears the in-use flag and keeps the row. A second row here would mean that Set
        // inserts where it should update.
        ASSERT_EQ(Stored(9).size(), 1u);
        EXPECT_EQ(Stored(9)[0].item_param01, 1);
        EXPECT_EQ(Stored(9)[0].position_x, 0);
        Click("Remove shop_decoration_2");
        EXPECT_EQ(Stored(9)[0].item_param01, 0);
        EXPECT_TRUE(Shown(Row(deco, 1)->buttonSet));
    }
    // The calls carry category and type; the type counts from 1, so row 1 of the list reports 2.
    EXPECT_EQ(shown, (std::vector<std::string>{"on 9:2", "off 9:2", "on 9:2", "off 9:2"}));
}

TEST_F(PlacementShop, ARefusedSaveBuysNothingAndRowsOutsideTheWindowDoNotAnswer) {
    OpenShop("ShopPageDecoration");
    PlacementShopItemManager* deco = List("DecorationList");
    UserSave::StatusCoin = 100000;
    // Refuses any new row in the item table. A purchase adds one, so it fails at the save, and the
    // coins must still be there afterwards.
    UserSave::oRMAccess->dbManager->Execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON tbl_user_items BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    // Calls Buy on the list directly, past the row's check that it lies inside the window. The
    // trigger is dropped right after, so the later purchase can be saved.
    deco->Buy(Row(deco, 0));
    UserSave::oRMAccess->dbManager->Execute("DROP TRIGGER refuse");
    EXPECT_EQ(UserSave::StatusCoin, 100000);
    EXPECT_FALSE(Row(deco, 0)->isBuy);
    EXPECT_TRUE(Stored(9).empty());
    EXPECT_TRUE(StorageStatus::Failed());

    // Row 5 sits below the window: a press on it is ignored until the list scrolls it in.
    PlacementShopItem* low = Row(deco, 5);
    EXPECT_FALSE(low->IsPush());
    // The handler is called directly, so the row's own window check is what has to stop it. The
    // coins are still complete, so price is not the reason.
    low->BuyButton();
    EXPECT_FALSE(low->isBuy);
    // Scrolls the list by 520 units, which brings row 5 into the window. The same call then buys
    // it.
    deco->gameObject()->GetComponent<Platform::ScrollView>()->MoveRelative({0, 130 * 4});
    EXPECT_TRUE(low->IsPush());
    low->BuyButton();
    EXPECT_TRUE(low->isBuy);
}

// Follows one tank decoration through a refused purchase, a purchase, Set, a move, Remove, Set
// again and a reload. Unlike the pond's items it is paid in silver fish and asks for confirmation
// first.
TEST_F(PlacementShop, AquariumDecorationsCostSilverFishAndASetOneStaysWhereItStands) {
    OpenPond();
    engine->LoadSceneNow(GameScene::Aquarium);
    Step(2);
    Obj("Social Help Dialog")->SetActive(false);  // the first visit's help
    GameObject* shop = Obj("aquariumShopDialog");
    ASSERT_TRUE(ShopScreens::OpenPage(shop, "ShopPageAquariumDecoration"));
    Step(2);
    PlacementShopItemManager* list = List("AquariumDecorationList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->placementShopItemList.size(), MasterSave::MstAquariumDecorationList.size());
    // Two columns.
    EXPECT_EQ(Row(list, 0)->transform().localPosition.x, -110);
    EXPECT_EQ(Row(list, 1)->transform().localPosition.x, 110);
    // Rows 0 and 2 share a column, so the third item stands one line, 170 units, below the first.
    EXPECT_EQ(Row(list, 2)->transform().localPosition.y, Row(list, 0)->transform().localPosition.y - 170);
    const int price = MasterSave::MstAquariumDecorationList[0].cost;
    // One silver fish short, to test the edge of the price. The exact price follows below.
    UserSave::NewUser2List[0].status_asset2 = price - 1;
    PlacementShopItem* first = Row(list, 0);
    ASSERT_TRUE(Shown(first->buttonBuy)) << first->transform().Position().y;
    ASSERT_TRUE(first->IsPush()) << first->transform().Position().y;
    Click("Buy shop_decoration_aquarium_1");
    GameObject* confirm = Obj("aquariumDecorationBuyDialog");
    ASSERT_TRUE(confirm->ActiveSelf());
    EXPECT_EQ(ChildWidget<Platform::Label>(confirm, "Price")->text, "x" + std::to_string(price));
    Click("AquariumDecorationBuy");
    // The aquarium opened its not-enough dialog for the flag; the confirm dialog stays.
    EXPECT_TRUE(Obj("Not Enough Silver Fish")->ActiveSelf());
    EXPECT_TRUE(confirm->ActiveSelf());
    EXPECT_FALSE(Row(list, 0)->isBuy);
    EXPECT_EQ(UserSave::NewUser2List[0].status_asset2, price - 1);
    Obj("Not Enough Silver Fish")->SetActive(false);
    UserSave::NewUser2List[0].status_asset2 = price;
    // The confirm dialog stayed open and still knows its item, so pressing its button again is
    // enough.
    Click("AquariumDecorationBuy");
    EXPECT_EQ(UserSave::NewUser2List[0].status_asset2, 0);
    EXPECT_FALSE(confirm->ActiveSelf());
    Click("Set shop_decoration_aquarium_1");
    AquariumManager* m = engine->FindObjectOfType<AquariumManager>();
    ASSERT_EQ(m->decorationItemList.size(), 1u);
    ItemAquarium* placed = m->decorationItemList[0].Get();
    EXPECT_TRUE(placed->gameObject()->ActiveSelf());
    // Moved in the tank, taken out and set again: it keeps its place, in the row too.
    placed->transform().localPosition = {60, -40, placed->transform().localPosition.z};
    m->DecorationItemRelease(placed);
    Click("Remove shop_decoration_aquarium_1");
    // Remove hides the object instead of destroying it, so the pointer stays valid and Set shows
    // the same object again.
    EXPECT_FALSE(placed->gameObject()->ActiveSelf());
    Click("Set shop_decoration_aquarium_1");
    EXPECT_TRUE(placed->gameObject()->ActiveSelf());
    ASSERT_EQ(Stored(40).size(), 1u);
    EXPECT_EQ(Stored(40)[0].item_param01, 1);
    // The row stores whole numbers, so the object's position is cut to an integer before
    // comparing.
    EXPECT_EQ(Stored(40)[0].position_x, static_cast<int>(placed->transform().localPosition.x));
    EXPECT_EQ(Stored(40)[0].position_y, static_cast<int>(placed->transform().localPosition.y));
    // Rules out that the two x values agree merely because both are 0.
    EXPECT_NE(Stored(40)[0].position_x, 0);

    // A reload draws it there.
    const Platform::Vector3 at = placed->transform().localPosition;
    engine->LoadSceneNow(GameScene::Aquarium);
    Step(2);
    m = engine->FindObjectOfType<AquariumManager>();
    ASSERT_EQ(m->decorationItemList.size(), 1u);
    // The fraction was lost when the place was saved, so the reloaded x is the whole part of the
    // old one.
    EXPECT_EQ(m->decorationItemList[0]->transform().localPosition.x, static_cast<float>(static_cast<int>(at.x)));
}

TEST_F(PlacementShop, ASetPondDecorationStandsInThePondAndIsThereAgainAfterAReload) {
    OpenShop("ShopPageDecoration");
    UserSave::StatusCoin = MasterSave::MstDecorationList[2].cost;
    Click("Buy shop_decoration_3");
    Click("Set shop_decoration_3");
    // Searches the current scene's list on each call for an active decoration of type 3. That
    // keeps it usable after the reload, and a hidden decoration counts as not placed.
    auto placed = [this]() -> PondDecoration* {
        for (auto& r : M()->decorationItemList)
            if (r && r->type == 3 && r->gameObject()->ActiveSelf()) return r.Get();
        return nullptr;
    };
    ASSERT_NE(placed(), nullptr);
    // Moved in the pond, taken out and set again: it keeps its place in the row.
    PondDecoration* d = placed();
    d->transform().localPosition = {40, 20, d->transform().localPosition.z};
    // The test writes the new place to the row itself. Set must then bring the decoration back at
    // 40, 20 and not at the start position.
    UserSave::UpdateItemUseOn(9, 902, 40, 20);
    Click("Remove shop_decoration_3");
    EXPECT_EQ(placed(), nullptr);
    Click("Set shop_decoration_3");
    ASSERT_NE(placed(), nullptr);
    EXPECT_EQ(Stored(9).at(0).position_x, 40);
    EXPECT_EQ(Stored(9).at(0).position_y, 20);
    engine->LoadSceneNow(GameScene::Game);
    Step(2);
    ASSERT_NE(placed(), nullptr);
    EXPECT_EQ(placed()->transform().localPosition.x, 40);
}

// nowType is 0 on the normal page and 1 on the Ex page. It has to agree with which list is active
// and with the tab sprites.
TEST_F(PlacementShop, TheDecorationTabsStartOnTheNormalPageAndIgnoreTheSelectedTab) {
    OpenShop("ShopPageDecoration");
    auto* change = Obj("ShopPageDecoration")->GetComponent<DecorationShopChange>();
    EXPECT_EQ(change->nowType, 0);
    EXPECT_TRUE(Obj("DecorationList") != nullptr && Obj("DecorationList")->ActiveSelf());
    // tab_2 is the look of an unselected tab on either side. Selected, the normal tab shows tab_1
    // and the Ex tab shows tab_3.
    EXPECT_EQ(change->noTabUISprite->spriteName, "tab_1");
    EXPECT_EQ(change->exTabUISprite->spriteName, "tab_2");
    change->ChangeButtonNormal();  // already there: nothing
    EXPECT_EQ(change->nowType, 0);
    change->ChangeButtonEx();
    EXPECT_EQ(change->nowType, 1);
    EXPECT_FALSE(change->noDecorationPlacement->ActiveSelf());
    EXPECT_TRUE(change->exDecorationPlacement->ActiveSelf());
    EXPECT_EQ(change->noTabUISprite->spriteName, "tab_2");
    EXPECT_EQ(change->exTabUISprite->spriteName, "tab_3");
    // Each opening starts on the normal decorations.
    ASSERT_TRUE(ShopScreens::OpenPage(Obj("shopDialog"), "ShopPageItems"));
    ASSERT_TRUE(ShopScreens::OpenPage(Obj("shopDialog"), "ShopPageDecoration"));
    EXPECT_EQ(change->nowType, 0);
    EXPECT_TRUE(change->noDecorationPlacement->ActiveSelf());
}

} // namespace
} // namespace vqtest
