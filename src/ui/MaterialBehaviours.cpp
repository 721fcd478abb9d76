/*
 * Ties the release of material copies to an object being destroyed or hidden, sets a particle
 * renderer's sorting layer once, and switches a background by the camera's viewport. The clean-up
 * starts at a root, which lists its whole hierarchy and adds a non-root helper wherever a renderer
 * may hold copies.
 */
#include "ui/MaterialBehaviours.h"

#include "platform/Engine.h"


using namespace Platform;

namespace {
void Collect(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (GameObject* c : o->Children()) Collect(c, out);
}
} // namespace

void AutoDestroyMaterials::OnFirstFrame() {
    // Helpers added below get IsRoot false, so they stop here instead of spreading over their own
    // subtrees again.
    if (!IsRoot) return;
    std::vector<GameObject*> all;
    Collect(gameObject(), all);
    for (GameObject* o : all)
        if (o->GetComponent<MeshRenderer>()) o->AddComponent<AutoDestroyMaterials>()->IsRoot = false;
    for (GameObject* o : all)
        if (o->GetComponent<ParticleSystem>()) o->AddComponent<AutoDestroyMaterials>()->IsRoot = false;
}

void AutoDestroyMaterials::OnDestroyed() {
    for (auto* r : gameObject()->GetComponents<MeshRenderer>()) r->DestroyMaterialCopies();
}

void DisableMaterials::OnDisabled() {
    for (auto* r : gameObject()->GetComponents<MeshRenderer>()) r->DestroyMaterialCopies();
}

void ParticleSortingLayer::OnFirstFrame() {
    if (!particleSystem) return;
    if (auto* r = particleSystem->gameObject()->GetComponent<ParticleSystemRenderer>()) r->sortingLayerName = _sortingLayerName;
}

void iOSBackground::OnFrame() {
    if (!activeCheckCamera || !activeCheckObject) return;
    if (!titleOkFlag) {
        Scene* s = Engine::Current().ActiveScene();
        if (!s || s->Name() != "Title") return;
        // The flag latches, so the scene name is no longer checked and the background keeps
        // following the camera in later scenes.
        titleOkFlag = true;
    }
    const Rect& vp = activeCheckCamera->rect;
    if (vp.y != 0) {
        activeCheckObject->SetActive(false);
        return;
    }
    // With y 0 and height 1 the background shows; y 0 with height 0.9 hides it, as does y 0.1.
    activeCheckObject->SetActive(vp.height == 1);
}
