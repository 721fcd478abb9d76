/*
 * Keeps the settings panel and the stored player settings in step. The sound and notice switches
 * are stored as 0 for on and 1 for off. Button handlers write the stored value; the frame hook
 * reads the notice values back and shows or hides their marks, while the sound is applied at once.
 * The dog's name is written only when the player data is loaded. PreferenceFlushOnPause then saves
 * the store on pause and on quit.
 */
#include "ui/ConfigManager.h"

#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "platform/Audio.h"
#include "platform/PreferenceStore.h"

using namespace Platform;

namespace {
// The test looks reversed because 0 means on: a stored 0 shows the mark, and a tap that stores 1
// hides it at the next frame.
void ShowMark(const Ref<GameObject>& mark, const PrefInt& key) {
    if (GameObject* m = mark.Get()) m->SetActive(key.Get() == 0);
}
// 1 (off) turns on; any other value, an unexpected one such as 2 included, turns off.
void Toggle(const PrefInt& key) { key.Set(key.Get() == 1 ? 0 : 1); }
} // namespace

// Changes the volume and the picture together but stores nothing; the caller has to write the
// setting.
void ConfigManager::ShowSound(bool on) {
    AudioListener::SetVolume(on ? 1.0f : 0.0f);
    if (Sprite* s = soundUISprite.Get()) s->spriteName = on ? onSprite : offSprite;
}

void ConfigManager::OnEnabled() {
    if (Label* l = uiInputUILabel.Get()) {
        // Turned off because the player types this text: markup characters in it should show as
        // they are.
        l->supportEncoding = false;
        l->text = UserSave::DogName;
    }
    if (Label* l = generateIdUILabel.Get()) {
        l->supportEncoding = false;
        l->text = Utility::GenerateId.Get();
    }
    // SoundVolume is a switch and not a level: 0 gives full volume, any other value mutes.
    ShowSound(UserSave::SoundVolume.Get() == 0);
}

void ConfigManager::OnFrame() {
    if (GameObject* fx = nameButtonEffect.Get()) {
        const std::string value = uiInput ? uiInput->Value() : std::string();
        // The highlight shows while the typed name is neither empty nor the saved one, so it goes
        // out by itself after a successful save.
        fx->SetActive(!value.empty() && value != UserSave::DogName);
    }
    // The first mark stands for the whole set: a panel without it skips all five.
    if (!fishFoodNotice) return;
    ShowMark(fishFoodNotice, UserSave::KeyFishFoodNotice);
    ShowMark(fishDogLoveNotice, UserSave::KeyDogLoveNotice);
    ShowMark(fishFishGrowthNotice, UserSave::KeyFishGrowthNotice);
    ShowMark(aquariumFishNotice, UserSave::KeyAquariumFishNotice);
    ShowMark(aquariumSellNotice, UserSave::KeyAquariumSellNotice);
}

void ConfigManager::DogNameSetButton() {
    TextInput* input = uiInput.Get();
    if (!input || input->Value().empty()) return;
    // The save would be refused: the name and its label keep what is stored.
    if (UserSave::StatusCoin == -1 || !UserSave::IsDataBaseHave()) {
        Debug::LogWarning("ConfigManager: the dog's name cannot be saved before the player data is loaded");
        return;
    }
    // SaveDog takes no argument, so the new name has to be in place before the call.
    UserSave::DogName = input->Value();
    UserSave::SaveDog();
    if (Label* l = uiInputUILabel.Get()) l->text = UserSave::DogName;
}

// Any value other than 0 turns the sound on, so a stored 2 becomes 0 here, whereas Toggle would
// make it 1. ShowSound is called directly because the frame hook does not refresh the sound.
void ConfigManager::ConfigButtonSoundChange() {
    if (UserSave::SoundVolume.Get() != 0) {
        UserSave::SoundVolume.Set(0);
        ShowSound(true);
    } else {
        UserSave::SoundVolume.Set(1);
        ShowSound(false);
    }
}

void ConfigManager::ConfigButtonPushNotice() { Toggle(UserSave::KeyFishFoodNotice); }
void ConfigManager::ConfigButtonDogLovePushNotice() { Toggle(UserSave::KeyDogLoveNotice); }
void ConfigManager::ConfigButtonFishGrowthPushNotice() { Toggle(UserSave::KeyFishGrowthNotice); }
void ConfigManager::ConfigButtonAquariumFishPushNotice() { Toggle(UserSave::KeyAquariumFishNotice); }
void ConfigManager::ConfigButtonAquariumSellPushNotice() { Toggle(UserSave::KeyAquariumSellNotice); }

// ConfigPanel.cpp passes these names as plain strings, so both places must change together.
const MethodTable* ConfigManager::Methods() const {
    static const MethodTable table{
        {"DogNameSetButton", Method(&ConfigManager::DogNameSetButton)},
        {"ConfigButtonSoundChange", Method(&ConfigManager::ConfigButtonSoundChange)},
        {"ConfigButtonPushNotice", Method(&ConfigManager::ConfigButtonPushNotice)},
        {"ConfigButtonDogLovePushNotice", Method(&ConfigManager::ConfigButtonDogLovePushNotice)},
        {"ConfigButtonFishGrowthPushNotice", Method(&ConfigManager::ConfigButtonFishGrowthPushNotice)},
        {"ConfigButtonAquariumFishPushNotice", Method(&ConfigManager::ConfigButtonAquariumFishPushNotice)},
        {"ConfigButtonAquariumSellPushNotice", Method(&ConfigManager::ConfigButtonAquariumSellPushNotice)},
    };
    return &table;
}

void PreferenceFlushOnPause::OnAppPause(bool paused) {
    // Saves on the way into a pause; the resume call, with paused false, has nothing to write.
    if (paused) PreferenceStore::Save();
}

void PreferenceFlushOnPause::OnAppQuit() { PreferenceStore::Save(); }
