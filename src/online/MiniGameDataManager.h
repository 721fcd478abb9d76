#pragma once
// The daily mini-game statistics the login timer resets each new day (stored only; nothing reads them).
#include "framework/PrefProperty.h"

class MiniGameDataManager {
public:
    static inline const PrefInt PlayToday{"PlayTodaySave"};
    static inline const PrefInt WinToday{"WinTodaySave"};
    static inline const PrefInt LoseToday{"LoseTodaySave"};
    static inline const PrefInt UpSendCheck{"RankUpSendCheckSave"};
    static inline const PrefInt DownSendCheck{"RankDownSendCheckSave"};
};
