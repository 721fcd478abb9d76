// Weighted draws over server weights.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/WeightedDraw.h"
#include "platform/Clock.h"

using Morva::WeightedDraw;

// Tickets are laid out cumulatively, and zero or negative weights own none. With 10, 30, 0, -5,
// 30, 30 the ranges are 0-9, 10-39, 40-69 and 70-99, so ticket 40 skips entries 2 and 3, and 100
// lies past the end.
TEST(WeightedDraw, TicketsFallInTheirWeightsInOrder) {
    const std::vector<std::int64_t> w{10, 30, 0, -5, 30, 30};
    struct Case {
        std::int64_t ticket;
        int entry;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {39, 1}, {40, 4}, {69, 4}, {70, 5}, {99, 5}, {100, -1}};
    for (const auto& c : cases) EXPECT_EQ(WeightedDraw::Pick(w, c.ticket), c.entry) << c.ticket;
    EXPECT_EQ(WeightedDraw::Total(w), 100);
}

TEST(WeightedDraw, NothingToDrawPaddingAndHugeWeights) {
    Platform::Random::Seed(7);
    EXPECT_EQ(WeightedDraw::Draw({0, 0, 0}), -2);
    EXPECT_EQ(WeightedDraw::Draw({}), -2);
    EXPECT_EQ(WeightedDraw::Draw({-3}), -2);
    // The second argument gives tickets to draw although no entry owns one, hence -1 instead of
    // the -2 for nothing to draw.
    EXPECT_EQ(WeightedDraw::Draw({0}, 100), -1);
    const std::int64_t big = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(WeightedDraw::Total({big, big, big}), 3 * big);
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(WeightedDraw::Total({huge, huge}), huge);  // saturates
    int counts[4] = {};
    for (int i = 0; i < 20000; ++i) ++counts[WeightedDraw::Draw({10, 30, 30, 30})];
    // Weight 10 of 100 over 20000 draws expects 2000.
    EXPECT_NEAR(counts[0], 2000, 300);
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(counts[k], 6000, 400);
}
