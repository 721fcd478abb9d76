/*
 * Declares independent behaviours that each handle one small job and are combined on objects in a
 * scene. Public fields hold the settings, and some double as running state, which the enable or
 * first-frame callbacks prepare before the frame callbacks use it. Cloning copies all fields, so a
 * clone made midway starts with the current counters and progress. Methods that are reached by
 * name are listed in a behaviour's method table.
 */
#pragma once
// The small behaviours screens are assembled from: a plain dialog, toggle and message buttons,
// a button-event holder, the message-window settings, the filter, and objects that show, hide,
// destroy, hold or move themselves on a timer or a bound.
#include <functional>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

// Each use returns a copy made by the class's copy constructor, so a class derived from one of
// these needs its own line, or its clone would be cut down to the base type.
#define VQ_CLONABLE(T) \
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<T>(*this); }

class DialogDefault : public Platform::Behaviour {
public:
    VQ_CLONABLE(DialogDefault)
    void Open() { gameObject()->SetActive(true); }
    void Close() { gameObject()->SetActive(false); }
    const Platform::MethodTable* Methods() const override;
};

// A two-state button. A click flips the status, then calls onClickEvent, then On or Off, and last
// onClickEventAsync, which decides itself when to report back.
class SwitchButton : public Platform::Behaviour {
public:
    VQ_CLONABLE(SwitchButton)
    bool status = false;
    std::function<void(bool)> onClickEvent;
    // Receives the new status and two continuations: calling the first runs OnAsync, calling the
    // second runs OffAsync. The button does not check that the one called fits the status.
    std::function<void(bool, std::function<void()>, std::function<void()>)> onClickEventAsync;

    bool Status() const { return status; }
    void SetOnClickEvent(std::function<void(bool)> e) { onClickEvent = std::move(e); }
    void SetOnClickEventAsync(std::function<void(bool, std::function<void()>, std::function<void()>)> e) {
        onClickEventAsync = std::move(e);
    }
    void OnPointerClick() override;
    // These hooks do nothing here; a derived button overrides the ones it needs.
    virtual void On() {}
    virtual void Off() {}
    virtual void OnAsync() {}
    virtual void OffAsync() {}
};

class ObjectSetActive : public Platform::Behaviour {
public:
    VQ_CLONABLE(ObjectSetActive)
    Platform::Ref<Platform::GameObject> target;
    bool active = false;
    // Every enable points target at the behaviour's own object, replacing an earlier assignment,
    // so with active left false a click hides the button itself.
    void OnEnabled() override { target = gameObject(); }
    void OnPointerClick() override;
};

class TouchMessage : public Platform::Behaviour {
public:
    VQ_CLONABLE(TouchMessage)
    struct SendObject {
        Platform::Ref<Platform::GameObject> sendObject;
        std::string methodName;
        std::string stringParam;
    };
    std::vector<SendObject> sendObjects;
    // When false, a hidden receiver is left hidden but is still sent its message.
    bool sendObjectActivate = true;
    // Blocks pointer clicks only; a direct call of OnClickExecute sends the messages regardless.
    bool onClickFlag = true;
    // Kept from the scene data; not acted on.
    bool playSound = true;
    std::string nextSceneName;
    bool nextSceneSame = false;

    void OnPointerClick() override {
        if (onClickFlag) OnClickExecute();
    }
    // Each entry in order; a receiver's error is logged and the next entry still gets its message.
    void OnClickExecute();
};

// Values a scene binds to its button events.
class BtEvent : public Platform::Behaviour {
public:
    VQ_CLONABLE(BtEvent)
    int Integer1 = 0, Integer2 = 0, Integer3 = 0, Integer4 = 0;
    std::string String1, String2, String3, String4;
};

// A message window's settings; it has no operations.
class MessageWindow : public Platform::Behaviour {
public:
    VQ_CLONABLE(MessageWindow)
    enum class TweenType { None = 0, Scale = 1, Slide_Right = 2, Slide_Up = 3, Slide_Left = 4, Slide_Down = 5, OpenY = 6 };
    static constexpr float OutScreenX = 480;
    static constexpr float OutScreenY = 800;
    Platform::Ref<Platform::GameObject> window;
    Platform::Ref<Platform::Label> titleLabel;
    std::string titleJp, titleEn;
    Platform::Ref<Platform::Label> textMesh;
    Platform::Ref<Platform::GameObject> fillter, endMyFillter;
    TweenType openTweenType = TweenType::None, closeTweenType = TweenType::None;
    std::vector<Platform::Ref<Platform::GameObject>> tweenInvisibleObjects;
    std::vector<std::string> openFinishMethodList, closeFinishMethodList;
    float tweenTime = 0.5f;
    bool displayFillterActveFlag = true;
    bool finishMethodClearFlag = false;
    bool first = true;
    bool openFlagValue = false;
    Platform::Vector3 defaultScale{1, 1, 1}, defaultPosition{}, pos{};
};

// Switches one shared overlay object through the singleton instance, so callers need no reference
// to it. Calls do nothing when there is no instance or no root, or when the root is already in the
// wanted state.
class Filter : public Morva::Singleton<Filter> {
public:
    Platform::Ref<Platform::GameObject> root;
    static void On();
    static void Off();
};

// Hides its own object after timer seconds. The countdown reloads on every enable, so showing the
// object again gives it the full time.
class TimerActiveFalseObject : public Platform::Behaviour {
public:
    VQ_CLONABLE(TimerActiveFalseObject)
    float timer = 1;
    float nowTimer = 0;
    void OnEnabled() override { nowTimer = timer; }
    void OnFrame() override;
};

// Shows another object after a delay, counted from this behaviour's latest enable. Time does not
// run down while no target is bound.
class TimerActiveTrueObject : public Platform::Behaviour {
public:
    VQ_CLONABLE(TimerActiveTrueObject)
    float timer = 1;
    Platform::Ref<Platform::GameObject> targetObject;
    float nowTimer = 0;
    void OnEnabled() override { nowTimer = timer; }
    void OnFrame() override;
};

class DestroyObject : public Platform::Behaviour {
public:
    VQ_CLONABLE(DestroyObject)
    float destroyTime = 0;
    // destroyTime is read once, on the first frame, so a later change has no effect.
    void OnFirstFrame() override;
};

// Destroys its object once its local position reaches a limit on either axis. The frame check uses
// only the limitTemp pair, so limitX and limitY must be set before the first frame, together with
// setFlg.
class DestroyObjectDistance : public Platform::Behaviour {
public:
    VQ_CLONABLE(DestroyObjectDistance)
    float limitX = 250, limitY = 450;
    bool setFlg = false;
    float limitTempX = 250, limitTempY = 450;
    void OnFirstFrame() override;
    void OnFrame() override;
};

class ActiveSceneObject : public Platform::Behaviour {
public:
    // TrueSet is named by a string here and in the method table, so a rename has to change both.
    VQ_CLONABLE(ActiveSceneObject)
    void ActiveTrue() { Invoke("TrueSet", 0.05f); }
    // Hides and at once shows its object again, restarting what runs on being shown.
    void TrueSet();
    const Platform::MethodTable* Methods() const override;
};

// Pins its object to a world position even when its parent moves. It writes in the late frame, so
// that movement made during the ordinary frame is overridden.
class KeepWorldPosition : public Platform::Behaviour {
public:
    VQ_CLONABLE(KeepWorldPosition)
    Platform::Vector3 vecKeep{};
    bool zKeep = false;
    void OnFirstFrame() override;
    void OnLateFrame() override;
};

// Holds a world rotation, either zero or the one found on the first frame. It is written in the
// frame, fixed-step and late callbacks, so a turn made between them does not last.
class RotateStop : public Platform::Behaviour {
public:
    VQ_CLONABLE(RotateStop)
    Platform::Vector3 vec{};
    bool zero = false;
    void OnFirstFrame() override;
    void OnFrame() override { Hold(); }
    void OnFixedStep() override { Hold(); }
    void OnLateFrame() override { Hold(); }

private:
    void Hold() { transform().SetEulerAngles(vec); }
};

// Moves its object in a straight line between two local positions after a delay.
class SlideObject : public Platform::Behaviour {
public:
    VQ_CLONABLE(SlideObject)
    Platform::Vector3 start{}, target{};
    float startTime = 0;
    // Progress from 0 to 1, not seconds. Nothing here resets it or startTime, so replaying the
    // slide means setting both again.
    float time = 0;
    float aSpeed = 2;
    void OnFrame() override;
};

// A piece that flies off in a straight line and is destroyed outside fixed bounds. Initialize
// gives it its angle and draws a random turn, size and speed; without that call it moves along
// angle 0 at the default speed.
class Fragment : public Platform::Behaviour {
public:
    VQ_CLONABLE(Fragment)
    int angle = 0;
    float speed = 0.2f;
    float firstTimer = 0;
    float add = 0;
    Platform::Vector3 target{};
    bool firstFlg = false;
    void Initialize(int angleDegrees, float sizeMin, float sizeMax, float speedMin, float speedMax);
    void OnFrame() override;
    // Moves along a heading that turns with every call. OnFrame does not call it, so a caller's
    // step comes on top of the straight one.
    void RotateMove();

private:
    void MoveAlong(float radians);
};

#undef VQ_CLONABLE
