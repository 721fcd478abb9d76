// The animation controllers the screens load by resource name.
#include <cmath>

#include "platform/Animator.h"

using namespace Platform;

namespace {

// A quick press-down and bounce of the object's scale.
AnimatorController ButtonTap() {
    AnimatorController c;
    c.name = "ButtonTapAnimation";
    AnimationClip clip;
    clip.length = 0.25f;
    clip.loop = false;
    clip.apply = [](GameObject& g, float t) {
        float s = t < 0.3f ? 1.0f - 0.12f * (t / 0.3f) : 0.88f + 0.12f * std::sin((t - 0.3f) / 0.7f * 1.5707964f) +
                                                                0.06f * std::sin((t - 0.3f) / 0.7f * 3.1415927f);
        if (t >= 1) s = 1;
        g.transform().localScale = {s, s, 1};
    };
    c.states.push_back({"ButtonTap", clip});
    return c;
}

const bool registered = [] {
    AnimatorController::Register("Animation/ButtonTapAnimation", ButtonTap);
    return true;
}();

} // namespace
