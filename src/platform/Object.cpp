#include "platform/Object.h"

#include <cmath>
#include <cxxabi.h>

#include "platform/EngineInternal.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace Platform {
namespace {

struct Affine {
    // x' = a*x + b*y + tx ; y' = c*x + d*y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float z = 0;
    float rot = 0;  // degrees around z, accumulated
    float sx = 1, sy = 1, sz = 1;

    static Affine Local(const Transform& t) {
        Affine m;
        float r = t.localEulerAngles.z * 3.14159265358979f / 180.0f;
        // Most objects are not rotated: cos and sin of (signed) zero are exactly 1 and r.
        float cs = 1, sn = r;
        if (r != 0) {
            cs = std::cos(r);
            sn = std::sin(r);
        }
        m.a = cs * t.localScale.x;
        m.b = -sn * t.localScale.y;
        m.c = sn * t.localScale.x;
        m.d = cs * t.localScale.y;
        m.tx = t.localPosition.x;
        m.ty = t.localPosition.y;
        m.z = t.localPosition.z;
        m.rot = t.localEulerAngles.z;
        m.sx = t.localScale.x;
        m.sy = t.localScale.y;
        m.sz = t.localScale.z;
        return m;
    }
    Affine operator*(const Affine& o) const {
        Affine m;
        m.a = a * o.a + b * o.c;
        m.b = a * o.b + b * o.d;
        m.c = c * o.a + d * o.c;
        m.d = c * o.b + d * o.d;
        m.tx = a * o.tx + b * o.ty + tx;
        m.ty = c * o.tx + d * o.ty + ty;
        m.z = z + o.z * sz;
        m.rot = rot + o.rot;
        m.sx = sx * o.sx;
        m.sy = sy * o.sy;
        m.sz = sz * o.sz;
        return m;
    }
    Vector3 Apply(const Vector3& p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, z + p.z * sz}; }
    Vector3 Invert(const Vector3& p) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0};
        float x = p.x - tx, y = p.y - ty;
        return {(d * x - b * y) / det, (-c * x + a * y) / det, sz != 0 ? (p.z - z) / sz : 0};
    }
};

Affine WorldOf(const Transform& t) {
    Affine m = Affine::Local(t);
    for (Transform* p = t.Parent(); p; p = p->Parent()) m = Affine::Local(*p) * m;
    return m;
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
    if (Transform* p = Parent()) localPosition = WorldOf(*p).Invert(world);
    else localPosition = world;
}

Vector3 Transform::EulerAngles() const {
    Vector3 e = localEulerAngles;
    for (Transform* p = Parent(); p; p = p->Parent()) {
        e.x += p->localEulerAngles.x;
        e.y += p->localEulerAngles.y;
        e.z += p->localEulerAngles.z;
    }
    return e;
}

void Transform::SetEulerAngles(const Vector3& world) {
    Vector3 parent = Parent() ? Parent()->EulerAngles() : Vector3{};
    localEulerAngles = {world.x - parent.x, world.y - parent.y, world.z - parent.z};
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

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    Engine& e = Engine::Current();
    auto* in = &e.In();
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    raw->creationOrder_ = in->nextOrder++;
    raw->slot_ = in->objects.size();
    in->objects.push_back(std::move(obj));
    if (!e.active_) {
        e.active_ = std::make_unique<Scene>();
    }
    raw->scene_ = e.active_.get();
    if (parent) raw->SetParent(parent, false);
    return raw;
}

namespace {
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
    copy->transform().localPosition = original->transform().Position();
    copy->transform().localEulerAngles = original->transform().EulerAngles();
    CopyBehaviours(original, copy);
    e.EndBuild();
    return copy;
}

void GameObject::AttachClone(std::unique_ptr<Behaviour> b) { Attach(std::move(b)); }

Scene* GameObject::GetScene() const {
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
        scene_ = persistent_ ? &e.persistentScene_ : e.active_.get();
    }
    if (worldPositionStays) {
        transform_.SetPosition(wp);
        transform_.SetEulerAngles(we);
        Vector3 ps = parent_ ? parent_->transform_.LossyScale() : Vector3{1, 1, 1};
        transform_.localScale = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                                 ps.z != 0 ? ws.z / ps.z : 0};
    }
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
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
                if (!activeInHierarchy_) break;
                DeliverCreate(b);
            } else {
                StopRoutinesOf(b);
                if (b->enabledCalled_) {
                    b->enabledCalled_ = false;
                    FrameLists::Left(b);
                    b->OnDisabled();
                }
            }
        }
    }
    auto kids = children_;
    for (auto* c : kids) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Behaviour> b) {
    Behaviour* raw = b.get();
    raw->owner_ = this;
    behaviours_.push_back(std::move(b));
    auto& in = Engine::Current().In();
    raw->slot_ = in.behaviours.size();
    in.behaviours.push_back(raw);
    FrameLists::Attached(raw);
    if (auto* c = dynamic_cast<Collider*>(raw)) in.colliders.push_back(c);
    if (in.buildDepth > 0) {
        raw->pendingCreate_ = true;
        in.pendingCreates.emplace_back(raw);
    } else if (activeInHierarchy_) {
        DeliverCreate(raw);
    }
}

bool GameObject::IsRemoved(const Behaviour* b) const { return b->removed_; }

void GameObject::SendMessage(const std::string& method, const Value& arg) {
    if (!Engine::Exists()) return;
    std::vector<Ref<Behaviour>> bs;
    for (auto& b : behaviours_) bs.emplace_back(b.get());
    for (auto& r : bs)
        if (Behaviour* b = r.Get(); b && !b->removed_) b->CallByName(method, arg);
}

void GameObject::BroadcastMessage(const std::string& method, const Value& arg) {
    SendMessage(method, arg);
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
    std::string full = (status == 0 && dem) ? dem : info.name();
    std::free(dem);
    // Drop template arguments' namespaces only at the top level: "Morva::Foo<Bar>" -> "Foo<Bar>".
    int depth = 0;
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
    if (!owner_ || removed_ || !created_ || !owner_->ActiveInHierarchy()) return;
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        FrameLists::Joined(this);
        OnEnabled();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        FrameLists::Left(this);
        OnDisabled();
    }
}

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
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed");
    }
}

} // namespace Platform
