/*
 * Pages through a help panel: the buttons move pageInt by one and PageSet corrects it, then shows
 * that page and the buttons that still lead somewhere.
 */
#include "progression/FishHelpManager.h"

#include "shell/AudioManager.h"

using namespace Platform;

const MethodTable* FishHelpManager::Methods() const {
    static const MethodTable t{{"NextButton", Method(&FishHelpManager::NextButton)},
                               {"BackButton", Method(&FishHelpManager::BackButton)}};
    return &t;
}

void FishHelpManager::PageSet() {
    const int n = static_cast<int>(pageObjectList.size());
    if (pageInt < 0) pageInt = 0;
    // The buttons change pageInt unchecked and rely on this limit: with 3 pages, a step to 3
    // returns to 2.
    if (n > 0 && pageInt > n - 1) pageInt = n - 1;
    for (int i = 0; i < n; ++i)
        if (GameObject* o = pageObjectList[static_cast<size_t>(i)].Get()) o->SetActive(i == pageInt);
    if (GameObject* o = backButton.Get()) o->SetActive(pageInt != 0);
    if (GameObject* o = nextButton.Get()) o->SetActive(pageInt < n - 1);
}

void FishHelpManager::NextButton() {
    pageInt += 1;
    PageSet();
    AudioManager::Play(Audio::se_page);
}

void FishHelpManager::BackButton() {
    pageInt -= 1;
    PageSet();
    AudioManager::Play(Audio::se_page);
}
