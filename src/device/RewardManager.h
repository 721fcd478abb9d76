#pragma once
// The rewarded-video controller. The persistent main manager holds one for the pond and the
// roulette; from its creation on it keeps one video loading or loaded.
//
// Its actions are set by screens that end before it does, so each may name its owner: an action
// whose owner has ended is dropped instead of run. The reward comes only from a video watched to
// its end; a video closed before its end runs the error action, so the caller's guard lifts.
#include <functional>
#include <memory>
#include <string>

#include "platform/Object.h"

class RewardManager : public Platform::Behaviour {
public:
    // The rewarded-video unit ids at the ad service ("ads.rewardedUnitId"; iOS builds only).
    std::string adUnitId;
    std::string adUnitId_iOS;

    void OnCreated() override;
    void OnDestroyed() override;

    void RequestLoadAd();
    // Shows the loaded video; without one, starts a load and runs the error action.
    void Show();
    void SetAction(std::function<void()> action, const Platform::Object* owner = nullptr);
    void SetErrorAction(std::function<void()> action, const Platform::Object* owner = nullptr);
    bool HasAction() const { return static_cast<bool>(rewardedAction.run); }
    bool HasErrorAction() const { return static_cast<bool>(errorAction.run); }

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }

private:
    struct OwnedAction {
        std::function<void()> run;
        std::weak_ptr<Platform::LifeToken> owner;
        bool owned = false;
        // Runs it unless its owner has ended (then it is cleared).
        void Run();
    };
    void HandleReward();
    void HandleClose();

    OwnedAction rewardedAction;
    OwnedAction errorAction;
    bool showing = false;
    bool rewardedThisShow = false;
    int rewardedSubscription = 0;
    int closedSubscription = 0;
};
