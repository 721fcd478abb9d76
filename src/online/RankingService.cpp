/*
 * Turns ranking uploads, list requests and single-value updates into posts to the server. Writes
 * carry the player id and go through Service::SendForPlayer; list requests carry a date or a set
 * of ids and go through Service::Send. The short forms of a list request lead to one full form,
 * with ReadRanking wrapped around the caller's result function to turn the finished operation into
 * a Ranking. Callbacks are moved from layer to layer, so no layer may use one after passing it on.
 * The returned operation can be null, as UpdateInt shows.
 */
#include "online/RankingService.h"

#include "framework/TimeCustom.h"
#include "framework/Utility.h"
#include "online/Post.h"
#include "online/Service.h"
#include "online/Url.h"

namespace Morva {

using Platform::F;

// Six integers follow one another here, so two swapped arguments would still compile; callers have
// to keep to the order score, daily, count, int01, int02, int03. The strings are taken by value
// and moved in, which saves a second copy.
RankingTable::Status::Status(std::string generateId_, std::string publicId_, std::string countryCode_,
                             std::string userName_, int score_, int daily_, int count_, int int01_, int int02_,
                             int int03_, std::string dateTime_)
    : generateId(std::move(generateId_)), publicId(std::move(publicId_)), countryCode(std::move(countryCode_)),
      userName(std::move(userName_)), score(score_), daily(daily_), count(count_), int01(int01_), int02(int02_),
      int03(int03_), dateTime(std::move(dateTime_)) {}

// The quoted names are the outside names of the fields and independent of the members: a member
// can be renamed freely, a quoted name only together with the data it describes. The table is
// built on first use and lives on, so the returned reference stays valid.
const Platform::FieldTable<RankingTable::Status>& RankingTable::Status::Fields() {
    static const Platform::FieldTable<Status> t{
        F("generateId", &Status::generateId), F("publicId", &Status::publicId),
        F("countryCode", &Status::countryCode), F("userName", &Status::userName), F("score", &Status::score),
        F("daily", &Status::daily), F("count", &Status::count), F("int01", &Status::int01),
        F("int02", &Status::int02), F("int03", &Status::int03), F("dateTime", &Status::dateTime)};
    return t;
}

const Platform::FieldTable<RankingTable>& RankingTable::Fields() {
    static const Platform::FieldTable<RankingTable> t{F("list", &RankingTable::list),
                                                      F("status", &RankingTable::status),
                                                      F("eof", &RankingTable::eof)};
    return t;
}

} // namespace Morva

namespace Morva::WebService {

using Platform::F;

// Close to RankingTable::Status but not interchangeable with it: this row has total and
// updateDatetime where the other has count and dateTime, and it has no publicId.
const Platform::FieldTable<Ranking::Status>& Ranking::Status::Fields() {
    static const Platform::FieldTable<Status> t{
        F("generateId", &Status::generateId), F("countryCode", &Status::countryCode),
        F("userName", &Status::userName),     F("score", &Status::score),
        F("daily", &Status::daily),           F("total", &Status::total),
        F("int01", &Status::int01),           F("int02", &Status::int02),
        F("int03", &Status::int03),           F("updateDatetime", &Status::updateDatetime)};
    return t;
}

const Platform::FieldTable<Ranking>& Ranking::Fields() {
    static const auto t = UtilityJsonObject::With<Ranking>({F("list", &Ranking::list)});
    return t;
}

namespace {

// Fixes the time at 00:00:01, so every request made on one day carries the same date value. The
// argument is a copy, which leaves the caller's time unchanged. Complete comes last because it has
// to see the final time of day.
Platform::DateTime AtOneSecond(Platform::DateTime d) {
    d.hour = 0;
    d.minute = 0;
    d.second = 1;
    d.millisecond = 0;
    TimeCustom::Complete(d);
    return d;
}

constexpr std::int64_t kTicksPerDay = 864000000000LL;

// Counting in ticks takes care of month and year ends: three days before 2 March 2024 is 28
// February. A k of 0 gives the same day back.
Platform::DateTime DaysBefore(const Platform::DateTime& d, int k) {
    return TimeCustom::TicksToDateTime(TimeCustom::DateTimeToTicks(d) - k * kTicksPerDay);
}

} // namespace

Platform::DateTime RankingService::TodayDate() { return AtOneSecond(Platform::WallClock::LocalNow()); }

// Despite the name, this gives the Monday that began the current week. Seven days in a row hold
// exactly one Monday, so d is replaced once: on a Thursday at k = 3, on a Sunday at k = 6, and on
// a Monday at k = 0, which is today itself.
Platform::DateTime RankingService::LastWeekDate() {
    const Platform::DateTime now = Platform::WallClock::LocalNow();
    Platform::DateTime d = now;
    for (int k = 0; k <= 6; ++k) {
        const Platform::DateTime day = DaysBefore(now, k);
        if (day.dayOfWeek == 1) d = day;
    }
    return AtOneSecond(d);
}

RankingService::Operation RankingService::Upload(const std::string& userName, std::optional<int> score,
                                                 std::optional<int> daily, std::optional<int> total,
                                                 std::optional<int> int01, std::optional<int> int02,
                                                 std::optional<int> int03, Callback success, Callback failure,
                                                 Callback finally) {
    // A row written without the player id would be nobody's row.
    const std::string id = Utility::GenerateId.Get();
    // The id is read once and used twice, for the player check and for the row, so both speak of
    // the same player. The body is a flat run of name and value pairs; leaving out one entry would
    // shift all that follow. This request uses Post::Generate_id and Post::User_name, while the
    // updates further down use Post::GenerateId and Post::UserName; keep each spelling with its
    // own request.
    return Service::SendForPlayer(
        id, Url::ReplaceRanking(),
        {Post::Generate_id, id, Post::Country_code, Utility::CountryCode(), Post::User_name, userName, Post::Score,
         score, Post::Daily, daily, Post::Total, total, Post::Int01, int01, Post::Int02, int02, Post::Int03, int03,
         Post::App_ver, Utility::VersionCode(), Post::Model, Utility::DeviceModel(), Post::Order, 1},
        std::move(success), std::move(failure), std::move(finally));
}

RankingService::Operation RankingService::InsertRanking(const std::string& userName, std::optional<int> score,
                                                        std::optional<int> daily, std::optional<int> total,
                                                        std::optional<int> int01, std::optional<int> int02,
                                                        std::optional<int> int03, Callback success,
                                                        Callback failure, Callback finally) {
    return Upload(userName, score, daily, total, int01, int02, int03, std::move(success), std::move(failure),
                  std::move(finally));
}

// Sends exactly what InsertRanking sends, to the same address, so a debug call writes the player's
// real row.
RankingService::Operation RankingService::InsertRankingDebug(const std::string& userName, std::optional<int> score,
                                                             std::optional<int> daily, std::optional<int> total,
                                                             std::optional<int> int01, std::optional<int> int02,
                                                             std::optional<int> int03, Callback success,
                                                             Callback failure, Callback finally) {
    return Upload(userName, score, daily, total, int01, int02, int03, std::move(success), std::move(failure),
                  std::move(finally));
}

// The result function is moved into the callback because it has to outlive this call. It receives
// whatever GetJson returns, and RankingManager::ShowReply accepts a null there as "no list". An
// empty result function is allowed: the reply is then read and dropped.
RankingService::Callback RankingService::ReadRanking(RankingResult result) {
    return [result = std::move(result)](JsonOperation& op) {
        auto reply = op.GetJson<::Morva::WebService::Ranking>();
        if (result) result(reply);
    };
}

namespace {

using Operation = RankingService::Operation;
using Callback = RankingService::Callback;

// No player id goes along, so a list can be requested before the player has one.
Operation SendDated(const std::string& url, const Platform::DateTime& date, Callback success, Callback failure,
                    Callback finally) {
    return Service::Send(url, {Post::Date, date}, std::move(success), std::move(failure), std::move(finally));
}

// All ids travel in a single field, joined to one text. The forms without an id argument arrive
// here with an empty list.
Operation SendIds(const std::string& url, const std::vector<int>& ids, Callback success, Callback failure,
                  Callback finally) {
    return Service::Send(url, {Post::Id, Service::JoinIds(ids)}, std::move(success), std::move(failure),
                         std::move(finally));
}

} // namespace

// Makes four overloads per list. LoadRankingDaily(result), for instance, wraps result as the
// finally callback, calls the three-callback form, which adds an empty id list, and only the last
// form sends. SEND is pasted into that last body, so it must use the parameter names success,
// failure, finally and ids exactly. Its commas have to stay inside the parentheses of a call, or
// the preprocessor would take them for further macro arguments. The dated lists never use ids,
// hence maybe_unused.
#define VQ_RANKING_LOAD(Name, SEND)                                                                           \
    RankingService::Operation RankingService::Name() { return Name(RankingResult{}); }                         \
    RankingService::Operation RankingService::Name(RankingResult result) {                                     \
        return Name(nullptr, nullptr, ReadRanking(std::move(result)));                                        \
    }                                                                                                         \
    RankingService::Operation RankingService::Name(Callback success, Callback failure, Callback finally) {     \
        return Name(std::move(success), std::move(failure), std::move(finally), {});                          \
    }                                                                                                         \
    RankingService::Operation RankingService::Name(Callback success, Callback failure, Callback finally,       \
                                                   [[maybe_unused]] const std::vector<int>& ids) {            \
        return SEND;                                                                                          \
    }

// Week lists are dated by LastWeekDate and day lists by TodayDate, while the totals have no period
// and send ids instead. The dog lists follow the same pattern: int01 is the week, int02 the day
// and int03 the total. The address of the weekly fish list is called LoadRankingHigh, unlike its
// method.
VQ_RANKING_LOAD(LoadRankingWeek, SendDated(Url::LoadRankingHigh(), LastWeekDate(), std::move(success),
                                           std::move(failure), std::move(finally)))
VQ_RANKING_LOAD(LoadRankingDaily, SendDated(Url::LoadRankingDaily(), TodayDate(), std::move(success),
                                            std::move(failure), std::move(finally)))
VQ_RANKING_LOAD(LoadRankingTotal,
                SendIds(Url::LoadRankingTotal(), ids, std::move(success), std::move(failure), std::move(finally)))
VQ_RANKING_LOAD(LoadRankingInt01, SendDated(Url::LoadRankingInt01(), LastWeekDate(), std::move(success),
                                            std::move(failure), std::move(finally)))
VQ_RANKING_LOAD(LoadRankingInt02, SendDated(Url::LoadRankingInt02(), TodayDate(), std::move(success),
                                            std::move(failure), std::move(finally)))
VQ_RANKING_LOAD(LoadRankingInt03,
                SendIds(Url::LoadRankingInt03(), ids, std::move(success), std::move(failure), std::move(finally)))
#undef VQ_RANKING_LOAD

RankingService::Operation RankingService::UpdateScore(int value, Callback success, Callback failure,
                                                      Callback finally) {
    // Fills in the player's own id; the overload below takes any id.
    return UpdateScore(Utility::GenerateId.Get(), value, std::move(success), std::move(failure), std::move(finally));
}

RankingService::Operation RankingService::UpdateScore(const std::string& generateId, int value, Callback success,
                                                      Callback failure, Callback finally) {
    // The 1 selects the score, the one index that UpdateInt knows.
    return UpdateInt(1, generateId, value, std::move(success), std::move(failure), std::move(finally));
}

RankingService::Operation RankingService::UpdateInt(int index, const std::string& generateId, int value,
                                                    Callback success, Callback failure, Callback finally) {
    // Any other index sends nothing and returns null without calling a callback, so a caller
    // waiting for finally would wait in vain and should test the result.
    if (index != 1) return nullptr;
    return UpdateInt(Url::UpdateScore(), Post::Score, generateId, value, std::move(success), std::move(failure),
                     std::move(finally));
}

RankingService::Operation RankingService::UpdateInt(const std::string& url, const std::string& fieldName,
                                                    const std::string& generateId, int value, Callback success,
                                                    Callback failure, Callback finally) {
    // fieldName decides which value is written and has to suit the url, since nothing here
    // compares the two.
    return Service::SendForPlayer(generateId, url, {Post::GenerateId, generateId, fieldName, value},
                                  std::move(success), std::move(failure), std::move(finally));
}

RankingService::Operation RankingService::UpdateTotal(int value, Callback success, Callback failure,
                                                      Callback finally) {
    // Read once, so that the id checked and the id sent cannot differ.
    const std::string id = Utility::GenerateId.Get();
    return Service::SendForPlayer(id, Url::UpdateTotal(), {Post::GenerateId, id, Post::Total, value},
                                  std::move(success), std::move(failure), std::move(finally));
}

RankingService::Operation RankingService::UpdateName(const std::string& userName, Callback success,
                                                     Callback failure, Callback finally) {
    const std::string id = Utility::GenerateId.Get();
    // Only the id and the new name are sent; the ranking values are not part of this request.
    return Service::SendForPlayer(id, Url::UpdateRankingName(), {Post::GenerateId, id, Post::UserName, userName},
                                  std::move(success), std::move(failure), std::move(finally));
}

} // namespace Morva::WebService
