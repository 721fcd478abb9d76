// The six consumable items and the fevers: each use is saved whole with its effect, an empty
// stock opens the item shop, a state that cannot be kept uses nothing, and the gauges follow.
#include <functional>

#include "pond/PondFixture.h"

using namespace Platform;

namespace {

// Checks the six consumable items from the press to the saved rows. A test opens the pond with a
// known stock, calls ConsumeItemUse and compares memory, the database and sometimes a reloaded
// pond. The rule behind most of the tests is that the effect and the stock go down together or not
// at all. Stock is set through ConsumeItemStock and saved first, so that rows and memory agree
// before the use.
class PondItems : public vqtest::PondTest {
protected:
    DavoRevoManager* OpenWithStock(int n) {
        DavoRevoManager* m = OpenPond();
        for (int t = 1; t <= 6; ++t) *DavoRevoManager::ConsumeItemStock(t) = n;
        m->Save();
        return m;
    }
    // Items 1 to 4 have their stock in tbl_user, 5 and 6 in tbl_new_user_2, so one use can touch
    // several tables. The type must be 1 to 6, as it indexes the array without a check.
    static std::string StockSql(int type) {
        static const char* const sql[] = {
            "SELECT user_current_param09 FROM tbl_user", "SELECT user_current_param10 FROM tbl_user",
            "SELECT user_current_param11 FROM tbl_user", "SELECT user_current_param12 FROM tbl_user",
            "SELECT rare_fever_growth_have FROM tbl_new_user_2", "SELECT high_quality_growth_have FROM tbl_new_user_2"};
        return sql[type - 1];
    }
    // Loads the pond again from the save and runs three frames. Callers go on with the returned
    // manager and fetch the fish anew, since earlier pointers belong to the previous scene.
    DavoRevoManager* Reload() {
        engine->LoadSceneNow(GameScene::Game);
        Step(3);
        return M();
    }
};

TEST_F(PondItems, EachUseIsSavedWithItsEffectAndOneItemFewer) {
    struct Case {
        int type;
        std::function<void(DavoRevoManager*)> effect;  // checked before and after a reload
    };
    auto allSlotsFull = [this](DavoRevoManager*) { EXPECT_EQ(Shown().size(), 15u); };
    const std::vector<Case> cases = {
        {1, allSlotsFull},
        {2, allSlotsFull},
        {3, [](DavoRevoManager*) {
             // The fever lasts 20 s; the bound of 19 leaves room for the few frames that the
             // reload runs.
             EXPECT_GT(UserSave::StatusConsumeItemFeverGrowthTime, 19);
             // Both timers are set to 5 before the use, so a value below zero shows that starting
             // one fever ends the other.
             EXPECT_LT(UserSave::StatusConsumeItemRareFeverGrowthTime, 0);
         }},
        {4, [](DavoRevoManager*) {
             EXPECT_FLOAT_EQ(UserSave::DogLove, UserSave::FixDogLoveMax);
             EXPECT_GT(UserSave::StatusConsumeItemDogsBoneTime, 259000);
         }},
        {5, [](DavoRevoManager*) {
             EXPECT_GT(UserSave::StatusConsumeItemRareFeverGrowthTime, 26);
             EXPECT_LT(UserSave::StatusConsumeItemFeverGrowthTime, 0);
         }},
        {6, [this](DavoRevoManager*) {
             ASSERT_EQ(Shown().size(), 15u);
             for (Fish* f : Shown()) EXPECT_EQ(f->special, 1) << f->fishNumber;  // the new eggs too
         }},
    };
    UserSave::TutorialAquariumStatus.Set(1);  // special marks are kept once the aquarium is open
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.type));
        DavoRevoManager* m = OpenWithStock(2);
        // Kept below the maximum, so that item 4 has a visible rise to make.
        UserSave::DogLove = 100;
        UserSave::StatusConsumeItemFeverGrowthTime = UserSave::StatusConsumeItemRareFeverGrowthTime = 5;
        m->Save();
        m->consumeItemDialog->SetActive(true);
        m->ConsumeItemUse(c.type);
        EXPECT_FALSE(m->consumeItemDialog->ActiveSelf());
        EXPECT_FALSE(m->eggVideoFlg);
        EXPECT_EQ(*DavoRevoManager::ConsumeItemStock(c.type), 1);
        c.effect(m);
        if (c.type <= 2 || c.type == 6) {
            // The use itself only marks the fish with a rest time of -1; the growth comes with the
            // next frame, and none has run yet.
            for (Fish* f : Shown()) EXPECT_EQ(f->growthRestTime, -1);
        }
        // Nothing else saves in between: the reload finds the use whole.
        EXPECT_EQ(Db(StockSql(c.type)), 1);
        m = Reload();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(*DavoRevoManager::ConsumeItemStock(c.type), 1);
        c.effect(m);
        // With every other stock still at 2, a use that takes from the wrong item is caught.
        for (int other = 1; other <= 6; ++other) {
            if (other != c.type) {
                EXPECT_EQ(*DavoRevoManager::ConsumeItemStock(other), 2) << other;
            }
        }
        // Grown at once after the reload, too.
        if (c.type <= 2 || c.type == 6) {
            for (Fish* f : Shown()) EXPECT_GE(f->fishGrowth, 1) << f->fishNumber;
        }
        // A fresh player for the next case.
        for (Fish* f : Fishes()) {
            // All slots are emptied and saved. Fish left over from this case would let the next
            // check for 15 shown fish pass without any new eggs.
            f->gameObject()->SetActive(false);
            f->fishGrowth = -1;
            f->special = 0;
        }
        m->Save();
    }
}

TEST_F(PondItems, AnEmptyStockOpensTheItemShopAndChangesNothing) {
    DavoRevoManager* m = OpenWithStock(0);
    UserSave::DogLove = 100;
    for (int t = 1; t <= 6; ++t) {
        m->outItemShopDialog->SetActive(false);
        m->ConsumeItemUse(t);
        EXPECT_TRUE(m->outItemShopDialog->ActiveSelf()) << t;
        EXPECT_EQ(*DavoRevoManager::ConsumeItemStock(t), 0) << t;
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_LE(UserSave::StatusConsumeItemFeverGrowthTime, 0);
    // Item 4 is among those tried, so the dog's love must not have reached the maximum.
    EXPECT_LT(UserSave::DogLove, UserSave::FixDogLoveMax);

    // The developer switch uses without a stock and never takes one below 0.
    DavoRevoManager::DebugMode = true;
    m->outItemShopDialog->SetActive(false);
    m->ConsumeItemUse(1);
    EXPECT_FALSE(m->outItemShopDialog->ActiveSelf());
    EXPECT_EQ(Shown().size(), 15u);
    // The use went through, yet the stock stays at 0 and does not become -1, in memory and in the
    // row.
    EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave, 0);
    EXPECT_EQ(Db(StockSql(1)), 0);
}

TEST_F(PondItems, UnknownTypesAndAMissingCurrencyRecordUseNothing) {
    DavoRevoManager* m = OpenWithStock(3);
    for (int t : {0, 7, -1}) m->ConsumeItemUse(t);
    EXPECT_TRUE(logs->Contains("unknown item type 7"));
    // An unknown type is not an empty stock, so the item shop stays closed.
    EXPECT_FALSE(m->outItemShopDialog->ActiveSelf());
    // Items 5 and 6 keep their stock in this record. Without it they have no count to take from,
    // which is why the last loop looks at items 1 to 4 only.
    UserSave::NewUser2List.clear();
    m->ConsumeItemUse(5);
    m->ConsumeItemUse(6);
    EXPECT_TRUE(logs->Contains("no currency record loaded; item 6 not used"));
    EXPECT_FALSE(m->outItemShopDialog->ActiveSelf());
    EXPECT_TRUE(Shown().empty());
    EXPECT_LE(UserSave::StatusConsumeItemRareFeverGrowthTime, 0);
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(*DavoRevoManager::ConsumeItemStock(t), 3);
}

TEST_F(PondItems, AUseThatCannotBeSavedIsTakenBackWhole) {
    DavoRevoManager* m = OpenWithStock(3);
    UserSave::DogLove = 100;
    const float love = UserSave::DogLove;
    // Saves held (an installed transfer waits for its reload): nothing is used.
    UserSave::SavesHeld = true;
    // The hold is noticed before anything changes: no eggs appear and the stock stays at 3.
    m->ConsumeItemUse(1);
    UserSave::SavesHeld = false;
    EXPECT_TRUE(logs->Contains("cannot be saved now; item 1 not used"));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave, 3);

    // The database refuses the write: eggs, specials, stock and timers go back as they were.
    UserSave::oRMAccess->dbManager->Execute(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tbl_user BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Three uses with different things to undo: eggs and special marks for 6, the dog's love for 4
    // and a fever timer for 3.
    for (int t : {6, 4, 3}) {
        m->ConsumeItemUse(t);
        EXPECT_EQ(*DavoRevoManager::ConsumeItemStock(t), 3) << t;
    }
    EXPECT_TRUE(logs->Contains("the save failed; item 6 not used"));
    EXPECT_TRUE(Shown().empty());
    for (Fish* f : Fishes()) EXPECT_EQ(f->special, 0);
    EXPECT_FLOAT_EQ(UserSave::DogLove, love);
    EXPECT_LE(UserSave::StatusConsumeItemFeverGrowthTime, 0);
    // The sheard_flag column holds the stage, and -1 is an empty slot, so no egg of the failed use
    // may be left in the rows.
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag <> -1"), 0);
    // This stock lies in tbl_new_user_2, which the trigger does not guard; a count of 3 there
    // shows that the rollback reaches beyond the refused table.
    EXPECT_EQ(Db(StockSql(6)), 3);

    UserSave::oRMAccess->dbManager->Execute("DROP TRIGGER refuse");
    m->ConsumeItemUse(6);
    EXPECT_EQ(Db(StockSql(6)), 2);
    // With the trigger gone the same use succeeds, and all 15 fish carry the special mark in their
    // rows.
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep WHERE sheard_count = 1"), 15);
}

TEST_F(PondItems, SuperGrowthRedrawsOnlyEggsAndYoungFish) {
    DavoRevoManager* m = OpenWithStock(1);
    m->EggGenerateButton();
    std::vector<Fish*> fish = Shown();
    for (size_t i = 0; i < fish.size(); ++i) {
        const int stage = static_cast<int>(i % 4);  // eggs, young, half-grown and adults
        // Every fish gets kind 230, so a changed kind shows a redraw. Fifteen fish over four
        // stages give four eggs, four young, four half-grown and three adults, and x runs from -70
        // to 70, well within the bounds.
        fish[i]->Initialize(fish[i]->fishNumber, 230, stage, 10.0f * static_cast<float>(i) - 70, 20, 0);
    }
    m->ConsumeItemUse(2);
    int redrawn = 0;
    for (size_t i = 0; i < fish.size(); ++i) {
        const int stage = static_cast<int>(i % 4);
        // Stage and place survive the redraw; the growth itself waits for the next frame.
        EXPECT_EQ(fish[i]->fishGrowth, stage);
        EXPECT_FLOAT_EQ(fish[i]->transform().localPosition.x, 10.0f * static_cast<float>(i) - 70);
        if (stage >= 2) {
            EXPECT_EQ(fish[i]->kindNumber, 230) << i;
        } else if (fish[i]->kindNumber != 230) {
            // A redraw may hit 230 again by chance, so the eight eggs and young fish are counted
            // and just one change is required.
            ++redrawn;
        }
        EXPECT_GE(fish[i]->kindNumber, 200);
    }
    EXPECT_GT(redrawn, 0);
}

TEST_F(PondItems, StockLabelsAndFeverGaugesFollowTheState) {
    DavoRevoManager* m = OpenWithStock(4);
    // A count that differs from the other five shows that the sixth label reads its own stock.
    UserSave::NewUser2List[0].high_quality_growth_have = 12;
    Step();
    ASSERT_EQ(m->consumeItemNumInnerList.size(), 6u);
    EXPECT_EQ(m->consumeItemNumInnerList[0]->text, "4");
    EXPECT_EQ(m->consumeItemNumOuterList[0]->text, "x 4");
    EXPECT_EQ(m->consumeItemNumInnerList[5]->text, "12");
    EXPECT_EQ(m->consumeItemNumOuterList[5]->text, "x 12");

    // Switched on by hand, so that the check below shows the fever turning the no-food effect off.
    m->noneFoodEffect->SetActive(true);
    m->ConsumeItemUse(3);
    Step(60);  // one second of a 20 s fever
    EXPECT_TRUE(m->feverGaugeParent->ActiveSelf());
    EXPECT_TRUE(m->effectItemFever->ActiveSelf());
    EXPECT_FALSE(m->rareFeverGaugeParent->ActiveSelf());
    EXPECT_FALSE(m->noneFoodEffect->ActiveSelf());
    // One second of 20 is gone, which leaves 19 / 20 = 0.95 of the gauge.
    EXPECT_NEAR(m->feverGaugeUISprite->fillAmount, 19.0f / 20, 0.01f);

    // Paused while the new-kind effect shows.
    const float before = UserSave::StatusConsumeItemFeverGrowthTime;
    m->newFishEffect->SetActive(true);
    m->newFishGetEffect->SetActive(true);
    Step(30);
    EXPECT_FLOAT_EQ(UserSave::StatusConsumeItemFeverGrowthTime, before);
    // Hiding this one again lets the timers run on for the steps below.
    m->newFishGetEffect->SetActive(false);

    // A rare fever ends the fever at once.
    m->ConsumeItemUse(5);
    Step();
    EXPECT_FALSE(m->feverGaugeParent->ActiveSelf());
    EXPECT_TRUE(m->rareFeverGaugeParent->ActiveSelf());
    EXPECT_TRUE(m->effectItemRareFever->ActiveSelf());
    // 1620 frames are 27 s; with the single frame before them they outlast the rare fever.
    Step(60 * 27);
    EXPECT_FALSE(m->rareFeverGaugeParent->ActiveSelf());
    EXPECT_FALSE(m->effectItemRareFever->ActiveSelf());
    // Lists start at 0, so index 2 is item 3 and index 4 is item 5. Each was used once from a
    // stock of 4.
    EXPECT_EQ(m->consumeItemNumInnerList[2]->text, "3");
    EXPECT_EQ(m->consumeItemNumOuterList[4]->text, "x 3");
}

} // namespace

namespace {

TEST_F(PondItems, WithoutTheirScreenObjectsItemsAndDecorationsStillWork) {
    DavoRevoManager* m = OpenWithStock(0);
    // A scene without the item shop, the dialogs, the effects, the gauges or the templates.
    m->consumeItemDialog = m->outItemShopDialog = m->achieveGetDialog = nullptr;
    m->effectItemHaste = m->effectItemSuper = m->effectItemFever = m->effectItemRareFever = nullptr;
    m->effectItemHighQuality = m->feverGaugeParent = m->rareFeverGaugeParent = nullptr;
    m->feverGaugeUISprite = m->rareFeverGaugeUISprite = nullptr;
    m->consumeItemNumInnerList.clear();
    m->consumeItemNumOuterList.clear();
    m->decorationItemOriginal = nullptr;
    m->placementItemDogHouseUISprite = m->placementItemPompUISprite = nullptr;
    m->ConsumeItemUse(1);  // empty stock: no shop to open, nothing happens
    EXPECT_TRUE(Shown().empty());
    UserSave::StatusConsumeItemFeverGrowthHave = 1;
    m->ConsumeItemUse(3);
    m->DecorationItemOn(2);
    // Without a template nothing can be copied, so the request is logged and the list stays empty.
    EXPECT_TRUE(logs->Contains("no template for decoration_2"));
    EXPECT_TRUE(m->decorationItemList.empty());
    // A second of frames runs the gauge and label updates with nothing to draw on; the fever must
    // still count down from 20 and the one item must be gone.
    Step(60);
    EXPECT_LT(UserSave::StatusConsumeItemFeverGrowthTime, 20);
    EXPECT_EQ(UserSave::StatusConsumeItemFeverGrowthHave, 0);
}

} // namespace
