#pragma once
#include "platform/Object.h"

// One aquarium fish; its tbl_aquarium_fish row is saved from these fields and the object's
// local position.
class AquariumFish : public Platform::Behaviour {
public:
    int fishNumber = 0;          // the _id of its tbl_aquarium_fish row
    int kindNumber = 0;          // FishKindNumber
    int fishGrowth = 0;          // growth stage
    float growthMaxTime = 0;     // seconds
    float growthRestTime = 0;    // seconds
    int sheardCount = 0;         // arrival key
    float zScale = 0;            // saved as text
    int rank = 0;                // AquariumRank: 1 S, 2 A, 3 B, 4 C
    float timeHungry = 0;        // seconds
    float timeHungryMax = 0;     // seconds
    int foodType = 0;
    int medicineType = 0;
    int other = 0;
    int foodNow = 0;
    int foodMax = 0;

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AquariumFish>(*this);
    }
};
