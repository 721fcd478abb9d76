// The settings panel in the running game: the scenes as shipped, taps on the real controls.
#include <gtest/gtest.h>

#include "../support/NamedDog.h"

#include "data/DBManagerBasicMst.h"
#include "data/ORMAccessMst.h"
#include "data/UserTestSupport.h"
#include "platform/Audio.h"
#include "platform/PreferenceStore.h"
#include "platform/Sqlite.h"
#include "shell/GameScene.h"
#include "shell/Scenes.h"
#include "shell/TitleManager.h"
#include "ui/ConfigManager.h"

using namespace Platform;

namespace {

// Carries a test through whole runs of the program: Boot reaches the title, IntoGame taps into the
// game scene, Panel opens the settings, and Restart ends one run and begins another on the same
// data. The order matters, since the panel is opened from a button in the game scene.
class ConfigPanelFlow : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        vqtest::ResetUserState();
        // Each test starts like a fresh process: no master holder from the one before.
        ORMAccessMst::objCreated = false;
        DBManagerBasicMst::objCreated = false;
        Boot();
        vqtest::NameTheDog();
    }
    // Volume and user state live outside the engine, so they are put back here and do not leak
    // into the next test.
    void TearDown() override {
        AudioListener::SetVolume(1);
        vqtest::ResetUserState();
        EngineTest::TearDown();
    }
    // Registers the scenes on the current engine, so it has to run again for each new one. A
    // failed ASSERT returns from this helper alone; the calling code carries on.
    void Boot() {
        RegisterScenes(*engine);
        engine->LoadSceneNow(BootSceneName);
        Step();
        ASSERT_EQ(engine->ActiveScene()->Name(), GameScene::Title);
    }
    // Quits like the window's close button, then starts the program again on the same data.
    void Restart() {
        engine->Quit();
        Step();
        // Destroys the old engine before the next one is made. Assigning the new one directly
        // would construct it while the old one still existed.
        engine.reset();
        // A new process starts with no holders registered.
        vqtest::ResetUserState();
        ORMAccessMst::objCreated = false;
        DBManagerBasicMst::objCreated = false;
        // Drops values held in memory, so a setting survives the restart only if quitting wrote it
        // out.
        PreferenceStore::Reload();
        // Back to full volume, so silence after the restart has to come from the stored switch.
        AudioListener::SetVolume(1);
        engine = std::make_unique<Engine>();
        Boot();
    }
    // The title gets 15 frames before the tap, the change of scene up to 600, and the game scene
    // 30 more to settle before a test touches its controls.
    void IntoGame() {
        Step(15);
        engine->InjectTap(0.5f, 0.5f);
        ASSERT_TRUE(StepUntil([&] { return engine->ActiveScene()->Name() == GameScene::Game; }, 600));
        Step(30);
        ASSERT_NE(UserSave::StatusCoin, -1);
    }
    // A tap on the middle of a control.
    void Tap(const std::string& name) {
        GameObject* o = engine->Find(name);
        ASSERT_NE(o, nullptr) << name;
        Vector2 p = WorldToScreen(o->transform().Position());
        // Converts pixels to the fractions of the screen that InjectTap takes; a control in the
        // middle gives 0.5, 0.5.
        engine->InjectTap(p.x / Engine::ScreenWidth(), p.y / Engine::ScreenHeight());
        Step(3);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result can
    // therefore be null, and callers that use it check first.
    ConfigManager* Panel() {
        Tap("ConfigButton");
        ConfigManager* cm = engine->FindObjectOfType<ConfigManager>();
        EXPECT_NE(cm, nullptr);
        return cm;
    }
};

TEST_F(ConfigPanelFlow, ATypedNameIsStillInTheDogTableAfterARestart) {
    IntoGame();
    ConfigManager* cm = Panel();
    ASSERT_NE(cm, nullptr);
    // Typed text is sent without naming a target, so the input must be selected before
    // OnTextTyped.
    Tap("NameInput");
    ASSERT_TRUE(cm->uiInput->IsSelected());
    TextInput::OnTextTyped("コロ");
    Step();
    EXPECT_TRUE(cm->nameButtonEffect->ActiveSelf());
    Tap("NameSet");
    EXPECT_EQ(cm->uiInputUILabel->text, "コロ");
    // After saving, the typed name equals the stored one and no longer counts as new.
    EXPECT_FALSE(cm->nameButtonEffect->ActiveSelf());

    Restart();
    IntoGame();
    EXPECT_EQ(UserSave::DogName, "コロ");
    // Reads the database file over a separate connection, so the name is proved to be on disk and
    // not just in the game's memory.
    SqliteConnection db(dataDir + "/databases/UserDatabase.db");
    EXPECT_EQ(std::get<std::string>(db.QueryScalar("SELECT dog_name FROM tbl_user_dog")), "コロ");
}

TEST_F(ConfigPanelFlow, SoundMutesAtOnceAndTheNextTitleIsSilent) {
    IntoGame();
    Panel();
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    Tap("Sound");
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    Tap("Close");
    Restart();
    // Two frames on the title are enough; the game scene is not entered, so the mute must be
    // applied before it.
    Step(2);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
}

TEST_F(ConfigPanelFlow, NoticeSwitchesSurviveAQuit) {
    IntoGame();
    ConfigManager* cm = Panel();
    ASSERT_NE(cm, nullptr);
    Tap("ConfigNoticeFoodSwitch");
    Tap("ConfigNoticeAquariumSellSwitch");
    EXPECT_FALSE(cm->fishFoodNotice->ActiveSelf());
    // The switches do not flush when pressed, so their survival depends on the quit inside
    // Restart.
    Restart();
    EXPECT_EQ(UserSave::KeyFishFoodNotice.Get(), 1);
    EXPECT_EQ(UserSave::KeyAquariumSellNotice.Get(), 1);
    // A switch that was not tapped keeps its 0, which shows that the taps hit just their own
    // controls.
    EXPECT_EQ(UserSave::KeyDogLoveNotice.Get(), 0);
}

} // namespace
