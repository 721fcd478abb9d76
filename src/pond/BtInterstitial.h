#pragma once
// The pond's interstitial button: shows the interstitial placement, loads the next one, and falls
// back to the pond's own video offer when none was shown.
#include "platform/Object.h"

class DavoRevoManager;

class BtInterstitial : public Platform::Behaviour {
public:
    Platform::Ref<DavoRevoManager> davoRevoManager;

    void OnClick();
    void ReLoad(bool result);

    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }
};
