#pragma once
// A panel clips the widgets under it to a region of its own; a spring moves a panel smoothly to a
// local position, shifting the clip region back so that the visible window stays where it is.
#include <functional>

#include "platform/Widgets.h"

namespace Platform {

// A widget's drawn rectangle in its own local space.
struct DrawnRect {
    float left = 0, bottom = 0, right = 0, top = 0;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};
DrawnRect DrawingDimensions(const Widget& w);
DrawnRect DrawingDimensions(int width, int height, Pivot pivot);

class Panel : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<Panel>(*this); }
    enum class Clipping { None, SoftClip };
    Clipping clipping = Clipping::None;
    // Centre and size of the clip region in local units, before the offset.
    Vector2 clipCenter{0, 0};
    Vector2 clipSize{0, 0};
    // Moves the region in local units; scrolling shifts it against the panel's own movement.
    Vector2 clipOffset{0, 0};

    bool Clips() const { return clipping != Clipping::None && clipSize.x > 0 && clipSize.y > 0; }
    // The region in local units (offset included), and where it is on the screen.
    DrawnRect LocalClip() const;
    Rect ScreenClip() const;

    // The nearest clipping panel over an object (itself included), or null.
    static Panel* ClipperOf(const GameObject* o);
};

class SpringPanel : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<SpringPanel>(*this); }
    Vector3 target{};
    float strength = 10;
    std::function<void()> onFinished;

    // Starts (or retargets) the spring on a panel's object.
    static SpringPanel* Begin(GameObject* panelObject, Vector3 localPosition, float strength);
    void OnFrame() override;
    // The fraction of the remaining way a spring covers in `dt` seconds.
    static float SpringLerp(float strength, float dt);
};

// Moves a panel by `delta` in its parent's space and shifts its clip back the same amount.
void MovePanel(GameObject* panelObject, Vector3 delta);

} // namespace Platform
