#pragma once
// Wheel 1 served with coins in every segment, each a different amount (101 to 108): a coin gain
// names the one prize it came from.
#include <string>

namespace vqtest {

inline std::string CoinWheelRows() {
    std::string rows = "[";
    for (int i = 1; i <= 8; ++i)
        rows += std::string(i > 1 ? "," : "") + R"({"roulette_id":1,"name":"c)" + std::to_string(i) +
                R"(","weigth":)" + (i < 8 ? "12" : "16") + R"(,"element_category":1,"element_id":1,"element_volume":)" +
                std::to_string(100 + i) + "}";
    return rows + "]";
}

} // namespace vqtest
