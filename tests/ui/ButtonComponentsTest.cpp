/*
 * Drives clickable UI components through a running engine and checks what they leave behind: a log
 * of calls, colours, sprite names, scales and positions. The fixture builds one button in the
 * middle of the screen. Tests then attach further components to its objects, give them input by
 * injected taps and presses or by calling their methods directly, and step frames where the effect
 * needs time. Time-dependent checks work out the number of frames from the durations they set, so
 * changing a duration or a frame length means recounting.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "support/EngineFixture.h"
#include "ui/ButtonComponents.h"

using namespace Platform;

namespace {

// Log shared by the click lambdas and CallTarget, whose instances have no link to the fixture.
// Since it outlives a single test, SetUp empties it; otherwise entries from an earlier test would
// break the exact comparison.
std::vector<std::string> gCalls;

// Receiver for calls made by method name. The table returned by Methods() ties the string "Hit" to
// the member function, so renaming one without the other breaks the by-name call. The table is
// static, built on first use and shared by all instances.
class CallTarget : public Behaviour {
public:
    void Hit(const std::string& s) { gCalls.push_back("hit:" + s); }
    const MethodTable* Methods() const override {
        static const MethodTable t{{"Hit", Method(&CallTarget::Hit)}};
        return &t;
    }
};

// Puts the sprite, its collider and the button on one object and the label on a child. The button
// gets its background, label and collider by assignment here, so a test can rely on them before
// its first frame.
class ButtonTest : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls.clear();
        root = CreateUIRoot();
        bg = AddWidget<Sprite>(root, "Button", 200, 100, 10);
        col = bg->gameObject()->AddComponent<Collider>();
        button = bg->gameObject()->AddComponent<Morva::NGUIButton>();
        button->background = bg;
        button->targetCollider = col;
        label = AddWidget<Label>(bg->gameObject(), "Text", 200, 100, 11);
        button->label = label;
    }
    // Steps two frames after the tap so that it has been handled before the caller looks at the
    // result.
    void TapCentre() {
        engine->InjectTap(0.5f, 0.5f);
        Step(2);
    }
    GameObject* root = nullptr;
    Sprite* bg = nullptr;
    Label* label = nullptr;
    Collider* col = nullptr;
    Morva::NGUIButton* button = nullptr;
};

// The handlers are assigned in the order they are expected to run, and the values passed on are
// the button's own fields: intValue 3 arrives as "int:3", stringValue as "string:s". The by-name
// call comes last and carries its own argument "p", not stringValue.
TEST_F(ButtonTest, ATapRunsEachSetActionInOrderThenTheByNameCall) {
    TapCentre();  // nothing set: nothing happens
    EXPECT_TRUE(gCalls.empty());
    GameObject* target = GameObject::Create("Target");
    target->AddComponent<CallTarget>();
    button->intValue = 3;
    button->stringValue = "s";
    button->clickAction = [] { gCalls.push_back("action"); };
    button->clickActionInt = [](int v) { gCalls.push_back("int:" + std::to_string(v)); };
    button->clickActionString = [](const std::string& v) { gCalls.push_back("string:" + v); };
    button->clickCallMethod.Set(target, "Hit", "p");
    button->hasClickCallMethod = true;
    TapCentre();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"action", "int:3", "string:s", "hit:p"}));
}

// The same tap is tried in both states, so the count going from 0 to 1 shows that On() gives back
// what Off() took away. Grey covers background and label alike, with alpha kept at 1.
TEST_F(ButtonTest, OffIgnoresTapsAndLooksGreyOnRestores) {
    int clicks = 0;
    button->clickAction = [&] { ++clicks; };
    button->Off();
    TapCentre();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(bg->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(label->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    button->On();
    TapCentre();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bg->color, Color::White());
}

TEST_F(ButtonTest, ToggleSpriteFlipsOnlyBetweenItsTwoNames) {
    auto* toggle = bg->gameObject()->AddComponent<Morva::NGUIToggleSprite>();
    toggle->target = bg;
    toggle->on = "sw_on";
    toggle->off = "sw_off";
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {{"sw_on", "sw_off"}, {"sw_off", "sw_on"}, {"other", "other"}};
    // The third row holds a name that is neither of the two, which a click must leave as it is.
    for (auto& c : cases) {
        bg->spriteName = c.before;
        toggle->OnClick();
        EXPECT_EQ(bg->spriteName, c.after);
    }
    // With one of the two names empty, a click must keep the current sprite instead of switching
    // to an empty name.
    toggle->off.clear();
    bg->spriteName = "sw_on";
    toggle->OnClick();
    EXPECT_EQ(bg->spriteName, "sw_on");

    auto* enabler = bg->gameObject()->AddComponent<Morva::NGUIButtonEnabled>();
    enabler->targetBehaviour = toggle;
    enabler->OnClick();
    EXPECT_FALSE(toggle->Enabled());
}

TEST_F(ButtonTest, EventOperationsShowHideAndPlayTheTween) {
    auto* ev = label->gameObject()->AddComponent<NGUIEvent>();
    auto* tween = label->gameObject()->AddComponent<TweenScale>();
    tween->from = {1, 1, 1};
    tween->to = {2, 2, 1};
    tween->duration = 0.1f;
    // Disabled first, so a change of scale can be put down to the TweenPlayForward call.
    tween->SetEnabled(false);
    ev->tweener = tween;
    ev->TweenPlayForward();
    // Ten frames of 1/60 s make about 0.17 s, past the tween's 0.1 s, so the scale has reached its
    // end value and can be compared exactly.
    Step(10);
    EXPECT_FLOAT_EQ(label->transform().localScale.x, 2);
    ev->TweenPlayReverse();
    Step(10);
    EXPECT_FLOAT_EQ(label->transform().localScale.x, 1);
    ev->ActiveSwitch();
    EXPECT_FALSE(label->gameObject()->ActiveSelf());
    ev->ActiveTrue();
    EXPECT_TRUE(label->gameObject()->ActiveSelf());
}

TEST_F(ButtonTest, LongPressRepeatsOnRealTimeFromEachFiringAndStopsOnReleaseOrHide) {
    auto* lp = bg->gameObject()->AddComponent<UGuiLongPress>();
    std::vector<long long> fired;
    // Records frame numbers and not just a count, so the check covers when it fired as well as how
    // often.
    lp->onLongPress.push_back([&] { fired.push_back(Time::FrameCount()); });
    Time::SetTimeScale(0);  // real time runs on regardless
    engine->InjectPointer({PointerEvent::Kind::Press, 0.5f, 0.5f});
    Step(1, 0.05f);  // frame 1: pressed at t = 0.05, next at 0.25
    EXPECT_TRUE(lp->pressed());
    Step(10, 0.05f);  // frames 2..11, t = 0.10 .. 0.55
    // First past 0.25 (frame 6, t = 0.30), then 0.2 s after that firing (frame 11).
    EXPECT_EQ(fired, (std::vector<long long>{6, 11}));
    engine->InjectPointer({PointerEvent::Kind::Release, 0.5f, 0.5f});
    // Another 0.5 s, enough for two more firings at 0.2 s apart if the release had not ended the
    // repeat.
    Step(10, 0.05f);
    EXPECT_FALSE(lp->pressed());
    EXPECT_EQ(fired.size(), 2u);

    // With this flag the press itself fires, so the count goes from 2 to 3 within one frame,
    // without the usual wait.
    lp->callEventFirstPress = true;
    engine->InjectPointer({PointerEvent::Kind::Press, 0.5f, 0.5f});
    Step(1, 0.05f);
    EXPECT_EQ(fired.size(), 3u);
    // Hiding the object ends the press although no release was injected. The 20 frames after
    // showing it again cover 1 s, so a press that had survived would have fired.
    bg->gameObject()->SetActive(false);
    EXPECT_FALSE(lp->pressed());
    bg->gameObject()->SetActive(true);
    Step(20, 0.05f);
    EXPECT_EQ(fired.size(), 3u);
    Time::SetTimeScale(1);
}

TEST_F(ButtonTest, CentringOnClickFollowsTheScrollViewsCentringComponent) {
    GameObject* po = GameObject::Create("List", root);
    auto* panel = po->AddComponent<Panel>();
    panel->clipping = Panel::Clipping::SoftClip;
    panel->clipSize = {200, 200};
    auto* sv = po->AddComponent<ScrollView>();
    sv->movement = ScrollView::Movement::Horizontal;
    GameObject* grid = GameObject::Create("Grid", po);
    auto* centre = grid->AddComponent<CenterOnChild>();
    // Placed off centre on both axes, so a horizontal move can be told from a vertical one: x must
    // end near -300 while y stays 0 despite the item's 40.
    GameObject* item = AddWidget<Sprite>(grid, "Item", 100, 100, 1, {300, 40, 0})->gameObject();
    auto* click = item->AddComponent<UICenterOnClickCustom>();

    centre->SetEnabled(false);
    click->ToCenter();
    Step(120);
    EXPECT_EQ(po->transform().localPosition.x, 0);  // a disabled centring component: nothing

    centre->SetEnabled(true);
    click->ToCenter();
    // Twice the frames of the disabled case, which gives the spring time to settle within the 0.05
    // tolerance.
    Step(240);
    EXPECT_NEAR(po->transform().localPosition.x, -300, 0.05);
    EXPECT_EQ(po->transform().localPosition.y, 0);  // horizontal only

    // Without a centring component the panel springs to the item's negated position in its space.
    Engine::DestroyImmediate(grid);
    // Hangs directly under the panel, so its local position is already in the panel's space: 500
    // becomes -500. The panel starts from about -300, left by the step before.
    GameObject* item2 = AddWidget<Sprite>(po, "Item2", 100, 100, 1, {500, 40, 0})->gameObject();
    item2->AddComponent<UICenterOnClickCustom>()->ToCenter();
    Step(240);
    EXPECT_NEAR(po->transform().localPosition.x, -500, 0.05);
}

} // namespace
