#pragma once
// The rankings: the four period counters, their daily and weekly reset, the upload of the six
// ranking values, and the ranking screen.
#include "framework/PrefProperty.h"
#include "platform/Object.h"

class RankingManager : public Platform::Behaviour {
public:
    enum class RankingType { Dog = 0, Fish = 1 };
    enum class DayType { Daily = 0, Week = 1, Total = 2 };

    // Written without a flush; the writer's caller flushes.
    static inline const PrefInt RankingFishCatchWeek{"RankingFishCatchWeekSave"};
    static inline const PrefInt RankingFishCatchDaily{"RankingFishCatchDailySave"};
    static inline const PrefInt RankingDogStrokeWeek{"RankingDogStrokeWeekSave"};
    static inline const PrefInt RankingDogStrokeDaily{"RankingDogStrokeDailySave"};

    // Once per start of the pond, after the time away has been caught up: the daily reset when the
    // last save lies on an earlier day, the weekly one when a Monday came after it. Flushes nothing.
    // A last-save text that is no 14-digit time stamp (before the first load) resets nothing.
    static void DayJudge();
    // Fire and forget upload of the six values (nothing while DavoRevoManager::DataNotSend).
    static void InsertRanking();

    // Fish caught in total: the catch counts of the normal series.
    static int TotalFishCatch();
};
