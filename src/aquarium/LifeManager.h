#pragma once
// The life counter: at most five lives, one back every CureTime seconds, kept in the preference
// store. The moment the next life is counted from is whole seconds of the local clock since the
// start of year 1. Nothing in the game takes a life (UseLife has no caller), so after the first
// run the counter stays full.
#include <cstdint>
#include <string>

#include "framework/PrefProperty.h"
#include "platform/Clock.h"
#include "platform/Object.h"

class LifeManager : public Platform::Behaviour {
public:
    static constexpr int LifeMax = 5;
    static constexpr std::int64_t TickCorrect = 10000000;
    static constexpr const char* LifeSave = "LifeSave";
    static constexpr const char* LifeUseTimeSave = "LifeUseTimeSave";
    static constexpr int LifeDefault = 50;

    static inline const PrefInt Life{LifeSave};
    static inline const PrefString LifeUseTime{LifeUseTimeSave};
    static inline std::int64_t PastTime = 0;
    // Seconds one life takes to come back; the server settings replace it.
    static inline int CureTime = 900;
    // Seconds until the next life (negative while the lives are full).
    static inline int RestTime = 0;
    static inline Platform::DateTime DefaultDate{};

    void OnCreated() override;
    void OnFrame() override { Recovery(); }

    static Platform::DateTime NowTime();
    // Whole seconds of the local clock now, since the start of year 1.
    static std::int64_t NowSeconds();
    static int RecoveryTime();
    static void SaveUseTime(std::int64_t second);
    static void UseLife();
    // First-run set-up, then PastTime from the stored moment.
    static void Setup();
    static void Recovery();
    // The stored moment; unreadable text counts as now, with a log line.
    static std::int64_t StoredUseTime();

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }
};
