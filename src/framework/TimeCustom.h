#pragma once
// Clock utilities and the game's two fixed time texts.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"

namespace Morva {

class TimeCustom {
public:
    // Local date and time now, as 100-nanosecond ticks since 0001-01-01 00:00.
    static std::int64_t NowTicks();
    static Platform::DateTime TicksToDateTime(std::int64_t ticks);
    static std::int64_t DateTimeToTicks(const Platform::DateTime& d);

    // DefaultTimeText: one culture-independent form, "yyyy/MM/dd HH:mm:ss".
    static std::string DefaultTimeText(const Platform::DateTime& d);
    // Reads it back leniently: "-", "/" or "." between date parts, one- or two-digit fields,
    // "T" or blanks before the time, optional seconds and fraction, AM/PM, month-first dates
    // with the year last, a date alone. Nothing valid: nullopt.
    static std::optional<Platform::DateTime> ParseDefaultTimeText(const std::string& text);

    // DbTimeStamp: "yyyyMMddHHmmss" in database rows.
    static std::string DbTimeStamp(const Platform::DateTime& d);
    static std::optional<Platform::DateTime> ParseDbTimeStamp(const std::string& text);

    // A calendar value with its day of week and day of year filled in; false for no such date.
    static bool Complete(Platform::DateTime& d);
};

} // namespace Morva
