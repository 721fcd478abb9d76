#pragma once
// A label that follows a country code of its own (not the game's language switch).
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

namespace Morva {

enum class CountryCode { JP = 0, US = 1 };

class NGUILabelLocalization : public Platform::Behaviour {
public:
    // Shared by every instance; nothing in the game changes it.
    static inline CountryCode Country = CountryCode::JP;

    Platform::Ref<Platform::Label> label;
    std::string jp;
    std::string us;
    // The code this instance applied last.
    CountryCode country = CountryCode::JP;

    void Set(CountryCode code);
    void Set() { Set(country); }

    void OnEnabled() override { Set(Country); }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUILabelLocalization>(*this);
    }
};

} // namespace Morva
