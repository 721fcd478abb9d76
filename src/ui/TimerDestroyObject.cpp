/*
 * Counts the timer down each frame; the IsDestroying test avoids a second request while the object
 * is already going.
 */
#include "ui/TimerDestroyObject.h"

#include "platform/Clock.h"
#include "platform/Engine.h"

void TimerDestroyObject::OnFrame() {
    timer -= Platform::Time::DeltaTime();
    if (timer < 0 && !gameObject()->IsDestroying()) Platform::Engine::Destroy(gameObject());
}
