#pragma once
// Shipped read-only texts, looked up by name in the asset folder's "texts" folder.
#include <optional>
#include <string>

namespace Platform {

struct TextAsset {
    std::string name;
    std::string text;  // the file's bytes (UTF-8)
};

class TextAssets {
public:
    // "<asset root>/texts/<name>.csv" or ".txt"; nothing when neither exists.
    static std::optional<TextAsset> Load(const std::string& name);
};

} // namespace Platform
