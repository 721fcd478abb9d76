/*
 * Requests play statistics and puts the first row of each reply on the screen's labels.
 * LoadSeverData calls a service method, whose shorter overloads forward to the longest one, and
 * that one sends through SendStats. ReadAs wraps the caller's function so that it receives a typed
 * reply instead of the operation, and the managers pass that reply to Show. The Fields tables tie
 * JSON names to members, so a renamed key has to be changed there.
 */
#include "online/CommonLoaders.h"

#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Post.h"
#include "online/Service.h"
#include "online/Url.h"

namespace Morva {

// The casts are exact up to 16,777,216; larger counts may be rounded to the nearest float.
LoadCommonTable::Status::Status(int e, int gr, int go, int s, int sa)
    : excellent(static_cast<float>(e)), great(static_cast<float>(gr)), good(static_cast<float>(go)),
      shoot(static_cast<float>(s)), shootAll(static_cast<float>(sa)) {}

LoadHistoryCommonTable::Status::Status(int a, int f) : avgScore(static_cast<float>(a)), failureRate(static_cast<float>(f)) {}

} // namespace Morva

namespace Morva::WebService {

using Platform::F;

// The table is a function-local static: it is built once on the first call, and the returned
// reference stays valid afterwards.
const Platform::FieldTable<LoadCommonData::Status>& LoadCommonData::Status::Fields() {
    static const Platform::FieldTable<Status> t{F("excellent", &Status::excellent), F("great", &Status::great),
                                                F("good", &Status::good), F("shoot", &Status::shoot),
                                                F("shootAll", &Status::shootAll)};
    return t;
}
const Platform::FieldTable<LoadCommonData>& LoadCommonData::Fields() {
    static const auto t = UtilityJsonObject::With<LoadCommonData>({F("list", &LoadCommonData::list)});
    return t;
}
const Platform::FieldTable<LoadHistoryCommon::Status>& LoadHistoryCommon::Status::Fields() {
    static const Platform::FieldTable<Status> t{F("avgScore", &Status::avgScore),
                                                F("failureRate", &Status::failureRate)};
    return t;
}
const Platform::FieldTable<LoadHistoryCommon>& LoadHistoryCommon::Fields() {
    static const auto t = UtilityJsonObject::With<LoadHistoryCommon>({F("list", &LoadHistoryCommon::list)});
    return t;
}

namespace {
// Reads the reply before testing the function, so an empty one, as the overload without arguments
// passes, is simply not called. The reply is handed on unchecked, and Show tests it for null.
template <class T>
JsonOperation::Callback ReadAs(std::function<void(std::shared_ptr<T>)> result) {
    return [result = std::move(result)](JsonOperation& op) {
        auto reply = op.GetJson<T>();
        if (result) result(reply);
    };
}
// The ids are taken and not sent; the requests go out whether or not an id is stored.
std::shared_ptr<JsonOperation> SendStats(const std::string& url, JsonOperation::Callback s, JsonOperation::Callback f,
                                         JsonOperation::Callback fin) {
    // The list alternates names and values: the stored user id, then a stage number that is always
    // 0.
    return Service::Send(url, {Post::Generate_id, Utility::GenerateId.Get(), Post::StageNum, 0}, std::move(s),
                         std::move(f), std::move(fin));
}
} // namespace

// Defines the four overloads declared in the header for one load. The typed result travels in the
// last callback slot, with success and failure left null. Reply needs its full qualification
// because LoadHistoryCommonService has a static member named LoadHistoryCommon, which would hide
// the type inside the method body. The final {} selects the overload with ids.
#define VQ_STATS_LOAD(Class, Name, Reply, URL)                                                          \
    Class::Operation Class::Name() { return Name(Result{}); }                                           \
    Class::Operation Class::Name(Result result) { return Name(nullptr, nullptr, ReadAs<::Morva::WebService::Reply>(std::move(result))); } \
    Class::Operation Class::Name(Callback success, Callback failure, Callback finally) {                \
        return Name(std::move(success), std::move(failure), std::move(finally), {});                    \
    }                                                                                                   \
    Class::Operation Class::Name(Callback success, Callback failure, Callback finally, const std::vector<int>&) { \
        return SendStats(URL, std::move(success), std::move(failure), std::move(finally));              \
    }

// The URL expression is pasted into the function body, so it is evaluated at each request and not
// at startup.
VQ_STATS_LOAD(LoadCommonService, LoadLoadCommonUser, LoadCommonData, Url::LoadCommonData())
VQ_STATS_LOAD(LoadCommonService, LoadLoadCommonAll, LoadCommonData, Url::LoadCommonData())
VQ_STATS_LOAD(LoadHistoryCommonService, LoadLoadHistoryCommonUser, LoadHistoryCommon,
              Url::LoadLoadHistoryCommonUserData())
VQ_STATS_LOAD(LoadHistoryCommonService, LoadLoadHistoryCommonAll, LoadHistoryCommon,
              Url::LoadLoadHistoryCommonAllData())
#undef VQ_STATS_LOAD

} // namespace Morva::WebService

using namespace Morva::WebService;

void LoadCommonManager::LoadSeverData() {
    // The callback can run after this method has returned, so it holds a Ref and tests it before
    // calling Show.
    Platform::Ref<LoadCommonManager> self(this);
    LoadCommonService::LoadLoadCommonUser([self](std::shared_ptr<LoadCommonData> reply) {
        if (self) self->Show(reply);
    });
}

void LoadCommonManager::Show(std::shared_ptr<LoadCommonData> reply) {
    // No list, no first row or no value: the label keeps what it shows.
    if (!reply || !reply->list || reply->list->empty() || !reply->list->front()) return;
    const auto& row = *reply->list->front();
    // A missing count leaves the label alone, whereas a count of 0 is shown as 0.
    if (!row.excellent) return;
    if (excellentText) excellentText->text = "Excellent : " + std::to_string(*row.excellent);
}

void LoadHistoryCommonManager::LoadSeverData() {
    Platform::Ref<LoadHistoryCommonManager> self(this);
    LoadHistoryCommonService::LoadLoadHistoryCommonUser([self](std::shared_ptr<LoadHistoryCommon> reply) {
        if (self) self->Show(false, reply);
    });
    // The two requests are independent and may finish in either order. The flag given to Show
    // tells which set of labels a reply belongs to.
    LoadHistoryCommonService::LoadLoadHistoryCommonAll([self](std::shared_ptr<LoadHistoryCommon> reply) {
        if (self) self->Show(true, reply);
    });
}

void LoadHistoryCommonManager::ServerScoreActive(Morva::JsonOperation&) { LoadSeverData(); }

void LoadHistoryCommonManager::Show(bool all, std::shared_ptr<LoadHistoryCommon> reply) {
    if (!reply || !reply->list || reply->list->empty() || !reply->list->front()) return;
    const auto& row = *reply->list->front();
    // Both values are required, so a row with only one of them changes no label.
    if (!row.avgScore || !row.failureRate) return;
    const bool jp = Utility::Japanese();
    const std::string prefix = all ? (jp ? "世界  " : "World  ") : (jp ? "あなた  " : "Your  ");
    auto& avg = all ? loadHistoryCommonAllAvgScoreText : loadHistoryCommonUserAvgScoreText;
    auto& rate = all ? loadHistoryCommonAllFailureRateText : loadHistoryCommonUserFailureRateText;
    if (avg) avg->text = prefix + std::to_string(*row.avgScore);
    // The reply carries failures and the label shows successes: a failureRate of 30 becomes 70 %.
    if (rate) rate->text = prefix + std::to_string(100 - *row.failureRate) + " %";
    // These two headings are common to both replies, so the later reply writes the same text
    // again.
    if (AvgScoreText) AvgScoreText->text = jp ? "平均スコア" : "Average";
    if (FailureRateText) FailureRateText->text = jp ? "成功率" : "Success Rate";
    // Activated after the text is set, so a label that was hidden does not appear with its old
    // content.
    if (avg) avg->gameObject()->SetActive(true);
    if (rate) rate->gameObject()->SetActive(true);
}
