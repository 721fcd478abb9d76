#pragma once

namespace Morva {

// A distance per time, turned into per-frame steps, with symmetric range tests.
class SpeedPerTime {
public:
    float time = 0;
    float distance = 0;
    float topDistance = 0;
    float bottomDistance = 0;
    float topTime = 0;
    float bottomTime = 0;

    SpeedPerTime() = default;
    SpeedPerTime(float time, float distance);

    float Time() const { return time; }
    float Distance() const { return distance; }

    // The part of the distance to cover in this frame.
    float Speed() const;
    float Speed(float t) const;

    // An empty range is first set from a non-zero argument (to plus and minus its size).
    bool RangeDistance(float d) { return RangeDistance(d, true); }
    bool RangeDistance(float d, bool includ);
    bool RangeTime(float t);
};

} // namespace Morva
