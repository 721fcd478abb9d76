#pragma once
// The game-wide language switch and the player's language toggle (with its flag sprite).
#include <optional>

#include "framework/PrefProperty.h"
#include "platform/Object.h"
#include "platform/Widgets.h"
#include "ui/UI2DSprite.h"

class LocalizeData : public Platform::Behaviour {
public:
    // 1 Japanese, 2 English. Japanese from program start until the start-up decision.
    static inline int LanguageType = 1;
    static constexpr const char* LanguageSave = "LanguageSave";
    // 0: the player never chose; 1: Japanese; anything else: English. Only the toggle writes it.
    static inline const PrefInt Language{LanguageSave};

    // Scene data: the flag of the current language.
    Platform::Ref<Platform::Sprite> localizeUISprite;
    std::optional<SpriteAsset> spriteJp;
    std::optional<SpriteAsset> spriteUs;

    // The start-up decision: the player's choice, else the device (taken again at every start).
    static void SetLanguage();
    // The player's toggle: switches, stores and flushes at once.
    void ChangeLanguageButton();

    void OnEnabled() override { FlagSet(); }
    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<LocalizeData>(*this); }

private:
    void FlagSet();
};
