#include "shell/DeviceServices.h"

#include "device/DeviceObjects.h"

void AddDeviceServices(Platform::GameObject* /*uiRoot*/, DeviceScene /*scene*/) {
    Morva::Android::AddDialogBridges();
    Morva::Android::AddQuitWatchers();
}
