// Storage failures while the player's data loads and saves: a full disk, a table name taken by
// another object. Nothing escapes; the state stays unloaded after a failed load; the player is
// told; the previous save stays whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>

#include <sys/mount.h>

#include "MasterTestSupport.h"
#include "UserTestSupport.h"
#include "data/StorageStatus.h"
#include "platform/Log.h"
#include "platform/Sqlite.h"
#include "pond/Fish.h"
#include "support/FileSizeLimit.h"

namespace {

using vqtest::UserDbTest;

// A database file as an older or odd install left it, before the holder opens it.
void Prepare(const std::string& path, const std::string& sql) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Platform::SqliteConnection db(path);
    db.ExecuteScript(sql);
}

class StorageFaultTest : public UserDbTest {
protected:
    void SetUp() override {
        UserDbTest::SetUp();
        Platform::FileSystem::SetAssetRoot(vqtest::BuiltAssetDir);
    }
    void TearDown() override {
        vqtest::ResetMasterState();
        UserDbTest::TearDown();
    }
    Fish* MakeFish(int slot, int kind) {
        auto* f = Platform::GameObject::Create("Fish")->AddComponent<Fish>();
        f->fishNumber = slot;
        f->kindNumber = kind;
        return f;
    }
    // The pond's pause save: one group.
    bool PauseSave(Fish& fish) {
        UserSave::SaveScope scope;
        UserSave::SaveUserAll();
        UserSave::SaveDog();
        UserSave::SaveFish(fish);
        return scope.Commit();
    }
};

TEST_F(StorageFaultTest, AFailedLoadLeavesTheStateUnloadedAndTheSavesRefused) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dbPath)> before;  // before the holder opens the file
        bool fullDisk;
    };
    const std::vector<Case> cases = {
        {"full disk", nullptr, true},
        {"a base table's name taken by a view", [](const std::string& path) {
             Prepare(path, "CREATE VIEW tbl_user_dog AS SELECT 1 AS _id WHERE 0;");
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir + "/databases");
        vqtest::ResetUserState();
        if (c.before) c.before(DatabasePath());
        CreateHolder();
        ASSERT_TRUE(holder->dbManager);
        Platform::LogCapture log;
        {
            std::unique_ptr<vqtest::FileSizeLimit> full;
            if (c.fullDisk) full = std::make_unique<vqtest::FileSizeLimit>(1);
            EXPECT_NO_THROW(UserSave::Initialize());
        }
        EXPECT_EQ(UserSave::StatusCoin, -1);
        EXPECT_TRUE(StorageStatus::Failed());
        EXPECT_EQ(log.Count("Player data: loading the save failed"), 1);
        // Unloaded: the player record, slots and dog are never written over.
        std::vector<std::string> seen;
        Db().SetTrace([&](const std::string& s) { seen.push_back(s); });
        Fish* fish = MakeFish(1, 230);
        EXPECT_TRUE(PauseSave(*fish));
        Db().SetTrace(nullptr);
        for (const auto& s : seen) EXPECT_EQ(s.find("Update"), std::string::npos) << s;
        holder->dbManager.reset();
    }
}

TEST_F(StorageFaultTest, AMissingNewerTableIsNotToppedUpAndTheRestLoads) {
    // The name of a table the upgrade adds is taken by a view.
    Prepare(DatabasePath(), "CREATE VIEW tbl_ex_wool AS SELECT 1 AS _id WHERE 0;");
    Platform::LogCapture log;
    Loaded();
    EXPECT_TRUE(log.Contains("creating tbl_ex_wool failed"));
    EXPECT_TRUE(log.Contains("Player data: topping up tbl_ex_wool failed (the table is missing)"));
    EXPECT_FALSE(Platform::PreferenceStore::HasKey("DBver_Data"));  // tried again at the next start
    EXPECT_EQ(UserSave::StatusCoin, 0);
    EXPECT_TRUE(UserSave::ExWoolList.empty());
    for (const auto& s : vqtest::FreshInstallSizes)
        if (std::string(s.table) != "tbl_ex_wool") {
            EXPECT_EQ(Count(s.table), s.rows) << s.table;
        }
    EXPECT_TRUE(StorageStatus::Failed());
}

TEST_F(StorageFaultTest, AFailedSaveIsReportedAndThePreviousSaveStaysWhole) {
    Loaded();
    Fish* fish = MakeFish(1, 230);
    UserSave::StatusCoin = 100;
    UserSave::DogName = "Pochi";
    ASSERT_TRUE(PauseSave(*fish));
    ASSERT_FALSE(StorageStatus::Failed());

    UserSave::StatusCoin = 200;
    UserSave::DogName = "Hachi";
    fish->kindNumber = 240;
    Platform::LogCapture log;
    {
        vqtest::FileSizeLimit full(1);
        EXPECT_FALSE(PauseSave(*fish));
        EXPECT_FALSE(PauseSave(*fish));
    }
    EXPECT_TRUE(StorageStatus::Failed());
    // The rows are written at the commit, which the full disk refuses: once per save.
    EXPECT_EQ(log.Count("Player data: saving failed"), 2);
    EXPECT_FALSE(Db().InTransaction());
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), 100);
    EXPECT_EQ(Text("SELECT dog_name FROM tbl_user_dog"), "Pochi");
    EXPECT_EQ(Int("SELECT type_id FROM tbl_user_sheep WHERE _id = 1"), 230);
    EXPECT_EQ(UserSave::StatusCoin, 200);  // the game goes on with what it has

    // Once there is room again, the next save goes through.
    EXPECT_TRUE(PauseSave(*fish));
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), 200);
    EXPECT_EQ(Text("PRAGMA integrity_check"), "ok");
}

TEST_F(StorageFaultTest, TheSceneLoadOnAFullDiskKeepsTheFrameLoopRunning) {
    engine->RegisterScene("Pond", [](Platform::Scene&) {
        Platform::GameObject::Create("MasterSave")->AddComponent<MasterSave>();
    });
    Platform::GameObject::Create("ORMAccessMst")->AddComponent<ORMAccessMst>();
    CreateHolder();
    ASSERT_TRUE(MasterSave::oRMAccessMst);
    {
        vqtest::FileSizeLimit full(1);
        EXPECT_NO_THROW({
            engine->LoadSceneNow("Pond");
            Step(30);
        });
    }
    EXPECT_EQ(UserSave::StatusCoin, -1);
    EXPECT_TRUE(StorageStatus::Failed());
    EXPECT_EQ(MasterSave::MstFishList.size(), 63u);  // the master data still loads
    Step(30);
}

// A small real filesystem, where the system allows mounting one.
class SmallDiskTest : public StorageFaultTest {
protected:
    void SetUp() override {
        StorageFaultTest::SetUp();
        disk = dataDir + "/small";
        std::filesystem::create_directories(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k,mode=0700") != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here (errno " << errno << "); the injected cases cover it";
        mounted = true;
        Platform::FileSystem::SetDataRoot(disk);
        Platform::PreferenceStore::Reload();
    }
    void TearDown() override {
        if (holder) holder->dbManager.reset();
        Platform::FileSystem::SetDataRoot(dataDir);
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
        StorageFaultTest::TearDown();
    }
    // Takes every free byte of the disk.
    void Fill() {
        std::FILE* f = std::fopen((disk + "/filler").c_str(), "wb");
        ASSERT_TRUE(f);
        std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {}
        std::fclose(f);
    }
    void Unfill() { std::filesystem::remove(disk + "/filler"); }
    std::string DbPath() const { return disk + "/databases/UserDatabase.db"; }

    std::string disk;
    bool mounted = false;
};

TEST_F(SmallDiskTest, LoadAndSaveOnAFullDisk) {
    // A first start on a disk with no room left.
    std::filesystem::create_directories(disk + "/databases");
    Fill();
    CreateHolder();
    EXPECT_NO_THROW(UserSave::Initialize());
    EXPECT_EQ(UserSave::StatusCoin, -1);
    EXPECT_TRUE(StorageStatus::Failed());
    holder->dbManager.reset();

    // Room again: the next start loads; then the disk fills up while playing.
    Unfill();
    vqtest::ResetUserState();
    Loaded();
    ASSERT_EQ(UserSave::StatusCoin, 0);
    ASSERT_FALSE(StorageStatus::Failed());
    Fish* fish = MakeFish(1, 230);
    UserSave::StatusCoin = 100;
    ASSERT_TRUE(PauseSave(*fish));
    Fill();
    bool failed = false;
    for (int i = 0; i < 50 && !failed; ++i) {
        UserSave::StatusCoin = 1000 + i;
        UserSave::SaveScope scope;
        UserSave::SaveUserAll();
        for (int k = 0; k < 20; ++k) UserSave::BuyItems(9, 900 + k);
        failed = !scope.Commit();
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(StorageStatus::Failed());
    Unfill();
    EXPECT_EQ(Text("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(PauseSave(*fish));
}

} // namespace
