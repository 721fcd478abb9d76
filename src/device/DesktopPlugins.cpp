/*
 * Answers the game's questions about device and screen with desktop values taken from settings,
 * the locale, the engine and build constants. Two class definitions hold the answers as static
 * handlers that take positional arguments and return one value. Both are registered during static
 * initialisation and hold no state, so the sources are asked again on each call. Facts that are
 * withheld or do not exist here come back as an empty text or false rather than as an error.
 */
#include "device/DesktopPlugins.h"

#include <stdexcept>
#include <string>

#include "platform/Config.h"
#include "platform/DeviceFacts.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/Plugins.h"

namespace Morva::Android {
namespace {

using Platform::PluginArgs;
using Platform::PluginValue;

PluginValue Text(const std::string& s) { return PluginValue{s}; }

// Throws for a missing argument too; the returned reference lives as long as the argument list.
const std::string& TextArg(const PluginArgs& args, size_t i) {
    if (i >= args.size() || !std::holds_alternative<std::string>(args[i]))
        throw std::invalid_argument("expected a text argument");
    return std::get<std::string>(args[i]);
}

Platform::PluginClassDef UserDataStandIn() {
    Platform::PluginClassDef d;
    d.standIn = true;
    d.constructible = false;  // a class of static methods
    d.statics = {
        {"getCountryCode",
         [](const PluginArgs&) {
             // An empty setting counts as not set, so the locale decides; a filled one wins over
             // it.
             std::string code = Platform::Config::GetString("device.countryCode");
             return Text(code.empty() ? Platform::Locale::Country() : code);
         }},
        {"getCountryCodeSim", [](const PluginArgs&) { return Text(""); }},  // a desktop has no SIM card
        // Hardware ids are not read on the desktop.
        {"getDeviceId", [](const PluginArgs&) { return Text(""); }},
        {"getMacAddress", [](const PluginArgs&) { return Text(""); }},
        {"getAdvertisingId", [](const PluginArgs&) { return Text(""); }},
        {"getDeviceModel", [](const PluginArgs&) { return Text(DesktopDeviceModel); }},
        {"getPackageName", [](const PluginArgs&) { return Text(DesktopPackageName); }},
        {"getVersionCode", [](const PluginArgs&) { return PluginValue{int{VQ_VERSION_CODE}}; }},
        {"getVersionName", [](const PluginArgs&) { return Text(VQ_VERSION_NAME); }},
        // No shared storage: the game's files stay in its private data folder.
        {"getExternalStorageDirectory", [](const PluginArgs&) { return Text(""); }},
        {"getSaveStorageDirectory",
         [](const PluginArgs&) { return Text(Platform::DeviceFacts::PicturesFolder()); }},
        {"getDatabasesDirectory",
         [](const PluginArgs& a) {
             // For the name game.db the path is the data root, then databases, then game.db.
             const auto dir = Platform::FileSystem::Join(Platform::FileSystem::DataRoot(), "databases");
             return Text(Platform::FileSystem::Join(dir, TextArg(a, 0)));
         }},
        // Other installed programs are not looked at.
        {"isExistApplicationFromApplicationName",
         [](const PluginArgs& a) {
             (void)TextArg(a, 0);
             // The argument was still checked above, so a call with a wrong one fails here as well
             // instead of passing unnoticed.
             return PluginValue{false};
         }},
        {"isExistApplicationFromPackageName",
         [](const PluginArgs& a) {
             (void)TextArg(a, 0);
             return PluginValue{false};
         }},
    };
    return d;
}

Platform::PluginClassDef ScreenStandIn() {
    Platform::PluginClassDef d;
    d.standIn = true;
    d.statics = {
        {"getFullScreenSize",
         [](const PluginArgs&) {
             // Width, underscore, height, each cut to a whole number first, as to_string of a
             // float would add decimals: 1080.0 by 1920.0 gives 1080_1920.
             return Text(std::to_string(static_cast<int>(Platform::Engine::ScreenWidth())) + "_" +
                         std::to_string(static_cast<int>(Platform::Engine::ScreenHeight())));
         }},
        // The desktop window has no system bars to hide.
        {"setSystemUiVisibility",
         [](const PluginArgs& a) {
             // The mode is checked but otherwise ignored, and an empty value is returned.
             if (a.empty() || !std::holds_alternative<int>(a[0])) throw std::invalid_argument("expected a view mode");
             return PluginValue{};
         }},
    };
    return d;
}

[[maybe_unused]] const bool installed = [] {
    InstallDesktopPlugins();
    return true;
}();

} // namespace

void InstallDesktopPlugins() {
    Platform::Plugins::Install("com.talvern.utility.UserData", UserDataStandIn());
    Platform::Plugins::Install("com.talvern.utility.Screen", ScreenStandIn());
}

} // namespace Morva::Android
