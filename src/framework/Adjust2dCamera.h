#pragma once
// Camera set-up for the design space: orthographic size from the design height, clip planes,
// then the letterbox. With `update` it follows the screen every frame (a resized window refits).
#include "framework/CameraCustom.h"
#include "platform/Math.h"

namespace Morva {

class AdjustCameraBase : public Platform::Behaviour {
public:
    Platform::Camera* target = nullptr;
    float pixcelsPerUnit = 100;
    Platform::Vector2 origin{450, 800};
    float orthographicSize = 0;
    float nearClipPlane;
    float farClipPlane;
    bool update = false;

    // origin / pixcelsPerUnit / orthographicSize; (0, 0) without pixels per unit.
    Platform::Vector2 Aspect() const;
    static void Adjust(Platform::Camera* camera, float w, float h) { CameraCustom::Aspect::AdjustAspect(camera, w, h); }
    void Reset();
    void OnEnabled() override { Reset(); }
    void OnFrame() override {
        if (update) Reset();
    }

protected:
    AdjustCameraBase(float nearPlane, float farPlane, bool setsProjection)
        : nearClipPlane(nearPlane), farClipPlane(farPlane), setsProjection_(setsProjection) {}

private:
    bool setsProjection_;
};

class Adjust2dCamera : public AdjustCameraBase {
public:
    Adjust2dCamera() : AdjustCameraBase(-100, 100, true) {}
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<Adjust2dCamera>(*this); }
};

// The same for a perspective camera: the projection is left as it is.
class Adjust3dCamera : public AdjustCameraBase {
public:
    Adjust3dCamera() : AdjustCameraBase(0.01f, 1000, false) {}
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<Adjust3dCamera>(*this); }
};

} // namespace Morva
