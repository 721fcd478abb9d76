/*
 * Holds preferences in memory as a map of ints, floats and texts, backed by a JSON file that tags
 * each value with its type. Reads, changes and saves first go through Load, which reads the file
 * once; changes stay in memory until Save writes the whole map. Load salvages what it can from a
 * damaged file by checking entries one at a time with ReadEntry, and may itself call Save.
 */
#include "platform/PreferenceStore.h"

#include <cmath>
#include <map>
#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Numbers.h"

namespace Platform {
namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    std::map<std::string, Value> values;
};

Store& S() {
    static Store s;
    return s;
}

// One stored entry: {"t": "i"|"f"|"s", "v": value}. Empty when it is not one the store writes.
std::optional<Value> ReadEntry(const nlohmann::json& e) {
    if (!e.is_object()) return std::nullopt;
    auto t = e.find("t");
    auto v = e.find("v");
    if (t == e.end() || v == e.end() || !t->is_string()) return std::nullopt;
    const std::string& type = t->get_ref<const std::string&>();
    if (type == "s") {
        if (!v->is_string()) return std::nullopt;
        return Value(v->get<std::string>());
    }
    if (!v->is_number()) return std::nullopt;
    if (type == "i") {
        std::optional<int> n;
        // is_number_integer is true for unsigned values as well, so this test comes first; a value
        // above the signed 64-bit range then reaches the range check unwrapped.
        if (v->is_number_unsigned()) n = CheckedNumber<int>(v->get<std::uint64_t>());
        else if (v->is_number_integer()) n = CheckedNumber<int>(v->get<std::int64_t>());
        if (!n) return std::nullopt;
        return Value(*n);
    }
    // Whole numbers pass here too: 2 under "f" reads as 2.0, while 2.5 under "i" leaves n empty
    // and is refused.
    if (type == "f") {
        auto n = CheckedNumber<float>(v->get<double>());
        if (!n) return std::nullopt;
        return Value(*n);
    }
    return std::nullopt;
}

// Read entry by entry: a bad entry is dropped and the rest kept. A file with any bad part is
// kept aside for a later look, and what was kept is written back at once.
void Load() {
    auto& s = S();
    if (s.loaded) return;
    // Set before reading, because the Save at the end calls Load again and would otherwise
    // recurse. An absent file is also not looked for again until Reload.
    s.loaded = true;
    s.values.clear();
    const std::string path = PreferenceStore::FilePath();
    if (!FileSystem::Exists(path)) return;
    auto text = FileSystem::ReadFile(path);
    std::string problem;
    int dropped = 0;
    if (!text) {
        problem = "unreadable";
    } else {
        // With exceptions turned off, bad text yields a discarded value instead of a throw.
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) problem = "not JSON";
        else if (!j.is_object()) problem = "not an object";
        else
            for (auto& [key, entry] : j.items()) {
                if (auto value = ReadEntry(entry)) {
                    s.values[key] = std::move(*value);
                    continue;
                }
                ++dropped;
                Log::Error("preferences: bad entry \"" + key + "\" dropped: " +
                           entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            }
    }
    if (problem.empty() && dropped == 0) return;
    if (problem.empty()) problem = std::to_string(dropped) + " bad entries";
    const std::string aside = FileSystem::KeepAside(path);
    Log::Error("preferences: damaged file " + path + " (" + problem + "), kept as " +
               (aside.empty() ? std::string("<not moved>") : aside) + "; " + std::to_string(s.values.size()) +
               " entries kept");
    // Saves only once the damaged file has been moved away, so that its sole copy is not
    // overwritten. When no entry was kept, no new file is written.
    if (!aside.empty() && !s.values.empty()) PreferenceStore::Save();
}

template <class T>
const T* Find(const std::string& key) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return nullptr;
    // get_if gives null for another type: after SetInt stores 3, GetFloat on that key returns its
    // fallback, not 3.0.
    return std::get_if<T>(&it->second);
}
} // namespace

std::string PreferenceStore::FilePath() { return FileSystem::Join(FileSystem::DataRoot(), "preferences.json"); }

void PreferenceStore::Reload() {
    // Changes not yet saved are lost, as Load clears the map.
    S().loaded = false;
    Load();
}

int PreferenceStore::GetInt(const std::string& key, int fallback) {
    auto* v = Find<int>(key);
    return v ? *v : fallback;
}
float PreferenceStore::GetFloat(const std::string& key, float fallback) {
    auto* v = Find<float>(key);
    return v ? *v : fallback;
}
std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) {
    auto* v = Find<std::string>(key);
    return v ? *v : fallback;
}
// Load has to come first: a first load that ran later would clear the value just set.
void PreferenceStore::SetInt(const std::string& key, int value) { Load(); S().values[key] = value; }
void PreferenceStore::SetFloat(const std::string& key, float value) {
    Load();
    // JSON has no form for them, and they would cost the whole entry at the next read.
    if (!std::isfinite(value)) {
        Log::Error("preferences: " + key + " not set: the value is not a finite number");
        return;
    }
    S().values[key] = value;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Load(); S().values[key] = value; }
bool PreferenceStore::HasKey(const std::string& key) { Load(); return S().values.count(key) > 0; }
void PreferenceStore::DeleteKey(const std::string& key) { Load(); S().values.erase(key); }
void PreferenceStore::DeleteAll() { Load(); S().values.clear(); }

bool PreferenceStore::Save() {
    // Without this, a save before any read would replace the file with an empty store.
    Load();
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, v] : S().values) {
        if (auto* i = std::get_if<int>(&v)) j[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&v)) j[key] = {{"t", "f"}, {"v", *f}};
        else j[key] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
    }
    FileSystem::CreateDirectories(FileSystem::DataRoot());
    // Invalid UTF-8 in a text is written as replacement characters; the library's strict default
    // would throw out of Save.
    if (!FileSystem::WriteFileAtomic(FilePath(), j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), true)) {
        Log::Error("preferences: save failed");
        return false;
    }
    return true;
}

} // namespace Platform
