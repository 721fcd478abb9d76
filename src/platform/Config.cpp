#include "platform/Config.h"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {
namespace {

struct State {
    bool loaded = false;
    std::map<std::string, std::string> values;
};

State& S() {
    static State s;
    return s;
}

void Flatten(const nlohmann::json& j, const std::string& prefix, std::map<std::string, std::string>& out) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        const auto& v = it.value();
        if (v.is_object()) Flatten(v, key, out);
        else if (v.is_string()) out[key] = v.get<std::string>();
        else if (v.is_boolean()) out[key] = v.get<bool>() ? "true" : "false";
        else if (v.is_number_integer()) out[key] = std::to_string(v.get<long long>());
        else if (v.is_number()) out[key] = v.dump();
        else if (v.is_null()) out[key] = "";
        // Arrays carry nothing the game reads; they are passed over.
    }
}

// The file's values, or nullopt when it cannot be read or is not a JSON object.
std::optional<std::map<std::string, std::string>> ReadFile(const std::string& path) {
    auto text = FileSystem::ReadFile(path);
    if (!text) {
        Log::Error("config: cannot read " + path);
        return std::nullopt;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("config: " + path + " is not a JSON object; ignored");
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    Flatten(j, "", values);
    return values;
}

void EnsureLoaded() {
    if (!S().loaded) Config::Load();
}

} // namespace

const std::vector<std::string>& Config::ServerKeys() {
    static const std::vector<std::string> keys{
        "server.game",    "server.present",        "server.billing",  "server.install",
        "server.user",    "server.userTesting",    "server.purchase", "server.purchaseTesting"};
    return keys;
}

std::string Config::ShippedFile() { return FileSystem::Join(FileSystem::Join(FileSystem::AssetRoot(), "config"), "config.json"); }

bool Config::Load(const std::string& overrideFile) {
    auto& s = S();
    s.values.clear();
    s.loaded = true;
    const std::string shipped = ShippedFile();
    if (auto values = ReadFile(shipped)) {
        s.values = std::move(*values);
        Log::Message("config: read " + shipped);
    }
    if (overrideFile.empty()) return true;
    return Merge(overrideFile);
}

bool Config::Merge(const std::string& file) {
    auto values = ReadFile(file);
    if (!values) return false;
    auto& s = S();
    s.loaded = true;
    for (auto& [k, v] : *values) s.values[k] = std::move(v);
    Log::Message("config: read " + file);
    return true;
}

bool Config::PointServersAt(const std::string& baseUrl) {
    if (baseUrl.rfind("http://", 0) != 0 && baseUrl.rfind("https://", 0) != 0) {
        Log::Error("config: a server address must begin with http:// or https://");
        return false;
    }
    EnsureLoaded();
    for (const auto& k : ServerKeys()) S().values[k] = baseUrl;
    Log::Message("config: every server base points at " + baseUrl);
    return true;
}

void Config::Clear() {
    S().values.clear();
    S().loaded = true;
}

bool Config::Has(const std::string& key) {
    EnsureLoaded();
    return S().values.count(key) != 0;
}

std::string Config::GetString(const std::string& key, const std::string& fallback) {
    EnsureLoaded();
    auto it = S().values.find(key);
    return it == S().values.end() ? fallback : it->second;
}

bool Config::GetBool(const std::string& key, bool fallback) {
    EnsureLoaded();
    auto it = S().values.find(key);
    if (it == S().values.end()) return fallback;
    if (it->second == "true" || it->second == "1") return true;
    if (it->second == "false" || it->second == "0" || it->second.empty()) return false;
    return fallback;
}

void Config::Set(const std::string& key, const std::string& value) {
    EnsureLoaded();
    S().values[key] = value;
}

} // namespace Platform
