#pragma once
// Integer points: label sizes of the localization widgets and the screen size of the device bridge.
// Morva::Point and VQ::Point behave the same but are distinct types.
#include <cstdint>
#include <string>

#include "platform/Math.h"

namespace PointDetail {

template <class Tag>
struct BasicPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    // The scratch point that One and Zero overwrite.
    static inline BasicPoint temporary{};

    constexpr BasicPoint() = default;
    constexpr BasicPoint(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    BasicPoint Clone() const { return *this; }
    static BasicPoint One() {
        temporary.Set(1, 1);
        return temporary;
    }
    static BasicPoint Zero() {
        temporary.Set(0, 0);
        return temporary;
    }

    void Set(const BasicPoint& p) {
        x = p.x;
        y = p.y;
    }
    void Set(std::int32_t x_, std::int32_t y_) {
        x = x_;
        y = y_;
    }
    // Truncated toward zero.
    void Set(float x_, float y_) {
        x = static_cast<std::int32_t>(x_);
        y = static_cast<std::int32_t>(y_);
    }
    void Set(const Platform::Vector2& v) { Set(v.x, v.y); }

    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

    friend bool operator==(const BasicPoint& a, const BasicPoint& b) { return a.x == b.x && a.y == b.y; }

    bool Equals(const BasicPoint& other) const { return *this == other; }
    bool Equals(const BasicPoint* other) const { return other && *this == *other; }
    // A point of another type (or anything else) is never equal.
    template <class U>
    bool Equals(const U&) const { return false; }

    std::int32_t GetHashCode() const {
        auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
        return static_cast<std::int32_t>((ux + uy) ^ (ux - uy));
    }
};

} // namespace PointDetail

namespace Morva {
struct PointTag;
using Point = PointDetail::BasicPoint<PointTag>;
} // namespace Morva

namespace VQ {
struct PointTag;
using Point = PointDetail::BasicPoint<PointTag>;
} // namespace VQ
