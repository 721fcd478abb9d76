/*
 * Keeps labels in the game's language and makes shown objects pop in. PondText looks its key up
 * when enabled, then again only when the language setting differs from the one last applied.
 * PondEffect restarts in OnEnabled and sets the scale on each frame.
 */
#include "pond/PondWidgets.h"

#include <cmath>

#include "platform/Clock.h"
#include "ui/LocalizationCustom.h"
#include "ui/LocalizeData.h"

using namespace Platform;

std::string PondText::Lookup(const std::string& key) {
    // Exists loads the table on first use.
    if (!LocalizationCustom::Exists(key, LocalizationCustom::LocalizeType::Normal)) return key;
    const auto& langs = LocalizationCustom::knownLanguages();
    const auto& dict = LocalizationCustom::dictionary();
    auto it = dict.find(key);
    if (!langs || it == dict.end()) return key;
    const std::string want = LocalizeData::LanguageType == 1 ? "Japanese" : "English";
    for (size_t i = 0; i < langs->size() && i < it->second.size(); ++i)
        if ((*langs)[i] == want && it->second[i]) return *it->second[i];
    return key;
}

void PondText::Apply() {
    appliedLanguage = LocalizeData::LanguageType;
    if (Label* l = gameObject()->GetComponent<Label>()) l->text = Lookup(key);
}

void PondText::OnFrame() {
    if (appliedLanguage != LocalizeData::LanguageType) Apply();
}

void PondEffect::OnEnabled() {
    elapsed = 0;
    transform().localScale = {0.6f, 0.6f, 1};
}

void PondEffect::OnFrame() {
    elapsed += Time::DeltaTime();
    const float t = std::min(1.0f, elapsed / std::max(0.01f, appearTime));
    // At t = 0 the bracket below is 1 - c3 + c1 = 0, giving scale 0.6; at t = 1 it is 1, giving
    // scale 1. Shortly before the end it exceeds 1.
    const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
    const float s = 0.6f + 0.4f * (1 + c3 * u * u * u + c1 * u * u);
    transform().localScale = {s, s, 1};
    if (life > 0 && elapsed >= life) gameObject()->SetActive(false);
}
