#include "device/AdController.h"

#include "framework/Debug.h"

namespace Morva::Android::Ad {

void AdController::Load() {
    Debug::Log("AdController.Load : " + gameObject()->Name() + " (no ad network on the desktop yet)");
}

void AdController::Show(std::function<void(bool)> result) {
    Debug::Log("AdController.Show : " + gameObject()->Name() + (prepared_ ? "" : " (no ad prepared)"));
    if (result) result(false);
}

} // namespace Morva::Android::Ad
