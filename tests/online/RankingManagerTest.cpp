/*
 * Checks how the daily and weekly counters roll over after an earlier save, and what the ranking
 * upload carries. A rollover test fills the counters with one marker value, sets the last login
 * time and the local clock, then calls DayJudge and looks at which counters still hold the marker.
 * The counters are static and shared with the game code, so a test sets what it reads before it
 * calls. The upload test goes through the test server and reads back the fields of the posted
 * form.
 */
#include <gtest/gtest.h>

#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "framework/TimeCustom.h"
#include "online/RankingManager.h"
#include "online/ServiceFixture.h"
#include "platform/Log.h"

namespace {

class RankingCounters : public vqtest::ServiceTest {
protected:
    void SetUp() override {
        vqtest::ServiceTest::SetUp();
        // The two limits differ from each other and from the markers 3 and 4, so a counter that
        // reads 6 or 8 was refilled, and from the right limit.
        ServerKeyGet::ServerVideoCountLimitBoost.Set(6);
        ServerKeyGet::ServerVideoCountLimitLife.Set(8);
        savedLast = UserSave::LastLoginTime;
    }
    void TearDown() override {
        UserSave::LastLoginTime = savedLast;
        UserSave::UserWoolList.clear();
        UserSave::DogName.clear();
        UserSave::DogStroke = 0;
        vqtest::ServiceTest::TearDown();
    }
    // Gives the counters and budgets one value. It must not be 0, 6 or 8, or a reset or refill
    // could not be told from a counter left alone.
    static void Fill(int v) {
        RankingManager::RankingFishCatchDaily.Set(v);
        RankingManager::RankingDogStrokeDaily.Set(v);
        RankingManager::RankingFishCatchWeek.Set(v);
        RankingManager::RankingDogStrokeWeek.Set(v);
        UserSave::RouletteCount.Set(v);
        UserSave::RouletteWatchLimit.Set(v);
        NGUILifeRepairManager::LifeWatchLimit.Set(v);
        // Each case is a player of its own: no refill happened before it.
        NGUILifeRepairManager::VideoRefillDay.Set(0);
    }
    static void Now(int y, int mo, int d, int h = 10) {
        Platform::WallClock::Set(Platform::WallClock::FromLocal({y, mo, d, h, 0, 0, 0}));
    }
    std::string savedLast;
};

} // namespace

TEST_F(RankingCounters, DayJudgeResetsTodayWhenTheLastSaveIsEarlierAndTheWeekWhenAMondayCameAfterIt) {
    // December 2026: Monday 21st and 28th.
    struct Case {
        const char* name;
        const char* last;
        int y, mo, d, h;
        bool daily, weekly;
    };
    // What counts is the calendar, not the hours passed. From Sunday the 27th at 23:00 to Monday
    // at 00:00 is one hour, yet both the day and the week turn. From Monday the 21st at 06:00 to
    // Sunday the 27th is almost seven days, yet no further Monday lies between, so the week stays.
    const Case cases[] = {
        {"same day", "20261223080000", 2026, 12, 23, 22, false, false},
        {"yesterday, no Monday between", "20261222230000", 2026, 12, 23, 1, true, false},
        {"Sunday, started Monday", "20261227230000", 2026, 12, 28, 0, true, true},
        {"Monday morning, started next Sunday", "20261221060000", 2026, 12, 27, 20, true, false},
        {"Sunday, started a week later on Sunday", "20261220120000", 2026, 12, 27, 12, true, true},
        {"three weeks ago", "20261201120000", 2026, 12, 24, 12, true, true},
        {"clock set back two days within the week", "20261224120000", 2026, 12, 22, 12, false, true},
        {"across the year", "20261231120000", 2027, 1, 4, 9, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled again for each case, because the DayJudge call of the case before may have
        // changed the counters.
        Fill(3);
        UserSave::LastLoginTime = c.last;
        Now(c.y, c.mo, c.d, c.h);
        RankingManager::DayJudge();
        EXPECT_EQ(RankingManager::RankingFishCatchDaily.Get(), c.daily ? 0 : 3);
        EXPECT_EQ(RankingManager::RankingDogStrokeDaily.Get(), c.daily ? 0 : 3);
        EXPECT_EQ(UserSave::RouletteCount.Get(), c.daily ? 0 : 3);
        // A new day empties the roulette count but fills the watch limits up to the values set in
        // SetUp, 6 and 8.
        EXPECT_EQ(UserSave::RouletteWatchLimit.Get(), c.daily ? 6 : 3);
        EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), c.daily ? 8 : 3);
        EXPECT_EQ(RankingManager::RankingFishCatchWeek.Get(), c.weekly ? 0 : 3);
        EXPECT_EQ(RankingManager::RankingDogStrokeWeek.Get(), c.weekly ? 0 : 3);
    }
}

TEST_F(RankingCounters, TheVideoBudgetsRefillOnANewDayButNotAfterTheClockWasSetBackAndRestored) {
    // Fill runs once only. It zeroes VideoRefillDay, so a second call would make the later
    // DayJudge calls look like the first refill.
    Fill(3);
    UserSave::LastLoginTime = "20261222200000";
    Now(2026, 12, 23);
    RankingManager::DayJudge();
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 8);
    EXPECT_EQ(UserSave::RouletteWatchLimit.Get(), 6);
    // The budgets are spent; the clock goes back a day for one save, then is put right.
    NGUILifeRepairManager::LifeWatchLimit.Set(0);
    UserSave::RouletteWatchLimit.Set(0);
    // By the dates alone this looks like a new day again, the 22nd against the 23rd. The budgets
    // must stay at 0 because the 23rd has had its refill.
    UserSave::LastLoginTime = "20261222120000";
    Now(2026, 12, 23, 18);
    RankingManager::DayJudge();
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 0);
    EXPECT_EQ(UserSave::RouletteWatchLimit.Get(), 0);
    // The next real day refills them.
    UserSave::LastLoginTime = "20261223180000";
    Now(2026, 12, 24);
    RankingManager::DayJudge();
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 8);
    EXPECT_EQ(UserSave::RouletteWatchLimit.Get(), 6);
}

TEST_F(RankingCounters, DayJudgeWithALastSaveThatIsNoTimeStampLogsOnceAndResetsNothing) {
    Now(2026, 12, 28);
    // In order: two digits short, empty, a letter in the last place, month 13, and one digit too
    // many. A valid save from the 27th would reset both day and week on Monday the 28th, so
    // counters still at 4 show that the text was refused.
    for (const char* last : {"201601020304", "", "2026122712000x", "20261345120000", "202612271200001"}) {
        SCOPED_TRACE(last);
        Fill(4);
        UserSave::LastLoginTime = last;
        Platform::LogCapture capture;
        EXPECT_NO_THROW(RankingManager::DayJudge());
        EXPECT_EQ(capture.Count("is no time stamp"), 1);
        EXPECT_EQ(RankingManager::RankingFishCatchDaily.Get(), 4);
        EXPECT_EQ(RankingManager::RankingFishCatchWeek.Get(), 4);
        EXPECT_EQ(UserSave::RouletteCount.Get(), 4);
    }
}

TEST_F(RankingCounters, InsertRankingUploadsTheCountersTotalsAndDogName) {
    Utility::GenerateId.Set("G7");
    RankingManager::RankingFishCatchWeek.Set(11);
    RankingManager::RankingFishCatchDaily.Set(2);
    RankingManager::RankingDogStrokeWeek.Set(30);
    RankingManager::RankingDogStrokeDaily.Set(4);
    UserSave::DogStroke = 500;
    UserSave::DogName = "Pochi";
    // The middle entry keeps its default count. The uploaded total is the sum over the list, 5 + 0
    // + 7 = 12.
    UserSave::UserWoolList.resize(3);
    UserSave::UserWoolList[0].sheard_count = 5;
    UserSave::UserWoolList[2].sheard_count = 7;
    RankingManager::InsertRanking();
    ASSERT_TRUE(StepUntilReal([&] { return server->CountTo(Rest("ranking/replaceRanking")) == 1; }));
    // The numbers are all different, so two swapped form fields would show.
    auto sent = server->Last(Rest("ranking/replaceRanking"));
    EXPECT_EQ(sent->Field("generate_id"), "G7");
    EXPECT_EQ(sent->Field("user_name"), "Pochi");
    EXPECT_EQ(sent->Field("score"), "11");
    EXPECT_EQ(sent->Field("daily"), "2");
    EXPECT_EQ(sent->Field("total"), "12");
    EXPECT_EQ(sent->Field("int01"), "30");
    EXPECT_EQ(sent->Field("int02"), "4");
    EXPECT_EQ(sent->Field("int03"), "500");

    DavoRevoManager::DataNotSend = true;
    RankingManager::InsertRanking();
    // Ten frames give a request time to reach the server, so the unchanged count means that none
    // was sent.
    Step(10);
    EXPECT_EQ(server->CountTo(Rest("ranking/replaceRanking")), 1);
}
