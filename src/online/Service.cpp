/*
 * Turns each server operation into a flat list of form names and values and sends it as one
 * request. Short overloads fill in defaults such as the stored player id and end in one full form
 * per endpoint, which calls SendForPlayer when an id is required and Send otherwise. Typed
 * overloads wrap their result in a callback that reads the reply, in most cases placed in the
 * finally slot so that it runs after success and failure alike. The typed user operations also
 * share Service::User, which they overwrite before the caller's callback runs. Operations that
 * must survive a quick quit pass through Kept.
 */
#include "online/Service.h"

#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/JsonManager.h"

namespace Morva::WebService {
namespace {

// Reads the stored id at each call, so an id stored after one request is used by the next.
std::string PlayerId() { return Utility::GenerateId.Get(); }

// Registration, login and the pushes of the player's record: a quick quit must not lose them.
Service::Operation Kept(Service::Operation op) {
    // Send and SendForPlayer return none when they fail at once, so there may be no operation to
    // mark. A real one has already been started when it gets here.
    if (op) op->FinishBeforeQuit();
    return op;
}

} // namespace

// ---- CommonHistory

const std::optional<int>& CommonHistory::Int(int n) const {
    // The function returns a reference, so the answer for a number out of range has to be an
    // object that outlives the call.
    static const std::optional<int> none;
    // Position decides the meaning: entry 0 is int01 and entry 29 is int30, so the order here must
    // stay that of the numbers.
    static constexpr std::optional<int> CommonHistory::*ints[] = {
        &CommonHistory::int01, &CommonHistory::int02, &CommonHistory::int03, &CommonHistory::int04,
        &CommonHistory::int05, &CommonHistory::int06, &CommonHistory::int07, &CommonHistory::int08,
        &CommonHistory::int09, &CommonHistory::int10, &CommonHistory::int11, &CommonHistory::int12,
        &CommonHistory::int13, &CommonHistory::int14, &CommonHistory::int15, &CommonHistory::int16,
        &CommonHistory::int17, &CommonHistory::int18, &CommonHistory::int19, &CommonHistory::int20,
        &CommonHistory::int21, &CommonHistory::int22, &CommonHistory::int23, &CommonHistory::int24,
        &CommonHistory::int25, &CommonHistory::int26, &CommonHistory::int27, &CommonHistory::int28,
        &CommonHistory::int29, &CommonHistory::int30};
    // Int(1) reads entry 0 and Int(30) entry 29; Int(0) and Int(31) give the empty value without
    // touching the table.
    return n >= 1 && n <= 30 ? this->*ints[n - 1] : none;
}

// Reuses the const lookup and casts the result back, so both forms share one table. To write
// through the reference, n must be in 1 .. 30, since other numbers lead to the shared constant.
std::optional<int>& CommonHistory::Int(int n) {
    return const_cast<std::optional<int>&>(static_cast<const CommonHistory&>(*this).Int(n));
}

// ---- the request builder

Service::Operation Service::FailAtOnce(const Callback& failure, const Callback& finally) {
    // Stands for "no request": never started, no transfer, GetJson gives none.
    auto none = std::make_shared<JsonOperation>(nullptr, "", std::nullopt, nullptr, nullptr, nullptr, FormPairs{});
    // The end state is set before the callbacks run, so that a callback which inspects the
    // operation sees a completed failure.
    none->CurrentMode = JsonOperation::Mode::Failure;
    none->CurrentStatus = JsonOperation::Status::Error;
    none->IsComplete = true;
    // Both callbacks run inside this call, before the caller has received its return value, so
    // they cannot rely on a handle the caller is about to store.
    if (failure) failure(*none);
    if (finally) finally(*none);
    return nullptr;
}

Service::Operation Service::Send(const std::string& url, const FormPairs& pairs, Callback success,
                                 Callback failure, Callback finally) {
    if (url.empty()) {
        // Being static, the flag limits the warning to the first offline call of the run; later
        // calls fail in the same way but silently.
        static bool told = false;
        if (!told) Debug::LogWarning("Service : no game server is configured; playing offline");
        told = true;
        return FailAtOnce(failure, finally);
    }
    // The callbacks are moved into the request and belong to it from here on; this function cannot
    // call them any more.
    Operation op = JsonManager::Create(url, std::move(success), std::move(failure), std::move(finally), pairs);
    // If no request could be created, the caller gets none and no callback is run from here,
    // unlike the offline case above.
    if (!op) return nullptr;
    op->Start();
    return op;
}

Service::Operation Service::SendForPlayer(const std::string& generateId, const std::string& url,
                                          const FormPairs& pairs, Callback success, Callback failure,
                                          Callback finally) {
    // The id is only checked here, not added: the caller must also put it into the pairs. This
    // test comes before the one for an empty url, so an offline call without an id logs this
    // message, and does so each time.
    if (generateId.empty()) {
        Debug::LogWarning("Service : no player id yet, not sent : " + url);
        return FailAtOnce(failure, finally);
    }
    return Send(url, pairs, std::move(success), std::move(failure), std::move(finally));
}

// The separator goes before each id but the first: 3, 15, 8 becomes "3_15_8", a single 7 stays
// "7".
std::string Service::JoinIds(const std::vector<int>& ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) out += "_";
        out += std::to_string(ids[i]);
    }
    return out;
}

// Meant for the finally slot, so it also runs after a failure. GetJson then gives none, which
// clears Service::User, and the result callback receives the same none.
Service::Callback Service::UserReply(UserResult result) {
    return [result = std::move(result)](JsonOperation& op) {
        // Stored before the result callback is called, so code reached from it already finds the
        // new answer in Service::User.
        Service::User = op.GetJson<WebService::User>();
        if (result) result(Service::User);
    };
}

// ---- main, dialog

Service::Operation Service::LoadMain() { return LoadMain(Result<WebService::Main>{}); }

// The reader takes the finally slot and the other two stay empty, so the result is handed over
// once whether the request succeeded or failed. An empty result is allowed, as ReadReply tests it
// before calling.
Service::Operation Service::LoadMain(Result<WebService::Main> result) {
    return LoadMain(nullptr, nullptr, ReadReply<WebService::Main>(std::move(result)));
}

Service::Operation Service::LoadMain(Callback success, Callback failure, Callback finally) {
    return LoadMain(std::move(success), std::move(failure), std::move(finally), {});
}

// The id field is put in the form even without ids; its value is then the empty text.
Service::Operation Service::LoadMain(Callback success, Callback failure, Callback finally,
                                     const std::vector<int>& ids) {
    return Send(Url::LoadMain(), {Post::Id, JoinIds(ids)}, std::move(success), std::move(failure),
                std::move(finally));
}

// The result is passed on as the finally callback, so it follows success or failure and is called
// when the request fails at once, too.
Service::Operation Service::LoadServerTime(Callback success, Callback failure,
                                           std::function<void(Platform::DateTime)> result) {
    auto read = [result = std::move(result)](JsonOperation& op) {
        // Without a receiver there is no reason to read the reply or parse its text.
        if (!result) return;
        std::optional<Platform::DateTime> time;
        if (auto reply = op.GetJson<ServerJsonObject>()) time = ReadDateTime(reply->serverTime);
        // Two cases end in the zero date: no reply at all, and a reply whose serverTime cannot be
        // read. A caller has to compare with that date to tell them from a real time.
        result(time ? *time : ZeroDateTime());
    };
    return Send(Url::LoadServerTime(), {"a", "a"}, std::move(success), std::move(failure), std::move(read));
}

Service::Operation Service::LoadDialog(Result<DialogJsonObject> result) {
    return LoadDialog(nullptr, nullptr, ReadReply<DialogJsonObject>(std::move(result)));
}

Service::Operation Service::LoadDialog(Callback success, Callback failure, Callback finally) {
    return Send(Url::DialogLoadDialog(), {"a", "a"}, std::move(success), std::move(failure), std::move(finally));
}

// ---- user

Service::Operation Service::UserRegister(UserResult result) {
    return UserRegister(nullptr, nullptr, UserReply(std::move(result)));
}

// Registers with the device's own country code, version and model and an empty user name.
Service::Operation Service::UserRegister(Callback success, Callback failure, Callback finally) {
    return UserRegister(Utility::CountryCodeSim(), "", Utility::VersionCode(), Utility::DeviceModel(),
                        std::move(success), std::move(failure), std::move(finally));
}

Service::Operation Service::UserRegister(const std::string& countryCode, const std::string& userName, int appVer,
                                         const std::string& model, Callback success, Callback failure,
                                         Callback finally) {
    // Goes through Send and not SendForPlayer, because a player who is only now registering has no
    // id to check. Nothing here stores the id from the answer; the typed overload just leaves it
    // in Service::User.
    return Kept(Send(Url::UserRegister(),
                     {Post::CountryCode, countryCode, Post::UserName, userName, Post::AppVer, appVer, Post::Model,
                      model},
                     std::move(success), std::move(failure), std::move(finally)));
}

// Each shorter login adds one default, first the stored id, then the version code, then the reader
// that fills Service::User, until the full form sends the request.
Service::Operation Service::UserLogin(UserResult result) { return UserLogin(PlayerId(), std::move(result)); }

Service::Operation Service::UserLogin(const std::string& generateId, UserResult result) {
    return UserLogin(generateId, Utility::VersionCode(), std::move(result));
}

Service::Operation Service::UserLogin(const std::string& generateId, int appVer, UserResult result) {
    return UserLogin(generateId, appVer, nullptr, nullptr, UserReply(std::move(result)));
}

// With plain callbacks Service::User is left as it was; a caller that wants it updated must use a
// typed overload.
Service::Operation Service::UserLogin(Callback success, Callback failure, Callback finally) {
    return UserLogin(PlayerId(), Utility::VersionCode(), std::move(success), std::move(failure), std::move(finally));
}

Service::Operation Service::UserLogin(const std::string& generateId, int appVer, Callback success,
                                      Callback failure, Callback finally) {
    return Kept(SendForPlayer(generateId, Url::UserLogin(), {Post::GenerateId, generateId, Post::AppVer, appVer},
                              std::move(success), std::move(failure), std::move(finally)));
}

// Differs from the other typed user operations: Service::User is replaced only on success, so a
// failed status request leaves the last known user in place.
Service::Operation Service::LoadUserStatus(UserResult success, UserResult failure) {
    auto onSuccess = [success = std::move(success)](JsonOperation& op) {
        Service::User = op.GetJson<WebService::User>();
        if (success) success(Service::User);
    };
    // Hands on whatever GetJson gives without storing it. When the player id is missing this runs
    // at once, and the receiver gets none.
    auto onFailure = [failure = std::move(failure)](JsonOperation& op) {
        if (failure) failure(op.GetJson<WebService::User>());
    };
    // With a separate reader for each outcome the finally slot stays empty, so one request calls
    // just one of the two receivers.
    return LoadUserStatus(PlayerId(), std::move(onSuccess), std::move(onFailure), nullptr);
}

Service::Operation Service::LoadUserStatus(const std::string& generateId, Callback success, Callback failure,
                                           Callback finally) {
    // Only asks for data, so it is not marked with Kept: nothing of the player's is lost if a quit
    // cuts it short.
    return SendForPlayer(generateId, Url::UserLoadStatus(), {Post::GenerateId, generateId}, std::move(success),
                         std::move(failure), std::move(finally));
}

// The answer replaces Service::User as a whole, so a failed rename leaves no user there until a
// later typed operation succeeds.
Service::Operation Service::UpdateUserName(const std::string& userName, UserResult result) {
    return UpdateUserName(userName, nullptr, nullptr, UserReply(std::move(result)));
}

Service::Operation Service::UpdateUserName(const std::string& userName, Callback success, Callback failure,
                                           Callback finally) {
    return UpdateUserName(PlayerId(), userName, std::move(success), std::move(failure), std::move(finally));
}

Service::Operation Service::UpdateUserName(const std::string& generateId, const std::string& userName,
                                           Callback success, Callback failure, Callback finally) {
    // The id appears twice on purpose: the first argument is what SendForPlayer checks, the one in
    // the pairs is what the server receives.
    return Kept(SendForPlayer(generateId, Url::UpdateUserName(),
                              {Post::GenerateId, generateId, Post::UserName, userName}, std::move(success),
                              std::move(failure), std::move(finally)));
}

// Follows the same path as the name update, including the clearing of Service::User after a
// failure.
Service::Operation Service::UpdateCountryCode(const std::string& countryCode, UserResult result) {
    return UpdateCountryCode(countryCode, nullptr, nullptr, UserReply(std::move(result)));
}

Service::Operation Service::UpdateCountryCode(const std::string& countryCode, Callback success, Callback failure,
                                              Callback finally) {
    return UpdateCountryCode(PlayerId(), countryCode, std::move(success), std::move(failure), std::move(finally));
}

Service::Operation Service::UpdateCountryCode(const std::string& generateId, const std::string& countryCode,
                                              Callback success, Callback failure, Callback finally) {
    return Kept(SendForPlayer(generateId, Url::UpdateCountryCode(),
                              {Post::GenerateId, generateId, Post::CountryCode, countryCode}, std::move(success),
                              std::move(failure), std::move(finally)));
}

Service::Operation Service::UpdateInt(int index, const std::string& generateId, int value, Callback success,
                                      Callback failure, Callback finally) {
    using UrlOf = std::string (*)();
    // The entries are functions, not texts, so only the address that is needed is built, and it is
    // built at the time of the request.
    static constexpr UrlOf urls[] = {Url::UpdateInt01, Url::UpdateInt02, Url::UpdateInt03, Url::UpdateInt04,
                                     Url::UpdateInt05, Url::UpdateInt06, Url::UpdateInt07, Url::UpdateInt08,
                                     Url::UpdateInt09, Url::UpdateInt10};
    // Runs parallel to the table of addresses: index 3 takes entry 2 of both, Url::UpdateInt03 and
    // Post::Int03. An entry added or moved in one table needs the same change in the other.
    static constexpr const char* fields[] = {Post::Int01, Post::Int02, Post::Int03, Post::Int04, Post::Int05,
                                             Post::Int06, Post::Int07, Post::Int08, Post::Int09, Post::Int10};
    // An index outside 1 .. 10 ends here without running a callback, so a caller waiting for
    // finally would not hear of it. A missing player id, in contrast, does run failure and
    // finally.
    if (index < 1 || index > 10) return nullptr;
    return UpdateInt(urls[index - 1](), fields[index - 1], generateId, value, std::move(success), std::move(failure),
                     std::move(finally));
}

Service::Operation Service::UpdateInt(const std::string& url, const std::string& fieldName,
                                      const std::string& generateId, int value, Callback success, Callback failure,
                                      Callback finally) {
    // The form holds the id and then one more field, whose name comes from the caller; the address
    // and the field name therefore have to match each other.
    return Kept(SendForPlayer(generateId, url, {Post::GenerateId, generateId, fieldName, value}, std::move(success),
                              std::move(failure), std::move(finally)));
}

#define VQ_SERVICE_UPDATE_INT(N, I)                                                                               \
    Service::Operation Service::UpdateInt##N(int value, Callback success, Callback failure, Callback finally) {  \
        return UpdateInt(I, PlayerId(), value, std::move(success), std::move(failure), std::move(finally));      \
    }                                                                                                            \
    Service::Operation Service::UpdateInt##N(const std::string& generateId, int value, Callback success,         \
                                             Callback failure, Callback finally) {                               \
        return UpdateInt(I, generateId, value, std::move(success), std::move(failure), std::move(finally));      \
    }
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

Service::Operation Service::InsertCommonHistory(const CommonHistory& record, Callback success, Callback failure,
                                                Callback finally) {
    // Comes before the check of the player id, so with the switch set even an event without an id
    // ends quietly, with no warning and no callback.
    if (DataNotSend) return nullptr;
    FormPairs pairs;
    // Room for 34 fields of two entries each, a name and a value: the type, three texts and thirty
    // integers make 68, so the list does not grow while it is filled.
    pairs.reserve(68);
    pairs.insert(pairs.end(), {Post::Type, record.type, Post::String01, record.string01, Post::String02,
                               record.string02, Post::String03, record.string03});
    // Integers without a value are added as well, keeping names and values in step; an empty one
    // is dropped from the form later. A string01 without a value becomes the empty text below,
    // which SendForPlayer treats as a missing id.
    for (int n = 1; n <= 30; ++n) {
        // The name must go in directly before its value, since the list is flat and only the order
        // ties the two together.
        pairs.emplace_back(Post::IntName(n));
        pairs.emplace_back(record.Int(n));
    }
    // The event is a row of the player's log: without the player's id it would be nobody's.
    return SendForPlayer(record.string01.value_or(""), Url::InsertCommonHistory(), pairs, std::move(success),
                         std::move(failure), std::move(finally));
}

Service::Operation Service::InsertCommonHistory(
    std::optional<int> type, std::optional<std::string> string01, std::optional<std::string> string02,
    std::optional<std::string> string03, std::optional<int> int01, std::optional<int> int02, std::optional<int> int03,
    std::optional<int> int04, std::optional<int> int05, std::optional<int> int06, std::optional<int> int07,
    std::optional<int> int08, std::optional<int> int09, std::optional<int> int10, std::optional<int> int11,
    std::optional<int> int12, std::optional<int> int13, std::optional<int> int14, std::optional<int> int15,
    std::optional<int> int16, std::optional<int> int17, std::optional<int> int18, std::optional<int> int19,
    std::optional<int> int20, std::optional<int> int21, std::optional<int> int22, std::optional<int> int23,
    std::optional<int> int24, std::optional<int> int25, std::optional<int> int26, std::optional<int> int27,
    std::optional<int> int28, std::optional<int> int29, std::optional<int> int30, Callback success,
    Callback failure, Callback finally) {
    // Filled by position, so the order has to be that of the members in CommonHistory. Most
    // neighbours share a type, and the compiler would not notice two integers that changed places.
    const CommonHistory record{type,  string01, string02, string03, int01, int02, int03, int04, int05,
                               int06, int07,    int08,    int09,    int10, int11, int12, int13, int14,
                               int15, int16,    int17,    int18,    int19, int20, int21, int22, int23,
                               int24, int25,    int26,    int27,    int28, int29, int30};
    return InsertCommonHistory(record, std::move(success), std::move(failure), std::move(finally));
}

Service::Operation Service::UpdateUserDailyHistory(Callback success, Callback failure, Callback finally) {
    return UpdateUserDailyHistory(PlayerId(), std::move(success), std::move(failure), std::move(finally));
}

Service::Operation Service::UpdateUserDailyHistory(const std::string& generateId, Callback success,
                                                   Callback failure, Callback finally) {
    // The id is the whole form; no figures for the day are sent along.
    return SendForPlayer(generateId, Url::UpdateUserDailyHistory(), {Post::GenerateId, generateId},
                         std::move(success), std::move(failure), std::move(finally));
}

Service::Operation Service::AddStageHistoryPlay(int stageId, int stageVer, int playTime, StageResultType resultType,
                                                std::optional<int> int01, std::optional<int> int02,
                                                std::optional<int> int03, std::optional<int> int04,
                                                std::optional<int> int05, Callback success, Callback failure,
                                                Callback finally) {
    // Sent without a player id in the form, so it needs none and works before registration. The
    // result type travels as its number, Failure as 2 for example, which ties the values of the
    // enum to the server. The five integers are optional, the fields before them are not.
    return Send(Url::AddStageHistoryPlay(),
                {Post::StageId, stageId, Post::StageVer, stageVer, Post::PlayTime, playTime, Post::ResultType,
                 static_cast<int>(resultType), Post::Int01, int01, Post::Int02, int02, Post::Int03, int03,
                 Post::Int04, int04, Post::Int05, int05},
                std::move(success), std::move(failure), std::move(finally));
}

Service::Operation Service::UpdateStageHistoryContinue(int stageId, int stageVer, Callback success,
                                                       Callback failure, Callback finally) {
    // Names the stage by id and version, the same two fields that begin the form of
    // AddStageHistoryPlay, and likewise asks for no player id.
    return Send(Url::UpdateStageHistoryContinue(), {Post::StageId, stageId, Post::StageVer, stageVer},
                std::move(success), std::move(failure), std::move(finally));
}

} // namespace Morva::WebService
