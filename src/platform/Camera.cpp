/*
 * Maps points between world space and screen pixels for an orthographic view, and picks the camera
 * a scene is seen through. Cameras enter a shared list when enabled and leave it when disabled or
 * destroyed; Current scans that list. Both conversions go through PixelRect and PixelsPerUnit,
 * which read the screen size afresh on each call, so a resized window needs no update step.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"

namespace Platform {
namespace {
// Enabled cameras of active objects; a scene has one or two, so a scan is cheap.
std::vector<Camera*>& Live() {
    static std::vector<Camera*> v;
    return v;
}
} // namespace

void Camera::OnEnabled() {
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void Camera::OnDisabled() { std::erase(Live(), this); }

// The list holds raw pointers, so a camera destroyed while enabled must be taken out here.
Camera::~Camera() { std::erase(Live(), this); }

Vector3 Camera::Origin() const { return gameObject() ? transform().Position() : Vector3{}; }

Rect Camera::PixelRect() const {
    const float W = Engine::ScreenWidth(), H = Engine::ScreenHeight();
    // The viewport counts y from the bottom, the screen from the top: y 0 and height 0.5 on 800
    // pixels put the top edge at 400.
    return {rect.x * W, (1 - rect.y - rect.height) * H, rect.width * W, rect.height * H};
}

float Camera::PixelsPerUnit() const {
    const float size = orthographicSize > 0 ? orthographicSize : 1;
    return PixelRect().height / (2 * size);
}

Vector2 Camera::WorldToScreenPoint(const Vector3& w) const {
    const Rect p = PixelRect();
    const float k = PixelsPerUnit();
    const Vector3 c = Origin();
    return {p.x + p.width / 2 + (w.x - c.x) * k, p.y + p.height / 2 - (w.y - c.y) * k};
}

Vector3 Camera::ScreenToWorldPoint(float px, float py) const {
    const Rect p = PixelRect();
    const float k = PixelsPerUnit();
    const Vector3 c = Origin();
    // A viewport without height gives k = 0, which must not divide.
    if (k <= 0) return c;
    return {c.x + (px - p.x - p.width / 2) / k, c.y - (py - p.y - p.height / 2) / k, 0};
}

bool Camera::Clips(float worldZ) const {
    const float d = worldZ - Origin().z;
    return d < nearClipPlane || d > farClipPlane;
}

Rect Camera::FitDesignViewport(float W, float H) {
    if (W <= 0 || H <= 0) return {0, 0, 1, 1};
    const float aspect = Engine::DesignWidth / Engine::DesignHeight;
    // A screen wider than the design keeps its full height and gets side bars; otherwise the bars
    // go above and below.
    if (W / H > aspect) {
        const float w = H * aspect / W;
        return {(1 - w) / 2, 0, w, 1};
    }
    const float h = W / aspect / H;
    return {0, (1 - h) / 2, 1, h};
}

Camera* Camera::Current() {
    Camera* best = nullptr;
    // The strict comparison lets the camera enabled first win when depths are equal.
    for (Camera* c : Live())
        if (c->IsActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

const Camera& Camera::Main() {
    if (Camera* c = Current()) return *c;
    static Camera fallback;  // no object: it sits at the origin
    fallback.rect = FitDesignViewport(Engine::ScreenWidth(), Engine::ScreenHeight());
    return fallback;
}

} // namespace Platform
