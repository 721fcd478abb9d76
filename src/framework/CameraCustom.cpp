/*
 * Computes a centred viewport of a given aspect and writes it to a camera. The game object
 * overload finds the camera and passes it to the camera overload, which supplies the screen size.
 * LetterboxFit does the arithmetic on a copy of the camera's rectangle, and the copy is written
 * back only when a fit was made.
 */
#include "framework/CameraCustom.h"

#include "framework/Debug.h"
#include "platform/Engine.h"

namespace Morva::CameraCustom {

bool Aspect::LetterboxFit(float w, float h, float W, float H, Platform::Rect& viewport) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(w > 0) || !(h > 0)) {
        Debug::LogWarning("LetterboxFit: the aspect " + std::to_string(w) + ":" + std::to_string(h) +
                          " has no size; the viewport stays");
        return false;
    }
    // A minimised window or an empty target: nothing to fit to, keep the last viewport.
    if (!(W > 0) || !(H > 0)) return false;
    // Both ratios are short side over long side, so they lie in (0, 1] and lose the orientation;
    // the branches below bring it back by comparing w with h and W with H.
    const float rt = w > h ? h / w : w / h;
    const float rs = W > H ? H / W : W / H;
    float vw = 1, vh = 1;
    if (rt > rs) {
        if (W > H) vw = (H / h) * w / W;
        else vh = (W / w) * h / H;
    } else if (w > h) {
        vh = (W / w) * h / H;
    } else if (w < h) {
        // 9:16 on 1536 x 2048: 0.5625 is below 0.75, so vw = 2048 / 16 * 9 / 1536 = 0.75, with
        // 0.125 left free on each side.
        vw = (H / h) * w / W;
    }
    // A square target on a square screen fills it (vw = vh = 1).
    viewport = {(1 - vw) * 0.5f, (1 - vh) * 0.5f, vw, vh};
    return true;
}

void Aspect::AdjustAspect(Platform::Camera* camera, float width, float height) {
    if (!camera) {
        Debug::Log("cameraが設定されていません。");
        return;
    }
    Platform::Rect vp = camera->rect;
    if (LetterboxFit(width, height, Platform::Engine::ScreenWidth(), Platform::Engine::ScreenHeight(), vp))
        camera->rect = vp;
}

void Aspect::AdjustAspect(Platform::GameObject* gameObject, float width, float height) {
    if (!gameObject) {
        Debug::Log("cameraが設定されていません。");
        return;
    }
    auto* camera = gameObject->GetComponent<Platform::Camera>();
    if (!camera) {
        Debug::Log("gameObjectにCameraのComponentが付いていません。");
        return;
    }
    AdjustAspect(camera, width, height);
}

} // namespace Morva::CameraCustom
