// The aquarium quests: judged on the manager the scene registered, one tier per call, gifts of
// fish, agents and Ex decorations saved with the tier, decoration rows highlighted.
#include "pond/PondFixture.h"
#include "progression/ExAchieveManager.h"
#include "progression/FishAchieve.h"
#include "ui/LocalizeData.h"

using namespace Platform;

namespace {

// Each test plants progress in the in-memory save lists, calls the static GetAchieveJudge, then
// compares memory with the database, so a gift that reaches only one of them fails. SetUp has to
// open the pond first, because the judge works through the manager that scene registers. The save
// lists, tutorial flags and language are statics shared with the game code, so the order of writes
// and calls within a test matters.
class AquariumQuests : public vqtest::PondTest {
protected:
    void SetUp() override {
        PondTest::SetUp();
        // The English title checked in the first test depends on this setting. It is static and
        // outlives the test, so TearDown puts 1 back.
        LocalizeData::LanguageType = 2;
        m = OpenPond();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use m without
        // checking it.
        ASSERT_NE(m, nullptr);
    }
    void TearDown() override {
        LocalizeData::LanguageType = 1;
        PondTest::TearDown();
    }
    // Reads the tier from the table, not from the loaded list, so a match proves that it was
    // saved.
    int Cleared(int type) {
        return Db("SELECT is_clear FROM tbl_ex_achieve WHERE type_id = " + std::to_string(type));
    }
    Tbl_New_User_2& Currency() { return UserSave::NewUser2List.at(0); }
    DavoRevoManager* m = nullptr;
};

TEST_F(AquariumQuests, TheRegisteredManagerJudgesAndTheTutorialsHoldItBack) {
    ASSERT_TRUE(ExAchieveManager::instance);
    EXPECT_EQ(ExAchieveManager::instance.Get(), m->exAchieveManager.Get());
    // Set before the tutorial checks: the target of 2 is already met, so only the flags can
    // explain the two refusals.
    UserSave::UserNewFishPictureList.at(3).int01 = 2;  // two rank-ups to S
    TutorialAquarium::TutorialAruariumFlg = true;
    EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(1, 0));
    TutorialAquarium::TutorialAruariumFlg = false;
    DavoRevoManager::TutorialFlg = true;
    EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(1, 0));
    DavoRevoManager::TutorialFlg = false;
    const int silver = Currency().status_asset2;
    EXPECT_TRUE(ExAchieveManager::GetAchieveJudge(1, 0));
    EXPECT_EQ(Cleared(1), 1);
    EXPECT_EQ(Currency().status_asset2, silver + 100);
    EXPECT_EQ(Db("SELECT status_asset2 FROM tbl_new_user_2"), silver + 100);
    EXPECT_EQ(m->exAchieveManager->achieveGetTitleUILabel->text, "Make 2 davorevo \n into S-rank.");
    EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(9, 0));
    EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(-1, 0));
    // A manager gone with its scene judges nothing.
    ExAchieveManager::instance.Reset();
    // Raises the count above the tier just cleared, so the refusal is not merely a repeat of an
    // unchanged count.
    UserSave::UserNewFishPictureList.at(3).int01 = 5;
    EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(1, 0));
}

TEST_F(AquariumQuests, ASaleOfANamedKindGivesItsExDecorationOnce) {
    const int before = Db("SELECT count(*) FROM tbl_user_items WHERE category_id = 30");
    struct Case {
        int type;
        size_t position;
        int item;
    };
    const Case cases[] = {{4, 16, 3000}, {6, 28, 3002}, {8, 56, 3004}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        UserSave::UserNewFishPictureList.at(c.position).int02 = 1;
        EXPECT_TRUE(ExAchieveManager::GetAchieveJudge(c.type, 0));
        // The sale count still stands at 1, so a judge that forgot the cleared tier would give the
        // decoration twice.
        EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(c.type, 0));
        EXPECT_EQ(Cleared(c.type), 1);
        EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_items WHERE category_id = 30 AND item_id = " +
                     std::to_string(c.item) + " AND item_param01 = 0"),
                  1);
        // Sprite numbers start at 1 while items start at 3000: item 3002 shows gift_exdeco_3.
        EXPECT_EQ(m->exAchieveManager->achieveGetItemUISprite->spriteName,
                  "gift_exdeco_" + std::to_string(c.item - 2999));
    }
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_items WHERE category_id = 30"), before + 3);
    // The loaded list must grow with the table, or the new decorations would be missing until the
    // next load.
    EXPECT_EQ(UserSave::UserItemsList.size(), static_cast<size_t>(Db("SELECT count(*) FROM tbl_user_items")));

    // The list: decoration rows carry the highlight, cleared ones show as cleared.
    m->exAchieveManager->achieveGetDialog->SetActive(false);
    Click("ExAchieveButton");
    int highlighted = 0, cleared = 0;
    for (auto& r : m->exAchieveManager->fishAchieveAllList) {
        FishAchieve* f = r.Get();
        ASSERT_NE(f, nullptr);
        if (f->exEffect->ActiveSelf()) ++highlighted;
        if (f->releaseGameObject->ActiveSelf()) ++cleared;
    }
    EXPECT_EQ(highlighted, 5);  // two in progress, three cleared
    EXPECT_EQ(cleared, 3);
    EXPECT_EQ(m->exAchieveManager->fishAchieveNowList.size(), 6u);
}

TEST_F(AquariumQuests, StallCoinsPastTwoTargetsClearOneTierPerSaleAndTheLastPaysOneGoldenFish) {
    Currency().int01 = 1200;
    const int coins = UserSave::StatusCoin, quality = Currency().high_quality_growth_have;
    EXPECT_TRUE(ExAchieveManager::GetAchieveJudge(3, 0));
    EXPECT_EQ(Cleared(3), 1);
    EXPECT_EQ(Currency().high_quality_growth_have, quality + 1);
    // Nothing is added between the calls: 1200 already covers the second target, but the first
    // call took only one tier. The third call finds no further target reached.
    EXPECT_TRUE(ExAchieveManager::GetAchieveJudge(3, 0));
    EXPECT_EQ(Cleared(3), 2);
    EXPECT_EQ(UserSave::StatusCoin, coins + 500);
    EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(3, 0));

    UserSave::oRMAccess->dbManager->Execute("UPDATE tbl_ex_achieve SET is_clear = 36 WHERE type_id = 3");
    // The UPDATE bypasses the loaded quests, so they are read again before judging. With 36 tiers
    // cleared one remains, and the same 5000000 is refused once it is taken.
    UserSave::LoadExAchieve();
    Currency().int01 = 5000000;
    const int golden = Currency().status_asset1;
    EXPECT_TRUE(ExAchieveManager::GetAchieveJudge(3, 0));
    EXPECT_EQ(Currency().status_asset1, golden + 1);
    EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(3, 0));
}

TEST_F(AquariumQuests, AFailedSaveAddsNoDecorationAndClearsNothing) {
    UserSave::UserNewFishPictureList.at(42).int02 = 1;
    const auto items = UserSave::UserItemsList.size();
    auto& db = *UserSave::oRMAccess->dbManager;
    // The trigger blocks only updates of tbl_user, yet the decoration row and the tier, kept in
    // other tables, must fail with it: the save is all or nothing.
    db.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON tbl_user BEGIN SELECT RAISE(ABORT, 'full'); END");
    EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(5, 0));
    EXPECT_EQ(Cleared(5), 0);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_items WHERE category_id = 30"), 0);
    EXPECT_EQ(UserSave::UserItemsList.size(), items);
    db.Execute("DROP TRIGGER refuse");
    // The sale count survived the failed save, so the same call now succeeds without a new sale.
    EXPECT_TRUE(ExAchieveManager::GetAchieveJudge(5, 0));
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_items WHERE category_id = 30 AND item_id = 3001"), 1);
}

TEST_F(AquariumQuests, TheAquariumRegistersItsOwnManager) {
    // Set before the scene loads, since a running aquarium tutorial would hold the judge back.
    UserSave::TutorialAquariumStatus.Set(1);
    engine->LoadSceneNow(GameScene::Aquarium);
    Step(3);
    ExAchieveManager* ex = ExAchieveManager::instance.Get();
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->gameObject()->Name(), "ExAchievePanel");
    UserSave::ExNewFishPictureList.at(2).int03 = 5;  // Ex kinds count too
    const int quality = Currency().high_quality_growth_have;
    EXPECT_TRUE(ExAchieveManager::GetAchieveJudge(0, 0));
    EXPECT_EQ(Currency().high_quality_growth_have, quality + 1);
}

} // namespace
