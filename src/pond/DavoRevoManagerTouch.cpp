// Touch, drawing depth, the coin figure and the pond's buttons.
#include <cmath>

#include "aquarium/AquariumManager.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Engine.h"
#include "platform/Pointer.h"
#include "platform/PreferenceStore.h"
#include "pond/Cat.h"
#include "pond/DavoRevoManager.h"
#include "pond/Dog.h"
#include "pond/ExDecorationItem.h"
#include "online/RankingManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/AudioManager.h"
#include "shell/GameScene.h"
#include "shell/LoadingManager.h"
#include "shell/ScreenFadeManager.h"

using namespace Platform;

namespace {
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
float Distance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

// Moves the shown figure towards the real one by a tenth of the gap plus 1 a call. From 0 to 100
// it goes to 11, then 20.9, and so on.
void DavoRevoManager::CoinCheck() {
    const float c = static_cast<float>(UserSave::StatusCoin);
    if (nowCoin < c) {
        nowCoin += std::fabs(std::fabs(c) - std::fabs(nowCoin)) / 10 + 1;
        // The extra 1 lets the figure arrive instead of creeping closer for ever, and this limit
        // stops it from running past the target.
        if (nowCoin > c) nowCoin = c;
    }
    if (nowCoin > c) {
        nowCoin -= std::fabs(std::fabs(c) - std::fabs(nowCoin)) / 10 + 1;
        if (nowCoin < c) nowCoin = c;
    }
    const long long shown = static_cast<long long>(nowCoin);
    // The text is rewritten only when the whole number changes, or when the label is still empty.
    if (coinUILabel && (shown != shownCoin || coinUILabel->text.empty())) {
        shownCoin = shown;
        coinUILabel->text = std::to_string(shown);
    }
}

void DavoRevoManager::TapCheck() {
    if (Pointer::DownThisFrame()) {
        mousePos = Pointer::WorldPosition();
        const Vector2 p = Pointer::ScreenPosition();
        if (GameObject* hit = FindPointerTarget(Engine::Current(), p.x, p.y)) {
            // The targets are matched by their object names in the scene, so renaming one there,
            // odd spelling included, breaks its tap.
            if (hit->Name() == "DogDush Button") {
                if (Dog* d = dog ? dog->GetComponent<Dog>() : nullptr) d->DogDashButton(mousePos.x, mousePos.y, mousePos.z);
            } else if (hit->Name() == "Dog Food" && !UserSave::NewUser2List.empty()) {
                int& food = UserSave::NewUser2List[0].dog_food;
                // The bowl holds at most 2, so further taps leave it at 2 but still play the
                // sound.
                food = std::min(2, food + 1);
                AudioManager::Play(Audio::se_esa);
            }
        }
    }
    // Release is tested first, so the frame in which the finger lifts counts no stroke.
    if (Pointer::UpThisFrame()) {
        strokeDown = false;
    } else if (strokeDown && dog) {
        const Vector3 dogWorld = dog->transform().Position();
        mousePos = Pointer::WorldPosition();
        // The pointer is put on the dog's own depth, as Distance also measures z and a gap there
        // would make the dog seem too far away.
        mousePos.z = dogWorld.z;
        // A stroke counts after a move of more than 0.2 since the last one, within 0.7 of the dog.
        // A finger held still therefore adds nothing.
        if (Distance(mousePos, strokePosition) > 0.2f && Distance(mousePos, dogWorld) < 0.7f) {
            if (Dog* d = dog->GetComponent<Dog>()) d->StrokeButton();
            strokePosition = mousePos;
        }
    }
}

void DavoRevoManager::DogStrokeCount() {
    UserSave::DogStroke += 1;
    // No flush: strokes come many a second; the next save flushes them.
    RankingManager::RankingDogStrokeWeek.Set(RankingManager::RankingDogStrokeWeek.Get() + 1);
    RankingManager::RankingDogStrokeDaily.Set(RankingManager::RankingDogStrokeDaily.Get() + 1);
}

// Orders the fish by height, then sets depth and size from that order. A lower fish is treated as
// nearer: drawn in front and larger.
void DavoRevoManager::DepthSortCheck() {
    if (fishList.empty()) return;
    // Raw pointers for the sort (a reference's lock costs more than the comparison).
    const size_t n = fishList.size();
    // Up to 64 fish fit in the stack arrays. Larger ponds use the heap, and both blocks are freed
    // below once they are no longer needed.
    Fish* order[64];
    Fish** fish = n <= 64 ? order : new Fish*[n];
    // The heights beside them, so the n^2/2 comparisons read no fish.
    float heights[64];
    float* y = n <= 64 ? heights : new float[n];
    for (size_t k = 0; k < n; ++k) {
        // An empty reference keeps its position in the order and is skipped by the comparisons and
        // by the writes.
        fish[k] = fishList[k].Get();
        y[k] = fish[k] ? fish[k]->transform().localPosition.y : 0.0f;
    }
    // Largest y first: each position against every later one, swapped when it is lower.
    bool moved = false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (fish[i] && fish[j] && y[i] < y[j]) {
                std::swap(fish[i], fish[j]);
                // Heights must move together with their fish, or later comparisons would judge a
                // fish by another one's height.
                std::swap(y[i], y[j]);
                moved = true;
            }
    if (y != heights) delete[] y;
    for (size_t k = 0; k < n; ++k) {
        Fish* f = fish[k];
        // The sorted order is stored back, so the next call starts nearly in order. A position in
        // fishList is thus no slot number; fishNumber keeps that.
        if (moved && f) fishList[k] = f;
        if (!f) continue;
        Vector3& p = f->transform().localPosition;
        // Eggs share one depth, 29, behind the other fish, whose depths start at 30.
        if (f->fishGrowth == 0) {
            if (f->uiSprite) f->uiSprite->depth = 29;
            p.z = 0.1f;
        } else {
            if (f->uiSprite) f->uiSprite->depth = 30 + static_cast<int>(k);
            p.z = -0.1f * static_cast<float>(k);
        }
        // Size follows height: y of 115 gives 0.8, 0 gives 1.025 and -115 gives 1.25.
        const float s = (230 - (p.y + 115)) / 230 * 0.45f + 0.8f;
        Vector3& sc = f->transform().localScale;
        // The sign of x is kept because it holds the direction the fish faces.
        sc = {sc.x < 0 ? -s : s, s, 1};
    }
    if (fish != order) delete[] fish;
    if (placementItemWaterUISprite) {
        const int w = UserSave::MyWaterFilterType();
        // Filter types 10 and 15 are drawn at 90, in front of the first 60 fish positions; the
        // others lie at 27, behind even the eggs.
        placementItemWaterUISprite->depth = (w == 10 || w == 15) ? 90 : 27;
    }
    DepthSortCheck2();
}

void DavoRevoManager::DepthSortCheck2() {
    // Decorations, the dog and the cat sort among themselves; each creature by its first motion
    // sprite, and its other motion sprites take that one's depth.
    Dog* d = dog ? dog->GetComponent<Dog>() : nullptr;
    Cat* c = cat ? cat->GetComponent<Cat>() : nullptr;
    Sprite* dogFirst = d && !d->motionSpriteList.empty() ? d->motionSpriteList[0].Get() : nullptr;
    Sprite* catFirst = c && !c->motionSpriteList.empty() ? c->motionSpriteList[0].Get() : nullptr;
    // Has to run before the loops below, which copy the depth it gives to the first sprite. Either
    // entry may be null when the dog or cat is absent or has no sprites.
    DecorationDepthSort({dogFirst, catFirst});
    if (dogFirst)
        for (const auto& s : d->motionSpriteList)
            if (s) s->depth = dogFirst->depth;
    if (catFirst)
        for (const auto& s : c->motionSpriteList)
            if (s) s->depth = catFirst->depth;
}

void DavoRevoManager::AquariumButton() {
    // A second tap while the change is under way stops here, so the save and the scene change are
    // not started twice.
    if (AquariumManager::SceneChange) return;
    AquariumManager::SceneChange = true;
    TutorialAquarium::TutorialNext();
    // The state is saved before the change begins and after the tutorial has moved on.
    Save();
    LoadingManager::SceneChangeStart(GameScene::Aquarium);
    if (!DebugMode) {
        Morva::WebService::CommonHistory h;
        h.type = 14;
        h.string01 = Utility::GenerateId.Get();
        h.string02 = UserSave::DogName;
        h.int01 = 1;
        h.int02 = TutorialAquarium::TutorialAruariumFlg ? 1 : 0;
        h.int30 = Utility::VersionCode();
        Morva::WebService::Service::InsertCommonHistory(h);
    }
}

void DavoRevoManager::AquariumTutotorialButton1() { EggGenerateButton(); }

// Gives the growth and effect of item 1 without laying eggs, using stock or saving.
void DavoRevoManager::AquariumTutotorialButton2() {
    for (const Ref<Fish>& f : fishList)
        if (f) f->growthRestTime = -1;
    if (GameObject* e = effectItemHaste.Get()) {
        e->SetActive(false);
        e->SetActive(true);
    }
    AudioManager::Play(Audio::se_new_iem_use);
}

void DavoRevoManager::TutorialEnd() {
    // Set around the egg laying so that no video is scheduled by it.
    eggVideoFlg = true;
    EggGenerateButton();
    eggVideoFlg = false;
    Show(tutorialFoodEffect1, true);
    Show(tutorialFoodEffect2, true);
    Show(tutorialFoodEffect3, true);
    // The gift is added in memory only and is kept by the next save.
    UserSave::StatusConsumeItemHasteGrowthHave += 1;
}

void DavoRevoManager::TutorialFinish() {
    fishTutorialIconFlg = true;
    if (!fishList.empty() && fishList[0]) taFish = fishList[0]->gameObject();
}

void DavoRevoManager::TutorialMedicine() {
    Show(tutorialFoodEffect4, true);
    Show(tutorialFoodEffect5, true);
    Show(tutorialFoodEffect6, true);
}

// The stored value turns from 0 to 1 on the first close, so the help dialog opens once.
void DavoRevoManager::LoginBonusClose() {
    if (SocialHelp.Get() == 0) {
        SocialHelp.Set(1);
        Show(socialHelpDialog, true);
    }
}

// Switches between two objects that are never both shown by it. The half second set in configTimer
// makes quick repeated presses count once.
void DavoRevoManager::ConfigButton() {
    if (configTimer > 0) return;
    configTimer = 0.5f;
    if (configOpen && configOpen->ActiveSelf()) {
        Show(configOpen, false);
        Show(configClose, true);
    } else {
        Show(configOpen, true);
        Show(configClose, false);
    }
}

// Steps through two help pages, one for each opening: 0 shows the first, 1 the second, and from 2
// on nothing is shown. Without an active bonus effect the step is not used up.
void DavoRevoManager::ShopDialogButton() {
    if (!bonuseffect || !bonuseffect->ActiveSelf()) return;
    if (UserSave::ShopFirstOpen.Get() == 1) {
        Show(shopHelp2, true);
        UserSave::ShopFirstOpen.Set(2);
        PreferenceStore::Save();
    } else if (UserSave::ShopFirstOpen.Get() == 0) {
        Show(shopHelp, true);
        UserSave::ShopFirstOpen.Set(1);
        PreferenceStore::Save();
    }
}

void DavoRevoManager::BonusEffectCloseButton() {
    // The value climbs by one for each close, from 0 to 1 to 2, and then stays at 2.
    const int b = UserSave::BonusEffect.Get();
    if (b == 1) UserSave::BonusEffect.Set(2);
    else if (b == 0) UserSave::BonusEffect.Set(1);
    PreferenceStore::Save();
    Show(bonuseffect, false);
    Show(bonuseffectDialog, true);
}

void DavoRevoManager::PictureBookOpen() {
    if (UserSave::PictureBookFirstOpen.Get() == 0) {
        Show(pictureBookFirstOpenIcon, true);
        UserSave::PictureBookFirstOpen.Set(1);
        PreferenceStore::Save();
    }
}

void DavoRevoManager::ResetButton() {
    // Saved first: catches have already written their counts, so a reload from an unsaved
    // state would hand back coins spent and fish already caught.
    Save();
    // The callback captures nothing, so it does not depend on this manager still existing when the
    // fade ends.
    ScreenFadeManager::Instance()->FadeOut(0.2f, Color::Black(), [] {
        if (Engine::Exists()) Engine::Current().LoadScene(GameScene::Game);
    });
}

void DavoRevoManager::DebugDiamondPlus() {
    if (!UserSave::NewUser2List.empty()) UserSave::NewUser2List[0].int02 += 100;
}

void DavoRevoManager::DeveloperAchieveRun() {
#ifdef VQ_DEVELOPER_BUILD
    // Even in a developer build the run does nothing unless the user is registered as a developer.
    if (!AquariumManager::IsDeveloperUser()) return;
    // Each pair is the two arguments for AchieveJudge. Those with 6 match the calls made when
    // items 1 to 3 are used.
    static const int judges[12][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                      {6, 1}, {6, 2}, {6, 3}, {7, 4}, {7, 5}, {7, 6}};
    // Forty rounds of twelve pairs make 480 judgements in one call.
    for (int k = 0; k < 40; ++k)
        for (const auto& j : judges) AchieveJudge(j[0], j[1]);
#endif
}
