#pragma once
// The primary pointer as this frame saw it: pressed or released in this frame, held, where.
#include "platform/Engine.h"
#include "platform/Math.h"

namespace Platform {

class Pointer {
public:
    static bool DownThisFrame();
    static bool UpThisFrame();
    static bool Held();
    // Virtual screen pixels, and the world point under it.
    static Vector2 ScreenPosition();
    static Vector3 WorldPosition();

    // Engine use: a new frame's pointer events.
    static void BeginFrame();
    static void Record(const PointerEvent& e);
    static void Reset();
};

} // namespace Platform
