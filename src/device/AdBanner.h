#pragma once
// A scene's banner placement: a controller that loads and shows the banner placement as soon as
// its object is active, over `area` (a design-pixel rectangle that marks where the banner goes).
#include "device/AdController.h"

namespace Morva::Android::Ad {

AdController* AddBanner(Platform::GameObject* parent, Platform::Vector3 center, int width, int height);

} // namespace Morva::Android::Ad
