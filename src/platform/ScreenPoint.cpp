/*
 * Turns a screen pixel into a world point: the camera gives x and y, and z is the passed camera's
 * z (0 for null) plus the distance.
 */
#include "platform/ScreenPoint.h"

#include "platform/Camera.h"

namespace Platform {

Vector3 ScreenToWorldPoint(const Camera* camera, float px, float py, float distanceFromCamera) {
    const Camera& cam = camera ? *camera : Camera::Main();
    Vector3 p = cam.ScreenToWorldPoint(px, py);
    p.z = (camera ? camera->transform().Position().z : 0.0f) + distanceFromCamera;
    return p;
}

} // namespace Platform
