// What a large opaque widget paints is cut out of the widgets drawn before it: the frame must be the
// one drawn without cuts, pixel for pixel, whatever lies below (art scaled and mirrored, fills, texts,
// a veil), frame after frame as things move under it; and a cover that lets anything show through
// (faded, rotated, partly filled) cuts nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Panel.h"
#include "platform/SdlRenderer.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// A card with rounded corners, a soft shadow and an opaque middle, 300 x 500 design pixels.
const char* kCard = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="500">
<rect x="4" y="12" width="292" height="486" rx="30" fill="#402010" fill-opacity="0.35"/>
<rect x="4" y="4" width="292" height="484" rx="30" fill="#fff4dc" stroke="#7a5230" stroke-width="5"/>
<rect x="30" y="40" width="240" height="120" rx="12" fill="#f6c07a"/></svg>)";
// A fish-like blob with soft see-through edges, 90 x 60.
const char* kBlob = R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60">
<ellipse cx="40" cy="30" rx="38" ry="24" fill="#ff8030" fill-opacity="0.85"/>
<path d="M70 30 L90 10 L90 50 Z" fill="#c05010"/><circle cx="22" cy="24" r="5" fill="#202020"/></svg>)";

// Passes every drawing on and counts the holes it is told of; with `cut` off it keeps them from
// the renderer, which then draws everything.
class Relay : public Renderer {
public:
    Relay(SdlRenderer& to, bool cut) : r_(to), cut_(cut) {}
    int holes = 0;
    int Width() const override { return r_.Width(); }
    int Height() const override { return r_.Height(); }
    void BeginFrame() override { r_.BeginFrame(); }
    void EndFrame() override { r_.EndFrame(); }
    void FillRect(const Rect& x, Color c) override { r_.FillRect(x, c); }
    void ShadeRect(const Rect& x, float a) override { r_.ShadeRect(x, a); }
    void FillQuad(const Rect& x, float d, Color c) override { r_.FillQuad(x, d, c); }
    void FillEllipse(const Rect& x, Color c) override { r_.FillEllipse(x, c); }
    void DrawTexture(const Texture& t, const Rect& x, Color c) override { r_.DrawTexture(t, x, c); }
    void DrawTextureRegion(const Texture& t, const Rect& s, const Rect& d, Color c, bool fx, bool fy, float deg,
                           bool op) override {
        r_.DrawTextureRegion(t, s, d, c, fx, fy, deg, op);
    }
    void DrawTextureRadial(const Texture& t, const Rect& s, const Rect& d, Color c, float f, bool fx, bool fy,
                           float deg) override {
        r_.DrawTextureRadial(t, s, d, c, f, fx, fy, deg);
    }
    Vector2 DrawText(const std::string& u, float s, float x, float y, TextPivot p, Color c) override {
        return r_.DrawText(u, s, x, y, p, c);
    }
    Vector2 MeasureText(const std::string& u, float s) override { return r_.MeasureText(u, s); }
    void SetClipRect(const Rect* c) override { r_.SetClipRect(c); }
    void SetHole(const Rect* h) override {
        holes += h != nullptr;
        if (cut_) r_.SetHole(h);
    }
    bool SavePng(const std::string& p) override { return r_.SavePng(p); }
    Color ReadPixel(float x, float y) override { return r_.ReadPixel(x, y); }

private:
    SdlRenderer& r_;
    bool cut_;
};

class OpaqueCut : public vqtest::EngineTest {
protected:
    void SetUp() override {
        vqtest::EngineTest::SetUp();
        Log::SetEcho(false);
        const std::string art = dataDir + "/art";
        FileSystem::CreateDirectories(art);
        FileSystem::WriteFileAtomic(art + "/cut_card.svg", kCard, false);
        FileSystem::WriteFileAtomic(art + "/cut_blob.svg", kBlob, false);
        SpriteAtlas::Reset();
        SpriteAtlas::AddFolder(art);
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        SpriteAtlas::Reset();
        vqtest::EngineTest::TearDown();
    }
    // The pond-like scene below the card: ground, blobs at several sizes (some mirrored), labels, a
    // half-transparent veil; one blob and one label above the card.
    Sprite* Scene(GameObject* ui) {
        AddWidget<Sprite>(ui, "ground", 450, 800, 0)->color = {0.2f, 0.55f, 0.4f, 1};
        for (int i = 0; i < 12; ++i) {
            auto* b = AddWidget<Sprite>(ui, "blob", 90 + 9 * (i % 4), 60 + 5 * (i % 3), 10 + i,
                                        {-160.0f + 29 * static_cast<float>(i), -300.0f + 53 * static_cast<float>(i), 0});
            b->spriteName = "cut_blob";
            if (i % 3 == 0) b->transform().localScale.x = -1;
            blobs.push_back(b);
        }
        for (int i = 0; i < 4; ++i)
            AddWidget<Label>(ui, "label", 300, 40, 30, {0, -200.0f + 110 * static_cast<float>(i), 0})->text = "Velloquin 0123";
        AddWidget<Sprite>(ui, "veil", 450, 800, 40)->color = {0, 0, 0, 0.4f};
        auto* card = AddWidget<Sprite>(ui, "card", 300, 500, 50, {10, 20, 0});
        card->spriteName = "cut_card";
        auto* top = AddWidget<Sprite>(ui, "topBlob", 90, 60, 60, {40, 0, 0});
        top->spriteName = "cut_blob";
        AddWidget<Label>(ui, "title", 260, 40, 61, {10, 200, 0})->text = "On top";
        return card;
    }
    std::vector<Sprite*> blobs;
};

} // namespace

TEST_F(OpaqueCut, AFrameWithCutsIsTheFrameWithout) {
    struct Case {
        const char* name;
        std::function<void(Sprite& card)> shape;
        bool cuts;
    };
    const Case cases[] = {
        {"an opaque card", [](Sprite&) {}, true},
        {"mirrored and stretched", [](Sprite& c) {
             c.transform().localScale = {-1.1f, 0.9f, 1};
         }, true},
        {"inside a clipping panel", [](Sprite& c) {
             auto* p = c.gameObject()->Parent()->AddComponent<Panel>();
             p->clipping = Panel::Clipping::SoftClip;
             p->clipSize = {400, 600};
         }, true},
        {"not quite opaque", [](Sprite& c) { c.color.a = 0.98f; }, false},
        {"rotated", [](Sprite& c) { c.transform().localEulerAngles = {0, 0, 3}; }, false},
        {"partly filled", [](Sprite& c) { c.fillAmount = 0.9f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        blobs.clear();
        engine.reset();
        engine = std::make_unique<Engine>();
        GameObject* ui = CreateUIRoot();
        c.shape(*Scene(ui));
        SdlRenderer a(540, 960, false), b(540, 960, false);
        Relay cut(a, true), whole(b, false);
        for (int frame = 0; frame < 4; ++frame) {
            for (Sprite* s : blobs) s->transform().localPosition.x += 7;  // moving under the card
            engine->SetRenderer(&cut);
            Step();
            engine->SetRenderer(&whole);
            Step();
            Texture pa(1, 1), pb(1, 1);
            ASSERT_TRUE(a.CopyPixels(pa));
            ASSERT_TRUE(b.CopyPixels(pb));
            int differ = 0;
            for (std::size_t k = 0; k < pa.Pixels().size(); ++k) differ += pa.Pixels()[k] != pb.Pixels()[k];
            EXPECT_EQ(differ, 0) << "frame " << frame;
        }
        engine->SetRenderer(nullptr);
        if (c.cuts) EXPECT_GT(cut.holes, 0);
        else EXPECT_EQ(cut.holes, 0);
    }
}
