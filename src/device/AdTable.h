#pragma once
// The server's ad table: one row per placement with a percent weight per network of the
// placement's format, and the placements themselves.
#include <optional>
#include <string>
#include <vector>

#include "platform/Fields.h"
#include "platform/Json.h"

namespace Morva {

enum class AdSetting : int {
    None = -1,
    BannerMediation = 1,
    InitializeInterstitial = 2,
    ReslutInterstitial = 3,
    ExitDialog = 4,
    IconLeft = 5,
    IconCenter = 6,
    IconRight = 7,
    TitleMore = 8,
};

struct AdTable {
    struct Status {
        int id = 0;
        int active = 0;
        int state01 = 0, state02 = 0, state03 = 0, state04 = 0, state05 = 0;
        int state06 = 0, state07 = 0, state08 = 0, state09 = 0, state10 = 0;
        std::string string01, string02, string03, string04, string05;

        Status() = default;
        Status(int id_, int active_, int s1, int s2, int s3, int s4, int s5, std::string t1, std::string t2,
               std::string t3, std::string t4, std::string t5);
        // Weight k of 1 .. 10; 0 outside.
        int State(int k) const;
        static const Platform::FieldTable<Status>& Fields();
    };

    // Absent rows (null in the reply) stay in place as none.
    std::vector<std::optional<Status>> list;
    bool status = false;
    bool eof = false;

    AdTable() = default;
    explicit AdTable(std::vector<std::optional<Status>> rows) : list(std::move(rows)) {}
    static const Platform::FieldTable<AdTable>& Fields();
};

// The reply as it comes: a table maps only when its list is an array.
struct AdTableReply {
    std::optional<std::vector<std::optional<AdTable::Status>>> list;
    bool status = false;
    bool eof = false;
    static const Platform::FieldTable<AdTableReply>& Fields();
};

// The device's copy of the table for runs without the server: twelve fields a row (id, active,
// state01 .. state05, string01 .. string05), each followed by "," with the very last one removed.
// "%" and "," inside a string are written as "%25" and "%2C", so a string never shifts the fields
// after it.
struct AdTableCache {
    static std::string Write(const AdTable& table);
    // None for an empty text; unreadable numbers read as 0 and an incomplete last row is dropped.
    static std::optional<AdTable> Read(const std::string& text);
};

} // namespace Morva

namespace Platform::Json {
// The ad table's reply is read straight from its text, without building a JSON tree first: the
// same result as the field-table mapping (false for any text that is not JSON), in a fraction of
// the time.
template <> bool Read<Morva::AdTableReply>(const std::string& text, Morva::AdTableReply& out);
} // namespace Platform::Json
