#pragma once
// Weighted draws over server or master weights, drawn arithmetically: one index in [0, total) with
// equal chance, then the weight it falls in. No list is sized by a weight, sums are 64-bit, and a
// total of 0 draws nothing.
#include <cstdint>
#include <vector>

namespace Morva {

struct WeightedDraw {
    // The drawn entry's index; -1 for a padding ticket (when the weights sum below `padTo`, the
    // rest up to `padTo` are padding); -2 when there is nothing to draw (total 0).
    // Negative weights count as 0.
    static int Draw(const std::vector<std::int64_t>& weights, std::int64_t padTo = 0);
    // The entry a ticket index falls in, as Draw would answer for it.
    static int Pick(const std::vector<std::int64_t>& weights, std::int64_t ticket);
    static std::int64_t Total(const std::vector<std::int64_t>& weights, std::int64_t padTo = 0);
};

} // namespace Morva
