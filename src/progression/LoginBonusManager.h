#pragma once
#include "framework/PrefProperty.h"
#include "platform/Object.h"

// The seven-day login bonus. Its counters travel with an account transfer.
class LoginBonusManager : public Platform::Behaviour {
public:
    // The last day on which the bonus was judged.
    static inline const PrefInt Year{"YearBonusSave"};
    static inline const PrefInt Month{"MonthBonusSave"};
    static inline const PrefInt Day{"DayBonusSave"};
    // Days counted.
    static inline const PrefInt ContinuousLogin{"ContinuousLoginSave"};
    // Bonus days paid so far (below 7 the first card, then the second).
    static inline const PrefInt TotalLogin{"TotalLoginSave"};
    // 0 until the first bonus was given, then 1.
    static inline const PrefInt FirstAction{"firstSave"};
    // Position 1..7 on the card.
    static inline const PrefInt ContinuousLoginSub{"ContinuousLoginSubSave"};
};
