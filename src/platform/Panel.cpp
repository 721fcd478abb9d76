/*
 * Works out where widgets and clip regions lie, and moves panels without moving the window they
 * show through. Begin puts a spring on a panel's object; OnFrame then takes one step per frame
 * through SpringLerp and MovePanel until the spring disables itself on arrival. The clip region is
 * held in the panel's local space, so a move has to be answered in clipOffset.
 */
#include "platform/Panel.h"

#include <cmath>

#include "platform/Clock.h"

namespace Platform {

// The vertical share counts from the top: with shares 0.5 and 0.25, a 100 by 40 widget spans -50
// to 50 across and -30 to 10 upward.
DrawnRect DrawingDimensions(int width, int height, Pivot pivot) {
    const Vector2 share = PivotShare(pivot);
    const float fx = share.x, fy = share.y;
    float w = float(width), h = float(height);
    return {-w * fx, -h * (1 - fy), w * (1 - fx), h * fy};
}

DrawnRect DrawingDimensions(const Widget& w) { return DrawingDimensions(w.width, w.height, w.pivot); }

DrawnRect Panel::LocalClip() const {
    float cx = clipCenter.x + clipOffset.x, cy = clipCenter.y + clipOffset.y;
    return {cx - clipSize.x / 2, cy - clipSize.y / 2, cx + clipSize.x / 2, cy + clipSize.y / 2};
}

Rect Panel::ScreenClip() const {
    DrawnRect c = LocalClip();
    Vector2 a = WorldToScreen(transform().TransformPoint({c.left, c.top, 0}));
    Vector2 b = WorldToScreen(transform().TransformPoint({c.right, c.bottom, 0}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Panel* Panel::ClipperOf(const GameObject* o) {
    for (; o; o = o->Parent())
        if (auto* p = o->GetComponent<Panel>(); p && p->Enabled() && p->Clips()) return p;
    return nullptr;
}

void MovePanel(GameObject* panelObject, Vector3 delta) {
    if (!panelObject) return;
    panelObject->transform().localPosition = panelObject->transform().localPosition + delta;
    if (auto* p = panelObject->GetComponent<Panel>()) {
        p->clipOffset.x -= delta.x;
        p->clipOffset.y -= delta.y;
    }
}

// Strength 10 over 0.016 s gives a step of 0.01 taken 16 times: 1 - 0.99^16, about 0.15 of the
// way.
float SpringPanel::SpringLerp(float strength, float dt) {
    // Stepped per millisecond, so the result does not depend on the frame rate.
    if (dt > 1) dt = 1;
    int ms = static_cast<int>(std::lround(dt * 1000.0f));
    float step = std::min(1.0f, 0.001f * strength);
    return 1.0f - static_cast<float>(std::pow(1.0 - step, ms));
}

SpringPanel* SpringPanel::Begin(GameObject* panelObject, Vector3 localPosition, float strength) {
    if (!panelObject) return nullptr;
    auto* sp = panelObject->GetComponent<SpringPanel>();
    if (!sp) sp = panelObject->AddComponent<SpringPanel>();
    sp->target = localPosition;
    sp->strength = strength;
    // Drops the callback of an earlier run, so callers set theirs after Begin.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::OnFrame() {
    Vector3 pos = transform().localPosition;
    float k = SpringLerp(strength, Time::UnscaledDeltaTime());
    Vector3 next = pos + (target - pos) * k;
    Vector3 d = target - next;
    bool done = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < 0.01f;
    if (done) next = target;
    MovePanel(gameObject(), next - pos);
    if (done) {
        // Disabled first, and the callback copied, because it may call Begin again, which
        // re-enables the spring and clears onFinished.
        SetEnabled(false);
        if (auto f = onFinished) f();
    }
}

} // namespace Platform
