#pragma once
// Shows the Japanese or English picture, whenever enabled and every frame.
#include <optional>

#include "platform/Object.h"
#include "platform/Widgets.h"
#include "ui/UI2DSprite.h"

class LocalizeUISprite : public Platform::Behaviour {
public:
    // When both are unset, both are looked up on this object.
    Platform::Ref<Platform::Sprite> targetUISprite;
    Platform::Ref<UI2DSprite> targetUI2DSprite;
    std::optional<SpriteAsset> jpSprite;
    std::optional<SpriteAsset> usSprite;

    void OnEnabled() override { Apply(); }
    void OnFrame() override { Apply(); }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<LocalizeUISprite>(*this);
    }

private:
    void Apply();
};
