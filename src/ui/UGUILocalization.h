#pragma once
// A text that follows the device's country, not the game's language switch.
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

class UGUILocalization : public Platform::Behaviour {
public:
    // The text on this object, found when enabled.
    Platform::Ref<Platform::Label> text;
    std::string jp;
    std::string us;

    void OnEnabled() override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<UGUILocalization>(*this);
    }
};
