#include "pond/DavoRevoManager.h"

#include "data/UserSave.h"

void DavoRevoManager::FishKindCountSet() {
    int kinds = 0;
    int total = 0;
    for (const Tbl_User_Wool& row : UserSave::UserWoolList) {
        if (row.sheard_count != 0) ++kinds;
        total += row.sheard_count;
    }
    UserSave::StatusFishKind = kinds;
    UserSave::TotalFishShear = total;
}

void DavoRevoManager::TakeoverFish() {
    for (const Platform::Ref<Fish>& fish : fishList)
        if (fish) UserSave::TakeoverFish(*fish);
}
