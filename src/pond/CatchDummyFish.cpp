/*
 * Waits out moStartTime, then slides the object in a straight line from where it stood on its
 * first frame to the target's current position.
 */
#include "pond/CatchDummyFish.h"

#include "platform/Clock.h"
#include "platform/Engine.h"

using namespace Platform;

void CatchDummyFish::OnFirstFrame() { firstPosition = transform().Position(); }

void CatchDummyFish::OnFrame() {
    const float dt = Time::DeltaTime();
    moStartTime -= dt;
    if (moStartTime > 0) return;
    // At speed 2, 0.25 s gives 0.5, halfway.
    moMoveTime += dt * moMoveSpeed;
    // Gone in the frame it arrives, not one frame later at the target.
    if (moMoveTime >= 1) {
        moMoveTime = 1;
        if (!gameObject()->IsDestroying()) Engine::Destroy(gameObject());
    }
    // With the target gone, the picture returns to its starting point.
    const Vector3 target = targetObject ? targetObject->transform().Position() : firstPosition;
    transform().SetPosition({firstPosition.x + (target.x - firstPosition.x) * moMoveTime,
                             firstPosition.y + (target.y - firstPosition.y) * moMoveTime,
                             firstPosition.z + (target.z - firstPosition.z) * moMoveTime});
}
