// The dog's affection and gum, the bowl, strokes, learned motions, and the cat's visits seen
// from the pond.
#include <algorithm>

#include "data/UserSave.h"
#include "framework/Debug.h"
#include "platform/Clock.h"
#include "pond/Cat.h"
#include "pond/DavoRevoManager.h"
#include "progression/FishAchieveManager.h"
#include "progression/TutorialAquarium.h"

using namespace Platform;

namespace {
// Acts on a change of state alone, so it can be called every frame without switching the object
// again.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get(); g && g->ActiveSelf() != on) g->SetActive(on);
}
void Restart(GameObject* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}
// Stages 1 to 3 on an active object count as growing; an emptied slot at -1 and stage 4 do not.
// The caller must have checked the reference.
bool Growing(const Fish& f) {
    return f.gameObject()->ActiveSelf() && f.fishGrowth >= 1 && f.fishGrowth <= 3;
}
// Null when the pond has no cat object or the object carries no Cat component, so callers test one
// pointer for both cases.
Cat* CatOf(const Ref<GameObject>& cat) {
    GameObject* g = cat.Get();
    return g ? g->GetComponent<Cat>() : nullptr;
}
} // namespace

// Limits a frame's step at both ends, so a long pause between frames cannot drain the affection or
// use up the cat's waiting time in one go.
float DavoRevoManager::TimerStep() { return std::clamp(Time::DeltaTime(), 0.0f, MaxTimerStep); }

// Refills the affection along with the gum time, so the gauge is full when the gum starts to
// protect it.
void DavoRevoManager::DogGumStart() {
    UserSave::StatusConsumeItemDogsBoneTime = UserSave::FixDogBoneTimeMax;
    UserSave::DogLove = UserSave::FixDogLoveMax;
}

GameObject* DavoRevoManager::DogLoveGaugeParent() const {
    const Sprite* s = dogLoveGaugeUISprite.Get();
    return s ? s->gameObject()->Parent() : nullptr;
}

void DavoRevoManager::DogLoveGaugeCheck() {
    const float dt = TimerStep();
    float& love = UserSave::DogLove;
    float& gum = UserSave::StatusConsumeItemDogsBoneTime;
    // Affection falls by one per second, but stands still while gum time is left.
    if (gum <= 0) love -= dt;
    if (love < 0) love = 0;
    if (Sprite* g = dogLoveGaugeUISprite.Get()) g->fillAmount = std::min(1.0f, love / UserSave::FixDogLoveMax);
    // The gum time goes on falling once it has run out; only its sign is read.
    gum -= dt;
    const bool chewing = gum > 0;
    Show(dogBone, chewing);
    Show(dogBoneGaugeParent, chewing);
    if (Sprite* g = dogBoneGaugeUISprite.Get()) g->fillAmount = chewing ? std::min(1.0f, gum / UserSave::FixDogBoneTimeMax) : 0;
    // The text is rebuilt when the whole second changes: 59.9 and 59.2 both give 59 and leave the
    // label alone. When the gum ends, -2 differs from the last value shown and causes one final
    // write of 00:00.
    const long long whole = chewing ? static_cast<long long>(gum) : -2;
    if (Label* l = dogBonedHeaderUILabel.Get(); l && whole != shownGumSeconds) {
        shownGumSeconds = whole;
        l->text = FoodTimeText(gum);
    }
    if (Label* l = dogNameUILabel.Get(); l && l->text != UserSave::DogName) l->text = UserSave::DogName;
}

void DavoRevoManager::DogFoodCheck() {
    Sprite* bowl = dogFoodUISprite.Get();
    if (!bowl || UserSave::NewUser2List.empty()) return;
    int n = UserSave::NewUser2List[0].dog_food;
    if (n < 0 || n > 2) {
        // A damaged count shows the nearest bound; the stored value is left to the game's own steps.
        if (loggedBowlCount != n) {
            // The value is remembered, so the same damaged count is logged once and not on each
            // call.
            loggedBowlCount = n;
            Debug::LogWarning("DogFoodCheck: dog_food " + std::to_string(n) + " is outside 0..2; the bowl shows " +
                              (n < 0 ? "0" : "2"));
        }
        n = std::clamp(n, 0, 2);
    }
    GameObject* g = bowl->gameObject();
    // No food hides the bowl; 1 and 2 pick the sprite at that index, and a list too short for the
    // index keeps the old picture.
    if (n == 0) {
        if (g->ActiveSelf()) g->SetActive(false);
        return;
    }
    if (static_cast<size_t>(n) < dogFoodSpriteList.size() && bowl->spriteName != dogFoodSpriteList[static_cast<size_t>(n)])
        bowl->spriteName = dogFoodSpriteList[static_cast<size_t>(n)];
    if (!g->ActiveSelf()) g->SetActive(true);
}

void DavoRevoManager::CatAttackCheck() {
    if (TutorialFlg || TutorialAquarium::TutorialAruariumFlg) return;
    // The time stands still during either tutorial because of the return above. If the cat is busy
    // when it runs out, the value stays negative and a later call starts the visit.
    catNextTimer -= TimerStep();
    if (!(catNextTimer < 0)) return;
    Cat* c = CatOf(cat);
    if (c && !c->job) {
        // Two separate even draws choose among four combinations for the visit.
        const bool up = Random::Range(0, 2) == 0;
        const bool right = Random::Range(0, 2) == 0;
        c->FirstSet(up, right);
    }
}

void DavoRevoManager::CatForceAttack(int visits) {
    if (Cat* c = CatOf(cat)) c->ForceAttack(visits);
    else Debug::LogWarning("CatForceAttack: the pond has no cat; the missed visits are not replayed");
}

// True means the cat gets through: something is growing and affection is at half or less. If the
// maximum were 3000, 1500 would let it in and 1501 would not. A false result is counted as a
// repelled visit, also when nothing is growing.
bool DavoRevoManager::CatAttackJudge() {
    bool growing = false;
    for (const Ref<Fish>& f : fishList)
        if (f && Growing(*f)) {
            growing = true;
            break;
        }
    if (growing && UserSave::DogLove <= UserSave::FixDogLoveMax / 2) return true;
    FishAchieveManager::AchieveRepulse.Set(FishAchieveManager::AchieveRepulse.Get() + 1);
    AchieveJudge(1, 0);
    return false;
}

// Spoils growing fish in list order until max is reached; a max of zero or less spoils none.
void DavoRevoManager::CatAttack(int max) {
    int spoiled = 0;
    for (const Ref<Fish>& ref : fishList) {
        if (spoiled >= max) break;
        Fish* f = ref.Get();
        if (!f || !Growing(*f)) continue;
        // Read before Initialize and handed back to it, so the spoiled fish stays in its place.
        const Vector3 p = f->transform().localPosition;
        f->Initialize(f->fishNumber, 201, 4, p.x, p.y, 0);
        EffectSpawn(sprayEffect.Get(), f->transform().Position(), 1.0f);
        ++spoiled;
    }
}

void DavoRevoManager::DogStroke() {
    // A stroke adds 1000 but cannot lift affection above its maximum.
    UserSave::DogLove = std::min(UserSave::DogLove + 1000, UserSave::FixDogLoveMax);
    DogStrokeCount();
    Restart(DogLoveGaugeParent());
    if (GameObject* d = dog.Get()) {
        Vector3 at = d->transform().Position();
        // Shifts the effect a little at random, so repeated strokes do not all show it at one
        // point.
        at.x += Random::Range(-0.4f, 0.4f);
        at.y += Random::Range(-0.1f, 0.1f);
        EffectSpawn(dogStrokeEffect.Get(), at, 1.0f);
    }
    strokeDown = true;
}

void DavoRevoManager::DogMotion(int i) {
    auto& rows = UserSave::UserNewDogPictureList;
    if (i < 0 || i >= static_cast<int>(rows.size())) {
        Debug::LogWarning("DogMotion: no dog picture row " + std::to_string(i) + " (" + std::to_string(rows.size()) +
                          " rows); nothing recorded");
        return;
    }
    Tbl_New_Dog_Picture& row = rows[static_cast<size_t>(i)];
    // Taken before the count goes up, since afterwards the row no longer shows that the motion was
    // new.
    const bool first = row.motion_is_get == 0;
    row.motion_is_get += 1;
    const GameObject* book = pictureBookManager.Get();
    // The new marks are set for a first motion while the picture book is closed or absent; with
    // the book open, the count alone rises.
    if (first && !(book && book->ActiveInHierarchy())) {
        row.motion_get_time = NowTimeText();
        NewNumber2List.push_back(i);
        Show(newFishEffect, true);
        Show(pictureBookNewIcon, true);
    }
    UserSave::SaveNewDogPicture(row);
}

void DavoRevoManager::DogLoveReset() {
    UserSave::DogLove = 0;
    // Replays the gauge so the drop to zero is noticed.
    Restart(DogLoveGaugeParent());
}

void DavoRevoManager::DogNameReset() {
    UserSave::DogName.clear();
    Save();
    Load();
}
