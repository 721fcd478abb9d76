#pragma once
// Reward handlers of a video plugin, each reached by the plugin's message with its event text.
// The next and stage buttons give one life on an approved reward while lives are missing; the
// end button does nothing.
#include <string>

#include "aquarium/LifeManager.h"
#include "platform/Object.h"

class UnityAdsNextButton : public Platform::Behaviour {
public:
    void onAppLovinEventReceived(const std::string& ev) {
        if (ev.find("REWARDAPPROVEDINFO") != std::string::npos && LifeManager::Life.Get() <= 4)
            LifeManager::Life.Set(LifeManager::Life.Get() + 1);
    }
    const Platform::MethodTable* Methods() const override {
        static const Platform::MethodTable t{
            {"onAppLovinEventReceived", Platform::Method(&UnityAdsNextButton::onAppLovinEventReceived)}};
        return &t;
    }
};

class UnityAdsStageButton : public UnityAdsNextButton {};

class UnityAdsEndButton : public Platform::Behaviour {
public:
    void onAppLovinEventReceived(const std::string&) {}
};
