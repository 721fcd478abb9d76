#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/SdlRenderer.h"
#include "platform/SpriteAtlas.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
// 40 x 20 design pixels: red on the left half, blue on the right.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect width="20" height="20" fill="#ff0000"/><rect x="20" width="20" height="20" fill="#0000ff"/></svg>)";

class Atlas : public vqtest::EngineTest {
protected:
    void SetUp() override {
        vqtest::EngineTest::SetUp();
        const std::string art = dataDir + "/art";
        FileSystem::CreateDirectories(art);
        FileSystem::WriteFileAtomic(art + "/halves.svg", kHalves, false);
        FileSystem::WriteFileAtomic(art + "/broken.svg", "<html>not art</html>", false);
        SpriteAtlas::Reset();
        SpriteAtlas::AddFolder(art);
        engine->SetRenderer(&r);  // 450 x 800: one screen pixel per design pixel
        ui = CreateUIRoot();
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        SpriteAtlas::Reset();
        vqtest::EngineTest::TearDown();
    }
    Sprite* Halves(Vector3 pos = {}) {
        Sprite* s = AddWidget<Sprite>(ui, "s", 40, 20, 1, pos);
        s->spriteName = "halves";
        return s;
    }
    // Screen pixel of a design point (origin at the centre, y up).
    Color At(float x, float y) { return r.ReadPixel(225 + x, 400 - y); }
    SdlRenderer r{450, 800, false};
    GameObject* ui = nullptr;
};

bool Red(Color c) { return c.r > 0.9f && c.b < 0.1f; }
bool Blue(Color c) { return c.b > 0.9f && c.r < 0.1f; }
} // namespace

TEST_F(Atlas, SpritesDrawByNameAtTheirNativeSizeMirroredTintedAndFilled) {
    Sprite* s = Halves();
    EXPECT_EQ(s->NativeSize(), (Vector2{40, 20}));
    s->width = s->height = 1;
    s->MakePixelPerfect();
    EXPECT_EQ(s->width, 40);
    EXPECT_EQ(s->height, 20);
    Step();
    EXPECT_TRUE(Red(At(-10, 0)));
    EXPECT_TRUE(Blue(At(10, 0)));
    EXPECT_FALSE(Red(At(-25, 0)) || Blue(At(25, 0)));  // nothing outside its rectangle

    s->transform().localScale = {-1, 1, 1};  // mirrored
    Step();
    EXPECT_TRUE(Blue(At(-10, 0)));
    EXPECT_TRUE(Red(At(10, 0)));

    s->transform().localScale = {1, 1, 1};
    s->color = {0, 0, 1, 1};  // tint: red goes black, blue stays
    Step();
    Color left = At(-10, 0);
    EXPECT_LT(left.r + left.g + left.b, 0.05f);
    EXPECT_TRUE(Blue(At(10, 0)));

    s->color = Color::White();
    s->fillAmount = 0.5f;  // horizontal fill: the left half only
    Step();
    EXPECT_TRUE(Red(At(-10, 0)));
    EXPECT_FALSE(Blue(At(10, 0)));

    // Depth decides over creation order.
    s->fillAmount = 1;
    Sprite* over = AddWidget<Sprite>(ui, "over", 10, 10, 0, {-10, 0, 0});
    over->color = {0, 1, 0, 1};
    Step();
    EXPECT_TRUE(Red(At(-10, 0)));
    over->depth = 5;
    Step();
    EXPECT_GT(At(-10, 0).g, 0.9f);
}

TEST_F(Atlas, ARadialFillSweepsClockwiseFromTheTop) {
    Sprite* s = Halves();
    s->fillType = Sprite::FillType::Radial360;
    auto drawn = [&](float x, float y) { return Red(At(x, y)) || Blue(At(x, y)); };
    struct Case {
        float fill;
        bool mirrored;
        bool upperRight, lowerRight, lowerLeft, upperLeft;
    };
    const Case cases[] = {
        {0.25f, false, true, false, false, false},
        {0.5f, false, true, true, false, false},
        {0.75f, false, true, true, true, false},
        {1.0f, false, true, true, true, true},
        {0.25f, true, false, false, false, true},  // a mirrored sprite sweeps the other way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << (c.mirrored ? " mirrored" : ""));
        s->fillAmount = c.fill;
        s->transform().localScale = {c.mirrored ? -1.0f : 1.0f, 1, 1};
        Step();
        EXPECT_EQ(drawn(12, 5), c.upperRight);
        EXPECT_EQ(drawn(12, -5), c.lowerRight);
        EXPECT_EQ(drawn(-12, -5), c.lowerLeft);
        EXPECT_EQ(drawn(-12, 5), c.upperLeft);
    }
    // The picture keeps its place: the right half is blue, mirrored the left.
    EXPECT_TRUE(Blue(At(-12, 5)));
    s->transform().localScale = {1, 1, 1};
    s->fillAmount = 0.5f;
    Step();
    EXPECT_TRUE(Blue(At(12, -5)));
    // A sweep just past the top right corner (an eighth of a turn) reaches the right edge's upper part only.
    s->fillAmount = 0.2f;
    Step();
    EXPECT_TRUE(drawn(18, 8));
    EXPECT_FALSE(drawn(18, -8));
}

TEST(FrameClear, AnOpaqueFirstDrawingLeavesOnlyTheBarsToClear) {
    SdlRenderer r(100, 100, false);
    auto frame = [&](Color first) {
        r.BeginFrame();
        r.FillRect({20, 20, 60, 60}, first);
        r.EndFrame();
    };
    r.BeginFrame();
    r.FillRect({0, 0, 100, 100}, Color{1, 0, 0, 1});
    r.EndFrame();
    frame(Color{0, 1, 0, 1});  // opaque: the bars are cleared, the rest painted
    EXPECT_LT(r.ReadPixel(5, 50).r, 0.05f);
    EXPECT_LT(r.ReadPixel(90, 90).r, 0.05f);
    EXPECT_GT(r.ReadPixel(50, 50).g, 0.95f);
    frame(Color{0, 0, 1, 0.5f});  // blended: the whole target is cleared first
    EXPECT_LT(r.ReadPixel(50, 50).g, 0.05f);
    EXPECT_NEAR(r.ReadPixel(50, 50).b, 0.5f, 0.05f);
    r.BeginFrame();  // nothing drawn: still a cleared frame
    r.EndFrame();
    EXPECT_LT(r.ReadPixel(50, 50).b, 0.05f);
}

TEST_F(Atlas, AnUnknownOrBrokenNameKeepsThePlaceholderAndLogsOnce) {
    LogCapture log;
    Sprite* s = Halves();
    s->spriteName = "no_such_sprite";
    Step(5);
    EXPECT_EQ(log.Count("no art named no_such_sprite"), 1);
    Color c = At(0, 0);
    EXPECT_GT(c.a, 0.9f);  // the labelled placeholder is drawn
    s->spriteName = "broken";
    EXPECT_FALSE(SpriteAtlas::Has("broken"));  // refused when the folder was read
    EXPECT_TRUE(SpriteAtlas::Has("halves"));
    EXPECT_EQ(log.Count("no art named no_such_sprite"), 1);
}

TEST_F(Atlas, ANewDrawingScaleRasterisesAgainForOneToOneCopies) {
    const AtlasSprite* a = SpriteAtlas::Raster("halves", 1.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->source.width, 40);
    a = SpriteAtlas::Raster("halves", 2.4f);  // a 1080 x 1920 screen
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->source.width, 96);
    EXPECT_EQ(a->source.height, 48);
    EXPECT_EQ(SpriteAtlas::PageCount(), 1);
    EXPECT_EQ(SpriteAtlas::Raster("no_such_sprite", 1.0f), nullptr);
}

TEST_F(Atlas, TheScreenAndAScreenshotDrawnInTurnKeepTheirPages) {
    const AtlasSprite* screen = SpriteAtlas::Raster("halves", 1.2f);
    const AtlasSprite* shot = SpriteAtlas::Raster("halves", 0.75f);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->source.width, 30);
    // The sources are read no more: both scales come from their kept pages.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(dataDir + "/art/halves.svg", "<html>not art any more</html>", false));
    for (int frame = 0; frame < 3; ++frame) {
        const AtlasSprite* a = SpriteAtlas::Raster("halves", 1.2f);
        ASSERT_NE(a, nullptr) << "the screen's scale was rasterised again";
        EXPECT_EQ(a->source.width, 48);
        const AtlasSprite* b = SpriteAtlas::Raster("halves", 0.75f);
        ASSERT_NE(b, nullptr) << "the screenshot's scale was rasterised again";
        EXPECT_EQ(b->source.width, 30);
    }
}
