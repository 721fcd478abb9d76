// The pond's achievement steps: the pond's events judge their quests.
#include "pond/DavoRevoManager.h"
#include "progression/ExAchieveManager.h"
#include "progression/FishAchieveManager.h"

void DavoRevoManager::AchieveJudge(int type, int subType) {
    if (FishAchieveManager* a = fishAchieveManager.Get()) a->GetAchieveJudge(type, subType);
}

void DavoRevoManager::ExAchieveJudge(int type, int subType) { ExAchieveManager::GetAchieveJudge(type, subType); }
