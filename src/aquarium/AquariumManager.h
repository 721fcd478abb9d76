#pragma once
// The aquarium scene's controller, as far as the pond shares its state.
#include "platform/Object.h"

class AquariumManager : public Platform::Behaviour {
public:
    // A switch between the pond and the aquarium is under way.
    static inline bool SceneChange = false;
    // Results of the pond's mirrored aquarium notice checks.
    static inline bool AquaiumFishNoticeFlg = false;
    static inline bool AquaiumSellNoticeFlg = false;
};
