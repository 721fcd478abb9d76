#pragma once
// Sends an event when its object is enabled (if asked to) and on every tap wired to OnClick.
#include <string>

#include "platform/Object.h"

namespace VQ {

class GoogleAnalyticsEvent : public Platform::Behaviour {
public:
    std::string _eventName = "Click";
    std::string _description;
    bool _onEnable = false;

    void OnEnabled() override;
    void OnClick();

    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<GoogleAnalyticsEvent>(*this);
    }
};

} // namespace VQ
