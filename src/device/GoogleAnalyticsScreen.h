#pragma once
// Sends a screen view whenever its object is enabled.
#include <string>

#include "platform/Object.h"

namespace VQ {

class GoogleAnalyticsScreen : public Platform::Behaviour {
public:
    std::string title = "Title";
    bool onEnable = true;

    void OnEnabled() override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<GoogleAnalyticsScreen>(*this);
    }
};

} // namespace VQ
