/*
 * Declares the reply type and the calls that request mini-game data. Each call returns an
 * Operation, a shared handle to the request, and the outcome comes through callbacks. Loads have
 * three shapes, told apart by the number of arguments: one Result, three callbacks, or three
 * callbacks and an id list. A Result gets the converted reply or null, while a callback gets the
 * operation and calls GetJson itself. A reply holds a list of Status records, in which numbers and
 * even whole entries may be absent.
 */
#pragma once
// The game server's mini-game statistics: player records, opponent matching, high-score lists and
// the profile's name, greeting and icon. Record writes need the player id (none: failure and
// finally at once, nothing sent); the loads send without it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/JsonOperation.h"
#include "online/Replies.h"
#include "platform/Clock.h"
#include "platform/Fields.h"

namespace Morva::WebService {

struct MiniGameData : UtilityJsonObject {
    struct Status {
        std::string generateId, countryCode, string01, string02;
        // Each starts with no value, so test it before use; a 0 found here was set and is not a
        // default.
        std::optional<int> type, level, grade, rate, point, icon, play, win, lose, other;
        std::string data01, data02, data03, data04, data05, data06, data07, data08, data09, data10;
        static const Platform::FieldTable<Status>& Fields();
    };
    // Two things can be absent: the whole list, and a single entry in it. A loop has to test the
    // list first and then each entry; an empty list is a third case, present but with nothing in
    // it.
    std::optional<std::vector<std::optional<Status>>> list;
    static const Platform::FieldTable<MiniGameData>& Fields();
};

class MiniGameDataService {
public:
    using Operation = std::shared_ptr<JsonOperation>;
    using Callback = JsonOperation::Callback;
    using Result = std::function<void(std::shared_ptr<::Morva::WebService::MiniGameData>)>;
    using OptInt = std::optional<int>;
    using OptText = std::optional<std::string>;

    // Inside this class the name MiniGameData means this pointer, not the struct, so the struct
    // has to be written as ::Morva::WebService::MiniGameData here and in the method bodies. It is
    // null until assigned.
    static inline std::shared_ptr<::Morva::WebService::MiniGameData> MiniGameData;
    static inline bool IsConnect = false;
    static inline bool UpdateMiniGameDataTable = false;

    // The callbacks may already have run when this returns, because without a player id failure
    // and finally come at once; set up what they use before calling. Arguments are passed on
    // unaltered, an empty optional included.
    static Operation InsertMiniGameData(const OptText& userName, const OptText& string02, OptInt type, OptInt level,
                                        OptInt grade, OptInt rate, OptInt point, OptInt icon, OptInt play, OptInt win,
                                        OptInt lose, OptInt other, const OptText& data, Callback success,
                                        Callback failure, Callback finally);
    static Operation InsertMiniGameUser(const OptText& userName, const OptText& string02, OptInt type, OptInt level,
                                        OptInt grade, OptInt rate, OptInt point, OptInt icon, OptInt play, OptInt win,
                                        OptInt lose, OptInt other, const OptText& data, Callback success,
                                        Callback failure, Callback finally);
    // data01 .. data10 are taken and not sent.
    static Operation InsertDebugMiniGameData(const OptText& userName, const OptText& string02, OptInt type,
                                             OptInt level, OptInt grade, OptInt other,
                                             const std::vector<OptText>& data01to10, const OptText& data,
                                             Callback success, Callback failure, Callback finally);

    static Operation LoadMinigameMatchingData(int type, int level, int grade, Result result);
    static Operation LoadMinigameMatchingData(int type, int level, int grade, Callback success, Callback failure,
                                              Callback finally);
    static Operation LoadMinigameMatchingData(int type, int level, int grade, Callback success, Callback failure,
                                              Callback finally, const std::vector<int>& ids);
    // Unlike the other loads, the callback forms of this one go by a different name,
    // LoadMinigameMatchingDataUser.
    static Operation LoadMinigameMatchingUser(int grade, Result result);
    static Operation LoadMinigameMatchingDataUser(int grade, Callback success, Callback failure, Callback finally);
    static Operation LoadMinigameMatchingDataUser(int grade, Callback success, Callback failure, Callback finally,
                                                  const std::vector<int>& ids);
    // oppId names the other player; the caller's own id is added by the method.
    static Operation LoadMinigameMatchingDataUserId2(const std::string& oppId, int type, int level, int grade,
                                                     Result result);
    static Operation LoadMinigameMatchingDataUserId2(const std::string& oppId, int type, int level, int grade,
                                                     Callback success, Callback failure, Callback finally);
    static Operation LoadMinigameMatchingDataUserId2(const std::string& oppId, int type, int level, int grade,
                                                     Callback success, Callback failure, Callback finally,
                                                     const std::vector<int>& ids);
    static Operation LoadRankingHighMiniGame(const Platform::DateTime& updateDate, Result result);
    static Operation LoadRankingHighMiniGame(const Platform::DateTime& updateDate, Callback success, Callback failure,
                                             Callback finally);
    static Operation LoadRankingHighMiniGame(const Platform::DateTime& updateDate, Callback success, Callback failure,
                                             Callback finally, const std::vector<int>& ids);
    static Operation LoadRankingHighMiniGameGrade(int grade, const Platform::DateTime& updateDate, Result result);
    static Operation LoadRankingHighMiniGameGrade(int grade, const Platform::DateTime& updateDate, Callback success,
                                                  Callback failure, Callback finally);
    static Operation LoadRankingHighMiniGameGrade(int grade, const Platform::DateTime& updateDate, Callback success,
                                                  Callback failure, Callback finally, const std::vector<int>& ids);

    // This call and the next two each send the player id and one changed value, so the caller need
    // not know the rest of the record.
    static Operation UpdateName(const std::string& name, Callback success, Callback failure, Callback finally);
    static Operation UpdateGreeting(const std::string& comment, Callback success, Callback failure, Callback finally);
    static Operation UpdateIcon(int icon, Callback success, Callback failure, Callback finally);

    // Matching data for type 1, level 2, grade 3; the reply is not read.
    void LoadData();

private:
    static Callback Read(Result result);
};

} // namespace Morva::WebService
