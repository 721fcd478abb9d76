#pragma once
#include "platform/Math.h"

namespace Harrowmill {

// Closed-form positions of a body under constant gravity.
class TrajectoryCalculate {
public:
    // A force applied for one fixed physics step, then free flight for `time` seconds.
    static Platform::Vector3 Force(const Platform::Vector3& start, const Platform::Vector3& force, float mass,
                                   const Platform::Vector3& gravity, float gravityScale, float time);
    static Platform::Vector3 Velocity(const Platform::Vector3& start, const Platform::Vector3& velocity,
                                      const Platform::Vector3& gravity, float gravityScale, float time);
};

} // namespace Harrowmill
