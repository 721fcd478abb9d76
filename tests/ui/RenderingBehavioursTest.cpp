#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/SdlRenderer.h"
#include "platform/Workers.h"
#include "support/EngineFixture.h"
#include "ui/MaterialBehaviours.h"
#include "ui/WaveControl.h"

using namespace Platform;

namespace {
class Rendering : public vqtest::EngineTest {
protected:
    void TearDown() override {
        engine->SetRenderer(nullptr);
        SortingLayer::SetLayers({"Default"});
        vqtest::EngineTest::TearDown();
    }
    MeshRenderer* Renderer(GameObject* parent, const std::string& name) {
        auto* r = AddWidget<MeshRenderer>(parent, name, 100, 100, 0);
        r->sharedMaterial = shared;
        return r;
    }
    std::shared_ptr<Material> shared = std::make_shared<Material>("Unlit");
};

// The ripple's step and look split their rows over worker threads: one, an odd number and many
// must all give the very same water.
class RippleOnThreads : public Rendering, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        Rendering::SetUp();
        Workers::SetThreads(GetParam());
    }
    void TearDown() override {
        Workers::SetThreads(0);
        Rendering::TearDown();
    }
};
} // namespace

INSTANTIATE_TEST_SUITE_P(Threads, RippleOnThreads, testing::Values(1, 3, 8));

TEST_F(Rendering, WaveControlRotatesItsThreeBuffersAndShowsTheOneJustRendered) {
    SdlRenderer r(90, 160, false);
    engine->SetRenderer(&r);
    GameObject* ui = CreateUIRoot();
    auto* water = AddWidget<MeshRenderer>(ui, "water", 450, 800, 1);
    water->sharedMaterial = std::make_shared<Material>("Morva/WaterSurface");
    auto input = std::make_shared<Texture>(64, 64);
    input->Fill(Color::Clear());
    auto ripple = std::make_shared<Material>("Morva/Ripple");
    auto* wave = GameObject::Create("wave")->AddComponent<WaveControl>();
    wave->myMaterial = ripple;
    wave->inputTex = input;
    wave->targetRenderer = water;
    const int copies = Material::LiveCopies();
    Step();
    EXPECT_NE(wave->myMaterial, ripple);  // its own copy
    ASSERT_TRUE(wave->buffers[2]);
    for (auto& b : wave->buffers) {
        EXPECT_EQ(b->Width(), 1024);
        EXPECT_EQ(b->Height(), 1024);
        EXPECT_EQ(b->depth, 24);
        EXPECT_EQ(b->wrapMode, TextureWrapMode::Clamp);
    }
    EXPECT_EQ(wave->myMaterial->GetTexture("_draw"), input);
    EXPECT_EQ(Material::LiveCopies(), copies + 2);  // the ripple copy and the water renderer's
    std::vector<int> shown;
    int idx = wave->_currentTargetIdx;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(water->material()->mainTexture(), wave->buffers[(idx + 2) % 3]);
        shown.push_back(idx);
        Step();
        EXPECT_EQ(water->material()->mainTexture(), wave->buffers[idx]);
        EXPECT_EQ(wave->myMaterial->GetTexture("_prev_1"), wave->buffers[(idx + 2) % 3]);
        EXPECT_EQ(wave->myMaterial->GetTexture("_prev_2"), wave->buffers[(idx + 1) % 3]);
        idx = wave->_currentTargetIdx;
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));

    // A drop raises the water under it, and the wave spreads outwards in the following frames.
    input->SetPixel(32, 32, Color::White());
    Step();
    input->Fill(Color::Clear());
    auto last = [&] { return wave->buffers[(wave->_currentTargetIdx + 2) % 3]; };
    EXPECT_GT(last()->At(512, 512), 1.0f);
    EXPECT_EQ(last()->At(512 + 40, 512), 0.0f);
    Step(60);
    float away = 0;
    for (int d = 30; d < 60; ++d) away = std::max(away, std::fabs(last()->At(512 + 8 + d, 512)));
    EXPECT_GT(away, 0.001f);

    // Only moving water is worked on: every non-zero cell lies inside the buffer's active span,
    // which stays well short of the whole buffer, and columns the portrait viewport hides stay flat.
    for (auto& b : wave->buffers) {
        const auto& sp = b->active;
        EXPECT_LT(static_cast<long>(sp.x1 - sp.x0) * (sp.y1 - sp.y0), 1024L * 1024 / 4);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 1024; ++x)
                if (b->values[static_cast<size_t>(y) * 1024 + x] != 0.0f) {
                    ASSERT_TRUE(x >= sp.x0 && x < sp.x1 && y >= sp.y0 && y < sp.y1) << x << "," << y;
                    ASSERT_LT(x, 600);
                }
    }

    // Frames that are not drawn do no kernel work.
    engine->SetRenderEveryFrame(false);
    const int before = wave->_currentTargetIdx;
    Step(5);
    EXPECT_EQ(wave->_currentTargetIdx, before);
}

// The step against the wave rule written out cell by cell: each new cell is (its four neighbours
// of the last frame / 2 - itself two frames back) * damping, edges clamped to the shown columns and
// the buffer's rows, settled water exactly zero. Drops start at the corners and the shown edge.
TEST_P(RippleOnThreads, RippleStepFollowsTheWaveRuleAtEveryCellAndEdge) {
    SdlRenderer r(90, 160, false);
    engine->SetRenderer(&r);
    auto input = std::make_shared<Texture>(64, 64);
    input->Fill(Color::Clear());
    auto* wave = GameObject::Create("wave")->AddComponent<WaveControl>();
    wave->myMaterial = std::make_shared<Material>("Morva/Ripple");
    wave->inputTex = input;
    Step();
    const int used = static_cast<int>(wave->myMaterial->GetFloat("_usedWidth", 0));
    ASSERT_GT(used, 500);
    ASSERT_LT(used, 1024);
    for (auto [x, y] : {std::pair{0, 0}, {(used - 1) / 16, 63}, {20, 30}, {0, 63}}) input->SetPixel(x, y, Color::White());
    Step();
    input->Fill(Color::Clear());
    constexpr int N = 1024;
    const float damping = wave->myMaterial->GetFloat("_damping", 0.985f);
    for (int frame = 0; frame < 40; ++frame) {
        const int c = wave->_currentTargetIdx;
        const std::vector<float> a = wave->buffers[(c + 2) % 3]->values, b = wave->buffers[(c + 1) % 3]->values;
        Step();
        const std::vector<float>& o = wave->buffers[c]->values;
        auto at = [&](const std::vector<float>& v, int x, int y) { return v[static_cast<size_t>(y) * N + x]; };
        int moving = 0;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                float want = 0;
                if (x < used) {
                    const float sum = at(a, std::max(0, x - 1), y) + at(a, std::min(used - 1, x + 1), y) +
                                      at(a, x, std::max(0, y - 1)) + at(a, x, std::min(N - 1, y + 1));
                    want = (sum * 0.5f - at(b, x, y)) * damping;
                    if (std::fabs(want) < 1e-4f) want = 0;
                }
                const float got = at(o, x, y);
                moving += got != 0;
                ASSERT_NEAR(got, want, 1e-6f) << "frame " << frame << " at " << x << "," << y;
                if (got != 0) {
                    const auto& sp = wave->buffers[c]->active;
                    ASSERT_TRUE(x >= sp.x0 && x < sp.x1 && y >= sp.y0 && y < sp.y1) << x << "," << y;
                }
            }
        ASSERT_GT(moving, 100) << "frame " << frame;
    }
}

namespace {
struct WaterFrame {
    int differ = 0, lit = 0, shaded = 0;
};

// The water's look written out from the height field: at half the screen's size, each pixel
// samples the height field at its cell; the slope toward the top left lights it white, away from
// it shades it blue, and flat water is clear. That picture's non-clear part, drawn as the water
// draws it, is compared with the frame `r` drew.
WaterFrame CompareWithSlopeRule(SdlRenderer& r, MeshRenderer& water, const RenderTexture& hf) {
    const int N = hf.Width(), SW = r.Width(), SH = r.Height();
    const Rect screen = water.ScreenRect();
    const int ow = static_cast<int>(screen.width / 2), oh = static_cast<int>(screen.height / 2);
    const int usedW = std::clamp(static_cast<int>(static_cast<float>(N) * screen.width / screen.height), 1, N);
    Texture want(ow, oh);
    want.Fill(Color::Clear());
    int x0 = ow, y0 = oh, x1 = -1, y1 = -1;
    auto h = [&](int x, int y) { return hf.values[static_cast<size_t>(y) * N + x]; };
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            const int sy = y * N / oh, sx = x * usedW / ow;
            const float slope = (h(std::min(N - 1, sx + 2), sy) - h(std::max(0, sx - 2), sy)) +
                                (h(sx, std::min(N - 1, sy + 2)) - h(sx, std::max(0, sy - 2)));
            const float v = std::clamp(-slope * 0.9f, -1.0f, 1.0f);
            std::uint32_t p = 0;
            if (v > 0.01f) p = (static_cast<std::uint32_t>(v * 200) << 24) | 0xFFFFFF;
            else if (v < -0.01f) p = (static_cast<std::uint32_t>(-v * 140) << 24) | 0x0B2A4A;
            want.MutablePixels()[static_cast<size_t>(y) * ow + x] = p;
            if (p) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    want.Touch();
    SdlRenderer ref(SW, SH, false);
    ref.BeginFrame();
    if (x0 <= x1) {
        const float kx = screen.width / static_cast<float>(ow), ky = screen.height / static_cast<float>(oh);
        const Rect part{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
        ref.DrawTextureRegion(want, part, {screen.x + part.x * kx, screen.y + part.y * ky, part.width * kx, part.height * ky},
                              Color::White(), false, false, 0);
    }
    ref.EndFrame();
    WaterFrame f;
    for (int y = 0; y < SH; y += 1)
        for (int x = 0; x < SW; x += 1) {
            const Color a = r.ReadPixel(static_cast<float>(x), static_cast<float>(y));
            const Color b = ref.ReadPixel(static_cast<float>(x), static_cast<float>(y));
            f.differ += a.r != b.r || a.g != b.g || a.b != b.b;
            f.lit += a.r > 0.3f && a.b > 0.3f;
            f.shaded += a.a > 0 && a.b > 0.05f && a.r < 0.05f;
        }
    return f;
}
} // namespace

// The water's look, written out pixel by pixel: at half the screen's size, each pixel samples the
// height field at its cell; the slope toward the top left lights it white, away from it shades it
// blue, and flat water is clear. Drawn through the same copy, the frame matches exactly.
TEST_F(Rendering, WaterShadingMatchesTheSlopeRuleAtEveryPixel) {
    RegisterWaterShaders();
    constexpr int SW = 540, SH = 960, N = 1024;
    SdlRenderer r(SW, SH, false);
    engine->SetRenderer(&r);
    GameObject* ui = CreateUIRoot();
    auto* water = AddWidget<MeshRenderer>(ui, "water", 450, 800, 1);
    water->sharedMaterial = std::make_shared<Material>("Morva/WaterSurface");
    auto hf = std::make_shared<RenderTexture>(N, N);
    // Rings around two points, one at the top left corner so the clamped edges are sampled.
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 600; ++x) {
            float v = 0;
            for (auto [cx, cy] : {std::pair{300.0f, 400.0f}, {0.0f, 0.0f}}) {
                const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
                if (d < 250) v += 0.6f * std::sin(d * 0.3f) * (1 - d / 250);
            }
            hf->values[static_cast<size_t>(y) * N + x] = v;
        }
    hf->active = {0, 0, 600, 700};
    water->material()->SetMainTexture(hf);
    Step();
    const WaterFrame f = CompareWithSlopeRule(r, *water, *hf);
    EXPECT_EQ(f.differ, 0);
    EXPECT_GT(f.lit, 5000);
    EXPECT_GT(f.shaded, 5000);
}

// The look as the title runs it: the step shades the picture along and the draw takes it. Every
// frame matches the slope rule applied to the buffer shown, exactly: drops at the corners and
// edges, more drops while rings spread, water stilled at once from outside and strongly damped
// water that settles back to flat (parts lit a frame or two before must be clear again), and the
// water's size changed midway (a picture shaded for the old size must not be shown).
TEST_P(RippleOnThreads, RippleFramesShowTheSlopeRuleOfTheShownBuffer) {
    RegisterWaterShaders();
    SdlRenderer r(540, 960, false);
    engine->SetRenderer(&r);
    GameObject* ui = CreateUIRoot();
    auto* water = AddWidget<MeshRenderer>(ui, "water", 450, 800, 1);
    water->sharedMaterial = std::make_shared<Material>("Morva/WaterSurface");
    auto input = std::make_shared<Texture>(256, 256);
    input->Fill(Color::Clear());
    auto* wave = GameObject::Create("wave")->AddComponent<WaveControl>();
    wave->myMaterial = std::make_shared<Material>("Morva/Ripple");
    wave->myMaterial->floats["_damping"] = 0.6f;
    wave->inputTex = input;
    wave->targetRenderer = water;
    Step();
    auto shown = [&] { return std::dynamic_pointer_cast<RenderTexture>(water->material()->mainTexture()); };
    int lit = 0, calm = 0;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == 0)
            for (auto [x, y] : {std::pair{0, 0}, {143, 255}, {70, 128}, {0, 200}, {143, 0}}) input->SetPixel(x, y, Color::White());
        if (frame == 25) {
            input->SetPixel(100, 60, Color::White());
            input->SetPixel(101, 60, Color::White().WithAlpha(0.5f));
        }
        if (frame == 4)  // stilled from outside: a band across the middle of every buffer goes flat at once
            for (auto& b : wave->buffers) std::fill(b->values.begin() + 300 * 1024, b->values.begin() + 700 * 1024, 0.0f);
        if (frame == 40) water->width = 300;  // a narrower picture from here on
        Step();
        input->Fill(Color::Clear());
        const WaterFrame f = CompareWithSlopeRule(r, *water, *shown());
        ASSERT_EQ(f.differ, 0) << "frame " << frame;
        lit += f.lit;
        calm += shown()->active.Empty();
    }
    EXPECT_GT(lit, 500);
    EXPECT_GT(calm, 0);  // the water did settle
}

TEST_F(Rendering, MaterialCopiesAreCountedAndFreedByTheCleanUpBehaviours) {
    const int base = Material::LiveCopies();
    GameObject* root = GameObject::Create("root");
    MeshRenderer* a = Renderer(root, "a");
    MeshRenderer* b = Renderer(a->gameObject(), "b");
    GameObject* sparks = GameObject::Create("sparks", root);
    sparks->AddComponent<ParticleSystem>();
    root->AddComponent<AutoDestroyMaterials>();
    Step();
    EXPECT_EQ(a->gameObject()->GetComponents<AutoDestroyMaterials>().size(), 1u);
    EXPECT_FALSE(a->gameObject()->GetComponent<AutoDestroyMaterials>()->IsRoot);
    EXPECT_EQ(b->gameObject()->GetComponents<AutoDestroyMaterials>().size(), 1u);
    EXPECT_EQ(sparks->GetComponents<AutoDestroyMaterials>().size(), 1u);
    a->material()->color = {1, 0, 0, 1};
    b->material();
    EXPECT_EQ(Material::LiveCopies(), base + 2);
    EXPECT_EQ(shared->color, Color::White());  // the shared one is untouched
    Engine::Destroy(b->gameObject());
    Step();
    EXPECT_EQ(Material::LiveCopies(), base + 1);

    MeshRenderer* c = Renderer(GameObject::Create("c"), "c");
    c->gameObject()->AddComponent<DisableMaterials>();
    c->material();
    EXPECT_EQ(Material::LiveCopies(), base + 2);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Material::LiveCopies(), base + 1);
    EXPECT_FALSE(c->HasMaterialCopy());
}

TEST_F(Rendering, SortingLayersAndRenderQueuesOrderTheDrawing) {
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    EXPECT_LT(SortingLayer::Index("Back"), SortingLayer::Index("Default"));
    EXPECT_EQ(SortingLayer::Index("nonsense"), SortingLayer::Index("Default"));
    SdlRenderer r(90, 160, false);
    engine->SetRenderer(&r);
    GameObject* ui = CreateUIRoot();
    auto red = std::make_shared<Material>("Unlit");
    red->color = {1, 0, 0, 1};
    auto blue = std::make_shared<Material>("Unlit");
    blue->color = {0, 0, 1, 1};
    auto* front = AddWidget<MeshRenderer>(ui, "front", 100, 100, 0);
    front->sharedMaterial = red;
    front->sortingLayerName = "Front";
    auto* back = AddWidget<MeshRenderer>(ui, "back", 100, 100, 0);
    back->sharedMaterial = blue;
    Step();
    EXPECT_GT(r.ReadPixel(45, 80).r, 0.9f);  // a later object on a lower layer stays behind
    blue->renderQueue = 4000;                 // an overlay queue draws over every layer
    Step();
    EXPECT_GT(r.ReadPixel(45, 80).b, 0.9f);

    // The particle sorting component moves the emitter's renderer to its layer.
    GameObject* fx = GameObject::Create("fx", ui);
    auto* ps = fx->AddComponent<ParticleSystem>();
    auto* sorting = fx->AddComponent<ParticleSortingLayer>();
    sorting->particleSystem = ps;
    sorting->_sortingLayerName = "Front";
    Step(30);
    EXPECT_EQ(fx->GetComponent<ParticleSystemRenderer>()->sortingLayerName, "Front");
    EXPECT_FALSE(ps->Particles().empty());
}

TEST_F(Rendering, IosBackgroundWaitsForTheTitleThenFollowsTheViewport) {
    engine->RegisterScene("Boot", [](Scene&) {});
    engine->RegisterScene("Title", [](Scene&) {});
    engine->LoadSceneNow("Boot");
    GameObject* keep = GameObject::Create("keep");
    Engine::DontDestroyOnLoad(keep);
    Camera* cam = keep->AddComponent<Camera>();
    GameObject* bg = GameObject::Create("bg", keep);
    auto* ios = keep->AddComponent<iOSBackground>();
    ios->activeCheckCamera = cam;
    ios->activeCheckObject = bg;
    cam->rect = {0, 0.1f, 1, 0.8f};
    Step(2);
    EXPECT_TRUE(bg->ActiveSelf());  // not before the title
    engine->LoadSceneNow("Title");
    Step();
    EXPECT_TRUE(ios->titleOkFlag);
    EXPECT_FALSE(bg->ActiveSelf());
    cam->rect = {0.1f, 0, 0.8f, 1};
    Step();
    EXPECT_TRUE(bg->ActiveSelf());
    cam->rect = {0, 0, 1, 0.9f};
    Step();
    EXPECT_FALSE(bg->ActiveSelf());
}
