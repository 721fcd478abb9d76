// The full pond's frame logic with the roulette's wheel shown and ready, beside the same with the
// wheel spinning (the board's turn, the segment under the pointer, the pointer's flick tweens).
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "PondBenchSupport.h"

#include "platform/Engine.h"
#include "pond/DavoRevoManager.h"
#include "progression/RouletteManager.h"

using namespace Platform;

namespace {

struct RoulettePond {
    std::unique_ptr<Engine> engine;
    RouletteManager* r = nullptr;

    RoulettePond() {
        engine = vqbench::BootPondEngine();
        vqbench::FillPond(*engine);
        r = engine->FindObjectOfType<RouletteManager>();
        // A wheel as a watched video prepares it, fallen in and ready.
        r->TouchStart();
        for (int i = 0; i < 240 && !r->rouletteOkFlag; ++i) engine->Step(1.0f / 60);
    }
};

void BM_PondWithTheWheelReady(benchmark::State& state) {
    RoulettePond p;
    for (auto _ : state) p.engine->Step(1.0f / 60);
}
BENCHMARK(BM_PondWithTheWheelReady)->Unit(benchmark::kMicrosecond);

void BM_PondWithTheWheelSpinning(benchmark::State& state) {
    RoulettePond p;
    for (auto _ : state) {
        if (!p.r->RouletteFlag) {
            state.PauseTiming();
            p.r->rouletteOkFlag = true;
            p.r->CatStart();
            state.ResumeTiming();
        }
        p.engine->Step(1.0f / 60);
    }
}
BENCHMARK(BM_PondWithTheWheelSpinning)->Unit(benchmark::kMicrosecond);

} // namespace

VQ_BENCHMARK_MAIN()
