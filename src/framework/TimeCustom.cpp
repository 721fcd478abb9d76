/*
 * Converts calendar dates to and from 100-nanosecond ticks counted from 0001-01-01, and to and
 * from two text forms. Day arithmetic rests on DaysFromCivil and CivilFromDays, which must stay
 * exact inverses. Complete checks the ranges and fills in the day of week and year; both parsers
 * and TicksToDateTime end with it. DateTimeToTicks and the text writers check nothing, so they
 * need a valid date.
 */
#include "framework/TimeCustom.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace Morva {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;

// Days from 0001-01-01 (proleptic Gregorian) to y-m-d.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Hinnant's algorithm, shifted from 1970-01-01 to 0001-01-01 (719162 days apart).
    y -= m <= 2;
    // The year now starts in March, which puts the leap day last. Rounding era down, also for
    // negative years, keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: April
    // gives 155 / 5 = 31. For 0001-01-01 y is 0, the month 10 and doy 306, so the result is 306 -
    // 719468 + 719162 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days passed are taken out before dividing by 365. The last day of an era, doe =
    // 146096, gives (146096 - 100 + 4 - 1) / 365 = 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so the one taken off in
    // DaysFromCivil is added back.
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

std::string Pad(int v, int width) {
    // The width is a minimum: 7 at width 2 gives "07", while a longer number keeps all its digits.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, v);
    return buf;
}

// A small cursor over the text for the lenient reader.
struct Cursor {
    const std::string& s;
    size_t i = 0;
    void Blanks() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    bool End() const { return i >= s.size(); }
    // Up to maxDigits digits; -1 when none.
    int Number(int maxDigits, int* digits = nullptr) {
        // Digits beyond maxDigits stay unread, so an overlong number makes the caller's next
        // expected character fail. The count in `digits` keeps leading zeros visible.
        int n = 0, k = 0;
        while (i < s.size() && k < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            n = n * 10 + (s[i] - '0');
            ++i;
            ++k;
        }
        if (digits) *digits = k;
        return k == 0 ? -1 : n;
    }
    bool Take(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool TakeAny(const char* set, char* which = nullptr) {
        if (i >= s.size()) return false;
        for (const char* p = set; *p; ++p)
            if (s[i] == *p) {
                if (which) *which = *p;
                ++i;
                return true;
            }
        return false;
    }
};

} // namespace

bool TimeCustom::Complete(Platform::DateTime& d) {
    // The month is tested before DaysInMonth uses it as an index. On failure the derived fields
    // are left untouched.
    if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > DaysInMonth(d.year, d.month) || d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59 ||
        d.second < 0 || d.second > 59 || d.millisecond < 0 || d.millisecond > 999)
        return false;
    const std::int64_t days = DaysFromCivil(d.year, d.month, d.day);
    // Day 0 gives 1, so Sunday is 0 and Saturday 6.
    d.dayOfWeek = static_cast<int>((days + 1) % 7);  // 0001-01-01 was a Monday
    d.dayOfYear = static_cast<int>(days - DaysFromCivil(d.year, 1, 1) + 1);
    return true;
}

std::int64_t TimeCustom::DateTimeToTicks(const Platform::DateTime& d) {
    return DaysFromCivil(d.year, d.month, d.day) * kTicksPerDay +
           ((d.hour * 60LL + d.minute) * 60LL + d.second) * kTicksPerSecond + d.millisecond * 10'000LL;
}

Platform::DateTime TimeCustom::TicksToDateTime(std::int64_t ticks) {
    // Negative counts become 0001-01-01 00:00.
    if (ticks < 0) ticks = 0;
    Platform::DateTime d;
    const std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    CivilFromDays(days, d.year, d.month, d.day);
    d.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
    rest %= 3600 * kTicksPerSecond;
    d.minute = static_cast<int>(rest / (60 * kTicksPerSecond));
    rest %= 60 * kTicksPerSecond;
    d.second = static_cast<int>(rest / kTicksPerSecond);
    // Ticks below a millisecond are dropped here, so a round trip can lose up to 9,999 of them.
    d.millisecond = static_cast<int>((rest % kTicksPerSecond) / 10'000);
    Complete(d);
    return d;
}

std::int64_t TimeCustom::NowTicks() {
    // Read once, so the calendar part and the fine part belong to the same instant.
    const auto now = Platform::WallClock::Now();
    Platform::DateTime local = Platform::WallClock::Local(now);
    const auto sinceEpoch = now.time_since_epoch();
    // Sub-millisecond ticks from the instant itself; the calendar part from local time.
    const std::int64_t sub =
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100 % 10'000;
    // DateTime stops at milliseconds, so the rest is added: 1.2345678 s after the epoch is
    // 12,345,678 ticks, and sub is 5,678. Before the epoch the remainder is negative and is moved
    // up into 0 to 9,999.
    return DateTimeToTicks(local) + (sub < 0 ? sub + 10'000 : sub);
}

std::string TimeCustom::DefaultTimeText(const Platform::DateTime& d) {
    return Pad(d.year, 4) + "/" + Pad(d.month, 2) + "/" + Pad(d.day, 2) + " " + Pad(d.hour, 2) + ":" +
           Pad(d.minute, 2) + ":" + Pad(d.second, 2);
}

std::optional<Platform::DateTime> TimeCustom::ParseDefaultTimeText(const std::string& text) {
    Cursor c{text};
    c.Blanks();
    int d1 = 0, d2 = 0, d3 = 0;
    const int a = c.Number(4, &d1);
    char sep = 0;
    // The separator found here must come again after the second number: 2024/1-5 is refused.
    if (a < 0 || !c.TakeAny("/-.", &sep)) return std::nullopt;
    const int b = c.Number(2, &d2);
    if (b < 0 || !c.Take(sep)) return std::nullopt;
    const int e = c.Number(4, &d3);
    if (e < 0) return std::nullopt;
    Platform::DateTime d;
    // The digit count, not the value, tells where the year is: 0005/1/2 is year 5, 3/4/2020 is
    // March 4, and 3/4/20 is refused.
    if (d1 >= 3) {            // year first: y/M/d
        d.year = a; d.month = b; d.day = e;
        if (d3 > 2) return std::nullopt;
    } else if (d3 >= 3) {     // year last: M/d/y
        d.month = a; d.day = b; d.year = e;
    } else {
        return std::nullopt;
    }
    // A text that ends after the date means midnight. Once anything more follows, hour and minute
    // are required; seconds and fraction are optional.
    d.hour = d.minute = d.second = d.millisecond = 0;
    c.Take('T');
    c.Blanks();
    if (!c.End()) {
        const int h = c.Number(2);
        if (h < 0) return std::nullopt;
        if (!c.Take(':')) return std::nullopt;
        const int mi = c.Number(2);
        if (mi < 0) return std::nullopt;
        int s = 0, ms = 0;
        if (c.Take(':')) {
            s = c.Number(2);
            if (s < 0) return std::nullopt;
            if (c.Take('.') || c.Take(',')) {
                int digits = 0;
                int frac = c.Number(7, &digits);
                if (frac < 0) return std::nullopt;
                // Scaled to milliseconds by digit count, cutting rather than rounding: ".5"
                // becomes 500 and ".1234567" becomes 123.
                while (digits > 3) { frac /= 10; --digits; }
                while (digits < 3) { frac *= 10; ++digits; }
                ms = frac;
            }
        }
        c.Blanks();
        int hour = h;
        if (!c.End()) {
            auto upper = [&](size_t k) {
                // Past the end this gives '\0', so a lone final A or P is compared without reading
                // outside the text.
                return k < text.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(text[k]))) : '\0';
            };
            const char p0 = upper(c.i), p1 = upper(c.i + 1);
            if ((p0 == 'A' || p0 == 'P') && p1 == 'M') {
                // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15; 0 or 13 with a marker is
                // refused.
                if (hour < 1 || hour > 12) return std::nullopt;
                if (p0 == 'A' && hour == 12) hour = 0;
                if (p0 == 'P' && hour != 12) hour += 12;
                c.i += 2;
            } else if (p0 == 'Z') {
                // Z is accepted and dropped; the hour is not shifted.
                c.i += 1;
            }
            c.Blanks();
            if (!c.End()) return std::nullopt;
        }
        d.hour = hour;
        d.minute = mi;
        d.second = s;
        d.millisecond = ms;
    }
    // The range check for all fields at once: 2/30/2020 and 24:00 were read without complaint and
    // fail here.
    if (!Complete(d)) return std::nullopt;
    return d;
}

// Fixed widths without separators, largest unit first, make these texts sort in time order for
// years up to 9999.
std::string TimeCustom::DbTimeStamp(const Platform::DateTime& d) {
    return Pad(d.year, 4) + Pad(d.month, 2) + Pad(d.day, 2) + Pad(d.hour, 2) + Pad(d.minute, 2) + Pad(d.second, 2);
}

std::optional<Platform::DateTime> TimeCustom::ParseDbTimeStamp(const std::string& text) {
    // Length and digits are settled first, so the fixed offsets below hold and stoi has no reason
    // to throw.
    if (text.size() != 14) return std::nullopt;
    for (char ch : text)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    Platform::DateTime d;
    d.year = std::stoi(text.substr(0, 4));
    d.month = std::stoi(text.substr(4, 2));
    d.day = std::stoi(text.substr(6, 2));
    d.hour = std::stoi(text.substr(8, 2));
    d.minute = std::stoi(text.substr(10, 2));
    d.second = std::stoi(text.substr(12, 2));
    d.millisecond = 0;
    if (!Complete(d)) return std::nullopt;
    return d;
}

} // namespace Morva
