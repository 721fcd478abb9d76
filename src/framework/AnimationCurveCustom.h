#pragma once
#include <functional>
#include <optional>

#include "platform/Math.h"
#include "platform/Object.h"

namespace Morva {

// Plays a value curve over time, reporting each frame's value and a final value at the end time.
class AnimationCurveCustom : public Platform::Behaviour {
public:
    using Curve = std::function<float(float seconds)>;
    using Callback = std::function<void(float)>;

    Curve animationCurve;
    // x: the end time in seconds; y: the value handed to the finish callback.
    Platform::Vector2 finish{0, 0};
    // The elapsed time while playing; absent when idle.
    std::optional<float> DeltaTime;
    Callback updateEvent;
    Callback finishEvent;

    // Restarts from 0 and reports the curve's value at 0 at once.
    void Play(Callback update, Callback finishCallback);
    void OnFrame() override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AnimationCurveCustom>(*this);
    }
};

} // namespace Morva
