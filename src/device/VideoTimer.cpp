/*
 * Keeps the times of the last life and boost videos as text preferences. Seed fills empty entries
 * with the smallest date, and the two Use methods go through Record, which compares the stored
 * time with NowTime before it writes. Each write is followed by a save.
 */
#include "device/VideoTimer.h"

#include "framework/TimeCustom.h"
#include "platform/PreferenceStore.h"

namespace {

// Year 1, January 1: earlier than a real clock reading, so the first Record replaces a seeded
// entry.
Platform::DateTime SmallestDate() {
    Platform::DateTime d;
    d.year = 1;
    d.month = 1;
    d.day = 1;
    return d;
}

// Writes now unless the stored time is later (the clock was set back since).
void Record(const PrefString& key) {
    const Platform::DateTime now = VideoTimer::NowTime();
    // Text that doesn't parse gives no value here and is overwritten; an equal time is written
    // again.
    if (auto stored = Morva::TimeCustom::ParseDefaultTimeText(key.Get());
        stored && Morva::TimeCustom::DateTimeToTicks(*stored) > Morva::TimeCustom::DateTimeToTicks(now))
        return;
    key.Set(Morva::TimeCustom::DefaultTimeText(now));
    Platform::PreferenceStore::Save();
}

} // namespace

void VideoTimer::Seed() {
    // Only an empty entry is seeded, so a later start keeps the recorded time.
    if (VideoLifeUseTime.Get().empty()) {
        VideoLifeUseTime.Set(Morva::TimeCustom::DefaultTimeText(SmallestDate()));
        Platform::PreferenceStore::Save();
    }
    if (VideoBoostUseTime.Get().empty()) {
        VideoBoostUseTime.Set(Morva::TimeCustom::DefaultTimeText(SmallestDate()));
        Platform::PreferenceStore::Save();
    }
}

void VideoTimer::UseLifeVideo() { Record(VideoLifeUseTime); }
void VideoTimer::UseBoostVideo() { Record(VideoBoostUseTime); }

Platform::DateTime VideoTimer::NowTime() {
    DefaultDate = Platform::WallClock::LocalNow();
    return DefaultDate;
}
