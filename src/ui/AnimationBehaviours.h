/*
 * Gives scene objects small visual reactions that the engine drives through its own hooks: enable,
 * frame and late-frame calls do the running work, and taps come in through OnPointerClick or by
 * method name through Methods. What a behaviour works on is held as a reference, while its
 * counters and flags live in the instance. Cloning goes through the copy constructor, so that
 * running state is carried into the clone. ImageChange is the one base class among them: its frame
 * hook calls a virtual step that a subclass may replace. ButtonTapAnimation has an order to keep,
 * SetUp before the first Tap.
 */
#pragma once
// Small behaviours that react to how far an animator has got (a sound, hiding, looping, switching
// animations on tap), flip through sprites, show the mini-game's coins, and two developer aids.
#include <memory>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Widgets.h"
#include "shell/AudioManager.h"
#include "ui/UI2DSprite.h"

class SeAnimationEnd : public Platform::Behaviour {
public:
    // Copies the whole object, check and secondSeFlg included, so a clone made in mid-run starts
    // with the flags as they stood and not with the defaults below.
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<SeAnimationEnd>(*this); }
    Platform::Ref<Platform::Animator> firstTutaAnim;
    Audio audio = Audio::SeAllButton;
    Audio secondAudio = Audio::SeAllButton;
    bool secondSeFlg = false;
    bool check = false;
    void OnFrame() override;
};

class AnimationActiveFalseToObject : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AnimationActiveFalseToObject>(*this);
    }
    Platform::Ref<Platform::Animator> anim;
    void OnFrame() override;
};

class AnimationChangeButton : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AnimationChangeButton>(*this);
    }
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::Animator> anim1;
    Platform::Ref<Platform::Animator> anim2;
    int count = 0;
    void OnClick();
    // A pointer tap takes the same OnClick that other code can call directly, so a change made
    // there covers both ways in.
    void OnPointerClick() override { OnClick(); }
    const Platform::MethodTable* Methods() const override;
};

class AnimationChangeSprite : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AnimationChangeSprite>(*this);
    }
    // Held by value: a clone gets its own list, which can change without touching the source
    // object's.
    std::vector<SpriteAsset> spriteList;
    Platform::Ref<Platform::Sprite> uiSprite;
    Platform::Ref<UI2DSprite> ui2DSprite;
    int count = 0;
    bool next = false;  // set by an animation event ("Next")
    void AnimationNext();
    // Raises a flag and does no more, so two events that arrive before the flag is read count as
    // one.
    void Next() { next = true; }
    void OnEnabled() override;
    void OnLateFrame() override;
    const Platform::MethodTable* Methods() const override;
};

class AnimationEndAction : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AnimationEndAction>(*this);
    }
    Platform::Ref<Platform::Animator> firstTutaAnim;
    float soundTimer = 0;
    bool firstFlg = false;
    // Clears the flag each time the object is enabled, so a second showing starts like the first.
    // soundTimer is not reset here and keeps its value.
    void OnEnabled() override { firstFlg = false; }
    void OnFrame() override;
};

class AnimationMotionObject : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AnimationMotionObject>(*this);
    }
    enum class LoopType { None = 0, Loop = 1 };
    enum class ActionType { None = 0, TapSecond = 1, TapSecondLoop = 2, TapSecondMany = 3, TapSecondManyLoop = 4 };
    Platform::Ref<Platform::Animator> firstAnime;
    // Shared and read-only: cloning copies the pointer and not the controller, so clones refer to
    // the same controller and cannot alter it through this field.
    std::shared_ptr<const Platform::AnimatorController> secondAnime;
    float animationSpeed = 1;
    float LoopPositon = 1;
    LoopType loopType = LoopType::None;
    ActionType actionType = ActionType::None;
    int tapCount = 0;
    void Tap();
    void OnFrame() override;
    const Platform::MethodTable* Methods() const override;
};

class ButtonTapAnimation : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ButtonTapAnimation>(*this);
    }
    static constexpr const char* TapAnimationResource = "Animation/ButtonTapAnimation";
    Platform::Ref<Platform::Animator> anim;
    // Holds the tap animation's controller (loaded from TapAnimationResource when set up).
    Platform::Ref<Platform::Animator> tapAnim;
    bool anim2 = false;
    std::shared_ptr<const Platform::AnimatorController> tapAnim2;
    bool touchLate = false;
    bool firstFlg = false;
    // Kept for the scenes; nothing acts on them.
    bool down = false;
    bool set = false;
    float CoolTime = 0.05f;
    float timer = 0;
    bool tapEnable = false;

    // The set-up step: the object's animator, and a hidden holder of the tap controller.
    void SetUp();
    // Meant for a button's click action, as in ConfigPanel.cpp, where SetUp runs directly after
    // the behaviour is added and so before a tap can arrive.
    void Tap();
    void OnEnabled() override;
    const Platform::MethodTable* Methods() const override;
};

class ImageChange : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<ImageChange>(*this); }
    Platform::Ref<Platform::Sprite> image;
    std::vector<std::string> motionList;  // sprite names
    float coolTime = 0.1f;
    bool randomStart = false;
    float changeTimer = 0;
    int count = 0;
    void OnEnabled() override;
    // The frame hook does nothing but call Step, so a subclass changes the pace or the ending by
    // overriding Step and needs no frame hook of its own.
    void OnFrame() override { Step(); }

protected:
    virtual void Step();
    void Show(int index);
};

// A flip-book that stops after its cycle and drops a copy of a template below itself.
class ImageChangeCustom : public ImageChange {
public:
    // Needed although the base has one: the inherited version would build a plain ImageChange and
    // lose the drop and the timers below.
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ImageChangeCustom>(*this);
    }
    Platform::Ref<Platform::GameObject> generateObject;
    float yHosei = 0.4f;
    float waitTime = 0.2f;
    // These come on top of the inherited changeTimer; timer is a separate field, so setting one
    // leaves the other as it was.
    float firstTime = 0, finalTime = 0, finalWaitTimer = 0, timer = 0;
    void GenerateDrop();
    // Takes firstTime over once, so it has to be set before the first frame: with firstTime at 0.5
    // the wait starts from 0.5, and with the default it starts from 0.
    void OnFirstFrame() override { finalWaitTimer = firstTime; }

protected:
    void Step() override;
};

class ImageChangeCustomB : public ImageChange {
public:
    // The class adds no step of its own and runs as ImageChange does. This override keeps the type
    // of a clone, which would otherwise come out as a plain ImageChange.
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ImageChangeCustomB>(*this);
    }
};

// Editing aid: collects colours while a scene is edited; at run time it only finds its image.
class ImageColorListSet : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<ImageColorListSet>(*this);
    }
    std::vector<Platform::Color> colorList;
    Platform::Ref<Platform::Sprite> image;
    bool set = false;
    void OnCreated() override { FindImage(); }
    // Looks again on later frames, so finding the image does not depend on its being there at
    // creation.
    void OnFrame() override { FindImage(); }
    // The editor's step after a value was edited.
    void OnEditorChange();
    // Each channel cut to 2 decimals toward zero; alpha 1.
    static Platform::Color Cut(Platform::Color c);

private:
    void FindImage();
};

// Stores no amount of its own: the label is the sole field, so nothing here has to be kept in step
// when the amount changes.
class CoinTextSet : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<CoinTextSet>(*this); }
    Platform::Ref<Platform::Label> cointText;
    void OnFrame() override;
};

class DebugPosition : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<DebugPosition>(*this); }
    bool detail = false;
    void OnFrame() override;
};

class DebugTwoDistance : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<DebugTwoDistance>(*this);
    }
    Platform::Ref<Platform::GameObject> targetObject;
    void OnFrame() override;
};
