// The scene-load work of the master-data loader (master lists, rate tables, the player-state
// load and the achievement tables) on a player who has played before, and its parts.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "data/UserSave.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using namespace Platform;

namespace {

// A temporary data folder with both holders registered and one load done.
class Setup {
public:
    explicit Setup(const char* tag) {
        Log::SetEcho(false);
        dir_ = (std::filesystem::temp_directory_path() / ("vq-bench-" + std::string(tag) + "-" + std::to_string(::getpid())))
                   .string();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        FileSystem::SetDataRoot(dir_);
        FileSystem::SetAssetRoot(std::string(VQ_BINARY_DIR) + "/assets");
        PreferenceStore::Reload();
        engine_ = std::make_unique<Engine>();
    }
    ~Setup() {
        engine_.reset();
        ORMAccessMst::objCreated = false;
        ORMAccess::objCreated = false;
        UserSave::StatusCoin = -1;
        std::filesystem::remove_all(dir_);
    }
    void CreateHolders() {
        GameObject::Create("ORMAccessMst")->AddComponent<ORMAccessMst>();
        GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
    }
private:
    std::string dir_;
    std::unique_ptr<Engine> engine_;
};

} // namespace

// Everything MasterSave does when its scene loads (target: under 20 ms).
static void BM_MasterSave_SceneLoad(benchmark::State& state) {
    Setup s("load");
    s.CreateHolders();
    MasterSave::Load();  // the first run's inserts are not part of a scene load
    for (auto _ : state) MasterSave::Load();
}
BENCHMARK(BM_MasterSave_SceneLoad)->Unit(benchmark::kMillisecond);

// Its parts: the eleven master queries, the five rate tables, the player-state load.
static void BM_MasterSave_MasterLoad(benchmark::State& state) {
    Setup s("lists");
    s.CreateHolders();
    for (auto _ : state) MasterSave::MasterLoad();
}
BENCHMARK(BM_MasterSave_MasterLoad)->Unit(benchmark::kMicrosecond);

static void BM_MasterSave_RateTables(benchmark::State& state) {
    for (auto _ : state) {
        MasterSave::RareRateInitialize();
        MasterSave::RareRateInitialize2();
        MasterSave::ExRareRateInitialize();
        MasterSave::ExRareRateInitialize2();
        MasterSave::PumpSpeedRateInitialize();
        benchmark::DoNotOptimize(MasterSave::RareRateListList.data());
    }
}
BENCHMARK(BM_MasterSave_RateTables)->Unit(benchmark::kMicrosecond);

static void BM_MasterSave_SaveDataSet(benchmark::State& state) {
    Setup s("player");
    s.CreateHolders();
    MasterSave::Load();
    for (auto _ : state) MasterSave::SaveDataSet();
}
BENCHMARK(BM_MasterSave_SaveDataSet)->Unit(benchmark::kMillisecond);

// The master holder on a first run: the copy of the shipped file, the check and the open.
static void BM_ORMAccessMst_FirstRunCopy(benchmark::State& state) {
    Setup s("copy");
    for (auto _ : state) {
        state.PauseTiming();
        ORMAccessMst::objCreated = false;
        PreferenceStore::DeleteKey("DBVer");
        auto* obj = GameObject::Create("ORMAccessMst");
        state.ResumeTiming();
        obj->AddComponent<ORMAccessMst>();
        state.PauseTiming();
        Engine::DestroyImmediate(obj);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ORMAccessMst_FirstRunCopy)->Unit(benchmark::kMillisecond);

VQ_BENCHMARK_MAIN()
