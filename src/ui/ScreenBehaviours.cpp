/*
 * Runs the clicks, timers, bounds and movements of the screen objects. Clicks go to callbacks,
 * overridable hooks or named messages, while the timed behaviours subtract the frame's delta time
 * from a counter and act once it passes zero. Position and rotation holders capture a value on the
 * first frame and write it back later, so that first frame has to come before the holding starts.
 */
#include "ui/ScreenBehaviours.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "framework/Debug.h"
#include "framework/SceneObjectCustom.h"
#include "platform/Clock.h"

const Platform::MethodTable* DialogDefault::Methods() const {
    static const Platform::MethodTable table{{"Open", Platform::Method(&DialogDefault::Open)},
                                             {"Close", Platform::Method(&DialogDefault::Close)}};
    return &table;
}

void SwitchButton::OnPointerClick() {
    // The status flips before anything is told, so the callbacks and the hooks all work with the
    // new value.
    status = !status;
    if (onClickEvent) onClickEvent(status);
    if (status) On();
    else Off();
    if (onClickEventAsync) {
        // The two continuations may run long after the click, so they hold a Ref and test it
        // before calling the button, rather than keeping a bare pointer.
        Platform::Ref<SwitchButton> self(this);
        onClickEventAsync(
            status,
            [self] {
                if (self) self->OnAsync();
            },
            [self] {
                if (self) self->OffAsync();
            });
    }
}

void ObjectSetActive::OnPointerClick() {
    if (target) target->SetActive(active);
}

void TouchMessage::OnClickExecute() {
    // The loop runs over a copy because a receiver may change sendObjects while its message is
    // handled, which would invalidate the iteration.
    const auto entries = sendObjects;
    for (const auto& e : entries) {
        Platform::GameObject* o = e.sendObject.Get();
        if (!o) continue;
        // The receiver is activated before its message goes out, so the method finds its object
        // already switched on.
        if (sendObjectActivate && !o->ActiveSelf()) o->SetActive(true);
        try {
            o->SendMessage(e.methodName, Platform::Value(e.stringParam));
        } catch (const std::exception& ex) {
            Debug::LogError("TouchMessage : " + e.methodName + " on " + o->Name() + " failed : " + ex.what());
        } catch (...) {
            Debug::LogError("TouchMessage : " + e.methodName + " on " + o->Name() + " failed");
        }
    }
}

void Filter::On() {
    Filter* f = instance.Get();
    if (f && f->root && !f->root->ActiveSelf()) f->root->SetActive(true);
}

void Filter::Off() {
    Filter* f = instance.Get();
    if (f && f->root && f->root->ActiveSelf()) f->root->SetActive(false);
}

void TimerActiveFalseObject::OnFrame() {
    nowTimer -= Platform::Time::DeltaTime();
    // The test is strict: with a timer of 1 and frames of 0.25 seconds, the fourth frame reaches
    // exactly 0 and the fifth hides the object.
    if (nowTimer < 0) gameObject()->SetActive(false);
}

void TimerActiveTrueObject::OnFrame() {
    if (!targetObject) return;
    nowTimer -= Platform::Time::DeltaTime();
    // The counter stays below zero until the next enable, so the target is switched on again every
    // frame, even if something else hides it meanwhile.
    if (nowTimer < 0) targetObject->SetActive(true);
}

void DestroyObject::OnFirstFrame() { Morva::SceneObjectCustom::Destroy(gameObject(), destroyTime); }

void DestroyObjectDistance::OnFirstFrame() {
    // Without setFlg the working limits keep their own values, and limitX and limitY have no
    // effect.
    if (setFlg) {
        limitTempX = limitX;
        limitTempY = limitY;
    }
}

void DestroyObjectDistance::OnFrame() {
    // An object already being destroyed may still get a frame; leaving here avoids a second
    // destroy request.
    if (gameObject()->IsDestroying()) return;
    const Platform::Vector3 p = transform().localPosition;
    // The bounds are inclusive and symmetric around the parent's origin: with a limit of 250, x at
    // 250 or at -250 ends the object.
    if (p.x >= limitTempX || p.x <= -limitTempX || p.y >= limitTempY || p.y <= -limitTempY)
        Morva::SceneObjectCustom::Destroy(gameObject());
}

void ActiveSceneObject::TrueSet() {
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

const Platform::MethodTable* ActiveSceneObject::Methods() const {
    static const Platform::MethodTable table{{"ActiveTrue", Platform::Method(&ActiveSceneObject::ActiveTrue)},
                                             {"TrueSet", Platform::Method(&ActiveSceneObject::TrueSet)}};
    return &table;
}

void KeepWorldPosition::OnFirstFrame() {
    // All zeros counts as not set, so the current world position is captured; any other value is
    // kept as the place to hold.
    if (vecKeep.x == 0 && vecKeep.y == 0 && vecKeep.z == 0) vecKeep = transform().Position();
}

void KeepWorldPosition::OnLateFrame() {
    Platform::Vector3 to = vecKeep;
    // With zKeep the present depth is read back each time, so z stays free to change while x and y
    // are pinned.
    if (zKeep) to.z = transform().Position().z;
    transform().SetPosition(to);
}

void RotateStop::OnFirstFrame() { vec = zero ? Platform::Vector3{0, 0, 0} : transform().EulerAngles(); }

void SlideObject::OnFrame() {
    const float dt = Platform::Time::DeltaTime();
    startTime -= dt;
    // startTime serves as the delay, and the frame that brings it to zero or below already moves
    // the object.
    if (startTime > 0) return;
    // Progress is a fraction capped at 1, so the object stops at the target. At aSpeed 2 a frame
    // of 0.1 seconds adds 0.2, and the slide takes half a second.
    time = std::min(time + dt * aSpeed, 1.0f);
    transform().localPosition = {start.x + (target.x - start.x) * time, start.y + (target.y - start.y) * time,
                                 start.z + (target.z - start.z) * time};
}

void Fragment::Initialize(int angleDegrees, float sizeMin, float sizeMax, float speedMin, float speedMax) {
    angle = angleDegrees;
    target = transform().Position();
    const float r = Platform::Random::Range(-360.0f, 360.0f);
    // The random turn is added to the rotation the object already has, and changes only its look:
    // the flight direction comes from angle.
    transform().localEulerAngles = {0, 0, r + transform().localEulerAngles.z};
    const float s = Platform::Random::Range(sizeMin, sizeMax);
    transform().localScale = {s, s, 0};
    firstTimer = 5;
    speed = Platform::Random::Range(speedMin, speedMax);
}

void Fragment::MoveAlong(float radians) {
    const float dt = Platform::Time::DeltaTime();
    Platform::Vector3 p = transform().Position();
    p.x += std::cos(radians) * speed * dt;
    p.y += std::sin(radians) * speed * dt;
    transform().SetPosition(p);
}

void Fragment::OnFrame() {
    if (!firstFlg) firstTimer -= Platform::Time::DeltaTime();
    // The angle is in degrees and is converted for the trigonometry: 90 becomes about 1.57, which
    // moves the fragment straight up.
    MoveAlong(static_cast<float>(angle) * 3.14159265f / 180.0f);
    const Platform::Vector3 l = transform().localPosition;
    // Movement is in world space but this test is in the parent's space, so a scaled or shifted
    // parent changes how far a fragment travels. Exactly 270 or 460 is still inside.
    if (l.x < -270 || l.x > 270 || l.y < -460 || l.y > 460) Morva::SceneObjectCustom::Destroy(gameObject());
}

void Fragment::RotateMove() {
    firstTimer -= Platform::Time::DeltaTime();
    // The heading turns by a fixed step per call, not per second: 100 calls add 0.8 radians, about
    // 46 degrees.
    add += 0.008f;
    MoveAlong(add + static_cast<float>(angle) * 3.14159265f / 180.0f);
}
