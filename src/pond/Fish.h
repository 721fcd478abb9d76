#pragma once
#include "platform/Object.h"

// One pond fish; its slot row in tbl_user_sheep is saved from these fields and the
// object's local position.
class Fish : public Platform::Behaviour {
public:
    int fishNumber = 0;          // slot: the _id of its tbl_user_sheep row
    int kindNumber = 0;          // FishKindNumber
    int fishGrowth = 0;          // FishGrowthStage: 0 egg .. 3 adult, 4 spoiled, -1 caught
    float growthMaxTime = 0;     // seconds of growth in total
    float growthRestTime = 0;    // seconds still to go
    int special = 0;             // 1: goes to the aquarium when caught

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<Fish>(*this); }
};
