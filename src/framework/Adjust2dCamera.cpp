/*
 * Derives a camera's orthographic size from the design height, sets its clip planes and passes the
 * resulting aspect to the shared letterbox rule.
 */
#include "framework/Adjust2dCamera.h"

namespace Morva {

Platform::Vector2 AdjustCameraBase::Aspect() const {
    if (pixcelsPerUnit == 0 || orthographicSize == 0) return {0, 0};
    return {origin.x / pixcelsPerUnit / orthographicSize, origin.y / pixcelsPerUnit / orthographicSize};
}

void AdjustCameraBase::Reset() {
    if (!target) target = gameObject()->GetComponent<Platform::Camera>();
    if (!target) return;
    const float p = pixcelsPerUnit == 0 ? 1 : pixcelsPerUnit;
    // Half the design height in units: 800 / 100 * 0.5 = 4. It must be set before Aspect, which
    // divides by it: 1.125 by 2, the same ratio as 9:16.
    orthographicSize = (origin.y / p) * 0.5f;
    if (setsProjection_) target->orthographic = true;
    target->orthographicSize = orthographicSize;
    target->nearClipPlane = nearClipPlane;
    target->farClipPlane = farClipPlane;
    const Platform::Vector2 a = Aspect();
    Adjust(target, a.x, a.y);
}

} // namespace Morva
