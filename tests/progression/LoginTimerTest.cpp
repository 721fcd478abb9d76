/*
 * Drives LoginTimer through day changes and one whole session to check which daily values it
 * resets and what it stores. A test writes the stored date and counters first, then sets the wall
 * clock and creates the component, whose first step compares the two dates. The values are static
 * preferences shared with other classes, so they are read back straight from those classes after
 * the step.
 */
#include <gtest/gtest.h>

#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "online/MiniGameDataManager.h"
#include "progression/LoginTimer.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
class LoginTimerTest : public vqtest::EngineTest {
protected:
    void StartOn(int y, int m, int d) {
        WallClock::Set(WallClock::FromLocal({y, m, d, 9, 30, 0, 0}));
        GameObject::Create("LoginTimer")->AddComponent<LoginTimer>();
        Step();
    }
    static void Stored(int y, int m, int d) {
        LoginTimer::Year.Set(y);
        LoginTimer::Month.Set(m);
        LoginTimer::Day.Set(d);
    }
};
} // namespace

TEST_F(LoginTimerTest, ANewDeviceDayRefillsTheVideoBudgetAndClearsTheDailyStatistics) {
    struct Case {
        int sy, sm, sd, ty, tm, td;
        bool reset;
    };
    const Case cases[] = {
        {2026, 1, 31, 2026, 2, 1, true},   // month end
        {2026, 9, 30, 2026, 10, 1, true},  // thirty-day month
        {2025, 12, 31, 2026, 1, 1, true},  // year end
        {2026, 3, 5, 2026, 3, 5, false},   // the same day again
        {2026, 3, 5, 2026, 3, 4, false},   // the device date moved back
        {2026, 3, 5, 2025, 12, 30, false}, // back over a year end
    };
    for (const Case& c : cases) {
        PreferenceStore::DeleteAll();
        Stored(c.sy, c.sm, c.sd);
        // The budget left (2) differs from the server's limit (7), so a refill shows as 7 and an
        // untouched budget as 2. The other counters start above 0 so that clearing them can be
        // seen.
        ServerKeyGet::ServerVideoCountLimitLife.Set(7);
        NGUILifeRepairManager::LifeWatchLimit.Set(2);
        MiniGameDataManager::PlayToday.Set(4);
        MiniGameDataManager::DownSendCheck.Set(1);
        LoginTimer::DailyBest.Set(99);
        StartOn(c.ty, c.tm, c.td);
        SCOPED_TRACE(std::to_string(c.ty) + "-" + std::to_string(c.tm) + "-" + std::to_string(c.td));
        EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), c.reset ? 7 : 2);
        EXPECT_EQ(MiniGameDataManager::PlayToday.Get(), c.reset ? 0 : 4);
        EXPECT_EQ(MiniGameDataManager::DownSendCheck.Get(), c.reset ? 0 : 1);
        EXPECT_EQ(LoginTimer::DailyBest.Get(), c.reset ? 0 : 99);
        // The stored date only moves forward.
        EXPECT_EQ(LoginTimer::Year.Get(), c.reset ? c.ty : c.sy);
        EXPECT_EQ(LoginTimer::Day.Get(), c.reset ? c.td : c.sd);
        PreferenceStore::Reload();  // flushed
        // Month is read after the reload, so a date changed only in memory fails here.
        EXPECT_EQ(LoginTimer::Month.Get(), c.reset ? c.tm : c.sm);
    }
}

TEST_F(LoginTimerTest, FirstRunStoresTodayAndSessionSecondsAddUpOnQuit) {
    NGUILifeRepairManager::LifeWatchLimit.Set(3);
    StartOn(2026, 5, 6);
    EXPECT_EQ(LoginTimer::Year.Get(), 2026);
    EXPECT_EQ(LoginTimer::Month.Get(), 5);
    EXPECT_EQ(LoginTimer::Day.Get(), 6);
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 3);  // no reset on the first day
    EXPECT_EQ(LoginTimer::OneLoginSecond.Get(), 0);
    Step(150);  // 2.5 s
    LoginTimer::OnePlayCount.Set(4);
    // The session's seconds are added on quit, whole seconds only: 150 steps at 60 a second make
    // 2.5 s, stored as 2. Quit also clears the play count set just before.
    engine->Quit();
    EXPECT_EQ(LoginTimer::OneLoginSecond.Get(), 2);
    EXPECT_EQ(LoginTimer::OnePlayCount.Get(), 0);
    PreferenceStore::Reload();
    EXPECT_EQ(LoginTimer::OneLoginSecond.Get(), 2);
}
