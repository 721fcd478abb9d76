#pragma once
// The tier lists of the achievement managers; each manager has its own gift types.
#include <initializer_list>
#include <vector>

// One tier: reach `times` to get `giftNum` of `giftType`.
template <class Gift>
struct AchieveTier {
    int achieveType = 0;
    int times = 0;
    Gift giftType = Gift::COIN;
    int giftNum = 0;
};

// A tier as the managers' tables write it: target, gift, count.
template <class Gift>
struct AchieveTierEntry {
    int times;
    Gift gift;
    int num;
};

// The tier list of one quest type.
template <class Gift>
std::vector<AchieveTier<Gift>> BuildAchieveTiers(int achieveType,
                                                 std::initializer_list<AchieveTierEntry<Gift>> tiers) {
    std::vector<AchieveTier<Gift>> list;
    list.reserve(tiers.size());
    for (const auto& t : tiers) list.push_back(AchieveTier<Gift>{achieveType, t.times, t.gift, t.num});
    return list;
}
