#pragma once
// The pond's roulette: its button, its video dialog and the wheel panel.
#include "platform/Object.h"

class RouletteManager;

namespace RoulettePanel {

// Builds everything under `design` (design pixels); the entry button sits at (buttonX, buttonY).
RouletteManager* Build(Platform::GameObject* design, float buttonX, float buttonY);

} // namespace RoulettePanel
