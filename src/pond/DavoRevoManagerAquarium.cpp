// The pond's mirror of the aquarium and stall timers: the finished icon and the notice times.
#include <cmath>

#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumRows.h"
#include "data/UserSave.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"
#include "progression/TutorialAquarium.h"

using namespace Platform;

namespace {

// Whole seconds since a row's stamp; a missing or unreadable stamp, or one in the future, is now.
int SecondsSince(const std::string& stamp, const char* what) {
    // The cast to int drops the fraction: 59.9 elapsed seconds count as 59.
    auto e = AquariumRows::ElapsedSince(stamp, what);
    return e ? static_cast<int>(static_cast<float>(*e)) : 0;
}

// Switches the icon on and has no way to hide it. During the aquarium tutorial the icon is left as
// it is, even when a row is finished.
void ShowFinished(const Ref<GameObject>& icon) {
    if (TutorialAquarium::TutorialAruariumFlg) return;
    if (GameObject* o = icon.Get()) o->SetActive(true);
}

} // namespace

// Rebuilds both local lists from the saved rows, working out the remaining time once from the
// stamps; AquariumRestCheck then counts these copies down. It has to run again after the saved
// rows change, as SpecialFishSetJudge does, or the countdown goes on with the old rows.
void DavoRevoManager::AquariumRestFirstJudge() {
    bool finished = false;
    localAquariumFishList.clear();
    for (const Tbl_Aquarium_Fish& row : UserSave::UserAquariumFishList) {
        Tbl_Aquarium_Fish copy;
        copy._id = row._id;
        copy.reset_date_time = row.reset_date_time;
        copy.sheard_flag = row.sheard_flag;
        // With a growing time of 600 and a stamp 250 seconds old, 350 seconds remain.
        copy.time_to_grow2 = row.time_to_grow - SecondsSince(row.reset_date_time, "aquarium fish");
        // A sheard_flag of -1 marks an empty slot, which cannot finish. An occupied row with no
        // time left gets the fixed value -10.
        if (copy.sheard_flag != -1 && copy.time_to_grow2 < 1) {
            copy.time_to_grow2 = -10;
            finished = true;
        }
        localAquariumFishList.push_back(copy);
    }
    localAquariumSellList.clear();
    for (const Tbl_Aquarium_Sell& row : UserSave::UserAquariumSellList) {
        Tbl_Aquarium_Sell copy;
        copy._id = row._id;
        copy.update_time = row.update_time;
        copy.status = row.status;
        copy.time_to_sell2 = row.time_to_sell - SecondsSince(row.update_time, "stall row");
        if (copy.status != -1 && copy.time_to_sell2 < 1) {
            copy.time_to_sell2 = -10;
            finished = true;
        }
        localAquariumSellList.push_back(copy);
    }
    if (finished) ShowFinished(aquariumFinishIcon);
}

// Counts the local copies down by whole seconds, with one running timer for the fish and another
// for the stall.
void DavoRevoManager::AquariumRestCheck() {
    bool finished = false;
    const float dt = Time::DeltaTime();
    aquariumTimeSeconds += dt;
    const bool fishTick = aquariumTimeSeconds > 1;
    if (fishTick) aquariumTimeSeconds = 0;
    for (Tbl_Aquarium_Fish& row : localAquariumFishList) {
        if (fishTick) row.time_to_grow2 -= 1;
        if (row.sheard_flag != -1 && row.time_to_grow2 <= 0) {
            // Written back on each pass, so a finished row drops to -11 on a tick and returns to
            // -10 instead of falling without end.
            row.time_to_grow2 = -10;
            finished = true;
        }
    }
    sellTimeSeconds += dt;
    const bool sellTick = sellTimeSeconds > 1;
    if (sellTick) sellTimeSeconds = 0;
    for (Tbl_Aquarium_Sell& row : localAquariumSellList) {
        if (sellTick) row.time_to_sell2 -= 1;
        if (row.status != -1 && row.time_to_sell2 <= 0) {
            row.time_to_sell2 = -10;
            finished = true;
        }
    }
    // A finished row sets the flag on each call, so an icon hidden elsewhere comes back while such
    // a row remains.
    if (finished) ShowFinished(aquariumFinishIcon);
}

bool DavoRevoManager::FishGrowthNotificationTimeCheck() {
    // Cleared before the early return, so an empty food gauge also leaves no notice time behind.
    GrowthNoticeTime = 0;
    if (UserSave::StatusFishFoodGauge <= 0) return false;
    for (const Ref<Fish>& r : fishList) {
        const Fish* f = r.Get();
        if (!f || f->fishGrowth == 4 || f->fishGrowth == -1 || f->fishGrowth == 3) continue;
        // Keeps the longest rest time that the food outlasts. With a gauge of 3600 and rest times
        // of 1200, 3000 and 5000 the result is 3000, since the food runs out before the third fish
        // is grown.
        if (UserSave::StatusFishFoodGauge > f->growthRestTime && f->growthRestTime > GrowthNoticeTime)
            GrowthNoticeTime = f->growthRestTime;
    }
    return GrowthNoticeTime != 0;
}

bool DavoRevoManager::AquariumFishGrowthNotificationTimeCheck() {
    // The start value lies below the finished mark of -10, so the result is true as soon as one
    // slot is occupied, finished or not.
    AquariumManager::AquaiumFishNoticeTime = -100;
    for (const Tbl_Aquarium_Fish& row : localAquariumFishList)
        if (row.sheard_flag != -1 && static_cast<float>(row.time_to_grow2) > AquariumManager::AquaiumFishNoticeTime)
            AquariumManager::AquaiumFishNoticeTime = static_cast<float>(row.time_to_grow2);
    return AquariumManager::AquaiumFishNoticeTime != -100;
}

bool DavoRevoManager::AquariumSellGrowthNotificationTimeCheck() {
    // Works as for the fish: -100 survives when no stall row has a status other than -1, and the
    // result is then false.
    AquariumManager::AquaiumSellNoticeTime = -100;
    for (const Tbl_Aquarium_Sell& row : localAquariumSellList)
        if (row.status != -1 && static_cast<float>(row.time_to_sell2) > AquariumManager::AquaiumSellNoticeTime)
            AquariumManager::AquaiumSellNoticeTime = static_cast<float>(row.time_to_sell2);
    return AquariumManager::AquaiumSellNoticeTime != -100;
}
