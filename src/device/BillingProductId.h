#pragma once
// The store products. A value's name is its store product id and its number the product index.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Morva::Android {

enum class BillingProductId : int {
    brindletoft_coins_lv1 = 0,
    brindletoft_coins_lv2 = 1,
    brindletoft_coins_lv3 = 2,
    brindletoft_coins_lv4 = 3,
    brindletoft_coins_lv5 = 4,
    brindletoft_coins_lv6 = 5,
    brindletoft_medicine_lv1 = 6,
    brindletoft_medicine_lv2 = 7,
    brindletoft_medicine_lv3 = 8,
    brindletoft_medicine_lv4 = 9,
    brindletoft_medicine_lv5 = 10,
    brindletoft_sheep_3 = 11,
    brindletoft_medicine_lv6 = 12,
    brindletoft_medicine_lv7 = 13,
    brindletoft_goldenfish_1 = 14,
    brindletoft_goldenfish_2 = 15,
    brindletoft_goldenfish_3 = 16,
    brindletoft_goldenfish_4 = 17,
    brindletoft_goldenfish_5 = 18,
    brindletoft_goldenfish_6 = 19,
    brindletoft_diamond_1 = 20,
    brindletoft_diamond_2 = 21,
    brindletoft_diamond_3 = 22,
    brindletoft_diamond_4 = 23,
    brindletoft_diamond_5 = 24,
    brindletoft_diamond_6 = 25,
};

inline constexpr int BillingProductCount = 26;

// The names in index order.
inline constexpr std::array<std::string_view, BillingProductCount> BillingProductNames{
    "brindletoft_coins_lv1",    "brindletoft_coins_lv2",    "brindletoft_coins_lv3",
    "brindletoft_coins_lv4",    "brindletoft_coins_lv5",    "brindletoft_coins_lv6",
    "brindletoft_medicine_lv1", "brindletoft_medicine_lv2", "brindletoft_medicine_lv3",
    "brindletoft_medicine_lv4", "brindletoft_medicine_lv5", "brindletoft_sheep_3",
    "brindletoft_medicine_lv6", "brindletoft_medicine_lv7", "brindletoft_goldenfish_1",
    "brindletoft_goldenfish_2", "brindletoft_goldenfish_3", "brindletoft_goldenfish_4",
    "brindletoft_goldenfish_5", "brindletoft_goldenfish_6", "brindletoft_diamond_1",
    "brindletoft_diamond_2",    "brindletoft_diamond_3",    "brindletoft_diamond_4",
    "brindletoft_diamond_5",    "brindletoft_diamond_6",
};

// Yen price by product value; the last three entries belong to no product.
inline constexpr std::array<int, 29> PriceJpArray{107, 200, 480, 920,  1620, 3200, 107,  216,  320,  200,
                                                  210, 340, 320, 320,  120,  240,  600,  1500, 2500, 4600,
                                                  120, 480, 960, 2000, 3800, 6500, 104,  104,  104};

// The store product id of a value ("" for a number outside the enumeration).
inline std::string ToString(BillingProductId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < BillingProductCount ? std::string(BillingProductNames[i]) : std::string();
}

// The value named exactly `name` (letter case counts), or nullopt.
inline std::optional<BillingProductId> ParseBillingProductId(std::string_view name) {
    for (int i = 0; i < BillingProductCount; ++i)
        if (BillingProductNames[i] == name) return static_cast<BillingProductId>(i);
    return std::nullopt;
}

} // namespace Morva::Android
