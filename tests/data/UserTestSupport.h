#pragma once
// Shared set-up of the user-database tests: a temporary data folder, master lists of the
// shipped sizes (63 normal and 15 Ex kinds), a player state back at its process-start values
// and a holder that registers itself.
#include <string>
#include <vector>

#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "platform/Sqlite.h"
#include "support/EngineFixture.h"

namespace vqtest {

inline void ResetUserState() {
    ORMAccess::objCreated = false;
    UserSave::Reset();
}

// Master lists of the given sizes; only their lengths matter to the player tables.
inline void SetMasterKinds(int normal, int ex) {
    MasterSave::MstFishList.assign(static_cast<size_t>(normal), Mst_Fish{});
    MasterSave::MstExFishList.assign(static_cast<size_t>(ex), Mst_Fish{});
}

class UserDbTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetUserState();
        SetMasterKinds(63, 15);
    }
    void TearDown() override {
        ResetUserState();
        SetMasterKinds(0, 0);
        EngineTest::TearDown();
    }

    // The holder on an object of its own; its creation opens the database and registers it.
    ORMAccess* CreateHolder() {
        holder = Platform::GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        return holder;
    }
    ORMAccess* Loaded() {
        CreateHolder();
        UserSave::Initialize();
        return holder;
    }
    Platform::SqliteConnection& Db() { return *holder->dbManager; }
    int Count(const std::string& table) {
        return static_cast<int>(std::get<std::int64_t>(Db().QueryScalar("SELECT count(*) FROM " + table)));
    }
    std::int64_t Int(const std::string& sql, const std::vector<Platform::FieldValue>& values = {}) {
        return std::get<std::int64_t>(Db().QueryScalar(sql, values));
    }
    std::string Text(const std::string& sql, const std::vector<Platform::FieldValue>& values = {}) {
        return std::get<std::string>(Db().QueryScalar(sql, values));
    }
    std::string DatabasePath() const { return dataDir + "/databases/UserDatabase.db"; }

    ORMAccess* holder = nullptr;
};

// The fourteen game tables, by name, with their expected sizes right after a first load with
// 63 normal and 15 Ex kinds.
struct TableSize {
    const char* table;
    int rows;
};
inline const std::vector<TableSize> FreshInstallSizes = {
    {"tbl_user", 1},           {"tbl_user_wool", 63},       {"tbl_user_sheep", 15},
    {"tbl_user_dog", 1},       {"tbl_user_items", 4},       {"tbl_user_achieve", 12},
    {"tbl_aquarium_fish", 10}, {"tbl_aquarium_sell", 8},    {"tbl_new_fish_picture", 63},
    {"tbl_new_dog_picture", 18}, {"tbl_new_user_2", 1},     {"tbl_ex_achieve", 9},
    {"tbl_ex_wool", 15},       {"tbl_ex_new_fish_picture", 15},
};

} // namespace vqtest
