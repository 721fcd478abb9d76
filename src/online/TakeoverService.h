#pragma once
// The game server's takeover endpoints: the upload of a player's whole state, answered with a
// transfer code, and the download of that state by the code.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/JsonOperation.h"
#include "online/Replies.h"
#include "online/TakeoverPayload.h"
#include "platform/Fields.h"

namespace Casual {

// Field names of the takeover form.
struct PostTO {
    static constexpr const char* GenerateId = "generate_id";
    static constexpr const char* JudgeId = "judge_id";
    static constexpr const char* Set1 = "set1";
    static constexpr const char* Set2 = "set2";
    static constexpr const char* Ver = "ver";
    static constexpr const char* Int01 = "int01";
    static constexpr const char* Int02 = "int02";
    static constexpr const char* Int03 = "int03";
    static constexpr const char* Int04 = "int04";
    static constexpr const char* Int05 = "int05";
    static constexpr const char* String01 = "string01";
    static constexpr const char* String02 = "string02";
    static constexpr const char* String03 = "string03";
    static constexpr const char* String04 = "string04";
    static constexpr const char* String05 = "string05";
    static constexpr const char* String06 = "string06";
    static constexpr const char* String07 = "string07";
    static constexpr const char* String08 = "string08";
    static constexpr const char* String09 = "string09";
    static constexpr const char* String10 = "string10";
    static constexpr const char* String11 = "string11";
    static constexpr const char* String12 = "string12";
    static constexpr const char* String13 = "string13";
    static constexpr const char* String14 = "string14";
    static constexpr const char* String15 = "string15";
    static constexpr const char* String16 = "string16";
    static constexpr const char* String17 = "string17";
    static constexpr const char* String18 = "string18";
    static constexpr const char* String19 = "string19";
    static constexpr const char* String20 = "string20";
    // "string01" .. "string20" by number; nullptr outside 1..20.
    static const char* StringName(int n);
};

} // namespace Casual

namespace Morva {

// The upload's answer: the transfer code the server issued.
struct TakeoverGet {
    bool status = false;
    bool eof = false;
    std::string judgeId;

    static const Platform::FieldTable<TakeoverGet>& Fields();
};

} // namespace Morva

namespace Morva::WebService {

// The download's answer; only the first row is used.
struct Takeover : UtilityJsonObject {
    struct Status {
        std::string generateId, judgeId, set1, set2;
        std::optional<int> ver, int01, int02, int03, int04, int05;
        std::array<std::string, 20> strings;  // string01 .. string20
        std::string insertDatetime;

        const std::string& String(int n) const { return strings[static_cast<size_t>(n - 1)]; }
        static const Platform::FieldTable<Status>& Fields();
    };
    std::optional<std::vector<std::optional<Status>>> list;

    static const Platform::FieldTable<Takeover>& Fields();
};

class TakeoverService {
public:
    using Operation = std::shared_ptr<JsonOperation>;
    using Callback = JsonOperation::Callback;
    using TakeoverResult = std::function<void(std::shared_ptr<::Morva::WebService::Takeover>)>;
    // string05 .. string20; none is left out of the form.
    using Texts = std::array<std::optional<std::string>, 16>;

    static inline std::shared_ptr<::Morva::WebService::Takeover> Takeover;
    static inline bool IsConnect = false;

    // The upload; the reply reads as a Morva::TakeoverGet. Needs the player id: without one it
    // fails at once and sends nothing.
    static Operation InsertTakeover(const std::optional<std::string>& set1, const std::optional<std::string>& set2,
                                    int int01, int int02, int int03, int int04, int int05,
                                    const TakeoverListTable& string01, const TakeoverListTable2& string02,
                                    const TakeoverListTable3& string03, const std::string& string04,
                                    const Texts& string05to20, Callback success, Callback failure, Callback finally);

    // The download by code; result gets the read reply, or none after a failure.
    static Operation LoadTakeover(const std::string& judgeId, const std::string& set1, TakeoverResult result);
    static Operation LoadTakeover(const std::string& judgeId, const std::string& set1, Callback success,
                                  Callback failure, Callback finally);
    static Operation LoadTakeover(const std::string& judgeId, const std::string& set1, Callback success,
                                  Callback failure, Callback finally, const std::vector<int>& ids);
};

} // namespace Morva::WebService
