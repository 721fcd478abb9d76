#pragma once
// Keep one thing of a screen in step with another: colliders that follow a label's printed text
// or a sprite's drawn rectangle, scales and sizes that follow another object, a pinned position.
#include "platform/BoxCollider.h"
#include "platform/Panel.h"
#include "platform/Widgets.h"

namespace Morva {

// True only while a scene is being edited; the game itself never edits, so steps marked for
// editing do nothing at run time.
inline bool SceneEditing = false;

class NGUIUtility {
public:
    // (right - left, top - bottom) of the drawn rectangle; (0, 0) without a widget.
    static Platform::Vector2 DrawingSize(const Platform::Widget* widget);
    static Platform::Vector2 DrawingSize(const Platform::Label* label) { return DrawingSize(static_cast<const Platform::Widget*>(label)); }
    static Platform::Vector2 DrawingSize(const Platform::Sprite* sprite) { return DrawingSize(static_cast<const Platform::Widget*>(sprite)); }
};

class NGUILabelCollider : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUILabelCollider>(*this);
    }
    Platform::Ref<Platform::Label> targetLabel;
    Platform::Ref<Platform::BoxCollider> targetCollider;
    std::string oldText;
    Platform::Pivot oldPivot = Platform::Pivot::Center;
    void Set();
    void OnFrame() override;
};

class NGUISpriteCollider : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUISpriteCollider>(*this);
    }
    Platform::Ref<Platform::Sprite> sprite;
    Platform::Ref<Platform::BoxCollider> collider;
    Platform::Vector2 rate{1, 1};
    bool editor = false;
    Platform::Pivot oldPivot = Platform::Pivot::Center;
    Platform::Vector2 oldRate{1, 1};
    void Set();
    void OnFirstFrame() override;
    void OnFrame() override { Set(); }
};

class LinkScale : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<LinkScale>(*this); }
    Platform::Ref<Platform::GameObject> origin;
    Platform::Ref<Platform::GameObject> target;
    Platform::Vector3 rate{1, 1, 1};
    bool editor = true;
    Platform::Ref<Platform::GameObject> parent;
    Platform::Vector3 size{0, 0, 0};
    void OnFirstFrame() override;
    void OnLateFrame() override;
};

class NGUISpriteLinkScale : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUISpriteLinkScale>(*this);
    }
    Platform::Ref<Platform::Sprite> origin;
    Platform::Ref<Platform::Sprite> target;
    Platform::Vector2 rate{1, 1};
    bool editor = true;
    Platform::Vector2 originSize{};
    Platform::Vector2 targetSize{};
    void OnFirstFrame() override;
    void OnLateFrame() override;
};

// Works only while a scene is edited.
class NGUILabelDimensionsWithSprite : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUILabelDimensionsWithSprite>(*this);
    }
    Platform::Ref<Platform::Label> label;
    Platform::Ref<Platform::Sprite> sprite;
    Platform::Vector2 rate{1, 1};
    Platform::Vector2 spriteSize{};
    Platform::Vector2 labelSize{};
    void Reset();
    void OnFirstFrame() override;
    void OnFrame() override;
};

class FixPosition : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<FixPosition>(*this); }
    Platform::Ref<Platform::GameObject> target;
    Platform::Ref<Platform::GameObject> parent;
    Platform::Vector3 fix{};
    bool editor = true;
    void OnFirstFrame() override;
    void OnLateFrame() override;
};

} // namespace Morva
