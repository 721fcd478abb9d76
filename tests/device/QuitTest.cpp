// The back key's quit dialog, the menu key's quit menu and the window's close button: each ends
// the game only through the quit hooks, and only when the player says so.
#include <gtest/gtest.h>

#include "device/AdController.h"
#include "device/AdManager.h"
#include "device/AndroidButtonDialogQuit.h"
#include "device/AndroidButtonMenuQuit.h"
#include "device/DesktopDialogs.h"
#include "device/DesktopPlugins.h"
#include "device/DeviceObjects.h"
#include "platform/Config.h"
#include "platform/Keys.h"
#include "platform/ModalDialog.h"
#include "platform/PreferenceStore.h"
#include "platform/UserData.h"
#include "support/EngineFixture.h"

using namespace Morva::Android;
using Platform::KeyCode;
using Platform::Keys;

namespace {

// Stands for the save: it hears the quit.
class QuitProbe : public Platform::Behaviour {
public:
    // Static, so a test can read the count without finding the probe's object. SetUp sets it back
    // to zero, or quits from an earlier test would be counted.
    static inline int quits = 0;
    void OnAppQuit() override { ++quits; }
};

// Fixture with two scenes. Boot holds just the AndroidManager, and Game adds the quit probe, the
// dialog bridges and the quit watchers. Each test starts in Boot and calls LoadGame when it needs
// the watchers. Dialogs go to a recording host, so a test reads them through rec and answers them
// with ModalDialog::Press.
class Quit : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Config::Clear();
        InstallDesktopPlugins();
        InstallDesktopDialogs();
        UserData::AJC.reset();
        Keys::Clear();
        QuitProbe::quits = 0;
        rec = Platform::ModalDialog::UseRecordingHost();
        // Boot has to be loaded before Game: the manager made here persists into the later scenes,
        // and the quit menu's answer goes through it.
        engine->RegisterScene("Boot", [](Platform::Scene&) { AddAndroidManager(); });
        engine->RegisterScene("Game", [](Platform::Scene&) {
            // The probe lives in Game alone, so a quit from Boot is not counted and has to be
            // checked with QuitRequested.
            Platform::GameObject::Create("Probe")->AddComponent<QuitProbe>();
            AddDialogBridges();
            AddQuitWatchers();
        });
        engine->LoadSceneNow("Boot");
        Step();
    }
    void TearDown() override {
        // Keys, configuration, dialog host and AJC are global state and would otherwise leak into
        // the next test.
        Keys::Clear();
        Platform::Config::Clear();
        Platform::ModalDialog::UseHost(nullptr);
        UserData::AJC.reset();
        EngineTest::TearDown();
    }
    void LoadGame() {
        engine->LoadSceneNow("Game");
        Step();
    }
    void Press(KeyCode key) {
        Keys::Press(key);
        // The extra frames let a watcher notice the key and the dialog reach the host before the
        // test looks at it.
        Step(2);
    }
    Platform::RecordingDialogHost* rec = nullptr;
};

} // namespace

TEST_F(Quit, TheBackKeyShowsTheQuitDialogInTheDevicesLanguage) {
    struct Case {
        const char* country;
        const char* title;
        const char* yes;
    } cases[] = {{"JP", "確認", "はい"}, {"jp", "確認", "はい"}, {"US", "Check", "Yes"}, {"", "Check", "Yes"}};
    LoadGame();
    for (const auto& c : cases) {
        // The scene was loaded before the loop, so each change of country must take effect without
        // loading it again.
        Platform::Config::Set("device.countryCode", c.country);
        // Steps run at 60 a second, so 70 of them are about 1.17 s, past the one second in which a
        // watcher takes no new key action.
        Step(70);  // the last action's second is over
        Press(KeyCode::Escape);
        ASSERT_NE(rec->Current(), nullptr) << c.country;
        EXPECT_EQ(rec->Current()->title, c.title) << c.country;
        ASSERT_EQ(rec->Current()->buttons.size(), 2u);
        EXPECT_EQ(rec->Current()->buttons[0].text, c.yes);
        Platform::ModalDialog::Press(1);  // "No"
        EXPECT_FALSE(engine->QuitRequested());
    }
    EXPECT_EQ(QuitProbe::quits, 0);
}

TEST_F(Quit, YesQuitsThroughTheQuitHooks) {
    Platform::Config::Set("device.countryCode", "US");
    LoadGame();
    Press(KeyCode::Escape);
    ASSERT_TRUE(Platform::ModalDialog::Press("Yes"));
    EXPECT_TRUE(engine->QuitRequested());
    // Exactly one: the quit must reach the hooks, and must not reach them twice.
    EXPECT_EQ(QuitProbe::quits, 1);
}

TEST_F(Quit, TheCloseButtonQuitsAtOnceWhereNoWatcherIs) {
    // The result says whether a watcher took the request. False means nobody did and the quit goes
    // ahead; in the Game scene it is true and a dialog follows.
    EXPECT_FALSE(RequestClose());  // the boot scene has none
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_TRUE(rec->shown.empty());
}

TEST_F(Quit, TheCloseButtonIsAForcedActionOfTheScenesWatcher) {
    LoadGame();
    Press(KeyCode::Escape);
    Platform::ModalDialog::Press(1);
    // Asked 0.3 s after a key action, the forced one waits out the second.
    Step(18);
    // The dialog of the key press is already in the list, so the checks below compare against this
    // count and not against zero.
    const size_t before = rec->shown.size();
    EXPECT_TRUE(RequestClose());
    // Counted from the key press, Press took 2 frames and the wait 18, so this step ends at frame
    // 50, about 0.83 s, and nothing may show yet. The next 15 frames reach frame 65, about 1.08 s,
    // and the delayed dialog must be there. So a forced request inside the second is held back,
    // not dropped.
    Step(30);
    EXPECT_EQ(rec->shown.size(), before);
    Step(15);
    EXPECT_EQ(rec->shown.size(), before + 1);
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_EQ(QuitProbe::quits, 0);
}

TEST_F(Quit, TheMenuKeyOpensQuitAndBackAndQuitEndsTheGame) {
    LoadGame();
    Press(KeyCode::Menu);
    ASSERT_NE(rec->Current(), nullptr);
    ASSERT_EQ(rec->Current()->buttons.size(), 2u);  // the four padded entries show nothing
    EXPECT_TRUE(rec->Current()->vertical);
    EXPECT_TRUE(Platform::ModalDialog::Press(1));  // back
    EXPECT_FALSE(engine->QuitRequested());
    // Without this wait the second menu press would fall into the second after the first one and
    // open nothing.
    Step(70);
    Press(KeyCode::Menu);
    EXPECT_TRUE(Platform::ModalDialog::Press(0));  // quit, through the persistent AndroidManager
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(QuitProbe::quits, 1);
}

TEST_F(Quit, AQuitMenuWithoutEntriesShowsNothing) {
    LoadGame();
    auto* menu = engine->Find("AndroidButtonMenuQuit")->GetComponent<AndroidButtonMenuQuit>();
    // Emptied after the scene is loaded and has run a frame, so the key press finds no entries at
    // all.
    menu->item.clear();
    Press(KeyCode::Menu);
    EXPECT_TRUE(rec->shown.empty());
    // The usual list is two shown entries and four padded ones, six in all. Seven is the shortest
    // list beyond that, and Pad must not cut it down.
    menu->item.resize(7);
    menu->Pad();
    EXPECT_EQ(menu->item.size(), 7u);  // a longer list is left alone
}

// The exit dialog ad and the quit dialog share Escape and the close button: the ad takes them
// only while its row is in use, and one press never
// opens two dialogs.
TEST_F(Quit, OneBackPressOpensTheExitDialogAdWhereItsRowIsInUseElseTheQuitDialog) {
    using Morva::AdTable;
    using Morva::Android::Ad::AdController;
    using Morva::Android::Ad::AdManager;
    // The two cases differ in the row id alone, so that id decides which dialog answers. The
    // message tells them apart: "Leave now?" belongs to the ad and "App Exit?" to the quit dialog.
    struct Case {
        const char* name;
        int rowId;
        int weight;
        const char* message;
    } cases[] = {
        {"exit dialog row", 4, 100, "Leave now?"},
        {"no exit dialog row", 1, 100, "App Exit?"},
    };
    Platform::Config::Set("device.countryCode", "US");
    engine->RegisterScene("Aquarium", [](Platform::Scene&) {
        Platform::GameObject::Create("AdManager")->AddComponent<AdManager>();
        auto* ad = Platform::GameObject::Create("AdEscapeDialog")->AddComponent<AdController>();
        ad->adSetting = Morva::AdSetting::ExitDialog;
        ad->adType = AdController::AdType::Dialog;
        ad->load = true;
        ad->onClick = false;
        ad->applicationQuit = ad->openUrl = true;
        ad->keyCode = KeyCode::Escape;
        // Both languages get the same texts, so the outcome does not hang on which one is picked.
        for (auto* d : {&ad->alertDialogJapanese, &ad->alertDialogEnglish}) {
            d->title = "Check";
            d->message = "Leave now?";
            d->positiveButton = AdController::AlertDialog::Button{"Yes", "AdEscapeDialog", "Positive", ""};
            d->neutralButton = AdController::AlertDialog::Button{"", "AdEscapeDialog", "Neutral", ""};
            d->negativeButton = AdController::AlertDialog::Button{"No", "", "", ""};
        }
        AddDialogBridges();
        AddQuitWatchers();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager's state and the controller list are static and outlive a scene. They are
        // cleared first, then the table and connection state are set, and the scene is loaded last
        // so that its components start with this case's values.
        AdManager::ResetForTests();
        AdController::AdControllerList.clear();
        Platform::PreferenceStore::DeleteKey(AdManager::OldAdTableKey);  // the last case's device copy
        AdManager::AdTable = AdTable({AdTable::Status(c.rowId, 1, c.weight, 0, 0, 0, 0, "https://velloquin.example.org/more",
                                                      "More", "", "", "")});
        AdManager::IsConnect = true;
        engine->LoadSceneNow("Aquarium");
        Step(70);  // the placement has loaded and every watcher's second is over
        // Forgets whatever was shown during loading, so the sizes 1 and 2 below count just the key
        // press and the close request.
        rec->shown.clear();
        Press(KeyCode::Escape);
        ASSERT_EQ(rec->shown.size(), 1u);
        // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
        // The dialog may carry more text after the message.
        EXPECT_EQ(rec->shown[0].message.rfind(c.message, 0), 0u) << rec->shown[0].message;
        Platform::ModalDialog::Press("No");
        // Lets the second after the key action run out, so that the close request is answered
        // within two frames and not held back.
        Step(70);
        EXPECT_TRUE(RequestClose());
        Step(2);
        ASSERT_EQ(rec->shown.size(), 2u);
        EXPECT_EQ(rec->shown[1].message.rfind(c.message, 0), 0u) << rec->shown[1].message;
        Platform::ModalDialog::Press("No");
        EXPECT_FALSE(engine->QuitRequested());
    }
    // Cleared once more, because the last case's table and controllers would reach the tests that
    // follow.
    AdManager::ResetForTests();
    AdController::AdControllerList.clear();
}
