#include "platform/PreferenceStore.h"

#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/Log.h"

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

void Load() {
    auto& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.values.clear();
    const std::string path = PreferenceStore::FilePath();
    if (!FileSystem::Exists(path)) return;
    auto text = FileSystem::ReadFile(path);
    try {
        if (!text) throw std::runtime_error("unreadable");
        auto j = nlohmann::json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not an object");
        std::map<std::string, Value> values;
        for (auto& [key, v] : j.items()) {
            if (!v.is_object() || !v.contains("t") || !v.contains("v")) throw std::runtime_error("bad entry");
            const std::string t = v["t"].get<std::string>();
            if (t == "i") values[key] = v["v"].get<int>();
            else if (t == "f") values[key] = v["v"].get<float>();
            else if (t == "s") values[key] = v["v"].get<std::string>();
            else throw std::runtime_error("bad type");
        }
        s.values = std::move(values);
    } catch (const std::exception& e) {
        std::string aside = FileSystem::KeepAside(path);
        Log::Error("preferences: damaged file " + path + " (" + e.what() + "), kept as " +
                   (aside.empty() ? std::string("<not moved>") : aside) + "; starting empty");
        s.values.clear();
    }
}

template <class T>
const T* Find(const std::string& key) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}
} // namespace

std::string PreferenceStore::FilePath() { return FileSystem::Join(FileSystem::DataRoot(), "preferences.json"); }

void PreferenceStore::Reload() {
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
void PreferenceStore::SetInt(const std::string& key, int value) { Load(); S().values[key] = value; }
void PreferenceStore::SetFloat(const std::string& key, float value) { Load(); S().values[key] = value; }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Load(); S().values[key] = value; }
bool PreferenceStore::HasKey(const std::string& key) { Load(); return S().values.count(key) > 0; }
void PreferenceStore::DeleteKey(const std::string& key) { Load(); S().values.erase(key); }
void PreferenceStore::DeleteAll() { Load(); S().values.clear(); }

bool PreferenceStore::Save() {
    Load();
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, v] : S().values) {
        if (auto* i = std::get_if<int>(&v)) j[key] = {{"t", "i"}, {"v", *i}};
        else if (auto* f = std::get_if<float>(&v)) j[key] = {{"t", "f"}, {"v", *f}};
        else j[key] = {{"t", "s"}, {"v", std::get<std::string>(v)}};
    }
    FileSystem::CreateDirectories(FileSystem::DataRoot());
    if (!FileSystem::WriteFileAtomic(FilePath(), j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), true)) {
        Log::Error("preferences: save failed");
        return false;
    }
    return true;
}

} // namespace Platform
