#include "platform/Triggers.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
std::vector<TriggerBody*>& Registry() {
    static std::vector<TriggerBody*> r;
    return r;
}
void Unregister(TriggerBody* b) {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), b), r.end());
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
} // namespace

Rect WorldBox(const Transform& t, Vector2 size, Vector2 center) {
    Vector3 s;
    Vector3 c = t.TransformPoint({center.x, center.y, 0}, s);
    float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
    return {c.x - w / 2, c.y - h / 2, w, h};
}

TriggerBody::~TriggerBody() { Unregister(this); }
void TriggerBody::OnEnabled() {
    Unregister(this);
    Registry().push_back(this);
}
void TriggerBody::OnDisabled() {
    Unregister(this);
    hasStepRect_ = false;
}
void TriggerBody::OnFixedStep() {
    stepRect_ = WorldRect();
    hasStepRect_ = true;
}
Rect TriggerBody::WorldRect() const { return WorldBox(transform(), size, center); }
const std::vector<TriggerBody*>& TriggerBody::Live() { return Registry(); }

Rect TriggerArea::WorldRect() const { return WorldBox(transform(), size, center); }

void TriggerArea::OnFixedStep() {
    const Rect mine = WorldRect();
    // Bodies step after the areas made before them: their rectangle is then one step old, as
    // a physics engine's contacts are.
    // By index over the live list: a report may enable or disable bodies.
    auto& live = Registry();
    for (size_t i = 0; i < live.size(); ++i) {
        TriggerBody* b = live[i];
        if (!b->IsActiveAndEnabled() || b->gameObject() == gameObject()) continue;
        if (Overlap(mine, b->StepRect())) OnTriggerStay(*b->gameObject());
    }
}

} // namespace Platform
