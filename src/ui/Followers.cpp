/*
 * Matches colliders, scales, sizes and positions to another widget or object from the engine's
 * per-frame callbacks. The follower classes read their source, compare it with what they last saw
 * or with the target, and return early when nothing has to change. First-frame callbacks fill in
 * missing references only while SceneEditing is true, so a running game needs them set beforehand.
 * The editor flag differs by class: it confines the scale, size and position followers that have
 * it to editing, but switches the sprite collider off.
 */
#include "ui/Followers.h"

using namespace Platform;

namespace Morva {

namespace {
// A zero rate gives 0 instead of an infinite or undefined size.
float Div(float v, float rate) { return rate == 0 ? 0.0f : v / rate; }
// Whole units, cut toward zero.
int Trunc(float v) { return static_cast<int>(v); }
} // namespace

Vector2 NGUIUtility::DrawingSize(const Widget* w) {
    if (!w) return {0, 0};
    DrawnRect r = DrawingDimensions(*w);
    return {r.right - r.left, r.top - r.bottom};
}

// ---- label collider ----

void NGUILabelCollider::OnFrame() {
    Label* l = targetLabel.Get();
    if (l && (l->text != oldText || l->pivot != oldPivot)) Set();
}

void NGUILabelCollider::Set() {
    Label* l = targetLabel.Get();
    BoxCollider* c = targetCollider.Get();
    if (!l || !c) return;
    // Recorded only once both references resolve, so while the collider is missing OnFrame keeps
    // trying; afterwards it stays quiet until text or pivot changes.
    oldText = l->text;
    oldPivot = l->pivot;
    Vector2 printed = l->PrintedSize();
    // The factors lead from the pivot to the middle of the text: a 100 by 20 text with a TopLeft
    // pivot gets its center at (50, -10).
    float cx = 0, cy = 0;
    switch (l->pivot) {
    case Pivot::TopLeft: cx = 0.5f; cy = -0.5f; break;
    case Pivot::Top: cy = -0.5f; break;
    case Pivot::TopRight: cx = -0.5f; cy = -0.5f; break;
    case Pivot::Left: cx = 0.5f; break;
    case Pivot::Center: break;
    case Pivot::Right: cx = -0.5f; break;
    case Pivot::BottomLeft: cx = 0.5f; cy = 0.5f; break;
    case Pivot::Bottom: cy = 0.5f; break;
    case Pivot::BottomRight: cx = -0.5f; cy = 0.5f; break;
    }
    c->SetSize({printed.x, printed.y, c->sizeZ});
    c->SetCenter({printed.x * cx, printed.y * cy, c->centerZ});
}

// ---- sprite collider ----

void NGUISpriteCollider::OnFirstFrame() {
    if (!SceneEditing || editor) return;
    if (!sprite) sprite = gameObject()->GetComponent<Sprite>();
    if (!collider) collider = gameObject()->GetComponent<BoxCollider>();
}

void NGUISpriteCollider::Set() {
    if (editor) return;
    Sprite* s = sprite.Get();
    BoxCollider* c = collider.Get();
    if (!s || !c) return;
    DrawnRect r = DrawingDimensions(*s);
    if (s->pivot == oldPivot && rate == oldRate && c->size.x == r.Width() && c->size.y == r.Height()) return;
    // The rate scales the size but not the center: a sprite drawn from 0 to 100 with rate.x 1.5
    // gets a box 150 wide, still centered at 50.
    c->SetCenter({(r.left + r.right) * 0.5f, (r.bottom + r.top) * 0.5f, 0});
    c->SetSize({r.Width() * rate.x, r.Height() * rate.y, c->sizeZ});
    oldRate = rate;
    oldPivot = s->pivot;
}

// ---- scale followers ----

void LinkScale::OnFirstFrame() {
    if (SceneEditing && !target) target = gameObject();
}

void LinkScale::OnLateFrame() {
    if (editor && !SceneEditing) return;
    GameObject* o = origin.Get();
    GameObject* t = target.Get();
    if (!o || !t) return;
    Vector3 ts = t->transform().LossyScale();
    // The target's world scale is divided by the rate to compare it with the origin's: with rate
    // 3, a target at 6 matches an origin at 2.
    size = {Div(ts.x, rate.x), Div(ts.y, rate.y), Div(ts.z, rate.z)};
    if (o->transform().LossyScale() == size) return;
    parent = o->Parent();
    // The origin moves under the target's parent for a moment, so its local scale is read in the
    // same space as the target's. The parent field remembers where it has to go back.
    o->SetParent(t->Parent(), true);
    Vector3 ls = o->transform().localScale;
    size = {ls.x * rate.x, ls.y * rate.y, ls.z * rate.z};
    t->transform().localScale = size;
    o->SetParent(parent.Get(), true);
}

void NGUISpriteLinkScale::OnFirstFrame() {
    if (SceneEditing && !target) target = gameObject()->GetComponent<Sprite>();
}

void NGUISpriteLinkScale::OnLateFrame() {
    if (editor && !SceneEditing) return;
    Sprite* o = origin.Get();
    Sprite* t = target.Get();
    if (!o || !t) return;
    originSize = NGUIUtility::DrawingSize(o);
    Vector2 ts = NGUIUtility::DrawingSize(t);
    targetSize = {Div(ts.x, rate.x), Div(ts.y, rate.y)};
    if (originSize == targetSize) return;
    t->width = Trunc(originSize.x * rate.x);
    t->height = Trunc(originSize.y * rate.y);
}

void NGUILabelDimensionsWithSprite::OnFirstFrame() {
    if (!SceneEditing) return;
    if (!label) label = gameObject()->GetComponent<Label>();
    if (!sprite) sprite = gameObject()->GetComponent<Sprite>();
}

void NGUILabelDimensionsWithSprite::OnFrame() {
    if (SceneEditing) Reset();
}

void NGUILabelDimensionsWithSprite::Reset() {
    Label* l = label.Get();
    Sprite* s = sprite.Get();
    if (!l || !s) return;
    Vector2 ls = NGUIUtility::DrawingSize(l);
    labelSize = {Div(ls.x, rate.x), Div(ls.y, rate.y)};
    spriteSize = NGUIUtility::DrawingSize(s);
    if (labelSize == spriteSize) return;
    // Here the sprite leads and the label follows: a sprite 80 wide with rate.x 0.5 makes the
    // label 40 wide.
    l->width = Trunc(spriteSize.x * rate.x);
    l->height = Trunc(spriteSize.y * rate.y);
}

// ---- pinned position ----

void FixPosition::OnFirstFrame() {
    if (!SceneEditing) return;
    if (!target) target = gameObject();
    if (!parent) parent = gameObject()->Parent();
}

void FixPosition::OnLateFrame() {
    if (editor && !SceneEditing) return;
    GameObject* t = target.Get();
    if (!t) return;
    // With a parent, fix is a point in the parent's local space; without one it is used directly
    // as the position.
    Vector3 wanted = parent ? parent->transform().TransformPoint(fix) : fix;
    if (t->transform().Position() != wanted) t->transform().SetPosition(wanted);
}

} // namespace Morva
