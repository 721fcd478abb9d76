/*
 * Settles the shared LanguageType at start-up and flips it between 1 and 2 on the player's toggle.
 * The text, size and picture behaviours read that value on their own frames, so only the flag is
 * updated here.
 */
#include "ui/LocalizeData.h"

#include "framework/Utility.h"
#include "platform/PreferenceStore.h"

void LocalizeData::SetLanguage() {
    switch (Language.Get()) {
    case 0: LanguageType = Utility::Japanese() ? 1 : 2; break;
    case 1: LanguageType = 1; break;
    default: LanguageType = 2; break;
    }
}

void LocalizeData::ChangeLanguageButton() {
    LanguageType = LanguageType == 1 ? 2 : 1;
    // Once 1 or 2 is stored, later starts take that value and no longer ask the device, which
    // happens only for 0.
    Language.Set(LanguageType);
    Platform::PreferenceStore::Save();
    FlagSet();
}

void LocalizeData::FlagSet() {
    Platform::Sprite* flag = localizeUISprite.Get();
    if (!flag) return;
    const auto& sprite = LanguageType == 1 ? spriteJp : spriteUs;
    if (sprite) flag->spriteName = sprite->name;
}

const Platform::MethodTable* LocalizeData::Methods() const {
    static const Platform::MethodTable table{
        {"ChangeLanguageButton", Platform::Method(&LocalizeData::ChangeLanguageButton)}};
    return &table;
}
