/*
 * Places scene objects in the world and keeps their tree, their activity and the hookup of their
 * behaviours. A world value is composed on demand from the local fields of each parent up to the
 * root, so nothing has to be refreshed after a change. The engine owns the objects and each object
 * owns its behaviours; the tree itself holds plain pointers. A change of parent or of the active
 * flag runs down the subtree and may call into behaviours, which can change the same lists, so
 * those loops walk copies.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>

#include "platform/EngineInternal.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace Platform {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A 3 x 3 matrix: rotations about x and y (the board of a wheel tilted toward the viewer).
struct Mat3 {
    // Starts as the identity, which SetWorldRotation relies on for an object without a parent.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Mat3 operator*(const Mat3& o) const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    // For a pure rotation the transpose is the inverse; with scale mixed in it would not be.
    Mat3 Transposed() const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
};

// Euler degrees applied z first, then x, then y.
Mat3 RotationOf(const Vector3& e) {
    const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    Mat3 r;
    // The product Ry * Rx * Rz written out. EulerOf reads the angles back from these very entries,
    // so the two must change together.
    r.m[0][0] = cy * cz + sy * sx * sz;
    r.m[0][1] = -cy * sz + sy * sx * cz;
    r.m[0][2] = sy * cx;
    r.m[1][0] = cx * sz;
    r.m[1][1] = cx * cz;
    r.m[1][2] = -sx;
    r.m[2][0] = -sy * cz + cy * sx * sz;
    r.m[2][1] = sy * sz + cy * sx * cz;
    r.m[2][2] = cy * cx;
    return r;
}

// The inverse of RotationOf: entry [1][2] is -sin x, and the ratios of the entries that share the
// factor cos x give y and z.
Vector3 EulerOf(const Mat3& r) {
    // Rounding in a matrix product can push the entry just past 1, where asin would give NaN.
    const float s = std::clamp(-r.m[1][2], -1.0f, 1.0f);
    const float x = std::asin(s);
    float y, z;
    if (std::fabs(s) < 0.99999f) {
        y = std::atan2(r.m[0][2], r.m[2][2]);
        z = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // With x at 90 or -90 degrees cos x vanishes and only a combination of y and z is left, so
        // z is set to 0 and y takes it all: (90, 50, 20) comes back as (90, 30, 0), the same
        // rotation.
        y = std::atan2(-r.m[2][0], r.m[0][0]);
        z = 0;
    }
    return {x / kDegToRad, y / kDegToRad, z / kDegToRad};
}

bool IsFlatRotation(const Vector3& e) { return e.x == 0 && e.y == 0; }

// A local-to-parent or local-to-world mapping. The flat form skips the terms that mix z with x and
// y; one deep factor makes the whole product deep.
struct Affine {
    // x' = a*x + b*y + e*z + tx ; y' = c*x + d*y + f*z + ty ; z' = g*x + h*y + k*z + z
    // e, f, g and h stay 0 (the plain 2D case) until a rotation about x or y takes part.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float e = 0, f = 0, g = 0, h = 0, k = 1;
    bool deep = false;
    float z = 0;
    float rot = 0;  // degrees around z, accumulated
    // Plain products of the scales along the chain, blind to rotation: a child turned 90 degrees
    // about z under a parent scaled (2, 1, 1) still reads (2, 1, 1), though its y axis is the
    // stretched one.
    float sx = 1, sy = 1, sz = 1;

    static Affine Local(const Transform& t) {
        Affine m;
        if (IsFlatRotation(t.localEulerAngles)) {
            float r = t.localEulerAngles.z * kDegToRad;
            // Most objects are not rotated: cos and sin of (signed) zero are exactly 1 and r.
            float cs = 1, sn = r;
            if (r != 0) {
                cs = std::cos(r);
                sn = std::sin(r);
            }
            // Each column carries its own axis scale, so scaling comes before turning: with scale
            // (2, 1) and 90 degrees, the point (1, 0) goes to (0, 2).
            m.a = cs * t.localScale.x;
            m.b = -sn * t.localScale.y;
            m.c = sn * t.localScale.x;
            m.d = cs * t.localScale.y;
            m.k = t.localScale.z;
        } else {
            const Mat3 r = RotationOf(t.localEulerAngles);
            const float s[3] = {t.localScale.x, t.localScale.y, t.localScale.z};
            m.a = r.m[0][0] * s[0];
            m.b = r.m[0][1] * s[1];
            m.e = r.m[0][2] * s[2];
            m.c = r.m[1][0] * s[0];
            m.d = r.m[1][1] * s[1];
            m.f = r.m[1][2] * s[2];
            m.g = r.m[2][0] * s[0];
            m.h = r.m[2][1] * s[1];
            m.k = r.m[2][2] * s[2];
            m.deep = true;
        }
        m.tx = t.localPosition.x;
        m.ty = t.localPosition.y;
        m.z = t.localPosition.z;
        m.rot = t.localEulerAngles.z;
        m.sx = t.localScale.x;
        m.sy = t.localScale.y;
        m.sz = t.localScale.z;
        return m;
    }
    // The right operand applies first, so a parent stands on the left of its child.
    Affine operator*(const Affine& o) const {
        Affine m;
        if (!deep && !o.deep) {
            m.a = a * o.a + b * o.c;
            m.b = a * o.b + b * o.d;
            m.c = c * o.a + d * o.c;
            m.d = c * o.b + d * o.d;
            m.tx = a * o.tx + b * o.ty + tx;
            m.ty = c * o.tx + d * o.ty + ty;
            m.z = z + o.z * sz;
            // Flat code scales z by sz, but k must stay right as well: the deep formulas below
            // read it when a flat factor meets a deep one.
            m.k = k * o.k;
        } else {
            m.deep = true;
            m.a = a * o.a + b * o.c + e * o.g;
            m.b = a * o.b + b * o.d + e * o.h;
            m.e = a * o.e + b * o.f + e * o.k;
            m.c = c * o.a + d * o.c + f * o.g;
            m.d = c * o.b + d * o.d + f * o.h;
            m.f = c * o.e + d * o.f + f * o.k;
            m.g = g * o.a + h * o.c + k * o.g;
            m.h = g * o.b + h * o.d + k * o.h;
            m.k = g * o.e + h * o.f + k * o.k;
            m.tx = a * o.tx + b * o.ty + e * o.z + tx;
            m.ty = c * o.tx + d * o.ty + f * o.z + ty;
            m.z = g * o.tx + h * o.ty + k * o.z + z;
        }
        m.rot = rot + o.rot;
        m.sx = sx * o.sx;
        m.sy = sy * o.sy;
        m.sz = sz * o.sz;
        return m;
    }
    Vector3 Apply(const Vector3& p) const {
        if (!deep) return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, z + p.z * sz};
        return {a * p.x + b * p.y + e * p.z + tx, c * p.x + d * p.y + f * p.z + ty, g * p.x + h * p.y + k * p.z + z};
    }
    // World back to local: takes off the translation, then applies the inverse matrix. With scale
    // 2 and tx = 10, world x 14 gives (2 * 4) / 4 = 2.
    Vector3 Invert(const Vector3& p) const {
        if (!deep) {
            float det = a * d - b * c;
            // A scale of 0 on x or y has no inverse; the result is then the local origin instead
            // of a division by zero.
            if (std::fabs(det) < 1e-12f) return {0, 0, 0};
            float x = p.x - tx, y = p.y - ty;
            return {(d * x - b * y) / det, (-c * x + a * y) / det, sz != 0 ? (p.z - z) / sz : 0};
        }
        const float x = p.x - tx, y = p.y - ty, w = p.z - z;
        // Cofactors of the first row, which give the determinant and are reused as the first
        // column of the inverse.
        const float c00 = d * k - f * h, c01 = -(c * k - f * g), c02 = c * h - d * g;
        const float det = a * c00 + b * c01 + e * c02;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0};
        const float i00 = c00, i01 = -(b * k - e * h), i02 = b * f - e * d;
        const float i10 = c01, i11 = a * k - e * g, i12 = -(a * f - e * c);
        const float i20 = c02, i21 = -(a * h - b * g), i22 = a * d - b * c;
        return {(i00 * x + i01 * y + i02 * w) / det, (i10 * x + i11 * y + i12 * w) / det,
                (i20 * x + i21 * y + i22 * w) / det};
    }
};

// Walks to the root on every call, multiplying each parent in from the left, so the cost grows
// with the depth.
Affine WorldOf(const Transform& t) {
    Affine m = Affine::Local(t);
    for (Transform* p = t.Parent(); p; p = p->Parent()) m = Affine::Local(*p) * m;
    return m;
}

// The world rotation of a chain that turns about x or y somewhere.
Mat3 WorldRotation(const Transform& t) {
    // Scales are left out on purpose: the result stays a pure rotation, which SetWorldRotation can
    // invert by transposing.
    Mat3 r = RotationOf(t.localEulerAngles);
    for (Transform* p = t.Parent(); p; p = p->Parent()) r = RotationOf(p->localEulerAngles) * r;
    return r;
}

} // namespace

// ---- Transform ----

Transform* Transform::Parent() const {
    return owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

Vector3 Transform::Position() const { return WorldOf(*this).Apply({0, 0, 0}); }

void Transform::SetPosition(const Vector3& world) {
    // Only the parents' mapping is inverted; the object's own rotation and scale do not move its
    // origin. Under a parent scaled to 0 on x or y the local position becomes 0.
    if (Transform* p = Parent()) localPosition = WorldOf(*p).Invert(world);
    else localPosition = world;
}

// The test is for exact zeros, so a turn of 360 degrees about x is not flat.
bool Transform::IsFlat() const {
    for (const Transform* t = this; t; t = t->Parent())
        if (!IsFlatRotation(t->localEulerAngles)) return false;
    return true;
}

Vector3 Transform::EulerAngles() const {
    // The sums are not wrapped: 300 under a parent at 100 reads 400.
    Vector3 e = localEulerAngles;
    for (Transform* p = Parent(); p; p = p->Parent()) {
        e.x += p->localEulerAngles.x;
        e.y += p->localEulerAngles.y;
        e.z += p->localEulerAngles.z;
    }
    return e;
}

void Transform::SetEulerAngles(const Vector3& world) {
    // Undoes the sums of EulerAngles, so that method reads back the angles given here, up to
    // rounding.
    Vector3 parent = Parent() ? Parent()->EulerAngles() : Vector3{};
    localEulerAngles = {world.x - parent.x, world.y - parent.y, world.z - parent.z};
}

void Transform::SetWorldRotation(const Vector3& world) {
    const Transform* up = Parent();
    // When only z turns, angles simply add up, and subtracting keeps the caller's number, which a
    // trip through a matrix could replace by an equivalent angle.
    if ((!up || up->IsFlat()) && IsFlatRotation(world)) {
        SetEulerAngles(world);
        return;
    }
    // The local rotation that, under the parents' rotation, gives the world one.
    const Mat3 parentRot = up ? WorldRotation(*up) : Mat3{};
    // The inverse of the parents' rotation times the wanted one. Under a parent at (30, 0, 0), a
    // world rotation of (0, 0, 0) gives the local angles (-30, 0, 0).
    localEulerAngles = EulerOf(parentRot.Transposed() * RotationOf(world));
}

Vector3 Transform::LossyScale() const {
    Affine m = WorldOf(*this);
    return {m.sx, m.sy, m.sz};
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return WorldOf(*this).Apply(local); }
Vector3 Transform::TransformPoint(const Vector3& local, Vector3& lossyScale) const {
    Affine m = WorldOf(*this);
    lossyScale = {m.sx, m.sy, m.sz};
    return m.Apply(local);
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const { return WorldOf(*this).Invert(world); }

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

// The engine's list owns the new object; the returned pointer is only a view of it.
GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Engine& e = Engine::Current();
    auto* in = &e.In();
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    raw->creationOrder_ = in->nextOrder++;
    // Read before the push, so it is the index the object is about to get.
    raw->slot_ = in->objects.size();
    in->objects.push_back(std::move(obj));
    if (!e.active_) {
        e.active_ = std::make_unique<Scene>();
    }
    raw->scene_ = e.active_.get();
    // The world position is not kept: the new object has default local values and simply lands on
    // its parent's origin.
    if (parent) raw->SetParent(parent, false);
    return raw;
}

namespace {
// Copies the tree without behaviours. Children are created in the source's order, because
// CopyBehaviours pairs the two trees by index.
GameObject* CopyTree(const GameObject* src, GameObject* parent) {
    GameObject* copy = GameObject::Create(src->Name(), nullptr);
    copy->SetTag(src->Tag());
    copy->layer = src->layer;
    copy->SetActive(src->ActiveSelf());
    if (parent) copy->SetParent(parent, false);
    copy->transform().localPosition = src->transform().localPosition;
    copy->transform().localEulerAngles = src->transform().localEulerAngles;
    copy->transform().localScale = src->transform().localScale;
    for (auto* c : src->Children()) CopyTree(c, copy);
    return copy;
}
void CopyBehaviours(const GameObject* src, GameObject* dst) {
    for (auto& b : src->Behaviours()) {
        // A null clone means the class does not support copying; the rest of the object is still
        // copied.
        if (auto clone = b->CloneBehaviour()) dst->AttachClone(std::move(clone));
        else Log::Warning("clone: " + b->TypeName() + " on " + src->Name() + " cannot be copied");
    }
    for (size_t i = 0; i < src->Children().size() && i < dst->Children().size(); ++i)
        CopyBehaviours(src->Children()[i], dst->Children()[i]);
}
} // namespace

GameObject* GameObject::Instantiate(const GameObject* original) {
    if (!original) return nullptr;
    Engine& e = Engine::Current();
    // Behaviours get their created calls once the whole copy exists.
    e.BeginBuild();
    GameObject* copy = CopyTree(original, nullptr);
    // The copy has no parent, so the original's world values become its local ones. Scale stays
    // local: a child of scale 1 under a parent of scale 2 yields a copy of scale 1.
    copy->transform().localPosition = original->transform().Position();
    copy->transform().localEulerAngles = original->transform().EulerAngles();
    CopyBehaviours(original, copy);
    e.EndBuild();
    return copy;
}

void GameObject::AttachClone(std::unique_ptr<Behaviour> b) { Attach(std::move(b)); }

Scene* GameObject::GetScene() const {
    // Only a root holds a scene pointer; SetParent clears it on a child, hence the walk up.
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r->scene_;
}

GameObject* GameObject::Root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

GameObject* GameObject::FindChild(const std::string& name) const {
    // A direct child wins over a deeper match; after that the first child's whole subtree is
    // searched before the second's. Inactive objects are found too.
    for (auto* c : children_)
        if (c->name_ == name) return c;
    for (auto* c : children_)
        if (auto* f = c->FindChild(name)) return f;
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    // The world values must be read while the old parent is still linked.
    Vector3 wp{}, we{}, ws{};
    if (worldPositionStays) {
        wp = transform_.Position();
        we = transform_.EulerAngles();
        ws = transform_.LossyScale();
    }
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        scene_ = nullptr;
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        scene_ = nullptr;
    } else {
        Engine& e = Engine::Current();
        // An object that becomes a root joins the active scene, or the engine's persistent one if
        // it is marked so.
        scene_ = persistent_ ? &e.persistentScene_ : e.active_.get();
    }
    if (worldPositionStays) {
        // Runs after the new link is set, because the setters work against the current parent.
        transform_.SetPosition(wp);
        transform_.SetEulerAngles(we);
        Vector3 ps = parent_ ? parent_->transform_.LossyScale() : Vector3{1, 1, 1};
        // World scale over the parent's scale: 2 under a parent of 4 gives 0.5. A parent axis of 0
        // gives 0 and avoids the division.
        transform_.localScale = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                                 ps.z != 0 ? ws.z / ps.z : 0};
    }
    // Comes last, so behaviours called because the new parent's activity differs already see the
    // final place in the tree.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the own flag changes; no behaviour is called until the parent
    // turns active.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Snapshot: the calls below may add or remove behaviours.
        std::vector<Ref<Behaviour>> bs;
        for (auto& b : behaviours_) bs.emplace_back(b.get());
        for (auto& r : bs) {
            Behaviour* b = r.Get();
            if (!b || b->removed_ || b->owner_ != this) continue;
            if (now) {
                // A behaviour just called may have switched this object off again; the remaining
                // ones must then not be started.
                if (!activeInHierarchy_) break;
                DeliverCreate(b);
            } else {
                // Routines stop even for a behaviour that is itself disabled and so gets no
                // OnDisabled.
                StopRoutinesOf(b);
                if (b->enabledCalled_) {
                    // Cleared before the call, so a nested change made by OnDisabled cannot
                    // deliver it a second time.
                    b->enabledCalled_ = false;
                    FrameLists::Left(b);
                    b->OnDisabled();
                }
            }
        }
    }
    auto kids = children_;
    // Passes the field rather than the value computed above, since a behaviour may have changed it
    // meanwhile.
    for (auto* c : kids) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Takes ownership; the engine's lists below get plain pointers only.
void GameObject::Attach(std::unique_ptr<Behaviour> b) {
    Behaviour* raw = b.get();
    raw->owner_ = this;
    behaviours_.push_back(std::move(b));
    auto& in = Engine::Current().In();
    raw->slot_ = in.behaviours.size();
    in.behaviours.push_back(raw);
    FrameLists::Attached(raw);
    if (auto* c = dynamic_cast<Collider*>(raw)) in.colliders.push_back(c);
    // During a build the created call is queued. Otherwise it runs right here, so what a caller
    // sets through the pointer from AddComponent comes after it. On an inactive object it waits
    // for the activation.
    if (in.buildDepth > 0) {
        raw->pendingCreate_ = true;
        in.pendingCreates.emplace_back(raw);
    } else if (activeInHierarchy_) {
        DeliverCreate(raw);
    }
}

// Defined here because the header's component templates use it before Behaviour is a complete
// type.
bool GameObject::IsRemoved(const Behaviour* b) const { return b->removed_; }

void GameObject::SendMessage(const std::string& method, const Value& arg) {
    if (!Engine::Exists()) return;
    // Weak references, as a handler may add or remove behaviours; ones added meanwhile miss this
    // message. Disabled behaviours and inactive objects receive it too.
    std::vector<Ref<Behaviour>> bs;
    for (auto& b : behaviours_) bs.emplace_back(b.get());
    for (auto& r : bs)
        if (Behaviour* b = r.Get(); b && !b->removed_) b->CallByName(method, arg);
}

void GameObject::BroadcastMessage(const std::string& method, const Value& arg) {
    SendMessage(method, arg);
    // Taken after this object's own handlers ran, so children they added are included; a child
    // freed later reads as null and is skipped.
    auto kids = children_;
    std::vector<Ref<GameObject>> refs(kids.begin(), kids.end());
    for (auto& k : refs)
        if (GameObject* c = k.Get()) c->BroadcastMessage(method, arg);
}

// ---- Behaviour ----

Behaviour::~Behaviour() = default;

std::string ShortTypeName(const std::type_info& info) {
    int status = 0;
    char* dem = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    // If demangling fails, the raw type name is used.
    std::string full = (status == 0 && dem) ? dem : info.name();
    std::free(dem);
    // Drop template arguments' namespaces only at the top level: "Morva::Foo<Bar>" -> "Foo<Bar>".
    int depth = 0;
    // Ends up just past the last "::" outside angle brackets: "Platform::Foo<Platform::Bar>" gives
    // 10, hence "Foo<Platform::Bar>".
    size_t cut = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        char ch = full[i];
        if (ch == '<') ++depth;
        else if (ch == '>') --depth;
        else if (depth == 0 && ch == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}

std::string Behaviour::TypeName() const { return ShortTypeName(typeid(*this)); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before creation or on an inactive object only the flag is stored, with no call.
    if (!owner_ || removed_ || !created_ || !owner_->ActiveInHierarchy()) return;
    if (on && !enabledCalled_) {
        // Set before the call, so OnEnabled may disable its own behaviour and OnDisabled still
        // follows properly.
        enabledCalled_ = true;
        FrameLists::Joined(this);
        OnEnabled();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        FrameLists::Left(this);
        OnDisabled();
    }
}

// False means that the class has no method table or no such name; SendMessage ignores it.
bool Behaviour::CallByName(const std::string& method, const Value& arg) {
    const MethodTable* t = Methods();
    if (!t) return false;
    const MethodTable::Call* c = t->Find(method);
    if (!c) return false;
    (*c)(*this, arg);
    return true;
}

void Routine::promise_type::unhandled_exception() noexcept {
    failed = true;
    try {
        // Rethrows the exception in flight only to tell its type and log its text; it ends here
        // and does not reach whoever resumed the routine.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

} // namespace Platform
