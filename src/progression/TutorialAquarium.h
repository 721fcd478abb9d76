#pragma once
#include <vector>

#include "platform/Object.h"

// The aquarium tutorial: a step counter that other screens advance, one step panel at a time,
// with two rewards on the way. Its statics tell the pond and the tank that it runs; none of
// them is saved.
class TutorialAquarium : public Platform::Behaviour {
public:
    static inline bool TutorialAruariumFlg = false;
    static inline bool NextFlg = false;
    static inline int TutorialCount = 0;
    // The pond's marker that the tutorial's special fish was already placed.
    static inline int GenerateCount = 0;
    static constexpr int GiftAsset1Num = 5;
    static constexpr int GiftAsset2Num = 300;

    // One panel per step, in step order.
    std::vector<Platform::Ref<Platform::GameObject>> tutorialObjectList;

    // Asks for one step on the next frame while the tutorial runs; ignored otherwise.
    static void TutorialNext() {
        if (TutorialAruariumFlg) NextFlg = true;
    }
    // The tutorial's own next control.
    void NextButton() { TutorialNext(); }

    void OnFrame() override;
    const Platform::MethodTable* Methods() const override;
};
