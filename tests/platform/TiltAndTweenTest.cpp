// Turns about x (drawn straight on), counter-clockwise radial fills, and the one-shot tweens with
// their delays, curves and by-name end calls.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/FileSystem.h"
#include "platform/SdlRenderer.h"
#include "platform/SpriteAtlas.h"
#include "platform/Tween.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// 40 x 40 design pixels: red top half, blue bottom half.
const char* kRedOverBlue = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
<rect width="40" height="20" fill="#ff0000"/><rect y="20" width="40" height="20" fill="#0000ff"/></svg>)";

// The margins allow for small rasterising errors but reject a blend of the two colours.
bool Red(Color c) { return c.r > 0.9f && c.b < 0.1f; }
bool Blue(Color c) { return c.b > 0.9f && c.r < 0.1f; }

// Draws into a 450 x 800 target, where one screen pixel equals one design pixel, so points can be
// sampled without scaling. The atlas is shared state and is reset both before and after each test,
// which keeps one test's art from reaching the next.
class Tilt : public vqtest::EngineTest {
protected:
    void SetUp() override {
        vqtest::EngineTest::SetUp();
        const std::string art = dataDir + "/art";
        FileSystem::CreateDirectories(art);
        FileSystem::WriteFileAtomic(art + "/redblue.svg", kRedOverBlue, false);
        SpriteAtlas::Reset();
        SpriteAtlas::AddFolder(art);
        engine->SetRenderer(&r);
        ui = CreateUIRoot();
    }
    void TearDown() override {
        engine->SetRenderer(nullptr);
        SpriteAtlas::Reset();
        vqtest::EngineTest::TearDown();
    }
    // Takes a design point with its origin at the centre and y up; (225, 400) is the middle of the
    // target, whose pixel rows count downwards.
    Color At(float x, float y) { return r.ReadPixel(225 + x, 400 - y); }
    // Tells picture from background by either of its colours. A sample on the seam between them
    // could be a blend and count as not drawn, so the tests sample away from it.
    bool Drawn(float x, float y) { return Red(At(x, y)) || Blue(At(x, y)); }
    SdlRenderer r{450, 800, false};
    GameObject* ui = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST_F(Tilt, ATurnAboutXShortensThePictureAndItsChildrenStayUprightWhenAskedTo) {
    GameObject* base = GameObject::Create("base", ui);
    base->transform().localEulerAngles = {60, 0, 0};  // cos 60 = 0.5
    Sprite* s = AddWidget<Sprite>(base, "s", 40, 40, 1);
    s->spriteName = "redblue";
    Step();
    // 40 tall becomes 20 tall: red from 0 to 10 above the centre, blue below, nothing past 10.
    EXPECT_TRUE(Red(At(0, 6)));
    EXPECT_TRUE(Blue(At(0, -6)));
    EXPECT_FALSE(Drawn(0, 14));
    EXPECT_FALSE(Drawn(0, -14));
    EXPECT_TRUE(Drawn(17, 0));  // the width stays

    // The board turns in the tilted plane: a point at its top moves round an ellipse.
    GameObject* board = GameObject::Create("board", base);
    board->transform().localEulerAngles = {0, 0, 90};
    GameObject* item = GameObject::Create("item", board);
    item->transform().localPosition = {0, 100, 0};
    // The board's quarter turn takes (0, 100) to (-100, 0). That point lies on the x axis, which
    // the tilt of the base leaves in place, so the tilt does not shorten the distance.
    const Vector3 p = item->transform().Position();
    EXPECT_NEAR(p.x, -1.0f, 1e-3f);  // (0, 1) turned by 90 is (-1, 0); UI units are 0.01
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);

    // World rotation none under the tilted, turned board: its axes are the world's again.
    item->transform().SetWorldRotation({0, 0, 0});
    // Subtracting the transformed origin leaves only the direction and length of each axis; 100
    // local units come out as 1 world unit.
    const Vector3 o = item->transform().TransformPoint({0, 0, 0});
    ExpectNear(item->transform().TransformPoint({100, 0, 0}) - o, {1, 0, 0});
    ExpectNear(item->transform().TransformPoint({0, 100, 0}) - o, {0, 1, 0});
    // The inverse has to undo the same chain: one world unit up is 100 local units up.
    EXPECT_NEAR(item->transform().InverseTransformPoint(o + Vector3{0, 1, 0}).y, 100.0f, 1e-2f);

    // Flat chains keep their plain sums.
    GameObject* flat = GameObject::Create("flat", ui);
    flat->transform().localEulerAngles = {0, 0, 200};
    GameObject* child = GameObject::Create("child", flat);
    child->transform().localEulerAngles = {0, 0, 170};
    // 200 + 170 stays 370 and is not wrapped to 10.
    EXPECT_FLOAT_EQ(child->transform().EulerAngles().z, 370.0f);
}

TEST_F(Tilt, ARadialFillSweepsEitherWayFromTheTopFlatOrTilted) {
    Sprite* s = AddWidget<Sprite>(ui, "s", 40, 40, 1);
    s->spriteName = "redblue";
    s->fillType = Sprite::FillType::Radial360;
    struct Case {
        float fill;
        bool clockwise;
        float tilt;
        bool upperRight, lowerRight, lowerLeft, upperLeft;
    };
    // A quarter sweep covers the upper right clockwise and the upper left counter-clockwise. At
    // three quarters counter-clockwise only the upper right is left open. The tilted cases must
    // give the same quadrants as the flat ones.
    const Case cases[] = {
        {0.25f, true, 0, true, false, false, false},   {0.25f, false, 0, false, false, false, true},
        {0.5f, false, 0, false, false, true, true},    {0.75f, false, 0, false, true, true, true},
        {0.25f, false, 60, false, false, false, true}, {1.0f, false, 60, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << (c.clockwise ? " clockwise" : " counter-clockwise")
                                        << " tilt " << c.tilt);
        s->fillAmount = c.fill;
        s->fillClockwise = c.clockwise;
        s->transform().localEulerAngles = {c.tilt, 0, 0};
        Step();
        // A tilt of 60 degrees halves the height, so 4 on the screen is the same spot of the
        // picture as 8 when flat.
        const float y = c.tilt > 0 ? 4.0f : 8.0f;
        EXPECT_EQ(Drawn(12, y), c.upperRight);
        EXPECT_EQ(Drawn(12, -y), c.lowerRight);
        EXPECT_EQ(Drawn(-12, -y), c.lowerLeft);
        EXPECT_EQ(Drawn(-12, y), c.upperLeft);
    }
    // The picture keeps its place under the sweep.
    s->fillAmount = 0.5f;
    s->transform().localEulerAngles = {};
    Step();
    // The sweep is still counter-clockwise from the last case, so half a fill covers the left
    // side, where both colours keep their places.
    EXPECT_TRUE(Red(At(-12, 8)));
    EXPECT_TRUE(Blue(At(-12, -8)));
}

TEST(EaseCurves, EndsMeetAndTheBackCurvesOvershoot) {
    using M = Tweener::Method;
    struct Case {
        M method;
        float t, value;
    };
    // The bounce value at 0.2 lies on the curve's first arc: 7.5625 * 0.2 * 0.2 = 0.3025. The back
    // curves mirror each other: at the middle one is 0.0877 below 0 and the other as far above 1.
    const Case cases[] = {
        {M::EaseOutBounce, 0, 0},         {M::EaseOutBounce, 1, 1},        {M::EaseOutBounce, 0.5f, 0.765625f},
        {M::EaseOutBounce, 0.2f, 0.3025f}, {M::EaseOutBack, 0, 0},          {M::EaseOutBack, 1, 1},
        {M::EaseOutBack, 0.5f, 1.0877f},  {M::EaseInBack, 0, 0},           {M::EaseInBack, 1, 1},
        {M::EaseInBack, 0.5f, -0.0877f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Tweener::Ease(c.method, c.t), c.value, 1e-4f) << static_cast<int>(c.method) << " at " << c.t;
    // The bounce comes back from its end value without passing it, unlike the back curve.
    for (float t = 0; t <= 1.0f; t += 0.01f) EXPECT_LE(Tweener::Ease(M::EaseOutBounce, t), 1.0f + 1e-6f);
}

namespace {
// Counts end calls that arrive by name. Listing End in the method table is what lets the tweens
// find it from the string "End".
class EndCounter : public Behaviour {
public:
    int ends = 0;
    void End() { ++ends; }
    const MethodTable* Methods() const override {
        static const MethodTable t{{"End", Method(&EndCounter::End)}};
        return &t;
    }
};
} // namespace

TEST_F(Tilt, AOneShotTweenWaitsItsDelayArrivesExactlyAndCallsItsEndByNameOnce) {
    GameObject* o = GameObject::Create("o", ui);
    auto* counter = o->AddComponent<EndCounter>();
    o->transform().localPosition = {0, 400, 0};
    // Lasts 1 second after a delay of 0.5. The first 25 steps stay within the delay, and 125 in
    // all run past the end, where the position must be exact although the curve bounces.
    MoveTo(o, {0, 10, 0}, {1.0f, 0.5f, Tweener::Method::EaseOutBounce, counter, "End"});
    Step(25);
    EXPECT_FLOAT_EQ(o->transform().localPosition.y, 400.0f);  // still waiting
    Step(100);
    EXPECT_FLOAT_EQ(o->transform().localPosition.y, 10.0f);
    EXPECT_EQ(counter->ends, 1);

    // A second rotation replaces the first before it ends: only the second's end is called.
    RotateTo(o, {0, 0, 30}, {0.5f, 0, Tweener::Method::EaseOutBack, counter, "End"});
    // Too few steps for the first rotation to finish, so it is still running when the next one
    // starts.
    Step(6);
    RotateTo(o, {0, 0, -10}, {0.2f, 0, Tweener::Method::EaseOutBack, counter, "End"});
    Step(60);
    EXPECT_NEAR(o->transform().localEulerAngles.z, -10.0f, 1e-4f);
    // One call from the move and one from the second rotation; a call from the replaced rotation
    // would make it 3.
    EXPECT_EQ(counter->ends, 2);

    // A scale tween whose target is gone ends quietly.
    GameObject* other = GameObject::Create("other", ui);
    auto* gone = other->AddComponent<EndCounter>();
    ScaleTo(o, {1, 0, 1}, {0.2f, 0, Tweener::Method::EaseInBack, gone, "End"});
    // The receiver goes away while the tween on another object is still running. The scale must
    // still arrive, and the end call has nobody left to reach.
    Engine::Destroy(other);
    Step(30);
    EXPECT_NEAR(o->transform().localScale.y, 0.0f, 1e-5f);
}
