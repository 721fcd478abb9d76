#pragma once
// Texture builders: encoded image bytes (PNG or JPEG) or a raw data file to a new texture.
#include <memory>
#include <string>

#include "platform/Render.h"
#include "platform/TextAssets.h"

namespace Morva {

using Texture2DPtr = std::shared_ptr<Platform::Texture>;

class TextureCustom {
public:
    // Null for absent or empty bytes. Bytes that are no image give the error image.
    static Texture2DPtr BytesToTexture2D(const std::string* bytes, Platform::TextureFormat format,
                                         Platform::FilterMode filter);
    static Texture2DPtr BytesToTexture2D(const std::string* bytes, Platform::FilterMode filter);
    static Texture2DPtr ToTexture2D(const Platform::TextAsset* file, Platform::TextureFormat format,
                                    Platform::FilterMode filter);
    static Texture2DPtr ToTexture2D(const Platform::TextAsset* file, Platform::FilterMode filter);
    static Texture2DPtr TextAssetToTexture2D(const Platform::TextAsset* file, Platform::FilterMode filter);
    static Texture2DPtr BytesToTexture2D(const Platform::TextAsset* file, Platform::FilterMode filter);
};

class ByteCustom {
public:
    static Texture2DPtr ToTexture2D(const std::string* bytes, Platform::TextureFormat format, Platform::FilterMode filter) {
        return TextureCustom::BytesToTexture2D(bytes, format, filter);
    }
    // 32-bit ARGB, trilinear.
    static Texture2DPtr ToTexture2D(const std::string* bytes) {
        return TextureCustom::BytesToTexture2D(bytes, Platform::TextureFormat::ARGB32, Platform::FilterMode::Trilinear);
    }
};

} // namespace Morva
