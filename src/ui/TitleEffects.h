#pragma once
// The title's small life: a goldfish that swims frame by frame, bubbles that flip through their
// sizes, and the logo as an outlined world text.
#include "platform/Object.h"

// Adds them under the title's UI root; the plain logo label, when there is one, gives way to the
// outlined text.
void AddTitleEffects(Platform::GameObject* uiRoot);
