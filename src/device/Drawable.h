#pragma once
// Icons handed to the native dialogs and menu as their int value. Only the icons this game uses
// are named; the plugin shows any other value as the alert icon.
namespace Morva::Android::R {

enum class drawable : int {
    none = 0,
    alert_dark_frame = 17301504,
    ic_dialog_alert = 17301543,
    ic_menu_revert = 17301580,
};

} // namespace Morva::Android::R
