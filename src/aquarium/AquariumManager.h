#pragma once
#include "platform/Object.h"

// The controller of the scene "Aquarium". Its statics are shared with the pond, the tank's
// screens and the notices; they live for the run of the program and are never saved.
class AquariumManager : public Platform::Behaviour {
public:
    // A switch between "Game" and "Aquarium" is under way; both scene buttons refuse meanwhile.
    static inline bool SceneChange = false;
    // Requests to open the not-enough-golden-fish / not-enough-silver-fish dialog next frame.
    static inline bool NotEnoughAsset1Flg = false;
    static inline bool NotEnoughAsset2Flg = false;
    // Largest remaining growth time over the tank's fish, -100 when there is none.
    static inline float AquaiumFishNoticeTime = 0;
    static inline bool AquaiumFishNoticeFlg = false;
    // Largest remaining selling time over the occupied stall rows, -100 when there is none.
    static inline float AquaiumSellNoticeTime = 0;
    static inline bool AquaiumSellNoticeFlg = false;
    // Brightness offset of the tank decorations, 0..100.
    static inline float DecorationPositionScaleCorrect = 20;
};
