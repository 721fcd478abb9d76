/*
 * Plays a dialog's open and close animations and hides its object when a countdown ends. Enabling
 * the object finds the two children, gives each an animator and starts the open clips. Tap
 * switches both to their close clips and starts the countdown, which OnFrame runs down before
 * deactivating the object. Further taps are ignored until the object is enabled again, since only
 * that resets the flags.
 */
#include "ui/DialogOpenClose.h"

#include <algorithm>
#include <map>

#include "platform/Clock.h"

using namespace Platform;

namespace {

// Rises from 0 at t = 0 to 1 at t = 1 but overshoots to about 1.1 on the way, so the opening frame
// grows from 0.6 to about 1.04 and settles at 1.
float EaseOutBack(float t) {
    const float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

void SetAlpha(GameObject& g, float a) {
    for (Widget* w : g.GetComponents<Widget>()) w->color.a = a;
}

const std::map<std::string, Animator::Clip>& Clips() {
    static const std::map<std::string, Animator::Clip> clips = {
        {DialogOpenClose::FrameOpenPath, {0.3f, false, [](GameObject& g, float t) {
             const float s = 0.6f + 0.4f * EaseOutBack(t);
             g.transform().localScale = {s, s, 1};
         }}},
        {DialogOpenClose::FilterOpenPath, {0.25f, false, [](GameObject& g, float t) { SetAlpha(g, 0.6f * t); }}},
        {DialogOpenClose::FrameClosePath, {0.25f, false, [](GameObject& g, float t) {
             const float s = 1.0f - 0.4f * t * t;
             g.transform().localScale = {s, s, 1};
         }}},
        {DialogOpenClose::FilterClosePath, {0.25f, false, [](GameObject& g, float t) { SetAlpha(g, 0.6f * (1 - t)); }}},
    };
    return clips;
}

Animator* AnimatorOf(GameObject* g) {
    if (!g) return nullptr;
    Animator* a = g->GetComponent<Animator>();
    // Adding one only when none is found lets a dialog that is enabled again reuse its animator.
    return a ? a : g->AddComponent<Animator>();
}

// Gives the animator the controller at `path` and plays it from the start.
void PlayController(Animator* a, const std::string& path) {
    if (!a) return;
    if (const Animator::Clip* c = DialogOpenClose::FindClip(path)) a->AddClip(path, *c);
    a->Play(path);
}

} // namespace

const Animator::Clip* DialogOpenClose::FindClip(const std::string& path) {
    auto it = Clips().find(path);
    return it == Clips().end() ? nullptr : &it->second;
}

void DialogOpenClose::OnEnabled() {
    closeFlg = tapedFlg = false;
    frame = gameObject()->FindChild("Frame");
    backFilter = gameObject()->FindChild("Back Filter");
    frameAnim = AnimatorOf(frame.Get());
    backFilterAnim = AnimatorOf(backFilter.Get());
    dialogFrameOpenAnim = FrameOpenPath;
    dialogFilterOpenAnim = FilterOpenPath;
    dialogFrameCloseAnim = FrameClosePath;
    dialogFilterCloseAnim = FilterClosePath;
    PlayController(frameAnim.Get(), dialogFrameOpenAnim);
    PlayController(backFilterAnim.Get(), dialogFilterOpenAnim);
    if (fastFact) {
        if (frameAnim) frameAnim->speed = fastSpeed;
        if (backFilterAnim) backFilterAnim->speed = fastSpeed;
    }
}

void DialogOpenClose::Open() { gameObject()->SetActive(true); }

void DialogOpenClose::Tap() {
    if (tapedFlg) return;
    PlayController(frameAnim.Get(), dialogFrameCloseAnim);
    PlayController(backFilterAnim.Get(), dialogFilterCloseAnim);
    if (frame) frame->SetActive(true);
    if (backFilter) backFilter->SetActive(true);
    closeFlg = true;
    // At fastSpeed 2 the wait is 0.25 s. A zero or negative speed keeps 0.5 s, which also avoids
    // dividing by zero.
    closeTimer = fastFact && fastSpeed > 0 ? 0.5f / fastSpeed : 0.5f;
    tapedFlg = true;
}

void DialogOpenClose::OnFrame() {
    if (!closeFlg) return;
    const float dt = Time::DeltaTime();
    // A zero delta means time is stopped, so a fixed step keeps the countdown going: 0.5 s then
    // takes 34 frames.
    closeTimer -= dt == 0 ? 0.015f : dt;
    if (closeTimer < 0) {
        closeFlg = false;
        gameObject()->SetActive(false);
    }
}

const MethodTable* DialogOpenClose::Methods() const {
    static const MethodTable table{{"Open", Method(&DialogOpenClose::Open)}, {"Tap", Method(&DialogOpenClose::Tap)}};
    return &table;
}
