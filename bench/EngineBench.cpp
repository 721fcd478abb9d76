// Engine cost per frame, and start-up to the first drawn title frame.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SdlRenderer.h"
#include "shell/Scenes.h"

using namespace Platform;

namespace {
class Spinner : public Behaviour {
public:
    float angle = 0;
    void OnFrame() override {
        angle += Time::DeltaTime() * 90;
        transform().localEulerAngles.z = angle;
    }
};
} // namespace

static void BM_Frame_1000Objects(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e;
    for (int i = 0; i < 1000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
    e.Step(1 / 60.0f);
    for (auto _ : state) e.Step(1 / 60.0f);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame_1000Objects);

// A headless run of the title: frames at 1/60 s, nothing drawn.
static void BM_Frame_TitleHeadless(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e;
    RegisterScenes(e);
    e.LoadSceneNow(BootSceneName);
    for (int i = 0; i < 30; ++i) e.Step(1 / 60.0f);
    for (auto _ : state) e.Step(1 / 60.0f);
    // How many times faster than real time one headless title second runs.
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Frame_TitleHeadless);

static void BM_Startup_FirstTitleFrame(benchmark::State& state) {
    Log::SetEcho(false);
    for (auto _ : state) {
        Engine e;
        RegisterScenes(e);
        SdlRenderer r(540, 960, false);
        e.SetRenderer(&r);
        e.SetRenderEveryFrame(true);
        e.LoadSceneNow(BootSceneName);
        e.Step(1 / 60.0f);  // Main opens the title
        e.Step(1 / 60.0f);  // the title's first drawn frame
        benchmark::DoNotOptimize(r.ReadPixel(540, 960));
        e.SetRenderer(nullptr);
    }
}
BENCHMARK(BM_Startup_FirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

VQ_BENCHMARK_MAIN()
