/*
 * Steps one fish per frame: it swims or rests, is kept in its box, swaps pictures and then grows.
 * Initialize has to run first, as it sets the growth times and picture names the later steps use.
 * Growth compares growthRestTime, which counts down, with the fixed growthMaxTime and carries
 * stages 0 to 3; stage 4 is not reached that way. PondWall feeds back into the swimming by closing
 * directions for a moment, and presses on stages 3 and 4 go to DavoRevoManager.
 */
#include "pond/Fish.h"

#include <algorithm>
#include <cmath>

#include "progression/TutorialAquarium.h"
#include "data/MasterSave.h"
#include "data/UserSave.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"
#include "framework/SwimBox.h"

using namespace Platform;

// Stages 1 and 4 ignore the kind: stage 1 uses fish0_1 and fish0_2, stage 4 uses fish0_3 and
// fish0_4. Stages 2 and 3 split the same way, 1 and 2 or 3 and 4, under the kind's own number.
std::string Fish::SpriteName(int kind, int stage, int picture) {
    if (stage == 0) return "egg";
    const int n = (stage == 1 || stage == 4) ? 0 : numberCast(kind);
    const int first = (stage == 3 || stage == 4) ? 3 : 1;
    return "fish" + std::to_string(n) + "_" + std::to_string(first + (picture == 0 ? 0 : 1));
}

void Fish::Initialize(int num, int kind, int growth, float posX, float posY, int special_) {
    fishNumber = num;
    kindNumber = kind;
    fishGrowth = growth;
    transform().localPosition = {posX, posY, 0};
    float f = 1;
    const int pump = UserSave::MyPumpType();
    // A pump type outside the table leaves the factor at 1.
    if (!MasterSave::PumpSpeedListList.empty() && pump >= 0 &&
        pump < static_cast<int>(MasterSave::PumpSpeedListList[0].size()))
        f = MasterSave::PumpSpeedListList[0][static_cast<size_t>(pump)];
    // With a factor of 1 both times fall between 845 and 855. They are drawn separately, so they
    // can differ by up to 10, which is why GrowthCheck asks for more than 10 before an egg
    // hatches.
    growthMaxTime = f * 850 + Random::Range(-5.0f, 5.0f);
    growthRestTime = f * 850 + Random::Range(-5.0f, 5.0f);
    // The kind is settled before ImageSet, which builds the picture names from it.
    if (kindNumber < 200) kindNumber = 200;
    if (fishGrowth == 4) kindNumber = 201;
    ImageSet();
    eggTimer = 1;
    special = special_;
    if (specialGameObject) specialGameObject->SetActive(special == 1);
}

// Must be called after a change of stage or kind, because the names are cached. motionType returns
// to 0 to match the first picture.
void Fish::ImageSet() {
    fishMotionString1 = SpriteName(kindNumber, fishGrowth, 0);
    fishMotionString2 = SpriteName(kindNumber, fishGrowth, 1);
    motionType = 0;
    if (uiSprite) {
        uiSprite->spriteName = fishMotionString1;
        uiSprite->depth = fishGrowth == 0 ? 50 : 51;
    }
    if (boxCollider) boxCollider->depth = (fishGrowth == 3 || fishGrowth == 4) ? 15 : 13;
}

// True means the fish was inside. It stops at the first bound crossed, so a fish past a corner is
// corrected on one axis per call.
bool Fish::LimitJudge() {
    Vector3& p = transform().localPosition;
    if (p.x > limitX) { p.x = limitX; return false; }
    if (p.x < -limitX) { p.x = -limitX; return false; }
    if (p.y > limitTopY) { p.y = limitTopY; return false; }
    if (p.y < limitBottomY) { p.y = limitBottomY; return false; }
    return true;
}

void Fish::OnFrame() {
    MoveCheck();
    Limit();
    MotionChangeCheck();
    GrowthCheck();
    const float dt = Time::DeltaTime();
    if (fishGrowth == 0) {
        eggTimer -= dt;
        // The sinking slows as the timer falls from 1 to 0, adding up to about 20 units in that
        // second.
        if (eggTimer > 0) transform().localPosition.y += dt * -40 * eggTimer;
    }
    if (specialGameObject) {
        if (special == 1) {
            specialGameObject->SetActive(true);
            const float s = fishGrowth == 3 ? 1.0f : 0.5f;
            specialGameObject->transform().localScale = {s, s, 1};
        } else {
            specialGameObject->SetActive(false);
        }
    }
    // Cleared after the block above, so the marker object goes off on the next frame.
    if (fishGrowth == 4) special = 0;
}

void Fish::MoveCheck() {
    const float dt = Time::DeltaTime();
    moveNextTimerU -= dt;
    moveNextTimerR -= dt;
    moveNextTimerD -= dt;
    moveNextTimerL -= dt;
    moveTimer -= dt;
    if (moveTimer < 0) MoveChange();
    else Move();
}

void Fish::MoveChange() {
    moveTimer = Random::Range(0.5f, 2.0f);
    moveSpeedX = Random::Range(0.5f, 2.0f);
    moveSpeedY = Random::Range(0.5f, 2.0f);
    if (Random::Range(0, 2) == 0) moveSpeedX = Random::Range(1.0f, 2.5f);
    if (Random::Range(0, 2) == 0) moveSpeedY = Random::Range(1.0f, 2.5f);
    int candidates[8];
    int count = 0;
    candidates[count++] = 0;
    candidates[count++] = 0;
    candidates[count++] = 0;
    // A diagonal is offered when both of its directions are open, that is, when their timers are
    // negative. With up and left closed, just 6 remains beside resting and turning.
    if (moveNextTimerU < 0 && moveNextTimerR < 0) candidates[count++] = 5;
    if (moveNextTimerD < 0 && moveNextTimerR < 0) candidates[count++] = 6;
    if (moveNextTimerD < 0 && moveNextTimerL < 0) candidates[count++] = 7;
    if (moveNextTimerL < 0 && moveNextTimerU < 0) candidates[count++] = 8;
    candidates[count++] = 9;
    int dir = candidates[Random::Range(0, count)];
    // A turn is followed by a rest.
    if (movingType == 2) dir = 0;
    // Eggs and stage 4 stay in place.
    if (fishGrowth == 0 || fishGrowth == 4) {
        moveX = moveY = 0;
        movingType = 0;
        return;
    }
    // Columns are the x direction, the y direction and movingType: 0 rests, 1 swims, 2 turns.
    static const int table[10][3] = {{0, 0, 0}, {0, 1, 1},  {1, 0, 1},   {0, -1, 1}, {-1, 0, 1},
                                     {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {0, 0, 2}};
    moveX = static_cast<float>(table[dir][0]);
    moveY = static_cast<float>(table[dir][1]);
    movingType = table[dir][2];
}

void Fish::Move() {
    if (fishGrowth < 1 || fishGrowth > 3) return;
    const float dt = Time::DeltaTime();
    Vector3 w = transform().Position();
    w.x += moveSpeed * moveSpeedX * dt * moveX;
    w.y += moveSpeed * moveSpeedY * dt * moveY;
    transform().SetPosition(w);
    if (moveX != 0 && moveY != 0) {
        Vector3& s = transform().localScale;
        // Swimming right mirrors the picture; the absolute value keeps its size.
        s.x = (moveX >= 0 ? -1.0f : 1.0f) * std::fabs(s.x);
    }
}

void Fish::Limit() {
    Morva::ClampToSwimBox(transform().localPosition, limitX, limitBottomY, limitTopY, [this] { MoveChange(); });
}

void Fish::MotionChangeCheck() {
    const float dt = Time::DeltaTime();
    if (movingType == 1 || fishGrowth == 4) {
        motionTimer -= dt;
        if (motionTimer < 0) {
            motionType = motionType == 0 ? 1 : 0;
            if (uiSprite) uiSprite->spriteName = motionType == 0 ? fishMotionString1 : fishMotionString2;
            // Faster fish swap pictures sooner: speeds 2 and 1 give 0.25 s, while 0.5 and 0.5 give
            // 2 s.
            motionTimer = fishGrowth == 4 ? 0.5f : 0.5f / moveSpeedX / moveSpeedY;
        }
    } else if (movingType == 2) {
        motionTimer -= dt;
        if (motionTimer < 0) {
            const float m = std::fabs(transform().localScale.x);
            // While turning, motionType tracks the facing instead of the picture, so the sprite
            // name stays as it is.
            transform().localScale = {motionType == 1 ? m : -m, transform().localScale.y, 1};
            motionType = motionType == 0 ? 1 : 0;
            motionTimer = 0.4f;
        }
    }
}

void Fish::GrowthCheck() {
    // The tutorial stops the countdown, but the stage tests below still run, so a rest time set
    // elsewhere takes effect.
    if (!TutorialAquarium::TutorialAruariumFlg) {
        if (UserSave::StatusConsumeItemFeverGrowthTime > 0 || UserSave::StatusConsumeItemRareFeverGrowthTime > 0)
            growthRestTime -= FeverStep;
        else if (UserSave::StatusFishFoodGauge > 0)
            growthRestTime -= Time::DeltaTime() * DavoRevoManager::FishFoodSpeed();
    }
    // With a maximum of 850, the egg hatches below 840, stage 2 starts below 425 and stage 3 at 0.
    // The tests run in sequence, so the -1 set by the video gift takes an egg through all three in
    // one call.
    if (fishGrowth == 0 && growthMaxTime - growthRestTime > 10) {
        fishGrowth = 1;
        ImageSet();
    }
    if (fishGrowth == 1 && growthRestTime < growthMaxTime * 0.5f) {
        fishGrowth = 2;
        ImageSet();
    }
    if (fishGrowth == 2 && growthRestTime <= 0) {
        fishGrowth = 3;
        ImageSet();
    }
}

// The code names a corner, such as 1 for up and left. Its directions close for 0.4 s before
// MoveChange runs, so the new pick cannot head into them.
void Fish::WallHitCall(int t) {
    switch (t) {
    case 1: moveNextTimerU = moveNextTimerL = 0.4f; break;
    case 2: moveNextTimerU = moveNextTimerR = 0.4f; break;
    case 3: moveNextTimerD = moveNextTimerR = 0.4f; break;
    case 4: moveNextTimerD = moveNextTimerL = 0.4f; break;
    default: break;
    }
    MoveChange();
}

void Fish::TapSelect() {
    DavoRevoManager* m = davoRevoManager.Get();
    if (fishGrowth == 3 && m) m->FishCatch(fishNumber, kindNumber, this);
    if (fishGrowth == 4 && m) m->FishCatch(fishNumber, kindNumber, this);
}

void Fish::OnPointerPress(bool down) {
    if (down) TapSelect();
}

void Fish::OnPointerDragOver() {
    // Dragging across fish selects them just while TapFlg is set.
    if (DavoRevoManager::TapFlg) TapSelect();
}

// Remembers the Fish found on an object, which spares a component lookup on repeated contact.
void PondWall::OnTriggerStay(GameObject& other) {
    Fish* f = nullptr;
    auto known = std::find_if(fishOf_.begin(), fishOf_.end(), [&other](const auto& e) { return e.first == &other; });
    if (known != fishOf_.end()) f = known->second.Get();  // null once that fish is freed
    // The key is a bare address that a new object may reuse after the old one is freed, so the
    // owner is compared before the entry is used.
    if (!f || f->gameObject() != &other) {
        f = other.GetComponent<Fish>();
        // The stale entry goes first, so the address is not listed twice.
        if (known != fishOf_.end()) fishOf_.erase(known);
        if (f) {
            // Entries of freed fish are dropped as they pile up.
            if (fishOf_.size() >= 64) std::erase_if(fishOf_, [](const auto& e) { return !e.second; });
            fishOf_.emplace_back(&other, f);
        }
    }
    if (f) f->WallHitCall(vec);
}
