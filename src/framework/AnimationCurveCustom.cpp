/*
 * Drives a value curve by frame time: Play stores the callbacks and starts the clock, and OnFrame
 * advances it and reports until finish.x is reached.
 */
#include "framework/AnimationCurveCustom.h"

#include "platform/Clock.h"

namespace Morva {

void AnimationCurveCustom::Play(Callback update, Callback finishCallback) {
    DeltaTime = 0.0f;
    updateEvent = std::move(update);
    finishEvent = std::move(finishCallback);
    if (updateEvent && animationCurve) updateEvent(animationCurve(0));
}

void AnimationCurveCustom::OnFrame() {
    if (!DeltaTime || !animationCurve) return;
    *DeltaTime += Platform::Time::DeltaTime();
    // The last sample can lie past the end: with finish.x at 1 and 0.9 elapsed, a 0.2 s frame
    // reports the curve at 1.1 before finish.y is sent.
    if (updateEvent) updateEvent(animationCurve(*DeltaTime));
    if (*DeltaTime >= finish.x) {
        DeltaTime.reset();
        if (finishEvent) finishEvent(finish.y);
    }
}

} // namespace Morva
