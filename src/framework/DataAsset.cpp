/*
 * Looks up textures by name in two kinds of list and reads raw data files from the asset folder.
 * Pool elements already hold a texture, while text assets are turned into one at lookup.
 */
#include "framework/DataAsset.h"

#include "platform/FileSystem.h"

namespace Morva::DataAsset {

Texture2DPtr ObjectPool::GetTexture2D(const std::string& name) const {
    for (const auto& o : asset)
        if (o && o->name == name && o->kind == "Texture2D" && o->texture) return o->texture;
    return nullptr;
}

Texture2DPtr TextAsset::GetTexture2D(const std::string& name) const {
    for (const auto& f : asset)
        if (f && f->name == name) return TextureCustom::ToTexture2D(&*f, Platform::FilterMode::Trilinear);
    return nullptr;
}

std::optional<Platform::TextAsset> TextAsset::LoadShipped(const std::string& fileName) {
    using Platform::FileSystem;
    auto bytes = FileSystem::ReadFile(FileSystem::Join(FileSystem::Join(FileSystem::AssetRoot(), "data"), fileName));
    if (!bytes) return std::nullopt;
    // Cuts only the last extension, so "a.b.txt" is named "a.b"; a name without a dot stays whole.
    const size_t dot = fileName.rfind('.');
    return Platform::TextAsset{dot == std::string::npos ? fileName : fileName.substr(0, dot), std::move(*bytes)};
}

} // namespace Morva::DataAsset
