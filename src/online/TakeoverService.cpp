/*
 * Builds the upload and download requests of an account transfer, and the field tables that
 * describe their replies. An upload turns the three table objects into JSON text, lays them out
 * with the other values as alternating form names and values, and goes out through
 * Service::SendForPlayer; a download goes out through Service::Send. The shorter LoadTakeover
 * overloads pass their arguments on until the longest one sends the request. The numbered text
 * fields take their names from one function, shared by the form and the reply table.
 */
#include "online/TakeoverService.h"

#include "framework/Utility.h"
#include "online/Service.h"
#include "online/Url.h"

namespace Casual {

const char* PostTO::StringName(int n) {
    static constexpr const char* names[] = {String01, String02, String03, String04, String05, String06, String07,
                                            String08, String09, String10, String11, String12, String13, String14,
                                            String15, String16, String17, String18, String19, String20};
    // Number n sits at index n - 1: 1 gives "string01" and 20 gives "string20", while 0 and 21
    // fail the test before the array is touched.
    return n >= 1 && n <= 20 ? names[n - 1] : nullptr;
}

} // namespace Casual

namespace Morva {

using Platform::F;

const Platform::FieldTable<TakeoverGet>& TakeoverGet::Fields() {
    // Reply keys are spelled in camel case ("judgeId"), unlike the form's "judge_id", so the
    // PostTO names can't be used here.
    static const Platform::FieldTable<TakeoverGet> t{F("status", &TakeoverGet::status),
                                                     F("eof", &TakeoverGet::eof),
                                                     F("judgeId", &TakeoverGet::judgeId)};
    return t;
}

} // namespace Morva

namespace Morva::WebService {

using Platform::F;

const Platform::FieldTable<Takeover::Status>& Takeover::Status::Fields() {
    static const Platform::FieldTable<Status> t = [] {
        Platform::FieldTable<Status> f{F("generateId", &Status::generateId), F("judgeId", &Status::judgeId),
                                       F("set1", &Status::set1),             F("set2", &Status::set2),
                                       F("ver", &Status::ver),               F("int01", &Status::int01),
                                       F("int02", &Status::int02),           F("int03", &Status::int03),
                                       F("int04", &Status::int04),           F("int05", &Status::int05)};
        for (int n = 1; n <= 20; ++n) {
            // The twenty texts share one array, and a member pointer can't name a single element
            // of it, so these entries are built by hand. For n = 7 the entry is called "string07"
            // and works on strings[6].
            Platform::FieldDef<Status> d;
            d.name = Casual::PostTO::StringName(n);
            const size_t i = static_cast<size_t>(n - 1);
            // The index is captured by value because these functions outlive the loop that makes
            // them.
            d.get = [i](const Status& s) { return Platform::FieldValue{s.strings[i]}; };
            d.set = [i](Status& s, const Platform::FieldValue& v) { return Platform::FromFieldValue(s.strings[i], v); };
            d.toJson = [i](const Status& s) { return nlohmann::json(s.strings[i]); };
            d.fromJson = [i](Status& s, const nlohmann::json& j) { return Platform::FromJson(s.strings[i], j); };
            f.push_back(std::move(d));
        }
        f.push_back(F("insertDatetime", &Status::insertDatetime));
        return f;
    }();
    return t;
}

const Platform::FieldTable<Takeover>& Takeover::Fields() {
    static const auto t = UtilityJsonObject::With<Takeover>({F("list", &Takeover::list)});
    return t;
}

TakeoverService::Operation TakeoverService::InsertTakeover(
    const std::optional<std::string>& set1, const std::optional<std::string>& set2, int int01, int int02, int int03,
    int int04, int int05, const TakeoverListTable& string01, const TakeoverListTable2& string02,
    const TakeoverListTable3& string03, const std::string& string04, const Texts& string05to20, Callback success,
    Callback failure, Callback finally) {
    using P = Casual::PostTO;
    // Read once, so the id in the form and the id handed to SendForPlayer are the same.
    const std::string id = Utility::GenerateId.Get();
    // Names and values alternate, so every name must be followed at once by its value.
    FormPairs pairs{P::GenerateId, id,    P::JudgeId, "",    P::Set1,  set1,  P::Set2,  set2,
                    P::Ver,        Utility::VersionCode(), P::Int01, int01, P::Int02, int02, P::Int03, int03,
                    P::Int04,      int04, P::Int05,   int05, P::String01, TakeoverPayload::Write(string01),
                    P::String02,   TakeoverPayload::Write(string02), P::String03, TakeoverPayload::Write(string03),
                    P::String04,   string04};
    for (int n = 5; n <= 20; ++n) {
        pairs.push_back(P::StringName(n));
        // Slot 0 belongs to string05 and slot 15 to string20. An empty optional is pushed too,
        // which keeps the alternation intact.
        pairs.push_back(string05to20[static_cast<size_t>(n - 5)]);
    }
    // An upload without the player id would carry nobody's state.
    return Service::SendForPlayer(id, Url::InsertTakeover(), pairs, std::move(success), std::move(failure),
                                  std::move(finally));
}

TakeoverService::Operation TakeoverService::LoadTakeover(const std::string& judgeId, const std::string& set1,
                                                         TakeoverResult result) {
    // The handler goes in the `finally` place, with success and failure left empty, so one
    // function covers both outcomes.
    return LoadTakeover(judgeId, set1, nullptr, nullptr, [result = std::move(result)](JsonOperation& op) {
        // Written in full because inside TakeoverService the plain name Takeover means its static
        // member, not the reply type.
        auto reply = op.GetJson<::Morva::WebService::Takeover>();
        if (result) result(reply);
    });
}

TakeoverService::Operation TakeoverService::LoadTakeover(const std::string& judgeId, const std::string& set1,
                                                         Callback success, Callback failure, Callback finally) {
    return LoadTakeover(judgeId, set1, std::move(success), std::move(failure), std::move(finally), {});
}

TakeoverService::Operation TakeoverService::LoadTakeover(const std::string& judgeId, const std::string& set1,
                                                         Callback success, Callback failure, Callback finally,
                                                         const std::vector<int>&) {
    using P = Casual::PostTO;
    // Plain Send, not SendForPlayer: the request carries no player id and depends on the code and
    // set1.
    return Service::Send(Url::LoadTakeover(),
                         {P::JudgeId, judgeId, P::Set1, set1, P::Ver, Utility::VersionCode(), P::Int01, 1},
                         std::move(success), std::move(failure), std::move(finally));
}

} // namespace Morva::WebService
