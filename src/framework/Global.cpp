/*
 * Stores the theme as a number in the preference store and tells listeners about it.
 */
#include "framework/Global.h"

#include <algorithm>

#include "platform/PreferenceStore.h"

namespace {
constexpr const char* kThemeKey = "Global.ThemeKey";
}

Theme Global::GetTheme() { return static_cast<Theme>(Platform::PreferenceStore::GetInt(kThemeKey, 0)); }

void Global::SetTheme(Theme theme) {
    lastWritten_ = theme;
    Platform::PreferenceStore::SetInt(kThemeKey, static_cast<int>(theme));
    Platform::PreferenceStore::Save();
    UpdateTheme();
}

void Global::RegisterTheme(ThemeListener listener) {
    // Keeps one entry per listener, so registering twice does not call it twice.
    std::erase(listeners_, listener);
    listeners_.push_back(listener);
}

void Global::UpdateTheme() {
    if (listeners_.empty()) return;
    Theme t = GetTheme();
    // A listener may call RegisterTheme, which would upset a loop over listeners_ itself.
    auto copy = listeners_;
    for (auto* l : copy)
        if (l) l(t);
}
