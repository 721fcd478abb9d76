/*
 * Maps the JSON names of the ad table onto its members, and turns a table into one line of
 * comma-separated text and back for the device's copy. Write, Read and the row constructor share
 * one field order, so a change to one must be made in all three. State06 to state10, status and
 * eof are not written and come back as their defaults.
 */
#include "device/AdTable.h"

#include <charconv>

#include "platform/Numbers.h"

namespace Morva {

using Platform::F;

AdTable::Status::Status(int id_, int active_, int s1, int s2, int s3, int s4, int s5, std::string t1, std::string t2,
                        std::string t3, std::string t4, std::string t5)
    : id(id_), active(active_), state01(s1), state02(s2), state03(s3), state04(s4), state05(s5),
      string01(std::move(t1)), string02(std::move(t2)), string03(std::move(t3)), string04(std::move(t4)),
      string05(std::move(t5)) {}

int AdTable::Status::State(int k) const {
    const int states[] = {state01, state02, state03, state04, state05, state06, state07, state08, state09, state10};
    // Weights count from 1 and the array from 0, so State(3) reads states[2], while State(0) and
    // State(11) give 0 without touching the array.
    return k >= 1 && k <= 10 ? states[k - 1] : 0;
}

const Platform::FieldTable<AdTable::Status>& AdTable::Status::Fields() {
    using S = Status;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const Platform::FieldTable<S> t{
        F("id", &S::id),           F("active", &S::active),   F("state01", &S::state01), F("state02", &S::state02),
        F("state03", &S::state03), F("state04", &S::state04), F("state05", &S::state05), F("state06", &S::state06),
        F("state07", &S::state07), F("state08", &S::state08), F("state09", &S::state09), F("state10", &S::state10),
        F("string01", &S::string01), F("string02", &S::string02), F("string03", &S::string03),
        F("string04", &S::string04), F("string05", &S::string05)};
    return t;
}

const Platform::FieldTable<AdTable>& AdTable::Fields() {
    static const Platform::FieldTable<AdTable> t{F("list", &AdTable::list), F("status", &AdTable::status),
                                                 F("eof", &AdTable::eof)};
    return t;
}

const Platform::FieldTable<AdTableReply>& AdTableReply::Fields() {
    static const Platform::FieldTable<AdTableReply> t{F("list", &AdTableReply::list), F("status", &AdTableReply::status),
                                                      F("eof", &AdTableReply::eof)};
    return t;
}

namespace {

void Escape(std::string& out, const std::string& s) {
    for (char c : s) {
        // The percent sign needs its own escape: without it, a string that already holds "%2C"
        // would come back as a comma.
        if (c == '%') out += "%25";
        else if (c == ',') out += "%2C";
        else out += c;
    }
}

std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // One pass, never rescanning its output: "%252C" gives "%" and then the plain "2C", so the
        // original "%2C" survives. Any other "%" is copied as it stands.
        if (s[i] == '%' && s.compare(i, 3, "%25") == 0) {
            out += '%';
            i += 2;
        } else if (s[i] == '%' && s.compare(i, 3, "%2C") == 0) {
            out += ',';
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// A decimal int; anything else (including a number out of range) reads as 0.
int Number(const std::string& s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole field, so "12x", " 12", "+5" and an empty field all give 0.
    if (ec != std::errc() || end != s.data() + s.size()) return 0;
    return Platform::CheckedNumber<int>(v).value_or(0);
}

} // namespace

std::string AdTableCache::Write(const AdTable& table) {
    std::string out;
    for (const auto& row : table.list) {
        // Absent rows leave no gap, so later rows move up a place in the copy.
        if (!row) continue;
        for (int v : {row->id, row->active, row->state01, row->state02, row->state03, row->state04, row->state05})
            out += std::to_string(v) + ",";
        for (const std::string* s : {&row->string01, &row->string02, &row->string03, &row->string04, &row->string05}) {
            Escape(out, *s);
            out += ",";
        }
    }
    // If the last string is empty, the text still ends in a comma, which Read turns into the empty
    // twelfth field. A table without rows gives an empty text, read back as none.
    if (!out.empty()) out.pop_back();
    return out;
}

std::optional<AdTable> AdTableCache::Read(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // Splitting comes before unescaping, so an escaped comma cannot divide a field.
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    AdTable table;
    // With 25 fields, rows start at 0 and 12 and the last field is ignored; fewer than twelve give
    // a table without rows, not none.
    for (size_t r = 0; r + 12 <= fields.size(); r += 12) {
        AdTable::Status s(Number(fields[r]), Number(fields[r + 1]), Number(fields[r + 2]), Number(fields[r + 3]),
                          Number(fields[r + 4]), Number(fields[r + 5]), Number(fields[r + 6]), Unescape(fields[r + 7]),
                          Unescape(fields[r + 8]), Unescape(fields[r + 9]), Unescape(fields[r + 10]),
                          Unescape(fields[r + 11]));
        table.list.emplace_back(std::move(s));
    }
    return table;
}

} // namespace Morva
