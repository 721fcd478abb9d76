#pragma once
// Destroys its object once `timer` seconds of game time have run out (spawned effect copies).
#include "platform/Object.h"

class TimerDestroyObject : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<TimerDestroyObject>(*this);
    }
    float timer = 1;
    void OnFrame() override;
};
