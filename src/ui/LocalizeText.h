#pragma once
// Keeps a label in the current language: its Japanese or English text, whenever enabled and every frame.
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

class LocalizeText : public Platform::Behaviour {
public:
    // The label to set; the one on this object when unset.
    Platform::Ref<Platform::Label> targetUILabel;
    std::string jpString;
    std::string usString;

    void OnEnabled() override { Apply(); }
    void OnFrame() override { Apply(); }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<LocalizeText>(*this); }

private:
    void Apply();
};
