#pragma once
#include "platform/Object.h"
#include "platform/Widgets.h"

class AquariumManager;

// A decoration placed in the tank: pressed, held, dragged; its place is saved on release.
class ItemAquarium : public Platform::Behaviour {
public:
    static constexpr float LimitX = 214;
    static constexpr float LimitTopY = 200;
    static constexpr float LimitBottomY = -200;
    static constexpr float LimitRange = 400;

    Platform::Ref<AquariumManager> aquariumManager;
    Platform::Ref<Platform::Sprite> uiSprite;
    int type = 1;  // decoration number, item_id = 3999 + type
    bool tapFlg = false;
    float originalScale = 0.6f;

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ItemAquarium>(*this);
    }

    void OnPointerPress(bool down) override;
    // Finds its picture on its own object (a clone gets its own, not the template's).
    void Bind() { uiSprite = gameObject()->GetComponent<Platform::Sprite>(); }
    // Inside the area: true. Otherwise moved onto the first bound it is beyond, false.
    bool LimitJudge();
    void LimitCheck();
    // Size and tint from the height in the tank; the tint only while not pressed.
    void SizeAndColorCheck();
    static float ScaleAt(float y) { return 0.6f + (400.0f - (y + 200.0f)) / 400.0f / 2.5f; }
    static float TintAt(float scale, float correct) {
        return (correct + 310.0f + (1.3f - scale - 0.1f) * -2.0f * 125.0f - 5.0f) / 255.0f;
    }
};
