#pragma once
// Control behaviours wired in the scenes: buttons with actions or a by-name call, an enabler, a
// two-name toggle sprite, show/hide/tween operations for event lists, centring a tapped scroll item
// and a press that repeats while held.
#include <functional>
#include <string>
#include <vector>

#include "framework/SceneObjectCustom.h"
#include "platform/ScrollView.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"

namespace Morva {

class NGUIButton : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<NGUIButton>(*this); }
    Platform::Ref<Platform::Label> label;
    Platform::Ref<Platform::Sprite> background;
    Platform::Ref<Platform::Collider> targetCollider;
    std::function<void()> clickAction;
    std::function<void(int)> clickActionInt;
    std::function<void(const std::string&)> clickActionString;
    CallMethod clickCallMethod;
    bool hasClickCallMethod = false;  // the by-name call is set
    int intValue = 0;
    std::string stringValue;

    void OnClick();
    // No taps and a grey look; On brings both back.
    void Off();
    void On();

    void OnPointerClick() override { OnClick(); }
    const Platform::MethodTable* Methods() const override;
};

class NGUIButtonEnabled : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUIButtonEnabled>(*this);
    }
    Platform::Ref<Platform::Behaviour> targetBehaviour;
    bool _enabled = false;
    void OnClick();
    void OnPointerClick() override { OnClick(); }
};

class NGUIToggleSprite : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<NGUIToggleSprite>(*this);
    }
    Platform::Ref<Platform::Sprite> target;
    std::string on;
    std::string off;
    void OnClick();
    void OnPointerClick() override { OnClick(); }
};

} // namespace Morva

class NGUIEvent : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<NGUIEvent>(*this); }
    Platform::Ref<Platform::Tweener> tweener;
    void ActiveSwitch();
    void ActiveTrue();
    void ActiveFalse();
    void TweenPlayForward();
    void TweenPlayReverse();
    const Platform::MethodTable* Methods() const override;
};

class UICenterOnClickCustom : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<UICenterOnClickCustom>(*this);
    }
    void OnClick() { ToCenter(); }
    void ToCenter();
    void OnPointerClick() override { OnClick(); }
};

// Times are real seconds since start-up, whatever the game's time scale.
class UGuiLongPress : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<UGuiLongPress>(*this); }
    std::vector<std::function<void()>> onLongPress;
    float intervalAction = 0.2f;
    bool callEventFirstPress = false;
    float nextTime = 0;

    bool pressed() const { return pressed_; }
    void OnPointerDown();
    void OnPointerUp();

    void OnPointerPress(bool down) override { down ? OnPointerDown() : OnPointerUp(); }
    void OnFrame() override;
    // A hidden or disabled control is no longer held.
    void OnDisabled() override { pressed_ = false; }

private:
    void Fire();
    bool pressed_ = false;
};

// Editing aid only: nothing reads its fields while the game runs.
class UguiToNgui : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<UguiToNgui>(*this); }
    std::string atlas;
    bool convert = false;
};
