#include "shell/DeviceServices.h"

#include "device/DeviceObjects.h"
#include "device/Notification.h"
#include "shell/NotificationController.h"

void AddDeviceServices(Platform::GameObject* /*uiRoot*/, DeviceScene scene) {
    Morva::Android::AddDialogBridges();
    Morva::Android::AddQuitWatchers();
    if (scene != DeviceScene::Title) {
        // The bridge first: its cancel on pause and quit runs before the controller schedules.
        Platform::GameObject::Create("Notification")->AddComponent<Morva::Android::Notification>();
        Platform::GameObject::Create("NotificationController")->AddComponent<NotificationController>();
    }
}
