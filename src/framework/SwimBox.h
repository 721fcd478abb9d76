#pragma once
// The creatures' shared bounds rule: a point leaving its swimming box is put back on the side it
// crossed, and every side it meets starts a new run.
#include "platform/Math.h"

namespace Morva {

template <class OnSide>
void ClampToSwimBox(Platform::Vector3& p, float limitX, float bottomY, float topY, OnSide onSide) {
    if (p.x > limitX) { p.x = limitX; onSide(); }
    if (p.x < -limitX) { p.x = -limitX; onSide(); }
    if (p.y > topY) { p.y = topY; onSide(); }
    if (p.y < bottomY) { p.y = bottomY; onSide(); }
}

} // namespace Morva
