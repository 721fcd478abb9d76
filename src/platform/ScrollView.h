#pragma once
// A scroll view moves a clipping panel's content by drags, keeps it inside the clip region with a
// spring, and can reset to the start or centre on one of its children.
#include <functional>

#include "platform/Panel.h"

namespace Platform {

class ScrollView : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<ScrollView>(*this); }
    enum class Movement { Horizontal, Vertical, Unrestricted, Custom };
    enum class DragEffect { None, Momentum, MomentumAndSpring };
    Movement movement = Movement::Vertical;
    // Used with Movement::Custom: which axes move (a non-zero component lets that axis move).
    Vector2 customMovement{1, 0};
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    // Momentum keeps this share of its speed per second once the drag ends.
    float momentumKeep = 0.05f;
    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;

    Panel* panel() const { return gameObject()->GetComponent<Panel>(); }
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    bool IsDragging() const { return dragging_; }

    // The content's bounds in the panel's local space (every active widget under it).
    DrawnRect Bounds() const;
    // How far the content must move (local units) to lie within the clip region.
    Vector2 ConstrainOffset() const;
    // Content back to its start: top edge (and left edge) at the clip region's.
    void ResetPosition();
    // Moves the content by a local delta, on the axes it may move along.
    void MoveRelative(Vector2 delta);
    // Springs the content back inside the clip region (at once with `instant`); true when it moved.
    bool RestrictWithinBounds(bool instant);

    // Pointer press or release on the view or an item that drags it.
    void Press(bool down);
    // A drag of the pressed pointer, in world units.
    void Drag(Vector2 worldDelta);

    void OnPointerPress(bool down) override { Press(down); }
    void OnPointerDrag(Vector2 d) override { Drag(d); }
    void OnLateFrame() override;

private:
    bool dragging_ = false;
    Vector2 momentum_{0, 0};  // local units per second
};

// Put on the items of a scroll view: pressing and dragging them drags the view.
class DragScrollView : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<DragScrollView>(*this); }
    Ref<ScrollView> scrollView;  // the nearest one above when unset
    ScrollView* Find();
    void OnPointerPress(bool down) override {
        if (auto* s = Find()) s->Press(down);
    }
    void OnPointerDrag(Vector2 d) override {
        if (auto* s = Find()) s->Drag(d);
    }
};

// Springs its scroll view so that a child comes to the clip region's centre.
class CenterOnChild : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<CenterOnChild>(*this); }
    float springStrength = 8;
    std::function<void()> onFinished;
    Ref<GameObject> centeredObject;

    ScrollView* scrollView() const;
    void CenterOn(GameObject* target);
    // Centres on the child nearest to the centre.
    void Recenter();
};

// The nearest behaviour of type T on an object or its parents.
template <class T>
T* GetComponentInParent(const GameObject* o) {
    for (; o; o = o->Parent())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace Platform
