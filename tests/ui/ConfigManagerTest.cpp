/*
 * Checks the settings panel against the state behind it: the dog's name in the user database, and
 * the sound and notice switches in the preference store. A test first prepares that state, then
 * shows the panel, presses its buttons by direct call or by name, and compares widgets with stored
 * values. Saving a name needs the user data to be loaded first, and one test leaves that out on
 * purpose to see the refusal. Reloading the preference store drops whatever was not flushed, which
 * is how tests tell memory from storage.
 */
#include <gtest/gtest.h>

#include "data/UserTestSupport.h"
#include "framework/Utility.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "ui/ConfigManager.h"
#include "ui/ConfigPanel.h"

using namespace Platform;

namespace {

// SetUp builds the panel but does not show it, which leaves each test room to set the values the
// panel reads when it appears.
class ConfigManagerTest : public vqtest::UserDbTest {
protected:
    void SetUp() override {
        UserDbTest::SetUp();
        GameObject* ui = CreateUIRoot();
        cm = AddConfigPanel(ui);
    }
    // The volume is global to the process, so a test that mutes would otherwise leave the next one
    // starting at 0.
    void TearDown() override {
        AudioListener::SetVolume(1);
        UserDbTest::TearDown();
    }
    // Activates the panel and runs a frame, so the work it does on appearing is finished before
    // the caller checks anything.
    void Show() {
        cm->gameObject()->SetActive(true);
        Step();
    }
    bool Highlight() const { return cm->nameButtonEffect->ActiveSelf(); }
    ConfigManager* cm = nullptr;
};

TEST_F(ConfigManagerTest, ShowingFillsTheLabelsAndAppliesTheSoundSwitch) {
    Loaded();
    UserSave::DogName = "ポチ";
    Utility::GenerateId.Set("u-123");
    // This value is a switch and runs opposite to its name: 1 mutes (volume 0, off sprite) and 0
    // plays (volume 1, on sprite). Each press flips it, here 1 to 0 and back to 1.
    UserSave::SoundVolume.Set(1);
    Show();
    EXPECT_EQ(cm->uiInputUILabel->text, "ポチ");
    EXPECT_EQ(cm->generateIdUILabel->text, "u-123");
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_EQ(cm->soundUISprite->spriteName, cm->offSprite);

    cm->ConfigButtonSoundChange();
    EXPECT_EQ(UserSave::SoundVolume.Get(), 0);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    EXPECT_EQ(cm->soundUISprite->spriteName, cm->onSprite);
    cm->ConfigButtonSoundChange();
    EXPECT_EQ(UserSave::SoundVolume.Get(), 1);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
}

TEST_F(ConfigManagerTest, TheNameButtonLightsOnlyForANewNonEmptyName) {
    Loaded();
    UserSave::DogName = "ポチ";
    Show();
    struct Case {
        const char* typed;
        bool lit;
    } cases[] = {{"", false}, {"ポチ", false}, {"タロ", true}};
    for (auto& c : cases) {
        cm->uiInput->SetValue(c.typed);
        // The typed text is compared with the saved name during a frame, so the highlight is read
        // after one.
        Step();
        EXPECT_EQ(Highlight(), c.lit) << c.typed;
    }
}

TEST_F(ConfigManagerTest, TheNameIsSavedAndAnEmptyOrUnsavableOneChangesNothing) {
    // Not loaded yet: the save would be refused, so nothing changes and the reason is logged.
    LogCapture logs;
    // A holder without loaded user data is the state in which saving is refused.
    CreateHolder();
    UserSave::DogName = "";
    Show();
    cm->uiInput->SetValue("ハナ");
    cm->DogNameSetButton();
    EXPECT_EQ(UserSave::DogName, "");
    EXPECT_EQ(cm->uiInputUILabel->text, "");
    EXPECT_TRUE(logs.Contains("cannot be saved"));

    UserSave::Initialize();
    cm->uiInput->SetValue("");
    cm->DogNameSetButton();
    // Compares the table with memory rather than with a fixed name, since the point is that an
    // empty entry leaves the two in agreement.
    EXPECT_EQ(Text("SELECT dog_name FROM tbl_user_dog"), UserSave::DogName);
    // A label with encoding on would take the bracketed part as markup. It must reach the table
    // and the screen unchanged.
    cm->uiInput->SetValue("[-]ハナ");
    cm->DogNameSetButton();
    EXPECT_EQ(Text("SELECT dog_name FROM tbl_user_dog"), "[-]ハナ");
    EXPECT_EQ(cm->uiInputUILabel->text, "[-]ハナ");
    EXPECT_FALSE(cm->uiInputUILabel->supportEncoding);  // shown as typed
}

TEST_F(ConfigManagerTest, NoticeSwitchesToggleShowTheirMarksAndNeverFlush) {
    Loaded();
    // This array, the method names and the marks below run in parallel: index i means the same
    // notice in all three, so a new notice has to go in at the same place in each.
    const PrefInt* keys[] = {&UserSave::KeyFishFoodNotice, &UserSave::KeyDogLoveNotice, &UserSave::KeyFishGrowthNotice,
                             &UserSave::KeyAquariumFishNotice, &UserSave::KeyAquariumSellNotice};
    // By name, as the panel's buttons call them.
    const char* press[] = {"ConfigButtonPushNotice", "ConfigButtonDogLovePushNotice", "ConfigButtonFishGrowthPushNotice",
                           "ConfigButtonAquariumFishPushNotice", "ConfigButtonAquariumSellPushNotice"};
    Ref<GameObject> ConfigManager::*marks[] = {&ConfigManager::fishFoodNotice, &ConfigManager::fishDogLoveNotice,
                                               &ConfigManager::fishFishGrowthNotice, &ConfigManager::aquariumFishNotice,
                                               &ConfigManager::aquariumSellNotice};
    // Writes the values as they stand before the changes, the baseline that the reload at the end
    // falls back to.
    PreferenceStore::Save();
    // A mark shows for 0 and is hidden for 1 or 2. A press turns 0 into 1, 1 into 0, and the
    // unexpected 2 into 1, so one press leaves all five at 1.
    for (int i = 0; i < 5; ++i) keys[i]->Set(i == 2 ? 2 : 0);  // 2: an unexpected value
    Show();
    for (int i = 0; i < 5; ++i) EXPECT_EQ((cm->*marks[i])->ActiveSelf(), i != 2) << i;
    for (int i = 0; i < 5; ++i) cm->gameObject()->SendMessage(press[i]);
    Step();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(keys[i]->Get(), 1) << i;
        EXPECT_FALSE((cm->*marks[i])->ActiveSelf()) << i;
    }
    cm->gameObject()->SendMessage(press[0]);
    EXPECT_EQ(keys[0]->Get(), 0);

    // Nothing reached storage: a reload reads what the last flush wrote.
    PreferenceStore::Reload();
    EXPECT_EQ(keys[0]->Get(), 0);
    // This key carries the proof: it was 1 in memory after a single press, so reading 0 means no
    // flush took place. The first key was pressed twice and would be 0 either way.
    EXPECT_EQ(keys[1]->Get(), 0);
}

TEST_F(ConfigManagerTest, APanelWithoutMarksStillToggles) {
    Loaded();
    // Takes away the mark that the refresh depends on; the stored switch must flip from 0 to 1 all
    // the same.
    cm->fishFoodNotice.Reset();
    Show();
    cm->ConfigButtonPushNotice();
    Step();
    EXPECT_EQ(UserSave::KeyFishFoodNotice.Get(), 1);
    EXPECT_TRUE(cm->fishDogLoveNotice->ActiveSelf());  // marks are not refreshed without the food mark
}

TEST_F(ConfigManagerTest, PausingOrQuittingTheSceneFlushesTheSwitches) {
    Step();
    UserSave::KeyDogLoveNotice.Set(1);
    engine->Pause(true);
    PreferenceStore::Reload();
    EXPECT_EQ(UserSave::KeyDogLoveNotice.Get(), 1);
    // Changed back before quitting, so the 0 read at the end cannot be what the pause had written.
    UserSave::KeyDogLoveNotice.Set(0);
    engine->Quit();
    PreferenceStore::Reload();
    EXPECT_EQ(UserSave::KeyDogLoveNotice.Get(), 0);
}

} // namespace
