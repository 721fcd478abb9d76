#pragma once
#include <functional>

#include "platform/Object.h"

namespace Morva {

// Runs actions after a wait for code that has no scene object of its own.
class FrameStepCustom {
public:
    using Action = std::function<void()>;
    static Platform::Behaviour* Target();
    static void WaitForFixedUpdate(Action action);
    static void WaitForSeconds(Action action) { WaitForSeconds(std::move(action), 0); }
    static void WaitForSeconds(Action action, float seconds);
    static void WaitForEndOfFrame(Action action);
};

} // namespace Morva
