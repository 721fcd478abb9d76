#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

// The first-run tutorial of the pond: pages leafed through, one of which names the dog.
class TutorialManager : public Platform::Behaviour {
public:
    static constexpr int NamePage = 7;
    // The longest name the dog row takes, in characters.
    static constexpr int NameMaxLength = 7;

    std::vector<Platform::Ref<Platform::GameObject>> pageObjectList;
    int pageInt = 0;
    Platform::Ref<Platform::GameObject> nextButton, backButton;
    Platform::Ref<Platform::Label> pageUILabel;
    // The name input's text, read through a getter so any text input widget can supply it.
    std::function<std::string()> uiInput;
    Platform::Ref<Platform::Label> uiInputUILabel;
    // Shown when a name is refused; its label gets the reason.
    Platform::Ref<Platform::Label> nameMessageUILabel;
    bool dogFlg = false;
    Platform::Ref<Platform::GameObject> nameButtonEffect, goodNameEffect;

    void OnFirstFrame() override;
    void OnFrame() override;
    void PageSet();
    void NextButton();
    void BackButton();
    void DogNameSetButton();
    const Platform::MethodTable* Methods() const override;

    // Characters of a UTF-8 text.
    static int CharacterCount(const std::string& text);
    // Empty after trimming, or longer than NameMaxLength: refused.
    static bool NameAccepted(const std::string& name);
};
