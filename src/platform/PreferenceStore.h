#pragma once
#include <string>

namespace Platform {

// The persistent key-value store of ints, floats and texts.
// An absent key reads 0, 0.0 or ""; a set does not flush; Save() writes the whole store
// atomically with owner-only permissions. A damaged file is kept aside and the store starts empty.
class PreferenceStore {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    // The file under the data root.
    static std::string FilePath();
    // Forgets what is in memory and reads the file again (after the data root changed).
    static void Reload();
};

} // namespace Platform
