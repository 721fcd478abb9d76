/*
 * Keeps one number or text per stage or icon in the device's preference store. Each setter and its
 * getter meet at the key that Key builds, so both must use the same prefix and the same value
 * type. Nothing is held in memory here; a getter goes back to the store on every call.
 */
#include "online/MiniGameDataManager.h"

#include "platform/PreferenceStore.h"

namespace {
// Key("BestSave", 3) gives "BestSave3". The index is not checked, and changing a prefix would
// leave values already stored behind under the old key.
std::string Key(const char* prefix, int index) { return prefix + std::to_string(index); }
} // namespace

using Platform::PreferenceStore;

// Stored as given, without comparing it to the earlier value, so the caller decides what counts as
// a best.
void MiniGameDataManager::BestRecord(int stage, float value) { PreferenceStore::SetFloat(Key("BestSave", stage), value); }
float MiniGameDataManager::BestLoad(int stage) { return PreferenceStore::GetFloat(Key("BestSave", stage)); }
void MiniGameDataManager::AvgRecord(int stage, float value) { PreferenceStore::SetFloat(Key("AvgSave", stage), value); }
float MiniGameDataManager::AvgLoad(int stage) { return PreferenceStore::GetFloat(Key("AvgSave", stage)); }
void MiniGameDataManager::CountRecord(int stage, int value) { PreferenceStore::SetInt(Key("CountSave", stage), value); }
int MiniGameDataManager::CountLoad(int stage) { return PreferenceStore::GetInt(Key("CountSave", stage)); }
void MiniGameDataManager::TutorialRecord(int stage, int value) {
    PreferenceStore::SetInt(Key("TutorialSave", stage), value);
}
int MiniGameDataManager::TutorialLoad(int stage) { return PreferenceStore::GetInt(Key("TutorialSave", stage)); }
void MiniGameDataManager::RockRecord(int stage, int value) { PreferenceStore::SetInt(Key("RockSave", stage), value); }
int MiniGameDataManager::RockLoad(int stage) { return PreferenceStore::GetInt(Key("RockSave", stage)); }
void MiniGameDataManager::RockTimeRecord(int stage, const std::string& value) {
    PreferenceStore::SetString(Key("RockTimeSave", stage), value);
}
std::string MiniGameDataManager::RockTimeLoad(int stage) { return PreferenceStore::GetString(Key("RockTimeSave", stage)); }
void MiniGameDataManager::UserIconGetRecord(int icon, int value) {
    PreferenceStore::SetInt(Key("UserIconGetSave", icon), value);
}
int MiniGameDataManager::UserIconGetLoad(int icon) { return PreferenceStore::GetInt(Key("UserIconGetSave", icon)); }
