// The aquarium controller: saving, pause and resume, presents and the settings buttons.
#include <climits>

#include "aquarium/AquariumFish.h"
#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumRows.h"
#include "aquarium/PondShared.h"
#include "aquarium/PurchaseGrantTable.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "pond/DavoRevoManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/GameScene.h"
#include "shell/LoadingManager.h"

using namespace Platform;

void AquariumManager::SaveAquariumFishAll() {
    UserSave::SaveScope scope;
    for (auto& r : aquariumFishList)
        if (AquariumFish* f = r.Get()) AquariumRows::SaveFish(*f);
    scope.Commit();
}

void AquariumManager::SaveAquariumSellAll() {
    UserSave::SaveScope scope;
    for (Tbl_Aquarium_Sell& row : UserSave::UserAquariumSellList) AquariumRows::SaveSell(row);
    scope.Commit();
}

// Gathers the whole state in one scope. The fish and stall saves open scopes of their own inside
// it, so the calls nest.
void AquariumManager::SaveRows() {
    UserSave::SaveScope scope;
    // The running play time is copied into the currency record before SaveUserAll, so that the
    // value written is the current one. Without a loaded record this step is skipped.
    if (Tbl_New_User_2* c = AquariumRows::Currency())
        c->new_total_playtime = UserSave::Truncate(UserSave::NewTotalPlayTimeNow);
    UserSave::SaveUserAll();
    UserSave::SaveDog();
    SaveAquariumFishAll();
    SaveAquariumSellAll();
    scope.Commit();
}

void AquariumManager::Save() {
    SaveRows();
    PreferenceStore::Save();
    // In debug mode the rows and preferences are still stored; just the feeding history is not
    // sent.
    if (DavoRevoManager::DebugMode) return;
    if (food1UseCount > 0 || food2UseCount > 0) {
        Morva::WebService::CommonHistory h;
        h.type = 15;
        h.string01 = Utility::GenerateId.Get();
        h.string02 = UserSave::DogName;
        h.int01 = food1UseCount;
        h.int02 = food1UseNum;
        h.int03 = food2UseCount;
        h.int04 = food2UseNum;
        h.int30 = Utility::VersionCode();
        Morva::WebService::Service::InsertCommonHistory(h);
    }
}

void AquariumManager::OnAppPause(bool paused) {
    if (paused) {
        Save();
        UserSave::PauseTime.Set(Morva::TimeCustom::DefaultTimeText(WallClock::LocalNow()));
        // Save has already flushed the preferences, but before PauseTime was set, so a second
        // flush is needed to keep the pause time if the app is ended while paused.
        PreferenceStore::Save();
        return;
    }
    Resume();
}

// Coming back reloads the aquarium scene, with three exceptions: the tutorial is running, a
// billing screen caused the pause, or a video did and the player was away for at most 600 seconds.
// After a video, 600 seconds keeps the scene and 601 reloads it. Without a video the time away is
// not looked at.
void AquariumManager::Resume() {
    bool reload = !TutorialAquarium::TutorialAruariumFlg;
    if (reload && PondShared::BillingFlg) reload = false;
    if (reload && PondShared::VideoFlg) {
        // With no pause time stored, now is used, so the time away comes out near zero and the
        // scene stays.
        if (UserSave::PauseTime.Get().empty())
            UserSave::PauseTime.Set(Morva::TimeCustom::DefaultTimeText(WallClock::LocalNow()));
        float away = static_cast<float>(AquariumRows::ElapsedSinceText(UserSave::PauseTime.Get(), "pause"));
        if (away <= 600) reload = false;
    }
    // Both marks count for one return only. Left set, they would hold back the reload after the
    // next ordinary pause.
    PondShared::BillingFlg = false;
    PondShared::VideoFlg = false;
    if (reload) Engine::Current().LoadScene(GameScene::Aquarium);
}

void AquariumManager::OnAppQuit() { Save(); }

// Adds a present to the balances in memory, then stores them through Commit. Only present type 1
// is handled. Types that give nothing return before the commit, so nothing is written for them.
void AquariumManager::GetGift(int presentType, int elementId, int elementVolume) {
    if (presentType != 1) return;
    // A slot pack's volume is not read.
    if (elementVolume < 1 && static_cast<ElementType>(elementId) != ElementType::FishPlus) {
        Debug::LogWarning("Aquarium: a present of " + std::to_string(elementVolume) + " is ignored");
        return;
    }
    auto add = [elementVolume](int& v) { v = AquariumRows::SaturatingAdd(v, elementVolume); };
    Tbl_New_User_2* c = AquariumRows::Currency();
    bool slots = false;
    switch (static_cast<ElementType>(elementId)) {
    case ElementType::Coin: add(UserSave::StatusCoin); break;
    case ElementType::ItemHasteGrowth: add(UserSave::StatusConsumeItemHasteGrowthHave); break;
    case ElementType::ItemSuperGrowth: add(UserSave::StatusConsumeItemSuperGrowthHave); break;
    case ElementType::ItemFeverGrowth: add(UserSave::StatusConsumeItemFeverGrowthHave); break;
    case ElementType::ItemDogsBone: add(UserSave::StatusConsumeItemDogsBoneHave); break;
    case ElementType::FishPlus:
        // With the packs already at their maximum the present ends here, with no change and no
        // save.
        if (UserSave::StatusFishMaxBuy >= SlotPack::MaxPacks) return;
        slots = true;
        break;
    case ElementType::Special: return;
    case ElementType::ItemGrowthThree:
        // The volume goes to each of the three items: a volume of 2 gives two of each, six in all.
        add(UserSave::StatusConsumeItemHasteGrowthHave);
        add(UserSave::StatusConsumeItemSuperGrowthHave);
        add(UserSave::StatusConsumeItemFeverGrowthHave);
        break;
    // Without a currency record this and the cases below add nothing, yet the commit still runs.
    case ElementType::ItemRareFeverGrowth: if (c) add(c->rare_fever_growth_have); break;
    case ElementType::ItemHighQualityGrowth: if (c) add(c->high_quality_growth_have); break;
    case ElementType::Asset1: if (c) add(c->status_asset1); break;
    case ElementType::Asset2: if (c) add(c->status_asset2); break;
    case ElementType::Diamond: if (c) add(c->int02); break;
    default: return;
    }
    // What a present gives is stored at once; a slot pack is the shop's, its rows saved with it.
    AquariumRows::Commit([slots] {
        if (slots) SlotPack::Add();
    });
}

void AquariumManager::GameButton() {
    if (SceneChange) return;
    // Set before saving, so a second press cannot save again or start a second scene change.
    SceneChange = true;
    Save();
    LoadingManager::SceneChangeStart(GameScene::Game);
}

void AquariumManager::ConfigButton() {
    // Presses within the half second after a switch are ignored, which keeps a double tap from
    // opening and closing the panel at once.
    if (configTimer > 0) return;
    configTimer = 0.5f;
    GameObject* open = configOpen.Get();
    GameObject* close = configClose.Get();
    if (open && open->ActiveSelf()) {
        open->SetActive(false);
        if (close) close->SetActive(true);
    } else {
        if (open) open->SetActive(true);
        if (close) close->SetActive(false);
    }
}

void AquariumManager::ConfigButtonSoundChange() {
    // The stored value works as a mute mark: 0 is sound on with listener volume 1, and any other
    // value is sound off with listener volume 0. BuildHud picks the first sprite by the same rule.
    if (UserSave::SoundVolume.Get() != 0) {
        UserSave::SoundVolume.Set(0);
        AudioListener::SetVolume(1);
        if (Sprite* s = soundUISprite.Get()) s->spriteName = onSprite;
    } else {
        UserSave::SoundVolume.Set(1);
        AudioListener::SetVolume(0);
        if (Sprite* s = soundUISprite.Get()) s->spriteName = offSprite;
    }
}

namespace {
// Any stored value other than 1 becomes 1, so a switch never ends up outside 0 and 1.
void ToggleNotice(const PrefInt& key) { key.Set(key.Get() == 1 ? 0 : 1); }
} // namespace

void AquariumManager::ConfigButtonPushNotice() { ToggleNotice(UserSave::KeyFishFoodNotice); }
void AquariumManager::ConfigButtonDogLovePushNotice() { ToggleNotice(UserSave::KeyDogLoveNotice); }
void AquariumManager::ConfigButtonFishGrowthPushNotice() { ToggleNotice(UserSave::KeyFishGrowthNotice); }

void AquariumManager::SocialButton() {
    if (GameObject* o = socialHelpDialog.Get()) o->SetActive(false);
}
