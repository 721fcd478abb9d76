#pragma once
// A plain message to the player about the save: that it cannot be written (it stays up for
// the run), or that a damaged save was repaired (shown for a few seconds, once). Put one in
// any scene that plays with the player's data: StorageNotice::Create(uiRoot).
#include "platform/Object.h"
#include "platform/Widgets.h"

class StorageNotice : public Platform::Behaviour {
public:
    static constexpr const char* UnavailableKey = "StorageUnavailable";
    static constexpr const char* RepairedKey = "SaveRepaired";
    static constexpr float RepairedSeconds = 6.0f;

    // The notice on an object of its own under the scene's UI root.
    static StorageNotice* Create(Platform::GameObject* uiRoot);

    void OnFrame() override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<StorageNotice>(*this);
    }

    // The text on show ("" while hidden).
    std::string Shown() const;

private:
    void Show(const char* key, const char* fallback);
    void Hide();

    Platform::Ref<Platform::Sprite> panel_;
    Platform::Ref<Platform::Label> label_;
    bool unavailableShown_ = false;
    float repairedLeft_ = -1;
};
