/*
 * Starts a coroutine that waits for a fixed step, a time or the end of the frame and then runs the
 * given action. The coroutines run on one shared host object, which Target creates at first use
 * and marks to survive scene loads.
 */
#include "framework/FrameStepCustom.h"

#include "platform/Engine.h"

namespace Morva {
namespace {
// The host: a behaviour with no logic of its own.
class FrameStepHost : public Platform::Behaviour {};

Platform::Ref<Platform::Behaviour>& Host() {
    static Platform::Ref<Platform::Behaviour> host;
    return host;
}

// The action is taken by value so that the coroutine keeps its own copy while suspended; a
// reference could dangle by then.
Platform::Routine AfterFixed(FrameStepCustom::Action action) {
    co_await Platform::WaitFixedStep{};
    // Calling an empty std::function would throw.
    if (action) action();
}
Platform::Routine AfterSeconds(FrameStepCustom::Action action, float seconds) {
    co_await Platform::WaitSeconds{seconds};
    if (action) action();
}
Platform::Routine AfterEndOfFrame(FrameStepCustom::Action action) {
    co_await Platform::WaitEndOfFrame{};
    if (action) action();
}
} // namespace

Platform::Behaviour* FrameStepCustom::Target() {
    if (!Host().Get()) {
        Platform::GameObject* obj = Platform::GameObject::Create("FrameStepCustom");
        Platform::Engine::DontDestroyOnLoad(obj);
        Host() = obj->AddComponent<FrameStepHost>();
    }
    return Host().Get();
}

void FrameStepCustom::WaitForFixedUpdate(Action action) { Target()->StartRoutine(AfterFixed(std::move(action))); }
void FrameStepCustom::WaitForSeconds(Action action, float seconds) {
    Target()->StartRoutine(AfterSeconds(std::move(action), seconds));
}
void FrameStepCustom::WaitForEndOfFrame(Action action) { Target()->StartRoutine(AfterEndOfFrame(std::move(action))); }

} // namespace Morva
