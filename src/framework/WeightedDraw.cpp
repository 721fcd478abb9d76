/*
 * Maps a uniform ticket to an index by walking the weights. Sum and Pick skip the same
 * non-positive entries, so tickets and total agree.
 */
#include "framework/WeightedDraw.h"

#include <algorithm>
#include <limits>
#include <random>

#include "platform/Clock.h"

namespace Morva {
namespace {

std::int64_t Sum(const std::vector<std::int64_t>& weights) {
    std::int64_t sum = 0;
    for (std::int64_t w : weights) {
        if (w <= 0) continue;
        // Tests before adding because signed overflow is undefined; the sum stays at the maximum
        // instead.
        sum = w > std::numeric_limits<std::int64_t>::max() - sum ? std::numeric_limits<std::int64_t>::max() : sum + w;
    }
    return sum;
}

} // namespace

std::int64_t WeightedDraw::Total(const std::vector<std::int64_t>& weights, std::int64_t padTo) {
    return std::max(Sum(weights), padTo);
}

int WeightedDraw::Pick(const std::vector<std::int64_t>& weights, std::int64_t ticket) {
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        if (ticket < weights[i]) return static_cast<int>(i);
        // With weights {3, 0, 5}, ticket 4 passes index 0, becomes 1 and falls in index 2.
        ticket -= weights[i];
    }
    return -1;
}

int WeightedDraw::Draw(const std::vector<std::int64_t>& weights, std::int64_t padTo) {
    const std::int64_t total = Total(weights, padTo);
    // The distribution needs an upper bound of at least 0.
    if (total <= 0) return -2;
    std::uniform_int_distribution<std::int64_t> d(0, total - 1);
    return Pick(weights, d(Platform::Random::Generator()));
}

} // namespace Morva
