/*
 * Passes device questions on to UserData and adds logic of its own only for the country test and
 * the device id. SetDeviceId writes the same key that DeviceId reads as its last resort.
 */
#include "framework/Utility.h"

#include "platform/PreferenceStore.h"
#include "platform/UserData.h"

using Morva::Android::UserData;

std::string Utility::CountryCode() { return UserData::CountryCode(); }

bool Utility::Japanese() {
    std::string code = CountryCode();
    // Lowers ASCII letters by hand, so the locale has no influence: "JP" and "Jp" match, an empty
    // code does not.
    for (auto& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return code == "jp";
}

std::string Utility::CountryCodeSim() { return UserData::CountryCodeSim(); }
std::string Utility::CountryCodeSimOrLanguage() { return UserData::CountryCodeSimOrLanguage(); }
std::string Utility::DeviceModel() { return UserData::DeviceModel(); }

std::string Utility::DeviceId() {
    // An empty string counts as no answer, so a stored id is returned only while both plugin
    // values are empty.
    if (std::string id = UserData::DeviceId(); !id.empty()) return id;
    if (std::string mac = UserData::MacAddress(); !mac.empty()) return mac;
    return Platform::PreferenceStore::GetString(DeviceIdKey);
}

void Utility::SetDeviceId(const std::string& id) {
    Platform::PreferenceStore::SetString(DeviceIdKey, id);
    Platform::PreferenceStore::Save();
}

int Utility::VersionCode() { return UserData::VersionCode(); }
std::string Utility::VersionName() { return UserData::VersionName(); }
std::string Utility::SaveStorageDirectory() { return UserData::SaveStorageDirectory(); }
std::string Utility::GetDatabasesDirectory(const std::string& dbName) { return UserData::GetDatabasesDirectory(dbName); }
