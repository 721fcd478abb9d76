#pragma once
#include "platform/Object.h"

// The aquarium tutorial: a step counter that other screens advance. Its statics tell the pond
// and the tank that it runs; none of them is saved.
class TutorialAquarium : public Platform::Behaviour {
public:
    static inline bool TutorialAruariumFlg = false;
    static inline bool NextFlg = false;
    static inline int TutorialCount = 0;
    // The pond's marker that the tutorial's special fish was already placed.
    static inline int GenerateCount = 0;
    static constexpr int GiftAsset1Num = 5;
    static constexpr int GiftAsset2Num = 300;

    // Asks for one step on the next frame while the tutorial runs; ignored otherwise.
    static void TutorialNext() {
        if (TutorialAruariumFlg) NextFlg = true;
    }
};
