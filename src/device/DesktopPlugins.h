#pragma once
// The desktop stand-ins of the device's plugin classes. They install themselves when the program
// starts; calling this puts them back (after a test replaced one).
//
// "com.talvern.utility.UserData": the country from the locale, or the setting "device.countryCode"
// when it is set; no SIM card, device id or MAC address (""); the model, package and version as
// build constants; the picture and database folders inside the data root.
// "com.talvern.utility.Screen": the portrait virtual screen, 1080_1920.
namespace Morva::Android {

void InstallDesktopPlugins();

// What the stand-ins answer for the build-time facts.
constexpr const char* DesktopDeviceModel =
#if defined(__x86_64__)
    "Linux Desktop x86_64";
#elif defined(__aarch64__)
    "Linux Desktop aarch64";
#else
    "Linux Desktop";
#endif
constexpr const char* DesktopPackageName = "com.talvern.velloquin";

} // namespace Morva::Android
