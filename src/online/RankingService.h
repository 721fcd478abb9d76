#pragma once
// The game server's ranking endpoints: the upload of the player's six ranking values and the six
// public lists built from them. The service keeps no state; its static properties stay empty.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/JsonOperation.h"
#include "online/Replies.h"
#include "platform/Clock.h"
#include "platform/Fields.h"

namespace Morva {

// A second ranking shape, kept for the server's other list form; nothing fills or reads it.
struct RankingTable {
    struct Status {
        std::string generateId, publicId, countryCode, userName;
        int score = 0, daily = 0, count = 0, int01 = 0, int02 = 0, int03 = 0;
        std::string dateTime;

        Status() = default;
        Status(std::string generateId, std::string publicId, std::string countryCode, std::string userName,
               int score, int daily, int count, int int01, int int02, int int03, std::string dateTime);
        static const Platform::FieldTable<Status>& Fields();
    };
    std::vector<Status> list;
    bool status = false;
    bool eof = false;

    RankingTable() = default;
    explicit RankingTable(std::vector<Status> rows) : list(std::move(rows)) {}
    static const Platform::FieldTable<RankingTable>& Fields();
};

} // namespace Morva

namespace Morva::WebService {

// The reply of every ranking list: rows in rank order (element 0 is rank 1). A value the row
// lacks stays without value, which is not 0; a null row stays in place.
struct Ranking : UtilityJsonObject {
    struct Status {
        std::string generateId;
        std::string countryCode;
        std::string userName;
        std::optional<int> score;   // fish this week
        std::optional<int> daily;   // fish today
        std::optional<int> total;   // fish in total
        std::optional<int> int01;   // strokes this week
        std::optional<int> int02;   // strokes today
        std::optional<int> int03;   // strokes in total
        std::string updateDatetime;

        static const Platform::FieldTable<Status>& Fields();
    };
    std::optional<std::vector<std::optional<Status>>> list;

    static const Platform::FieldTable<Ranking>& Fields();
};

class RankingService {
public:
    using Operation = std::shared_ptr<JsonOperation>;
    using Callback = JsonOperation::Callback;
    using RankingResult = std::function<void(std::shared_ptr<::Morva::WebService::Ranking>)>;

    static inline std::shared_ptr<::Morva::WebService::Ranking> Ranking;
    static inline std::shared_ptr<::Morva::RankingTable> RankingTable;
    static inline bool IsConnect = false;
    static constexpr bool UpdateRankingTable = false;

    // Today at 00:00:01, and the Monday of this week (today on a Monday) at 00:00:01, local time.
    static Platform::DateTime TodayDate();
    static Platform::DateTime LastWeekDate();

    // The upload of the six values; a value without one is left out of the form. Needs the player
    // id: without one it fails at once (failure, then finally) and sends nothing.
    static Operation InsertRanking(const std::string& userName, std::optional<int> score, std::optional<int> daily,
                                   std::optional<int> total, std::optional<int> int01, std::optional<int> int02,
                                   std::optional<int> int03, Callback success = nullptr, Callback failure = nullptr,
                                   Callback finally = nullptr);
    static Operation InsertRankingDebug(const std::string& userName, std::optional<int> score,
                                        std::optional<int> daily, std::optional<int> total, std::optional<int> int01,
                                        std::optional<int> int02, std::optional<int> int03,
                                        Callback success = nullptr, Callback failure = nullptr,
                                        Callback finally = nullptr);

    // The six lists, each in four forms: no callback; a result callback (the read reply, or none
    // after a failure); success/failure/finally; and the same with ids (only the total lists send
    // them, joined by "_").
#define VQ_RANKING_LOAD(Name)                                                                                  \
    static Operation Name();                                                                                  \
    static Operation Name(RankingResult result);                                                              \
    static Operation Name(Callback success, Callback failure, Callback finally);                             \
    static Operation Name(Callback success, Callback failure, Callback finally, const std::vector<int>& ids);
    VQ_RANKING_LOAD(LoadRankingWeek)
    VQ_RANKING_LOAD(LoadRankingDaily)
    VQ_RANKING_LOAD(LoadRankingTotal)
    VQ_RANKING_LOAD(LoadRankingInt01)
    VQ_RANKING_LOAD(LoadRankingInt02)
    VQ_RANKING_LOAD(LoadRankingInt03)
#undef VQ_RANKING_LOAD

    // Single-value updates; each needs the player id (none: failure and finally with none at once).
    static Operation UpdateScore(int value, Callback success, Callback failure, Callback finally);
    static Operation UpdateScore(const std::string& generateId, int value, Callback success, Callback failure,
                                 Callback finally);
    // Index 1 only ("ranking/updateScore"); another index sends nothing, calls nothing, gives none.
    static Operation UpdateInt(int index, const std::string& generateId, int value, Callback success,
                               Callback failure, Callback finally);
    static Operation UpdateInt(const std::string& url, const std::string& fieldName, const std::string& generateId,
                               int value, Callback success, Callback failure, Callback finally);
    static Operation UpdateTotal(int value, Callback success, Callback failure, Callback finally);
    static Operation UpdateName(const std::string& userName, Callback success, Callback failure, Callback finally);

private:
    static Operation Upload(const std::string& userName, std::optional<int> score, std::optional<int> daily,
                            std::optional<int> total, std::optional<int> int01, std::optional<int> int02,
                            std::optional<int> int03, Callback success, Callback failure, Callback finally);
    static Callback ReadRanking(RankingResult result);
};

} // namespace Morva::WebService
