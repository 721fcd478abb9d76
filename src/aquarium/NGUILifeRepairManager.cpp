/*
 * Turns a fully watched video into one life. OnFrame works out from the cool-down, the daily
 * budget and the life count whether the button may be pressed, and keeps the answer in watch.
 * LifeRecoverButton tests watch, makes the weighted draw and asks for a video; the result comes
 * back through a callback. That callback and the other networks' callbacks end in LifePlus, which
 * grants the life, takes one from the budget and reports the video to the timer.
 */
#include "aquarium/NGUILifeRepairManager.h"

#include <algorithm>
#include <cmath>

#include "aquarium/LifeManager.h"
#include "aquarium/LifeTextSet.h"
#include "data/ServerKeyGet.h"
#include "device/UnityAdsManager.h"
#include "device/VideoTimer.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "framework/WeightedDraw.h"

using Platform::GameObject;
using Platform::ShowResult;

double NGUILifeRepairManager::CoolDownLeft() {
    const double cool = std::max(0, ServerKeyGet::ServerVideoCoolTimeLife.Get());
    const auto watched = Morva::TimeCustom::ParseDefaultTimeText(VideoTimer::VideoLifeUseTime.Get());
    if (!watched) return -1;  // never written by the video timer: no cool-down to wait for
    const double sinceTicks = static_cast<double>(Morva::TimeCustom::DateTimeToTicks(VideoTimer::NowTime()) -
                                                  Morva::TimeCustom::DateTimeToTicks(*watched));
    // Ticks are ten-millionths of a second: with a cool time of 600 and a video watched 100
    // seconds ago, 500 are left.
    const double left = cool - sinceTicks / 1e7;
    // A clock set back never shows more than one cool time.
    return std::min(left, cool);
}

bool NGUILifeRepairManager::TakeRefillDay(int yyyymmdd) {
    if (yyyymmdd <= VideoRefillDay.Get()) return false;
    VideoRefillDay.Set(yyyymmdd);
    return true;
}

// Truncation means -0.5 still counts as waiting, and the wait is over from -1 on; the -1 that
// CoolDownLeft returns when there is nothing to wait for therefore passes.
bool NGUILifeRepairManager::CoolDownOver(double left) { return std::trunc(left) < 0; }

void NGUILifeRepairManager::OnFirstFrame() {
    if (GameObject* p = lifeConsumptionParent.Get()) p->SetActive(false);
}

void NGUILifeRepairManager::OnFrame() {
    const double left = CoolDownLeft();
    const int budget = LifeWatchLimit.Get();
    const bool full = LifeManager::Life.Get() >= LifeManager::LifeMax;
    auto picture = [this](bool on) {
        if (Platform::Sprite* s = buttonImage.Get()) s->spriteName = on ? onSprite : offSprite;
    };
    GameObject* timeObj = videoTimeObject.Get();
    if (CoolDownOver(left)) {
        watch = budget > 0 && !full;
        if (timeObj) timeObj->SetActive(budget <= 0);
        picture(watch);
    } else {
        if (Platform::Label* t = videTimeText.Get()) t->text = LifeTextSet::MinutesSeconds(static_cast<long long>(left));
        if (timeObj) timeObj->SetActive(true);
        picture(false);
        watch = false;
    }
    // Comes last, so an empty budget hides the time whichever branch ran above.
    if (budget <= 0 && timeObj) timeObj->SetActive(false);
    if (Platform::Label* c = lifeCountLabel.Get()) c->text = std::to_string(budget);
}

void NGUILifeRepairManager::LifeRecoverButton() {
    // watch dates from the last frame, so the budget is read again at the press.
    if (!watch || LifeWatchLimit.Get() <= 0) return;
    if (GameObject* d = noLifeDialog.Get()) d->SetActive(false);
    // The draw decides only whether a video is requested at all; which index it gives makes no
    // difference.
    const int network = Morva::WeightedDraw::Draw({ServerKeyGet::ServerUnityAds1.Get(), ServerKeyGet::ServerAppLovin1.Get(),
                                                    ServerKeyGet::ServerAdColony1.Get(), ServerKeyGet::ServerChartboost1.Get()});
    if (network < 0) {
        Debug::Log("NGUILifeRepairManager : every video network weight is 0; no video");
        return;
    }
    // Every network is served by the same video request.
    UnityAdsPlay();
}

void NGUILifeRepairManager::UnityAdsPlay() {
    // The result may arrive after this object is gone; the reference then gives null and the
    // result is dropped.
    Platform::Ref<NGUILifeRepairManager> self(this);
    Morva::UnityAdsManager::Show([self](ShowResult r) {
        if (NGUILifeRepairManager* m = self.Get()) m->LifePlus(r);
    });
}

void NGUILifeRepairManager::LifePlus(ShowResult s) {
    if (s != ShowResult::Finished) {
        Debug::Log(std::string("NGUILifeRepairManager : the video was not watched to its end (") + Platform::ToString(s) +
                   "); no life");
        return;
    }
    const int life = LifeManager::Life.Get();
    // Returns before the budget is touched, so a video that ends with the lives already full costs
    // none of the day's count and is not reported to the timer.
    if (life > 4) return;
    LifeManager::Life.Set(life + 1);
    if (LifeWatchLimit.Get() > 0) LifeWatchLimit.Set(LifeWatchLimit.Get() - 1);
    if (GameObject* h = illustHeartAnimUse.Get()) h->SetActive(false);
    SetKeep(life + 1, 1);
    VideoTimer::UseLifeVideo();
}

void NGUILifeRepairManager::SetKeep(int endLife, int plusLife) {
    if (Platform::Label* d = dummyLifeText.Get()) {
        d->text = std::to_string(endLife);
        if (GameObject* p = d->gameObject()->Parent()) {
            // Off and then on, so that the parent is activated anew even when it is still showing
            // from the life before.
            p->SetActive(false);
            p->SetActive(true);
        }
    }
    if (Platform::Label* e = effectLifeText.Get()) e->text = "+" + std::to_string(plusLife);
    repairTimer = 3;
}

void NGUILifeRepairManager::OnVideoFinished(bool adWasShown) {
    if (adWasShown) LifePlus(ShowResult::Finished);
}

void NGUILifeRepairManager::GetChartboostReward() {
    LifePlus(ShowResult::Finished);
    chartReward = false;
}

void NGUILifeRepairManager::ChartboostReward() {
    chartReward = true;
    // A reward that arrives during playback waits in chartReward for ChartboostClose; otherwise it
    // pays here. The flag is cleared before paying so that one reward gives one life.
    if (!VideoPlaying) {
        chartReward = false;
        LifePlus(ShowResult::Finished);
    }
}

void NGUILifeRepairManager::ChartboostClose() {
    VideoPlaying = false;
    if (chartReward) {
        chartReward = false;
        LifePlus(ShowResult::Finished);
    }
}

void NGUILifeRepairManager::onAppLovinEventReceived(const std::string& ev) {
    if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) LifePlus(ShowResult::Finished);
}

const Platform::MethodTable* NGUILifeRepairManager::Methods() const {
    using Platform::Method;
    using M = NGUILifeRepairManager;
    // Each string is the name a method is looked up by, so a changed string breaks the bindings
    // that use it.
    static const Platform::MethodTable t{
        {"LifeRecoverButton", Method(&M::LifeRecoverButton)}, {"UnityAdsPlay", Method(&M::UnityAdsPlay)},
        {"AdcolonyShow", Method(&M::AdcolonyShow)},           {"ChartBoostShow", Method(&M::ChartBoostShow)},
        {"GetItem", Method(&M::GetItem)},                     {"OnVideoFinished", Method(&M::OnVideoFinished)},
        {"GetChartboostReward", Method(&M::GetChartboostReward)}, {"ChartboostReward", Method(&M::ChartboostReward)},
        {"ChartboostClose", Method(&M::ChartboostClose)},     {"VideoPlay", Method(&M::VideoPlay)},
        {"onAppLovinEventReceived", Method(&M::onAppLovinEventReceived)}, {"YesButton", Method(&M::YesButton)},
        {"VideoInitialize", Method(&M::VideoInitialize)},
    };
    return &t;
}
