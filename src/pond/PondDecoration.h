#pragma once
// Placed pond decorations: bought ones (item category 9) and Ex ones released by achievements
// (category 30). A press picks one up for the pond controller's drag; the release saves its
// place; after every frame each keeps itself inside the pond's decoration area.
#include "platform/Object.h"
#include "platform/Widgets.h"

class DavoRevoManager;

class PondDecoration : public Platform::Behaviour {
public:
    Platform::Ref<DavoRevoManager> davoRevoManager;
    int type = 1;  // 1-based
    Platform::Ref<Platform::Sprite> uiSprite;
    // The area in the pond's local coordinates.
    float limitX = 214, limitTopY = 280, limitBottomY = -280;
    bool tapFlg = false;

    // Inside the area: true. Otherwise moved onto the first bound it is beyond (right, left,
    // top, bottom) and false.
    bool LimitJudge();
    // Holds the decoration at the area's edges.
    void LimitCheck();
    // Finds its picture on its own object (a copy gets its own, not the template's).
    void Bind() { uiSprite = gameObject()->GetComponent<Platform::Sprite>(); }
    void OnLateFrame() override { LimitCheck(); }
};

class DecorationItem : public PondDecoration {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<DecorationItem>(*this);
    }
    static constexpr int Category = 9;
    static constexpr int ItemBase = 899;
    static constexpr const char* SpritePrefix = "decoration_";
    void OnPointerPress(bool down) override;
};

// Its type also feeds the Ex kind lottery while it is shown.
class ExDecorationItem : public PondDecoration {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ExDecorationItem>(*this);
    }
    static constexpr int Category = 30;
    static constexpr int ItemBase = 2999;
    static constexpr const char* SpritePrefix = "decoration_ex_";
    void OnPointerPress(bool down) override;
};
