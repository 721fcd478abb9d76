/*
 * Runs one visit at a time as a state machine stepped by OnFrame: walk in, stare, then flee or
 * strike. FirstSet raises job and EndVisit drops it; while it is down OnFrame does nothing. The
 * pond manager decides whether the cat strikes and holds the countdown to the next visit, which
 * MotionEnd rearms.
 */
#include "pond/Cat.h"

#include <cmath>

#include "data/UserSave.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"

using namespace Platform;

void Cat::FirstSet(bool up, bool right) {
    if (job) return;
    job = true;
    catUp = up;
    catRight = right;
    attackFlg = false;
    Vector3 start = up ? (right ? firstPositionRightUp : firstPositionLeftUp)
                       : (right ? firstPositionRightDown : firstPositionLeftDown);
    // Along the top, half the visits walk further back.
    if (up && Random::Range(0, 2) == 0) start.y = 335;
    transform().localPosition = start;
    MotionChange(up ? WalkUp : WalkDown);
    gameObject()->SetActive(true);
}

// Passes min on as CatAttack's upper limit, then closes the visit even if none was running, which
// restarts the countdown.
void Cat::ForceAttack(int min) {
    if (DavoRevoManager* m = davoRevoManager.Get()) m->CatAttack(min);
    EndVisit(true);
}

void Cat::EndVisit(bool toOrigin) {
    if (toOrigin) transform().localPosition = {0, 0, 0};
    gameObject()->SetActive(false);
    job = false;
    attackFlg = false;
    MotionEnd();
}

// Each house level adds 30 s to the wait: level 0 gives 300 s, level 2 gives 1.2 * 300 = 360 s.
void Cat::MotionEnd() {
    const int level = UserSave::MyHouseType();
    if (DavoRevoManager* m = davoRevoManager.Get()) m->catNextTimer = (static_cast<float>(level) * 0.1f + 1) * 300;
}

void Cat::MotionChange(int mt) {
    catMotionType = mt;
    for (size_t k = 0; k < motionList.size(); ++k)
        if (GameObject* g = motionList[k].Get(); g && g->ActiveSelf() != (static_cast<int>(k) == mt))
            g->SetActive(static_cast<int>(k) == mt);
}

void Cat::OnFrame() {
    if (!job) return;
    const float dt = Time::DeltaTime();
    Vector3& p = transform().localPosition;
    if (catMotionType == WalkUp || catMotionType == WalkDown) {
        p.x += (catRight ? -50.0f : 50.0f) * dt;
        const bool passed = catRight ? p.x < targettingPositionX : p.x > -targettingPositionX;
        if (passed) {
            // The clamp keeps a long frame from carrying the cat past its stop.
            p.x = catRight ? targettingPositionX : -targettingPositionX;
            MotionChange(catUp ? TargettingUp : TargettingDown);
            targettingTimer = 2;
            attackFlg = true;
        }
    }
    // A separate if, so the frame that ends the walk already takes its dt off the 2 s.
    if (catMotionType == TargettingUp || catMotionType == TargettingDown) {
        targettingTimer -= dt;
        if (targettingTimer <= 0) {
            DavoRevoManager* m = davoRevoManager.Get();
            MotionChange(m && m->CatAttackJudge() ? AttackStep : Escape);
            attackFlg = false;
        }
    }
    if (catMotionType == Escape) {
        p.x += 500 * dt;
        if (p.x > escapeEndPositionX) {
            p.x = escapeEndPositionX;
            EndVisit(false);
            return;
        }
    }
    if (catMotionType == Attack) {
        p.x -= 500 * dt;
        if (p.x < 0) {
            if (DavoRevoManager* m = davoRevoManager.Get()) m->CatAttack(1);
            EndVisit(true);
            MotionChange(WalkUp);
            return;
        }
    }
    if (catMotionType == AttackStep) {
        p.x += 500 * dt;
        if (p.x > escapeEndPositionX) {
            // Attack's block stands above this one, so the dash starts on the next frame.
            p = attackStartPosition;
            MotionChange(Attack);
        }
    }
    TurnCheck();
}

void Cat::TurnCheck() {
    float s = (catRight == catUp) ? 1.0f : -1.0f;
    if (catMotionType == Escape || catMotionType == AttackStep) s = -1;
    if (catMotionType == Attack) s = 1;
    Vector3& sc = transform().localScale;
    // fabs drops the old sign, so repeated calls don't flip the cat back and forth.
    sc.x = s * std::fabs(sc.x);
}
