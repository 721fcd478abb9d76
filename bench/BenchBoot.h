#pragma once
// A benchmark's own save folder and an engine booted with the save and master stores, with one
// game scene registered to load next.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace vqbench {

// dir receives the folder, "vq-bench-<tag>-<pid>" in the temporary folder.
inline std::unique_ptr<Platform::Engine> BootWithSaves(std::string& dir, const std::string& tag,
                                                       const std::string& scene, Platform::Engine::SceneBuilder build) {
    using namespace Platform;
    Log::SetEcho(false);
    dir = (std::filesystem::temp_directory_path() / ("vq-bench-" + tag + "-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir);
    FileSystem::SetDataRoot(dir);
    FileSystem::SetAssetRoot(std::string(VQ_BINARY_DIR) + "/assets");
    PreferenceStore::Reload();
    auto engine = std::make_unique<Engine>();
    engine->RegisterScene("Boot", [](Scene&) {
        GameObject::Create("ORMAccessMst")->AddComponent<ORMAccessMst>();
        GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
    });
    engine->RegisterScene(scene, std::move(build));
    engine->LoadSceneNow("Boot");
    engine->Step(1.0f / 60);
    return engine;
}

}  // namespace vqbench
