// The pond's quests played in the pond: the events judge them one tier at a time, the gift and
// the tier are saved together, the list shows what is in progress and what is cleared.
#include "pond/PondFixture.h"
#include "progression/FishAchieve.h"
#include "progression/FishAchieveManager.h"
#include "ui/LocalizeData.h"

using namespace Platform;

namespace {

class PondQuests : public vqtest::PondTest {
protected:
    void SetUp() override {
        PondTest::SetUp();
        LocalizeData::LanguageType = 2;
        m = OpenPond();
        ASSERT_NE(m, nullptr);
        a = m->fishAchieveManager.Get();
        ASSERT_NE(a, nullptr);
    }
    void TearDown() override {
        LocalizeData::LanguageType = 1;
        PondTest::TearDown();
    }
    int Cleared(int id) { return Db("SELECT is_clear FROM tbl_user_achieve WHERE _id = " + std::to_string(id)); }
    int Drops() { return UserSave::NewUser2List.at(0).int02; }
    // The rows the list shows, in order: title and count.
    std::vector<std::string> ListRows() {
        std::vector<std::string> out;
        for (auto& r : a->fishAchieveAllList)
            if (FishAchieve* f = r.Get()) {
                // Long titles are broken over two lines to fit.
                std::string title = f->titleUILabel->text;
                std::replace(title.begin(), title.end(), '\n', ' ');
                out.push_back(title + " " + f->numUILabel->text +
                              (f->releaseGameObject->ActiveSelf() ? " cleared" : ""));
            }
        return out;
    }
    DavoRevoManager* m = nullptr;
    FishAchieveManager* a = nullptr;
};

TEST_F(PondQuests, TheTenthRepulseClearsTheFirstTierAndTheListShowsBothRows) {
    const int coins = UserSave::StatusCoin;
    FishAchieveManager::AchieveRepulse.Set(9);
    EXPECT_FALSE(a->GetAchieveJudge(1, 0));
    EXPECT_EQ(Cleared(3), 0);
    FishAchieveManager::AchieveRepulse.Set(10);
    EXPECT_TRUE(a->GetAchieveJudge(1, 0));
    EXPECT_EQ(Cleared(3), 1);
    EXPECT_EQ(UserSave::StatusCoin, coins + 100);
    EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user"), coins + 100);
    EXPECT_TRUE(a->achieveGetDialog->ActiveSelf());
    EXPECT_EQ(a->achieveGetTitleUILabel->text, "Shoo away the stray cat 10 times!");
    EXPECT_EQ(a->achieveGetNumUILabel->text, "x100");
    EXPECT_EQ(a->achieveGetItemUISprite->spriteName, "coin");

    a->achieveGetDialog->SetActive(false);
    Click("AchieveButton");
    ASSERT_TRUE(Obj("AchievePanel")->ActiveSelf());
    const auto rows = ListRows();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Shoo away the stray cat 20 times! 10/20"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Shoo away the stray cat 10 times! 10/10 cleared"), rows.end());
    // In progress first, cleared last; a quest at its target but not judged yet is not listed,
    // nor is the inert quest.
    EXPECT_EQ(rows.back(), "Shoo away the stray cat 10 times! 10/10 cleared");
    for (const auto& r : rows) EXPECT_EQ(r.find("Pochi"), std::string::npos) << r;
    // Each opening rebuilds: no copies pile up.
    const size_t before = rows.size();
    Obj("AchievePanel")->SetActive(false);
    Obj("AchievePanel")->SetActive(true);
    Step();
    EXPECT_EQ(ListRows().size(), before);
    int copies = 0;
    for (auto* o : engine->AllObjects())
        if (o->Name() == "fishAchieve" && !o->IsDestroying() && o->Parent()->Name() == "AchieveList") ++copies;
    EXPECT_EQ(copies, static_cast<int>(before) + 1);  // the rows and the template
}

TEST_F(PondQuests, OneTierPerCallAndNothingDuringTheTutorial) {
    UserSave::DogStroke = 40;
    DavoRevoManager::TutorialFlg = true;
    EXPECT_FALSE(a->GetAchieveJudge(0, 0));
    DavoRevoManager::TutorialFlg = false;
    const int coins = UserSave::StatusCoin;
    std::vector<int> cleared;
    for (int i = 0; i < 5; ++i) {
        a->GetAchieveJudge(0, 0);
        cleared.push_back(Cleared(1));
    }
    EXPECT_EQ(cleared, (std::vector<int>{1, 2, 3, 3, 3}));  // 5, 10 and 30; 100 is not reached
    EXPECT_EQ(UserSave::StatusCoin, coins + 600);
    // A quest with every tier cleared is never judged again.
    UserSave::DogStroke = 2000000;
    UserSave::oRMAccess->dbManager->Execute("UPDATE tbl_user_achieve SET is_clear = 36 WHERE type_id = 0");
    UserSave::LoadAchieve();
    EXPECT_FALSE(a->GetAchieveJudge(0, 0));
    EXPECT_EQ(Cleared(1), 36);
}

TEST_F(PondQuests, SubQuestsClearTheirOwnRowOnceAndBadIndexesCountNothing) {
    const int drops = Drops();
    struct Case {
        int type, sub, row, drops;
    };
    const Case cases[] = {{6, 2, 8, 5}, {6, 3, 9, 8}, {7, 5, 11, 3}};
    int expected = drops;
    for (const Case& c : cases) {
        EXPECT_TRUE(a->GetAchieveJudge(c.type, c.sub)) << c.row;
        EXPECT_FALSE(a->GetAchieveJudge(c.type, c.sub)) << c.row;  // one tier only
        expected += c.drops;
        EXPECT_EQ(Cleared(c.row), 1) << c.row;
        EXPECT_EQ(Drops(), expected) << c.row;
    }
    for (int row : {7, 10, 12}) EXPECT_EQ(Cleared(row), 0) << row;
    // Quest 3 never clears; indexes outside the tables change nothing.
    const int pairs[][2] = {{3, 0}, {6, 0}, {6, 4}, {7, 1}, {7, 7}, {8, 0}, {-1, 0}, {2, 5}};
    for (const auto& p : pairs) EXPECT_FALSE(a->GetAchieveJudge(p[0], p[1])) << p[0] << "/" << p[1];
    EXPECT_EQ(Drops(), expected);
    EXPECT_TRUE(logs->Contains("no quest 6/4"));
}

TEST_F(PondQuests, TheGiftDialogGivesWayToOtherDialogsAndTheNewKindEffect) {
    struct Case {
        const char* name;
        bool otherDialog, newKind;
        bool shown, touched;
    };
    const Case cases[] = {
        {"alone", false, false, true, true},
        {"food dialog open", true, false, false, true},
        {"new kind showing", false, true, false, false},
    };
    int sub = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* dialog = a->achieveGetDialog.Get();
        dialog->SetActive(false);
        m->fishFoodDialog->SetActive(c.otherDialog);
        m->newFishGetEffect->SetActive(c.newKind);
        const int drops = Drops();
        ASSERT_TRUE(a->GetAchieveJudge(6, sub++));
        EXPECT_GT(Drops(), drops);  // granted and recorded either way
        EXPECT_EQ(dialog->ActiveSelf(), c.shown);
    }
    // The new-kind effect leaves an open dialog alone.
    a->achieveGetDialog->SetActive(true);
    ASSERT_TRUE(a->GetAchieveJudge(7, 4));
    EXPECT_TRUE(a->achieveGetDialog->ActiveSelf());
}

TEST_F(PondQuests, AStateThatCannotBeSavedClearsAndGrantsNothing) {
    FishAchieveManager::AchieveRepulse.Set(10);
    const int coins = UserSave::StatusCoin;
    auto& db = *UserSave::oRMAccess->dbManager;
    db.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON tbl_user BEGIN SELECT RAISE(ABORT, 'full'); END");
    EXPECT_FALSE(a->GetAchieveJudge(1, 0));
    EXPECT_EQ(UserSave::StatusCoin, coins);
    EXPECT_EQ(Cleared(3), 0);
    EXPECT_EQ(UserSave::UserAchieveList[2].is_clear, 0);
    EXPECT_FALSE(a->achieveGetDialog->ActiveSelf());
    db.Execute("DROP TRIGGER refuse");

    UserSave::SavesHeld = true;
    EXPECT_FALSE(a->GetAchieveJudge(1, 0));
    EXPECT_EQ(UserSave::StatusCoin, coins);
    UserSave::SavesHeld = false;

    // Saved again: the tier and its gift, kept over a reload of the pond.
    EXPECT_TRUE(a->GetAchieveJudge(1, 0));
    m->ResetButton();
    m = AfterReload(m);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(UserSave::StatusCoin, coins + 100);
    EXPECT_EQ(Cleared(3), 1);
    EXPECT_FALSE(m->fishAchieveManager->GetAchieveJudge(1, 0));
}

TEST_F(PondQuests, CatchesJudgeRedThenAllKinds) {
    auto& db = *UserSave::oRMAccess->dbManager;
    db.Execute("UPDATE tbl_user_wool SET sheard_count = 14 WHERE _id = 1");
    db.Execute("UPDATE tbl_user_wool SET sheard_count = 9 WHERE _id = 3");  // 23 in all: 10 and 20 reached
    UserSave::UserWoolList = UserSave::oRMAccess->GetUserWool();
    m->EggGenerateButton();
    GrowAllAdults();
    Fish* f = Shown().at(0);
    f->fishGrowth = 3;
    f->special = 0;
    f->kindNumber = 200;
    const int drops = Drops();
    m->FishCatch(0, 0, f);
    EXPECT_EQ(Cleared(5), 1);  // red: 15 reached
    EXPECT_EQ(Cleared(2), 1);  // all kinds: one tier of the two reached
    EXPECT_EQ(Drops(), drops + 1);
}

} // namespace
