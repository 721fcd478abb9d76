#pragma once
// Trigger areas: every fixed step, an area reports each trigger body whose rectangle overlaps
// its own (in world space, rotation ignored) for as long as it stays inside.
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace Platform {

// A rectangle that trigger areas can detect; size and centre in its object's local units.
class TriggerBody : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<TriggerBody>(*this); }
    TriggerBody() = default;
    TriggerBody(const TriggerBody& o) : Behaviour(o), size(o.size), center(o.center) {}
    ~TriggerBody() override;
    Vector2 size{0, 0};
    Vector2 center{0, 0};
    void OnEnabled() override;
    void OnDisabled() override;
    // World-space rectangle (x, y = lower left corner).
    Rect WorldRect() const;
    static const std::vector<TriggerBody*>& Live();
};

class TriggerArea : public Behaviour {
public:
    Vector2 size{0, 0};
    Vector2 center{0, 0};
    Rect WorldRect() const;
    void OnFixedStep() override;
    // Called once per fixed step for each body inside.
    virtual void OnTriggerStay(GameObject& /*other*/) {}
};

// World rectangle of a local box on a transform.
Rect WorldBox(const Transform& t, Vector2 size, Vector2 center);

} // namespace Platform
