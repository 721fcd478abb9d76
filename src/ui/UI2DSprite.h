#pragma once
#include <optional>
#include <string>

#include "platform/Widgets.h"

// A sprite asset: a picture of our own art, known by its name.
struct SpriteAsset {
    std::string name;
};

// A widget that draws one sprite asset (the atlas-free counterpart of Platform::Sprite).
class UI2DSprite : public Platform::Sprite {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<UI2DSprite>(*this); }
    const std::optional<SpriteAsset>& sprite2D() const { return sprite_; }
    void SetSprite2D(const SpriteAsset& asset) {
        sprite_ = asset;
        spriteName = asset.name;
    }

private:
    std::optional<SpriteAsset> sprite_;
};
