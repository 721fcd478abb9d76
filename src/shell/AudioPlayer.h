#pragma once
#include "platform/Object.h"
#include "shell/AudioManager.h"

// Plays one sound when its object is clicked.
class AudioPlayer : public Platform::Behaviour {
public:
    Audio audio = Audio::SeAllButton;

    void OnClick() { AudioManager::Play(audio); }
    void OnPointerClick() override { OnClick(); }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<AudioPlayer>(*this); }
};
