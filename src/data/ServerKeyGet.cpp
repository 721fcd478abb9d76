/*
 * Fills the tunable settings from built-in defaults on the first run and from the game server's
 * reply after that. A table maps each cell of the reply to an action that checks the value and
 * stores it in a preference or a static field, and Apply walks this table in order. Row 13 is
 * handled after the table because its first cell decides how the second is used. The defaults must
 * be written before the request goes out, or they could overwrite values from the server.
 */
#include "data/ServerKeyGet.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "aquarium/LifeManager.h"
#include "aquarium/NGUILifeRepairManager.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "online/Service.h"

namespace {

using Rows = std::vector<std::optional<Morva::WebService::Main::Data>>;

// The server's values are checked before they are used: a weight cannot be negative, a chance
// lies in 0..100 and a life must take some time to come back.
int Weight(int v) { return std::max(v, 0); }
// For example, 120 becomes 100 and -5 becomes 0.
int Percent(int v) { return std::clamp(v, 0, 100); }
// Zero and negative values become the default of 900. SaveSet applies the same rule to the stored
// value, so LifeManager does not get a time of 0 from there.
int RepairTime(int v) { return v > 0 ? v : ServerKeyGet::ServerRepairTimeDefault; }

// One cell of the reply: row (0-based) and intNN (1-based) and what becomes of its value.
struct Cell {
    int row;
    int n;
    std::function<void(int)> apply;
};

// The returned function keeps a reference to the preference, not a copy, so p must outlive it. The
// table passes static members, which last for the whole run. Without a check the value is stored
// as it came.
std::function<void(int)> Store(const PrefInt& p, int (*check)(int) = nullptr) {
    return [&p, check](int v) { p.Set(check ? check(v) : v); };
}
// The counterpart of Store for settings held only in memory: it writes through a reference to a
// static field, and the value is lost when the process ends.
std::function<void(int)> Keep(int& field, int (*check)(int) = nullptr) {
    return [&field, check](int v) { field = check ? check(v) : v; };
}

const std::vector<Cell>& Cells() {
    using S = ServerKeyGet;
    // Built on the first call and then reused. The order matters in two ways: Apply stops at the
    // first missing cell, so an entry placed early can hold back all that follow, and rows 0 and
    // 12 write the same four weights, so the later one wins. With 10 in row 0 and 40 in row 12, 40
    // remains.
    static const std::vector<Cell> cells{
        {0, 1, Store(S::ServerUnityAds1, Weight)},
        {0, 2, Store(S::ServerAppLovin1, Weight)},
        {0, 3, Store(S::ServerAdColony1, Weight)},
        {0, 4, Store(S::ServerChartboost1, Weight)},
        {1, 1, Store(S::ServerUnityAds2, Weight)},
        {1, 2, Store(S::ServerAppLovin2, Weight)},
        {1, 3, Store(S::ServerAdColony2, Weight)},
        {1, 4, Store(S::ServerChartboost2, Weight)},
        {2, 1, Store(S::ServerRepairTime, RepairTime)},
        {2, 2, Store(S::ServerRepairPrice)},
        {3, 1, Store(S::ServerResultInterstitialLevel)},
        {4, 1, Store(S::ServerLoginBonus1)},
        {4, 2, Store(S::ServerLoginBonus2)},
        {4, 3, Store(S::ServerLoginBonus3)},
        {4, 4, Store(S::ServerLoginBonus4)},
        {4, 5, Store(S::ServerLoginBonus5)},
        {4, 6, Store(S::ServerLoginBonus6)},
        {4, 7, Store(S::ServerLoginBonus7)},
        {5, 1, Store(S::ServerScreeenShot)},
        {6, 1, Store(S::ServerRateIncentiveStage)},
        {6, 2, Store(S::ServerRateIncentiveNum)},
        {6, 3, Store(S::ServerRateIncentiveAgain)},
        {7, 1, Store(S::ServerItem1)},
        {7, 2, Store(S::ServerItem2)},
        {7, 3, Store(S::ServerItem3)},
        {7, 4, Store(S::ServerItem4)},
        {7, 5, Store(S::ServerItem5)},
        {7, 6, Store(S::ServerContinue)},
        {7, 7, Store(S::ServerContinue2)},
        {7, 8, Store(S::ServerLastMove)},
        {8, 1, Store(S::ServerBoostAl)},
        {8, 2, Store(S::ServerBoostPe)},
        {8, 3, Store(S::ServerBoostCC)},
        {9, 1, Store(S::ServerVideoCoolTimeLife)},
        {9, 2, Store(S::ServerVideoCoolTimeBoost, Percent)},
        // A changed daily limit takes effect at once, not only at the next daily reset.
        {9, 3,
         [](int v) {
             // The comparison needs the previous limit, so it must come before the Set below. With
             // 5 stored and 8 received, LifeWatchLimit becomes 8; when 8 arrives again it is left
             // alone, so a refresh does not undo what has changed it since.
             if (v != S::ServerVideoCountLimitLife.Get()) NGUILifeRepairManager::LifeWatchLimit.Set(v);
             S::ServerVideoCountLimitLife.Set(v);
         }},
        {9, 4,
         [](int v) {
             // As above, but a changed limit also puts the roulette count back to 0. An unchanged
             // limit leaves both values as they are.
             if (v != S::ServerVideoCountLimitBoost.Get()) {
                 UserSave::RouletteWatchLimit.Set(v);
                 UserSave::RouletteCount.Set(0);
             }
             S::ServerVideoCountLimitBoost.Set(v);
         }},
        {10, 1, Keep(S::ServerAppShow)},
        {10, 2, Store(S::ServerAppVer)},
        {10, 3, Keep(S::ServerAppVerLower)},
        {10, 4, Keep(S::ServerAppForce)},
        {11, 1, Keep(S::ServerAdfurikunPercent, Percent)},
        {12, 1, Store(S::ServerUnityAds1, Weight)},
        {12, 2, Store(S::ServerAppLovin1, Weight)},
        {12, 3, Store(S::ServerAdColony1, Weight)},
        {12, 4, Store(S::ServerChartboost1, Weight)},
    };
    return cells;
}

std::optional<int> Read(const Rows& rows, int row, int n) {
    // A reply that is too short and an empty row look the same to the caller. Only the upper end
    // is checked, so row must not be negative.
    if (row >= static_cast<int>(rows.size()) || !rows[row]) return std::nullopt;
    return rows[row]->Int(n);
}

} // namespace

void ServerKeyGet::OnFirstFrame() {
    // FirstCheck goes first so that GetKey and SaveSet find stored values. SaveSet does not wait
    // for the reply: it uses the repair time stored at that moment.
    FirstCheck();
    GetKey();
    SaveSet();
}

void ServerKeyGet::FirstCheck() {
    // The defaults are written once per install. A default added below later does not reach
    // installs whose flag is already 1.
    if (ServerFirst.Get() != 0) return;
    ServerFirst.Set(1);
    ServerUnityAds1.Set(ServerUnityAds1Default);
    ServerAppLovin1.Set(ServerAppLovin1Default);
    ServerAdColony1.Set(ServerAdColony1Default);
    ServerChartboost1.Set(ServerChartboost1Default);
    ServerUnityAds2.Set(ServerUnityAds2Default);
    ServerAppLovin2.Set(ServerAppLovin2Default);
    ServerAdColony2.Set(ServerAdColony2Default);
    ServerChartboost2.Set(ServerChartboost2Default);
    ServerRepairTime.Set(ServerRepairTimeDefault);
    ServerRepairPrice.Set(ServerRepairPriceDefault);
    ServerResultInterstitialLevel.Set(ServerResultInterstitialLevelDefault);
    ServerLoginBonus1.Set(ServerLoginBonus1Default);
    ServerLoginBonus2.Set(ServerLoginBonus2Default);
    ServerLoginBonus3.Set(ServerLoginBonus3Default);
    ServerLoginBonus4.Set(ServerLoginBonus4Default);
    ServerLoginBonus5.Set(ServerLoginBonus5Default);
    ServerLoginBonus6.Set(ServerLoginBonus6Default);
    ServerLoginBonus7.Set(ServerLoginBonus7Default);
    ServerScreeenShot.Set(ServerScreeenShotDefault);
    ServerRateIncentiveStage.Set(ServerRateIncentiveStageDefault);
    ServerRateIncentiveNum.Set(ServerRateIncentiveNumDefault);
    ServerRateIncentiveAgain.Set(ServerRateIncentiveAgainDefault);
    ServerItem1.Set(ServerItem1Default);
    ServerItem2.Set(ServerItem2Default);
    ServerItem3.Set(ServerItem3Default);
    ServerItem4.Set(ServerItem4Default);
    ServerItem5.Set(ServerItem5Default);
    ServerContinue.Set(ServerContinueDefault);
    ServerContinue2.Set(ServerContinue2Default);
    ServerLastMove.Set(ServerLastMoveDefault);
    ServerBoostPe.Set(ServerBoostPeDefault);
    ServerBoostCC.Set(ServerBoostCCDefault);
    ServerBoostAl.Set(ServerBoostAlDefault);
    ServerVideoCoolTimeLife.Set(ServerVideoCoolTimeLifeDefault);
    ServerVideoCoolTimeBoost.Set(ServerVideoCoolTimeBoostDefault);
    ServerVideoCountLimitLife.Set(ServerVideoCountLimitLifeDefault);
    ServerVideoCountLimitBoost.Set(ServerVideoCountLimitBoostDefault);
    // Reads back the limit stored two lines earlier, so it has to stay below that line.
    NGUILifeRepairManager::LifeWatchLimit.Set(ServerVideoCountLimitLife.Get());
    ServerAppVer.Set(ServerAppVerDefault);
    Platform::PreferenceStore::Save();
}

// The callback captures nothing and Apply is static, so a reply can be applied without this
// component.
void ServerKeyGet::GetKey() {
    // Made once and reused by every refresh.
    static const Morva::WebService::Service::Result<Morva::WebService::Main> onReply = [](auto reply) {
        Apply(reply);
    };
    Morva::WebService::Service::LoadMain(onReply);
}

// Apply stores a new repair time but does not touch CureTime; the new value takes effect with the
// next SaveSet.
void ServerKeyGet::SaveSet() { LifeManager::CureTime = RepairTime(ServerRepairTime.Get()); }

void ServerKeyGet::Apply(const std::shared_ptr<Morva::WebService::Main>& reply) {
    // The first cell of the first row serves as the sign of a usable reply. Without it nothing is
    // changed and the last known settings stay.
    if (!reply || reply->data.empty() || !reply->data[0] || !reply->data[0]->int01) return;
    const Rows& rows = reply->data;
    for (const Cell& c : Cells()) {
        auto v = Read(rows, c.row, c.n);
        if (!v) {
            Debug::Log("ServerKeyGet : the server's settings end before row " + std::to_string(c.row));
            // Cells before the gap have already been applied and stay so; the rest keep their old
            // values. A reply with full rows 0 to 8 only updates those, stops at row 9 and never
            // gets to the interstitial chance below.
            return;
        }
        c.apply(*v);
    }
    // Row 13: the interstitial chance, switched off by int01 below 1.
    auto on = Read(rows, 13, 1);
    // Without the switch the stored chance stays, or 20 if none was ever stored.
    if (!on) return;
    if (*on < 1) {
        ServerInterStitialPercent.Set(0);
        return;
    }
    // With int01 at 1, an int02 of 35 stores 35 and one of 150 stores 100. If int02 is missing,
    // the previous chance stays.
    if (auto percent = Read(rows, 13, 2)) ServerInterStitialPercent.Set(Percent(*percent));
}
