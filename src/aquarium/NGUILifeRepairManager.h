#pragma once
#include "framework/PrefProperty.h"
#include "platform/Object.h"

// The watch-a-video-for-a-life button. Its budget is the game's daily reward-video budget.
class NGUILifeRepairManager : public Platform::Behaviour {
public:
    static constexpr const char* LifeWatchLimitSave = "LifeWatchLimitSave";
    // Reward videos the player may still watch today.
    static inline const PrefInt LifeWatchLimit{LifeWatchLimitSave};
};
