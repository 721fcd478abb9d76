#pragma once
// The device objects of the game's scenes: the dialog and menu bridges every game scene holds,
// the back and menu keys' quit watchers, and the persistent AndroidManager of the boot scene.
namespace Morva::Android {

class AndroidButtonDialogQuit;

// "AlertDialog", "ProgressDialog", "AndroidMenu", "UrlScheme" bridge objects in the scene being built.
void AddDialogBridges();
// "AndroidButtonDialogQuit" (Escape) and "AndroidButtonMenuQuit" (the menu key: quit, back).
AndroidButtonDialogQuit* AddQuitWatchers();
// The persistent "AndroidManager".
void AddAndroidManager();
// The persistent "RewardFirstThrow" (the install report, with its own request host).
void AddInstallReport();

// The window's close button: the scene's quit watcher asks (a forced action); without one the
// game quits at once through the quit hooks. False when it quit.
bool RequestClose();

} // namespace Morva::Android
