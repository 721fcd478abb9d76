// Frame logic of the full pond (24 slots, fish swimming, food falling) with the dog and the cat
// taken out, beside the same pond with the dog wandering its bank and a cat mid-visit.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "PondBenchSupport.h"

#include <memory>

#include "data/UserSave.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "pond/Cat.h"
#include "pond/DavoRevoManager.h"
#include "pond/Dog.h"
#include "shell/GameScene.h"
#include "shell/Scenes.h"

using namespace Platform;

namespace {

struct DogCatPond {
    std::unique_ptr<Engine> engine;
    DavoRevoManager* m = nullptr;
    Dog* dog = nullptr;
    Cat* cat = nullptr;

    DogCatPond() {
        engine = vqbench::BootPondEngine();
        m = vqbench::FillPond(*engine);
        dog = m->dog->GetComponent<Dog>();
        cat = m->cat->GetComponent<Cat>();
        m->catNextTimer = 1e9f;  // visits only as the benchmark sets them
        for (int i = 0; i < 120; ++i) engine->Step(1.0f / 60);
    }
    void Creatures(bool on) {
        m->dog->Parent()->SetActive(on);
        m->dogLoveGaugeUISprite->gameObject()->Parent()->SetActive(on);
        if (!on) {
            cat->job = false;
            m->cat->SetActive(false);
            return;
        }
        // Below half affection: the dog wanders instead of barking. The cat walks in from the
        // right along the top and never reaches its stop line, so the visit lasts.
        UserSave::DogLove = 10000;
        cat->targettingPositionX = -1e9f;
        if (!cat->job) cat->FirstSet(true, true);
    }
};

DogCatPond& Pond() {
    static DogCatPond p;
    return p;
}

void BM_PondFrameLogic_NoDogNoCat(benchmark::State& state) {
    DogCatPond& p = Pond();
    p.Creatures(false);
    for (auto _ : state) p.engine->Step(1.0f / 60);
}
BENCHMARK(BM_PondFrameLogic_NoDogNoCat)->Unit(benchmark::kMicrosecond);

void BM_PondFrameLogic_WanderingDogAndVisitingCat(benchmark::State& state) {
    DogCatPond& p = Pond();
    p.Creatures(true);
    for (auto _ : state) p.engine->Step(1.0f / 60);
    state.counters["cat_x"] = p.cat->transform().localPosition.x;
    state.counters["dog_motion"] = p.dog->dogMotionType;
}
BENCHMARK(BM_PondFrameLogic_WanderingDogAndVisitingCat)->Unit(benchmark::kMicrosecond);

} // namespace

VQ_BENCHMARK_MAIN()
