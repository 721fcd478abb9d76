#pragma once
// When the last life video and the last boost video were watched (time texts), for the callers'
// cool-downs. A recorded time never moves earlier: a clock set back keeps the later one.
#include "framework/PrefProperty.h"
#include "platform/Clock.h"
#include "platform/Object.h"

class VideoTimer : public Platform::Behaviour {
public:
    static constexpr const char* VideoLifeUseTimeSave = "VideoLifeUseTimeSave";
    static constexpr const char* VideoBoostUseTimeSave = "VideoBoostUseTimeSave";
    static inline const PrefString VideoLifeUseTime{VideoLifeUseTimeSave};
    static inline const PrefString VideoBoostUseTime{VideoBoostUseTimeSave};
    static inline Platform::DateTime DefaultDate{};

    // Seeds both times with the smallest date on a first run.
    void OnCreated() override { Seed(); }
    static void Seed();
    static void UseLifeVideo();
    static void UseBoostVideo();
    static Platform::DateTime NowTime();

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<VideoTimer>(*this); }
};
