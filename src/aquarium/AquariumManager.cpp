// The aquarium controller: start-up, the fish and the stall catch-up, the frame loop in its
// fixed order.
#include "aquarium/AquariumManager.h"

#include <algorithm>
#include <string>

#include "aquarium/AquariumFish.h"
#include "aquarium/AquariumRows.h"
#include "aquarium/ItemAquarium.h"
#include "aquarium/PondShared.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "progression/ExAchieveManager.h"
#include "progression/TutorialAquarium.h"

using namespace Platform;

// Null when no engine exists or the current scene has no controller, so callers must check.
AquariumManager* AquariumManager::Find() {
    if (!Engine::Exists()) return nullptr;
    return Engine::Current().FindObjectOfType<AquariumManager>();
}

// The table is built on the first call and shared by all instances. A new button handler needs an
// entry here to be found by name.
const MethodTable* AquariumManager::Methods() const {
    static const MethodTable t{
        {"GameButton", Method(&AquariumManager::GameButton)},
        {"ConfigButton", Method(&AquariumManager::ConfigButton)},
        {"ConfigButtonSoundChange", Method(&AquariumManager::ConfigButtonSoundChange)},
        {"ConfigButtonPushNotice", Method(&AquariumManager::ConfigButtonPushNotice)},
        {"ConfigButtonDogLovePushNotice", Method(&AquariumManager::ConfigButtonDogLovePushNotice)},
        {"ConfigButtonFishGrowthPushNotice", Method(&AquariumManager::ConfigButtonFishGrowthPushNotice)},
        {"SocialButton", Method(&AquariumManager::SocialButton)},
        {"UpDecorationButton", Method(&AquariumManager::UpDecorationButton)},
        {"DownDecorationButton", Method(&AquariumManager::DownDecorationButton)},
    };
    return &t;
}

bool AquariumManager::IsDeveloperUser() {
    const std::string id = Utility::GenerateId.Get();
    // An empty id or an empty setting never matches; otherwise a missing setting would make a
    // player without an id a developer.
    if (id.empty()) return false;
    for (const char* key : {"developer.id1", "developer.id2"}) {
        std::string dev = Config::GetString(key);
        if (!dev.empty() && dev == id) return true;
    }
    return false;
}

void AquariumManager::OnFirstFrame() {
    // This static outlives the scene that set it. Left true, it would keep both scene buttons
    // refusing after the switch.
    SceneChange = false;
    FishGenerate();
    DecorationInitialize();
    if (ExAchieveManager* ex = exAchieveManager.Get()) ex->InstanceSet();
    if (UserSave::IsDataBaseHave()) PondCatchUp();
    if (UserSave::ExAchieveFirstIcon.Get() == 0) {
        if (GameObject* o = exAchieveFirstIcon.Get()) o->SetActive(true);
        // Set even when the icon object is missing, so the first-time icon is switched on here at
        // most once per save.
        UserSave::ExAchieveFirstIcon.Set(1);
    }
    if (DecorationFirstIcon.Get() == 0) {
        if (GameObject* o = decorationFirstIcon1.Get()) o->SetActive(true);
        if (GameObject* o = decorationFirstIcon2.Get()) o->SetActive(true);
        DecorationFirstIcon.Set(1);
    }
    // During the tutorial the help is neither shown nor marked as shown, so a later load can still
    // open it.
    if (!TutorialAquarium::TutorialAruariumFlg &&
        (PondShared::SocialHelp.Get() == 0 || PondShared::SocialHelp.Get() == 1)) {
        PondShared::SocialHelp.Set(2);
        if (GameObject* o = socialHelpDialog.Get()) o->SetActive(true);
    }
    if (IsDeveloperUser()) {
        // Nine achievement types judged forty times each, 360 calls at scene start, for developer
        // ids only.
        for (int round = 0; round < 40; ++round)
            for (int type = 0; type <= 8; ++type) ExAchieveManager::GetAchieveJudge(type, 0);
    }
}

// The pond's food gauge and the dog's affection run down while the player is away; a clock
// set back adds nothing.
void AquariumManager::PondCatchUp() {
    auto elapsed = AquariumRows::ElapsedSince(UserSave::LastLoginTime, "last save");
    if (!elapsed) return;
    const float e = static_cast<float>(*elapsed);
    // The gauge may go below zero here; OnFrame brings it back to 0.
    UserSave::StatusFishFoodGauge -= e;
    // While a bone is active the time away uses up the bone instead of affection. With 100 left
    // and 300 away the bone ends at 0, and the other 200 are not charged to affection.
    if (UserSave::StatusConsumeItemDogsBoneTime <= 0) {
        UserSave::DogLove -= e;
    } else {
        UserSave::StatusConsumeItemDogsBoneTime -= e;
        if (UserSave::StatusConsumeItemDogsBoneTime < 0) UserSave::StatusConsumeItemDogsBoneTime = 0;
    }
}

// Starts at the current list size, so fish already built keep their live state and only rows added
// since get an object.
void AquariumManager::FishGenerate() {
    AquariumFish* tpl = aquariumFish.Get();
    // The template itself must not swim in the tank; each copy gets its own active state further
    // down.
    if (tpl) tpl->gameObject()->SetActive(false);
    const auto& rows = UserSave::UserAquariumFishList;
    for (size_t i = aquariumFishList.size(); i < rows.size(); ++i) {
        const Tbl_Aquarium_Fish& row = rows[i];
        AquariumFish* fish = nullptr;
        if (tpl) {
            GameObject* o = GameObject::Instantiate(tpl->gameObject());
            o->SetParent(tpl->gameObject()->Parent(), false);
            o->transform().localScale = tpl->transform().localScale;
            fish = o->GetComponent<AquariumFish>();
            fish->Bind();
        } else {
            fish = GameObject::Create("Fish")->AddComponent<AquariumFish>();
        }
        fish->aquariumManager = this;
        float scaleZ = 1;
        // stof throws on text that is not a number or is out of range. Catching it here keeps one
        // bad row from stopping the rest of the load.
        try {
            scaleZ = row.scale_z.empty() ? 1.0f : std::stof(row.scale_z);
        } catch (...) {
            Debug::LogWarning("Aquarium: unreadable depth scale of slot " + std::to_string(row._id) + ", using 1");
        }
        fish->Initialize(static_cast<int>(i) + 1, row.type_id, row.sheard_flag, static_cast<float>(row.position_x),
                         static_cast<float>(row.position_y), scaleZ, row.rank, static_cast<float>(row.time_to_hungry_max));
        // These must follow Initialize, which sets the remaining hunger time to its maximum; the
        // row's own remaining time replaces it here.
        fish->growthRestTime = static_cast<float>(row.time_to_grow);
        fish->growthMaxTime = static_cast<float>(row.time_to_grow_max);
        fish->timeHungry = static_cast<float>(row.time_to_hungry);
        fish->timeHungryMax = static_cast<float>(row.time_to_hungry_max);
        fish->foodNow = row.food_now;
        fish->foodMax = row.food_max;
        fish->sheardCount = row.sheard_count;
        if (fish->growthRestTime < -10) fish->growthRestTime = -10;
        if (fish->timeHungry < -10) fish->timeHungry = -10;
        // Time away; a row saved later than now counts as saved now.
        if (auto elapsed = AquariumRows::ElapsedSince(row.reset_date_time, "aquarium fish")) {
            // Charged after the -10 floor, so the values can drop below it for now: 30 left and
            // 100 away gives -70. The fish's first GrowthCheck lifts that to -10 and turns growth
            // 0 into 1.
            const float e = static_cast<float>(*elapsed);
            if (!TutorialAquarium::TutorialAruariumFlg) fish->growthRestTime -= e;
            fish->timeHungry -= e;
        }
        // An empty slot still gets an object, only inactive, so that list index and slot number
        // stay in step.
        fish->gameObject()->SetActive(fish->fishGrowth != -1);
        if (Sprite* s = fish->uiSprite.Get()) {
            Vector3& sc = s->transform().localScale;
            sc.x = std::fabs(sc.x) * (Random::Range(0, 2) == 0 ? 1.0f : -1.0f);
        }
        fish->gameObject()->SetName("Fish " + std::to_string(i + 1));
        aquariumFishList.emplace_back(fish);
    }
    // The stall is charged for the time away once per scene load: a later call (after a slot
    // purchase) only builds the new fish.
    if (!catchUpDone_) {
        StallCatchUp();
        catchUpDone_ = true;
    }
}

// Only the time is reduced here. A row at 600 after 900 away holds -300, and the next
// SellFishTimeCheck pass marks it sold.
void AquariumManager::StallCatchUp() {
    for (Tbl_Aquarium_Sell& row : UserSave::UserAquariumSellList) {
        if (row.status == -1) continue;
        auto elapsed = AquariumRows::ElapsedSince(row.update_time, "stall row");
        if (!elapsed) continue;
        if (!TutorialAquarium::TutorialAruariumFlg) {
            double left = static_cast<double>(row.time_to_sell) - static_cast<double>(static_cast<float>(*elapsed));
            // Converting a double outside the int range is undefined, so a very long absence is
            // held at the lower limit before the cast.
            row.time_to_sell = left < -2147483647.0 ? -2147483647 : static_cast<int>(left);
        }
    }
}

// The sale check comes before ExclamationCheck, so a row that sells in this frame lights its mark
// in the same frame.
void AquariumManager::OnFrame() {
    DepthSortCheck();
    SellFishTimeCheck();
    NotEnoughCheck();
    configTimer -= Time::DeltaTime();
    ExclamationCheck();
    UserSave::NewTotalPlayTimeNow += Time::DeltaTime();
    UserSave::StatusFishFoodGauge -= Time::DeltaTime();
    if (UserSave::StatusFishFoodGauge < 0) UserSave::StatusFishFoodGauge = 0;
    AquaiumFishNoticeFlg = AquariumFishGrowthNotificationTimeCheck();
    AquaiumSellNoticeFlg = AquariumSellGrowthNotificationTimeCheck();
    DecorationMoveCheck();
    if (Label* l = decorationScaleCorrectUILabel.Get())
        l->text = std::to_string(static_cast<int>(DecorationPositionScaleCorrect));
}

void AquariumManager::DepthSortCheck() {
    drawOrder_.clear();
    for (auto& r : aquariumFishList)
        if (AquariumFish* f = r.Get()) drawOrder_.push_back(f);
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [](const AquariumFish* a, const AquariumFish* b) { return a->DepthScale() < b->DepthScale(); });
    int depth = 60;
    for (AquariumFish* f : drawOrder_) {
        const int d = depth++;
        if (Sprite* s = f->uiSprite.Get()) s->depth = d;
    }
    DepthSortCheck2();
}

void AquariumManager::SellFishTimeCheck() {
    sellTimeSec += Time::DeltaTime();
    // time_to_sell counts whole seconds, so frame times are gathered until they pass one second. A
    // single long frame of 3.4 s takes off 3.
    if (!(sellTimeSec > 1)) return;
    for (Tbl_Aquarium_Sell& row : UserSave::UserAquariumSellList) {
        if (row.status != 0) continue;
        if (!TutorialAquarium::TutorialAruariumFlg) row.time_to_sell -= static_cast<int>(sellTimeSec);
        // A row at exactly 0 is still selling; it becomes sold on the pass that takes it below
        // zero.
        if (row.time_to_sell < 0) {
            row.status = 1;
            row.time_to_sell = -10;
        }
    }
    sellTimeSec = 0;
}

void AquariumManager::NotEnoughCheck() {
    auto open = [](GameObject* dialog) {
        if (!dialog) return;
        // Switching off first gives a dialog that is already open a fresh activation.
        dialog->SetActive(false);
        dialog->SetActive(true);
    };
    if (NotEnoughAsset1Flg) {
        // Cleared before opening, so one request opens the dialog once rather than every frame.
        NotEnoughAsset1Flg = false;
        open(notEnoughAsset1Dialog.Get());
    }
    if (NotEnoughAsset2Flg) {
        NotEnoughAsset2Flg = false;
        open(notEnoughAsset2Dialog.Get());
    }
}

// Both marks are recomputed from the current state each frame, so they go out by themselves once
// no fish is grown or no row is sold.
void AquariumManager::ExclamationCheck() {
    bool grown = false;
    for (auto& r : aquariumFishList)
        if (AquariumFish* f = r.Get(); f && f->fishGrowth == 1) grown = true;
    bool sold = false;
    for (const Tbl_Aquarium_Sell& row : UserSave::UserAquariumSellList)
        if (row.status == 1) sold = true;
    if (GameObject* o = exclamationFish.Get()) o->SetActive(grown);
    if (GameObject* o = exclamationSell.Get()) o->SetActive(sold);
}

// Fish with 30 and 90 seconds left give 90, the time when the last one is done. GrowthCheck holds
// finished fish at -10, which keeps them distinct from the -100 that stands for no fish.
bool AquariumManager::AquariumFishGrowthNotificationTimeCheck() {
    AquaiumFishNoticeTime = -100;
    for (auto& r : aquariumFishList)
        if (AquariumFish* f = r.Get(); f && f->fishGrowth != -1)
            AquaiumFishNoticeTime = std::max(AquaiumFishNoticeTime, f->growthRestTime);
    return AquaiumFishNoticeTime != -100;
}

// Sold rows count too: SellFishTimeCheck leaves them at -10, so a stall holding only sold fish
// still returns true.
bool AquariumManager::AquariumSellGrowthNotificationTimeCheck() {
    AquaiumSellNoticeTime = -100;
    for (const Tbl_Aquarium_Sell& row : UserSave::UserAquariumSellList)
        if (row.status != -1) AquaiumSellNoticeTime = std::max(AquaiumSellNoticeTime, static_cast<float>(row.time_to_sell));
    return AquaiumSellNoticeTime != -100;
}
