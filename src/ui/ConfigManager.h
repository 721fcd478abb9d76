#pragma once
// The settings panel: the dog's name, the user id, the sound switch and the five notice switches.
// Every choice goes to the player state; no button flushes the preference store.
#include <string>

#include "platform/TextInput.h"
#include "platform/Widgets.h"

class ConfigManager : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<ConfigManager>(*this); }

    Platform::Ref<Platform::TextInput> uiInput;
    Platform::Ref<Platform::Label> uiInputUILabel;
    Platform::Ref<Platform::GameObject> nameButtonEffect;
    Platform::Ref<Platform::Label> generateIdUILabel;
    Platform::Ref<Platform::Sprite> soundUISprite;
    std::string onSprite = "config_sound_on";
    std::string offSprite = "config_sound_off";
    Platform::Ref<Platform::GameObject> fishFoodNotice;
    Platform::Ref<Platform::GameObject> fishDogLoveNotice;
    Platform::Ref<Platform::GameObject> fishFishGrowthNotice;
    Platform::Ref<Platform::GameObject> aquariumFishNotice;
    Platform::Ref<Platform::GameObject> aquariumSellNotice;

    void DogNameSetButton();
    void ConfigButtonSoundChange();
    void ConfigButtonPushNotice();
    void ConfigButtonDogLovePushNotice();
    void ConfigButtonFishGrowthPushNotice();
    void ConfigButtonAquariumFishPushNotice();
    void ConfigButtonAquariumSellPushNotice();

    // Each showing of the panel.
    void OnEnabled() override;
    void OnFrame() override;
    const Platform::MethodTable* Methods() const override;

private:
    void ShowSound(bool on);
};

// Until the pond's and the aquarium's own saves exist: pausing or quitting the scene flushes the
// preference store, so that no switch of the settings panel is lost.
class PreferenceFlushOnPause : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<PreferenceFlushOnPause>(*this);
    }
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
};
