#pragma once
// Gives a label its Japanese or English size every frame.
#include "framework/Point.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class LocalizeUILabelWidget : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Label> uiLabel;
    Morva::Point jpSize;
    Morva::Point usSize;

    void OnFrame() override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<LocalizeUILabelWidget>(*this);
    }
};
