#pragma once
#include "platform/Object.h"

// Fades to black and reloads the current scene.
class ResetButton : public Platform::Behaviour {
public:
    void OnClick();
    void OnPointerClick() override { OnClick(); }
    const Platform::MethodTable* Methods() const override;
};
