#pragma once
// The base of the components that turn a device key into an action. After every frame's regular
// work it watches its key, lets at most one action through per second of frame time, and hands the
// action to the subclass. A press while the second runs is dropped, not queued; a forced action
// waits until the second is over. Resuming the application ends the second early.
// On the desktop the device's back key is Escape.
#include "platform/Keys.h"
#include "platform/Object.h"

namespace Morva::Android {

class AndroidButton : public Platform::Behaviour {
public:
    // Seconds of blocking after an action.
    static constexpr float Span = 1.0f;

    // The key whose press triggers the action.
    Platform::KeyCode keyCode = Platform::KeyCode::Escape;

    // The action runs at the next watch that finds the span run out, without a key press.
    void ForceExecute() { execute = true; }

    void OnAppPause(bool paused) override;
    void OnLateFrame() override { WatchKey(); }

    float SpanLeft() const { return span; }

protected:
    virtual void Execute() = 0;
    // The after-frame watch; a subclass that overrides it calls this one.
    virtual void WatchKey();

    float span = 0;
    bool execute = false;
};

} // namespace Morva::Android
