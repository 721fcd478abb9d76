/*
 * Holds the pages and the current index; enabling the panel applies the index without resetting
 * it, so it reopens on the page last shown.
 */
#pragma once
#include <vector>

#include "platform/Object.h"
#include "platform/Widgets.h"

// A paged help panel.
class FishHelpManager : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::GameObject>> pageObjectList;
    int pageInt = 0;
    Platform::Ref<Platform::GameObject> nextButton, backButton;
    Platform::Ref<Platform::Label> pageUILabel;  // not written

    void OnEnabled() override { PageSet(); }
    void PageSet();
    void NextButton();
    void BackButton();
    const Platform::MethodTable* Methods() const override;
};
