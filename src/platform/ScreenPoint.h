#pragma once
// The world point under a screen position at a distance in front of a camera.
#include "platform/Math.h"

namespace Platform {

class Camera;
// The world point under a screen pixel, `distanceFromCamera` in front of the camera (the scene's
// main camera when null). The view is orthographic: the distance decides only the depth.
Vector3 ScreenToWorldPoint(const Camera* camera, float px, float py, float distanceFromCamera);

} // namespace Platform
