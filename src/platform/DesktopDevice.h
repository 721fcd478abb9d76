#pragma once
// What the desktop stands in for on a device: the build-time facts its plugin stand-ins answer.
namespace Morva::Android {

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
