#pragma once
// The deployment configuration: server base addresses and the device stand-ins' settings.
//
// A JSON object; nested objects are read as dotted keys ({"server": {"game": "..."}} is
// "server.game"). The shipped defaults live in the asset folder (config/config.json) and set no
// server, so the game plays offline. A file given with --config is laid over them, and --server
// then points every server base at one address:
//
//   Platform::Config::Load(options.configFile);          // shipped < --config
//   if (!options.server.empty()) Platform::Config::PointServersAt(options.server);
#include <string>
#include <vector>

namespace Platform {

class Config {
public:
    // Every server base address key; --server sets all of them.
    static const std::vector<std::string>& ServerKeys();

    // Forgets what was loaded, reads the shipped file, then `overrideFile` when not empty.
    // False when `overrideFile` cannot be read or is not a JSON object (the shipped values stay).
    // A missing or damaged shipped file is logged and counts as empty.
    static bool Load(const std::string& overrideFile = "");
    // Lays one more file over what is loaded. False (nothing changed) when unreadable.
    static bool Merge(const std::string& file);
    // Sets every server base to `baseUrl` (http:// or https:// only; false and nothing changed otherwise).
    static bool PointServersAt(const std::string& baseUrl);
    static void Clear();

    static std::string ShippedFile();  // <asset root>/config/config.json

    // Checks what was loaded before the game starts: every known key has its type (a text, a
    // truth value, a whole number in range), every server base is http:// or https://, and the
    // bases that carry the player's id and receipts use plain http:// only to this machine
    // (127.0.0.0/8, ::1, localhost). The billing base may be plain HTTP (its server speaks
    // nothing else), with one warning. False, with one error line naming the key, otherwise.
    static bool CheckAtStart();
    // Whether the host of `url` is this machine.
    static bool IsLoopbackUrl(const std::string& url);

    static bool Has(const std::string& key);
    // Texts come back as they stand; numbers and truth values as their text.
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool GetBool(const std::string& key, bool fallback = false);
    // A whole number; `fallback` when unset or not one.
    static long long GetInt(const std::string& key, long long fallback = 0);
    static void Set(const std::string& key, const std::string& value);
};

} // namespace Platform
