/*
 * Creates, copies and destroys scene objects, and caches a behaviour's own object and components.
 * Both Clone functions go through CloneUnder and differ in how the copy is placed under its
 * parent. The accessors of BehaviourCustom start from cachedGameObject, so they give null when
 * there is no engine or object. CallMethod keeps a target and a method name and sends the message
 * later.
 */
#include "framework/SceneObjectCustom.h"

#include "framework/Debug.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"

namespace Morva {

Platform::GameObject* SceneObjectCustom::CreateFromResources(const std::string& path) {
    if (!Platform::Resources::Has(path)) {
        Debug::Log("テンプレートが存在しないか、パスが間違っています。\nPath : " + path);
        return nullptr;
    }
    Platform::GameObject* copy = Platform::Resources::Instantiate(path);
    if (!copy) {
        Debug::Log("指定されたテンプレートはシーンオブジェクトではありません。\nPath : " + path);
        return nullptr;
    }
    return copy;
}

// With a delay the object stays alive for a while, so it is first hidden, renamed, detached and
// shrunk to nothing, which keeps it from being seen or found under its old name or parent.
void SceneObjectCustom::Destroy(Platform::GameObject* obj, float delay) {
    if (!obj) return;
    obj->SetActive(false);
    obj->SetName(DestroyMarkerName);
    obj->SetParent(nullptr, true);
    obj->transform().localScale = {0, 0, 0};
    obj->transform().localPosition = {0, 0, 0};
    // Our widgets hold no material; a sprite drops its picture instead.
    if (auto* s = obj->GetComponent<Platform::Sprite>()) s->spriteName.clear();
    Platform::Engine::Destroy(obj, delay);
}

namespace {
// A copy under `parent` (else obj's own parent), named like obj.
Platform::GameObject* CloneUnder(Platform::GameObject* obj, Platform::Transform* parent, bool worldPositionStays) {
    if (!obj) return nullptr;
    Platform::GameObject* copy = Platform::GameObject::Instantiate(obj);
    copy->SetName(obj->Name());
    // Without a given parent the copy becomes a sibling of obj.
    copy->SetParent(parent ? parent->gameObject() : obj->Parent(), worldPositionStays);
    return copy;
}
} // namespace

Platform::GameObject* SceneObjectCustom::Clone(Platform::GameObject* obj, Platform::Transform* parent) {
    Platform::GameObject* copy = CloneUnder(obj, parent, true);
    if (copy) {
        // SetParent was asked to keep the world position, which can change the local values, so
        // they are copied from the original again.
        copy->transform().localScale = obj->transform().localScale;
        copy->transform().localPosition = obj->transform().localPosition;
    }
    return copy;
}

Platform::GameObject* BehaviourCustom::cachedGameObject() {
    if (!Platform::Engine::Exists() || !gameObject()) return nullptr;
    if (!gameObject_) gameObject_ = gameObject();
    return gameObject_.Get();
}

Platform::Transform* BehaviourCustom::transformCached() {
    Platform::GameObject* g = cachedGameObject();
    return g ? &g->transform() : nullptr;
}

Platform::Behaviour* BehaviourCustom::collider() {
    Platform::GameObject* g = cachedGameObject();
    if (!g) return nullptr;
    // A failed lookup leaves the cache empty, so a collider added later is still found.
    if (!collider_) collider_ = g->GetComponent<Platform::Collider>();
    return collider_.Get();
}

Platform::Behaviour* BehaviourCustom::renderer() {
    Platform::GameObject* g = cachedGameObject();
    if (!g) return nullptr;
    if (!renderer_) renderer_ = g->GetComponent<Platform::Widget>();
    return renderer_.Get();
}

void CallMethod::Set(Platform::GameObject* t, std::string method, std::string param) {
    target = t;
    methodName = std::move(method);
    stringParam = std::move(param);
}

void CallMethod::Call(const Platform::Value& value) {
    // Resolved at each call, since the target may have been destroyed after Set.
    Platform::GameObject* t = target.Get();
    if (!t || methodName.empty()) return;
    t->SendMessage(methodName, value);
}

} // namespace Morva

namespace VQ {

Platform::GameObject* SceneObjectExtensions::Clone(Platform::GameObject* obj, Platform::Transform* parent) {
    // worldPositionStays is false here, so the local placement needs no copying back as in Morva's
    // Clone.
    return Morva::CloneUnder(obj, parent, false);
}

} // namespace VQ
