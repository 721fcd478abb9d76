/*
 * Turns the transferred state into text and back: three table objects as JSON, and the settings as
 * one string of values separated by underscores. Writing builds an ordered JSON document from the
 * rows' field descriptions. Reading builds no document: JsonEvents checks the syntax and sends
 * events to TableReader, which follows its place in the table object and passes fields to a
 * RowSink, which stores them in the caller's vector. Settings are to be split, then checked, then
 * applied, because ApplySettings reports no errors of its own. The member names and setting
 * positions are a contract between the writing and the reading side, so both must change together.
 */
#include "online/TakeoverPayload.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "data/UserSave.h"
#include "device/ReviewDialog.h"
#include "framework/Utility.h"
#include "online/RankingManager.h"
#include "platform/Utf8.h"
#include "progression/FishAchieveManager.h"
#include "progression/LoginBonusManager.h"

namespace TakeoverPayload {
namespace {

using ordered = nlohmann::ordered_json;

// Members come out in the order of Row::Fields(), which RowSink::Field counts on for its quick
// match. A value that is neither integer, double nor string is written as null.
template <class Row>
ordered RowJson(const Row& row) {
    ordered j = ordered::object();
    for (const auto& f : Row::Fields()) {
        const Platform::FieldValue v = f.get(row);
        if (auto* i = std::get_if<std::int64_t>(&v)) j[f.name] = *i;
        else if (auto* d = std::get_if<double>(&v)) j[f.name] = *d;
        else if (auto* s = std::get_if<std::string>(&v)) j[f.name] = *s;
        else j[f.name] = nullptr;
    }
    return j;
}

template <class Row>
void Put(ordered& obj, const char* name, const std::vector<Row>& rows) {
    ordered a = ordered::array();
    for (const Row& r : rows) a.push_back(RowJson(r));
    obj[name] = std::move(a);
}

// A strict JSON reader (RFC 8259: no comments, no trailing commas, UTF-8 checked) that hands
// its events to `sax` as it goes, without a document and without copying the text: the
// transfer's tables are tens of kilobytes and read on the frame of the install. Iterative, so
// deep nesting cannot exhaust the stack. False when the text is not one JSON value.
class JsonEvents {
public:
    // Holds a view, so the text has to outlive the parser. The position and the stack are not
    // reset, so one object serves for one Parse.
    explicit JsonEvents(std::string_view text) : s_(text) {}

    // A loop in which `e` says what may come next and stack_ holds the open brackets. For
    // {"a":[1]} it goes Value, FirstKey, Value, FirstValue, After, and then closes both brackets
    // from After. FirstKey and FirstValue differ from Key and Value in accepting an immediate
    // close: [] passes, while in [1,] the bracket after the comma is tried as a number and fails.
    // The sink's return values are ignored, so a sink cannot stop the parse.
    template <class Sax>
    bool Parse(Sax& sax) {
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;  // a byte-order mark is allowed before the value
        enum class Expect { Value, FirstValue, Key, FirstKey, After };
        Expect e = Expect::Value;
        for (;;) {
            Space();
            if (e == Expect::After) {
                // With no bracket open the value is complete, and the text must end here too: {}
                // followed by another character is rejected.
                if (stack_.empty()) return i_ == s_.size();
                if (i_ >= s_.size()) return false;
                const char c = s_[i_];
                // A copy, since the bracket is still needed after pop_back to choose between
                // end_object and end_array.
                const char open = stack_.back();
                if (c == ',') {
                    ++i_;
                    e = open == '{' ? Expect::Key : Expect::Value;
                } else if (c == (open == '{' ? '}' : ']')) {
                    ++i_;
                    stack_.pop_back();
                    if (open == '{') sax.end_object();
                    else sax.end_array();
                } else {
                    return false;
                }
                continue;
            }
            if (i_ >= s_.size()) return false;
            const char c = s_[i_];
            if (e == Expect::Key || e == Expect::FirstKey) {
                if (e == Expect::FirstKey && c == '}') {
                    ++i_;
                    stack_.pop_back();
                    sax.end_object();
                    e = Expect::After;
                    continue;
                }
                if (c != '"' || !String()) return false;
                // buf_ is reused by the next string, so a sink that wants to keep the text has to
                // copy it or move it out during the call.
                sax.key(buf_);
                Space();
                if (i_ >= s_.size() || s_[i_] != ':') return false;
                ++i_;
                e = Expect::Value;
                continue;
            }
            if (e == Expect::FirstValue && c == ']') {
                ++i_;
                stack_.pop_back();
                sax.end_array();
                e = Expect::After;
                continue;
            }
            // Right for a scalar, which is finished once it is read; the two opening brackets
            // override it below.
            e = Expect::After;
            switch (c) {
            case '{':
                ++i_;
                stack_.push_back('{');
                sax.start_object();
                e = Expect::FirstKey;
                break;
            case '[':
                ++i_;
                stack_.push_back('[');
                sax.start_array();
                e = Expect::FirstValue;
                break;
            case '"':
                if (!String()) return false;
                sax.string(buf_);
                break;
            case 't':
                if (!Word("true")) return false;
                sax.boolean(true);
                break;
            case 'f':
                if (!Word("false")) return false;
                sax.boolean(false);
                break;
            case 'n':
                if (!Word("null")) return false;
                sax.null();
                break;
            default:
                if (!Number(sax)) return false;
                break;
            }
        }
    }

private:
    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Does not look at the character after the word. In "truex" the word matches and the x is then
    // refused in the After state.
    bool Word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    // Gives 0 past the end, so callers can look ahead without a bounds check: 0 is no digit, sign,
    // quote or hex digit and fails their tests.
    unsigned char At(size_t k) const { return k < s_.size() ? static_cast<unsigned char>(s_[k]) : 0; }

    template <class Sax>
    bool Number(Sax& sax) {
        const size_t start = i_;
        const bool negative = At(i_) == '-';
        if (negative) ++i_;
        // A leading zero stands alone. For 01 the number ends after the 0, and Parse then rejects
        // the 1 because it expects a comma, a close or the end.
        if (At(i_) == '0') {
            ++i_;
        } else if (At(i_) >= '1' && At(i_) <= '9') {
            while (Digit(static_cast<char>(At(i_)))) ++i_;
        } else {
            return false;
        }
        bool whole = true;
        if (At(i_) == '.') {
            ++i_;
            if (!Digit(static_cast<char>(At(i_)))) return false;
            while (Digit(static_cast<char>(At(i_)))) ++i_;
            whole = false;
        }
        if (At(i_) == 'e' || At(i_) == 'E') {
            ++i_;
            if (At(i_) == '+' || At(i_) == '-') ++i_;
            if (!Digit(static_cast<char>(At(i_)))) return false;
            while (Digit(static_cast<char>(At(i_)))) ++i_;
            whole = false;
        }
        if (whole) {
            std::uint64_t magnitude = 0;
            bool overflow = false;
            for (size_t k = start + (negative ? 1 : 0); k < i_; ++k) {
                const auto d = static_cast<std::uint64_t>(s_[k] - '0');
                // Tests before multiplying whether magnitude * 10 + d still fits. With
                // 1844674407370955161 so far, a next digit of 5 gives exactly UINT64_MAX and
                // passes, while 6 lowers the limit to 1844674407370955160 and sets the flag. The
                // flag stays set, so the wrapped magnitude is not used afterwards.
                if (magnitude > (UINT64_MAX - d) / 10) overflow = true;
                magnitude = magnitude * 10 + d;
            }
            if (!overflow && !negative) {
                sax.number_unsigned(magnitude);
                return true;
            }
            // A number without overflow that gets here is negative. The magnitude
            // 9223372036854775808 does not fit an int64 before negation, so it is mapped to
            // INT64_MIN directly.
            if (!overflow && magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
                sax.number_integer(magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1
                                       ? INT64_MIN
                                       : -static_cast<std::int64_t>(magnitude));
                return true;
            }
        }
        sax.number_float();  // a fraction, an exponent, or a whole number beyond 64 bits
        return true;
    }

    static int Hex(unsigned char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Reads exactly four hex digits, shifting by 16 for each: 00e9 gives 0xE9. Text that ends
    // early fails, because At returns 0 there and Hex answers -1.
    bool Hex4(unsigned& out) {
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const int h = Hex(At(i_));
            if (h < 0) return false;
            out = out * 16 + static_cast<unsigned>(h);
            ++i_;
        }
        return true;
    }
    void Put(unsigned cp) {
        Platform::AppendUtf8(buf_, cp);
    }
    // One UTF-8 sequence starting at i_, copied as it stands.
    bool Utf8() {
        const int n = Platform::Utf8SequenceLength(std::string_view(s_).substr(i_));
        if (n == 0) return false;
        buf_.append(s_.data() + i_, static_cast<size_t>(n));
        i_ += static_cast<size_t>(n);
        return true;
    }
    // The string starting at the quote at i_, unescaped into buf_.
    bool String() {
        ++i_;
        buf_.clear();
        for (;;) {
            // Finds the longest stretch of plain ASCII and appends it in one go. It stops at a
            // quote, a backslash, a control character or a byte of 0x80 and up, which are handled
            // one at a time below.
            size_t run = i_;
            while (run < s_.size()) {
                const auto c = static_cast<unsigned char>(s_[run]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++run;
            }
            buf_.append(s_.data() + i_, run - i_);
            i_ = run;
            // The text ended before the closing quote.
            if (i_ >= s_.size()) return false;
            const unsigned char c = At(i_);
            if (c == '"') {
                ++i_;
                return true;
            }
            // JSON requires control characters inside strings to be escaped, so a raw line break
            // or tab is an error.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                if (!Utf8()) return false;
                continue;
            }
            ++i_;  // a backslash
            // If the text ends right after the backslash, x is 0 and falls to the default case,
            // which fails.
            const unsigned char x = At(i_++);
            switch (x) {
            case '"': buf_ += '"'; break;
            case '\\': buf_ += '\\'; break;
            case '/': buf_ += '/'; break;
            case 'b': buf_ += '\b'; break;
            case 'f': buf_ += '\f'; break;
            case 'n': buf_ += '\n'; break;
            case 'r': buf_ += '\r'; break;
            case 't': buf_ += '\t'; break;
            case 'u': {
                unsigned cp = 0;
                if (!Hex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned low = 0;
                    if (At(i_) != '\\' || At(i_ + 1) != 'u') return false;
                    i_ += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                Put(cp);
                break;
            }
            default: return false;
            }
        }
    }

    std::string_view s_;
    size_t i_ = 0;
    std::vector<char> stack_;
    std::string buf_;
};

// A list member of a table object, filled row by row from the parser's events.
class ListSink {
public:
    // The virtual interface lets TableReader, which is not a template, fill lists of different row
    // types. Field numbers come from Field and are valid for the same sink's IsText, FieldName and
    // Set.
    virtual ~ListSink() = default;
    virtual void Clear() = 0;
    virtual void BeginRow() = 0;
    // The field a row member names, -1 when the row type has none.
    virtual int Field(const std::string& key) = 0;
    virtual bool IsText(int field) const = 0;
    virtual const std::string& FieldName(int field) const = 0;
    virtual bool Set(int field, const Platform::FieldValue& v) = 0;
};

// Writes into the caller's vector through a reference, so that vector must outlive the sink. Set
// works on the last row, so BeginRow has to come before it.
template <class Row>
class RowSink final : public ListSink {
public:
    explicit RowSink(std::vector<Row>& rows) : rows_(rows) {}
    void Clear() override { rows_.clear(); }
    void BeginRow() override {
        rows_.emplace_back();
        next_ = 0;
    }
    int Field(const std::string& key) override {
        // Non-scalar fields are not matched, so the reader skips such members.
        const auto& fields = Row::Fields();
        // Rows are written in column order, so the next column is the likely one.
        if (next_ < fields.size() && fields[next_].scalar && fields[next_].name == key) return static_cast<int>(next_++);
        for (size_t k = 0; k < fields.size(); ++k) {
            if (fields[k].scalar && fields[k].name == key) {
                // Resumes the guess after the column just found. If a row leaves out column 2, the
                // search finds column 3 once and column 4 is again a first-try match.
                next_ = k + 1;
                return static_cast<int>(k);
            }
        }
        return -1;
    }
    bool IsText(int field) const override { return Texts()[static_cast<size_t>(field)]; }
    const std::string& FieldName(int field) const override { return Row::Fields()[static_cast<size_t>(field)].name; }
    bool Set(int field, const Platform::FieldValue& v) override {
        return Row::Fields()[static_cast<size_t>(field)].set(rows_.back(), v);
    }

private:
    // Which fields are texts, worked out once per row type.
    static const std::vector<bool>& Texts() {
        // The kind of a column is learned from a default row: if its getter yields a string, the
        // field is a text. Entries are pushed for non-scalar fields too, so the indices stay equal
        // to those of Row::Fields().
        static const std::vector<bool> texts = [] {
            std::vector<bool> t;
            const Row defaults{};
            for (const auto& f : Row::Fields())
                t.push_back(f.scalar && std::holds_alternative<std::string>(f.get(defaults)));
            return t;
        }();
        return texts;
    }
    std::vector<Row>& rows_;
    size_t next_ = 0;
};

// Ties a member name of the table object to the list it fills. The sink is not owned and must live
// as long as the reader.
struct ListMember {
    const char* name;
    ListSink* sink;
};

// Reads a table object straight from the parser's events into its lists, without building a
// document first. Strictly: the text is one JSON object; each list member present is null or an
// array of row objects whose fields have their column's kind (text fields may be null, number
// fields must be whole and within int range); other members, and row members the row type lacks,
// are skipped whatever they hold. A repeated member counts as its last occurrence. After the
// first fault the rest of the text is still read, so text that is not JSON is told as such.
class TableReader {
public:
    // Starts in State::Start and is not reset afterwards, so a reader is good for one Read.
    explicit TableReader(std::vector<ListMember> members) : members_(std::move(members)) {}

    // A syntax error wins over an earlier fault in the content. On false the lists may hold the
    // rows read so far, so the caller must not use them.
    bool Read(const std::string& text, std::string& error) {
        if (!JsonEvents(text).Parse(*this)) {
            error = "not JSON";
            return false;
        }
        if (!fault_.empty()) {
            error = fault_;
            return false;
        }
        return true;
    }

    // ---- parser events
    bool null() { return Scalar(Kind::Null); }
    bool boolean(bool) { return Scalar(Kind::Other); }
    bool number_integer(std::int64_t n) { return Integer(n >= INT_MIN && n <= INT_MAX, n); }
    // The cap at INT_MAX keeps the cast to a signed type within range. The capped number is not
    // stored, since Integer reports the value as out of range first.
    bool number_unsigned(std::uint64_t n) {
        return Integer(n <= static_cast<std::uint64_t>(INT_MAX), static_cast<std::int64_t>(std::min<std::uint64_t>(n, INT_MAX)));
    }
    bool number_float() { return Scalar(Kind::Other); }
    // A text field takes the string by moving it out of the parser's buffer, which the parser
    // clears before its next string. In other places a string is a scalar of the wrong kind or one
    // to be skipped, and Scalar decides which.
    bool string(std::string& s) {
        if (Skipping()) return true;
        if (state_ == State::FieldValue) {
            state_ = State::Row;
            if (!sink_->IsText(field_)) return Fault("field " + sink_->FieldName(field_) + " is not a whole number");
            return Store(Platform::FieldValue{std::move(s)});
        }
        return Scalar(Kind::Other);
    }
    bool start_object() { return Open(true); }
    bool start_array() { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Prepares for the value that follows: a known name moves to ListValue or FieldValue, an
    // unknown one sets skipNext_ and leaves the state alone, so the next key is read as if the
    // member were not there.
    bool key(std::string& k) {
        if (Skipping()) return true;
        if (state_ == State::Top) {
            sink_ = nullptr;
            for (const ListMember& m : members_)
                if (k == m.name) {
                    sink_ = m.sink;
                    listName_ = m.name;
                }
            if (sink_) state_ = State::ListValue;
            else skipNext_ = true;
        } else if (state_ == State::Row) {
            field_ = sink_->Field(k);
            if (field_ >= 0) state_ = State::FieldValue;
            else skipNext_ = true;
        }
        return true;
    }

private:
    // The place in the fixed nesting of object, list, row and field. ListValue and FieldValue mean
    // that a known name was read and its value is due.
    enum class State { Start, Top, ListValue, List, Row, FieldValue, Done };
    enum class Kind { Null, Other };

    // A value being skipped whole (a member nobody reads, or anything after a fault).
    bool Skipping() const { return skipDepth_ > 0 || !fault_.empty(); }

    // Keeps the first fault, which names the real cause. From then on Skipping() is true and later
    // events change nothing.
    bool Fault(std::string why) {
        if (fault_.empty()) fault_ = std::move(why);
        return true;
    }
    bool RowFault(const std::string& why) { return Fault(listName_ + std::string(": ") + why); }

    bool Store(const Platform::FieldValue& v) {
        if (!sink_->Set(field_, v)) return RowFault("field " + sink_->FieldName(field_) + " cannot be read");
        return true;
    }

    // A number outside a field either belongs to an unknown member or stands where a list or row
    // is due; Scalar sorts that out. For a field, the column's kind is checked before the range,
    // so a number in a text column is reported as not text, however large.
    bool Integer(bool inRange, std::int64_t n) {
        if (Skipping()) return true;
        if (state_ != State::FieldValue) return Scalar(Kind::Other);
        state_ = State::Row;
        const std::string& name = sink_->FieldName(field_);
        if (sink_->IsText(field_)) return RowFault("field " + name + " is not text");
        if (!inRange) return RowFault("field " + name + " is out of range");
        return Store(Platform::FieldValue{n});
    }

    bool Scalar(Kind kind) {
        if (Skipping()) return true;
        // The value of an unknown member is a single scalar here, so dropping the flag finishes
        // the skip.
        if (skipNext_) {
            skipNext_ = false;
            return true;
        }
        switch (state_) {
        case State::Start: return Fault("not a JSON object");
        case State::ListValue:
            state_ = State::Top;
            if (kind == Kind::Null) {
                sink_->Clear();  // a null list is an empty one
                return true;
            }
            return Fault(listName_ + std::string(" is not a list"));
        case State::List: return RowFault("a row is not an object");
        case State::FieldValue: {
            // The field's value has been consumed, so the next key belongs to the same row.
            state_ = State::Row;
            const std::string& name = sink_->FieldName(field_);
            if (!sink_->IsText(field_)) return RowFault("field " + name + " is not a whole number");
            // A null text is stored as an empty string, while a null number was already refused
            // one line above.
            if (kind == Kind::Null) return Store(Platform::FieldValue{std::string()});
            return RowFault("field " + name + " is not text");
        }
        default: return true;
        }
    }

    // Skipping a container means counting its depth. For an unknown member holding [[1],2] the
    // depth goes to 1 at the outer bracket, 2 at the inner one, and back to 0 when the outer one
    // closes. After a fault the depth is left alone, since nothing will be read again.
    bool Open(bool object) {
        if (Skipping()) {
            if (skipDepth_ > 0) ++skipDepth_;
            return true;
        }
        if (skipNext_) {
            skipNext_ = false;
            skipDepth_ = 1;
            return true;
        }
        switch (state_) {
        case State::Start:
            if (!object) return Fault("not a JSON object");
            state_ = State::Top;
            return true;
        case State::ListValue:
            if (object) return Fault(listName_ + std::string(" is not a list"));
            // Cleared at each opening, so when a member is repeated the rows of the earlier list
            // do not remain.
            sink_->Clear();
            state_ = State::List;
            return true;
        case State::List:
            if (!object) return RowFault("a row is not an object");
            sink_->BeginRow();
            state_ = State::Row;
            return true;
        case State::FieldValue: {
            const std::string& name = sink_->FieldName(field_);
            return RowFault("field " + name + (sink_->IsText(field_) ? " is not text" : " is not a whole number"));
        }
        default: return true;
        }
    }

    // Brackets of a skipped value are counted off first, because state_ did not move when they
    // opened. Otherwise a close goes one level out: from Row to List, from List to Top, from Top
    // to Done.
    bool Close() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        if (!fault_.empty()) return true;
        switch (state_) {
        case State::Top: state_ = State::Done; break;
        case State::List: state_ = State::Top; break;
        case State::Row: state_ = State::List; break;
        default: break;
        }
        return true;
    }

    std::vector<ListMember> members_;
    State state_ = State::Start;
    ListSink* sink_ = nullptr;
    const char* listName_ = "";
    int field_ = -1;
    // Set by an unknown name and used up by the very next value, whether scalar or container.
    bool skipNext_ = false;
    // Open brackets inside the value being skipped; 0 when no container is being skipped.
    int skipDepth_ = 0;
    std::string fault_;
};

// Clearing up front means that a list missing from the text ends up empty instead of keeping the
// caller's old rows.
template <class Row>
RowSink<Row> Sink(std::vector<Row>& rows) {
    rows.clear();
    return RowSink<Row>(rows);
}

// The int positions of the settings string (6, 22 and 28 are texts).
bool IsIntPosition(size_t i) { return i != 6 && i != 22 && i != 28; }

} // namespace

// The names have to match those given to the matching Read exactly: a renamed list would be
// skipped there as unknown and come back empty without an error.
std::string Write(const TakeoverListTable& t) {
    ordered j = ordered::object();
    Put(j, "UserList", t.UserList);
    Put(j, "UserWoolList", t.UserWoolList);
    Put(j, "UserSheepList", t.UserSheepList);
    Put(j, "UserDogList", t.UserDogList);
    Put(j, "UserItemsList", t.UserItemsList);
    Put(j, "UserAchieveList", t.UserAchieveList);
    return j.dump();
}

std::string Write(const TakeoverListTable2& t) {
    ordered j = ordered::object();
    Put(j, "UserAquariumFishList", t.UserAquariumFishList);
    Put(j, "UserAquariumSellList", t.UserAquariumSellList);
    return j.dump();
}

std::string Write(const TakeoverListTable3& t) {
    ordered j = ordered::object();
    Put(j, "UserNewDogPictureList", t.UserNewDogPictureList);
    Put(j, "UserNewFishPictureList", t.UserNewFishPictureList);
    Put(j, "NewUser2List", t.NewUser2List);
    Put(j, "ExNewFishPictureList", t.ExNewFishPictureList);
    Put(j, "ExAchieveList", t.ExAchieveList);
    Put(j, "ExWoolList", t.ExWoolList);
    return j.dump();
}

// The sinks are locals because the reader keeps plain pointers to them; they must exist until Read
// has returned.
bool Read(const std::string& text, TakeoverListTable& out, std::string& error) {
    auto a = Sink(out.UserList);
    auto b = Sink(out.UserWoolList);
    auto c = Sink(out.UserSheepList);
    auto d = Sink(out.UserDogList);
    auto e = Sink(out.UserItemsList);
    auto f = Sink(out.UserAchieveList);
    return TableReader({{"UserList", &a}, {"UserWoolList", &b}, {"UserSheepList", &c}, {"UserDogList", &d},
                        {"UserItemsList", &e}, {"UserAchieveList", &f}})
        .Read(text, error);
}

bool Read(const std::string& text, TakeoverListTable2& out, std::string& error) {
    auto a = Sink(out.UserAquariumFishList);
    auto b = Sink(out.UserAquariumSellList);
    return TableReader({{"UserAquariumFishList", &a}, {"UserAquariumSellList", &b}}).Read(text, error);
}

bool Read(const std::string& text, TakeoverListTable3& out, std::string& error) {
    auto a = Sink(out.UserNewDogPictureList);
    auto b = Sink(out.UserNewFishPictureList);
    auto c = Sink(out.NewUser2List);
    auto d = Sink(out.ExNewFishPictureList);
    auto e = Sink(out.ExAchieveList);
    auto f = Sink(out.ExWoolList);
    return TableReader({{"UserNewDogPictureList", &a}, {"UserNewFishPictureList", &b}, {"NewUser2List", &c},
                        {"ExNewFishPictureList", &d}, {"ExAchieveList", &e}, {"ExWoolList", &f}})
        .Read(text, error);
}

// Writes 29 values, numbered 0 to 28 in the order of these calls, with an underscore after each
// one. The last underscore makes SplitSettings return a 30th, empty part, which is why the full
// form is recognised by 30 parts and not 29. Adding or moving a line shifts the positions that
// CheckSettings and ApplySettings use.
std::string BuildSettings() {
    std::string s;
    auto add = [&s](const std::string& v) { s += v + "_"; };
    auto addInt = [&add](int v) { add(std::to_string(v)); };
    addInt(UserSave::TutorialAquariumStatus.Get());
    addInt(UserSave::AquariumSort.Get());
    addInt(UserSave::SellSort.Get());
    addInt(UserSave::SoundVolume.Get());
    addInt(UserSave::ShopFirstOpen.Get());
    addInt(UserSave::BonusEffect.Get());
    add(UserSave::PauseTime.Get());
    addInt(UserSave::KeyFishFoodNotice.Get());
    addInt(UserSave::KeyDogLoveNotice.Get());
    addInt(UserSave::KeyFishGrowthNotice.Get());
    addInt(LoginBonusManager::Year.Get());
    addInt(LoginBonusManager::Month.Get());
    addInt(LoginBonusManager::Day.Get());
    addInt(LoginBonusManager::ContinuousLogin.Get());
    addInt(LoginBonusManager::TotalLogin.Get());
    addInt(LoginBonusManager::FirstAction.Get());
    addInt(LoginBonusManager::ContinuousLoginSub.Get());
    addInt(ReviewDialog::AppRateFlg.Get());
    addInt(RankingManager::RankingFishCatchWeek.Get());
    addInt(RankingManager::RankingFishCatchDaily.Get());
    addInt(RankingManager::RankingDogStrokeWeek.Get());
    addInt(RankingManager::RankingDogStrokeDaily.Get());
    // Position 22. ApplySettings does not read it back; the old id reaches it as a separate
    // argument.
    add(Utility::GenerateId.Get());
    addInt(FishAchieveManager::AchieveRepulse.Get());
    addInt(FishAchieveManager::AchieveDogFood.Get());
    addInt(FishAchieveManager::TakeOverAchieve.Get());
    addInt(UserSave::RouletteCount.Get());
    addInt(UserSave::RouletteWatchLimit.Get());
    add(UserSave::RouletteTime.Get());
    return s;
}

// Keeps empty parts, so positions do not shift: "1__3_" gives "1", "", "3" and "". The result has
// one part more than there are underscores, and at least one.
std::vector<std::string> SplitSettings(const std::string& settings) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = settings.find('_', start);
        if (at == std::string::npos) {
            parts.push_back(settings.substr(start));
            return parts;
        }
        parts.push_back(settings.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> DecimalInt(const std::string& text) {
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // Refuses an empty text, a lone minus and more than ten digits. Ten digits reach at most
    // 9999999999, which fits a long long, so the sum below cannot overflow; the int range is
    // checked afterwards. So -2147483648 passes and 2147483648 does not.
    if (i == text.size() || text.size() - i > 10) return std::nullopt;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        n = n * 10 + (text[i] - '0');
    }
    if (text[0] == '-') n = -n;
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
}

bool CheckSettings(const std::vector<std::string>& parts, std::string& error) {
    if (parts.size() < 23) return true;  // restores nothing
    // Covers the same positions that ApplySettings will restore: 23 to 29 parts give 0 to 21, and
    // 30 or more give 0 to 28. Bad text in a part that is not going to be applied is therefore no
    // reason to refuse.
    const size_t last = parts.size() >= 30 ? 28 : 21;
    for (size_t i = 0; i <= last; ++i) {
        if (!IsIntPosition(i)) continue;
        if (!DecimalInt(parts[i])) {
            error = "settings value " + std::to_string(i) + " is not a decimal int";
            return false;
        }
    }
    return true;
}

// Expects parts that have passed CheckSettings. It cannot fail or report, and a number that does
// not parse would be set to 0 through value_or.
void ApplySettings(const std::vector<std::string>& parts, const std::string& oldGenerateId) {
    if (parts.size() < 23) return;
    auto n = [&parts](size_t i) { return DecimalInt(parts[i]).value_or(0); };
    UserSave::TutorialAquariumStatus.Set(n(0));
    UserSave::AquariumSort.Set(n(1));
    UserSave::SellSort.Set(n(2));
    UserSave::SoundVolume.Set(n(3));
    UserSave::ShopFirstOpen.Set(n(4));
    UserSave::BonusEffect.Set(n(5));
    UserSave::PauseTime.Set(parts[6]);
    UserSave::KeyFishFoodNotice.Set(n(7));
    UserSave::KeyDogLoveNotice.Set(n(8));
    UserSave::KeyFishGrowthNotice.Set(n(9));
    LoginBonusManager::Year.Set(n(10));
    LoginBonusManager::Month.Set(n(11));
    LoginBonusManager::Day.Set(n(12));
    LoginBonusManager::ContinuousLogin.Set(n(13));
    LoginBonusManager::TotalLogin.Set(n(14));
    LoginBonusManager::FirstAction.Set(n(15));
    LoginBonusManager::ContinuousLoginSub.Set(n(16));
    ReviewDialog::AppRateFlg.Set(n(17));
    RankingManager::RankingFishCatchWeek.Set(n(18));
    RankingManager::RankingFishCatchDaily.Set(n(19));
    RankingManager::RankingDogStrokeWeek.Set(n(20));
    RankingManager::RankingDogStrokeDaily.Set(n(21));
    UserSave::OldGenerateId.Set(oldGenerateId);
    // With 23 to 29 parts the achievement and roulette values are absent or incomplete, so the
    // device keeps its own. Position 22 is passed over, and parts beyond 28 are ignored.
    if (parts.size() < 30) return;
    FishAchieveManager::AchieveRepulse.Set(n(23));
    FishAchieveManager::AchieveDogFood.Set(n(24));
    FishAchieveManager::TakeOverAchieve.Set(n(25));
    UserSave::RouletteCount.Set(n(26));
    UserSave::RouletteWatchLimit.Set(n(27));
    UserSave::RouletteTime.Set(parts[28]);
}

} // namespace TakeoverPayload
