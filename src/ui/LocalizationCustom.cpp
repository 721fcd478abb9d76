/*
 * Holds translated texts and answers lookups by key. A CSV table, loaded on first need, fills
 * mDictionary with one column per language, while a single-language table goes to mOldDictionary;
 * for each key tried, mReplacement is asked before both. Selecting a language stores its name and
 * column for one of two slots, saves the name in the preferences and notifies the listener and the
 * scene's root objects. localizationHasBeenSet guards the lazy load, so lookups check it before
 * touching the tables.
 */
#include "ui/LocalizationCustom.h"

#include <cctype>

#include "framework/Debug.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "ui/InputScheme.h"
#include "ui/LocalizeData.h"

using Platform::PreferenceStore;

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, because an empty string is found at
// every position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Trim(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    size_t a = s.find_first_not_of(space);
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(space);
    return s.substr(a, b - a + 1);
}

// Rows of the table's CSV text. A row ends at a line feed or a carriage return; a quoted cell may
// span lines, and "\n" (backslash, n) is a line break anywhere.
class CsvReader {
public:
    explicit CsvReader(const std::string& text) : text_(text) {}

    // The next row's cells; nothing at the end of the text, or when a quoted cell is left open.
    std::optional<std::vector<std::string>> ReadRow() {
        auto line = Line(true);
        if (!line) return std::nullopt;
        std::vector<std::string> cells;
        std::string cell;
        // A quote opens a quoted cell only as the cell's first character; later in a plain cell it
        // is ordinary text. So "x, ""y""" in quotes reads as one cell with a comma and a quoted y,
        // while a"b keeps its quote.
        bool quoted = false, cellStart = true;
        size_t i = 0;
        for (;;) {
            if (i >= line->size()) {
                if (!quoted) break;
                // Inside quotes a line end of the file is one line feed of the text.
                line = Line(false);
                if (!line) return std::nullopt;
                cell += '\n';
                i = 0;
                continue;
            }
            char c = (*line)[i++];
            if (quoted) {
                if (c != '"') {
                    cell += c;
                } else if (i < line->size() && (*line)[i] == '"') {
                    cell += '"';  // a doubled quote stands for one
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (c == ',') {
                cells.push_back(std::move(cell));
                cell.clear();
                cellStart = true;
                continue;
            } else if (c == '"' && cellStart) {
                quoted = true;
            } else {
                cell += c;
            }
            cellStart = false;
        }
        // The last cell has no comma behind it, so it is stored here; a row ending in a comma
        // therefore gets a final empty cell.
        cells.push_back(std::move(cell));
        return cells;
    }

private:
    // One line of the file without its end; before a row, control bytes (empty lines) are skipped.
    std::optional<std::string> Line(bool skipLeading) {
        // This also drops the line feed left over from a CR LF pair after the previous row.
        // Continuation lines of a quoted cell must not skip, or blank lines inside the cell would
        // vanish.
        if (skipLeading)
            while (at_ < text_.size() && static_cast<unsigned char>(text_[at_]) < 32) ++at_;
        if (at_ >= text_.size()) return std::nullopt;
        size_t end = text_.find_first_of("\r\n", at_);
        if (end == std::string::npos) end = text_.size();
        std::string line = text_.substr(at_, end - at_);
        at_ = end < text_.size() ? end + 1 : end;
        // The row's end has already been found, so a line feed made here stays inside its cell and
        // does not split the row.
        return ReplaceAll(std::move(line), "\\n", "\n");
    }

    // Only a reference is kept, so the text must outlive the reader.
    const std::string& text_;
    size_t at_ = 0;
};

// "{0}", "{1}" ... with "{{" and "}}" for braces; a format or alignment after the index is ignored.
std::optional<std::string> Compose(const std::string& format, const std::vector<std::string>& args) {
    // With the arguments 3 and 5, "{0:N2} of {1}" becomes "3 of 5", and "{{{0}}}" becomes "{3}".
    // An unclosed brace, a missing index or an index beyond the arguments gives nullopt, while a
    // single closing brace is copied as it is.
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '{') {
            size_t close = format.find('}', i);
            if (close == std::string::npos) return std::nullopt;
            std::string inner = format.substr(i + 1, close - i - 1);
            size_t digits = 0;
            while (digits < inner.size() && std::isdigit(static_cast<unsigned char>(inner[digits]))) ++digits;
            if (digits == 0 || (digits < inner.size() && inner[digits] != ':' && inner[digits] != ',')) return std::nullopt;
            size_t index = std::stoul(inner.substr(0, digits));
            if (index >= args.size()) return std::nullopt;
            out += args[index];
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// ---- loading ----

bool LocalizationCustom::LoadDictionary(const std::string&) {
    std::optional<std::string> bytes;
    // The source is read only while the flag is clear, and loadFunction takes precedence over the
    // asset. The flag is set even when nothing was found, so later calls hand LoadCSV no bytes and
    // return false instead of searching again.
    if (!localizationHasBeenSet) {
        if (loadFunction) {
            bytes = loadFunction("Localization");
        } else if (auto asset = Platform::TextAssets::Load("Localization")) {
            bytes = std::move(asset->text);
        }
        localizationHasBeenSet = true;
    }
    return LoadCSV(bytes, false);
}

bool LocalizationCustom::LoadCSV(const std::optional<std::string>& bytes, bool merge) {
    if (!bytes) return false;
    CsvReader reader(*bytes);
    auto header = reader.ReadRow();
    if (!header || header->size() < 2) return false;
    // The first header cell stands above the keys. Without it, position i in the header matches
    // cell i + 1 of a row.
    header->erase(header->begin());

    // An empty language name in either slot also counts as not loaded. LoadDictionary sets the
    // flag before it calls here, so on a first load it is the empty names that cause the saved
    // languages to be read.
    const bool notLoaded = !localizationHasBeenSet || mLanguage[0].empty() || mLanguage[1].empty();
    const bool replace = notLoaded || (!merge && !mMerging) || !mLanguages || mLanguages->empty();
    if (replace) {
        mDictionary.clear();
        mLanguages = *header;
        if (notLoaded) {
            // Without a saved choice the slot takes the file's first language.
            for (int s = 0; s < 2; ++s) mLanguage[s] = PreferenceStore::GetString(SlotKey(s), header->front());
            localizationHasBeenSet = true;
        }
        for (size_t i = 0; i < header->size(); ++i)
            for (int s = 0; s < 2; ++s)
                if (mLanguage[s] == (*header)[i]) mLanguageIndex[s] = static_cast<int>(i);
    } else {
        for (const std::string& lang : *header) {
            if (IndexOf(lang) >= 0) continue;
            mLanguages->push_back(lang);
            // Every existing row gets a cell for the new language, filled with its first text:
            // "Hi, Salut" becomes "Hi, Salut, Hi" until a row of the merged file supplies the real
            // one.
            for (auto& [key, texts] : mDictionary) texts.push_back(texts.empty() ? std::nullopt : texts.front());
        }
    }

    // A merged file may list its languages in another order, so its cells are placed by name. For
    // a repeated name try_emplace keeps the first column, the same one IndexOf finds.
    std::map<std::string, int> columns;
    for (size_t i = 0; i < mLanguages->size(); ++i) columns.try_emplace((*mLanguages)[i], static_cast<int>(i));

    while (auto row = reader.ReadRow()) AddCSV(*row, *header, columns, replace);

    if (!mMerging && onLocalize) {
        // A load made by the listener merges into this table and does not notify again.
        mMerging = true;
        auto listener = std::move(onLocalize);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly; nested
        // calls then find no listener.
        onLocalize = nullptr;
        listener();
        onLocalize = std::move(listener);
        mMerging = false;
    }
    return true;
}

// Stores one row, skipping rows without a key or without any text cell. When replacing, cells go
// by position: short rows leave nullopt in the remaining columns, extra cells are dropped, and a
// repeated key keeps the last row. When merging, they go by language name: with a table of en and
// fr and a file holding only fr, the row "hi, Salut" changes column 1 and leaves en alone.
void LocalizationCustom::AddCSV(const std::vector<std::string>& cells, const std::vector<std::string>& header,
                                const std::map<std::string, int>& columns, bool replace) {
    if (cells.size() < 2 || cells[0].empty()) return;
    const std::string& key = cells[0];
    const size_t languages = mLanguages->size();
    if (replace) {
        Texts texts(languages);
        for (size_t i = 0; i < languages && i < cells.size() - 1; ++i) texts[i] = cells[i + 1];
        // try_emplace receives a copy, so texts is still intact for the move below when the key
        // already exists.
        auto [it, added] = mDictionary.try_emplace(key, texts);
        if (!added) {
            it->second = std::move(texts);
            Debug::LogWarning("Localization key '" + key + "' is already present");
        }
        return;
    }
    Texts& texts = mDictionary.try_emplace(key, Texts(languages)).first->second;
    for (size_t k = 0; k < header.size() && k + 1 < cells.size(); ++k) {
        auto col = columns.find(header[k]);
        if (col == columns.end()) continue;
        if (texts.size() <= static_cast<size_t>(col->second)) texts.resize(col->second + 1);
        texts[col->second] = cells[k + 1];
    }
}

bool LocalizationCustom::HasLanguage(const std::string& languageName) { return IndexOf(languageName) >= 0; }

int LocalizationCustom::IndexOf(const std::string& language) {
    if (!mLanguages) return -1;
    for (size_t i = 0; i < mLanguages->size(); ++i)
        if ((*mLanguages)[i] == language) return static_cast<int>(i);
    return -1;
}

const LocalizationCustom::Dictionary& LocalizationCustom::dictionary() {
    if (!localizationHasBeenSet) LoadDictionary("");
    return mDictionary;
}

// Passing nullopt empties the table and clears the flag, so the next read through dictionary()
// loads again. The known languages and the selected columns are left as they are.
void LocalizationCustom::dictionary(std::optional<Dictionary> value) {
    localizationHasBeenSet = value.has_value();
    mDictionary = value ? std::move(*value) : Dictionary{};
}

const std::optional<std::vector<std::string>>& LocalizationCustom::knownLanguages() {
    if (!localizationHasBeenSet) LoadDictionary("");
    return mLanguages;
}

// ---- selecting ----

std::string LocalizationCustom::GetLanguage(LocalizeType type) {
    const int s = Slot(type);
    if (mLanguage[s].empty()) {
        mLanguage[s] = PreferenceStore::GetString(SlotKey(s), "English");
        // The copy matters: LoadAndSelect takes a reference, and a load on the way may assign
        // mLanguage[s] itself.
        LoadAndSelect(std::string(mLanguage[s]), type);
    }
    return mLanguage[s];
}

bool LocalizationCustom::SelectLanguage(const std::string& language, LocalizeType type) {
    const int s = Slot(type);
    // Cleared before the checks, so after a failed selection Get looks the column up anew instead
    // of using the former one.
    mLanguageIndex[s] = -1;
    if (mDictionary.empty()) return false;
    int index = IndexOf(language);
    if (index < 0) return false;
    // From here on the CSV table answers, so texts of a single-language table must not linger as a
    // fallback.
    mOldDictionary.clear();
    mLanguageIndex[s] = index;
    mLanguage[s] = language;
    PreferenceStore::SetString(SlotKey(s), language);
    Notify();
    return true;
}

bool LocalizationCustom::LoadAndSelect(const std::string& value, LocalizeType type) {
    if (!value.empty()) {
        // Loading happens only while the table is empty; a filled table goes straight to the
        // selection.
        if (mDictionary.empty() && !LoadDictionary(value)) return false;
        if (SelectLanguage(value, type)) return true;
    }
    // A language the CSV table lacks still counts as a success while a single-language table is
    // present. Otherwise both tables are emptied, and an empty name also removes the saved choice.
    if (!mOldDictionary.empty()) return true;
    mOldDictionary.clear();
    mDictionary.clear();
    if (value.empty()) PreferenceStore::DeleteKey(SlotKey(Slot(type)));
    return false;
}

void LocalizationCustom::SetLanguage(const std::string& language, LocalizeType type) {
    const int s = Slot(type);
    // Naming the current language again does nothing, so listeners are not notified.
    if (mLanguage[s] == language) return;
    mLanguage[s] = language;
    LoadAndSelect(language, type);
}

void LocalizationCustom::Notify() {
    if (onLocalize) onLocalize();
    if (!Platform::Engine::Exists()) return;
    // Our engine keeps no list of UI roots: every root object hears it, UI roots among them.
    std::vector<Platform::Ref<Platform::GameObject>> roots;
    // The roots are collected as references first, because a handler may create or destroy objects
    // during the broadcast; those gone by their turn are skipped.
    for (auto* o : Platform::Engine::Current().AllObjects())
        if (!o->Parent() && !o->IsDestroying() && o->ActiveInHierarchy()) roots.emplace_back(o);
    for (auto& r : roots)
        if (auto* o = r.Get()) o->BroadcastMessage("OnLocalize");
}

// ---- lookup ----

std::optional<std::string> LocalizationCustom::Get(const std::string& key, LocalizeType type) {
    if (!localizationHasBeenSet) LoadDictionary("");
    if (!mLanguages) {
        Debug::LogError("No localization data present");
        return std::nullopt;
    }
    const int s = Slot(type);
    // This may itself load the table and select a language, so the column is looked at only
    // afterwards.
    std::string lang = GetLanguage(type);
    if (mLanguageIndex[s] == -1) mLanguageIndex[s] = IndexOf(lang);
    if (mLanguageIndex[s] == -1) {
        // The fallback is stored, so the first language stays selected and the next lookup does
        // not repeat the warning.
        mLanguageIndex[s] = 0;
        mLanguage[s] = mLanguages->empty() ? "" : mLanguages->front();
        Debug::LogWarning("Language not found: " + lang);
    }
    const size_t column = static_cast<size_t>(mLanguageIndex[s]);

    // With touch input, "Start" is first tried as "Start Mobile" in the replacements, the CSV
    // table and the single-language table; only if none has it does the plain key get its turn. A
    // variant uses the selected column, unlike the plain key below.
    if (InputScheme::current != ControlScheme::Mouse) {
        std::string k = key + (InputScheme::current == ControlScheme::Controller ? " Controller" : " Mobile");
        if (auto r = mReplacement.find(k); r != mReplacement.end()) return r->second;
        if (auto d = mDictionary.find(k); d != mDictionary.end() && column < d->second.size())
            return d->second[column];
        if (auto o = mOldDictionary.find(k); o != mOldDictionary.end()) return o->second;
    }
    if (auto r = mReplacement.find(key); r != mReplacement.end()) return r->second;
    if (auto d = mDictionary.find(key); d != mDictionary.end()) {
        const Texts& texts = d->second;
        if (texts.empty()) return std::nullopt;
        // A row too short for the selected column answers with its first text.
        if (column >= texts.size()) return texts[0];
        // The game-wide switch picks the column: Japanese first, English second.
        size_t j = LocalizeData::LanguageType == 1 ? 0 : 1;
        // LanguageType 1 reads column 0 and any other value column 1. The selected column decides
        // only when the row has no second text.
        return j < texts.size() ? texts[j] : texts[column];
    }
    if (auto o = mOldDictionary.find(key); o != mOldDictionary.end()) return o->second;
    // An unknown key comes back as its own text, so callers get nullopt only for missing language
    // data or an empty cell or row.
    return key;
}

std::optional<std::string> LocalizationCustom::Format(const std::string& key, LocalizeType type,
                                                      const std::vector<std::string>& parameters) {
    auto text = Get(key, type);
    if (!text) return std::nullopt;
    auto composed = Compose(*text, parameters);
    if (!composed) {
        Debug::LogError("Localization format of '" + key + "' does not fit its parameters");
        // A pattern that does not fit is returned unfilled, so there is still something to show.
        return text;
    }
    return composed;
}

bool LocalizationCustom::Exists(const std::string& key, LocalizeType type) {
    // If nothing is loaded yet, setting the saved language triggers the load, with English as the
    // default.
    if (!localizationHasBeenSet) SetLanguage(PreferenceStore::GetString(SlotKey(Slot(type)), "English"), type);
    const std::string mobile = key + " Mobile";
    // A key that exists only as a Mobile variant counts as present under any control scheme.
    return mDictionary.count(mobile) || mDictionary.count(key) || mOldDictionary.count(mobile) ||
           mOldDictionary.count(key);
}

// ---- single-language tables ----

LocalizationCustom::Table LocalizationCustom::ReadKeyValues(const std::string& text) {
    Table table;
    size_t at = 0;
    // The bound includes the size so that empty text ends cleanly: the last line moves the
    // position one past the size and stops the loop.
    while (at <= text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.rfind("//", 0) == 0) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Only the first equals sign separates, so "a = b=c" stores "b=c" under "a". A key given
        // twice keeps its later value.
        table[Trim(line.substr(0, eq))] = ReplaceAll(Trim(line.substr(eq + 1)), "\\n", "\n");
    }
    return table;
}

void LocalizationCustom::Load(const Platform::TextAsset& asset, LocalizeType type) {
    Set(asset.name, ReadKeyValues(asset.text), type);
}

void LocalizationCustom::Set(const std::string& languageName, const std::string& bytes, LocalizeType type) {
    Set(languageName, ReadKeyValues(bytes), type);
}

// Makes one table the only known language. The column is reset to -1 for Get to resolve, and
// Notify comes last so that handlers already read the new texts.
void LocalizationCustom::Set(const std::string& languageName, const Table& table, LocalizeType type) {
    const int s = Slot(type);
    mLanguage[s] = languageName;
    PreferenceStore::SetString(SlotKey(s), languageName);
    mOldDictionary = table;
    localizationHasBeenSet = true;
    mLanguageIndex[s] = -1;
    mLanguages = std::vector<std::string>{languageName};
    Notify();
}

// Adds one text without notifying anyone. A row of the same key in the CSV table wins over it, and
// the next successful SelectLanguage discards it.
void LocalizationCustom::Set(const std::string& key, const std::string& value) { mOldDictionary[key] = value; }

void LocalizationCustom::ReplaceKey(const std::string& key, const std::string& val) {
    // An empty value removes the override, so a text cannot be replaced by an empty one.
    if (val.empty()) mReplacement.erase(key);
    else mReplacement[key] = val;
}

// Returns to the unloaded state, so the next lookup loads again. The load function and the
// listener are dropped too and must be set anew, while the saved language choices stay in the
// preferences.
void LocalizationCustom::Reset() {
    mLanguages.reset();
    mDictionary.clear();
    mOldDictionary.clear();
    mReplacement.clear();
    mLanguage = {"", ""};
    mLanguageIndex = {-1, -1};
    localizationHasBeenSet = false;
    mMerging = false;
    loadFunction = nullptr;
    onLocalize = nullptr;
}
