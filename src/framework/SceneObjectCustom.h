#pragma once
#include <string>

#include "platform/Object.h"
#include "platform/Value.h"

namespace Morva {

// Making, removing and cloning scene objects.
class SceneObjectCustom {
public:
    // The name a removed object carries until it is freed.
    static constexpr const char* DestroyMarkerName = "__destroyed__";

    static Platform::GameObject* CreateFromResources(const std::string& path);
    static void Destroy(Platform::GameObject* obj) { Destroy(obj, 0); }
    static void Destroy(Platform::GameObject* obj, float delay);
    static Platform::GameObject* Clone(Platform::GameObject* obj) { return Clone(obj, nullptr); }
    // Attached keeping its world placement, then obj's local scale and position copied on.
    static Platform::GameObject* Clone(Platform::GameObject* obj, Platform::Transform* parent);
};

// A component base that caches the parts of its object it uses.
class BehaviourCustom : public Platform::Behaviour {
public:
    Platform::GameObject* cachedGameObject();
    Platform::Transform* transformCached();
    Platform::Behaviour* collider();
    Platform::Behaviour* renderer();

private:
    Platform::Ref<Platform::GameObject> gameObject_;
    Platform::Ref<Platform::Behaviour> collider_;
    Platform::Ref<Platform::Behaviour> renderer_;
    bool transformCachedSet_ = false;
};

// Names a method to call on another object.
class CallMethod {
public:
    Platform::Ref<Platform::GameObject> target;
    std::string methodName;
    std::string stringParam;

    CallMethod() = default;
    CallMethod(Platform::GameObject* t, std::string method) : target(t), methodName(std::move(method)) {}
    CallMethod(Platform::GameObject* t, std::string method, std::string param)
        : target(t), methodName(std::move(method)), stringParam(std::move(param)) {}

    void Set(Platform::GameObject* t, std::string method, std::string param);
    void Call() { Call(stringParam); }
    void Call(const std::string& text) { Call(Platform::Value{text}); }
    void Call(const char* text) { Call(std::string(text)); }
    void Call(const Platform::Value& value);
};

} // namespace Morva

namespace VQ {

class SceneObjectExtensions {
public:
    static Platform::GameObject* CreateFromResources(const std::string& path) {
        return Morva::SceneObjectCustom::CreateFromResources(path);
    }
    static void Destroy(Platform::GameObject* obj) { Morva::SceneObjectCustom::Destroy(obj, 0); }
    static void Destroy(Platform::GameObject* obj, float delay) { Morva::SceneObjectCustom::Destroy(obj, delay); }
    static Platform::GameObject* Clone(Platform::GameObject* obj) { return Clone(obj, nullptr); }
    // Attached keeping its local placement.
    static Platform::GameObject* Clone(Platform::GameObject* obj, Platform::Transform* parent);
    template <class T>
    static T* Clone(Platform::GameObject* obj) { return Clone<T>(obj, nullptr); }
    template <class T>
    static T* Clone(Platform::GameObject* obj, Platform::Transform* parent) {
        Platform::GameObject* copy = Clone(obj, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
};

} // namespace VQ
