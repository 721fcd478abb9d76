/*
 * Keeps the configuration as two maps under dotted keys: one holds each value as text, the other
 * the JSON type it came from. Files are flattened into a separate pair of maps first and then laid
 * over the shared state, so later sources win key by key. The getters interpret the text when
 * asked and load the shipped file on first use. CheckAtStart relies on the recorded types and on
 * the getters, so it belongs after the last file or server override.
 */
#include "platform/Config.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {
namespace {

// What a value was in its file; texts set by the program count as texts.
enum class Kind { Text, Bool, Int, Number, Null };

// Both maps hold the same keys; put in Flatten fills them together.
struct Values {
    std::map<std::string, std::string> text;
    std::map<std::string, Kind> kind;
};

// The values and kinds in use. Whoever writes one map must write the other, since the getters read
// only values and the type check only kinds.
struct State {
    bool loaded = false;
    std::map<std::string, std::string> values;
    std::map<std::string, Kind> kinds;
};

State& S() {
    static State s;
    return s;
}

// Walks nested objects depth first and joins their names with dots: {"a": {"b": 5}} becomes "a.b"
// with text "5" and kind Int. An empty object leaves no key behind. A null is stored as an empty
// text, so the key still exists.
void Flatten(const nlohmann::json& j, const std::string& prefix, Values& out) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        const auto& v = it.value();
        auto put = [&](std::string text, Kind kind) {
            out.text[key] = std::move(text);
            out.kind[key] = kind;
        };
        if (v.is_object()) Flatten(v, key, out);
        else if (v.is_string()) put(v.get<std::string>(), Kind::Text);
        else if (v.is_boolean()) put(v.get<bool>() ? "true" : "false", Kind::Bool);
        else if (v.is_number_integer()) put(v.dump(), Kind::Int);
        else if (v.is_number()) put(v.dump(), Kind::Number);
        else if (v.is_null()) put("", Kind::Null);
        // Arrays carry nothing the game reads; they are passed over.
    }
}

// The file's values, or nullopt when it cannot be read or is not a JSON object.
std::optional<Values> ReadFile(const std::string& path) {
    auto text = FileSystem::ReadFile(path);
    if (!text) {
        Log::Error("config: cannot read " + path);
        return std::nullopt;
    }
    // The false turns exceptions off; a syntax error then comes back as a discarded value, tested
    // on the next line.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("config: " + path + " is not a JSON object; ignored");
        return std::nullopt;
    }
    Values values;
    Flatten(j, "", values);
    return values;
}

// Load sets the loaded flag before it reads anything, so a missing shipped file is tried once and
// not again on every lookup.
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
    s.kinds.clear();
    // If this read fails, both maps stay empty and loading goes on; only the override file decides
    // the result.
    if (auto values = ReadFile(shipped)) {
        s.values = std::move(values->text);
        s.kinds = std::move(values->kind);
        Log::Message("config: read " + shipped);
    }
    if (overrideFile.empty()) return true;
    return Merge(overrideFile);
}

bool Config::Merge(const std::string& file) {
    // The whole file is parsed before the state is touched, which is why a failed merge changes
    // nothing.
    auto values = ReadFile(file);
    if (!values) return false;
    auto& s = S();
    s.loaded = true;
    // Keys the file does not name keep their values. A null in the file does replace an earlier
    // value, with an empty text.
    for (auto& [k, v] : values->text) s.values[k] = std::move(v);
    for (auto& [k, kind] : values->kind) s.kinds[k] = kind;
    Log::Message("config: read " + file);
    return true;
}

bool Config::PointServersAt(const std::string& baseUrl) {
    if (baseUrl.rfind("http://", 0) != 0 && baseUrl.rfind("https://", 0) != 0) {
        Log::Error("config: a server address must begin with http:// or https://");
        return false;
    }
    // Loading has to come first: a later lookup would otherwise trigger Load, which clears the
    // addresses set here.
    EnsureLoaded();
    for (const auto& k : ServerKeys()) {
        S().values[k] = baseUrl;
        S().kinds[k] = Kind::Text;
    }
    Log::Message("config: every server base points at " + baseUrl);
    return true;
}

void Config::Clear() {
    S().values.clear();
    S().kinds.clear();
    // Counts as loaded, so the next lookup finds nothing instead of bringing the shipped values
    // back.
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

// Matching is exact: "True" or "yes" gives the fallback. A key that is present but empty reads as
// false, whereas GetInt returns the fallback for it.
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
    // The kind is Text whatever the value looks like, so a truth value or whole number set this
    // way before CheckAtStart does not pass its type check.
    S().kinds[key] = Kind::Text;
}

long long Config::GetInt(const std::string& key, long long fallback) {
    EnsureLoaded();
    auto it = S().values.find(key);
    if (it == S().values.end() || it->second.empty()) return fallback;
    // strtoll reports overflow through errno and never clears it, so an old error would spoil a
    // good number. The end test turns down trailing characters: "12px" and "1.5" both give the
    // fallback.
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(it->second.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' ? n : fallback;
}

// Cuts the host out of the address step by step and compares it as text or as a parsed address. No
// name is looked up, so another name that resolves to this machine gives false.
bool Config::IsLoopbackUrl(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string authority = url.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Drops user information up to the last @: in "localhost@other" the host is "other", not
    // "localhost".
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    std::string host;
    // An IPv6 host stands in brackets because it contains colons itself; it must be handled before
    // the port is cut at the first colon. Only ::1 counts, in any spelling inet_pton accepts.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        host = authority.substr(1, close - 1);
        in6_addr a{};
        return inet_pton(AF_INET6, host.c_str(), &a) == 1 && std::memcmp(&a, &in6addr_loopback, sizeof a) == 0;
    }
    host = authority.substr(0, authority.find(':'));
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (host == "localhost") return true;
    in_addr a{};
    // Only the four-part dotted form: "127.1" or "0x7f.1" are not taken as loopback.
    if (std::count(host.begin(), host.end(), '.') != 3 || inet_pton(AF_INET, host.c_str(), &a) != 1) return false;
    return (ntohl(a.s_addr) >> 24) == 127;
}

namespace {

// One row of the type table; the last field completes the error text after "must be ".
struct Expected {
    const char* key;
    Kind kind;
    const char* what;
};

// The keys the game reads whose type matters. Unknown keys are left alone.
const std::vector<Expected>& KnownKeys() {
    static const std::vector<Expected> keys{
        {"server.game", Kind::Text, "a text"},          {"server.present", Kind::Text, "a text"},
        {"server.billing", Kind::Text, "a text"},       {"server.install", Kind::Text, "a text"},
        {"server.user", Kind::Text, "a text"},          {"server.userTesting", Kind::Text, "a text"},
        {"server.purchase", Kind::Text, "a text"},      {"server.purchaseTesting", Kind::Text, "a text"},
        {"server.userTestMode", Kind::Bool, "true or false"},
        {"server.purchaseTestMode", Kind::Bool, "true or false"},
        {"device.countryCode", Kind::Text, "a text"},   {"store.receiptKey", Kind::Text, "a text"},
        {"store.pageUrl", Kind::Text, "a text"},
        {"device.picturesDir", Kind::Text, "a text"},   {"notices.afterQuit", Kind::Bool, "true or false"},
        {"share.link", Kind::Text, "a text"},           {"links.storePage", Kind::Text, "a text"},
        {"links.gamePackage", Kind::Text, "a text"},    {"links.reviewPackage", Kind::Text, "a text"},
        {"contact.enabled", Kind::Bool, "true or false"}, {"contact.address", Kind::Text, "a text"},
        {"contact.exampleAddress", Kind::Text, "a text"}, {"contact.domain", Kind::Text, "a text"},
        {"analytics.pluginTrackingId", Kind::Text, "a text"},
        {"analytics.collector", Kind::Text, "a text"},  {"http.maxReplyBytes", Kind::Int, "a whole number"},
        {"notices.showWhenHeadless", Kind::Bool, "true or false"},
    };
    return keys;
}

// Limits in bytes, 65536 and 268435456; both ends are allowed.
constexpr long long kMinReplyCap = 64 * 1024;
constexpr long long kMaxReplyCap = 256LL * 1024 * 1024;

// Returns false on every call so that a check can log and leave in one statement. The first
// failure ends the checking, so later ones are not reported.
bool Refuse(const std::string& key, const std::string& why) {
    Log::Error("config: " + key + " " + why + "; the game does not start");
    return false;
}

} // namespace

// Types are checked first, then the reply size, then the server addresses.
bool Config::CheckAtStart() {
    EnsureLoaded();
    auto& s = S();
    for (const auto& e : KnownKeys()) {
        auto it = s.kinds.find(e.key);
        if (it == s.kinds.end() || it->second == Kind::Null) continue;  // unset
        // The JSON type must match exactly: a 1 or a quoted "true" is refused for a truth value,
        // although GetBool would read either as true.
        if (it->second != e.kind) return Refuse(e.key, std::string("must be ") + e.what);
    }
    // These keys have open endings, so they are matched by prefix instead of being listed in the
    // table.
    for (const auto& [key, kind] : s.kinds) {
        if (key.rfind("analytics.trackingId.", 0) == 0 && kind != Kind::Text && kind != Kind::Null)
            return Refuse(key, "must be a text");
    }
    if (Has("http.maxReplyBytes")) {
        // The fallback -1 lies below the minimum, so a null or a number too large for long long is
        // refused as out of range.
        const long long cap = GetInt("http.maxReplyBytes", -1);
        if (cap < kMinReplyCap || cap > kMaxReplyCap)
            return Refuse("http.maxReplyBytes", "must be between " + std::to_string(kMinReplyCap) + " and " +
                                                    std::to_string(kMaxReplyCap));
    }
    for (const auto& key : ServerKeys()) {
        const std::string base = GetString(key);
        // An empty base means the server is not set, which is allowed.
        if (base.empty()) continue;
        const bool secure = base.rfind("https://", 0) == 0;
        if (!secure && base.rfind("http://", 0) != 0) return Refuse(key, "must begin with http:// or https://");
        // From here on the base is plain HTTP to another host; the two exceptions below must come
        // before the final refusal.
        if (secure || IsLoopbackUrl(base)) continue;
        // The install-report base is left to its own issue; it only has to be a web address.
        if (key == "server.install") continue;
        if (key == "server.billing") {
            Log::Warning("config: server.billing is plain HTTP; what it is sent crosses the network unencrypted");
            continue;
        }
        return Refuse(key, "must use https:// (plain http:// only to this machine: 127.0.0.1, ::1, localhost)");
    }
    return true;
}

} // namespace Platform
