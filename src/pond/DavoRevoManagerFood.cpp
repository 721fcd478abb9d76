// The food gauge, the food sprites and feeding.
#include <cstdio>

#include "data/UserSave.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"
#include "shell/AudioManager.h"

using namespace Platform;

namespace {
// Type, seconds, price and sprite of each food. Type 3 lasts 900 seconds and costs 100 coins. The
// sprite number need not equal the type, as type 5 uses food_8, so names must come from this
// table.
const DavoRevoManager::FoodKind kFoods[] = {
    {1, 3600, 0, "food_1"}, {2, 1800, 10, "food_2"}, {3, 900, 100, "food_3"},
    {4, 14400, 10, "food_4"}, {5, 28800, 100, "food_8"},
};

void Restart(GameObject* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}
} // namespace

const DavoRevoManager::FoodKind* DavoRevoManager::Food(int type) {
    for (const FoodKind& f : kFoods)
        if (f.type == type) return &f;
    // An unknown type gives null, which callers have to test before they use the entry.
    return nullptr;
}

std::string DavoRevoManager::FoodTimeText(float gauge) {
    // Written as a negated test so that a value that is not a number also shows 00:00.
    if (!(gauge > 0)) return "00:00";
    const long long total = static_cast<long long>(gauge);
    // A gauge of 3725.9 is cut to 3725 and shows 01:02:05; 599 has no hours and shows 09:59.
    const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
    char buf[48];
    if (h > 0) std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
    else std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, s);
    return buf;
}

void DavoRevoManager::FishFoodGaugeCheck() {
    float& gauge = UserSave::StatusFishFoodGauge;
    gauge -= Time::DeltaTime();
    // Held at zero, so an empty gauge does not build up a debt while the pond stays unfed.
    if (gauge < 0) gauge = 0;
    if (fishFoodGaugeUISprite) {
        const float max = UserSave::StatusFishFoodGaugeMax;
        // The test on max avoids a division by zero when no food size is set.
        fishFoodGaugeUISprite->fillAmount = max > 0 ? std::min(1.0f, gauge / max) : 0.0f;
    }
    if (GameObject* egg = fishEggButton.Get()) {
        bool empty = false;
        for (const Ref<Fish>& f : fishList)
            if (f && !f->gameObject()->ActiveSelf()) empty = true;
        egg->SetActive(empty);
    }
    if (fishFoodHeaderUILabel) fishFoodHeaderUILabel->text = FoodTimeText(gauge);
    // The animation for missing food runs while the gauge is empty and stops once the fish are
    // fed.
    if (Animator* a = fishFoodNoneAnimator.Get()) a->SetEnabled(gauge <= 0);
}

void DavoRevoManager::FishFoodCheck() {
    const FoodKind* food = Food(UserSave::StatusFishFoodType);
    if (food) {
        if (fishFoodHeaderUISprite) fishFoodHeaderUISprite->spriteName = food->sprite;
        if (foodEffectUISprite) foodEffectUISprite->spriteName = food->sprite;
        // An empty gauge swaps the header to the picture with the added _2, so food_1 becomes
        // food_1_2; the effect sprite keeps the plain name.
        if (UserSave::StatusFishFoodGauge <= 0 && fishFoodHeaderUISprite)
            fishFoodHeaderUISprite->spriteName = std::string(food->sprite) + "_2";
    }
    // A stored 0 means that the notice is on.
    const bool noticeOn = UserSave::KeyFishFoodNotice.Get() == 0;
    for (auto& o : fishFoodNoticeList)
        if (o) o->SetActive(noticeOn);
}

void DavoRevoManager::FishFoodSetButton(int type) {
    const FoodKind* food = Food(type);
    auto hideTutorialEffects = [this] {
        if (tutorialFoodEffect1) tutorialFoodEffect1->SetActive(false);
        if (tutorialFoodEffect2) tutorialFoodEffect2->SetActive(false);
    };
    if (!food) {
        hideTutorialEffects();
        return;
    }
    // Type 1 costs nothing and skips the coin test. Too few coins open the shop dialog and leave
    // the gauge, the food type and the coins unchanged.
    if (type >= 2 && !DebugMode && UserSave::StatusCoin < food->price) {
        if (outCoinShopDialog) outCoinShopDialog->SetActive(true);
        hideTutorialEffects();
        return;
    }
    UserSave::StatusFishFoodType = type;
    FishFoodUse(food->seconds);
    if (!DebugMode) UserSave::StatusCoin -= food->price;
    if (fishFoodHeaderUISprite) fishFoodHeaderUISprite->spriteName = food->sprite;
    if (foodEffectUISprite) foodEffectUISprite->spriteName = food->sprite;
    AudioManager::Play(Audio::se_new_fish_food);
    if (noneFoodEffect) noneFoodEffect->SetActive(false);
    FishKindCountSet();
    {
        // One scope around both saves commits the new gauge and the reduced coins in a single
        // step.
        UserSave::SaveScope scope;
        UserSave::SaveUserAll();
        UserSave::SaveDog();
        scope.Commit();
    }
    hideTutorialEffects();
    if (!DebugMode) {
        Morva::WebService::CommonHistory h;
        h.type = 4;
        h.string01 = Utility::GenerateId.Get();
        h.string02 = food->sprite;
        h.int01 = 0;
        h.int02 = 0;
        h.int03 = 1;
        h.int04 = type;
        h.int30 = Utility::VersionCode();
        Morva::WebService::Service::InsertCommonHistory(h);
    }
}

void DavoRevoManager::FishFoodUse(float sec) {
    // New food replaces what is left and does not add to it: with 500 seconds remaining, food of
    // 1800 gives 1800. The maximum takes the same value, so the bar starts full.
    UserSave::StatusFishFoodGauge = sec;
    UserSave::StatusFishFoodGaugeMax = sec;
    for (auto& o : fishFoodDialogCloseList)
        if (o) o->SetActive(false);
    if (fishFoodDialog) fishFoodDialog->SetActive(false);
    Restart(foodEffect.Get());
}
