// Widgets wholly under an opaque full-view widget are not drawn; anything that lets them show
// through (alpha, a partial cover, rotation, a partial fill, a clipping panel) keeps them drawn.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Panel.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Records the colours of the fills it is asked for; draws nothing.
class FillRecorder : public Renderer {
public:
    // BeginFrame empties this list, so after a Step it holds only what the latest frame drew, in
    // drawing order.
    std::vector<Color> fills;
    // 270 by 480 has the same shape as the 450 by 800 that Plain uses by default (both 0.5625), so
    // a default widget fills the view with no strip left at the sides.
    int Width() const override { return 270; }
    int Height() const override { return 480; }
    void BeginFrame() override { fills.clear(); }
    void EndFrame() override {}
    void FillRect(const Rect&, Color c) override { fills.push_back(c); }
    void FillQuad(const Rect&, float, Color c) override { fills.push_back(c); }
    void FillEllipse(const Rect&, Color) override {}
    void DrawTexture(const Texture&, const Rect&, Color) override {}
    void DrawTextureRegion(const Texture&, const Rect&, const Rect&, Color, bool, bool, float, bool) override {}
    void DrawTextureRadial(const Texture&, const Rect&, const Rect&, Color, float, bool, bool, float) override {}
    Vector2 DrawText(const std::string&, float, float, float, TextPivot, Color) override { return {}; }
    Vector2 MeasureText(const std::string&, float) override { return {}; }
    bool SavePng(const std::string&) override { return false; }
    Color ReadPixel(float, float) override { return {}; }
    // A widget is recognised by its red value alone, so a case may change the cover's alpha
    // freely. The exact comparison works because both sides come from the same float literal.
    bool Drew(float red) const {
        for (const Color& c : fills)
            if (c.r == red) return true;
        return false;
    }
};

class WidgetOcclusion : public vqtest::EngineTest {
protected:
    // Makes a widget that covers the whole view unless a smaller size is given. Each widget in a
    // case needs its own red value, and the larger depth is drawn on top.
    Sprite* Plain(GameObject* parent, float red, int depth, int w = 450, int h = 800) {
        auto* s = GameObject::Create("w", parent)->AddComponent<Sprite>();
        s->width = w;
        s->height = h;
        s->depth = depth;
        s->color = {red, 0, 0, 1};
        return s;
    }
};

} // namespace

TEST_F(WidgetOcclusion, OnlyAWholeOpaqueCoverHidesWhatIsBelowIt) {
    struct Case {
        const char* name;
        std::function<void(Sprite& cover)> shape;
        bool belowDrawn;
    };
    const Case cases[] = {
        {"opaque over the whole view", [](Sprite&) {}, false},
        {"larger than the view", [](Sprite& s) { s.width = 600; }, false},
        {"not quite opaque", [](Sprite& s) { s.color.a = 0.99f; }, true},
        {"short of one edge", [](Sprite& s) { s.width = 440; }, true},
        {"rotated", [](Sprite& s) { s.transform().localEulerAngles = {0, 0, 10}; }, true},
        {"partly filled", [](Sprite& s) { s.fillAmount = 0.5f; }, true},
        {"under a faded parent",
         [](Sprite& s) {
             // The parent is only 1 by 1, so it covers nothing itself. The cover keeps its own
             // alpha of 1 and must be judged by the 0.5 it inherits.
             auto* parent = s.gameObject()->Parent()->AddComponent<Sprite>();
             parent->width = parent->height = 1;
             parent->color = {0.9f, 0, 0, 0.5f};
         },
         true},
        {"inside a clipping panel",
         [](Sprite& s) {
             auto* p = s.gameObject()->Parent()->AddComponent<Panel>();
             p->clipping = Panel::Clipping::SoftClip;
             // The cover is still 450 by 800 and opaque, but only a 200 by 200 part of it can
             // show, so it no longer hides the view.
             p->clipSize = {200, 200};
         },
         true},
    };
    FillRecorder r;
    engine->SetRenderer(&r);
    engine->SetRenderEveryFrame(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ui = CreateUIRoot();
        Plain(ui, 0.1f, 0);                                     // below
        // The holder stands between the root and the cover so that a case can add a Sprite or
        // Panel as the cover's parent without affecting the widgets below and above, which hang
        // directly on the root.
        Sprite* cover = Plain(GameObject::Create("holder", ui), 0.5f, 5);
        c.shape(*cover);
        Plain(ui, 0.7f, 9, 40, 40);                             // above: always drawn
        Step();
        EXPECT_EQ(r.Drew(0.1f), c.belowDrawn);
        EXPECT_TRUE(r.Drew(0.7f));
        Engine::Destroy(ui);
        // This extra frame lets the destruction take effect, so the next case does not find the
        // old widgets still there.
        Step();
    }
    // The recorder is a local of this test, so the engine must let go of it before it goes out of
    // scope.
    engine->SetRenderer(nullptr);
}
