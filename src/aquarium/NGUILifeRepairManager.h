#pragma once
// The watch-a-video-for-a-life button, with its cool-down and the game's daily reward-video
// budget (LifeWatchLimit, shared with the pond's offer and the roulette). Only a video watched to
// its end pays, and the +1 shows when the life is granted. With full lives the button is off.
#include "framework/PrefProperty.h"
#include "platform/Object.h"
#include "platform/VideoAds.h"
#include "platform/Widgets.h"

class NGUILifeRepairManager : public Platform::Behaviour {
public:
    static constexpr const char* LifeWatchLimitSave = "LifeWatchLimitSave";
    // Reward videos the player may still watch today.
    static inline const PrefInt LifeWatchLimit{LifeWatchLimitSave};
    static inline bool VideoPlaying = false;
    // The last day (yyyymmdd) the daily video budgets were refilled; never moved earlier, so a
    // clock set back for one save and then restored does not refill them a second time.
    static inline const PrefInt VideoRefillDay{"VideoRefillDaySave"};
    // True (and the day stored) when `yyyymmdd` is later than the last refill's day.
    static bool TakeRefillDay(int yyyymmdd);

    bool watch = false;
    bool chartReward = false;
    float repairTimer = 3;

    using ObjRef = Platform::Ref<Platform::GameObject>;
    ObjRef shopDialog, noLifeDialog, illustHeartAnimUse, illustHeartAnimRepair, illustHeartAnimNormal;
    ObjRef videoTimeObject, lifeConsumptionParent;
    Platform::Ref<Platform::Label> dummyLifeText, effectLifeText, videTimeText, lifeCountLabel;
    Platform::Ref<Platform::Sprite> buttonImage;
    std::string onSprite = "btn_video_on", offSprite = "btn_video_off";

    void OnFirstFrame() override;
    void OnFrame() override;

    // Seconds left of the life video's cool-down (at most the cool-down itself); the wait is over
    // once its whole seconds, cut toward zero, are negative.
    static double CoolDownLeft();
    static bool CoolDownOver(double left);

    void LifeRecoverButton();
    void LifePlus(Platform::ShowResult s);
    void SetKeep(int endLife, int plusLife);
    void UnityAdsPlay();
    // The older networks' callbacks (scene bindings and plugin messages).
    void AdcolonyShow() { UnityAdsPlay(); }
    void ChartBoostShow() { UnityAdsPlay(); }
    void GetItem() { LifePlus(Platform::ShowResult::Finished); }
    void OnVideoFinished(bool adWasShown);
    void GetChartboostReward();
    void ChartboostReward();
    void ChartboostClose();
    void VideoPlay(bool play) { VideoPlaying = play; }
    void onAppLovinEventReceived(const std::string& ev);
    void YesButton() {}
    void VideoInitialize() {}

    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }
};
