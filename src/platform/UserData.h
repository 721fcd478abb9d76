#pragma once
// Device and app data from the plugin class "com.talvern.utility.UserData" (static methods only).
// Nothing is cached: each read asks the plugin again. While the class cannot be loaded a getter
// gives its fallback ("" and -1 for the version code); once loaded, a failing call gives the
// result type's default ("", 0, false).
#include <memory>
#include <string>

#include "platform/Plugins.h"

namespace Morva::Android {

class UserData {
public:
    static std::string ClassName() { return "com.talvern.utility.UserData"; }
    // The class handle, made on first need and kept for the run.
    static inline std::shared_ptr<Platform::PluginClass> AJC;

    static std::string CountryCode() { return Get<std::string>("getCountryCode", {}, ""); }
    static std::string CountryCodeSim() { return Get<std::string>("getCountryCodeSim", {}, ""); }
    static std::string CountryCodeSimOrLanguage() {
        std::string sim = CountryCodeSim();
        return sim.empty() ? CountryCode() : sim;
    }
    static bool IsJapanese() {
        if (CountryCode().empty()) return false;
        return Lower(CountryCode()) == "jp";
    }
    static std::string DeviceId() { return Get<std::string>("getDeviceId", {}, ""); }
    static std::string MacAddress() { return Get<std::string>("getMacAddress", {}, ""); }
    static std::string DeviceModel() { return Get<std::string>("getDeviceModel", {}, ""); }
    static std::string AdvertisingId() { return Get<std::string>("getAdvertisingId", {}, ""); }
    static std::string PackageName() { return Get<std::string>("getPackageName", {}, ""); }
    static int VersionCode() { return Get<int>("getVersionCode", {}, -1); }
    static std::string VersionName() { return Get<std::string>("getVersionName", {}, ""); }
    static std::string ExternalStorageDirectory() { return Get<std::string>("getExternalStorageDirectory", {}, ""); }
    static std::string SaveStorageDirectory() { return Get<std::string>("getSaveStorageDirectory", {}, ""); }
    static std::string GetDatabasesDirectory(const std::string& dbName) {
        return Get<std::string>("getDatabasesDirectory", {dbName}, "");
    }
    static bool IsExistApplicationFromApplicationName(const std::string& applicationName) {
        return Get<bool>("isExistApplicationFromApplicationName", {applicationName}, false);
    }
    static bool IsExistApplicationFromPackageName(const std::string& packageName) {
        return Get<bool>("isExistApplicationFromPackageName", {packageName}, false);
    }

    // A static call without a result; failures are swallowed.
    static void CallStatic(const std::string& methodName, const Platform::PluginArgs& args = {}) {
        if (Loaded()) AJC->CallStatic(methodName, args);
    }
    static bool Skip() { return false; }

private:
    static bool Loaded() {
        if (!AJC) AJC = Platform::PluginClass::Load(ClassName());
        return AJC != nullptr;
    }
    template <class R>
    static R Get(const std::string& method, const Platform::PluginArgs& args, R fallback) {
        if (!Loaded()) return fallback;
        return AJC->CallStatic<R>(method, args).value_or(R{});
    }
    static std::string Lower(std::string s) {
        for (auto& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }
};

} // namespace Morva::Android
