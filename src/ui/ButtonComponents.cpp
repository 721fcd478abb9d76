/*
 * Carries out what taps and presses on controls do. Taps reach OnClick from the pointer hook in
 * the header, and the method tables let scene data call operations by name. References are looked
 * up at the moment of use and skipped when empty, so a partly wired control still works. The long
 * press is the one part with timing: pointer down, the frame hook and pointer up share pressed_
 * and nextTime.
 */
#include "ui/ButtonComponents.h"

#include "platform/Clock.h"

using namespace Platform;

namespace Morva {

// Runs whichever actions are set, not just the first, in this fixed order. The settings panel
// relies on it: clickAction starts the tap animation, then the by-name call does the work.
void NGUIButton::OnClick() {
    if (clickAction) clickAction();
    if (clickActionInt) clickActionInt(intValue);
    if (clickActionString) clickActionString(stringValue);
    if (hasClickCallMethod && clickCallMethod.target) clickCallMethod.Call();
}

void NGUIButton::Off() {
    if (Collider* c = targetCollider.Get()) c->SetEnabled(false);
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    if (Sprite* s = background.Get()) s->color = grey;
    if (Label* l = label.Get()) l->color = grey;
}

// Sets plain white and not the colour from before Off, so a tinted label comes back white.
void NGUIButton::On() {
    if (Collider* c = targetCollider.Get()) c->SetEnabled(true);
    if (Sprite* s = background.Get()) s->color = Color::White();
    if (Label* l = label.Get()) l->color = Color::White();
}

// The table is built on the first call and shared by the instances. Its strings are what by-name
// callers pass, so renaming one breaks them without a compile error.
const MethodTable* NGUIButton::Methods() const {
    static const MethodTable t{{"OnClick", Method(&NGUIButton::OnClick)},
                               {"Off", Method(&NGUIButton::Off)},
                               {"On", Method(&NGUIButton::On)}};
    return &t;
}

// Applies a fixed state and does not toggle: a second tap changes nothing more.
void NGUIButtonEnabled::OnClick() {
    if (Behaviour* b = targetBehaviour.Get()) b->SetEnabled(_enabled);
}

void NGUIToggleSprite::OnClick() {
    Sprite* s = target.Get();
    if (!s || on.empty() || off.empty()) return;
    // A sprite showing a third name is left alone. The else matters: without it the name just set
    // to off would be switched straight back to on.
    if (s->spriteName == on) s->spriteName = off;
    else if (s->spriteName == off) s->spriteName = on;
}

} // namespace Morva

void NGUIEvent::ActiveSwitch() { gameObject()->SetActive(!gameObject()->ActiveSelf()); }
void NGUIEvent::ActiveTrue() {
    if (!gameObject()->ActiveSelf()) gameObject()->SetActive(true);
}
void NGUIEvent::ActiveFalse() {
    if (gameObject()->ActiveSelf()) gameObject()->SetActive(false);
}
void NGUIEvent::TweenPlayForward() {
    if (Tweener* t = tweener.Get()) t->PlayForward();
}
void NGUIEvent::TweenPlayReverse() {
    if (Tweener* t = tweener.Get()) t->PlayReverse();
}

const MethodTable* NGUIEvent::Methods() const {
    static const MethodTable t{{"ActiveSwitch", Method(&NGUIEvent::ActiveSwitch)},
                               {"ActiveTrue", Method(&NGUIEvent::ActiveTrue)},
                               {"ActiveFalse", Method(&NGUIEvent::ActiveFalse)},
                               {"TweenPlayForward", Method(&NGUIEvent::TweenPlayForward)},
                               {"TweenPlayReverse", Method(&NGUIEvent::TweenPlayReverse)}};
    return &t;
}

// A CenterOnChild above the item has the first say: even when it is disabled, the method returns
// without moving the panel itself.
void UICenterOnClickCustom::ToCenter() {
    CenterOnChild* center = GetComponentInParent<CenterOnChild>(gameObject());
    Panel* panel = GetComponentInParent<Panel>(gameObject());
    if (center) {
        if (center->Enabled()) center->CenterOn(gameObject());
        return;
    }
    if (!panel || !panel->Clips()) return;
    ScrollView* sv = panel->gameObject()->GetComponent<ScrollView>();
    if (!sv) return;
    Transform& pt = panel->transform();
    // Negating the item's place in panel space gives the panel position that brings it to the
    // centre. An axis that cannot scroll keeps its present value: an item at (30, -200) in a
    // vertical list whose panel is at x 5 gives (5, 200).
    Vector3 offset = pt.InverseTransformPoint(transform().Position()) * -1.0f;
    if (!sv->canMoveHorizontally()) offset.x = pt.localPosition.x;
    if (!sv->canMoveVertically()) offset.y = pt.localPosition.y;
    SpringPanel::Begin(panel->gameObject(), offset, 6);
}

void UGuiLongPress::Fire() {
    // Works on a copy, so a handler may add or remove entries without upsetting the loop; the
    // change counts from the next call.
    auto calls = onLongPress;
    for (auto& c : calls)
        if (c) c();
}

void UGuiLongPress::OnPointerDown() {
    // Set before Fire, so a handler that ends the press is not overruled afterwards.
    pressed_ = true;
    if (callEventFirstPress) Fire();
    nextTime = static_cast<float>(Time::RealtimeSinceStartup()) + intervalAction;
}

void UGuiLongPress::OnPointerUp() { pressed_ = false; }

void UGuiLongPress::OnFrame() {
    if (!pressed_) return;
    float now = static_cast<float>(Time::RealtimeSinceStartup());
    if (nextTime < now) {
        Fire();
        // Counts from now and not from the missed time, so a slow frame fires once. With 0.2 and a
        // press at 10.0, a frame at 10.7 fires once and the next call is due after 10.9.
        nextTime = now + intervalAction;
    }
}
