/*
 * Moves a clipping panel's content by drags, momentum and springs. Pointer events reach Press and
 * Drag, directly or through DragScrollView, and Drag moves the panel through MoveRelative and
 * records a speed. Once the drag ends, OnLateFrame coasts on that speed. ConstrainOffset compares
 * Bounds with the clip region, and RestrictWithinBounds acts on the difference. CenterOnChild
 * starts the same kind of spring towards a chosen child.
 */
#include "platform/ScrollView.h"

#include <cmath>
#include <limits>

#include "platform/Clock.h"

namespace Platform {

bool ScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0);
}

bool ScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0);
}

// Walks the tree below the panel with an explicit stack; widgets on the panel's own object are not
// counted. An inactive object is dropped with its whole subtree. With no widget found, the
// infinities are not returned but a default DrawnRect.
DrawnRect ScrollView::Bounds() const {
    const float inf = std::numeric_limits<float>::infinity();
    DrawnRect b{inf, inf, -inf, -inf};
    bool any = false;
    const Transform& pt = transform();
    std::vector<const GameObject*> stack(gameObject()->Children().begin(), gameObject()->Children().end());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf() || o->IsDestroying()) continue;
        for (auto* c : o->Children()) stack.push_back(c);
        for (auto* w : o->GetComponents<Widget>()) {
            if (!w->Enabled()) continue;
            DrawnRect r = DrawingDimensions(*w);
            // All four corners are needed: under a rotated object two opposite corners no longer
            // span the box.
            const Vector3 corners[] = {{r.left, r.bottom, 0}, {r.right, r.top, 0}, {r.left, r.top, 0}, {r.right, r.bottom, 0}};
            for (auto& c : corners) {
                Vector3 p = pt.InverseTransformPoint(o->transform().TransformPoint(c));
                b.left = std::min(b.left, p.x);
                b.right = std::max(b.right, p.x);
                b.bottom = std::min(b.bottom, p.y);
                b.top = std::max(b.top, p.y);
            }
            any = true;
        }
    }
    return any ? b : DrawnRect{};
}

Vector2 ScrollView::ConstrainOffset() const {
    Panel* p = panel();
    if (!p || !p->Clips()) return {0, 0};
    DrawnRect c = p->LocalClip(), b = Bounds();
    // Content smaller than the region sits at its start (left, top); larger content may not leave a gap.
    auto axis = [](float cMin, float cMax, float bMin, float bMax, bool startAtMax) {
        // With a clip of 0..100 and content at -20..50, the horizontal axis gives 20 (left edges
        // meet) and the vertical one 50 (tops meet). Larger content at 10..200 gives -10, and at
        // -150..80 it gives 20.
        if (bMax - bMin <= cMax - cMin) return startAtMax ? cMax - bMax : cMin - bMin;
        if (bMin > cMin) return cMin - bMin;
        if (bMax < cMax) return cMax - bMax;
        return 0.0f;
    };
    return {axis(c.left, c.right, b.left, b.right, false), axis(c.bottom, c.top, b.bottom, b.top, true)};
}

void ScrollView::MoveRelative(Vector2 d) {
    if (!canMoveHorizontally()) d.x = 0;
    if (!canMoveVertically()) d.y = 0;
    if (d.x == 0 && d.y == 0) return;
    MovePanel(gameObject(), {d.x, d.y, 0});
}

void ScrollView::ResetPosition() {
    // A spring still running would pull the content away again from the place it is reset to.
    if (auto* sp = gameObject()->GetComponent<SpringPanel>()) sp->SetEnabled(false);
    momentum_ = {0, 0};
    Panel* p = panel();
    if (!p || !p->Clips()) return;
    DrawnRect c = p->LocalClip(), b = Bounds();
    MoveRelative({c.left - b.left, c.top - b.top});
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    Vector2 off = ConstrainOffset();
    if (!canMoveHorizontally()) off.x = 0;
    if (!canMoveVertically()) off.y = 0;
    // Offsets below a hundredth of a unit count as inside, so round-off does not start a spring
    // again and again.
    if (std::fabs(off.x) < 0.01f && std::fabs(off.y) < 0.01f) return false;
    if (instant || dragEffect != DragEffect::MomentumAndSpring) MoveRelative(off);
    else SpringPanel::Begin(gameObject(), transform().localPosition + Vector3{off.x, off.y, 0}, 13);
    // Leftover momentum would work against the spring. The result is true also when the spring has
    // only been started.
    momentum_ = {0, 0};
    return true;
}

void ScrollView::Press(bool down) {
    if (down) {
        if (auto* sp = gameObject()->GetComponent<SpringPanel>()) sp->SetEnabled(false);
        momentum_ = {0, 0};
        dragging_ = true;
        if (onDragStarted) onDragStarted();
        return;
    }
    // A release without a press before it is ignored, so the callbacks come in pairs.
    if (!dragging_) return;
    dragging_ = false;
    if (restrictWithinPanel) RestrictWithinBounds(dragEffect == DragEffect::None);
    if (onDragFinished) onDragFinished();
    if (auto* c = gameObject()->GetComponent<CenterOnChild>(); c && c->Enabled()) c->Recenter();
}

void ScrollView::Drag(Vector2 worldDelta) {
    if (!dragging_) return;
    // World delta -> the panel's parent space, where the panel moves.
    const Transform* parent = transform().Parent();
    Vector2 d = worldDelta;
    if (parent) {
        // Converting both the origin and the delta and subtracting cancels the parent's position,
        // leaving only its rotation and scale: under a parent scaled by 2, a world delta of 10
        // becomes 5.
        Vector3 a = parent->InverseTransformPoint({0, 0, 0});
        Vector3 b = parent->InverseTransformPoint({worldDelta.x, worldDelta.y, 0});
        d = {b.x - a.x, b.y - a.y};
    }
    // Past the edge the content follows at half the pointer's speed.
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
        Vector2 off = ConstrainOffset();
        // The offset points back inside, so a drag with another sign leads further out: with an
        // offset of 20, a drag of -8 moves only -4, while 8 moves in full.
        if (off.x != 0 && (off.x > 0) != (d.x > 0)) d.x *= 0.5f;
        if (off.y != 0 && (off.y > 0) != (d.y > 0)) d.y *= 0.5f;
    }
    MoveRelative(d);
    float dt = Time::UnscaledDeltaTime();
    // The speed is that of the latest drag step: 12 units in 0.02 s give 600 units per second. A
    // zero time step keeps the former speed and avoids the division.
    if (dt > 0 && dragEffect != DragEffect::None) momentum_ = {d.x / dt, d.y / dt};
}

void ScrollView::OnLateFrame() {
    if (dragging_) return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0 || (momentum_.x == 0 && momentum_.y == 0)) return;
    // The power makes the slowing independent of the frame rate: with 0.05, two steps of half a
    // second each keep about 0.224, together the same 0.05 as one step of a second.
    float keep = static_cast<float>(std::pow(momentumKeep, dt));
    momentum_ = {momentum_.x * keep, momentum_.y * keep};
    if (std::fabs(momentum_.x) < 1 && std::fabs(momentum_.y) < 1) {
        momentum_ = {0, 0};
        return;
    }
    MoveRelative({momentum_.x * dt, momentum_.y * dt});
    if (restrictWithinPanel) {
        Vector2 off = ConstrainOffset();
        // This also zeroes the momentum, so coasting ends at the edge, with a spring or at once
        // depending on dragEffect.
        if (std::fabs(off.x) > 0.01f || std::fabs(off.y) > 0.01f) RestrictWithinBounds(false);
    }
}

ScrollView* DragScrollView::Find() {
    if (!scrollView) scrollView = GetComponentInParent<ScrollView>(gameObject());
    return scrollView.Get();
}

ScrollView* CenterOnChild::scrollView() const { return GetComponentInParent<ScrollView>(gameObject()); }

void CenterOnChild::CenterOn(GameObject* target) {
    ScrollView* sv = scrollView();
    if (!sv || !target || !sv->panel()) return;
    Panel* p = sv->panel();
    const Transform& pt = p->transform();
    DrawnRect c = p->LocalClip();
    Vector3 centre{(c.left + c.right) / 2, (c.bottom + c.top) / 2, 0};
    Vector3 at = pt.InverseTransformPoint(target->transform().Position());
    Vector3 off = at - centre;
    if (!sv->canMoveHorizontally()) off.x = 0;
    if (!sv->canMoveVertically()) off.y = 0;
    off.z = 0;
    centeredObject = target;
    // The panel moves opposite to the child's distance from the centre: a child at 150 with the
    // centre at 100 shifts the panel by -50.
    SpringPanel* sp = SpringPanel::Begin(p->gameObject(), pt.localPosition - off, springStrength);
    sp->onFinished = onFinished;
}

void CenterOnChild::Recenter() {
    ScrollView* sv = scrollView();
    if (!sv || !sv->panel()) return;
    Panel* p = sv->panel();
    DrawnRect c = p->LocalClip();
    Vector3 centre = p->transform().TransformPoint({(c.left + c.right) / 2, (c.bottom + c.top) / 2, 0});
    GameObject* best = nullptr;
    float bestD = 0;
    for (GameObject* child : gameObject()->Children()) {
        if (!child->ActiveSelf()) continue;
        Vector3 d = child->transform().Position() - centre;
        // The squared distance orders the children just as well without a root. Depth is left out,
        // and of two equally near children the earlier one wins.
        float dist = d.x * d.x + d.y * d.y;
        if (!best || dist < bestD) {
            best = child;
            bestD = dist;
        }
    }
    if (best) CenterOn(best);
}

} // namespace Platform
