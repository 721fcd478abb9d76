/*
 * Turns encoded image bytes into a new shared texture. The file overloads pass on the file's text
 * as bytes and those without a format fill in RGBA32, so every path ends in the first function,
 * which loads the image and sets the filter.
 */
#include "framework/TextureCustom.h"

namespace Morva {

using Platform::FilterMode;
using Platform::TextureFormat;

Texture2DPtr TextureCustom::BytesToTexture2D(const std::string* bytes, TextureFormat format, FilterMode filter) {
    if (!bytes || bytes->empty()) return nullptr;
    auto t = std::make_shared<Platform::Texture>(1, 1, format);
    // The outcome is not passed on: a non-null result does not tell the caller that the bytes were
    // an image.
    t->LoadImage(*bytes);  // failure leaves the error image, by design
    t->filterMode = filter;
    return t;
}

Texture2DPtr TextureCustom::BytesToTexture2D(const std::string* bytes, FilterMode filter) {
    return BytesToTexture2D(bytes, TextureFormat::RGBA32, filter);
}

Texture2DPtr TextureCustom::ToTexture2D(const Platform::TextAsset* file, TextureFormat format, FilterMode filter) {
    // Tested before the address of a member is taken; a file with empty text gets its null from
    // BytesToTexture2D.
    if (!file) return nullptr;
    return BytesToTexture2D(&file->text, format, filter);
}

Texture2DPtr TextureCustom::ToTexture2D(const Platform::TextAsset* file, FilterMode filter) {
    return ToTexture2D(file, TextureFormat::RGBA32, filter);
}

Texture2DPtr TextureCustom::TextAssetToTexture2D(const Platform::TextAsset* file, FilterMode filter) {
    return ToTexture2D(file, TextureFormat::RGBA32, filter);
}

Texture2DPtr TextureCustom::BytesToTexture2D(const Platform::TextAsset* file, FilterMode filter) {
    return ToTexture2D(file, TextureFormat::RGBA32, filter);
}

} // namespace Morva
