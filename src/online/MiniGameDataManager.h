#pragma once
// The mini-game statistics kept on the device, all in the preference store (absent keys read 0,
// 0.0 or ""; setters do not flush). Only the login timer's daily reset writes any of them here.
#include <string>

#include "framework/PrefProperty.h"
#include "platform/Object.h"

class MiniGameDataManager : public Platform::Behaviour {
public:
    static constexpr int GameMax = 14;

    static inline const PrefInt First{"FirstSave"};
    static inline const PrefString UserGreeting{"UserGreetingSave"};
    static inline const PrefInt Grade{"GradeSave"};
    static inline const PrefInt Rate{"RateSave"};
    static inline const PrefInt Point{"PointSave"};
    static inline const PrefInt Icon{"IconSave"};
    static inline const PrefInt Play{"PlaySave"};
    static inline const PrefInt Win{"WinSave"};
    static inline const PrefInt Lose{"LoseSave"};
    static inline const PrefInt PlayToday{"PlayTodaySave"};
    static inline const PrefInt WinToday{"WinTodaySave"};
    static inline const PrefInt LoseToday{"LoseTodaySave"};
    static inline const PrefInt PlayWeek{"PlayWeekSave"};
    static inline const PrefInt WinWeek{"WinWeekSave"};
    static inline const PrefInt LoseWeek{"LoseWeekSave"};
    static inline const PrefString LastLoginTime{"LastLoginTimeSave"};
    static inline const PrefString LastGradeUpTime{"LastGradeUpSave"};
    static inline const PrefInt TotalScore{"TotalScoreSave"};
    static inline const PrefInt TotalSendCoin{"TotalSendCoinSave"};
    static inline const PrefInt TotalSendRepair{"TotalSendRepairSave"};
    static inline const PrefInt TotalSendRetry{"TotalSendRetrySave"};
    static inline const PrefInt TotalSendRelease{"TotalSendReleaseSave"};
    static inline const PrefInt KeepRank{"KeepRankSave"};
    static inline const PrefInt UpSendCheck{"RankUpSendCheckSave"};
    static inline const PrefInt DownSendCheck{"RankDownSendCheckSave"};

    // Per stage (or icon) values: the key prefix followed by the index in decimal.
    static void BestRecord(int stage, float value);
    static float BestLoad(int stage);
    static void AvgRecord(int stage, float value);
    static float AvgLoad(int stage);
    static void CountRecord(int stage, int value);
    static int CountLoad(int stage);
    static void TutorialRecord(int stage, int value);
    static int TutorialLoad(int stage);
    static void RockRecord(int stage, int value);
    static int RockLoad(int stage);
    static void RockTimeRecord(int stage, const std::string& value);
    static std::string RockTimeLoad(int stage);
    static void UserIconGetRecord(int icon, int value);
    static int UserIconGetLoad(int icon);

    // What it should send is not settled; it sends nothing.
    static void SendUserData() {}
};
