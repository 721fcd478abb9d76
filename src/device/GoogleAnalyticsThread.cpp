/*
 * Finds or creates the one object that carries the analytics routines, so a hit can outlive the
 * scene that sent it.
 */
#include "device/GoogleAnalyticsThread.h"

#include "platform/Engine.h"

namespace VQ {

GoogleAnalyticsThread* GoogleAnalyticsThread::Instance() {
    // A host already being destroyed counts as gone and is replaced; with no engine the caller
    // gets null.
    if (GoogleAnalyticsThread* t = instance_.Get(); t && !t->gameObject()->IsDestroying()) return t;
    if (!Platform::Engine::Exists()) return nullptr;
    Platform::GameObject* o = Platform::GameObject::Create("___GoogleAnalyticsThread");
    Platform::Engine::DontDestroyOnLoad(o);
    instance_ = o->AddComponent<GoogleAnalyticsThread>();
    return instance_.Get();
}

} // namespace VQ
