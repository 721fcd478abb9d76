// The dog's affection and gum, the bowl, and the cat's visits seen from the pond.
#include <algorithm>

#include "data/UserSave.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"

using namespace Platform;

float DavoRevoManager::TimerStep() { return std::clamp(Time::DeltaTime(), 0.0f, MaxTimerStep); }

void DavoRevoManager::DogGumStart() {
    UserSave::StatusConsumeItemDogsBoneTime = UserSave::FixDogBoneTimeMax;
    UserSave::DogLove = UserSave::FixDogLoveMax;
}

void DavoRevoManager::DogLoveGaugeCheck() {}

void DavoRevoManager::DogFoodCheck() {}

void DavoRevoManager::CatAttackCheck() {}

void DavoRevoManager::CatForceAttack(int /*visits*/) {}
