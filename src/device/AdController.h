#pragma once
// One ad placement. Until the ad networks are wired in, a placement never has an ad prepared:
// Load only says so, and Show answers false at once.
#include <functional>

#include "platform/Object.h"

namespace Morva::Android::Ad {

class AdController : public Platform::Behaviour {
public:
    // Prepares the placement's ad.
    void Load();
    // Shows the prepared ad; `result` hears the outcome (false at once when none is prepared).
    void Show(std::function<void(bool)> result);
    bool IsPrepared() const { return prepared_; }

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<AdController>(*this); }

private:
    bool prepared_ = false;
};

} // namespace Morva::Android::Ad
