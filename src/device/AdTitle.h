#pragma once
// The title's ad placements: three icon ads in a row across the top, and the "more apps" button
// at the bottom right, clear of the logo, the start prompt and the loading gauge.
#include "device/AdController.h"
#include "platform/Widgets.h"

namespace Morva::Android::Ad {

// Shows the "more" button only while its placement has a row that is switched on and weighs one
// of the format's networks, so the button never sits on the title doing nothing.
class TitleMoreButton : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> button;
    Platform::Ref<AdController> controller;
    Platform::Ref<Platform::Label> label;

    void OnFrame() override;
};

struct TitleAds {
    AdController* icons[3] = {nullptr, nullptr, nullptr};  // left, centre, right
    AdController* more = nullptr;
    TitleMoreButton* moreButton = nullptr;
};

TitleAds AddTitleAds(Platform::GameObject* uiRoot);

} // namespace Morva::Android::Ad
