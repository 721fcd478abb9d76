// The ad table's reply read in one pass over its text. It keeps the rules of the field-table
// mapping (Fields.h): members the text lacks keep their values, a member whose value has the
// wrong type keeps its value (a number out of range is logged), a repeated key counts only as
// its last occurrence, list entries that are neither rows nor null are dropped, and any text that
// is not strict JSON (as nlohmann reads it: UTF-8 checked, no comments, nothing but a NUL after the
// value, no number beyond the double range) maps nothing. Values the table does not read are skipped without recursion, so nesting depth
// costs no stack.
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string_view>

#include "device/AdTable.h"
#include "platform/Utf8.h"

namespace {

using Morva::AdTable;
using Morva::AdTableReply;

// A number as the JSON reader would keep it.
struct Number {
    enum class Kind { Unsigned, Signed, Float } kind = Kind::Unsigned;
    std::uint64_t u = 0;
    std::int64_t i = 0;
    double d = 0;

    nlohmann::json AsJson() const {
        switch (kind) {
        case Kind::Unsigned: return nlohmann::json(u);
        case Kind::Signed: return nlohmann::json(i);
        case Kind::Float: break;
        }
        return nlohmann::json(d);
    }
};

class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), e_(text.data() + text.size()) {}

    bool Reply(AdTableReply& out) {
        if (!SkipBom()) return false;
        Ws();
        if (!At('{')) return false;  // JSON or not, only an object maps
        const AdTableReply before = out;
        unsigned seen = 0;
        const bool ok = Object([&](std::string_view key) {
            if (key == "list") {
                if (seen & 1u) out.list = before.list;
                seen |= 1u;
                return List(out.list);
            }
            if (key == "status") {
                if (seen & 2u) out.status = before.status;
                seen |= 2u;
                return Bool(out.status, "status");
            }
            if (key == "eof") {
                if (seen & 4u) out.eof = before.eof;
                seen |= 4u;
                return Bool(out.eof, "eof");
            }
            return Skip();
        });
        if (!ok) return false;
        Ws();
        // A NUL byte ends the text, as the end of a C string would.
        return p_ == e_ || *p_ == '\0';
    }

private:
    const char* p_;
    const char* e_;
    std::string key_;      // the key of the member being read
    std::string scratch_;  // strings of skipped values

    // A byte-order mark is allowed before the text; a broken one is not.
    bool SkipBom() {
        if (p_ == e_ || static_cast<unsigned char>(*p_) != 0xEF) return true;
        if (e_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
            return false;
        p_ += 3;
        return true;
    }
    void Ws() {
        while (p_ != e_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }
    bool At(char c) const { return p_ != e_ && *p_ == c; }
    bool Word(std::string_view w) {
        if (static_cast<size_t>(e_ - p_) < w.size() || std::memcmp(p_, w.data(), w.size()) != 0) return false;
        p_ += w.size();
        return true;
    }

    // `{` members `}` with p_ at `{`; `member(key)` reads (or skips) the value after the colon.
    template <class Member>
    bool Object(Member&& member) {
        ++p_;
        Ws();
        if (At('}')) {
            ++p_;
            return true;
        }
        while (true) {
            Ws();
            if (!At('"') || !String(key_)) return false;
            Ws();
            if (!At(':')) return false;
            ++p_;
            Ws();
            // Values skipped inside the member use their own buffer, so the key stays.
            if (!member(std::string_view(key_))) return false;
            Ws();
            if (At(',')) {
                ++p_;
                continue;
            }
            if (At('}')) {
                ++p_;
                return true;
            }
            return false;
        }
    }

    // `[` entries `]` with p_ at `[`.
    template <class Entry>
    bool Array(Entry&& entry) {
        ++p_;
        Ws();
        if (At(']')) {
            ++p_;
            return true;
        }
        while (true) {
            Ws();
            if (!entry()) return false;
            Ws();
            if (At(',')) {
                ++p_;
                continue;
            }
            if (At(']')) {
                ++p_;
                return true;
            }
            return false;
        }
    }

    bool List(std::optional<std::vector<std::optional<AdTable::Status>>>& list) {
        if (At('n')) {
            if (!Word("null")) return false;
            list.reset();
            return true;
        }
        if (!At('[')) return Skip();
        std::vector<std::optional<AdTable::Status>> rows;
        rows.reserve(20);
        const bool ok = Array([&] {
            if (At('n')) {
                if (!Word("null")) return false;
                rows.emplace_back();
                return true;
            }
            if (!At('{')) return Skip();  // neither a row nor null: not kept
            AdTable::Status row;
            if (!Row(row)) return false;
            rows.emplace_back(std::move(row));
            return true;
        });
        if (!ok) return false;
        list = std::move(rows);
        return true;
    }

    bool Row(AdTable::Status& row) {
        unsigned seen = 0;
        return Object([&](std::string_view key) {
            auto once = [&](unsigned bit, auto& member) {
                // A repeated key: only its last value counts, as if the earlier ones were absent.
                if (seen & bit) member = std::remove_reference_t<decltype(member)>{};
                seen |= bit;
            };
            if (key == "id") {
                once(1u << 0, row.id);
                return Int(row.id, "id");
            }
            if (key == "active") {
                once(1u << 1, row.active);
                return Int(row.active, "active");
            }
            if (key.size() == 7 && key.compare(0, 5, "state") == 0) {
                int* states[] = {&row.state01, &row.state02, &row.state03, &row.state04, &row.state05,
                                 &row.state06, &row.state07, &row.state08, &row.state09, &row.state10};
                const int k = (key[5] - '0') * 10 + (key[6] - '0');
                if (key[5] >= '0' && key[5] <= '9' && key[6] >= '0' && key[6] <= '9' && k >= 1 && k <= 10) {
                    once(1u << (1 + k), *states[k - 1]);
                    return Int(*states[k - 1], key);
                }
                return Skip();
            }
            if (key.size() == 8 && key.compare(0, 7, "string0") == 0 && key[7] >= '1' && key[7] <= '5') {
                std::string* strings[] = {&row.string01, &row.string02, &row.string03, &row.string04, &row.string05};
                const int k = key[7] - '0';
                once(1u << (11 + k), *strings[k - 1]);
                return Text(*strings[k - 1]);
            }
            return Skip();
        });
    }

    bool Int(int& out, std::string_view name) {
        if (!(At('-') || (p_ != e_ && *p_ >= '0' && *p_ <= '9'))) return Skip();
        Number n;
        if (!ReadNumber(n)) return false;
        std::optional<int> v;
        switch (n.kind) {
        case Number::Kind::Unsigned: v = Platform::CheckedNumber<int>(n.u); break;
        case Number::Kind::Signed: v = Platform::CheckedNumber<int>(n.i); break;
        case Number::Kind::Float: v = Platform::CheckedNumber<int>(n.d); break;
        }
        if (v) out = *v;
        else OutOfRange(name, n);
        return true;
    }

    bool Bool(bool& out, std::string_view name) {
        if (At('t') || At('f')) {
            const bool t = At('t');
            if (!Word(t ? "true" : "false")) return false;
            out = t;
            return true;
        }
        if (!(At('-') || (p_ != e_ && *p_ >= '0' && *p_ <= '9'))) return Skip();
        Number n;
        if (!ReadNumber(n)) return false;
        if (n.kind == Number::Kind::Unsigned) out = n.u != 0;
        else if (n.kind == Number::Kind::Signed) out = n.i != 0;
        else OutOfRange(name, n);
        return true;
    }

    bool Text(std::string& out) {
        if (At('"')) return String(out);
        if (At('n')) {
            if (!Word("null")) return false;
            out.clear();
            return true;
        }
        return Skip();
    }

    static void OutOfRange(std::string_view name, const Number& n) {
        Platform::Log::Warning("bad value for " + std::string(name) + ": " + n.AsJson().dump() + " is out of range; default kept");
    }

    // A string with p_ at its opening quote, unescaped into `out`.
    bool String(std::string& out) {
        out.clear();
        ++p_;
        const char* run = p_;
        while (p_ != e_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c == '\\') {
                out.append(run, p_);
                ++p_;
                if (!Escape(out)) return false;
                run = p_;
                continue;
            }
            if (c < 0x20) return false;
            if (c < 0x80) {
                ++p_;
                continue;
            }
            if (!Utf8()) return false;
        }
        return false;
    }

    // One UTF-8 sequence of two to four bytes, kept as it stands.
    bool Utf8() {
        const int n = Platform::Utf8SequenceLength(std::string_view(p_, static_cast<size_t>(e_ - p_)));
        p_ += n;
        return n > 0;
    }

    bool Hex4(unsigned& cp) {
        if (e_ - p_ < 4) return false;
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = *p_++;
            cp <<= 4;
            if (h >= '0' && h <= '9') cp |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') cp |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') cp |= static_cast<unsigned>(h - 'A' + 10);
            else return false;
        }
        return true;
    }

    bool Escape(std::string& out) {
        if (p_ == e_) return false;
        const char c = *p_++;
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        unsigned cp = 0;
        if (!Hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        Platform::AppendUtf8(out, cp);
        return true;
    }

    static bool Digit(const char* p, const char* e) { return p != e && *p >= '0' && *p <= '9'; }

    // A number by the JSON grammar: whole numbers as 64-bit integers while they fit, else (and
    // every fraction or exponent) as a double.
    bool ReadNumber(Number& n) {
        const char* start = p_;
        const bool negative = At('-');
        if (negative) ++p_;
        if (At('0')) {
            ++p_;
        } else if (Digit(p_, e_)) {
            while (Digit(p_, e_)) ++p_;
        } else {
            return false;
        }
        bool real = false;
        if (At('.')) {
            ++p_;
            if (!Digit(p_, e_)) return false;
            while (Digit(p_, e_)) ++p_;
            real = true;
        }
        if (At('e') || At('E')) {
            ++p_;
            if (At('+') || At('-')) ++p_;
            if (!Digit(p_, e_)) return false;
            while (Digit(p_, e_)) ++p_;
            real = true;
        }
        if (!real) {
            if (!negative) {
                if (auto [end, ec] = std::from_chars(start, p_, n.u); ec == std::errc() && end == p_) {
                    n.kind = Number::Kind::Unsigned;
                    return true;
                }
            } else if (auto [end, ec] = std::from_chars(start, p_, n.i); ec == std::errc() && end == p_) {
                n.kind = Number::Kind::Signed;
                return true;
            }
        }
        // Rare here: read as strtod does in the "C" locale (out of range gives infinity or 0).
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        const std::string token(start, p_);
        n.kind = Number::Kind::Float;
        n.d = strtod_l(token.c_str(), nullptr, c);
        // A number beyond the double range is no JSON number (underflow to 0 is one).
        return std::isfinite(n.d);
    }

    // Any value, nested to any depth, checked but not kept.
    bool Skip() {
        std::vector<char> open;  // the closers still due
        while (true) {
            Ws();
            if (p_ == e_) return false;
            const char c = *p_;
            bool value = true;
            if (c == '{' || c == '[') {
                ++p_;
                Ws();
                const char close = c == '{' ? '}' : ']';
                if (At(close)) {
                    ++p_;
                } else {
                    open.push_back(close);
                    if (close == '}' && !Key()) return false;
                    continue;
                }
            } else if (c == '"') {
                if (!String(scratch_)) return false;
            } else if (c == 't') {
                if (!Word("true")) return false;
            } else if (c == 'f') {
                if (!Word("false")) return false;
            } else if (c == 'n') {
                if (!Word("null")) return false;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                Number n;
                if (!ReadNumber(n)) return false;
            } else {
                value = false;
            }
            if (!value) return false;
            // After a value: the end of the skipped value, or the next entry of its container.
            while (true) {
                if (open.empty()) return true;
                Ws();
                if (At(',')) {
                    ++p_;
                    if (open.back() == '}' && !Key()) return false;
                    break;
                }
                if (At(open.back())) {
                    ++p_;
                    open.pop_back();
                    continue;
                }
                return false;
            }
        }
    }

    // A member's key and colon inside a skipped object.
    bool Key() {
        Ws();
        if (!At('"') || !String(scratch_)) return false;
        Ws();
        if (!At(':')) return false;
        ++p_;
        return true;
    }
};

} // namespace

template <>
bool Platform::Json::Read<Morva::AdTableReply>(const std::string& text, Morva::AdTableReply& out) {
    Morva::AdTableReply work = out;
    if (!Reader(text).Reply(work)) return false;
    out = std::move(work);
    return true;
}
