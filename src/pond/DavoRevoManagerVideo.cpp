// The pond's rewarded video (the offer after an egg press, the gift a watched video pays) and the
// review prompt.
#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "device/RewardManager.h"
#include "framework/Debug.h"
#include "framework/WeightedDraw.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "pond/DavoRevoManager.h"
#include "shell/MainManager.h"
#include "ui/DialogOpenClose.h"

using namespace Platform;

namespace {

// Switching off first makes an already active object go through activation again; a null object is
// ignored.
void Restart(GameObject* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

// A dialog with a DialogOpenClose opens through it; one without is simply activated.
void OpenDialog(GameObject* d) {
    if (!d) return;
    if (auto* oc = d->GetComponent<DialogOpenClose>()) oc->Open();
    else d->SetActive(true);
}

// The active test keeps Tap from reaching a dialog that is already closed.
void CloseDialog(GameObject* d) {
    if (!d || !d->ActiveSelf()) return;
    if (auto* oc = d->GetComponent<DialogOpenClose>()) oc->Tap();
    else d->SetActive(false);
}

} // namespace

void DavoRevoManager::VideoJudge() {
    auto show = [this] {
        // The debug path gets here without the budget test below, so the clamp keeps a negative
        // budget off the label.
        if (Label* l = videoRestNumUILabel.Get()) l->text = std::to_string(std::max(0, NGUILifeRepairManager::LifeWatchLimit.Get()));
        OpenDialog(videoDialog.Get());
    };
    if (VideoDebug) {
        show();
        return;
    }
    if (NGUILifeRepairManager::LifeWatchLimit.Get() <= 0) return;
    // c tickets of "offer" among 100 (all of them from 100 up).
    const std::int64_t c = ServerKeyGet::ServerVideoCoolTimeBoost.Get();
    if (c >= 100 || (c > 0 && Morva::WeightedDraw::Draw({c}, 100) == 0)) show();
}

void DavoRevoManager::VideoShow() {
    MainManager* mm = MainManager::instanceS.Get();
    RewardManager* rm = mm ? mm->rewardManager.Get() : nullptr;
    if (!rm) {
        Debug::Log("DavoRevoManager.VideoShow : no main manager; the video is not offered");
        return;
    }
    // The actions can run after this call has returned, so they hold a Ref and do nothing if the
    // pond is gone by then.
    Ref<DavoRevoManager> self(this);
    // Our own error action: one an earlier caller left must not run for the pond.
    rm->SetErrorAction(
        [self] {
            Debug::Log("DavoRevoManager.VideoShow : no video was watched; no gift");
            if (DavoRevoManager* d = self.Get()) CloseDialog(d->videoDialog.Get());
        },
        this);
    rm->SetAction(
        [self] {
            if (DavoRevoManager* d = self.Get()) d->GetItem();
        },
        this);
    // Both actions are in place before the video starts, so an outcome reported at once still
    // finds them.
    rm->Show();
}

// Pays nothing yet: it arms a one-second countdown that VideoResultCheck finishes, and records the
// debt in case the app stops in between.
void DavoRevoManager::GetItem() {
    VideoGiftFlg = true;
    VideoGiftTimer = 1;
    Restart(effectItemHaste.Get());
    // The debug path can offer a video with no budget left; the test stops the count from going
    // below zero.
    if (NGUILifeRepairManager::LifeWatchLimit.Get() > 0)
        NGUILifeRepairManager::LifeWatchLimit.Set(NGUILifeRepairManager::LifeWatchLimit.Get() - 1);
    // The owed gift and the spent budget reach the disk together.
    VideoGiftPending.Set(1);
    PreferenceStore::Save();
}

// Rearms the countdown for a gift still marked as owed. The budget is left alone because GetItem
// already spent it, and a countdown in progress is not restarted.
void DavoRevoManager::VideoGiftResume() {
    if (VideoGiftPending.Get() == 0 || VideoGiftFlg) return;
    Debug::Log("DavoRevoManager : a watched video's gift was not paid yet; it is paid now");
    VideoGiftFlg = true;
    VideoGiftTimer = 1;
}

void DavoRevoManager::VideoResultCheck() {
    if (!VideoGiftFlg) return;
    VideoGiftTimer -= Time::DeltaTime();
    if (VideoGiftTimer >= 0) return;
    // A resumed gift skips GetItem, which normally starts this effect, so it is started here if it
    // is not showing.
    if (GameObject* e = effectItemHaste.Get(); e && !e->ActiveSelf()) Restart(e);
    // The flag is up just for this call, so later egg presses do not count as the video's.
    eggVideoFlg = true;
    EggGenerateButton();
    eggVideoFlg = false;
    // A rest time below zero meets the growth limits in Fish::GrowthCheck. This follows the egg
    // call so that a fish added there is covered too.
    for (const Ref<Fish>& f : fishList)
        if (f) f->growthRestTime = -1;
    if (GameObject* v = videoDialog.Get()) v->SetActive(false);
    // Fish are saved before the debt is cleared: a stop in between pays the gift again instead of
    // losing it.
    for (const Ref<Fish>& f : fishList)
        if (f) UserSave::SaveFish(*f);
    VideoGiftFlg = false;
    VideoFlg = false;
    VideoGiftPending.Set(0);
    PreferenceStore::Save();
}

void DavoRevoManager::ResultVideoJudge() {
    if (resultVideoShown) return;
    const std::vector<std::int64_t> w{ServerKeyGet::ServerUnityAds1.Get(), ServerKeyGet::ServerAppLovin1.Get(),
                                      ServerKeyGet::ServerAdColony1.Get(), ServerKeyGet::ServerChartboost1.Get()};
    if (Morva::WeightedDraw::Draw(w, 100) == 1) resultVideoShown = true;
}

// Returns true when the review dialog was requested. Calls with fewer than three fish kinds do not
// count. With ServerRateIncentiveAgain at 5 and a count of 0, six calls raise the count to 6 and
// the seventh opens the dialog, if the other conditions hold.
bool DavoRevoManager::RateCheck() {
    if (UserSave::MyFishKind() < 3) return false;
    if (AppRateFlg.Get() == 0 && AppRateCount.Get() > ServerKeyGet::ServerRateIncentiveAgain.Get() &&
        ServerKeyGet::ServerRateIncentiveStage.Get() != 0 && UserSave::StatusPlayTime > 300) {
        OpenDialog(rateDialog.Get());
        return true;
    }
    // Stops at the maximum so that the count cannot overflow.
    if (AppRateCount.Get() < INT32_MAX) AppRateCount.Set(AppRateCount.Get() + 1);
    return false;
}

// The answer is saved before the link opens, since the app may be left at that point.
void DavoRevoManager::RatePositive() {
    AppRateFlg.Set(1);
    RateSelectFlg = true;
    PreferenceStore::Save();
    CloseDialog(rateDialog.Get());
    LinkOpener::Open(MarketURL);
}

void DavoRevoManager::RateNegative() {
    AppRateFlg.Set(1);
    PreferenceStore::Save();
    CloseDialog(rateDialog.Get());
}

// AppRateFlg stays 0, so the prompt returns once the count has climbed past the server's limit
// again.
void DavoRevoManager::RateNeutral() {
    AppRateCount.Set(1);
    PreferenceStore::Save();
    CloseDialog(rateDialog.Get());
}
