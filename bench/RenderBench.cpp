// Drawn frames at 540 x 960 on the software path: the empty canvas, the title with and without its
// ripple, a synthetic pond of atlas sprites and labels, and the ripple kernel alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/SdlRenderer.h"
#include "platform/Workers.h"
#include "platform/Widgets.h"
#include "shell/Scenes.h"
#include "ui/WaveControl.h"

using namespace Platform;

namespace {
class Swim : public Behaviour {
public:
    float t = 0;
    void OnFrame() override {
        t += Time::DeltaTime();
        transform().localPosition = {120 * std::sin(t), 80 * std::cos(t * 0.7f), 0};
        transform().localScale = {std::sin(t) < 0 ? -1.0f : 1.0f, 1, 1};
    }
};

struct Drawn {
    Engine e;
    SdlRenderer r{540, 960, false};
    Drawn() {
        Log::SetEcho(false);
        e.SetRenderer(&r);
        e.SetRenderEveryFrame(true);
    }
    ~Drawn() { e.SetRenderer(nullptr); }
};

void Frames(benchmark::State& state, Engine& e) {
    for (int i = 0; i < 10; ++i) e.Step(1 / 60.0f);
    for (auto _ : state) e.Step(1 / 60.0f);
}
} // namespace

static void BM_Draw_EmptyCanvas(benchmark::State& state) {
    Drawn d;
    AddSceneCamera();
    Frames(state, d.e);
}
BENCHMARK(BM_Draw_EmptyCanvas)->Unit(benchmark::kMillisecond);

static void BM_Draw_Title(benchmark::State& state) {
    Drawn d;
    // The same drops in every run and binary, and water that has spread over the whole screen before
    // timing starts; a fixed frame count, so A and B time the same frames.
    Random::Seed(9);
    RegisterScenes(d.e);
    d.e.LoadSceneNow(BootSceneName);
    d.e.Step(1 / 60.0f);
    const bool ripple = state.range(0) != 0;
    // 2: the ripple's rows on this thread alone, to show what the workers take off it.
    Workers::SetThreads(state.range(0) == 2 ? 1 : 0);
    if (!ripple)
        for (const char* n : {"Water", "WaveControl"})
            if (GameObject* o = d.e.Find(n)) o->SetActive(false);
    for (int i = 0; i < 300; ++i) d.e.Step(1 / 60.0f);
    Frames(state, d.e);
    Workers::SetThreads(0);
    state.SetLabel(!ripple ? "without ripple" : state.range(0) == 2 ? "with ripple, one thread" : "with ripple");
    state.counters["outlined_pictures"] = static_cast<double>(d.r.LayeredTextCacheSize());
}
BENCHMARK(BM_Draw_Title)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(600);

// 30 atlas sprites (a third mirrored, a third tinted), two swimming creatures, 12 labels.
static void BM_Draw_SyntheticPond(benchmark::State& state) {
    Drawn d;
    AddSceneCamera();
    GameObject* ui = CreateUIRoot();
    AddWidget<Sprite>(ui, "bg", 450, 800, 0)->spriteName = "title_bg";
    for (int i = 0; i < 30; ++i) {
        auto* s = AddWidget<Sprite>(ui, "s", 40, 40, 2, {-180.0f + 12.0f * static_cast<float>(i), -200.0f + 10.0f * static_cast<float>(i % 7), 0});
        s->spriteName = "gauge_bar";
        if (i % 3 == 1) s->transform().localScale = {-1, 1, 1};
        if (i % 3 == 2) s->color = {0.6f, 1, 0.8f, 1};
    }
    for (int i = 0; i < 2; ++i) {
        auto* c = AddWidget<Sprite>(ui, "creature", 40, 40, 3);
        c->spriteName = "gauge_bar";
        c->gameObject()->AddComponent<Swim>()->t = static_cast<float>(i) * 2;
    }
    for (int i = 0; i < 12; ++i) {
        auto* l = AddWidget<Label>(ui, "label", 200, 24, 4, {0, 300.0f - 40.0f * static_cast<float>(i), 0});
        l->text = "コイン " + std::to_string(1000 + i);
        l->fontSize = 20;
    }
    Frames(state, d.e);
}
BENCHMARK(BM_Draw_SyntheticPond)->Unit(benchmark::kMillisecond);

// One 1024 x 1024 ripple step through the kernel, without drawing.
static void BM_RippleStep1024(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e;
    RegisterWaterShaders();
    auto* wave = GameObject::Create("wave")->AddComponent<WaveControl>();
    wave->myMaterial = std::make_shared<Material>("Morva/Ripple");
    wave->inputTex = std::make_shared<Texture>(256, 256);
    wave->inputTex->Fill(Color::Clear());
    wave->inputTex->SetPixel(128, 128, Color::White());
    wave->OnFirstFrame();
    for (auto _ : state) wave->Step();
}
BENCHMARK(BM_RippleStep1024)->Unit(benchmark::kMillisecond);

// The title in a desktop window (run under Xvfb where there is no display): one drawn and presented
// frame's main-thread CPU, and start-up to the first presented frame.
static void BM_Window_TitleFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e;
    SdlRenderer r(540, 960, true);
    if (!r.Ok()) {
        state.SkipWithError("no display for a window");
        return;
    }
    e.SetRenderer(&r);
    e.SetRenderEveryFrame(true);
    RegisterScenes(e);
    e.LoadSceneNow(BootSceneName);
    Frames(state, e);
    e.SetRenderer(nullptr);
}
BENCHMARK(BM_Window_TitleFrame)->Unit(benchmark::kMillisecond);

static void BM_Window_FirstFrame(benchmark::State& state) {
    Log::SetEcho(false);
    for (auto _ : state) {
        Engine e;
        SdlRenderer r(540, 960, true);
        if (!r.Ok()) {
            state.SkipWithError("no display for a window");
            return;
        }
        e.SetRenderer(&r);
        e.SetRenderEveryFrame(true);
        RegisterScenes(e);
        e.LoadSceneNow(BootSceneName);
        e.Step(1 / 60.0f);  // Main opens the title
        e.Step(1 / 60.0f);  // the title's first presented frame
        e.SetRenderer(nullptr);
    }
}
BENCHMARK(BM_Window_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

BENCHMARK_MAIN();
