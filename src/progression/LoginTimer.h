#pragma once
#include "framework/PrefProperty.h"
#include "platform/Object.h"

// The daily reset on the device's own date: refills the reward-video budget and clears the
// day's statistics on the first start of a new day; also counts the seconds of one session.
class LoginTimer : public Platform::Behaviour {
public:
    static inline const PrefInt Year{"YearSave"};
    static inline const PrefInt Month{"MonthSave"};
    static inline const PrefInt Day{"DaySave"};
    static inline const PrefInt DailyBest{"DailyBestSave"};
    static inline const PrefInt OneLoginSecond{"OneLoginSecondSave"};
    static inline const PrefInt OnePlayCount{"OnePlayCountSave"};

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppQuit() override;

private:
    double secondsSinceStart_ = 0;
};
