/*
 * Drives a scrolling list and a position tween frame by frame and checks where things end up. The
 * scroll tests put the list at its start, move it directly or through injected pointer events, run
 * Step so the engine acts on them, and then read the panel's transform and clip. Pointer positions
 * are fractions of the screen with y growing downwards, while UI positions grow upwards, so the
 * signs are opposite.
 */
#include <gtest/gtest.h>

#include "platform/ScrollView.h"
#include "platform/Tween.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// A vertical list of five 100-unit rows in a 300-unit tall clip region, centred on the screen.
class ScrollViewTest : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = CreateUIRoot();
        GameObject* po = GameObject::Create("List", root);
        panel = po->AddComponent<Panel>();
        panel->clipping = Panel::Clipping::SoftClip;
        panel->clipSize = {400, 300};
        view = po->AddComponent<ScrollView>();
        for (int i = 0; i < 5; ++i) {
            // Row centres lie at y = 100, 0, -100, -200 and -300: row 0 meets the clip's top edge
            // at 150 and row 1 sits in the middle. The content is 500 units tall, which leaves 200
            // to scroll.
            Sprite* row = AddWidget<Sprite>(po, "Row" + std::to_string(i), 400, 100, 1, {0, 100.0f - 100.0f * static_cast<float>(i), 0});
            row->gameObject()->AddComponent<Collider>();
            row->gameObject()->AddComponent<DragScrollView>();
            rows.push_back(row->gameObject());
        }
    }
    // Zero means the first row touches the clip's top edge, positive that it has scrolled up past
    // it, negative that a gap shows above it.
    float Top() const { return view->Bounds().top - panel->LocalClip().top; }
    Panel* panel = nullptr;
    ScrollView* view = nullptr;
    std::vector<GameObject*> rows;
};

TEST_F(ScrollViewTest, ResetPutsTheFirstRowAtTheTopAndMovesOnlyAlongItsDirection) {
    view->MoveRelative({0, 170});
    EXPECT_NEAR(Top(), 170, 1e-3);
    view->ResetPosition();
    EXPECT_NEAR(Top(), 0, 1e-3);
    EXPECT_NEAR(panel->gameObject()->transform().localPosition.y, 0, 1e-3);
    view->MoveRelative({50, -30});
    EXPECT_EQ(panel->gameObject()->transform().localPosition.x, 0);  // vertical only
    view->movement = ScrollView::Movement::Horizontal;
    view->MoveRelative({50, 0});
    EXPECT_EQ(panel->gameObject()->transform().localPosition.x, 50);
}

TEST_F(ScrollViewTest, DraggingAnItemScrollsAndReleasingPastTheEndSpringsBack) {
    view->ResetPosition();
    // Drag the list down by 1 world unit (100 units): past its start.
    engine->InjectPointer({PointerEvent::Kind::Press, 0.5f, 0.5f});
    Step();
    EXPECT_TRUE(view->IsDragging());
    engine->InjectPointer({PointerEvent::Kind::Move, 0.5f, 0.5f + 100.0f / 800.0f});
    Step();
    EXPECT_LT(Top(), -1);  // moved, at half speed past the edge
    engine->InjectPointer({PointerEvent::Kind::Release, 0.5f, 0.5f + 100.0f / 800.0f});
    Step();
    EXPECT_FALSE(view->IsDragging());
    Step(120);
    EXPECT_NEAR(Top(), 0, 0.05);
}

TEST_F(ScrollViewTest, ClippedRowsAreNotHitAndCentringBringsARowToTheMiddle) {
    view->ResetPosition();
    // Row 4 lies below the clip region: a tap there does not reach it.
    Vector2 p = WorldToScreen(rows[4]->transform().Position());
    EXPECT_EQ(FindPointerTarget(*engine, p.x, p.y), nullptr);

    auto* centre = panel->gameObject()->AddComponent<CenterOnChild>();
    centre->CenterOn(rows[3]);
    Step(240);
    // Scrolling moves the panel itself, so row and clip are compared in panel space. Row 3 is
    // centred with the clip at -50 to -350, exactly where the list ends.
    Vector3 at = panel->transform().InverseTransformPoint(rows[3]->transform().Position());
    DrawnRect c = panel->LocalClip();
    EXPECT_NEAR(at.y, (c.top + c.bottom) / 2, 0.05);
}

TEST_F(ScrollViewTest, ADragThatScrollsDoesNotClickTheRowUnderTheRelease) {
    int clicks = 0;
    auto* button = rows[1]->AddComponent<Button>();
    button->onClick = [&] { ++clicks; };
    // Finger paths in design pixels up the screen from row 1's centre; the row follows the finger.
    struct Case {
        std::vector<float> path;
        int clicks;
    } cases[] = {
        {{}, 1},            // a tap
        {{5}, 1},           // a tap that trembles a little
        {{40, 0}, 0},       // away and back: the list moved
        {{100}, 0},         // a scroll
    };
    for (auto& c : cases) {
        // Puts row 1 back under the press point, since the case before may have left the list
        // scrolled.
        view->ResetPosition();
        Step();
        clicks = 0;
        engine->InjectPointer({PointerEvent::Kind::Press, 0.5f, 0.5f});
        Step();
        float y = 0.5f;
        for (float up : c.path) {
            y = 0.5f - up / 800.0f;
            engine->InjectPointer({PointerEvent::Kind::Move, 0.5f, y});
            Step();
        }
        // Row 1 is still under the finger at the release, so a count of zero comes from the scroll
        // and not from letting go over something else.
        ASSERT_EQ(FindPointerTarget(*engine, 270, y * 960), rows[1]) << c.path.size();
        engine->InjectPointer({PointerEvent::Kind::Release, 0.5f, y});
        Step();
        EXPECT_EQ(clicks, c.clicks) << (c.path.empty() ? 0 : c.path.back());
    }
}

TEST(TweenTest, PlaysForwardThenInReverseAndCallsFinishEachTime) {
    Engine e;
    GameObject* o = GameObject::Create("T");
    auto* t = o->AddComponent<TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {10, 0, 0};
    t->duration = 0.5f;
    int finished = 0;
    t->onFinished.push_back([&] { ++finished; });
    // One second of steps for a half-second tween: the value has to stop at its end and the tween
    // switch itself off.
    for (int i = 0; i < 10; ++i) e.Step(0.1f);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 10);
    EXPECT_FALSE(t->Enabled());
    t->PlayReverse();
    // Half the duration leaves the value halfway back, at 5.
    e.Step(0.25f);
    EXPECT_NEAR(o->transform().localPosition.x, 5, 1e-3);
    for (int i = 0; i < 5; ++i) e.Step(0.1f);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 0);
    EXPECT_EQ(finished, 2);
}

} // namespace
