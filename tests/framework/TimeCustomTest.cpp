/*
 * Checks the two text forms of a date and time, and the tick count, in both directions. Writing
 * always gives one fixed form, while reading the default form accepts several layouts but refuses
 * impossible dates and leftover text. The last test sets the process-wide wall clock and has to
 * hand it back to the system.
 */
#include <gtest/gtest.h>

#include "framework/TimeCustom.h"

using Morva::TimeCustom;
using Platform::DateTime;

TEST(TimeCustom, DefaultTimeTextIsFixed) {
    DateTime d{2026, 3, 4, 5, 6, 7};
    EXPECT_EQ(TimeCustom::DefaultTimeText(d), "2026/03/04 05:06:07");
    EXPECT_EQ(TimeCustom::DbTimeStamp(d), "20260304050607");
}

TEST(TimeCustom, DefaultTimeTextReadsBackLeniently) {
    struct Case {
        const char* text;
        int y, mo, d, h, mi, s;
    };
    // The year may come first or, in the month/day/year layout, last. Missing time parts become 0.
    // With AM and PM, 5 PM is hour 17 and 12 AM is hour 0.
    const std::vector<Case> cases = {
        {"2026/03/04 05:06:07", 2026, 3, 4, 5, 6, 7},
        {"2026/3/4 5:06:07", 2026, 3, 4, 5, 6, 7},
        {"2026-03-04T05:06:07", 2026, 3, 4, 5, 6, 7},
        {"2026-03-04T05:06:07.123Z", 2026, 3, 4, 5, 6, 7},
        {"2026.03.04 05:06", 2026, 3, 4, 5, 6, 0},
        {"  2026/03/04  ", 2026, 3, 4, 0, 0, 0},
        {"3/4/2026 5:06:07 PM", 2026, 3, 4, 17, 6, 7},
        {"3/4/2026 12:06:07 AM", 2026, 3, 4, 0, 6, 7},
        {"2024/02/29 23:59:59", 2024, 2, 29, 23, 59, 59},
    };
    for (const auto& c : cases) {
        auto d = TimeCustom::ParseDefaultTimeText(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(std::vector<int>({d->year, d->month, d->day, d->hour, d->minute, d->second}),
                  std::vector<int>({c.y, c.mo, c.d, c.h, c.mi, c.s}))
            << c.text;
    }
    // Among these are a 29 February outside a leap year, hour 24, text after the time, a two-digit
    // year and mixed separators.
    for (const char* bad : {"", "garbage", "2026/13/01 00:00:00", "2023/02/29", "2026/01/01 24:00:00",
                            "2026/01/01 10:00:00 xyz", "26/01/01", "2026/01-01"})
        EXPECT_FALSE(TimeCustom::ParseDefaultTimeText(bad)) << bad;
    DateTime round{1999, 12, 31, 23, 59, 58};
    auto back = TimeCustom::ParseDefaultTimeText(TimeCustom::DefaultTimeText(round));
    ASSERT_TRUE(back);
    EXPECT_EQ(TimeCustom::DefaultTimeText(*back), "1999/12/31 23:59:58");
    // The input left the weekday and day of year unset, so the parser must work both out from the
    // date.
    EXPECT_EQ(back->dayOfWeek, 5);  // a Friday
    EXPECT_EQ(back->dayOfYear, 365);
}

TEST(TimeCustom, DbTimeStampReadsBack) {
    auto d = TimeCustom::ParseDbTimeStamp("20260304050607");
    ASSERT_TRUE(d);
    EXPECT_EQ(TimeCustom::DbTimeStamp(*d), "20260304050607");
    // Empty, 13 digits, a letter in the last place, and month 13: both the form and the ranges are
    // checked.
    for (const char* bad : {"", "2026030405060", "2026030405060x", "20261304050607"})
        EXPECT_FALSE(TimeCustom::ParseDbTimeStamp(bad)) << bad;
}

TEST(TimeCustom, Ticks) {
    EXPECT_EQ(TimeCustom::DateTimeToTicks(DateTime{1, 1, 1, 0, 0, 0}), 0);
    // 1970-01-01 is 621355968000000000 ticks after 0001-01-01.
    EXPECT_EQ(TimeCustom::DateTimeToTicks(DateTime{1970, 1, 1, 0, 0, 0}), 621355968000000000LL);
    DateTime d = TimeCustom::TicksToDateTime(TimeCustom::DateTimeToTicks(DateTime{2026, 1, 2, 3, 4, 5, 678}));
    EXPECT_EQ(TimeCustom::DefaultTimeText(d), "2026/01/02 03:04:05");
    // Ticks keep the fraction of a second that the text forms drop.
    EXPECT_EQ(d.millisecond, 678);
    EXPECT_EQ(d.dayOfWeek, 5);  // 2026-01-02 is a Friday

    Platform::WallClock::Set(std::chrono::system_clock::from_time_t(1767225600));  // 2026-01-01 00:00 UTC
    const DateTime local = Platform::WallClock::LocalNow();
    EXPECT_EQ(TimeCustom::TicksToDateTime(TimeCustom::NowTicks()).hour, local.hour);
    // Ten million ticks make a second, so the division compares whole seconds and ignores any
    // fraction.
    EXPECT_EQ(TimeCustom::NowTicks() / 10'000'000, TimeCustom::DateTimeToTicks(local) / 10'000'000);
    Platform::WallClock::UseSystem();
}
