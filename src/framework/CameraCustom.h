#pragma once
// The letterbox rule shared by every camera-fitting entry point.
#include "platform/Camera.h"
#include "platform/Object.h"

namespace Morva::CameraCustom {

class Aspect {
public:
    static constexpr float Width = 9;
    static constexpr float Height = 16;
    static float LoacalWidth() { return 450; }
    static float LoacalHeight() { return 800; }

    // The largest centred viewport of aspect width:height on the current screen.
    static void AdjustAspect(Platform::Camera* camera, float width, float height);
    static void AdjustAspect(Platform::Camera* camera) { AdjustAspect(camera, Width, Height); }
    // The camera on `gameObject`.
    static void AdjustAspect(Platform::GameObject* gameObject, float width, float height);
    static void AdjustAspect(Platform::GameObject* gameObject) { AdjustAspect(gameObject, Width, Height); }

    // The rule itself for a screen of W x H pixels; false when it leaves the viewport as it is.
    static bool LetterboxFit(float width, float height, float screenW, float screenH, Platform::Rect& viewport);
};

} // namespace Morva::CameraCustom
