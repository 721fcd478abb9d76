#include "online/RankingManager.h"

#include <tuple>

#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "online/RankingService.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"

namespace {

constexpr std::int64_t kTicksPerDay = 864000000000LL;

auto DateOf(const Platform::DateTime& d) { return std::make_tuple(d.year, d.month, d.day); }

} // namespace

void RankingManager::DayJudge() {
    const auto last = Morva::TimeCustom::ParseDbTimeStamp(UserSave::LastLoginTime);
    if (!last) {
        Debug::LogWarning("RankingManager.DayJudge : the last save time \"" + UserSave::LastLoginTime + "\" is no time stamp; nothing reset");
        return;
    }
    const Platform::DateTime now = Platform::WallClock::LocalNow();
    if (DateOf(now) > DateOf(*last)) {
        RankingFishCatchDaily.Set(0);
        RankingDogStrokeDaily.Set(0);
        UserSave::RouletteCount.Set(0);
        UserSave::RouletteWatchLimit.Set(ServerKeyGet::ServerVideoCountLimitBoost.Get());
        NGUILifeRepairManager::LifeWatchLimit.Set(ServerKeyGet::ServerVideoCountLimitLife.Get());
    }
    const std::int64_t nowTicks = Morva::TimeCustom::DateTimeToTicks(now);
    for (int k = 0; k <= 6; ++k) {
        const Platform::DateTime day = Morva::TimeCustom::TicksToDateTime(nowTicks - k * kTicksPerDay);
        if (DateOf(day) == DateOf(*last)) break;
        if (day.dayOfWeek == 1) {
            RankingFishCatchWeek.Set(0);
            RankingDogStrokeWeek.Set(0);
        }
    }
}

int RankingManager::TotalFishCatch() {
    int total = 0;
    for (const auto& row : UserSave::UserWoolList) total += row.sheard_count;
    return total;
}

void RankingManager::InsertRanking() {
    if (DavoRevoManager::DataNotSend) return;
    Morva::WebService::RankingService::InsertRanking(UserSave::DogName, RankingFishCatchWeek.Get(),
                                                     RankingFishCatchDaily.Get(), TotalFishCatch(),
                                                     RankingDogStrokeWeek.Get(), RankingDogStrokeDaily.Get(),
                                                     UserSave::DogStroke);
}
