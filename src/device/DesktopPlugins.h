#pragma once
// The desktop stand-ins of the device's plugin classes. They install themselves when the program
// starts; calling this puts them back (after a test replaced one).
//
// "com.talvern.utility.UserData": the country from the locale, or the setting "device.countryCode"
// when it is set; no SIM card, device id or MAC address (""); the model, package and version as
// build constants; the picture folder is the player's pictures folder (device.picturesDir, else the XDG one),
// the database folder inside the data root.
// "com.talvern.utility.Screen": the portrait virtual screen, 1080_1920.
#include "platform/DesktopDevice.h"

namespace Morva::Android {

void InstallDesktopPlugins();

} // namespace Morva::Android
