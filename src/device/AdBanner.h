#pragma once
// A scene's banner placement: a controller that loads and shows the banner placement as soon as
// its object is active, over `area` (a design-pixel rectangle that marks where the banner goes).
#include "device/AdController.h"

namespace Morva::Android::Ad {

AdController* AddBanner(Platform::GameObject* parent, Platform::Vector3 center, int width, int height);

// The result interstitial: loaded as soon as its object is active, shown by ShowResultInterstitial
// when the player closes a result, and loaded again after each close.
AdController* AddResultInterstitial(Platform::GameObject* parent);
// Shows the result interstitial once it has loaded; nothing before.
void ShowResultInterstitial(AdController* c);

} // namespace Morva::Android::Ad
