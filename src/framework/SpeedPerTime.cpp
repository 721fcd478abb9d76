/*
 * Scales a distance per time to a step for this frame or a given time, and tests values against
 * ranges symmetric about zero, set by the constructor or by the first non-zero value tested.
 */
#include "framework/SpeedPerTime.h"

#include <cmath>

#include "platform/Clock.h"

namespace Morva {

SpeedPerTime::SpeedPerTime(float time_, float distance_)
    : time(time_),
      distance(distance_),
      topDistance(std::fabs(distance_)),
      bottomDistance(-std::fabs(distance_)),
      topTime(std::fabs(time_)),
      bottomTime(-std::fabs(time_)) {}

float SpeedPerTime::Speed() const { return Platform::Time::DeltaTime() * distance / time; }

float SpeedPerTime::Speed(float t) const { return distance * t / time; }

bool SpeedPerTime::RangeDistance(float d, bool includ) {
    // Equal bounds stand for a range not yet set. On such a range d = -3 sets -3 to 3, then passes
    // with includ and fails without it, since it lies on the bound.
    if (d != 0 && topDistance == bottomDistance) {
        topDistance = std::fabs(d);
        bottomDistance = -std::fabs(d);
    }
    return includ ? (bottomDistance <= d && d <= topDistance) : (bottomDistance < d && d < topDistance);
}

bool SpeedPerTime::RangeTime(float t) {
    if (t != 0 && topTime == bottomTime) {
        topTime = std::fabs(t);
        bottomTime = -std::fabs(t);
    }
    return bottomTime <= t && t <= topTime;
}

} // namespace Morva
