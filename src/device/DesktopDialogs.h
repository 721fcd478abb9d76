#pragma once
// The desktop stand-ins of the native dialog, progress dialog and menu classes
// ("com.talvern.utility.Dialog", "...ProgressDialog", "...MenuActivity"): they show the game's
// own modal dialog (platform/ModalDialog.h) and answer a press with a by-name message to the
// named screen object. They install themselves at start; calling this puts them back.
#include <string>

namespace Morva::Android {

void InstallDesktopDialogs();

// The sprite our dialogs show for an icon value: none for 0, the alert icon for unknown values.
std::string DialogIconSprite(int icon);

// Sends `method(value)` to the active object named `objectName`; a missing object is one log line.
void AnswerScreenObject(const std::string& objectName, const std::string& method, const std::string& value);

} // namespace Morva::Android
