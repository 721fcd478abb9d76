// 100 sprites animated frame by frame, each with an outlined world text, against the same sprites
// with plain labels; drawn frames at 540 x 960, and the per-frame logic alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SdlRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Widgets.h"
#include "ui/SpriteAnimations.h"

using namespace Platform;

namespace {

constexpr int Count = 100;

// Ten columns 45 apart and ten rows 75 apart. Index 37 is column 7, row 3, so it lands at (115,
// -125).
Vector3 Place(int i) { return {-200.0f + 45.0f * static_cast<float>(i % 10), -350.0f + 75.0f * static_cast<float>(i / 10), 0}; }

void BuildPlain(GameObject* ui) {
    for (int i = 0; i < Count; ++i) {
        Sprite* s = AddWidget<Sprite>(ui, "Fish", 40, 26, 1, Place(i));
        s->spriteName = "title_fish1";
        Label* l = AddWidget<Label>(s->gameObject(), "Name", 60, 20, 2, {0, -22, 0});
        l->text = "No." + std::to_string(i);
        l->fontSize = 12;
    }
}

// The swim pattern and the material are created once and shared by all the sprites through
// shared_ptr, so the loop adds objects and components but no further patterns or materials.
void BuildAnimatedOutlined(GameObject* ui) {
    auto pattern = std::make_shared<Morva::NGUISpriteAnimation::Pattern>();
    pattern->patternName = "swim";
    pattern->spriteName = "title_fish";
    pattern->animationCount = 4;
    pattern->animationSpeed = 0.1f;
    pattern->roop = true;
    auto material = std::make_shared<Material>();
    for (int i = 0; i < Count; ++i) {
        Sprite* s = AddWidget<Sprite>(ui, "Fish", 40, 26, 1, Place(i));
        auto* a = s->gameObject()->AddComponent<Morva::NGUISpriteAnimation>();
        a->patternList.push_back(pattern);
        a->sprite = s;
        a->initAnimation = "swim";
        a->play = true;
        GameObject* t = GameObject::Create("Name", s->gameObject());
        t->transform().localPosition = {0, -22, 0};
        auto* mesh = t->AddComponent<TextMesh>();
        mesh->text = "No." + std::to_string(i);
        mesh->fontSize = 12;
        mesh->characterSize = 10;  // under the UI root: 12 design pixels
        mesh->depth = 3;
        auto* o = t->AddComponent<Morva::OutlineFont>();
        o->textMesh = mesh;
        o->material = material;
        o->Size(1.0f);
        o->Initialize();
        a->SetRandomAnimationSpeed();
    }
}

// The engine is constructed before build runs because CreateUIRoot is given no engine and has to
// find the current one.
void RunDrawn(benchmark::State& state, void (*build)(GameObject*)) {
    Log::SetEcho(false);
    Engine e;
    SdlRenderer r(540, 960, false);
    e.SetRenderer(&r);
    e.SetRenderEveryFrame(true);
    build(CreateUIRoot());
    // Ten untimed steps let first-frame work finish, so the timed loop measures the steady state.
    for (int i = 0; i < 10; ++i) e.Step(1 / 60.0f);
    // One iteration is one step of simulated time, a sixtieth of a second however long the step
    // really takes, so animation progress per iteration does not depend on the machine.
    for (auto _ : state) e.Step(1 / 60.0f);
    // The renderer is declared after the engine and is therefore destroyed first. Clearing the
    // pointer keeps the engine from holding a renderer that no longer exists.
    e.SetRenderer(nullptr);
}

// Same warm-up and step length as RunDrawn but with no renderer set, so the two results differ by
// the cost of drawing.
void RunLogic(benchmark::State& state, void (*build)(GameObject*)) {
    Log::SetEcho(false);
    Engine e;
    build(CreateUIRoot());
    for (int i = 0; i < 10; ++i) e.Step(1 / 60.0f);
    for (auto _ : state) e.Step(1 / 60.0f);
}

} // namespace

// Each wrapper fixes one builder, because BENCHMARK registers a function that takes only the
// state.
static void BM_Drawn_100Sprites_PlainLabels(benchmark::State& s) { RunDrawn(s, BuildPlain); }
static void BM_Drawn_100Sprites_AnimatedOutlined(benchmark::State& s) { RunDrawn(s, BuildAnimatedOutlined); }
static void BM_Logic_100Sprites_PlainLabels(benchmark::State& s) { RunLogic(s, BuildPlain); }
static void BM_Logic_100Sprites_AnimatedOutlined(benchmark::State& s) { RunLogic(s, BuildAnimatedOutlined); }
BENCHMARK(BM_Drawn_100Sprites_PlainLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Drawn_100Sprites_AnimatedOutlined)->Unit(benchmark::kMillisecond);
// The logic runs report microseconds and the drawn ones milliseconds; convert before comparing
// them.
BENCHMARK(BM_Logic_100Sprites_PlainLabels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Logic_100Sprites_AnimatedOutlined)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
