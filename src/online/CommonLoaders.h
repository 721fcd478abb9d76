/*
 * Holds the same statistics in two forms: reply types whose optional fields tell a missing JSON
 * value from a zero, and table types with plain floats that start at 0. The service classes have
 * only static members, so no instance is needed to send a request. A manager starts its loads on
 * its first frame, and when a reply arrives its Show copies values from the reply type into the
 * labels.
 */
#pragma once
// Two small clients of aggregated play statistics, their holder types and the two screen
// components that show them. Nothing in the game calls them; a screen that holds a component
// gets its labels filled.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/JsonOperation.h"
#include "online/Replies.h"
#include "platform/Fields.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

// Framework classes without behaviour.
class Service {};
// The global Service above has no members, so Service::Send, called inside Morva::WebService, has
// to find another class of that name in an inner namespace first.
class Receiver {};

namespace Morva {

// Rows with every value present; both flags stay false until someone sets them.
struct LoadCommonTable {
    struct Status {
        float excellent = 0, great = 0, good = 0, shoot = 0, shootAll = 0;
        Status() = default;
        // All five parameters are ints, so swapped arguments compile without complaint. The order
        // is that of the fields.
        Status(int excellent, int great, int good, int shoot, int shootAll);
    };
    std::vector<Status> list;
    bool status = false;
    bool eof = false;
    LoadCommonTable() = default;
    // Takes the rows by value and moves them in, so a caller that passes a temporary avoids a
    // copy. Being explicit, it keeps a bare vector from turning into a table unnoticed.
    explicit LoadCommonTable(std::vector<Status> rows) : list(std::move(rows)) {}
};

struct LoadHistoryCommonTable {
    struct Status {
        float avgScore = 0, failureRate = 0;
        Status() = default;
        // The average comes first and the failure rate second; both are converted to float.
        Status(int avgScore, int failureRate);
    };
    std::vector<Status> list;
    bool status = false;
    bool eof = false;
    LoadHistoryCommonTable() = default;
    explicit LoadHistoryCommonTable(std::vector<Status> rows) : list(std::move(rows)) {}
};

} // namespace Morva

namespace Morva::WebService {

struct LoadCommonData : UtilityJsonObject {
    struct Status {
        // An empty optional means that no value was read, so test each one before dereferencing
        // it.
        std::optional<int> excellent, great, good, shoot, shootAll;
        static const Platform::FieldTable<Status>& Fields();
    };
    // Data can be absent at three levels: no list, an empty row, or a row without the wanted
    // field. Test them in that order, as each test relies on the one before.
    std::optional<std::vector<std::optional<Status>>> list;
    static const Platform::FieldTable<LoadCommonData>& Fields();
};

struct LoadHistoryCommon : UtilityJsonObject {
    struct Status {
        // The failure rate is treated as a percentage of 100, since Show displays 100 minus this
        // value.
        std::optional<int> avgScore, failureRate;
        static const Platform::FieldTable<Status>& Fields();
    };
    std::optional<std::vector<std::optional<Status>>> list;
    static const Platform::FieldTable<LoadHistoryCommon>& Fields();
};

// Each load has four overloads: without arguments, with a typed result, with three raw callbacks,
// and with callbacks plus ids.
class LoadCommonService {
public:
    using Operation = std::shared_ptr<JsonOperation>;
    using Callback = JsonOperation::Callback;
    using Result = std::function<void(std::shared_ptr<::Morva::WebService::LoadCommonData>)>;

    static inline std::shared_ptr<::Morva::WebService::LoadCommonData> LoadCommon;
    // The member has the same name as its type and hides it within the class, so the type is
    // written with its full path from the global namespace.
    static inline std::shared_ptr<::Morva::LoadCommonTable> LoadCommonTable;
    // Static, so the flag is common to the whole program and not kept for each request.
    static inline bool IsConnect = false;
    static inline bool UpdateLoadCommonTable = false;

// These signatures must match the definitions that VQ_STATS_LOAD generates in the source file;
// change both together.
#define VQ_COMMON_LOAD(Name)                                                                           \
    static Operation Name();                                                                          \
    static Operation Name(Result result);                                                             \
    static Operation Name(Callback success, Callback failure, Callback finally);                     \
    static Operation Name(Callback success, Callback failure, Callback finally, const std::vector<int>& ids);
    VQ_COMMON_LOAD(LoadLoadCommonUser)
    VQ_COMMON_LOAD(LoadLoadCommonAll)
#undef VQ_COMMON_LOAD
};

class LoadHistoryCommonService {
public:
    using Operation = std::shared_ptr<JsonOperation>;
    using Callback = JsonOperation::Callback;
    using Result = std::function<void(std::shared_ptr<::Morva::WebService::LoadHistoryCommon>)>;

    // From here on the plain name means this pointer inside the class, which is why Result above
    // also spells the reply type in full.
    static inline std::shared_ptr<::Morva::WebService::LoadHistoryCommon> LoadHistoryCommon;
    static inline std::shared_ptr<::Morva::LoadHistoryCommonTable> LoadHistoryCommonTable;
    static inline bool IsConnect = false;
    static inline bool UpdateLoadHistoryCommonTable = false;

// Repeats the four signatures for this class, because the previous macro is undefined right after
// its use.
#define VQ_HISTORY_LOAD(Name)                                                                          \
    static Operation Name();                                                                          \
    static Operation Name(Result result);                                                             \
    static Operation Name(Callback success, Callback failure, Callback finally);                     \
    static Operation Name(Callback success, Callback failure, Callback finally, const std::vector<int>& ids);
    VQ_HISTORY_LOAD(LoadLoadHistoryCommonUser)
    VQ_HISTORY_LOAD(LoadLoadHistoryCommonAll)
#undef VQ_HISTORY_LOAD
};

} // namespace Morva::WebService

// Shows the first row's "excellent" count; its other labels are the screen's own.
class LoadCommonManager : public Platform::Behaviour {
public:
    // References may be left empty: Show tests excellentText before writing to it.
    Platform::Ref<Platform::Label> excellentText, greatText, goodText, missText, shootRate;
    void LoadSeverData();
    void OnFirstFrame() override { LoadSeverData(); }
    void Show(std::shared_ptr<Morva::WebService::LoadCommonData> reply);
};

// Shows the player's and all players' average score and success rate.
class LoadHistoryCommonManager : public Platform::Behaviour {
public:
    // Each of these four is tested separately, so a screen may supply only some of them.
    Platform::Ref<Platform::Label> loadHistoryCommonUserAvgScoreText, loadHistoryCommonUserFailureRateText;
    Platform::Ref<Platform::Label> loadHistoryCommonAllAvgScoreText, loadHistoryCommonAllFailureRateText;
    // Headings without a user or all variant, written by either reply.
    Platform::Ref<Platform::Label> AvgScoreText, FailureRateText;

    // Starts two requests, one for each set of labels; calling it again sends both again.
    void LoadSeverData();
    // Shaped as a request callback so that another request can start the loads when it ends.
    void ServerScoreActive(Morva::JsonOperation& request);
    // With all set it fills the All labels, otherwise the User labels. An incomplete reply leaves
    // every label as it was.
    void Show(bool all, std::shared_ptr<Morva::WebService::LoadHistoryCommon> reply);
};
