#pragma once
// Scene objects, their transforms and their behaviours.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Value.h"

namespace Platform {

class GameObject;
class Behaviour;
class Scene;
class Engine;
class DrawContext;
struct FrameLists;
void DeliverCreate(Behaviour* b);
void StopRoutinesOf(Behaviour* b);

// Shared by an object and every Ref to it; flips when the object is freed.
struct LifeToken {
    bool alive = true;
};

// Base of everything the engine owns: gives out weak references.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { life_->alive = false; }
    Object& operator=(const Object&) = delete;
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    // A copy is a new object with a life of its own.
    Object(const Object&) : life_(std::make_shared<LifeToken>()) {}

private:
    std::shared_ptr<LifeToken> life_;
};

// A weak reference: reads as absent once the engine has freed the object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}

    T* Get() const {
        // Engine objects are freed on the main thread only, and the object holds the only owning
        // pointer to its token: a count above zero means it is alive. Reading the count is far
        // cheaper than taking a lock, which every widget reads pays.
        return life_.expired() ? nullptr : ptr_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

// Position, rotation (Euler degrees) and scale, local to the parent; world values on demand.
// A negative x scale mirrors.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vector3 localPosition{};
    Vector3 localEulerAngles{};
    Vector3 localScale{1, 1, 1};

    GameObject* gameObject() const { return owner_; }
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    // World angles as per-axis sums of the local ones (the drawn rotation where only z turns).
    Vector3 EulerAngles() const;
    // No rotation about x or y here or in a parent: the plain 2D case.
    bool IsFlat() const;
    void SetEulerAngles(const Vector3& world);
    // Sets the rotation as drawn, composed through parents turned about x or y too: with
    // (0, 0, 0) the object's axes are the world's, whatever its parents do.
    void SetWorldRotation(const Vector3& world);
    Vector3 LossyScale() const;
    // Local point -> world point, and back.
    Vector3 TransformPoint(const Vector3& local) const;
    // The same, also giving LossyScale, from one walk up the parents.
    Vector3 TransformPoint(const Vector3& local, Vector3& lossyScale) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

private:
    GameObject* owner_;
};

class GameObject : public Object {
public:
    // A new object at the root of the scene being built, or of the active scene.
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);
    // A copy of `original` and its children at the scene root, keeping its world position and
    // rotation and its local scale. Behaviours that cannot be cloned are left out.
    static GameObject* Instantiate(const GameObject* original);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* Parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return children_; }
    GameObject* FindChild(const std::string& name) const;  // direct children, then deeper
    Scene* GetScene() const;
    GameObject* Root();

    // Taken out of play by Destroy; freed at the end of the frame (or after its delay).
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        Attach(std::move(b));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !IsRemoved(b.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !IsRemoved(b.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* c : children_) {
            if (!includeInactive && !c->ActiveSelf()) continue;
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    // By-name message to every behaviour of this object; no receiver is not an error.
    void SendMessage(const std::string& method, const Value& arg = {});
    // The same, then down the children.
    void BroadcastMessage(const std::string& method, const Value& arg = {});

    int layer = 0;
    long long CreationOrder() const { return creationOrder_; }
    void AttachClone(std::unique_ptr<Behaviour> b);

private:
    friend class Engine;
    friend class Transform;
    friend class Behaviour;
    GameObject(std::string name);
    void Attach(std::unique_ptr<Behaviour> b);
    bool IsRemoved(const Behaviour* b) const;
    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    Transform transform_{this};
    long long creationOrder_ = 0;
    size_t slot_ = 0;  // index in the engine's object list
};

// A component of a scene object. Override only the calls you use.
class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override;
    // A copy for a cloned object: the settings, none of the engine's bookkeeping.
    virtual std::unique_ptr<Behaviour> CloneBehaviour() const { return nullptr; }

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const { return owner_->transform(); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy() && !removed_; }
    // The short class name (no namespace).
    std::string TypeName() const;

    // Lifecycle, in the order the engine calls them.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDraw(DrawContext&) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}

    // Pointer events on this object's collider.
    virtual void OnPointerPress(bool /*down*/) {}
    virtual void OnPointerClick() {}
    virtual void OnPointerDragOver() {}
    // The pressed pointer moved; the delta is in world units.
    virtual void OnPointerDrag(Vector2 /*worldDelta*/) {}

    // The methods of this class reachable by name.
    virtual const MethodTable* Methods() const { return nullptr; }
    bool CallByName(const std::string& method, const Value& arg = {});

protected:
    Behaviour(const Behaviour& o) : Object(o), enabled_(o.enabled_) {}

public:

    // Routines: the first step runs at once; a named one can be stopped by name.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(const std::string& name, Routine routine);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();

    // Delayed by-name calls on this behaviour.
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

private:
    friend class Engine;
    friend class GameObject;
    friend void DeliverCreate(Behaviour* b);
    friend void StopRoutinesOf(Behaviour* b);
    friend struct FrameLists;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;      // OnCreated delivered
    bool enabledCalled_ = false;// OnEnabled delivered and not yet OnDisabled
    bool started_ = false;      // OnFirstFrame delivered
    bool removed_ = false;      // component destroyed, freed at the end of the frame
    bool pendingCreate_ = false;// waits for the end of a scene build
    size_t slot_ = 0;           // index in the engine's behaviour list
    long long order_ = 0;       // attach order: the per-frame calls run in it
    unsigned char calls_ = 0;   // per-frame calls its class overrides (FrameLists bits)
    unsigned char listed_ = 0;  // per-frame lists it is in
    bool startQueued_ = false;  // waits in the first-frame queue
};

// The short name of a type, without namespaces.
std::string ShortTypeName(const std::type_info& info);
template <class T> std::string ShortTypeName() { return ShortTypeName(typeid(T)); }

} // namespace Platform
