#pragma once
// Rendering helpers placed on scene objects: material-copy clean-up, particle sorting and the
// background that shows only when the camera fills the screen.
#include <string>

#include "platform/Camera.h"
#include "platform/Material.h"

// Frees the material copies of its object's renderer when it ends. A root one spreads itself
// over its hierarchy on its first frame.
class AutoDestroyMaterials : public Platform::Behaviour {
public:
    bool IsRoot = true;
    void OnFirstFrame() override;
    void OnDestroyed() override;
};

// Frees its renderer's material copies whenever its object is hidden.
class DisableMaterials : public Platform::Behaviour {
public:
    void OnDisabled() override;
};

class ParticleSortingLayer : public Platform::Behaviour {
public:
    Platform::ParticleSystem* particleSystem = nullptr;
    std::string _sortingLayerName = "Default";
    void OnFirstFrame() override;
};

class iOSBackground : public Platform::Behaviour {
public:
    Platform::Camera* activeCheckCamera = nullptr;
    Platform::GameObject* activeCheckObject = nullptr;
    bool titleOkFlag = false;
    void OnFrame() override;
};
