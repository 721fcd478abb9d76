#pragma once
// Where the pointer is and whether it is held, as the engine last applied it; and the world
// point under a screen position at a distance in front of the scene camera.
#include "platform/Math.h"

namespace Platform {

class PointerState {
public:
    // Virtual screen pixels from the top left.
    static Vector2 Position() { return position_; }
    static bool IsDown() { return down_; }
    static void Record(float px, float py, bool down) {
        position_ = {px, py};
        down_ = down;
    }
    static void Reset() { Record(0, 0, false); }

private:
    static inline Vector2 position_{0, 0};
    static inline bool down_ = false;
};

class Camera;
// The world point under a screen pixel, `distanceFromCamera` in front of the camera (the scene's
// main camera when null). The view is orthographic: the distance decides only the depth.
Vector3 ScreenToWorldPoint(const Camera* camera, float px, float py, float distanceFromCamera);

} // namespace Platform
