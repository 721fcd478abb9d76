#pragma once
// The rewarded-video controller of a scene. The main manager holds it for the pond and the
// roulette; its video flow comes with the ad work.
#include "platform/Object.h"

class RewardManager : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<RewardManager>(*this); }
};
