/*
 * Runs the dog as a small state machine stepped once a frame. Barking is settled first because it
 * suspends everything else; after that the frame belongs either to a dash or to wandering, turning
 * and eating. dogMotionType holds the state and moveTimer says when MoveChange picks the next one,
 * while MotionChange makes the matching child visible. Presses arrive between frames and just set
 * up state that OnFrame then carries on. Steps and dashes use world positions, but the bounds are
 * tested on the local position.
 */
#include "pond/Dog.h"

#include <algorithm>
#include <cmath>

#include "data/MasterSave.h"
#include "data/UserSave.h"
#include "platform/Clock.h"
#include "pond/Cat.h"
#include "pond/DavoRevoManager.h"
#include "progression/FishAchieveManager.h"
#include "shell/AudioManager.h"

using namespace Platform;

namespace {
// t is not clamped: a value above 1 goes past b, which is why DogDashCheck caps its time before
// the last step.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
float Distance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get(); g && g->ActiveSelf() != on) g->SetActive(on);
}
// Pictures face left: a positive facing keeps them, a negative one mirrors them.
void Face(Transform& t, float sign) {
    // Working from the absolute value makes repeated calls with the same sign harmless and keeps
    // the picture's size.
    const float m = std::fabs(t.localScale.x);
    t.localScale.x = sign < 0 ? -m : m;
}
constexpr float kBarkLove = 14400;
} // namespace

void Dog::OnFrame() {
    dt_ = Time::DeltaTime();
    BarkCheck();
    if (dashFlg && !barkFlg) {
        DogDashCheck();
    } else if (!dashFlg && !barkFlg) {
        MoveCheck();
        Limit();
        MotionChangeCheck();
        FoodCheck();
        // No dash is running in this branch; the call is needed to count down the double-tap
        // window.
        DogDashCheck();
    }
    soundTimer -= dt_;
    if (soundTimer < 0) {
        if (dogMotionType == Food) AudioManager::Play(Audio::se_taberu);
        else if (dogMotionType >= BarkStepUp && dogMotionType <= BarkDown) AudioManager::Play(Audio::se_hoeru);
        // The timer restarts even when nothing was played, so the first sound of a new motion can
        // come up to half a second late.
        soundTimer = 0.5f;
    }
    strokeTimer -= dt_;
}

void Dog::OnPointerPress(bool down) {
    if (down) StrokeButton();
}

void Dog::BarkCheck() {
    const Cat* c = cat.Get();
    const bool targeting = c && c->attackFlg;
    // A bark ends once the cat stops eyeing the pond, whatever the affection has become by then:
    // otherwise a dog whose affection fell during the bark would stay frozen and refuse strokes.
    if (!targeting) {
        if (barkFlg) {
            // With the timer at 0 and the flag down, MoveCheck picks a fresh motion in this same
            // frame once time advances.
            moveTimer = 0;
            barkFlg = false;
        }
        return;
    }
    if (UserSave::DogLove <= kBarkLove) return;
    if (!barkFlg) {
        moveTimer = 10;
        MotionChange(c->catUp ? BarkStepUp : BarkStepDown);
        barkFlg = true;
    }
    // A dash cut off by the bark is dropped, so it does not resume afterwards.
    dashFlg = false;
    const Vector3 catWorld = c->transform().Position();
    auto approach = [&] {
        Vector3 p = transform().Position();
        const float z = p.z;
        // Covers a share of the remaining gap, so the dog slows as it nears the cat: a 0.02 s
        // frame closes 1% of it. z is put back to keep the dog's depth.
        p = Lerp(p, catWorld, dt_ * 0.5f);
        p.z = z;
        transform().SetPosition(p);
    };
    if (c->catUp) {
        // Twice as fast while still low on the bank.
        const bool low = transform().localPosition.y <= 45;
        approach();
        if (low) approach();
    } else if (transform().localPosition.y < -20) {
        MotionChange(BarkDown);
    } else {
        approach();
    }
    // The motion is a bark here, not Walk, so Limit clamps the position without picking a new
    // motion.
    Limit();
    const bool rightOfCat = transform().Position().x >= catWorld.x;
    if (rightOfCat) Face(transform(), c->catUp ? -1.0f : 1.0f);
    else Face(transform(), c->catUp ? 1.0f : -1.0f);
}

void Dog::MoveCheck() {
    moveTimer -= dt_;
    if (moveTimer < 0) MoveChange();
    else Move();
}

bool Dog::PictureBookOpen() const {
    const GameObject* b = pictureBookManager.Get();
    return b && b->ActiveInHierarchy();
}

int Dog::OwnedExtraHouses() {
    int n = 0;
    for (const Tbl_User_Items& it : UserSave::UserItemsList)
        if (it.category_id == 6 && it.item_id != 600) ++n;
    return n;
}

// Picks what follows the current motion, which must still be set when this is called. In the draw
// 0 stands still, 5 to 8 walk diagonally, 9 turns the head and 10 plays an extra motion. With nine
// candidates, standing has three chances and walking four.
void Dog::MoveChange() {
    // The last slot of motionList may be pointed at another extra below, and MotionChange would
    // then no longer hide the old one.
    for (auto& o : motionExList) Show(o, false);
    moveTimer = Random::Range(0.5f, 2.0f);
    moveSpeedX = Random::Range(1.0f, 2.0f);
    moveSpeedY = Random::Range(1.0f, 2.0f);
    int candidates[9] = {0, 0, 0, 5, 6, 7, 8, 9, 10};
    // The extra motion is last in the array, so a count of 8 leaves it out.
    const int count = (MasterSave::MstDogHouseList.size() > 1 && !PictureBookOpen()) ? 9 : 8;
    int v = candidates[Random::Range(0, count)];
    switch (dogMotionType) {
    // Turning is followed by a pause, whatever was drawn.
    case Turn:
        moveX = moveY = 0;
        MotionChange(Stop);
        return;
    case Dash:
        v = 0;
        Face(transform(), dashTargetPosition.x > dashFirstPosition.x ? -1.0f : 1.0f);
        break;
    case Food:
        v = 0;
        // The portion is taken when the meal ends, so one cut short by a stroke or a bark costs
        // nothing.
        if (!UserSave::NewUser2List.empty() && UserSave::NewUser2List[0].dog_food >= 1)
            UserSave::NewUser2List[0].dog_food -= 1;
        break;
    default:
        break;
    }
    static const float dirs[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    int next = Stop;
    if (v >= 5 && v <= 8) {
        // For example, v = 6 takes row 1, {1, -1}: right and down.
        moveX = dirs[v - 5][0];
        moveY = dirs[v - 5][1];
        next = Walk;
    } else {
        moveX = moveY = 0;
        if (v == 9) next = Turn;
        if (v == 10) {
            next = EX;
            // The last entry is the default extra and stays out of the draw. With four entries and
            // five extra houses, n is 3 and the index runs from 0 to 2. With n at 0 the slot keeps
            // what it holds.
            const int cap = static_cast<int>(motionExList.size()) - 1;
            const int n = std::min(OwnedExtraHouses(), std::max(cap, 0));
            if (n >= 1 && !motionList.empty()) {
                const int index = Random::Range(0, n);
                motionList.back() = motionExList[static_cast<size_t>(index)];
                if (DavoRevoManager* m = davoRevoManager.Get()) m->DogMotion(index);
            }
            moveTimer = Random::Range(2.0f, 4.0f);
        }
    }
    MotionChange(next);
}

void Dog::Move() {
    if (dogMotionType != Walk) return;
    Vector3 p = transform().Position();
    p.x += moveSpeed * moveSpeedX * dt_ * moveX;
    p.y += moveSpeed * moveSpeedY * dt_ * moveY;
    transform().SetPosition(p);
    Face(transform(), moveX >= 0 ? -1.0f : 1.0f);
}

// A walking dog that crosses a bound is put back on it and given a new motion. The motion is read
// again for the next bound, so a corner can cause two picks. Standing exactly on a bound triggers
// nothing.
void Dog::Limit() {
    Vector3& p = transform().localPosition;
    auto bound = [&](float& c, float to) {
        c = to;
        if (dogMotionType == Walk) MoveChange();
    };
    if (p.x > limitRightX) bound(p.x, limitRightX);
    if (p.x < limitLeftX) bound(p.x, limitLeftX);
    if (p.y > limitTopY) bound(p.y, limitTopY);
    if (p.y < limitBottomY) bound(p.y, limitBottomY);
}

void Dog::MotionChangeCheck() {
    if (dogMotionType != Turn) return;
    turnTimer -= dt_;
    if (turnTimer < 0) {
        Face(transform(), turnType == 1 ? 1.0f : -1.0f);
        turnType = turnType == 1 ? 0 : 1;
        turnTimer = 0.4f;
    }
}

void Dog::FaceDash() { Face(transform(), dashTargetPosition.x > dashFirstPosition.x ? -1.0f : 1.0f); }

// Tests the position left by the previous step, since DogDashCheck calls this before it moves the
// dog.
bool Dog::DushLimit() {
    Vector3& p = transform().localPosition;
    if (p.x > limitRightX) { p.x = limitRightX; return true; }
    if (p.x < limitLeftX) { p.x = limitLeftX; return true; }
    if (p.y > limitTopY) { p.y = limitTopY; return true; }
    if (p.y < limitBottomY) { p.y = limitBottomY; return true; }
    return false;
}

void Dog::DogDashCheck() {
    doubleTapTimer -= dt_;
    if (!dashFlg) return;
    // Progress is a fraction of the path, so at speed 1.5 a full dash takes about 0.67 s whatever
    // its length.
    dashMoveTime += dt_ * dashMoveSpeed;
    if (dashMoveTime < 1 && !DushLimit()) {
        transform().SetPosition(Lerp(dashFirstPosition, dashTargetPosition, dashMoveTime));
        FaceDash();
        return;
    }
    // A last frame that reaches, say, 1.02 is cut to 1 and lands exactly on the target.
    dashMoveTime = std::min(dashMoveTime, 1.0f);
    dashFlg = false;
    // The motion is still Dash here, which makes MoveChange stop the dog facing the way it ran.
    MoveChange();
    transform().SetPosition(Lerp(dashFirstPosition, dashTargetPosition, dashMoveTime));
}

void Dog::FoodCheck() {
    foodNextTimer -= dt_;
    if (foodNextTimer >= 0 || dashFlg) return;
    if (UserSave::NewUser2List.empty() || UserSave::NewUser2List[0].dog_food <= 0) return;
    const GameObject* bowl = foodGameObject.Get();
    if (!bowl || Distance(transform().Position(), bowl->transform().Position()) >= 0.7f) return;
    MotionChange(Food);
    // The meal lasts until this runs out and MoveChange deducts the food; the bowl is then ignored
    // until foodNextTimer has passed.
    moveTimer = 1.5f;
    foodNextTimer = 30;
    FishAchieveManager::AchieveDogFood.Set(FishAchieveManager::AchieveDogFood.Get() + 1);
    if (DavoRevoManager* m = davoRevoManager.Get()) m->AchieveJudge(5, 0);
}

void Dog::DogDashButton(float vec_x, float vec_y, float /*vec_z*/) {
    if (barkFlg || dashFlg) return;
    // The first press opens a 0.3 s window and a second one inside it dashes. Presses at 0 and 0.2
    // s dash; at 0 and 0.4 s the second merely opens a new window.
    if (!(doubleTapTimer > 0)) {
        doubleTapTimer = 0.3f;
        return;
    }
    dashMoveTime = 0;
    dashFlg = true;
    dashFirstPosition = transform().Position();
    dashTargetPosition = {vec_x, vec_y, dashFirstPosition.z};
    MotionChange(Dash);
}

// Refused during a bark and for 0.6 s after the last stroke. A running dash ends where the dog is.
void Dog::StrokeButton() {
    if (barkFlg || strokeTimer > 0) return;
    dashFlg = false;
    moveTimer = Random::Range(1.0f, 1.5f);
    MotionChange(Stroke);
    if (DavoRevoManager* m = davoRevoManager.Get()) {
        m->DogStroke();
        m->AchieveJudge(0, 0);
    }
    strokeTimer = 0.6f;
    AudioManager::Play(Audio::se_naderu);
}

// Relies on motionList being in DogMotionType order; a value beyond the list hides every entry.
void Dog::MotionChange(int mt) {
    dogMotionType = mt;
    for (size_t k = 0; k < motionList.size(); ++k) Show(motionList[k], static_cast<int>(k) == mt);
}
