#pragma once
// Shared set-up of the master-database tests: a temporary data folder, the shipped assets of
// this build, and holders that start unregistered.
#include <filesystem>
#include <string>

#include "data/MasterSave.h"
#include "data/ORMAccessMst.h"
#include "platform/FileSystem.h"
#include "platform/Sqlite.h"
#include "support/EngineFixture.h"

namespace vqtest {

inline const std::string BuiltAssetDir = std::string(VQ_BINARY_DIR) + "/assets";

inline void ResetMasterState() {
    ORMAccessMst::objCreated = false;
    MasterSave::oRMAccessMst.Reset();
    MasterSave::MstFishList.clear();
    MasterSave::MstExFishList.clear();
    MasterSave::MstAquariumFishList.clear();
    MasterSave::MstExAquariumFishList.clear();
    MasterSave::MstSellList.clear();
    MasterSave::MstDogHouseList.clear();
    MasterSave::MstWaterFilterList.clear();
    MasterSave::MstPompList.clear();
    MasterSave::MstDecorationList.clear();
    MasterSave::MstExDecorationList.clear();
    MasterSave::MstAquariumDecorationList.clear();
    MasterSave::RareRateListList.clear();
    MasterSave::RareRateListList2.clear();
    MasterSave::ExRareRateListList.clear();
    MasterSave::ExRareRateListList2.clear();
    MasterSave::PumpSpeedListList.clear();
}

class MasterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::FileSystem::SetAssetRoot(BuiltAssetDir);
        ResetMasterState();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetMasterState();
        Platform::FileSystem::SetAssetRoot(BuiltAssetDir);
    }
    // A holder on an object of its own, created at once.
    ORMAccessMst* CreateHolder(const std::string& assetName = ORMAccessMst::DefaultAssetName) {
        return Platform::GameObject::Create("ORMAccessMst")->AddComponent<ORMAccessMst>(assetName);
    }
    std::string WorkingCopy() const {
        return Platform::FileSystem::Join(Platform::FileSystem::Join(dataDir, "databases"), "master.bytes");
    }
};

// A small database file with one table and the given number of rows.
inline void WriteDatabase(const std::string& path, const std::string& table, int rows) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Platform::SqliteConnection db(path);
    db.Execute(" CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, number INTEGER)");
    for (int i = 1; i <= rows; ++i) db.Execute(" INSERT INTO " + table + " VALUES (?, ?)", {std::int64_t{i}, std::int64_t{i}});
}

} // namespace vqtest
