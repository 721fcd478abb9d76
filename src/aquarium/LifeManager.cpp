/*
 * Hands lives back by the clock. PastTime, with its stored copy, is the moment the current wait
 * began; Recovery compares it with now on every frame and moves it on by one cure time for each
 * life returned. Setup has to run first, since it loads PastTime from the store.
 */
#include "aquarium/LifeManager.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "platform/PreferenceStore.h"

Platform::DateTime LifeManager::NowTime() {
    DefaultDate = Platform::WallClock::LocalNow();
    return DefaultDate;
}

std::int64_t LifeManager::NowSeconds() { return Morva::TimeCustom::DateTimeToTicks(NowTime()) / TickCorrect; }

int LifeManager::RecoveryTime() {
    const std::int64_t d = NowSeconds() - PastTime;
    // Clamped before the cast, as a stored moment far from now can give a difference that an int
    // cannot hold.
    return static_cast<int>(std::clamp<std::int64_t>(d, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void LifeManager::SaveUseTime(std::int64_t second) { LifeUseTime.Set(std::to_string(second)); }

std::int64_t LifeManager::StoredUseTime() {
    const std::string text = LifeUseTime.Get();
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        Debug::LogWarning("LifeManager : the stored life time is no number; counted from now");
        return NowSeconds();
    }
    return v;
}

void LifeManager::Setup() {
    if (LifeUseTime.Get().empty()) {
        Life.Set(LifeMax);
        SaveUseTime(NowSeconds() - 7000);
        Platform::PreferenceStore::Save();
    }
    PastTime = StoredUseTime();
}

void LifeManager::OnCreated() { Setup(); }

void LifeManager::Recovery() {
    RestTime = CureTime - RecoveryTime();
    // A cure time of 0 or less would never move the clock on: each missing life comes back at once.
    const int step = std::max(CureTime, 1);
    // With a cure time of 900, 2000 seconds gone and 2 lives, RestTime goes from -1100 to -200 to
    // 700: two lives come back and the spare 200 seconds count toward the next.
    while (RestTime < 1 && Life.Get() < LifeMax) {
        RestTime += step;
        Life.Set(Life.Get() + 1);
        const std::int64_t next = StoredUseTime() + step;
        SaveUseTime(next);
        PastTime = next;
    }
}

void LifeManager::UseLife() {
    // A wait begins when a full counter loses a life; below that the running wait is kept.
    if (Life.Get() == LifeMax) {
        PastTime = NowSeconds();
        SaveUseTime(PastTime);
    }
    Life.Set(Life.Get() - 1);
    Platform::PreferenceStore::Save();
}
