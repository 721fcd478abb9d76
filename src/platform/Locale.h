#pragma once
// The user's language and country as the desktop reports them (LC_ALL, LC_MESSAGES, LANG).
#include <string>

namespace Platform {

class Locale {
public:
    // "ja_JP.UTF-8" -> language "ja", country "JP". "C", "POSIX" or nothing set: both "".
    static std::string Language();
    static std::string Country();
    // The language's English name as the game sends it ("Japanese", "English", ...), "Unknown"
    // for a language without one.
    static std::string SystemLanguageName();
    // The locale text that was read ("" when none); tests set it instead of the environment.
    static std::string Current();
    static void SetForTests(const std::string* locale);  // null: back to the environment
};

} // namespace Platform
