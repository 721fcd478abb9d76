#pragma once
// Two list data assets that hand out textures by name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/TextureCustom.h"

namespace Morva::DataAsset {

// One element of a pool: any engine object; only textures carry `texture`.
struct PoolObject {
    std::string name;
    std::string kind;  // "Texture2D", "AudioClip", ...
    Texture2DPtr texture;
};

class ObjectPool {
public:
    std::vector<std::optional<PoolObject>> asset;  // nullopt: an absent element
    // The first present 2D texture of that exact name; others of that name are passed over.
    Texture2DPtr GetTexture2D(const std::string& name) const;
};

class TextAsset {
public:
    std::vector<std::optional<Platform::TextAsset>> asset;
    // A new texture (trilinear) from the first present file of that exact name, each call.
    Texture2DPtr GetTexture2D(const std::string& name) const;
    // The raw files shipped under the asset folder's "data" folder, by file name.
    static std::optional<Platform::TextAsset> LoadShipped(const std::string& fileName);
};

} // namespace Morva::DataAsset
