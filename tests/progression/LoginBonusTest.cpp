// The login bonus over server days: one gift per new day, from the first card and then the
// second, saved before its counters move, and never paid twice for a day.
#include "platform/PreferenceStore.h"
#include "pond/PondFixture.h"
#include "progression/LoginBonusManager.h"
#include "ui/LocalizeData.h"

using namespace Platform;

namespace {

DateTime At(int y, int mo, int d, int h = 10) {
    DateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    return t;
}

class LoginBonus : public vqtest::PondTest {
protected:
    void TearDown() override {
        LocalizeData::LanguageType = 1;
        PondTest::TearDown();
    }
    LoginBonusManager* L() { return engine->FindObjectOfType<LoginBonusManager>(); }
    int Drops() { return UserSave::NewUser2List.at(0).int02; }
    bool DialogShown() { return L()->LoginBonusDialog->ActiveSelf(); }
};

TEST_F(LoginBonus, ServerDaysPayOncePerNewDayAndAClockSetBackPaysNothing) {
    LocalizeData::LanguageType = 2;
    OpenPond();
    Step(30);  // offline: the check at the start finds no server time
    ASSERT_NE(L(), nullptr);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 0);
    EXPECT_TRUE(logs->Contains("時間とれないよ：LoginBonus"));

    struct Day {
        const char* name;
        DateTime today;
        bool pays;
        int total, sub;
        int coins, drops;  // paid on that day
    };
    const Day days[] = {
        {"first day ever", At(2026, 5, 1), true, 1, 1, 0, 5},
        {"same day, later", At(2026, 5, 1, 23), false, 1, 1, 0, 0},
        {"next day", At(2026, 5, 2, 0), true, 2, 2, 200, 0},
        {"three days skipped", At(2026, 5, 6), true, 3, 3, 0, 5},
        {"clock set back a week", At(2026, 4, 29), false, 3, 3, 0, 0},
        {"clock forward to the paid day again", At(2026, 5, 6, 22), false, 3, 3, 0, 0},
        {"the day after", At(2026, 5, 7), true, 4, 4, 300, 0},
    };
    for (const Day& d : days) {
        SCOPED_TRACE(d.name);
        L()->LoginBonusDialog->SetActive(false);
        const int coins = UserSave::StatusCoin, drops = Drops();
        EXPECT_EQ(L()->Login(d.today), d.pays);
        EXPECT_EQ(DialogShown(), d.pays);
        EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), d.total);
        EXPECT_EQ(LoginBonusManager::ContinuousLoginSub.Get(), d.sub);
        EXPECT_EQ(UserSave::StatusCoin - coins, d.coins);
        EXPECT_EQ(Drops() - drops, d.drops);
        // Saved at once, and the counters flushed.
        EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user"), UserSave::StatusCoin);
        EXPECT_EQ(Db("SELECT int02 FROM tbl_new_user_2"), Drops());
    }
    EXPECT_EQ(LoginBonusManager::Day.Get(), 7);
    EXPECT_EQ(L()->totalUILabel->text, "Login Day 4 !");
    EXPECT_EQ(L()->coinGetUILabel->text, "You got 300 Coin !");
    PreferenceStore::Reload();
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 4);

    // Days 1 to 3 passed, day 4 is today: its egg opens after 40 frames.
    auto state = [&](int i) {
        auto* icon = L()->bonusCoin[static_cast<size_t>(i)].Get();
        return icon->egg1->ActiveSelf() ? 1 : icon->egg2->ActiveSelf() ? 2 : icon->egg3->ActiveSelf() ? 3 : 0;
    };
    EXPECT_EQ(state(2), 3);
    EXPECT_EQ(state(3), 1);
    EXPECT_FALSE(L()->coinParent[2]->ActiveSelf());
    EXPECT_TRUE(L()->coinParent[3]->ActiveSelf());
    Step(41);
    EXPECT_EQ(state(3), 2);
    EXPECT_EQ(state(4), 1);
}

TEST_F(LoginBonus, TheSecondCardFromTheEighthDayAndJapaneseTexts) {
    struct Case {
        int totalBefore;
        int subAtStart;
        int coins, fever;  // the next day's gift
    };
    const Case cases[] = {{7, 7, 500, 0}, {14, 0, 500, 0}, {12, 5, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.totalBefore);
        LoginBonusManager::TotalLogin.Set(c.totalBefore);
        LoginBonusManager::FirstAction.Set(1);
        LoginBonusManager::Year.Set(2026);
        LoginBonusManager::Month.Set(5);
        LoginBonusManager::Day.Set(1);
        OpenPond();
        Step(30);
        EXPECT_EQ(LoginBonusManager::ContinuousLoginSub.Get(), c.subAtStart);
        EXPECT_EQ(LoginBonusManager::LoginBonusList, &LoginBonusManager::LoginBonus2List);
        const int coins = UserSave::StatusCoin, fever = UserSave::StatusConsumeItemFeverGrowthHave;
        LocalizeData::LanguageType = 1;
        EXPECT_TRUE(L()->Login(At(2026, 5, 2)));
        EXPECT_EQ(UserSave::StatusCoin - coins, c.coins);
        EXPECT_EQ(UserSave::StatusConsumeItemFeverGrowthHave - fever, c.fever);
    }
    EXPECT_EQ(L()->totalUILabel->text, "通算ログイン\n13日目");
    EXPECT_EQ(L()->coinGetUILabel->text, "フィーバー成長剤を1個ゲットしました！");
}

TEST_F(LoginBonus, AStateThatCannotBeSavedCountsNothingAndTransferredCountersAreClamped) {
    LoginBonusManager::TotalLogin.Set(-4);
    LoginBonusManager::ContinuousLoginSub.Set(99);
    LoginBonusManager::FirstAction.Set(5);
    LoginBonusManager::Month.Set(13);
    OpenPond();
    Step(30);
    EXPECT_TRUE(logs->Contains("TotalLogin -4 out of range"));
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 0);
    EXPECT_EQ(LoginBonusManager::ContinuousLoginSub.Get(), 0);
    EXPECT_EQ(LoginBonusManager::FirstAction.Get(), 1);

    auto& db = *UserSave::oRMAccess->dbManager;
    db.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON tbl_new_user_2 BEGIN SELECT RAISE(ABORT, 'full'); END");
    const int drops = Drops();
    EXPECT_FALSE(L()->Login(At(2026, 5, 1)));
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Drops(), drops);
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 0);
    EXPECT_EQ(LoginBonusManager::Day.Get(), 0);
    db.Execute("DROP TRIGGER refuse");
    // The same day pays once the state can be saved again.
    EXPECT_TRUE(L()->Login(At(2026, 5, 1)));
    EXPECT_EQ(Drops(), drops + 5);
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 1);
}

TEST_F(LoginBonus, ClosingTheDialogIsThePondsClose) {
    DavoRevoManager* m = OpenPond();
    Step(30);
    DavoRevoManager::SocialHelp.Set(0);
    ASSERT_TRUE(L()->Login(At(2026, 5, 1)));
    Step(20);
    Click("LoginBonusOk");
    Step(40);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(m->socialHelpDialog->ActiveSelf());
    EXPECT_EQ(DavoRevoManager::SocialHelp.Get(), 1);
}

TEST(LoginBonusDays, WholeDaysFromTheStoredMidnight) {
    struct Case {
        int y, m, d;
        DateTime today;
        long long days;
    };
    const Case cases[] = {
        {2026, 5, 1, At(2026, 5, 1, 23), 0},    {2026, 5, 1, At(2026, 5, 2, 0), 1},
        {2026, 2, 28, At(2026, 3, 1, 0), 1},    {2024, 2, 28, At(2024, 3, 1, 0), 2},
        {2026, 12, 31, At(2027, 1, 1, 0), 1},   {2014, 10, 2, At(2026, 5, 1), 4229},
        {2026, 5, 3, At(2026, 5, 1, 10), -1},   {2026, 5, 2, At(2026, 5, 1, 10), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginBonusManager::DaysSince(c.y, c.m, c.d, c.today), c.days) << c.y << "-" << c.m << "-" << c.d;
}

} // namespace

namespace {

// A coin day's card shows the balance before the gift and counts it up to the new balance once
// the egg has opened, ending on the balance itself; other days show no balance.
TEST_F(LoginBonus, ACoinDayCountsTheBalanceUpAsTheEggOpens) {
    OpenPond();
    Step(30);
    LoginBonusManager* l = L();
    ASSERT_TRUE(l->Login(At(2026, 5, 1)));  // day 1: drops
    EXPECT_FALSE(l->coinCountRow->ActiveSelf());

    UserSave::StatusCoin = 1200;
    ASSERT_TRUE(l->Login(At(2026, 5, 2)));  // day 2: 200 coins
    EXPECT_TRUE(l->coinCountRow->ActiveInHierarchy());
    EXPECT_EQ(l->coinCountUILabel->text, "1200");
    Step(20);  // the egg is still closed: no count yet
    EXPECT_EQ(l->coinCountUILabel->text, "1200");
    std::vector<int> seen;
    for (int i = 0; i < 240; ++i) {
        Step();
        seen.push_back(std::stoi(l->coinCountUILabel->text));
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int v) { return v > 1200 && v < 1400; }), 10);
    EXPECT_EQ(seen.back(), 1400);
    EXPECT_TRUE(l->finalFlg);
}

} // namespace

namespace {

// The gift is saved before the counters reach the preference file: a game stopped in between
// finds the day paid in the user database and pays it no second time.
TEST_F(LoginBonus, ADayWhoseCountersWereLostIsNotPaidAgain) {
    OpenPond();
    Step(30);
    LoginBonusManager* l = L();
    ASSERT_TRUE(l->Login(At(2026, 5, 1)));
    const int coins = UserSave::StatusCoin;
    ASSERT_TRUE(l->Login(At(2026, 5, 2)));  // 200 coins
    ASSERT_EQ(UserSave::StatusCoin, coins + 200);
    // The counters as they stood before day 2, as a kill before the flush leaves them.
    LoginBonusManager::TotalLogin.Set(1);
    LoginBonusManager::ContinuousLogin.Set(1);
    LoginBonusManager::ContinuousLoginSub.Set(1);
    LoginBonusManager::Day.Set(1);
    l->LoginBonusDialog->SetActive(false);
    EXPECT_FALSE(l->Login(At(2026, 5, 2, 18)));
    EXPECT_EQ(UserSave::StatusCoin, coins + 200);
    EXPECT_FALSE(l->LoginBonusDialog->ActiveSelf());
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 2);
    EXPECT_EQ(LoginBonusManager::ContinuousLoginSub.Get(), 2);
    EXPECT_EQ(LoginBonusManager::Day.Get(), 2);
    // The next day pays day 3 of the card.
    const int drops = Drops();
    ASSERT_TRUE(l->Login(At(2026, 5, 3)));
    EXPECT_EQ(Drops(), drops + 5);
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 3);
}

} // namespace
