#pragma once
// One ad placement. Until the ad networks are wired in, a placement never has an ad prepared:
// Load only says so, and Show answers false at once.
#include <functional>
#include <string>

#include "platform/Object.h"

namespace Morva::Android::Ad {

class AdController : public Platform::Behaviour {
public:
    // Prepares the placement's ad.
    void Load();
    // Shows the prepared ad; `result` hears the outcome (false at once when none is prepared).
    void Show(std::function<void(bool)> result);
    bool IsPrepared() const { return prepared_; }
    // What the ad manager routes by: the request id of the placement's current plugin object ("" with
    // none), whether it has one, and whether its format is the interstitial.
    std::string RequestId() const { return ""; }
    bool HasDriver() const { return false; }
    void CloseDriver() { prepared_ = false; }
    bool IsInterstitial() const { return interstitial; }
    bool interstitial = false;

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<AdController>(*this); }

private:
    bool prepared_ = false;
};

} // namespace Morva::Android::Ad
