/*
 * Moves each tween's factor along frame by frame and starts one-shot tweens. OnFrame turns elapsed
 * time into a linear factor, Sample clamps it to 0..1 and eases it, and the subclass's OnUpdate
 * writes the blended value to the transform or widget. The helpers for moving, turning and scaling
 * reuse one component per kind on an object: they overwrite its settings, set both ends, and then
 * play and rewind it.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"

namespace Platform {

// Leaves factor_ alone, so a tween reversed halfway turns back from where it stands, after waiting
// out the delay again.
void Tweener::Play(bool forward) {
    forward_ = forward;
    delayLeft_ = delay;
    SetEnabled(true);
}

// Picks the end by forward_, so the direction must be set before this is called.
void Tweener::ResetToBeginning() {
    factor_ = forward_ ? 0.0f : 1.0f;
    delayLeft_ = delay;
    Sample(factor_, false);
}

float Tweener::Ease(Method method, float t) {
    const float pi = 3.14159265358979f;
    constexpr float kBack = 1.70158f;
    switch (method) {
    case Method::Linear: return t;
    case Method::EaseIn: return 1 - std::sin(0.5f * pi * (1 - t));
    case Method::EaseOut: return std::sin(0.5f * pi * t);
    case Method::EaseInOut: return t - std::sin(t * 2 * pi) / (2 * pi);
    case Method::EaseOutBounce:
        if (t < 1 / 2.75f) return 7.5625f * t * t;
        if (t < 2 / 2.75f) {
            t -= 1.5f / 2.75f;
            return 7.5625f * t * t + 0.75f;
        }
        if (t < 2.5f / 2.75f) {
            t -= 2.25f / 2.75f;
            return 7.5625f * t * t + 0.9375f;
        }
        t -= 2.625f / 2.75f;
        return 7.5625f * t * t + 0.984375f;
    case Method::EaseOutBack: {
        const float u = t - 1;
        // Overshoots before it settles: at t = 0.5, u is -0.5 and the result is about 1.088.
        return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Method::EaseInBack: return t * t * ((kBack + 1) * t - kBack);
    }
    return t;
}

void Tweener::Sample(float factor, bool isFinished) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    OnUpdate(Ease(method, factor_), isFinished);
}

void Tweener::OnFrame() {
    float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (delayLeft_ < 0) delayLeft_ = delay;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        // The part of the frame past the delay is played: 0.01 s left and a frame of 0.03 s give
        // 0.02 s of movement.
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    // Without a duration the step is so large that a one-shot tween ends on this frame.
    float step = duration > 0 ? dt / duration : 1000.0f;
    float f = factor_ + (forward_ ? step : -step);
    if (style == Style::Loop) {
        // Wraps and keeps the remainder: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
        if (f > 1) f -= std::floor(f);
        else if (f < 0) f -= std::floor(f);
        Sample(f, false);
        return;
    }
    if (style == Style::PingPong) {
        if (f > 1) {
            f = 2 - f;
            forward_ = false;
        } else if (f < 0) {
            f = -f;
            forward_ = true;
        }
        Sample(f, false);
        return;
    }
    bool done = forward_ ? f >= 1 : f <= 0;
    Sample(done ? (forward_ ? 1.0f : 0.0f) : f, done);
    if (!done) return;
    // Disabled before the callbacks run, so a callback that plays this tween again is not undone.
    SetEnabled(false);
    Ref<Behaviour> self(this);
    // A copy, because a callback may start a new tween on this component, and Start clears
    // onFinished.
    auto calls = onFinished;
    for (auto& c : calls)
        if (c) c();
}

void Tweener::AddEndCall(Behaviour* target, const std::string& call) {
    if (!target || call.empty()) return;
    Ref<Behaviour> ref(target);
    onFinished.push_back([ref, call] {
        if (Behaviour* b = ref.Get()) b->CallByName(call);
    });
}

namespace {
// Reuses the component in group "to" or adds one. Clearing onFinished is what drops the end call
// of a replaced tween.
template <class T>
T* Start(GameObject* o, const TweenTo& how) {
    T* t = nullptr;
    for (T* c : o->GetComponents<T>())
        if (c->tweenGroup == "to") t = c;
    if (!t) {
        t = o->AddComponent<T>();
        t->tweenGroup = "to";
    }
    t->style = Tweener::Style::Once;
    t->method = how.ease;
    t->duration = how.time;
    t->delay = std::max(0.0f, how.delay);
    t->ignoreTimeScale = false;
    t->onFinished.clear();
    t->AddEndCall(how.endTarget, how.endCall);
    return t;
}
// Direction first, then the rewind: a reused tween may have been left in reverse and would
// otherwise jump to its far end.
template <class T>
T* Begin(T* t) {
    t->PlayForward();
    t->ResetToBeginning();
    return t;
}
} // namespace

TweenPosition* MoveTo(GameObject* o, const Vector3& localTo, const TweenTo& how) {
    if (!o) return nullptr;
    auto* t = Start<TweenPosition>(o, how);
    t->worldSpace = false;
    t->from = o->transform().localPosition;
    t->to = localTo;
    return Begin(t);
}

TweenRotation* RotateTo(GameObject* o, const Vector3& localEulerTo, const TweenTo& how) {
    if (!o) return nullptr;
    auto* t = Start<TweenRotation>(o, how);
    t->from = o->transform().localEulerAngles;
    t->to = localEulerTo;
    return Begin(t);
}

TweenScale* ScaleTo(GameObject* o, const Vector3& localTo, const TweenTo& how) {
    if (!o) return nullptr;
    auto* t = Start<TweenScale>(o, how);
    t->from = o->transform().localScale;
    t->to = localTo;
    return Begin(t);
}

static Vector3 Lerp3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

void TweenPosition::OnUpdate(float f, bool) {
    Vector3 p = Lerp3(from, to, f);
    if (worldSpace) transform().SetPosition(p);
    else transform().localPosition = p;
}

void TweenScale::OnUpdate(float f, bool) { transform().localScale = Lerp3(from, to, f); }
// Each angle is blended as a plain number: from 350 to 10 it turns back through 180.
void TweenRotation::OnUpdate(float f, bool) { transform().localEulerAngles = Lerp3(from, to, f); }

void TweenAlpha::OnUpdate(float f, bool) {
    if (auto* w = gameObject()->GetComponent<Widget>()) w->color.a = from + (to - from) * f;
}

} // namespace Platform
