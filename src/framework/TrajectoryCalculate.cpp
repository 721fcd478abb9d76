/*
 * Adds start, distance from the initial speed and half gravity times time squared on each axis,
 * and the two methods differ only in where that speed comes from.
 */
#include "framework/TrajectoryCalculate.h"

#include "platform/Clock.h"

namespace Harrowmill {

using Platform::Vector3;

Vector3 TrajectoryCalculate::Force(const Vector3& start, const Vector3& force, float mass, const Vector3& gravity,
                                   float gravityScale, float time) {
    const float step = Platform::Time::FixedDeltaTime();
    // Force over one fixed step gives a speed of f / mass * step, so force 100, mass 2 and step
    // 0.02 give 1 unit per second. Mass must not be 0.
    auto at = [&](float s, float f, float g) { return s + (f / mass) * step * time + 0.5f * g * gravityScale * time * time; };
    return {at(start.x, force.x, gravity.x), at(start.y, force.y, gravity.y), at(start.z, force.z, gravity.z)};
}

Vector3 TrajectoryCalculate::Velocity(const Vector3& start, const Vector3& velocity, const Vector3& gravity,
                                      float gravityScale, float time) {
    auto at = [&](float s, float v, float g) { return s + v * time + 0.5f * g * gravityScale * time * time; };
    return {at(start.x, velocity.x, gravity.x), at(start.y, velocity.y, gravity.y), at(start.z, velocity.z, gravity.z)};
}

} // namespace Harrowmill
