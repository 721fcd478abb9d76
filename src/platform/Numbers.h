#pragma once
// The one conversion of outside numbers (reply members, stored cells, preference entries) into
// the game's number types. A value the type cannot hold is not a number of that type: the
// result is empty, never a wrapped or undefined value. Floats are finite or empty.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace Platform {

template <class T, class From>
std::optional<T> CheckedNumber(From value) {
    static_assert(std::is_arithmetic_v<T> && std::is_arithmetic_v<From>);
    if constexpr (std::is_same_v<T, bool>) {
        if constexpr (std::is_floating_point_v<From>) {
            if (!std::isfinite(value)) return std::nullopt;
        }
        return value != 0;
    } else if constexpr (std::is_floating_point_v<From>) {
        if (!std::isfinite(value)) return std::nullopt;
        if constexpr (std::is_floating_point_v<T>) {
            const long double v = value;
            if (v > std::numeric_limits<T>::max() || v < std::numeric_limits<T>::lowest()) return std::nullopt;
            return static_cast<T>(value);
        } else {
            // Truncated toward zero, as a cast would; the bounds are exact powers of two.
            const long double t = std::trunc(static_cast<long double>(value));
            const long double lo = static_cast<long double>(std::numeric_limits<T>::min());
            const long double hiExclusive = (static_cast<long double>(std::numeric_limits<T>::max()) + 1.0L);
            if (t < lo || t >= hiExclusive) return std::nullopt;
            return static_cast<T>(t);
        }
    } else {
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(value);
        } else {
            if (!std::in_range<T>(value)) return std::nullopt;
            return static_cast<T>(value);
        }
    }
}

} // namespace Platform
