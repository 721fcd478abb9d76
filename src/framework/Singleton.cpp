/*
 * Registers the first component to arrive and, when a later one sits on another object, destroys
 * it and that object.
 */
#include "framework/Singleton.h"

#include "framework/SceneObjectCustom.h"

namespace Morva {

void UniqueSceneObject::OnCreated() {
    if (!CheckInstance()) return;
    UniqueSceneObject* live = instance.Get();
    if (!live || live->gameObject() != gameObject()) {
        Platform::GameObject* obj = gameObject();
        Platform::Engine::Destroy(this);
        SceneObjectCustom::Destroy(obj);
    }
}

} // namespace Morva
