#pragma once
// Cameras: which part of the scene space shows where on the screen.
//
// The screen is the window's drawable area (or the headless target), in pixels, origin top left.
// A camera's viewport is a normalised rectangle of the screen with its origin at the bottom left
// (x, y, width, height in 0..1). An orthographic camera of size s shows 2s world units from the
// bottom of its viewport to the top, centred on the camera's world position. Objects whose world z,
// taken from the camera's z, lies outside [nearClipPlane, farClipPlane] are not drawn.
#include "platform/Math.h"
#include "platform/Object.h"

namespace Platform {

class Camera : public Behaviour {
public:
    std::unique_ptr<Behaviour> CloneBehaviour() const override { return std::make_unique<Camera>(*this); }

    Rect rect{0, 0, 1, 1};
    bool orthographic = true;
    float orthographicSize = 4;
    float nearClipPlane = -100;
    float farClipPlane = 100;
    // Of several active cameras the lowest depth is the one the scene draws and hits through.
    int depth = 0;

    Camera() = default;
    Camera(const Camera& o) = default;
    ~Camera() override;

    // The viewport in screen pixels (origin top left, y down).
    Rect PixelRect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    Vector2 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(float px, float py) const;
    bool Clips(float worldZ) const;

    // The camera the scene draws through: the active camera of the lowest depth, else a built-in
    // one that shows the design (ortho size 4) letterboxed at 9:16 on the whole screen.
    static const Camera& Main();
    // Only a real camera of the scene, or null.
    static Camera* Current();
    // The default camera's fitted viewport for a screen of w x h pixels.
    static Rect FitDesignViewport(float screenW, float screenH);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Vector3 Origin() const;
};

} // namespace Platform
