#pragma once
// The keyed text table with one text per language, read from the text resource "Localization"
// on first use. All state is static and lives for the whole run.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TextAssets.h"

class LocalizationCustom {
public:
    // Language slots: body texts and button texts can select their languages separately.
    enum class LocalizeType { Normal = 0, Button = 1, Max = 2 };

    // Per key one text per language, in the order of mLanguages; a missing cell is absent.
    using Texts = std::vector<std::optional<std::string>>;
    using Dictionary = std::map<std::string, Texts>;
    using Table = std::map<std::string, std::string>;
    using LoadFunction = std::function<std::optional<std::string>(const std::string& resourceName)>;

    static inline std::optional<std::vector<std::string>> mLanguages;
    static inline Dictionary mDictionary;
    static inline Table mOldDictionary;  // single-language fallback
    static inline Table mReplacement;    // overrides that win over both tables
    static inline std::array<std::string, 2> mLanguage{"", ""};
    static inline std::array<int, 2> mLanguageIndex{-1, -1};
    static inline bool localizationHasBeenSet = false;
    static inline bool mMerging = false;
    static inline LoadFunction loadFunction;
    static inline std::function<void()> onLocalize;

    // The text of key; absent when no table is present or the row lacks the cell.
    static std::optional<std::string> Get(const std::string& key, LocalizeType type);
    static std::optional<std::string> Localize(const std::string& key, LocalizeType type) { return Get(key, type); }
    // Get's text with "{0}", "{1}" ... replaced by the parameters.
    static std::optional<std::string> Format(const std::string& key, LocalizeType type,
                                             const std::vector<std::string>& parameters);
    template <class... A>
    static std::optional<std::string> Format(const std::string& key, LocalizeType type, const A&... parameters) {
        return Format(key, type, std::vector<std::string>{ToText(parameters)...});
    }
    static bool Exists(const std::string& key, LocalizeType type);
    // The Normal text of key, or `fallback` when the table has none.
    static std::string TextOr(const std::string& key, const char* fallback) {
        return Get(key, LocalizeType::Normal).value_or(fallback);
    }

    static std::string GetLanguage(LocalizeType type);
    static void SetLanguage(const std::string& language, LocalizeType type);
    static bool SelectLanguage(const std::string& language, LocalizeType type);
    static bool LoadAndSelect(const std::string& value, LocalizeType type);
    static bool Japanese(LocalizeType type) { return GetLanguage(type) == "Japanese"; }

    // The table, once a load was attempted; setting one marks it loaded (absent: not loaded).
    static const Dictionary& dictionary();
    static void dictionary(std::optional<Dictionary> value);
    static const std::optional<std::vector<std::string>>& knownLanguages();
    static bool isActive() { return true; }

    static bool LoadDictionary(const std::string& value);
    static bool LoadCSV(const std::optional<std::string>& bytes, bool merge);
    static bool LoadCSV(const Platform::TextAsset& asset, bool merge) { return LoadCSV(asset.text, merge); }
    static bool HasLanguage(const std::string& languageName);

    // Single-language tables of "key = value" lines.
    static void Load(const Platform::TextAsset& asset, LocalizeType type);
    static void Set(const std::string& languageName, const std::string& bytes, LocalizeType type);
    static void Set(const std::string& languageName, const Table& table, LocalizeType type);
    static void Set(const std::string& key, const std::string& value);
    static void ReplaceKey(const std::string& key, const std::string& val);
    static void ClearReplacements() { mReplacement.clear(); }

    // Back to the state of program start (tests).
    static void Reset();

private:
    static int Slot(LocalizeType type) { return type == LocalizeType::Button ? 1 : 0; }
    static std::string SlotKey(int slot) { return "Language" + std::to_string(slot); }
    static int IndexOf(const std::string& language);
    static void AddCSV(const std::vector<std::string>& cells, const std::vector<std::string>& header,
                       const std::map<std::string, int>& columns, bool replace);
    static Table ReadKeyValues(const std::string& text);
    static void Notify();
    template <class T>
    static std::string ToText(const T& v) {
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(v);
        } else {
            std::ostringstream ss;
            ss << v;
            return ss.str();
        }
    }
};
