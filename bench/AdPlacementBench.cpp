// One frame with a banner, three icons and a loaded interstitial (simulator answers in, ads on
// show) beside the same scene without placements: logic alone, then logic and drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchMain.h"
#include "device/AdController.h"
#include "device/AdManager.h"
#include "platform/AdSimulator.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SdlRenderer.h"
#include "platform/Widgets.h"

namespace {

using namespace Morva::Android::Ad;
using Morva::AdTable;
using Platform::GameObject;

// A complete scene for one benchmark, built and settled in the constructor so that the timed loop
// only steps frames. Both flags change only what is added, which keeps the variants comparable.
struct Scene {
    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    // Stays null when only the logic is measured.
    std::unique_ptr<Platform::SdlRenderer> renderer;

    explicit Scene(bool placements, bool draw) {
        Platform::Log::SetEcho(false);
        // The simulator and AdManager keep static state, so each scene clears what the benchmark
        // before it left behind.
        Platform::AdSimulator::Reset();
        AdManager::ResetForTests();
        AdManager::AdTable = AdTable({AdTable::Status(1, 1, 0, 100, 0, 0, 0, "", "", "", "", ""),
                                      AdTable::Status(5, 1, 100, 0, 0, 0, 0, "", "", "", "", ""),
                                      AdTable::Status(6, 1, 100, 0, 0, 0, 0, "", "", "", "", ""),
                                      AdTable::Status(7, 1, 100, 0, 0, 0, 0, "", "", "", "", ""),
                                      AdTable::Status(2, 1, 0, 0, 100, 0, 0, "", "", "", "", "")});
        AdManager::IsConnect = true;
        if (draw) {
            // The last argument asks for no window, so drawing goes to an offscreen target of the
            // game's default size.
            renderer = std::make_unique<Platform::SdlRenderer>(540, 960, false);
            engine->SetRenderer(renderer.get());
        }
        engine->BeginBuild();
        GameObject::Create("AdManager")->AddComponent<AdManager>();
        GameObject* ui = Platform::CreateUIRoot();
        // Present in every variant: 20 sprites with x from -200 to 180 in steps of 20, so the
        // scene without placements still has something to update and draw.
        for (int i = 0; i < 20; ++i)
            Platform::AddWidget<Platform::Sprite>(ui, "Deco", 60, 60, 1, {float(i * 20 - 200), 0, 0});
        if (placements) {
            // Pairs a sprite of alpha 0, which gives the placement its position and size, with a
            // controller that targets it.
            auto place = [&](Morva::AdSetting s, AdController::AdType t, Platform::Vector3 at, int w, int h) {
                auto* area = Platform::AddWidget<Platform::Sprite>(ui, "Area", w, h, 0, at);
                area->color = {1, 1, 1, 0};
                auto* c = GameObject::Create("Placement")->AddComponent<AdController>();
                c->adSetting = s;
                c->adType = t;
                c->load = c->show = true;
                c->target = area->gameObject();
            };
            place(Morva::AdSetting::BannerMediation, AdController::AdType::Banner, {0, -270, 0}, 320, 50);
            place(Morva::AdSetting::IconLeft, AdController::AdType::Icon, {-120, 200, 0}, 64, 64);
            place(Morva::AdSetting::IconCenter, AdController::AdType::Icon, {0, 200, 0}, 64, 64);
            place(Morva::AdSetting::IconRight, AdController::AdType::Icon, {120, 200, 0}, 64, 64);
            auto* inter = GameObject::Create("Interstitial")->AddComponent<AdController>();
            inter->adSetting = Morva::AdSetting::InitializeInterstitial;
            inter->adType = AdController::AdType::Interstitial;
            // This one is not tied to an area; its load is requested directly below.
            inter->onEnable = false;
            inter->Load();
        }
        engine->EndBuild();
        // 120 steps of 1/60 s make 2 s of game time, spent before timing starts so that loading is
        // not measured.
        for (int i = 0; i < 120; ++i) engine->Step(1.0f / 60);  // every answer is in
    }
    // Runs before the members are destroyed, so the ad state is cleared while the engine still
    // exists.
    ~Scene() { AdManager::ResetForTests(); }
};

void Frames(benchmark::State& state, bool placements, bool draw) {
    // Declared before the scene and so destroyed after it: the scene is built, run and torn down
    // within the temporary data folder.
    vqbench::TemporaryDataRoot root;
    Scene s(placements, draw);
    for (auto _ : state) s.engine->Step(1.0f / 60);
}

// The flags are placements, then drawing. Comparing the two benchmarks with the same drawing flag
// gives the cost of the ads.
void BM_FrameNoPlacements(benchmark::State& state) { Frames(state, false, false); }
void BM_FrameBannerIconsInterstitial(benchmark::State& state) { Frames(state, true, false); }
void BM_DrawnFrameNoPlacements(benchmark::State& state) { Frames(state, false, true); }
void BM_DrawnFrameBannerIconsInterstitial(benchmark::State& state) { Frames(state, true, true); }
BENCHMARK(BM_FrameNoPlacements)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBannerIconsInterstitial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnFrameNoPlacements)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnFrameBannerIconsInterstitial)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
