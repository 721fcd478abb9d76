#pragma once
// What the pond and aquarium achievements share: the tier a judgement clears, the one save that
// records a tier with its gift, the reward event, and the list of rows.
#include <functional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "progression/AchieveTiers.h"

class FishAchieve;

namespace AchieveJudgement {

// The next tier when the count has reached its target; null when every tier is cleared, the
// stored index is not one of the list's, or the count falls short.
template <class Gift>
const AchieveTier<Gift>* TierToClear(const std::vector<AchieveTier<Gift>>& list, int cleared, long long count) {
    if (cleared < 0 || cleared >= static_cast<int>(list.size())) return nullptr;
    const AchieveTier<Gift>& t = list[static_cast<size_t>(cleared)];
    return count >= t.times ? &t : nullptr;
}

// Records a tier and grants its gift as one save: `apply` changes the state in memory and calls
// the saves. When the state cannot be saved (saves held, player not loaded, a failed write) the
// state in memory is put back and nothing counts: false.
bool SaveTierWithGift(const char* what, const std::function<void()>& apply);

// The reward-grant history event (type 3); the gift name is always the Japanese one.
void SendGiftHistory(const std::string& giftNameJp, int giftType, int giftNum, int int04);

// Adds to a stored amount without passing the int range.
int SaturatedAdd(int value, long long add);

// One row as the list shows it.
struct Row {
    std::string title;
    int now = 0, max = 0;
    std::string giftSprite;
    int giftNum = 0;
    bool release = false;
    bool ex = false;
};

// Destroys the previous rows and makes one copy of the hidden template per row, under the
// template's parent, the in-progress rows first, each 92 units below the one before.
void BuildRows(Platform::GameObject* rowTemplate, std::vector<Platform::Ref<FishAchieve>>& all,
               const std::vector<Row>& rows);

} // namespace AchieveJudgement
