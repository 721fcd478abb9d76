/*
 * Compares the saved date with the local one at start, resets the daily counters when the local
 * date is later, and saves that date so a second start on the same day resets nothing. Session
 * length is sampled per frame and written at quit.
 */
#include "progression/LoginTimer.h"

#include <tuple>

#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "online/MiniGameDataManager.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"

namespace {
void StoreToday(const Platform::DateTime& today) {
    LoginTimer::Year.Set(today.year);
    LoginTimer::Month.Set(today.month);
    LoginTimer::Day.Set(today.day);
    Platform::PreferenceStore::Save();
}
} // namespace

void LoginTimer::OnFirstFrame() {
    const Platform::DateTime today = Platform::WallClock::LocalNow();
    // A year of 0 means no date is stored. Storing today makes the comparison below equal, so this
    // start skips the daily reset.
    if (Year.Get() == 0) StoreToday(today);
    // Year, then month, then day: a date moved back neither resets nor is stored.
    if (std::tie(today.year, today.month, today.day) >
        std::make_tuple(Year.Get(), Month.Get(), Day.Get())) {
        NGUILifeRepairManager::LifeWatchLimit.Set(ServerKeyGet::ServerVideoCountLimitLife.Get());
        MiniGameDataManager::PlayToday.Set(0);
        MiniGameDataManager::WinToday.Set(0);
        MiniGameDataManager::LoseToday.Set(0);
        MiniGameDataManager::UpSendCheck.Set(0);
        MiniGameDataManager::DownSendCheck.Set(0);
        DailyBest.Set(0);
        StoreToday(today);
    }
    OneLoginSecond.Set(0);
    OnePlayCount.Set(0);
    Platform::PreferenceStore::Save();
}

void LoginTimer::OnFrame() { secondsSinceStart_ = Platform::Time::RealtimeSinceStartup(); }

void LoginTimer::OnAppQuit() {
    // The cast drops the fraction: 12.9 seconds add 12.
    OneLoginSecond.Set(OneLoginSecond.Get() + static_cast<int>(secondsSinceStart_));
    Platform::PreferenceStore::Save();
    OnePlayCount.Set(0);
}
