/*
 * Finds the world point under a pixel, with depth counted from z = -10: a distance of 4 gives z =
 * -6.
 */
#include "platform/PointerState.h"

#include "platform/Widgets.h"

namespace Platform {

Vector3 ScreenToWorldPoint(float px, float py, float distanceFromCamera) {
    Vector3 p = ScreenToWorld(px, py);
    p.z = -10.0f + distanceFromCamera;
    return p;
}

} // namespace Platform
