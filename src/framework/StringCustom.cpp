/*
 * Cuts, joins, compares and fills in UTF-8 texts while counting in UTF-16 units. DecodeAt reads
 * one code point at a time, and the Substring methods use it to turn unit counts into byte
 * offsets. Half a surrogate pair cannot be written in UTF-8, so a cut through one puts a
 * replacement character in its place. Broken bytes are tolerated, each counting as one unit.
 */
#include "framework/StringCustom.h"

#include <cwctype>
#include <optional>

namespace Morva {

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";

// One code point at byte i: its byte length and its UTF-16 length. Broken bytes count alone.
struct Unit {
    size_t bytes = 1;
    int units = 1;
    char32_t cp = 0xFFFD;
};

// The lead byte's high bits give the length and its low bits start cp; each continuation byte adds
// six bits. E3 81 82 runs 0x3, 0xC1, 0x3042: three bytes, one unit. The early returns hand back
// the defaults, so a broken byte still moves the caller's loop on by one. i must be below
// s.size().
Unit DecodeAt(const std::string& s, size_t i) {
    Unit u;
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        u.cp = b0;
        return u;
    }
    size_t n = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) { n = 2; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { n = 3; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { n = 4; cp = b0 & 0x07; }
    else return u;
    if (i + n > s.size()) return u;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return u;
        cp = (cp << 6) | (b & 0x3F);
    }
    u.bytes = n;
    u.cp = cp;
    // From 0x10000 up, UTF-16 needs a surrogate pair.
    u.units = cp >= 0x10000 ? 2 : 1;
    return u;
}

// The start of the code point that ends at byte `end` (exclusive).
size_t StartBefore(const std::string& s, size_t end) {
    // Steps back over at most three continuation bytes, then decodes forward to confirm that the
    // sequence ends exactly at `end`; if not, the last byte is taken alone. `end` must be at least
    // 1.
    size_t back = 1;
    while (back < 4 && back < end && (static_cast<unsigned char>(s[end - back]) & 0xC0) == 0x80) ++back;
    size_t start = end - back;
    if (DecodeAt(s, start).bytes == back) return start;
    return end - 1;
}

std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        Unit u = DecodeAt(s, i);
        out.push_back(u.cp);
        i += u.bytes;
    }
    return out;
}

// Byte offset after `units` UTF-16 units from the start; `half` when the cut falls inside a pair.
// Returns npos when the text is shorter than `units`.
size_t OffsetAfterUnits(const std::string& s, int units, bool& half) {
    // For "a" and a four-byte character, units = 2 returns offset 1 with half set, 3 returns 5,
    // and 4 returns npos.
    half = false;
    size_t i = 0;
    int seen = 0;
    while (seen < units) {
        if (i >= s.size()) return std::string::npos;
        Unit u = DecodeAt(s, i);
        if (seen + u.units > units) {
            half = true;
            return i;
        }
        seen += u.units;
        i += u.bytes;
    }
    return i;
}

std::string Slice(const std::string& s, int startUnit, int lengthUnits) {
    bool halfStart = false, halfEnd = false;
    size_t from = OffsetAfterUnits(s, startUnit, halfStart);
    if (from == std::string::npos) return "";
    size_t to = OffsetAfterUnits(s, startUnit + lengthUnits, halfEnd);
    if (to == std::string::npos) to = s.size();
    std::string out;
    if (halfStart) {
        // The low half of a pair: the code point itself is counted as begun before.
        out += kReplacement;
        from += DecodeAt(s, from).bytes;
        // With a zero length starting inside a pair, `to` still points at that pair's start.
        // Without this step to - from would wrap round and substr would take the whole rest.
        if (to < from) to = from;
    }
    out += s.substr(from, to - from);
    if (halfEnd) out += kReplacement;
    return out;
}

bool Empty(const std::string* s) { return !s || s->empty(); }

} // namespace

int StringCustom::Utf16Length(const std::string& text) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        Unit u = DecodeAt(text, i);
        n += u.units;
        i += u.bytes;
    }
    return n;
}

// An absent or empty top gives "" whatever follows it, and so does an empty list even when top has
// text.
std::string StringCustom::Append(const std::string* top, const std::vector<const std::string*>* texts) {
    if (!texts || texts->empty() || Empty(top)) return "";
    std::string out = *top;
    for (const auto* t : *texts)
        if (!Empty(t)) out += *t;
    return out;
}

std::string StringCustom::Append(const std::string& top, const std::vector<std::string>& texts) {
    if (texts.empty() || top.empty()) return "";
    std::string out = top;
    for (const auto& t : texts) out += t;
    return out;
}

std::string StringCustom::Append(const std::vector<const std::string*>* texts) {
    if (!texts || texts->empty()) return "";
    std::string out;
    for (const auto* t : *texts)
        if (!Empty(t)) out += *t;
    return out;
}

std::string StringCustom::Append(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += t;
    return out;
}

std::string StringCustom::Append(const std::vector<std::any>& values) {
    std::string out;
    for (const auto& v : values) {
        // any_cast matches only the exact held type, so numbers and other types add nothing, and
        // neither do null pointers or unset optionals.
        if (const auto* s = std::any_cast<std::string>(&v)) out += *s;
        else if (const auto* c = std::any_cast<const char*>(&v); c && *c) out += *c;
        else if (const auto* o = std::any_cast<std::optional<std::string>>(&v); o && *o) out += **o;
    }
    return out;
}

bool StringCustom::CompareLikeSize(const std::string* a, const std::string* b) {
    // Two absent texts are equal, but an absent one and an empty one are not.
    if (!a || !b) return !a && !b;
    // Case is folded one code point at a time, so texts with different code point counts never
    // match. towlower depends on the current C locale. Broken bytes all decode to the same value
    // and so equal each other.
    auto ca = CodePoints(*a), cb = CodePoints(*b);
    if (ca.size() != cb.size()) return false;
    for (size_t i = 0; i < ca.size(); ++i)
        if (std::towlower(static_cast<wint_t>(ca[i])) != std::towlower(static_cast<wint_t>(cb[i]))) return false;
    return true;
}

std::string StringCustom::SubstringLeft(const std::string& target, int length) {
    bool half = false;
    size_t end = OffsetAfterUnits(target, length, half);
    if (end == std::string::npos) return target;
    return half ? target.substr(0, end) + kReplacement : target.substr(0, end);
}

std::string StringCustom::SubstringRight(const std::string& target, int length) {
    size_t start = target.size();
    int seen = 0;
    while (seen < length) {
        if (start == 0) return target;
        size_t prev = StartBefore(target, start);
        Unit u = DecodeAt(target, prev);
        // A sequence that does not end at start is counted as the single broken byte StartBefore
        // took.
        if (u.bytes != start - prev) u.units = 1;
        // Only the low half of the pair fits: length 1 on a text ending in a four-byte character
        // gives the replacement alone.
        if (seen + u.units > length) return kReplacement + target.substr(start);
        seen += u.units;
        start = prev;
    }
    return target.substr(start);
}

std::string StringCustom::SubstringMiddle(const std::string& target, int start) {
    const int len = Utf16Length(target);
    if (len < start) return "";
    return Slice(target, start - 1, len - (start - 1));
}

std::string StringCustom::SubstringMiddle(const std::string& target, int start, int length) {
    const int len = Utf16Length(target);
    if (len < start) return "";
    // A length running past the end is cut to what is left: "ABCDE" with start 4 and length 5 asks
    // for 8 units, so 5 - 3 = 2 are taken, "DE".
    if (start - 1 + length > len) return Slice(target, start - 1, len - (start - 1));
    return Slice(target, start - 1, length);
}

bool StringCustom::HasString(const std::string* target, const std::string* word) {
    // An empty word counts as not found, although find would report it at 0.
    if (Empty(target) || Empty(word)) return false;
    return target->find(*word) != std::string::npos;
}

std::string StringCustom::OrderReplace(const std::string* before, const std::vector<const std::string*>* after) {
    if (Empty(before) || !after) return before ? *before : std::string();
    std::string text = *before;
    // One pass per index, each over the result of the pass before, so inserted text is open to
    // later marks: "#0" with {"#1", "x"} ends as "x".
    for (size_t i = 0; i < after->size(); ++i) {
        const std::string* a = (*after)[i];
        if (Empty(a)) continue;
        const std::string mark = ReplaceWord + std::to_string(i);
        std::string out;
        size_t pos = 0;
        // The search resumes behind the mark in the old text and the result is built apart, so the
        // pass ends even when the inserted text contains its own mark.
        for (size_t hit; (hit = text.find(mark, pos)) != std::string::npos; pos = hit + mark.size()) {
            out.append(text, pos, hit - pos);
            out += *a;
        }
        out.append(text, pos, std::string::npos);
        text = std::move(out);
    }
    return text;
}

std::string StringCustom::OrderReplace(const std::string& before, const std::vector<std::string>& after) {
    // The pointers refer to the elements of `after`, which outlive this call.
    std::vector<const std::string*> ptrs;
    for (const auto& a : after) ptrs.push_back(&a);
    return OrderReplace(&before, &ptrs);
}

} // namespace Morva
