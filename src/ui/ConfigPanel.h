#pragma once
// The settings panel of the pond and the aquarium: a gear button that opens it, and the panel
// itself with the name input, the user id, the sound switch and the five notice switches.
#include "platform/Object.h"

class ConfigManager;

// Adds the gear button and the (hidden) panel under a scene's UI root; returns the manager.
ConfigManager* AddConfigPanel(Platform::GameObject* uiRoot, bool withOpenButton = true);
