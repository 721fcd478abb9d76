#pragma once
#include "platform/Object.h"

// The boot scene's only behaviour: opens the title.
class Main : public Platform::Behaviour {
public:
    void OnFirstFrame() override;
};
