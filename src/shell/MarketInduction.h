#pragma once
// The update prompt of the pond: once per run it asks the game server for the time and, when the
// server's version settings say this version should update, shows a dialog to the store page.
#include "platform/Object.h"

class MarketInduction : public Platform::Behaviour {
public:
    // The check ran to its end in this run.
    static inline bool ShowFlg = false;

    Platform::Ref<Platform::GameObject> dialogObject;
    Platform::Ref<Platform::GameObject> closeButton;

    // Whether a version should see the prompt (ServerAppVerLower <= version < ServerAppVer).
    static bool ShouldUpdate(int versionCode, int serverAppVer, int serverAppVerLower);

    void YesButton();
    void NoButton();
    void OnFirstFrame() override;
    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<MarketInduction>(*this);
    }

private:
    Platform::Routine Check();
};

// "OpenUrl": opens its link with the system (https and mailto only).
class OpenUrl : public Platform::Behaviour {
public:
    std::string url;
    void Open();
    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<OpenUrl>(*this); }
};

// Shows the object meant for Android (the desktop counts as Android) and hides the iOS one.
class PlatFomeHidden : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> androi_obj;
    Platform::Ref<Platform::GameObject> iOS_obj;
    void OnCreated() override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<PlatFomeHidden>(*this);
    }
};
