#pragma once
// Who the player is and what device the game runs on: the user id the game server issued, and the
// device facts the UserData plugin reports. Each read asks again; nothing is cached here.
#include <string>

#include "framework/PrefProperty.h"

class Utility {
public:
    static constexpr const char* GenerateIdKeySave = "GenerateIdKeySave";
    static constexpr const char* DeviceIdKey = "Utility.DeviceIdKey";

    // The user id ("" until the first registration). A write does not flush; the writer flushes.
    static inline const PrefString GenerateId{GenerateIdKeySave};
    // Never changed; the pond sends it as user value 9.
    static inline int LocalGenerateIdUseFlg = 0;

    static std::string CountryCode();
    // The device's country code is "jp", in any letter case.
    static bool Japanese();
    static std::string CountryCodeSim();
    static std::string CountryCodeSimOrLanguage();
    static std::string DeviceModel();
    // The plugin's device id, else its MAC address, else the stored fallback.
    static std::string DeviceId();
    // Stores the fallback device id and flushes the store.
    static void SetDeviceId(const std::string& id);
    static int VersionCode();
    static std::string VersionName();
    static std::string SaveStorageDirectory();
    static std::string GetDatabasesDirectory(const std::string& dbName);
};
