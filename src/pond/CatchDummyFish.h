#pragma once
// The catch effect: a copy of a scooped fish's picture that flies to a target on the screen in
// half a second, following the target if it moves, and then destroys itself.
#include "platform/Object.h"

class CatchDummyFish : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<CatchDummyFish>(*this);
    }
    Platform::Ref<Platform::GameObject> targetObject;
    float moStartTime = 0;
    float moMoveTime = 0;
    float moMoveSpeed = 2;
    Platform::Vector3 firstPosition{};

    void OnFirstFrame() override;
    void OnFrame() override;
};
