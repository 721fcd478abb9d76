#pragma once
// One row of an achievement list, pond and aquarium alike.
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

class FishAchieve : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<FishAchieve>(*this); }

    Platform::Ref<Platform::Sprite> trophyImage;  // filled by the progress
    Platform::Ref<Platform::Label> titleUILabel, numUILabel, giftNumUILabel;
    Platform::Ref<Platform::Sprite> giftUISprite;
    Platform::Ref<Platform::GameObject> releaseGameObject;  // the cleared mark
    Platform::Ref<Platform::GameObject> exEffect;           // optional highlight

    int titleFontSize = 0;  // the title's size before any shrinking

    void Initialize(const std::string& titleString, int now, int max, const std::string& giftSpriteName, int giftNum,
                    bool isRelease, bool exFlg);
    // Finds the row's parts among the children by name, after a copy.
    void Bind();
};
