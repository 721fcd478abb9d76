#pragma once
// The game server's main application: one static operation per endpoint. Each builds its ordered
// pairs, makes a request on the scene's JsonManager, starts it and returns it (none when nothing
// was sent). Typed overloads hand the read reply, or none after any failure, to a result callback.
//
// Calls that need the player id and find it empty fail at once: failure(none), then finally(none),
// and nothing is sent. So does every call while no game server is configured (offline).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/FormValue.h"
#include "online/JsonOperation.h"
#include "online/Post.h"
#include "online/Replies.h"
#include "online/TableReplies.h"
#include "online/Url.h"
#include "platform/Clock.h"

namespace Morva::WebService {

// One history event: a type code, three texts and up to thirty integers; what has no value is
// not sent. string01 is the player id.
struct CommonHistory {
    std::optional<int> type;
    std::optional<std::string> string01, string02, string03;
    std::optional<int> int01, int02, int03, int04, int05, int06, int07, int08, int09, int10;
    std::optional<int> int11, int12, int13, int14, int15, int16, int17, int18, int19, int20;
    std::optional<int> int21, int22, int23, int24, int25, int26, int27, int28, int29, int30;

    // int01 .. int30 by number (1-based).
    const std::optional<int>& Int(int n) const;
    std::optional<int>& Int(int n);
};

class Service {
public:
    using Operation = std::shared_ptr<JsonOperation>;
    using Callback = JsonOperation::Callback;
    template <class T>
    using Result = std::function<void(std::shared_ptr<T>)>;
    using UserResult = Result<WebService::User>;

    enum class StageResultType { None = 0, Success = 1, Failure = 2, Interruption = 3 };

    // The last user answer of the typed user operations (none after a failure).
    static inline std::shared_ptr<WebService::User> User;
    // The developer switch that keeps history events home; the pond's controller names it
    // DavoRevoManager::DataNotSend.
    static inline bool DataNotSend = false;

    // ---- the request builder every operation (and the other services) goes through
    // Sends the pairs to `url`; an empty url (no server configured) fails at once.
    static Operation Send(const std::string& url, const FormPairs& pairs, Callback success, Callback failure,
                          Callback finally);
    // The same, but only with a player id: an empty one fails at once.
    static Operation SendForPlayer(const std::string& generateId, const std::string& url, const FormPairs& pairs,
                                   Callback success, Callback failure, Callback finally);
    // failure(none), then finally(none), at once; returns none.
    static Operation FailAtOnce(const Callback& failure, const Callback& finally);
    // The decimal ids joined by "_" ("" for none).
    static std::string JoinIds(const std::vector<int>& ids);
    // A finally callback that reads the answer as T (none after a failure) and hands it on.
    template <class T>
    static Callback ReadReply(Result<T> result) {
        return [result = std::move(result)](JsonOperation& op) {
            std::shared_ptr<T> reply = op.GetJson<T>();
            if (result) result(reply);
        };
    }

    // ---- main, dialog
    static Operation LoadMain();
    static Operation LoadMain(Result<WebService::Main> result);
    static Operation LoadMain(Callback success, Callback failure, Callback finally);
    static Operation LoadMain(Callback success, Callback failure, Callback finally, const std::vector<int>& ids);
    // result gets the server's clock, or 0001-01-01 00:00:00 when there is none to read.
    static Operation LoadServerTime(Callback success, Callback failure,
                                    std::function<void(Platform::DateTime)> result);
    static Operation LoadDialog(Result<DialogJsonObject> result);
    static Operation LoadDialog(Callback success, Callback failure, Callback finally);

    // ---- user
    static Operation UserRegister(UserResult result);
    static Operation UserRegister(Callback success, Callback failure, Callback finally);
    static Operation UserRegister(const std::string& countryCode, const std::string& userName, int appVer,
                                  const std::string& model, Callback success, Callback failure, Callback finally);
    static Operation UserLogin(UserResult result);
    static Operation UserLogin(const std::string& generateId, UserResult result);
    static Operation UserLogin(const std::string& generateId, int appVer, UserResult result);
    static Operation UserLogin(Callback success, Callback failure, Callback finally);
    static Operation UserLogin(const std::string& generateId, int appVer, Callback success, Callback failure,
                               Callback finally);
    static Operation LoadUserStatus(UserResult success, UserResult failure);
    static Operation LoadUserStatus(const std::string& generateId, Callback success, Callback failure,
                                    Callback finally);
    static Operation UpdateUserName(const std::string& userName, UserResult result);
    static Operation UpdateUserName(const std::string& userName, Callback success, Callback failure,
                                    Callback finally);
    static Operation UpdateUserName(const std::string& generateId, const std::string& userName, Callback success,
                                    Callback failure, Callback finally);
    static Operation UpdateCountryCode(const std::string& countryCode, UserResult result);
    static Operation UpdateCountryCode(const std::string& countryCode, Callback success, Callback failure,
                                       Callback finally);
    static Operation UpdateCountryCode(const std::string& generateId, const std::string& countryCode,
                                       Callback success, Callback failure, Callback finally);

    // user/updateInt01 .. user/updateInt10 with the field "int01" .. "int10"; none for another index.
    static Operation UpdateInt(int index, const std::string& generateId, int value, Callback success,
                               Callback failure, Callback finally);
    static Operation UpdateInt(const std::string& url, const std::string& fieldName, const std::string& generateId,
                               int value, Callback success, Callback failure, Callback finally);
#define VQ_SERVICE_UPDATE_INT(N, I)                                                                             \
    static Operation UpdateInt##N(int value, Callback success, Callback failure, Callback finally);            \
    static Operation UpdateInt##N(const std::string& generateId, int value, Callback success, Callback failure, \
                                  Callback finally);
    VQ_SERVICE_UPDATE_INT(01, 1)
    VQ_SERVICE_UPDATE_INT(02, 2)
    VQ_SERVICE_UPDATE_INT(03, 3)
    VQ_SERVICE_UPDATE_INT(04, 4)
    VQ_SERVICE_UPDATE_INT(05, 5)
    VQ_SERVICE_UPDATE_INT(06, 6)
    VQ_SERVICE_UPDATE_INT(07, 7)
    VQ_SERVICE_UPDATE_INT(08, 8)
    VQ_SERVICE_UPDATE_INT(09, 9)
    VQ_SERVICE_UPDATE_INT(10, 10)
#undef VQ_SERVICE_UPDATE_INT

    // ---- history
    // Nothing at all (none, no callback) while DataNotSend is set; fails at once
    // without a player id in string01.
    static Operation InsertCommonHistory(const CommonHistory& record, Callback success = nullptr,
                                         Callback failure = nullptr, Callback finally = nullptr);
    static Operation InsertCommonHistory(
        std::optional<int> type, std::optional<std::string> string01, std::optional<std::string> string02,
        std::optional<std::string> string03, std::optional<int> int01, std::optional<int> int02,
        std::optional<int> int03, std::optional<int> int04, std::optional<int> int05, std::optional<int> int06,
        std::optional<int> int07, std::optional<int> int08, std::optional<int> int09, std::optional<int> int10,
        std::optional<int> int11, std::optional<int> int12, std::optional<int> int13, std::optional<int> int14,
        std::optional<int> int15, std::optional<int> int16, std::optional<int> int17, std::optional<int> int18,
        std::optional<int> int19, std::optional<int> int20, std::optional<int> int21, std::optional<int> int22,
        std::optional<int> int23, std::optional<int> int24, std::optional<int> int25, std::optional<int> int26,
        std::optional<int> int27, std::optional<int> int28, std::optional<int> int29, std::optional<int> int30,
        Callback success, Callback failure, Callback finally);
    static Operation UpdateUserDailyHistory(Callback success, Callback failure, Callback finally);
    static Operation UpdateUserDailyHistory(const std::string& generateId, Callback success, Callback failure,
                                            Callback finally);
    static Operation AddStageHistoryPlay(int stageId, int stageVer, int playTime, StageResultType resultType,
                                         std::optional<int> int01, std::optional<int> int02, std::optional<int> int03,
                                         std::optional<int> int04, std::optional<int> int05, Callback success,
                                         Callback failure, Callback finally);
    static Operation UpdateStageHistoryContinue(int stageId, int stageVer, Callback success, Callback failure,
                                                Callback finally);

private:
    static Callback UserReply(UserResult result);
};

} // namespace Morva::WebService
