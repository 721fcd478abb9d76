// The native dialog and menu bridges: what they hand the plugin, and the desktop stand-ins, which
// show our modal dialog and answer a press by a message to the named screen object.
#include <gtest/gtest.h>

#include "device/AlertDialog.h"
#include "device/AndroidMenu.h"
#include "device/DesktopDialogs.h"
#include "device/ProgressDialog.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "platform/Plugins.h"
#include "support/EngineFixture.h"

using namespace Morva::Android;
using Platform::PluginArgs;
using Platform::PluginValue;

namespace {

// The target of the messages. The bridges know it by object name and method name, and it writes
// down what arrived; Take also keeps the value sent along, while Positive and Finish have no use
// for one.
class Receiver : public Platform::Behaviour {
public:
    std::vector<std::string> calls;
    void Positive() { calls.push_back("Positive"); }
    void Take(std::string v) { calls.push_back("Take:" + v); }
    void Finish() { calls.push_back("Finish"); }
    const Platform::MethodTable* Methods() const override {
        // Built once and shared by every Receiver; being static, it outlives the call, so the
        // returned pointer stays valid.
        static const Platform::MethodTable t{{"Positive", Platform::Method(&Receiver::Positive)},
                                             {"Take", Platform::Method(&Receiver::Take)},
                                             {"Finish", Platform::Method(&Receiver::Finish)}};
        return &t;
    }
};

class NativeDialogs : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InstallDesktopDialogs();
        // From here dialogs go to a recording host, so a case can read the open one and press its
        // buttons without a window.
        rec = Platform::ModalDialog::UseRecordingHost();
        engine->RegisterScene("S", [](Platform::Scene&) {
            Platform::GameObject::Create("AlertDialog")->AddComponent<AlertDialog>();
            Platform::GameObject::Create("ProgressDialog")->AddComponent<ProgressDialog>();
            Platform::GameObject::Create("AndroidMenu")->AddComponent<AndroidMenu>();
            Platform::GameObject::Create("Receiver")->AddComponent<Receiver>();
        });
        engine->LoadSceneNow("S");
        receiver = engine->Find("Receiver");
    }
    void TearDown() override {
        InstallDesktopDialogs();
        Platform::ModalDialog::UseHost(nullptr);
        EngineTest::TearDown();
    }
    // Replaces a stand-in's method by one that keeps its arguments.
    void Capture(const std::string& cls, const std::string& method, bool isStatic) {
        auto d = *Platform::Plugins::Definition(cls);
        // A plugin class keeps static and instance methods in separate tables. The menu's "Show"
        // is static and the dialog's "show" is not, so the wrong flag would capture nothing.
        auto& table = isStatic ? d.statics : d.methods;
        table[method] = [this](const PluginArgs& a) {
            captured.push_back(a);
            return PluginValue{};
        };
        Platform::Plugins::Install(cls, d);
    }
    Receiver* Calls() { return receiver->GetComponent<Receiver>(); }

    Platform::RecordingDialogHost* rec = nullptr;
    Platform::GameObject* receiver = nullptr;
    std::vector<PluginArgs> captured;
};

// std::get throws when the value holds another type, so an argument of the wrong type fails the
// case instead of being converted.
std::string S(const PluginValue& v) { return std::get<std::string>(v); }

} // namespace

// The sixteen are the icon, title and message, then four values for each of three buttons, then
// the joined extra values: 1 + 2 + 12 + 1. The order is fixed, so an absent button must still fill
// its four places or those after it would shift.
TEST_F(NativeDialogs, TheAlertDialogSendsSixteenValuesWithEmptyPlacesForAMissingButton) {
    Capture("com.talvern.utility.Dialog", "show", false);
    AlertDialog::Paramater p(R::drawable::ic_menu_revert, "T", "M",
                             AlertDialog::Paramater::Button("Yes", receiver, "Positive", "1"), std::nullopt,
                             AlertDialog::Paramater::Button("No", nullptr, "", ""), {"a", std::nullopt, "b"});
    AlertDialog::Show(&p);
    // A null parameter sends nothing, which the single captured call below confirms.
    AlertDialog::Show(nullptr);
    ASSERT_EQ(captured.size(), 1u);
    const PluginArgs& a = captured[0];
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(std::get<int>(a[0]), 17301580);
    // These are arguments 1 to 15. The middle button was left out and fills 7 to 10 with empty
    // texts; "No" starts at 11, and its null object becomes an empty name.
    const std::vector<std::string> rest{"T", "M", "Yes", "Receiver", "Positive", "1", "", "", "", "",
                                        "No", "", "", "", "a__b"};
    for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(S(a[i + 1]), rest[i]) << "argument " << i + 1;
}

// An absent value adds one underscore, and a present one gets an underscore in front when
// something stands before it. So "a", absent, "b" grows from a to a_ to a__b, and a leading absent
// value gives __a.
TEST_F(NativeDialogs, ExtraValuesJoinWithAPlaceForEachAbsentOne) {
    using P = AlertDialog::Paramater::Params;
    const std::vector<std::pair<P, std::string>> cases{
        {{}, ""}, {{"a"}, "a"}, {{"a", std::nullopt, "b"}, "a__b"}, {{std::nullopt, "a"}, "__a"}, {{"a", "b"}, "a_b"}};
    for (const auto& [params, joined] : cases) EXPECT_EQ(AlertDialog::JoinParams(params), joined);
}

// The whole way back: the press finds the object by its name, looks up the method in its table and
// passes the button's value, so "v1" ends as "Take:v1". The dialog is closed afterwards.
TEST_F(NativeDialogs, APressReachesTheNamedObjectWithTheButtonValue) {
    AlertDialog::Paramater p(R::drawable::ic_dialog_alert, "Check", "App Exit?",
                             AlertDialog::Paramater::Button("Yes", receiver, "Take", "v1"), std::nullopt,
                             AlertDialog::Paramater::Button("No", receiver, "Positive", ""), {});
    AlertDialog::Show(&p);
    ASSERT_NE(rec->Current(), nullptr);
    EXPECT_EQ(rec->Current()->icon, "device_icon_alert");
    ASSERT_EQ(rec->Current()->buttons.size(), 2u);  // the neutral one has no text
    EXPECT_TRUE(Platform::ModalDialog::Press("Yes"));
    EXPECT_EQ(Calls()->calls, std::vector<std::string>{"Take:v1"});
    EXPECT_EQ(rec->Current(), nullptr);
}

TEST_F(NativeDialogs, AButtonWhoseObjectIsGoneLogsAndDoesNothing) {
    AlertDialog::Paramater p(R::drawable::none, "T", "", AlertDialog::Paramater::Button("Yes", receiver, "Positive", ""),
                             std::nullopt, std::nullopt, {});
    AlertDialog::Show(&p);
    EXPECT_EQ(rec->Current()->icon, "");
    // The dialog was handed the object's name and not a pointer, so destroying the object while it
    // is open leaves nothing dangling; the later lookup just finds nobody.
    Platform::Engine::DestroyImmediate(receiver);
    Platform::LogCapture log;
    // Press answers true because the button exists, even though its message reaches no one.
    EXPECT_TRUE(Platform::ModalDialog::Press(0));
    EXPECT_TRUE(log.Contains("no screen object \"Receiver\""));
}

// Zero means no icon and gives an empty sprite name. A number without a picture of its own, here
// 17301555, falls back to the alert.
TEST_F(NativeDialogs, IconsMapToOurArtAndUnknownValuesShowTheAlert) {
    const std::vector<std::pair<int, std::string>> cases{{0, ""},
                                                         {17301543, "device_icon_alert"},
                                                         {17301580, "device_icon_revert"},
                                                         {17301504, "device_icon_frame"},
                                                         {17301555, "device_icon_alert"}};
    for (const auto& [icon, sprite] : cases) EXPECT_EQ(DialogIconSprite(icon), sprite) << icon;
}

TEST_F(NativeDialogs, TheProgressDialogIsAModalSpinnerUntilClosed) {
    ProgressDialog::Show(R::drawable::ic_dialog_alert, "Store", "Please wait");
    EXPECT_TRUE(ProgressDialog::IsShow());
    ASSERT_NE(rec->Current(), nullptr);
    EXPECT_TRUE(rec->Current()->spinner);
    // With no buttons the player cannot dismiss it; it stays until the program calls Close.
    EXPECT_TRUE(rec->Current()->buttons.empty());
    ProgressDialog::Close();
    EXPECT_FALSE(ProgressDialog::IsShow());
    EXPECT_EQ(rec->Current(), nullptr);
    // Without the bridge's object nothing changes.
    ProgressDialog::Show(R::drawable::none, "", "");
    Platform::Engine::DestroyImmediate(engine->Find("ProgressDialog"));
    ProgressDialog::Close();
    // Close needs the bridge's object to reach the plugin. With that destroyed, the flag and the
    // dialog both stay as they were.
    EXPECT_TRUE(ProgressDialog::IsShow());
    EXPECT_NE(rec->Current(), nullptr);
}

// Each text holds one field of all entries, joined by underscores. In the first case "Quit" has no
// icon, so the icons start with an empty place: "_17301580". An entry that is absent altogether
// takes no place, so "A" in the last case stands without a leading underscore.
TEST_F(NativeDialogs, MenuEntriesJoinIntoFourTexts) {
    Platform::GameObject* menuObject = Platform::GameObject::Create("Menu");
    struct Case {
        std::vector<std::optional<AndroidMenu::Item>> items;
        AndroidMenu::Joined joined;
    };
    const std::vector<Case> cases{
        {{AndroidMenu::Item{"Quit", R::drawable::none, menuObject, "Finish"},
          AndroidMenu::Item{"Back", R::drawable::ic_menu_revert, nullptr, ""}},
         {"Quit_Back", "_17301580", "Menu_", "Finish_"}},
        {{std::nullopt, std::nullopt}, {"", "", "", ""}},
        {{std::nullopt, AndroidMenu::Item{"A", R::drawable::none, nullptr, "m"}}, {"A", "", "", "m"}},
    };
    Capture("com.talvern.utility.MenuActivity", "Show", true);
    for (const auto& c : cases) {
        // The captured calls pile up over the table, so they are emptied before each menu is
        // opened.
        captured.clear();
        AndroidMenu::Open(c.items);
        ASSERT_EQ(captured.size(), 1u);
        const PluginArgs& a = captured[0];
        EXPECT_EQ(S(a[0]), c.joined.texts);
        EXPECT_EQ(S(a[1]), c.joined.icons);
        EXPECT_EQ(S(a[2]), c.joined.targets);
        EXPECT_EQ(S(a[3]), c.joined.methods);
        // The last argument is the same sign that joins the four texts.
        EXPECT_EQ(S(a[4]), "_");
    }
}

// Label, object and method are matched by position. "Back" has no object but keeps its empty
// place, so "Take" still finds the third object, and the first receiver hears nothing.
TEST_F(NativeDialogs, MenuEntryKCallsMethodKOnObjectK) {
    Platform::GameObject* other = Platform::GameObject::Create("Other");
    other->AddComponent<Receiver>();
    AndroidMenu::Open({AndroidMenu::Item{"Quit", R::drawable::none, receiver, "Finish"},
                       AndroidMenu::Item{"Back", R::drawable::ic_menu_revert, nullptr, ""},
                       AndroidMenu::Item{"Take", R::drawable::none, other, "Positive"}});
    ASSERT_NE(rec->Current(), nullptr);
    EXPECT_TRUE(rec->Current()->vertical);
    ASSERT_EQ(rec->Current()->buttons.size(), 3u);
    EXPECT_TRUE(Platform::ModalDialog::Press("Take"));
    EXPECT_TRUE(Calls()->calls.empty());
    EXPECT_EQ(other->GetComponent<Receiver>()->calls, std::vector<std::string>{"Positive"});
    // "Back" has no target: it only closes.
    AndroidMenu::Open({AndroidMenu::Item{"Quit", R::drawable::none, receiver, "Finish"},
                       AndroidMenu::Item{"Back", R::drawable::ic_menu_revert, nullptr, ""}});
    EXPECT_TRUE(Platform::ModalDialog::Press("Back"));
    EXPECT_TRUE(Calls()->calls.empty());
    // A menu of empty entries shows nothing.
    AndroidMenu::Open({AndroidMenu::Item{}, AndroidMenu::Item{}});
    // Entries without a label make no buttons, and a menu without buttons is not opened.
    EXPECT_EQ(rec->Current(), nullptr);
}

TEST_F(NativeDialogs, WithoutTheBridgeObjectNothingIsShown) {
    Platform::Engine::DestroyImmediate(engine->Find("AlertDialog"));
    Platform::Engine::DestroyImmediate(engine->Find("AndroidMenu"));
    AlertDialog::Paramater p;
    AlertDialog::Show(&p);
    AndroidMenu::Open({AndroidMenu::Item{"Quit", R::drawable::none, receiver, "Finish"}});
    // Looks at the list of shown dialogs and not just at the current one, so nothing may have been
    // opened in between either.
    EXPECT_TRUE(rec->shown.empty());
}
