#pragma once
// An animated dialog: its "Frame" and "Back Filter" children play open and close animations;
// a close hides the dialog half a second later, even while the game's time stands still.
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

class DialogOpenClose : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<DialogOpenClose>(*this);
    }

    static constexpr const char* FrameOpenPath = "Animation/DialogFrameOpenAnimation";
    static constexpr const char* FilterOpenPath = "Animation/DialogFilterOpenAnimation";
    static constexpr const char* FrameClosePath = "Animation/DialogFrameCloseAnimation";
    static constexpr const char* FilterClosePath = "Animation/DialogFilterCloseAnimation";

    Platform::Ref<Platform::GameObject> frame;
    Platform::Ref<Platform::GameObject> backFilter;
    Platform::Ref<Platform::Animator> frameAnim;
    Platform::Ref<Platform::Animator> backFilterAnim;
    std::string dialogFrameOpenAnim, dialogFilterOpenAnim, dialogFrameCloseAnim, dialogFilterCloseAnim;
    float closeTimer = 1;
    bool closeFlg = false;
    bool tapedFlg = false;
    bool fastFact = true;
    float fastSpeed = 1;

    // Shows the dialog's object; showing it plays the open animations.
    void Open();
    // Plays the close animations once and hides the dialog 0.5 s (0.5 / fastSpeed) later.
    void Tap();

    void OnEnabled() override;
    void OnFrame() override;
    const Platform::MethodTable* Methods() const override;

    // The dialog clips by resource path, as a build's animation resources would give them.
    static const Platform::Animator::Clip* FindClip(const std::string& path);
};
