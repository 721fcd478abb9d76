/*
 * Injects pointer events and checks which game objects hear of them and in what order, then draws
 * labels and a tint and reads the pixels back. Objects hang under a UI root made in SetUp, and
 * injected events or widget changes are checked only after Step has run. Boxes write to one shared
 * log, so its order is the order of delivery. Positions are in UI units on a 450 by 800 area with
 * the origin at its centre, while taps are fractions of the screen. A test that sets a renderer
 * must detach it before the local object dies.
 */
#include <gtest/gtest.h>

#include "platform/SdlRenderer.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
// Needs log set before any event arrives, since the calls use it unchecked; Box does this on
// creation.
class PointerLog : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerPress(bool down) override { log->push_back(gameObject()->Name() + (down ? ":down" : ":up")); }
    void OnPointerClick() override { log->push_back(gameObject()->Name() + ":click"); }
    void OnPointerDragOver() override { log->push_back(gameObject()->Name() + ":over"); }
};

class Input : public vqtest::EngineTest {
protected:
    GameObject* Box(const std::string& name, Vector3 pos, int depth) {
        GameObject* o = GameObject::Create(name, ui);
        o->transform().localPosition = pos;
        auto* c = o->AddComponent<Collider>();
        c->size = {80, 80};
        c->depth = depth;
        o->AddComponent<PointerLog>()->log = &log;
        return o;
    }
    // The base fixture goes first, because the UI root is created in the engine it sets up.
    void SetUp() override {
        vqtest::EngineTest::SetUp();
        ui = CreateUIRoot();
    }
    GameObject* ui = nullptr;
    std::vector<std::string> log;
};
} // namespace

// Both boxes cover the same spot, and the higher depth takes the whole tap; the one behind hears
// nothing.
TEST_F(Input, FrontMostColliderGetsPressReleaseAndClick) {
    Box("back", {0, 0, 0}, 1);
    Box("front", {0, 0, 0}, 5);
    engine->InjectTap(0.5f, 0.5f);
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front:up", "front:click"}));
}

TEST_F(Input, ReleaseGoesToThePressedObjectAndClickNeedsTheSameObject) {
    Box("left", {-120, 0, 0}, 1);
    Box("right", {120, 0, 0}, 1);
    // Turns UI positions into screen fractions: the left centre is 105 / 450, about 0.23, and the
    // right one 345 / 450, about 0.77.
    float lx = (225 - 120) / 450.0f, rx = (225 + 120) / 450.0f;
    engine->InjectPointer({PointerEvent::Kind::Press, lx, 0.5f});
    Step();
    // Move and release are queued for the same frame and handled in order: the right box sees the
    // pointer pass over, the left one gets the release, and neither gets a click.
    engine->InjectPointer({PointerEvent::Kind::Move, rx, 0.5f});
    engine->InjectPointer({PointerEvent::Kind::Release, rx, 0.5f});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"left:down", "right:over", "left:up"}));
}

TEST_F(Input, InactiveAndMissedObjectsGetNothing) {
    GameObject* b = Box("b", {0, 0, 0}, 1);
    b->SetActive(false);
    engine->InjectTap(0.5f, 0.5f);
    // 0.01 of 450 is 4.5 units from the left edge, far outside the box, which spans 185 to 265.
    engine->InjectTap(0.01f, 0.01f);
    Step(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(Input, ButtonCallsItsHandlerOrByNameMethod) {
    int clicks = 0;
    GameObject* o = GameObject::Create("button", ui);
    // Covers the whole UI area, so a tap well off centre still hits the button.
    o->AddComponent<Collider>()->size = {450, 800};
    o->AddComponent<Button>()->onClick = [&] { ++clicks; };
    engine->InjectTap(0.2f, 0.7f);
    Step(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Input, LabelsDrawJapaneseTextAndTintsCoverTheScreen) {
    // 270 by 480 is 0.6 of the 450 by 800 UI, so a UI length times 0.6 gives pixels.
    SdlRenderer r(270, 480, false);
    ASSERT_TRUE(r.Ok());
    engine->SetRenderer(&r);
    Label* l = GameObject::Create("label", ui)->AddComponent<Label>();
    l->width = 420;
    l->height = 120;
    l->fontSize = 80;
    l->text = "[ff0000]金魚[-]";
    Step();
    // Some pixel of the label area is red.
    bool red = false;
    // Stops at the first red pixel. The label is 252 by 72 pixels around (135, 240), so this scan
    // stays close to its rectangle.
    for (float x = 20; x < 250 && !red; x += 2)
        for (float y = 200; y < 280 && !red; y += 2) {
            Color c = r.ReadPixel(x, y);
            red = c.r > 0.8f && c.g < 0.3f;
        }
    EXPECT_TRUE(red);
    EXPECT_EQ(Label::StripTags(l->text), "金魚");

    auto* tint = GameObject::Create("tint", ui)->AddComponent<ScreenTint>();
    tint->depth = 10;
    tint->color = {0, 0, 1, 1};
    Step();
    // The corner lies outside the label, so blue here comes from the tint reaching the screen's
    // edge.
    Color c = r.ReadPixel(5, 5);
    EXPECT_GT(c.b, 0.9f);
    std::string png = dataDir + "/shot.png";
    // The request is served by the next Step, so the file is checked only after it.
    engine->RequestScreenshot(png);
    Step();
    EXPECT_GT(FileSystem::Size(png), 100);
    // The renderer is a local, and the engine must not keep a pointer to it past this test.
    engine->SetRenderer(nullptr);
}

TEST_F(Input, AShrinkingLabelKeepsALongTextInsideItsRectangle) {
    SdlRenderer r(270, 480, false);
    ASSERT_TRUE(r.Ok());
    engine->SetRenderer(&r);
    Label* l = GameObject::Create("label", ui)->AddComponent<Label>();
    l->width = 200;
    l->height = 40;
    l->fontSize = 30;
    l->color = {1, 0, 0, 1};
    l->text = "No food left. Feed your davorevo!";
    // Red ink left and right of the rectangle's middle band (screen x outside 135 +- 60).
    auto inkOutside = [&] {
        for (float x = 0; x < 270; x += 1) {
            // The rectangle is 200 * 0.6 = 120 pixels wide, x 75 to 195. Skipping 71 to 199 leaves
            // about five pixels of slack for soft glyph edges.
            if (x > 70 && x < 200) continue;
            for (float y = 225; y < 255; y += 1) {
                Color c = r.ReadPixel(x, y);
                if (c.r > 0.6f && c.g < 0.3f) return true;
            }
        }
        return false;
    };
    Step();
    // Shows first that the text really overflows; without this the check after shrinking could
    // pass on a text that was always short enough.
    EXPECT_TRUE(inkOutside()) << "the plain label runs past its rectangle";
    l->shrinkToFit = true;
    Step();
    EXPECT_FALSE(inkOutside());
    engine->SetRenderer(nullptr);
}
