#pragma once
// Tweens: a value of an object moves between two ends over a duration, forward or in reverse,
// once, looping or back and forth, with an ease curve and finish callbacks. MoveTo, RotateTo and
// ScaleTo start a one-shot tween toward a value, after a delay, ending with a by-name call.
#include <functional>
#include <string>
#include <vector>

#include "platform/Widgets.h"

namespace Platform {

class Tweener : public Behaviour {
public:
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut, EaseOutBounce, EaseOutBack, EaseInBack };
    Style style = Style::Once;
    Method method = Method::Linear;
    float delay = 0;
    float duration = 1;
    // Real time, as the UI runs while the game is paused.
    bool ignoreTimeScale = true;
    std::vector<std::function<void()>> onFinished;
    // Tweens of one group are started and replaced together (the helpers below use "to").
    std::string tweenGroup;

    // The curve's value at t (0..1); the back curves pass beyond 0..1 on the way.
    static float Ease(Method method, float t);
    // At the end, calls `call` by name on `target` (when it still exists).
    void AddEndCall(Behaviour* target, const std::string& call);

    // 0 at the start end, 1 at the finish end.
    float tweenFactor() const { return factor_; }
    // Which way it plays now.
    bool IsForward() const { return forward_; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Back to the end it starts from in its current direction, without playing.
    void ResetToBeginning();
    // Applies a factor at once.
    void Sample(float factor, bool isFinished);

    void OnFrame() override;

protected:
    Tweener(const Tweener&) = default;
    Tweener() = default;
    virtual void OnUpdate(float easedFactor, bool isFinished) = 0;

private:
    float factor_ = 0;
    bool forward_ = true;
    float delayLeft_ = -1;  // < 0: the delay has not started
};

class TweenPosition : public Tweener {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<TweenPosition>(*this); }
    Vector3 from{}, to{};
    bool worldSpace = false;

protected:
    void OnUpdate(float f, bool) override;
};

class TweenScale : public Tweener {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<TweenScale>(*this); }
    Vector3 from{1, 1, 1}, to{1, 1, 1};

protected:
    void OnUpdate(float f, bool) override;
};

class TweenRotation : public Tweener {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<TweenRotation>(*this); }
    Vector3 from{}, to{};  // local Euler degrees

protected:
    void OnUpdate(float f, bool) override;
};

// The alpha of the object's widget.
class TweenAlpha : public Tweener {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<TweenAlpha>(*this); }
    float from = 1, to = 1;

protected:
    void OnUpdate(float f, bool) override;
};

// How a one-shot tween runs: seconds, delay, curve, and the by-name call at its end.
struct TweenTo {
    float time = 1;
    float delay = 0;
    Tweener::Method ease = Tweener::Method::Linear;
    Behaviour* endTarget = nullptr;
    std::string endCall;
};

// From the object's current local value to `to`, in game time. A later call of the same kind on
// the same object replaces the running one (whose end call is then not made).
TweenPosition* MoveTo(GameObject* o, const Vector3& localTo, const TweenTo& how);
TweenRotation* RotateTo(GameObject* o, const Vector3& localEulerTo, const TweenTo& how);
TweenScale* ScaleTo(GameObject* o, const Vector3& localTo, const TweenTo& how);

} // namespace Platform
