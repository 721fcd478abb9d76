// The modal dialog: drawn as widgets, pressed through its own buttons, replaced by a new show,
// and in front of every touch of the scene beneath.
#include <gtest/gtest.h>

#include "platform/ModalDialog.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Drives ModalDialog through its static calls with the widget host in place: a test shows a
// dialog, steps the engine so the buttons exist as scene objects, then taps them by object name or
// calls Press directly, and reads back IsOpen and Current. The open dialog is state shared by the
// whole process, so TearDown closes it while the engine still stands and nothing carries over into
// the next test. The last test swaps in a recording host and puts the widget host back at its end.
class Modal : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ModalDialog::UseHost(nullptr);  // the widget host
    }
    void TearDown() override {
        ModalDialog::Close();
        EngineTest::TearDown();
    }
    // A tap on the centre of the named object's touch area.
    void TapObject(const std::string& name) {
        GameObject* o = engine->Find(name);
        // ASSERT_NE leaves only this helper when the object is missing; the calling test runs on
        // and fails at its next check.
        ASSERT_NE(o, nullptr) << name;
        const Rect r = o->GetComponent<Collider>()->ScreenRect();
        // InjectTap takes fractions of the screen, so the centre in pixels is divided by the
        // screen size: x 100 with width 50 on a screen 500 wide gives 125 / 500 = 0.25.
        engine->InjectTap((r.x + r.width / 2) / Engine::ScreenWidth(), (r.y + r.height / 2) / Engine::ScreenHeight());
        Step(2);
    }
};

TEST_F(Modal, ATapOnAButtonClosesTheDialogThenRunsItsAction) {
    std::vector<std::string> log;
    ModalDialog::Show({.icon = "device_icon_alert", .title = "Check", .message = "App Exit?",
                       .buttons = {{"Yes", [&] { log.push_back("yes:" + std::to_string(ModalDialog::IsOpen())); }},
                                   {"No", [&] { log.push_back("no"); }}}});
    Step();
    ASSERT_NE(engine->Find("DialogButton1"), nullptr);
    EXPECT_EQ(engine->Find("DialogButton1")->FindChild("Label")->GetComponent<Label>()->text, "No");
    TapObject("DialogButton0");
    EXPECT_EQ(log, std::vector<std::string>{"yes:0"});  // already closed when the action runs
    EXPECT_FALSE(ModalDialog::IsOpen());
    EXPECT_EQ(engine->Find("DialogButton0"), nullptr);
}

TEST_F(Modal, TheShadeSwallowsTouchesMeantForTheScene) {
    GameObject* ui = CreateUIRoot();
    int sceneClicks = 0;
    GameObject* under = GameObject::Create("Under", ui);
    under->AddComponent<Collider>()->size = {450, 800};
    under->AddComponent<Button>()->onClick = [&] { ++sceneClicks; };
    ModalDialog::Show({.title = "Wait", .spinner = true});
    Step();
    engine->InjectTap(0.1f, 0.1f);
    Step(2);
    EXPECT_EQ(sceneClicks, 0);
    EXPECT_TRUE(ModalDialog::IsOpen());  // a spinner ends only by Close
    ModalDialog::Close();
    // The same tap as before, now counted once. This proves the point does lie on the button
    // beneath, so the earlier zero came from the dialog and not from a miss.
    engine->InjectTap(0.1f, 0.1f);
    Step(2);
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(Modal, ANewShowReplacesTheOpenDialogAndAnActionMayOpenTheNext) {
    int firstPressed = 0;
    ModalDialog::Show({.title = "First", .buttons = {{"A", [&] { ++firstPressed; }}}});
    // The action opens a dialog from inside the press that closes this one. It works only because
    // the close comes before the action; the other way round, the close would take "Third" down
    // with it.
    ModalDialog::Show({.title = "Second", .buttons = {{"B", [] { ModalDialog::Show({.title = "Third"}); }}}});
    Step();
    // Both shows came before a single step, yet only the button of "Second" may be found.
    ASSERT_EQ(engine->FindObjectsOfType<Button>().size(), 1u);
    TapObject("DialogButton0");
    EXPECT_EQ(firstPressed, 0);
    ASSERT_TRUE(ModalDialog::IsOpen());
    EXPECT_EQ(ModalDialog::Current()->title, "Third");
}

TEST_F(Modal, PressesThatMatchNoButtonDoNothing) {
    EXPECT_FALSE(ModalDialog::Press(0));  // nothing on show
    ModalDialog::Show({.title = "One", .buttons = {{"Only", {}}}});
    EXPECT_FALSE(ModalDialog::Press(1));
    EXPECT_FALSE(ModalDialog::Press("Other"));
    EXPECT_TRUE(ModalDialog::IsOpen());
    EXPECT_TRUE(ModalDialog::Press("Only"));  // an empty action only closes
    EXPECT_FALSE(ModalDialog::IsOpen());
}

TEST_F(Modal, TheRecordingHostKeepsEveryDialogAndItsReplacements) {
    RecordingDialogHost* rec = ModalDialog::UseRecordingHost();
    ModalDialog::Show({.title = "A"});
    ModalDialog::Show({.title = "B", .vertical = true});
    ModalDialog::Close();
    ASSERT_EQ(rec->shown.size(), 2u);
    EXPECT_TRUE(rec->shown[1].vertical);
    // The second Show closes "A" and the explicit Close ends "B", which makes two.
    EXPECT_EQ(rec->closes, 2);
    EXPECT_FALSE(ModalDialog::IsOpen());
    EXPECT_EQ(engine->Find("NativeDialog"), nullptr);  // draws nothing
    ModalDialog::UseHost(nullptr);
}

} // namespace
