/*
 * Connects the rewarded-video service to two replaceable actions, one for a reward and one for an
 * error. Creation subscribes to the service's events and starts a load; Show puts up a loaded
 * video, and the reward and close events then decide which action runs. The flags showing and
 * rewardedThisShow carry the outcome from one event to the next, and a close starts the next load.
 */
#include "device/RewardManager.h"

#include "framework/Debug.h"
#include "platform/Config.h"
#include "platform/VideoAds.h"

void RewardManager::OwnedAction::Run() {
    if (!run) return;
    if (owned) {
        auto life = owner.lock();
        // The lock fails once the token is freed; alive also catches a token that still exists but
        // is marked as ended.
        if (!life || !life->alive) {
            run = nullptr;
            owned = false;
            return;
        }
    }
    // A copy: the action may replace itself.
    auto copy = run;
    copy();
}

void RewardManager::OnCreated() {
    if (adUnitId.empty()) adUnitId = Platform::Config::GetString("ads.rewardedUnitId");
    // Dropping the old subscriptions first keeps a repeated OnCreated from leaving two handlers
    // per event.
    Platform::RewardedVideo::Unsubscribe(rewardedSubscription);
    Platform::RewardedVideo::Unsubscribe(closedSubscription);
    Platform::Ref<RewardManager> self(this);
    rewardedSubscription = Platform::RewardedVideo::OnRewarded([self] {
        if (RewardManager* m = self.Get()) m->HandleReward();
    });
    closedSubscription = Platform::RewardedVideo::OnClosed([self] {
        if (RewardManager* m = self.Get()) m->HandleClose();
    });
    RequestLoadAd();
}

void RewardManager::OnDestroyed() {
    Platform::RewardedVideo::Unsubscribe(rewardedSubscription);
    Platform::RewardedVideo::Unsubscribe(closedSubscription);
    rewardedSubscription = closedSubscription = 0;
}

void RewardManager::RequestLoadAd() { Platform::RewardedVideo::Load(adUnitId); }

void RewardManager::Show() {
    if (Platform::RewardedVideo::IsLoaded()) {
        showing = true;
        // A reward event arriving after the previous close would leave this set; clearing it keeps
        // that reward from counting for the new show.
        rewardedThisShow = false;
        Platform::RewardedVideo::Show();
        return;
    }
    RequestLoadAd();
    errorAction.Run();
}

void RewardManager::SetAction(std::function<void()> action, const Platform::Object* owner) {
    // The owned flag is needed because an empty weak pointer alone can't tell an ended owner from
    // no owner; without an owner the action runs unconditionally.
    rewardedAction = {std::move(action), owner ? owner->Life() : nullptr, owner != nullptr};
}

void RewardManager::SetErrorAction(std::function<void()> action, const Platform::Object* owner) {
    errorAction = {std::move(action), owner ? owner->Life() : nullptr, owner != nullptr};
}

void RewardManager::HandleReward() {
    rewardedThisShow = true;
    rewardedAction.Run();
}

void RewardManager::HandleClose() {
    // The outcome is read before the flags are reset, and the reset comes before the action: an
    // error action that calls Show sets showing again, and a later reset would wipe that out.
    const bool unpaid = showing && !rewardedThisShow;
    showing = false;
    rewardedThisShow = false;
    RequestLoadAd();
    if (unpaid) {
        Debug::Log("RewardManager : the video was closed before its end; no reward");
        errorAction.Run();
    }
}
