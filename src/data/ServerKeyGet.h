#pragma once
// The server-tunable settings: ad-network weights, video cool-downs and daily limits, the life
// repair time, the review-prompt gates and the app-version gates. Each persisted setting lives
// under its own preference key, so the last known values work offline. The first run writes the
// defaults; every refresh overwrites them with the rows of the game server's main reply, read
// by position (the row's own id is not looked at).
#include <memory>

#include "framework/PrefProperty.h"
#include "online/Replies.h"
#include "platform/Object.h"
#include "platform/PreferenceStore.h"

// A preference int with a value of its own for an absent key.
class PrefIntOr {
public:
    constexpr PrefIntOr(const char* key, int fallback) : key_(key), fallback_(fallback) {}
    int Get() const { return Platform::PreferenceStore::GetInt(key_, fallback_); }
    void Set(int value) const { Platform::PreferenceStore::SetInt(key_, value); }
    const char* Key() const { return key_; }

private:
    const char* key_;
    int fallback_;
};

class ServerKeyGet : public Platform::Behaviour {
public:
    static inline const PrefInt ServerFirst{"ServerFirstSave"};

    // Weights of the four video networks (row 0, then row 12) and a second set (row 1).
    static inline const PrefInt ServerUnityAds1{"ServerUnityAds1Save"};
    static inline const PrefInt ServerAppLovin1{"ServerAppLovin1Save"};
    static inline const PrefInt ServerAdColony1{"ServerAdColony1Save"};
    static inline const PrefInt ServerChartboost1{"ServerChartboost1Save"};
    static inline const PrefInt ServerUnityAds2{"ServerUnityAds2Save"};
    static inline const PrefInt ServerAppLovin2{"ServerAppLovin2Save"};
    static inline const PrefInt ServerAdColony2{"ServerAdColony2Save"};
    static inline const PrefInt ServerChartboost2{"ServerChartboost2Save"};
    // Seconds per life repair (row 2).
    static inline const PrefInt ServerRepairTime{"ServerRepairTimeSave"};
    static inline const PrefInt ServerRepairPrice{"ServerRepairPriceSave"};
    static inline const PrefInt ServerResultInterstitialLevel{"ServerResultInterstitialLevelSave"};
    static inline const PrefInt ServerLoginBonus1{"ServerLoginBonus1Save"};
    static inline const PrefInt ServerLoginBonus2{"ServerLoginBonus2Save"};
    static inline const PrefInt ServerLoginBonus3{"ServerLoginBonus3Save"};
    static inline const PrefInt ServerLoginBonus4{"ServerLoginBonus4Save"};
    static inline const PrefInt ServerLoginBonus5{"ServerLoginBonus5Save"};
    static inline const PrefInt ServerLoginBonus6{"ServerLoginBonus6Save"};
    static inline const PrefInt ServerLoginBonus7{"ServerLoginBonus7Save"};
    static inline const PrefInt ServerScreeenShot{"ServerScreeenShotSave"};
    // Review prompt: offered while Stage is not 0; its counter must exceed Again.
    static inline const PrefInt ServerRateIncentiveStage{"ServerRateIncentiveStageSave"};
    static inline const PrefInt ServerRateIncentiveNum{"ServerRateIncentiveNumSave"};
    static inline const PrefInt ServerRateIncentiveAgain{"ServerRateIncentiveAgainSave"};
    static inline const PrefInt ServerItem1{"ServerItem1Save"};
    static inline const PrefInt ServerItem2{"ServerItem2Save"};
    static inline const PrefInt ServerItem3{"ServerItem3Save"};
    static inline const PrefInt ServerItem4{"ServerItem4Save"};
    static inline const PrefInt ServerItem5{"ServerItem5Save"};
    static inline const PrefInt ServerContinue{"ServerContinueSave"};
    static inline const PrefInt ServerContinue2{"ServerContinue2Save"};
    static inline const PrefInt ServerLastMove{"ServerLastMoveSave"};
    static inline const PrefInt ServerBoostAl{"ServerBoostAlSave"};
    static inline const PrefInt ServerBoostPe{"ServerBoostPeSave"};
    static inline const PrefInt ServerBoostCC{"ServerBoostCCSave"};
    // Row 9: video cool-down (s), video offer chance (%), daily life videos, daily roulette videos.
    static inline const PrefInt ServerVideoCoolTimeLife{"ServerVideoCoolTimeLifeSave"};
    static inline const PrefInt ServerVideoCoolTimeBoost{"ServerVideoCoolTimeBoostSave"};
    static inline const PrefInt ServerVideoCountLimitLife{"ServerVideoCountLimitLifeSave"};
    static inline const PrefInt ServerVideoCountLimitBoost{"ServerVideoCountLimitBoostSave"};
    // Never written by the first run; reads 20 while absent.
    static inline const PrefIntOr ServerInterStitialPercent{"ServerInterStitialPercentKey", 20};
    // The newest app version code (row 10 int02).
    static inline const PrefInt ServerAppVer{"ServerAppVerSave"};

    static constexpr int ServerUnityAds1Default = 10;
    static constexpr int ServerAppLovin1Default = 30;
    static constexpr int ServerAdColony1Default = 30;
    static constexpr int ServerChartboost1Default = 30;
    static constexpr int ServerUnityAds2Default = 10;
    static constexpr int ServerAppLovin2Default = 30;
    static constexpr int ServerAdColony2Default = 30;
    static constexpr int ServerChartboost2Default = 30;
    static constexpr int ServerRepairTimeDefault = 900;
    static constexpr int ServerRepairPriceDefault = 10;
    static constexpr int ServerResultInterstitialLevelDefault = 10;
    static constexpr int ServerLoginBonus1Default = 1;
    static constexpr int ServerLoginBonus2Default = 1;
    static constexpr int ServerLoginBonus3Default = 1;
    static constexpr int ServerLoginBonus4Default = 2;
    static constexpr int ServerLoginBonus5Default = 2;
    static constexpr int ServerLoginBonus6Default = 2;
    static constexpr int ServerLoginBonus7Default = 5;
    static constexpr int ServerScreeenShotDefault = 100;
    static constexpr int ServerRateIncentiveStageDefault = 7;
    static constexpr int ServerRateIncentiveNumDefault = 5;
    static constexpr int ServerRateIncentiveAgainDefault = 3;
    static constexpr int ServerItem1Default = 10;
    static constexpr int ServerItem2Default = 10;
    static constexpr int ServerItem3Default = 9;
    static constexpr int ServerItem4Default = 9;
    static constexpr int ServerItem5Default = 9;
    static constexpr int ServerContinueDefault = 10;
    static constexpr int ServerContinue2Default = 7;
    static constexpr int ServerLastMoveDefault = 10;
    static constexpr int ServerBoostAlDefault = 30;
    static constexpr int ServerBoostPeDefault = 30;
    static constexpr int ServerBoostCCDefault = 30;
    static constexpr int ServerVideoCoolTimeLifeDefault = 600;
    static constexpr int ServerVideoCoolTimeBoostDefault = 30;
    static constexpr int ServerVideoCountLimitLifeDefault = 5;
    static constexpr int ServerVideoCountLimitBoostDefault = 5;
    static constexpr int ServerInterStitialPercentDefault = 20;
    static constexpr int ServerAppVerDefault = 1;

    // Held in memory only: start values in every new process until a reply is applied.
    static inline int ServerAppShow = 0;      // 1 enables the update prompt
    static inline int ServerAppVerLower = 1;  // lowest own version code that gets the prompt
    static inline int ServerAppForce = 0;     // not 0: the prompt cannot be closed
    static inline int ServerAdfurikunPercent = 0;

    // First frame: FirstCheck, GetKey, SaveSet.
    void OnFirstFrame() override;

    // The first run (ServerFirst 0): writes every default and flushes.
    static void FirstCheck();
    // Asks the game server for its main table and applies it when it arrives.
    static void GetKey();
    // LifeManager::CureTime = the stored repair time.
    static void SaveSet();

    // Applies a main reply (none: nothing changes). Stops at the first row or cell it lacks.
    static void Apply(const std::shared_ptr<Morva::WebService::Main>& reply);
};
