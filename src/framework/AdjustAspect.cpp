/*
 * Applies the component's aspect to its target, first looking for a camera on its own object when
 * none is set.
 */
#include "framework/AdjustAspect.h"

void AdjustAspect::Reset() {
    if (!target) target = gameObject()->GetComponent<Platform::Camera>();
    Adjust(target, width, height);
}
