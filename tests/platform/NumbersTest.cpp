// Outside numbers into the game's number types: in range or not a number of that type.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/Numbers.h"

using Platform::CheckedNumber;

namespace {

// Probes the conversion of outside numbers at the edges of the target types: a value that fits
// comes back converted, and anything else comes back empty instead of wrapped or clamped. The
// later tests follow such numbers through field tables in both directions. On the way out a float
// that is not finite becomes 0.0, and on the way in a JSON member that does not fit keeps its
// default; both leave a log line, which LogCapture counts.
TEST(CheckedNumber, KeepsWhatFitsAndRefusesTheRest) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(CheckedNumber<int>(2147483647.0), 2147483647);
    EXPECT_EQ(CheckedNumber<int>(2147483647.9), 2147483647);  // truncated toward zero
    // The range applies after truncation: -2147483648.9 becomes the lowest int and fits, while
    // -2147483649.0 below is refused.
    EXPECT_EQ(CheckedNumber<int>(-2147483648.9), -2147483648);
    EXPECT_EQ(CheckedNumber<int>(-7.9), -7);
    for (double bad : {2147483648.0, -2147483649.0, 1e300, -1e300, inf, -inf, nan})
        EXPECT_FALSE(CheckedNumber<int>(bad)) << bad;
    // This is 2^63, one above the largest int64. That maximum has no exact double and rounds up to
    // 2^63, so a plain "not greater than max" test done in doubles would let it through.
    EXPECT_FALSE(CheckedNumber<std::int64_t>(9223372036854775808.0));
    EXPECT_EQ(CheckedNumber<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(CheckedNumber<int>(std::int64_t{1} << 40));
    // A bare cast would turn this into -1, and the -1 below into the largest unsigned, so signs
    // have to be compared by value.
    EXPECT_FALSE(CheckedNumber<int>(std::uint64_t{18446744073709551615ULL}));
    EXPECT_FALSE(CheckedNumber<unsigned>(-1));
    EXPECT_EQ(CheckedNumber<short>(std::int64_t{-32768}), -32768);
    // Lost precision is accepted, lost range is not: 0.1 rounds to the nearest float, but 1e39 is
    // beyond the largest, about 3.4e38.
    EXPECT_EQ(CheckedNumber<float>(0.1), 0.1f);
    for (double bad : {1e39, -1e39, inf, nan}) EXPECT_FALSE(CheckedNumber<float>(bad)) << bad;
    EXPECT_FALSE(CheckedNumber<double>(nan));
    // For bool any number other than zero counts as true, so 2 is not out of range; NaN is still
    // refused.
    EXPECT_EQ(CheckedNumber<bool>(2), true);
    EXPECT_FALSE(CheckedNumber<bool>(nan));
}

TEST(CheckedNumber, AFloatThatIsNotFiniteIsStoredAsZero) {
    Platform::LogCapture log;
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_EQ(Platform::ToFieldValue(bad), Platform::FieldValue(0.0));
    EXPECT_EQ(Platform::ToFieldValue(1.5f), Platform::FieldValue(1.5));
    EXPECT_EQ(log.Count("not finite"), 2);
}

// The defaults differ from zero, so a member that kept its default can be told from one that was
// zeroed.
struct Reply {
    int count = 5;
    float rate = 2.0f;
    std::int64_t big = 1;
    std::optional<int> maybe;
    static const Platform::FieldTable<Reply>& Fields() {
        static const Platform::FieldTable<Reply> t{Platform::F("count", &Reply::count), Platform::F("rate", &Reply::rate),
                                                   Platform::F("big", &Reply::big), Platform::F("maybe", &Reply::maybe)};
        return t;
    }
};

TEST(CheckedNumber, ReplyMembersOutOfRangeAreBadValuesWithTheirDefaults) {
    struct Case {
        const char* json;
        int count;
        float rate;
        std::int64_t big;
        int logged;
    };
    // In the first row 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must
    // not pass through one. In the fourth, 2^64 - 1 fits neither count nor big: both keep their
    // defaults, 5 and 1, and two lines are logged.
    const std::vector<Case> cases = {
        {R"({"count": 3, "rate": 0.5, "big": 9007199254740993})", 3, 0.5f, 9007199254740993LL, 0},
        {R"({"count": 1e300})", 5, 2.0f, 1, 1},
        {R"({"count": 355555555555555555555555})", 5, 2.0f, 1, 1},
        {R"({"count": 18446744073709551615, "big": 18446744073709551615})", 5, 2.0f, 1, 2},
        {R"({"count": -2147483649, "rate": 1e300, "maybe": 1e20})", 5, 2.0f, 1, 3},
        {R"({"count": 2147483647.5})", 2147483647, 2.0f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Reply r;
        Platform::LogCapture log;
        // Bad members do not fail the whole reply: the result is true in every row.
        EXPECT_TRUE(Platform::FromJson(r, nlohmann::json::parse(c.json)));
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.rate, c.rate);
        EXPECT_EQ(r.big, c.big);
        // Empty in every row: only the fifth sends a value, and 1e20 does not fit an int.
        EXPECT_FALSE(r.maybe);
        EXPECT_EQ(log.Count("bad value for"), c.logged);
    }
}

} // namespace
