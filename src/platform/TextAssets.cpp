/*
 * Looks a text up by trying .csv before .txt, so the .csv wins when both exist.
 */
#include "platform/TextAssets.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace Platform {

std::optional<TextAsset> TextAssets::Load(const std::string& name) {
    const std::string dir = FileSystem::Join(FileSystem::AssetRoot(), "texts");
    for (const char* ext : {".csv", ".txt"}) {
        std::string path = FileSystem::Join(dir, name + ext);
        if (!FileSystem::Exists(path)) continue;
        if (auto bytes = FileSystem::ReadFile(path)) return TextAsset{name, std::move(*bytes)};
        // A file that exists but cannot be read ends the search: the .txt is not tried after it.
        Log::Error("texts: cannot read " + path);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Platform
