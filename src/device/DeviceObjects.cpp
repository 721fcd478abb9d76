/*
 * Creates the named game objects that carry the dialog, menu, quit and install-report components,
 * and handles a request to close the window. The object names matter, as messages from dialogs and
 * menus reach their receivers by name. AddQuitWatchers looks up the manager that AddAndroidManager
 * creates, so the manager has to exist first.
 */
#include "device/DeviceObjects.h"

#include "device/AdController.h"
#include "device/AlertDialog.h"
#include "device/AndroidButtonDialogQuit.h"
#include "device/AndroidButtonMenuQuit.h"
#include "device/ProgressDialog.h"
#include "device/RewardFirstThrow.h"
#include "device/UrlScheme.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "ui/LocalizationCustom.h"

namespace Morva::Android {
void AddDialogBridges() {
    Platform::GameObject::Create("AlertDialog")->AddComponent<AlertDialog>();
    Platform::GameObject::Create("ProgressDialog")->AddComponent<ProgressDialog>();
    Platform::GameObject::Create("AndroidMenu")->AddComponent<AndroidMenu>();
    Platform::GameObject::Create("UrlScheme")->AddComponent<UrlScheme>();
}

AndroidButtonDialogQuit* AddQuitWatchers() {
    auto* quit = Platform::GameObject::Create("AndroidButtonDialogQuit")->AddComponent<AndroidButtonDialogQuit>();
    quit->SetDefaults();
    auto* menu = Platform::GameObject::Create("AndroidButtonMenuQuit")->AddComponent<AndroidButtonMenuQuit>();
    Platform::GameObject* manager = Platform::Engine::Current().Find("AndroidManager");
    menu->item.push_back({LocalizationCustom::TextOr("device_menu_quit", "Quit"), R::drawable::none, manager, "Finish"});
    menu->item.push_back({LocalizationCustom::TextOr("device_menu_back", "Back"), R::drawable::ic_menu_revert, nullptr, ""});
    menu->Pad();
    return quit;
}

void AddInstallReport() { Platform::GameObject::Create("RewardFirstThrow")->AddComponent<RewardFirstThrow>(); }

void AddAndroidManager() { Platform::GameObject::Create("AndroidManager")->AddComponent<AndroidManager>(); }

// True means an ad or the quit dialog took over and the window has to stay open for now.
bool RequestClose() {
    if (Platform::Engine::Exists()) {
        // The scene's back-key watcher: an exit dialog ad holding the key, else the quit dialog.
        if (auto* ad = Ad::AdController::BackKeyPlacement()) {
            ad->ForceExecute();
            return true;
        }
        // The loop body returns in its first pass, so just the first watcher is forced; with none
        // found, control falls through to quitting.
        for (auto* watcher : Platform::Engine::Current().FindObjectsOfType<AndroidButtonDialogQuit>()) {
            watcher->ForceExecute();
            return true;
        }
    }
    Platform::Log::Message("quit: the window was closed");
    // Without an engine there is nothing to quit, and false is still returned.
    if (Platform::Engine::Exists()) Platform::Engine::Current().Quit();
    return false;
}

} // namespace Morva::Android
