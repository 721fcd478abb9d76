#pragma once
// Small behaviours of the pond screen: texts from the text table in the game's language, and
// effects and messages that pop in each time they are shown.
#include <string>

#include "platform/Object.h"
#include "platform/Widgets.h"

// Keeps a label on the text of `key` (Localization.csv) in the current language.
class PondText : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<PondText>(*this); }
    std::string key;
    void OnEnabled() override { Apply(); }
    void OnFrame() override;
    // The key's text in the current language; the key itself when the table lacks it.
    static std::string Lookup(const std::string& key);

private:
    void Apply();
    int appliedLanguage = -1;
};

// Pops in (scale 0.6 -> 1 with a little overshoot) every time it is shown; hides itself after
// `life` seconds when `life` is above 0.
class PondEffect : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<PondEffect>(*this); }
    float life = 0;
    float appearTime = 0.25f;
    float elapsed = 0;
    void OnEnabled() override;
    void OnFrame() override;
};
