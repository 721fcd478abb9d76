#pragma once
// The device services a scene holds, added by one call from its builder: the dialog and menu
// bridges and the quit watchers everywhere, and the game scenes' own device objects.
#include "platform/Object.h"

enum class DeviceScene { Title, Pond, Aquarium };

void AddDeviceServices(Platform::GameObject* uiRoot, DeviceScene scene);
