/*
 * Checks components that copy a size, position or scale from one object to another as frames go
 * by. Each test wires a source and a target, steps a frame and compares the target with numbers
 * worked out from pivot, rate and parent. Several followers carry an editor flag that keeps them
 * idle while the game runs, so tests clear it before expecting an effect. Coordinates have y
 * pointing up and the widget's pivot at the origin, which gives the offsets their signs.
 */
#include <gtest/gtest.h>

#include "platform/TextMeasure.h"
#include "support/EngineFixture.h"
#include "ui/Followers.h"

using namespace Platform;

namespace {

class FollowersTest : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = CreateUIRoot();
    }
    GameObject* root = nullptr;
};

TEST_F(FollowersTest, LabelColliderCoversThePrintedTextWhateverThePivot) {
    Label* l = AddWidget<Label>(root, "L", 10, 10, 1);
    l->text = "Settings";
    l->fontSize = 30;
    auto* box = l->gameObject()->AddComponent<BoxCollider>();
    // Depth is not part of the text's size, so this value has to come through the fitting
    // unchanged.
    box->sizeZ = 7;
    auto* f = l->gameObject()->AddComponent<Morva::NGUILabelCollider>();
    f->targetLabel = l;
    f->targetCollider = box;
    // Measured after text and font size are set, as the expected box is derived from it.
    Vector2 printed = l->PrintedSize();
    ASSERT_GT(printed.x, 0);
    EXPECT_FLOAT_EQ(printed.y, 30 * TextMeasure::LineSpacing);
    // The factors give the middle of the text as seen from its pivot. With TopLeft the text runs
    // right and down, so the middle lies at half the width and minus half the height; with Center
    // both are 0.
    struct Case {
        Pivot pivot;
        float cx, cy;
    } cases[] = {{Pivot::TopLeft, 0.5f, -0.5f}, {Pivot::Center, 0, 0}, {Pivot::BottomRight, -0.5f, 0.5f}, {Pivot::Top, 0, -0.5f}};
    for (auto& c : cases) {
        l->pivot = c.pivot;
        Step();
        EXPECT_EQ(box->Size(), (Vector3{printed.x, printed.y, 7}));
        EXPECT_FLOAT_EQ(box->center.x, printed.x * c.cx);
        EXPECT_FLOAT_EQ(box->center.y, printed.y * c.cy);
    }
    // A longer text refits in the same frame; an unchanged one is left alone.
    l->text = "Settings and more";
    Step();
    EXPECT_GT(box->size.x, printed.x);
    // Spoils the box by hand. If the follower wrote its result each frame, the next step would
    // restore the width; staying at 1 shows that it waits for a change.
    box->size.x = 1;
    Step();
    EXPECT_EQ(box->size.x, 1);
}

TEST_F(FollowersTest, SpriteColliderFollowsTheDrawnRectangleTimesTheRate) {
    Sprite* s = AddWidget<Sprite>(root, "S", 100, 100, 1);
    auto* box = s->gameObject()->AddComponent<BoxCollider>();
    box->sizeZ = 3;
    auto* f = s->gameObject()->AddComponent<Morva::NGUISpriteCollider>();
    f->sprite = s;
    f->collider = box;
    // Enlarges the box around the sprite: 100 * 1.2 = 120 on both axes.
    f->rate = {1.2f, 1.2f};
    Step();
    EXPECT_EQ(box->Center(), (Vector3{0, 0, 0}));
    EXPECT_NEAR(box->size.x, 120, 1e-4);
    EXPECT_NEAR(box->size.y, 120, 1e-4);
    EXPECT_EQ(box->sizeZ, 3);
    s->pivot = Pivot::BottomLeft;
    Step();
    // The centre follows the drawn rectangle without the rate: half of 100 is 50, where half of
    // the enlarged box would be 60.
    EXPECT_EQ(box->Center(), (Vector3{50, 50, 0}));
    f->editor = true;  // then it does nothing at all
    // Without the flag this would give 360; the old 120 must remain.
    s->width = 300;
    Step();
    EXPECT_NEAR(box->size.x, 120, 1e-4);
}

TEST_F(FollowersTest, SizeFollowersTruncateTowardZeroAndEditorOnlyOnesDoNothingAtRunTime) {
    Sprite* origin = AddWidget<Sprite>(root, "O", 101, 80, 1);
    Sprite* target = AddWidget<Sprite>(root, "T", 10, 10, 1);
    auto* link = target->gameObject()->AddComponent<Morva::NGUISpriteLinkScale>();
    link->origin = origin;
    link->target = target;
    link->rate = {0.5f, 0.5f};
    Step();
    EXPECT_EQ(target->width, 10);  // editor set by default: nothing while the game runs
    // From here 101 * 0.5 = 50.5 is cut to 50, and 80 * 0.5 gives 40 exactly. The odd width is
    // what makes the truncation visible.
    link->editor = false;
    Step();
    EXPECT_EQ(target->width, 50);
    EXPECT_EQ(target->height, 40);
    link->rate = {0, 0.5f};  // a rate of 0 makes that axis 0
    Step();
    EXPECT_EQ(target->width, 0);

    auto* dims = target->gameObject()->AddComponent<Morva::NGUILabelDimensionsWithSprite>();
    Step();
    EXPECT_EQ(dims->label, nullptr);  // only while a scene is edited

    GameObject* pinned = GameObject::Create("P");
    auto* fix = pinned->AddComponent<Morva::FixPosition>();
    // The component moves its own object here. Its editor flag is also on by default, so the first
    // frame leaves the object at the origin.
    fix->target = pinned;
    fix->fix = {1, 2, 0};
    Step();
    EXPECT_EQ(pinned->transform().Position(), (Vector3{0, 0, 0}));
    fix->editor = false;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().localPosition = {10, 0, 0};
    // With a parent set, the fixed position counts from there: x is 10 + 1 = 11 and y is 0 + 2 =
    // 2.
    fix->parent = parent;
    Step();
    EXPECT_EQ(pinned->transform().Position(), (Vector3{11, 2, 0}));
}

TEST_F(FollowersTest, LinkScaleMakesTheTargetTheOriginsScaleTimesTheRate) {
    GameObject* a = GameObject::Create("A");
    a->transform().localScale = {2, 2, 1};
    GameObject* origin = GameObject::Create("Origin", a);
    origin->transform().localScale = {1.5f, 1, 1};
    GameObject* target = GameObject::Create("Target");
    auto* link = target->AddComponent<Morva::LinkScale>();
    link->origin = origin;
    link->target = target;
    // The scale used is the origin's in the world, parent included: x is 2 * 1.5 * 2 = 6, y is 2 *
    // 1 * 1 = 2.
    link->rate = {2, 1, 1};
    link->editor = false;
    Step();
    EXPECT_EQ(target->transform().localScale, (Vector3{6, 2, 1}));
    // Working out the world scale must leave no trace on the origin, neither in its parent nor in
    // its local scale.
    EXPECT_EQ(origin->Parent(), a);
    EXPECT_EQ(origin->transform().localScale, (Vector3{1.5f, 1, 1}));
}

TEST(DrawingSize, ByPivotAndWithoutAWidget) {
    // The cast gives the null pointer a widget type for the call; a missing widget counts as size
    // 0 by 0.
    EXPECT_EQ(Morva::NGUIUtility::DrawingSize(static_cast<const Widget*>(nullptr)), (Vector2{0, 0}));
    // From a top left pivot the rectangle reaches 100 to the right and 40 down, hence the negative
    // bottom.
    DrawnRect r = DrawingDimensions(100, 40, Pivot::TopLeft);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, -40);
    // This pivot sits halfway up the right edge, so the width lies wholly to the left and the
    // height is split, 20 above and 20 below.
    r = DrawingDimensions(100, 40, Pivot::Right);
    EXPECT_EQ(r.left, -100);
    EXPECT_EQ(r.bottom, -20);
}

} // namespace
