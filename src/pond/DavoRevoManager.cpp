// Life cycle and the frame loop of the pond.
#include "pond/DavoRevoManager.h"

#include "aquarium/AquariumManager.h"
#include <algorithm>
#include <climits>

#include "data/MasterSave.h"
#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/Pointer.h"
#include "online/RankingManager.h"
#include "progression/ExAchieveManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/MainManager.h"

using namespace Platform;

namespace {
// References the scene leaves empty are skipped, so callers need no null check.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
} // namespace

void DavoRevoManager::OnCreated() {
    Time::SetTargetFrameRate(60);
    ServerKeyGet::GetKey();
    AquariumManager::SceneChange = false;
    // Only ever hides the panel: with either switch on, it stays as the scene set it.
    if (!DebugMode && !DataNotSend) Show(debugPanel, false);
}

void DavoRevoManager::FirstFrameHelpDialogs() {
    // An empty dog name marks a new player. Setting both help marks to 1 here makes the two checks
    // at the end fail, so their dialogs don't open over the tutorial.
    if (UserSave::DogName.empty()) {
        Show(tutorialManager, true);
        TutorialFlg = true;
        SlideHelp.Set(1);
        DiamondHelp.Set(1);
    } else {
        if (SocialHelp.Get() == 0) {
            SocialHelp.Set(1);
            Show(socialHelpDialog, true);
        }
        // Value 2 is set elsewhere; 3 then keeps the notice from showing again. The step from 0 to
        // 1 above can't reach this branch in the same run.
        if (SocialHelp.Get() == 2) {
            Show(scocialNoticeEffectParent, true);
            SocialHelp.Set(3);
        }
    }
    if (SlideHelp.Get() == 0) {
        SlideHelp.Set(1);
        // Preference properties are written without a flush, so the mark is flushed before the
        // dialog opens.
        PreferenceStore::Save();
        Show(slideHelpDialog, true);
    }
    if (DiamondHelp.Get() == 0) {
        DiamondHelp.Set(1);
        PreferenceStore::Save();
        Show(diamondHelpDialog, true);
    }
}

// Rebuilds the scene from the saved state in a fixed order: fish and decorations first, then the
// time away, then the prompts and markers. A video gift left unpaid is picked up last, once the
// rest is in place.
void DavoRevoManager::OnFirstFrame() {
    nowCoin = static_cast<float>(UserSave::StatusCoin);
    if (coinUILabel) coinUILabel->text = std::to_string(static_cast<int>(nowCoin));
    FirstFrameHelpDialogs();
    if (!UserSave::NewUser2List.empty())
        UserSave::NewTotalPlayTimeNow = static_cast<float>(UserSave::NewUser2List[0].new_total_playtime);
    FishGenerate();
    PlacementAndDecorationsSet();
    if (UserSave::IsDataBaseHave()) OfflineCatchUp();
    const int h = UserSave::MyHouseType();
    // Same formula as Cat::MotionEnd. It runs after the catch-up, so it replaces whatever
    // countdown that left.
    catNextTimer = (static_cast<float>(h) * 0.1f + 1) * 300;
    Show(cat, false);
    RankingManager::DayJudge();
    // 0 means not seeded yet. A server setting of 5 stores 6; a setting of -1 stores 0, so the
    // next start seeds again.
    if (AppRateCount.Get() == 0) {
        // A server setting near the int limit must not wrap to a negative count.
        const long long seed = static_cast<long long>(ServerKeyGet::ServerRateIncentiveAgain.Get()) + 1;
        AppRateCount.Set(static_cast<int>(std::clamp<long long>(seed, INT32_MIN, INT32_MAX)));
    }
    if (GameObject* d = dog.Get()) d->transform().localPosition = UserSave::DogPosition;
    // 0 shows the effect alone, 1 adds the shop marks, and other values show nothing.
    const int bonus = UserSave::BonusEffect.Get();
    if (bonus == 0) Show(bonuseffect, true);
    if (bonus == 1) {
        for (auto& o : shopHelpBonusList) Show(o, true);
        Show(bonuseffect, true);
    }
    // These flags are static and outlive scene loads, so leftovers from an earlier visit to the
    // pond are cleared here.
    BillingFlg = VideoFlg = RateSelectFlg = false;
    Show(aquariumButton, UserSave::TutorialAquariumStatus.Get() != 0);
    AquariumRestFirstJudge();
    if (ExAchieveManager* ex = exAchieveManager.Get()) ex->InstanceSet();
    SlotBoardRoutine(0);
    DeveloperAchieveRun();
    MainManager::LoadInterstitial();
    VideoGiftResume();
}

// Steps run in the numbered order, and step 15 can end the frame early. New steps placed after it
// are skipped on such a frame; those before it run every time.
void DavoRevoManager::OnFrame() {
    const float dt = Time::DeltaTime();
    lastFrameCutShort = false;
    FishFoodGaugeCheck();                                    // 1
    CoinCheck();                                             // 2
    TapCheck();                                              // 3
    DogLoveGaugeCheck();                                     // 4
    DogFoodCheck();                                          // 5
    CatAttackCheck();                                        // 6
    DecorationItemMoving();                                  // 7
    ExDecorationItemMoving();                                // 8
    ConsumeItemNumCheck();                                   // 9
    FishFoodCheck();                                         // 10
    PlacementItemCheck();                                    // 11
    configTimer -= dt;                                       // 12
    FishPlusCheck();                                         // 13
    FeverGageCheck();                                        // 14
    if (FishAddGenerateFlg) {                                // 15
        FishAddGenerateCheck();
        // Cleared after the call, so a request raised during the check is dropped too. The return
        // leaves out steps 16 to 25: this frame's dt is not added to either play time, and pointer
        // changes don't reach TapFlg.
        FishAddGenerateFlg = false;
        lastFrameCutShort = true;
        return;
    }
    UserSave::StatusPlayTime += dt;                          // 16
    VideoResultCheck();                                      // 17
    UserSave::NewTotalPlayTimeNow += dt;                     // 18
    GrowthNoticeFlg = FishGrowthNotificationTimeCheck();     // 19
    // Read once so that steps 20 and 24 agree, even if a step between them changes the status.
    const bool aquariumOpen = UserSave::TutorialAquariumStatus.Get() != 0;
    if (aquariumOpen) Show(aquariumButton, true);            // 20
    else Show(highQualityUseButtonGuard, true);
    AquariumRestCheck();                                     // 21
    AquariumManager::AquaiumFishNoticeFlg = AquariumFishGrowthNotificationTimeCheck();  // 22
    AquariumManager::AquaiumSellNoticeFlg = AquariumSellGrowthNotificationTimeCheck();  // 23
    if (!aquariumOpen) Show(helpAquariumRock, true);         // 24
    // Press is handled before release, so a tap that begins and ends within one frame leaves
    // TapFlg false.
    if (Pointer::DownThisFrame()) TapFlg = true;             // 25
    if (Pointer::UpThisFrame()) TapFlg = false;
}

// Places what follows something else, after the frame's movement: the affection gauge over the dog
// and the arrows over the tutorial fish.
void DavoRevoManager::OnLateFrame() {
    GameObject* d = dog.Get();
    if (d && dogLoveGaugeUISprite) {
        if (GameObject* parent = dogLoveGaugeUISprite->gameObject()->Parent()) {
            Vector3 p = d->transform().Position();
            p.y += 0.6f;
            // The gauge takes x and y from the dog, 0.6 higher, but keeps its own z, so following
            // the dog doesn't change its depth.
            p.z = parent->transform().Position().z;
            parent->transform().SetPosition(p);
        }
    }
    // Kept in local coordinates because OnFirstFrame restores it as localPosition; a world
    // position would misplace the dog under a moved parent.
    if (d) UserSave::DogPosition = d->transform().localPosition;
    DepthSortCheck();
    if (TutorialAquarium::TutorialAruariumFlg && taFish && taArrow) taArrow->transform().SetPosition(taFish->transform().Position());
    Show(taFirstArrow, fishTutorialIconFlg);
    if (taFish && taFirstArrow) taFirstArrow->transform().SetPosition(taFish->transform().Position());
    // Closes the batch that this frame's catches share, so it stays at the end of the frame.
    CommitCatches();
}

// Maps the names that buttons call to methods. The keys are plain strings the compiler can't check
// against their callers, so renaming one breaks its button without a build error; keep the odd
// spellings as they are.
const MethodTable* DavoRevoManager::Methods() const {
    static const MethodTable table{
        {"EggGenerateButton", Method(&DavoRevoManager::EggGenerateButton)},
        {"FishFoodSetButton", Method(&DavoRevoManager::FishFoodSetButton)},
        {"AquariumButton", Method(&DavoRevoManager::AquariumButton)},
        {"AquariumTutotorialButton1", Method(&DavoRevoManager::AquariumTutotorialButton1)},
        {"AquariumTutotorialButton2", Method(&DavoRevoManager::AquariumTutotorialButton2)},
        {"TutorialEnd", Method(&DavoRevoManager::TutorialEnd)},
        {"TutorialFinish", Method(&DavoRevoManager::TutorialFinish)},
        {"TutorialMedicine", Method(&DavoRevoManager::TutorialMedicine)},
        {"LoginBonusClose", Method(&DavoRevoManager::LoginBonusClose)},
        {"ConfigButton", Method(&DavoRevoManager::ConfigButton)},
        {"ShopDialogButton", Method(&DavoRevoManager::ShopDialogButton)},
        {"BonusEffectCloseButton", Method(&DavoRevoManager::BonusEffectCloseButton)},
        {"PictureBookOpen", Method(&DavoRevoManager::PictureBookOpen)},
        {"ResetButton", Method(&DavoRevoManager::ResetButton)},
        {"OutItemShopFishBuy", Method(&DavoRevoManager::OutItemShopFishBuy)},
        {"VideoJudge", Method(&DavoRevoManager::VideoJudge)},
        {"VideoShow", Method(&DavoRevoManager::VideoShow)},
        {"GetItem", Method(&DavoRevoManager::GetItem)},
        {"ResultVideoJudge", Method(&DavoRevoManager::ResultVideoJudge)},
        {"RatePositive", Method(&DavoRevoManager::RatePositive)},
        {"RateNegative", Method(&DavoRevoManager::RateNegative)},
        {"RateNeutral", Method(&DavoRevoManager::RateNeutral)},
        {"ConsumeItemUse", Method(&DavoRevoManager::ConsumeItemUse)},
        {"ConsumeItemSet", Method(&DavoRevoManager::ConsumeItemSet)},
        {"DecorationItemOn", Method(&DavoRevoManager::DecorationItemOn)},
        {"DecorationItemOff", Method(&DavoRevoManager::DecorationItemOff)},
        {"ExDecorationItemOn", Method(&DavoRevoManager::ExDecorationItemOn)},
        {"ExDecorationItemOff", Method(&DavoRevoManager::ExDecorationItemOff)},
#ifdef VQ_DEVELOPER_BUILD
        // Developer operations: reachable by name only in a developer build, no button ships.
        {"DogLoveReset", Method(&DavoRevoManager::DogLoveReset)},
        {"DogNameReset", Method(&DavoRevoManager::DogNameReset)},
#endif
    };
    // The table is a function static, built on the first call and shared by all instances, so the
    // pointer stays valid after the call.
    return &table;
}
