#pragma once
// The aquarium tutorial's shared state, as far as the pond reads and writes it; the tutorial
// steps themselves come with the tutorial screens.
#include "platform/Object.h"

class TutorialAquarium : public Platform::Behaviour {
public:
    // The aquarium tutorial is running.
    static inline bool TutorialAruariumFlg = false;
    // Special eggs the tutorial has made (it makes one).
    static inline int GenerateCount = 0;
    // Steps the tutorial on; the steps arrive with the tutorial screens.
    static void TutorialNext() {}
};
