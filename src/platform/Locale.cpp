/*
 * Finds the locale text, from a test override or the environment, and derives language, country
 * and English language name from it. Nothing is cached: each query reads the text again and splits
 * it, so a changed override shows at once.
 */
#include "platform/Locale.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

namespace Platform {
namespace {

// An optional, so that a forced empty text (no locale) differs from no override at all.
std::optional<std::string>& Forced() {
    static std::optional<std::string> forced;
    return forced;
}

// "ll_CC.charset@modifier" -> {"ll", "CC"}.
std::pair<std::string, std::string> Split(const std::string& locale) {
    // These name no language, so both parts stay empty; "C.UTF-8" is caught by its prefix.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};
    // "pt_BR.UTF-8" is cut to "pt_BR" and gives "pt" and "BR"; "de@euro" has no underscore and
    // gives "de" with an empty country.
    std::string base = locale.substr(0, locale.find_first_of(".@"));
    std::string language = base.substr(0, base.find('_'));
    std::string country;
    if (auto u = base.find('_'); u != std::string::npos) country = base.substr(u + 1);
    for (auto& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {language, country};
}

} // namespace

std::string Locale::Current() {
    if (Forced()) return *Forced();
    // The first variable that is not empty wins, even if it is "C": LC_ALL=C hides a LANG of
    // "ja_JP.UTF-8", while an empty LC_ALL is passed over.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "";
}

void Locale::SetForTests(const std::string* locale) {
    if (locale) Forced() = *locale;
    else Forced().reset();
}

std::string Locale::Language() { return Split(Current()).first; }
std::string Locale::Country() { return Split(Current()).second; }

std::string Locale::SystemLanguageName() {
    static const std::map<std::string, std::string> names{
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
        {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
        {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
        {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"no", "Norwegian"},
        {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
        {"sk", "Slovak"},    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
        {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}};
    // Looked up by the lowercase code from Split; an empty language has no entry and so gives
    // "Unknown".
    auto it = names.find(Language());
    return it == names.end() ? "Unknown" : it->second;
}

} // namespace Platform
