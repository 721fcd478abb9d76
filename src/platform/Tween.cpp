#include "platform/Tween.h"

#include <cmath>

#include "platform/Clock.h"

namespace Platform {

void Tweener::Play(bool forward) {
    forward_ = forward;
    delayLeft_ = delay;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    factor_ = forward_ ? 0.0f : 1.0f;
    delayLeft_ = delay;
    Sample(factor_, false);
}

float Tweener::Ease(float t) const {
    const float pi = 3.14159265358979f;
    switch (method) {
    case Method::Linear: return t;
    case Method::EaseIn: return 1 - std::sin(0.5f * pi * (1 - t));
    case Method::EaseOut: return std::sin(0.5f * pi * t);
    case Method::EaseInOut: return t - std::sin(t * 2 * pi) / (2 * pi);
    }
    return t;
}

void Tweener::Sample(float factor, bool isFinished) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    OnUpdate(Ease(factor_), isFinished);
}

void Tweener::OnFrame() {
    float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (delayLeft_ < 0) delayLeft_ = delay;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0) return;
        dt = -delayLeft_;
        delayLeft_ = 0;
    }
    float step = duration > 0 ? dt / duration : 1000.0f;
    float f = factor_ + (forward_ ? step : -step);
    if (style == Style::Loop) {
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
    SetEnabled(false);
    Ref<Behaviour> self(this);
    auto calls = onFinished;
    for (auto& c : calls)
        if (c) c();
}

static Vector3 Lerp3(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

void TweenPosition::OnUpdate(float f, bool) {
    Vector3 p = Lerp3(from, to, f);
    if (worldSpace) transform().SetPosition(p);
    else transform().localPosition = p;
}

void TweenScale::OnUpdate(float f, bool) { transform().localScale = Lerp3(from, to, f); }
void TweenRotation::OnUpdate(float f, bool) { transform().localEulerAngles = Lerp3(from, to, f); }

void TweenAlpha::OnUpdate(float f, bool) {
    if (auto* w = gameObject()->GetComponent<Widget>()) w->color.a = from + (to - from) * f;
}

} // namespace Platform
