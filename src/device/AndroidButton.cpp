/*
 * Runs the countdown that keeps actions apart, fed by frame time and cleared on resume.
 */
#include "device/AndroidButton.h"

#include "platform/Clock.h"

namespace Morva::Android {

void AndroidButton::OnAppPause(bool paused) {
    if (!paused) span = 0;
}

void AndroidButton::WatchKey() {
    if (span > 0) span -= Platform::Time::DeltaTime();
    if (span <= 0 && (execute || Platform::Keys::GetKeyDown(keyCode))) {
        // Both are set before Execute, so a ForceExecute made inside it is kept.
        execute = false;
        span = Span;
        Execute();
    }
}

} // namespace Morva::Android
