// The user database's file, schema, upgrade and holder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "UserTestSupport.h"
#include "data/StorageStatus.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {

using Platform::PreferenceStore;

using vqtest::UserDbTest;

// The upgrade's own table of the tables it adds.
std::vector<std::string> UpgradeNames() {
    std::vector<std::string> names;
    for (const auto& t : ORMAccess::UpgradeTables()) names.emplace_back(t.name);
    return names;
}
// Keeps the upgrade's own order, which the cases below cut up by position: index 0 is
// tbl_aquarium_fish, index 2 tbl_new_fish_picture and index 6 tbl_ex_wool. Reordering
// UpgradeTables() means revising those slices.
const std::vector<std::string> NewerTables = UpgradeNames();

// Makes one upgrade table by name, calling the creator through the member pointer stored beside
// that name. An unknown name ends in FAIL(), which marks the test failed but returns from this
// helper alone, so the caller runs on.
void Create(ORMAccess& db, const std::string& table) {
    for (const auto& t : ORMAccess::UpgradeTables())
        if (table == t.name) return (db.*t.create)();
    FAIL() << "no upgrade table " << table;
}

// The table names of the CREATE TABLE statements seen, in order.
std::vector<std::string> CreatedTables(const std::vector<std::string>& statements) {
    std::vector<std::string> out;
    for (const auto& s : statements) {
        // rfind with position 0 tests for a prefix, so a statement that merely contains the text
        // further in is passed over. For CREATE TABLE [tbl_ex_wool] the prefix is 14 characters
        // and the bracket closes at index 25, so 25 - 14 = 11 characters are cut out as the name.
        const std::string head = "CREATE TABLE [";
        if (s.rfind(head, 0) != 0) continue;
        out.push_back(s.substr(head.size(), s.find(']') - head.size()));
    }
    return out;
}

TEST_F(UserDbTest, FreshInstallHasEveryTableAndTheDefaultRows) {
    CreateHolder();
    ASSERT_TRUE(holder->dbManager);
    EXPECT_TRUE(std::filesystem::exists(DatabasePath()));
    for (const char* t : {"tbl_user", "tbl_user_wool", "tbl_user_sheep", "tbl_user_dog", "tbl_user_items",
                          "tbl_user_achieve", "Tbl_Score", "Tbl_Stage", "Tbl_Data_Int", "Tbl_Data_Str",
                          "Tbl_User_Item"}) {
        EXPECT_TRUE(Db().TableExists(t)) << t;
        EXPECT_EQ(Count(t), 0) << t;
    }
    EXPECT_FALSE(PreferenceStore::HasKey("DBver_Data"));

    UserSave::Initialize();
    EXPECT_EQ(PreferenceStore::GetInt("DBver_Data"), 5);
    for (const auto& s : vqtest::FreshInstallSizes) EXPECT_EQ(Count(s.table), s.rows) << s.table;

    // Taken after the load but compared with stamps written during it, so the checks hold only
    // while the clock reads the same at both moments.
    const std::string now = ORMAccess::Now();
    const Tbl_User& u = UserSave::UserList.at(0);
    EXPECT_EQ(u._id, 1);
    EXPECT_EQ(u.user_id, "0");
    EXPECT_EQ(u.user_device_id, "0");
    EXPECT_EQ(u.user_name, "Player");
    EXPECT_EQ(u.user_current_param06, 3600);
    EXPECT_EQ(u.user_current_param07, 400);  // stored as is, loaded as 1
    EXPECT_EQ(UserSave::StatusFishFoodType, 1);
    EXPECT_EQ(u.user_insert_time, now);
    EXPECT_EQ(UserSave::StatusCoin, 0);
    EXPECT_EQ(UserSave::LastLoginTime, now);
    EXPECT_EQ(UserSave::InstallTime, now);

    EXPECT_EQ(UserSave::UserDogList.at(0).aizyuo_do, 28800);
    EXPECT_EQ(UserSave::UserDogList[0].type_id, 100);
    EXPECT_FLOAT_EQ(UserSave::DogLove, 28800);

    const int items[4][3] = {{1, 5, 500}, {2, 6, 600}, {3, 7, 700}, {4, 8, 800}};
    for (int k = 0; k < 4; ++k) {
        const auto& row = UserSave::UserItemsList.at(static_cast<size_t>(k));
        EXPECT_EQ(row._id, items[k][0]);
        EXPECT_EQ(row.category_id, items[k][1]);
        EXPECT_EQ(row.item_id, items[k][2]);
        EXPECT_EQ(row.item_param01, 1);
        EXPECT_EQ(row.current_num, 1);
        EXPECT_EQ(row.insert_Time, now);
    }
    // Types by row in stored order, which is not ascending: type 6 fills rows 7 to 9 and type 7
    // rows 10 to 12. Saves that address an achievement by its type depend on this layout.
    const int achieveTypes[12] = {0, 4, 1, 5, 2, 3, 6, 6, 6, 7, 7, 7};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(UserSave::UserAchieveList.at(static_cast<size_t>(k))._id, k + 1);
        EXPECT_EQ(UserSave::UserAchieveList[static_cast<size_t>(k)].type_id, achieveTypes[k]);
        EXPECT_EQ(UserSave::UserAchieveList[static_cast<size_t>(k)].is_lock, 1);
    }
    for (int k = 0; k < 9; ++k) EXPECT_EQ(UserSave::ExAchieveList.at(static_cast<size_t>(k)).type_id, k);

    EXPECT_EQ(UserSave::UserWoolList.at(62)._id, 63);
    EXPECT_EQ(UserSave::UserWoolList[62].type_id, 1062);
    EXPECT_EQ(UserSave::ExWoolList.at(14).type_id, 3014);
    const auto& slot = UserSave::UserSheepList.at(14);
    EXPECT_EQ(slot._id, 15);
    EXPECT_EQ(slot.type_id, 200);
    EXPECT_EQ(slot.sheard_flag, -1);
    EXPECT_EQ(slot.reset_date_time, now);
    const auto& tank = UserSave::UserAquariumFishList.at(9);
    EXPECT_EQ(tank.scale_z, "1");
    EXPECT_EQ(tank.rank, 4);
    EXPECT_EQ(tank.time_to_hungry, 600);
    EXPECT_EQ(tank.time_to_hungry_max, 6000);
    EXPECT_EQ(tank.sheard_flag, -1);
    const auto& stall = UserSave::UserAquariumSellList.at(7);
    EXPECT_EQ(stall.time_to_sell, 600);
    EXPECT_EQ(stall.time_to_sell_max, 6000);
    EXPECT_EQ(stall.rank, 4);
    EXPECT_EQ(stall.price, 10);
    EXPECT_EQ(stall.price_type, 1);
    EXPECT_EQ(stall.status, -1);
    EXPECT_EQ(UserSave::NewUser2List.at(0)._id, 1);
}

TEST_F(UserDbTest, SecondLoadInsertsNothing) {
    Loaded();
    std::vector<std::string> seen;
    Db().SetTrace([&](const std::string& s) { seen.push_back(s); });
    UserSave::Initialize();
    for (const auto& s : seen) EXPECT_EQ(s.find("INSERT"), std::string::npos) << s;
    // An empty trace would let the loop above pass without having tested a thing, so this proves
    // that the second load did run SQL.
    EXPECT_FALSE(seen.empty());
    for (const auto& s : vqtest::FreshInstallSizes) EXPECT_EQ(Count(s.table), s.rows) << s.table;
}

// Compares the file's column names, in order, with the first entries of Row::Fields(). Whole lists
// are compared, so a missing and a surplus column in the file both fail. The count must not exceed
// the number of fields, since the loop indexes them unchecked.
template <class Row>
void ExpectColumnsInOrder(Platform::SqliteConnection& db, const std::string& table, int columns) {
    auto info = db.QueryRows("PRAGMA table_info(" + table + ")");
    std::vector<std::string> stored, declared;
    for (const auto& r : info.rows) stored.push_back(std::get<std::string>(r[1]));
    const auto& fields = Row::Fields();
    for (int c = 0; c < columns; ++c) declared.push_back(fields[static_cast<size_t>(c)].name);
    EXPECT_EQ(stored, declared) << table;
}

// Order matters as well as names: an INSERT without a column list, like the one in the upgrade
// test below, fills columns purely by position, so a swapped pair would put values in the wrong
// fields.
TEST_F(UserDbTest, TablesStoreTheRowTypesColumnsInOrder) {
    Loaded();
    auto& db = Db();
    ExpectColumnsInOrder<Tbl_User>(db, "tbl_user", Tbl_User::ColumnCount);
    ExpectColumnsInOrder<Tbl_User_Wool>(db, "tbl_user_wool", Tbl_User_Wool::ColumnCount);
    ExpectColumnsInOrder<Tbl_User_Sheep>(db, "tbl_user_sheep", Tbl_User_Sheep::ColumnCount);
    ExpectColumnsInOrder<Tbl_User_Dog>(db, "tbl_user_dog", Tbl_User_Dog::ColumnCount);
    ExpectColumnsInOrder<Tbl_User_Items>(db, "tbl_user_items", Tbl_User_Items::ColumnCount);
    ExpectColumnsInOrder<Tbl_User_Achieve>(db, "tbl_user_achieve", Tbl_User_Achieve::ColumnCount);
    ExpectColumnsInOrder<Tbl_Aquarium_Fish>(db, "tbl_aquarium_fish", Tbl_Aquarium_Fish::ColumnCount);
    ExpectColumnsInOrder<Tbl_Aquarium_Sell>(db, "tbl_aquarium_sell", Tbl_Aquarium_Sell::ColumnCount);
    ExpectColumnsInOrder<Tbl_New_Fish_Picture>(db, "tbl_new_fish_picture", Tbl_New_Fish_Picture::ColumnCount);
    ExpectColumnsInOrder<Tbl_New_Dog_Picture>(db, "tbl_new_dog_picture", Tbl_New_Dog_Picture::ColumnCount);
    ExpectColumnsInOrder<Tbl_New_User_2>(db, "tbl_new_user_2", Tbl_New_User_2::ColumnCount);
    ExpectColumnsInOrder<Tbl_Ex_Achieve>(db, "tbl_ex_achieve", Tbl_Ex_Achieve::ColumnCount);
    ExpectColumnsInOrder<Tbl_Ex_Wool>(db, "tbl_ex_wool", Tbl_Ex_Wool::ColumnCount);
    ExpectColumnsInOrder<Tbl_Ex_New_Fish_Picture>(db, "tbl_ex_new_fish_picture",
                                                  Tbl_Ex_New_Fish_Picture::ColumnCount);
    ExpectColumnsInOrder<Tbl_Score>(db, "Tbl_Score", 4);
    ExpectColumnsInOrder<Tbl_Stage>(db, "Tbl_Stage", 3);
    ExpectColumnsInOrder<Tbl_Data_Int>(db, "Tbl_Data_Int", 2);
    ExpectColumnsInOrder<Tbl_Data_Str>(db, "Tbl_Data_Str", 2);
    ExpectColumnsInOrder<Tbl_User_Item>(db, "Tbl_User_Item", 9);
    // The two in-memory fields come after the stored columns.
    EXPECT_EQ(Tbl_Aquarium_Fish::Fields().back().name, "time_to_grow2");
    EXPECT_EQ(Tbl_Aquarium_Sell::Fields().back().name, "time_to_sell2");
}

TEST_F(UserDbTest, UpgradeCreatesWhatIsMissingAndStoresFiveOnlyWhenComplete) {
    // stored is the version key before the upgrade, with nullopt for no key at all; present lists
    // the newer tables that already exist; created is the exact list, in order, of tables the
    // upgrade must add; expected is the key afterwards.
    struct Case {
        const char* name;
        std::optional<int> stored;
        std::vector<std::string> present;
        std::vector<std::string> created;
        int expected;
    };
    // The tables came in steps: a file at version 3 has the first two, one at version 4 the first
    // five, and version 5 the whole list. BC and C are what then remains to be made from 3 and
    // from 4.
    const std::vector<std::string> A = {NewerTables[0], NewerTables[1]};
    const std::vector<std::string> AB = {NewerTables.begin(), NewerTables.begin() + 5};
    const std::vector<std::string> BC = {NewerTables.begin() + 2, NewerTables.end()};
    const std::vector<std::string> C = {NewerTables.begin() + 5, NewerTables.end()};
    std::vector<std::string> allButExWool = NewerTables;
    allButExWool.erase(allButExWool.begin() + 6);
    const std::vector<Case> cases = {
        {"fresh install", std::nullopt, {}, NewerTables, 5},
        {"stored 0", 0, {}, NewerTables, 5},
        {"stored 3", 3, A, BC, 5},
        {"stored 4", 4, AB, C, 5},
        {"stored 5", 5, NewerTables, {}, 5},
        {"stored 7", 7, NewerTables, {}, 7},
        // The next aquarium table used to be skipped for good once its neighbour existed.
        {"no version, aquarium fish present", std::nullopt, {"tbl_aquarium_fish"},
         {NewerTables.begin() + 1, NewerTables.end()}, 5},
        {"5 stored, a table missing", 5, allButExWool, {"tbl_ex_wool"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir + "/databases");
        PreferenceStore::DeleteAll();
        // This flag is static and outlives the previous case's holder, so it is cleared for the
        // new holder to count as the first one and open its database.
        ORMAccess::objCreated = false;
        CreateHolder();
        for (const auto& t : c.present) Create(*holder, t);
        if (!c.present.empty()) {
            // Rows of an older release stay where they are.
            Db().Execute(" INSERT INTO tbl_user_sheep VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
                         {std::int64_t{1}, std::int64_t{205}, "", std::int64_t{3}, std::int64_t{4}, std::int64_t{0},
                          "20250101000000", std::int64_t{10}, std::int64_t{20}, std::int64_t{2}, std::int64_t{0},
                          "x", "y"});
        }
        if (c.stored) PreferenceStore::SetInt("DBver_Data", *c.stored);
        std::vector<std::string> seen;
        // The callback refers to the local list seen, so it is taken off again right after the
        // upgrade, which also keeps the checks' own queries out of the list.
        Db().SetTrace([&](const std::string& s) { seen.push_back(s); });
        // The tables present decide the work, not the stored number: with 5 stored and tbl_ex_wool
        // absent, that one table is still created. A stored 7 is left at 7, since a higher version
        // is not lowered.
        holder->TblItemAddNew();
        Db().SetTrace(nullptr);
        EXPECT_EQ(CreatedTables(seen), c.created);
        EXPECT_EQ(PreferenceStore::GetInt("DBver_Data"), c.expected);
        for (const auto& t : NewerTables) EXPECT_TRUE(Db().TableExists(t)) << t;
        if (!c.present.empty()) {
            EXPECT_EQ(Int("SELECT type_id FROM tbl_user_sheep WHERE _id = 1"), 205);
        }
        holder->dbManager.reset();
    }
}

TEST_F(UserDbTest, UpgradeFailureIsLoggedAndRetriedInsteadOfStoringFive) {
    CreateHolder();
    // Sets up a version 3 file by hand: key 3 with the first two upgrade tables, so
    // tbl_new_fish_picture is the first one the upgrade has to make and the first to fail.
    PreferenceStore::SetInt("DBver_Data", 3);
    Create(*holder, "tbl_aquarium_fish");
    Create(*holder, "tbl_aquarium_sell");
    Db().Execute("PRAGMA query_only = ON");  // every CREATE now fails for real
    Platform::LogCapture log;
    holder->TblItemAddNew();
    EXPECT_EQ(PreferenceStore::GetInt("DBver_Data"), 3);
    EXPECT_TRUE(log.Contains("creating tbl_new_fish_picture failed"));
    EXPECT_TRUE(log.Contains("version stays 3"));
    EXPECT_FALSE(Db().TableExists("tbl_ex_wool"));

    Db().Execute("PRAGMA query_only = OFF");
    holder->TblItemAddNew();
    EXPECT_EQ(PreferenceStore::GetInt("DBver_Data"), 5);
    for (const auto& t : NewerTables) EXPECT_TRUE(Db().TableExists(t)) << t;
}

TEST_F(UserDbTest, WithoutAConnectionNothingHappens) {
    CreateHolder();
    // Drops the connection but keeps the holder, so each call below reaches it and has to cope
    // with an absent database: reads come back empty, writes do nothing, and an insert that
    // returns a number gives -1.
    holder->dbManager.reset();
    holder->TblItemAddNew();
    EXPECT_FALSE(PreferenceStore::HasKey("DBver_Data"));
    EXPECT_TRUE(holder->GetUser().empty());
    holder->InsertUser();
    holder->UpdateUserWool(1);
    holder->DeleteAquariumSell();
    holder->TakeoverItems(Tbl_User_Items{});
    EXPECT_EQ(holder->InsertDataItem(ORMAccess::CategoryType::Cat, 1, 0, 0, 0, 0, 0, ORMAccess::UseFlagType::Get), -1);
    EXPECT_FALSE(holder->GetDataItemOne(ORMAccess::CategoryType::Cat, 1, 0));
    UserSave::Initialize();  // loads with empty tables but does not crash
    EXPECT_EQ(UserSave::StatusCoin, -1);
}

TEST_F(UserDbTest, DamagedFileIsKeptAsideAndAFreshDatabaseIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const std::vector<Case> cases = {
        {"not a database", [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(4096, 'G'); }},
        {"damaged pages", [](const std::string& path) {
             // Opening for both reading and writing keeps the present contents; a plain output
             // stream would cut the file to zero length first.
             std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
             // Skips the first 4096 bytes, which include SQLite's 100-byte header, and overwrites
             // bytes 4096 to 16383. With 4096-byte pages those are pages 2 to 4, so by its header
             // the file still passes for a database.
             f.seekp(4096);
             f << std::string(3 * 4096, '\x5a');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dataDir + "/databases");
        PreferenceStore::DeleteAll();
        vqtest::ResetUserState();
        // A played file, then damaged while the game is not running.
        Loaded();
        UserSave::StatusCoin = 555;
        UserSave::SaveUserAll();
        // Closing the last connection moves the write-ahead log into the main file, so the damage
        // done next hits the file that holds the save.
        holder->dbManager.reset();
        c.damage(DatabasePath());
        std::string damaged;
        {
            std::ifstream in(DatabasePath(), std::ios::binary);
            damaged.assign(std::istreambuf_iterator<char>(in), {});
        }

        Platform::LogCapture log;
        vqtest::ResetUserState();
        CreateHolder();
        ASSERT_TRUE(holder->dbManager);
        EXPECT_TRUE(log.Contains("is damaged: kept aside as"));
        std::string kept;
        for (const auto& e : std::filesystem::directory_iterator(dataDir + "/databases"))
            if (e.path().filename().string().find("UserDatabase.db.damaged") == 0) kept = e.path().string();
        ASSERT_FALSE(kept.empty());
        std::ifstream in(kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);

        // The version key still says 5: the missing tables are made anyway.
        UserSave::Initialize();
        EXPECT_EQ(UserSave::StatusCoin, 0);
        for (const auto& s : vqtest::FreshInstallSizes) EXPECT_EQ(Count(s.table), s.rows) << s.table;
        EXPECT_EQ(Text("PRAGMA integrity_check"), "ok");
        holder->dbManager.reset();
    }
}

TEST_F(UserDbTest, FirstHolderWinsAndSurvivesSceneLoads) {
    // The scene builds nothing, so a holder found after loading it can only be the first one,
    // carried over.
    engine->RegisterScene("Other", [](Platform::Scene&) {});
    ORMAccess* first = CreateHolder();
    auto* firstObject = first->gameObject();
    ORMAccess* second = CreateHolder();
    // A Ref instead of a plain pointer, because the second object is gone after the next step; the
    // Ref then tests false where a raw pointer would dangle.
    Platform::Ref<Platform::GameObject> secondObject = second->gameObject();
    EXPECT_EQ(UserSave::oRMAccess.Get(), first);
    EXPECT_FALSE(second->dbManager);
    Step();
    EXPECT_FALSE(secondObject);

    engine->LoadSceneNow("Other");
    Step();
    EXPECT_EQ(UserSave::oRMAccess.Get(), first);
    EXPECT_EQ(first->gameObject(), firstObject);
    EXPECT_TRUE(UserSave::IsDataBaseHave());
}

TEST_F(UserDbTest, MissingRegistrationLogsAndLoadsNothing) {
    Platform::LogCapture log;
    // No holder has been created, so the state has no database to ask. The loads below answer
    // false, the save and the purchase return without effect, and StatusCoin keeps its unloaded
    // -1.
    EXPECT_FALSE(UserSave::IsDataBaseHave());
    EXPECT_TRUE(log.Contains("<color=yellow>Userデータベースが登録されていない</color>"));
    UserSave::Initialize();
    UserSave::SaveUserAll();
    UserSave::BuyItems(6, 601);
    EXPECT_FALSE(UserSave::LoadFishList());
    EXPECT_FALSE(UserSave::LoadNewUser2List());
    EXPECT_EQ(UserSave::StatusCoin, -1);
    EXPECT_TRUE(UserSave::UserItemsList.empty());
}

} // namespace

namespace {

// The pages of a file: page n (from 1) starts at (n - 1) * page size.
void DamagePage(const std::string& path, std::int64_t page, std::int64_t pageSize) {
    // Read and write mode keeps the rest of the file. With 4096-byte pages, page 3 starts at (3 -
    // 1) * 4096 = 8192; writing exactly one existing page leaves the file's length and the
    // neighbouring pages as they were.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp((page - 1) * pageSize);
    f << std::string(static_cast<size_t>(pageSize), '\x5a');
}

TEST_F(UserDbTest, ADamagedPageCostsOnlyTheRowsOnIt) {
    // A played save with a long item list, so that table spans many pages.
    Loaded();
    UserSave::StatusCoin = 555;
    UserSave::DogName = "Pochi";
    UserSave::SaveUserAll();
    UserSave::SaveDog();
    {
        UserSave::SaveScope scope;
        for (int k = 0; k < 400; ++k) UserSave::BuyItems(9, 900 + k);
        ASSERT_TRUE(scope.Commit());
    }
    const int items = Count("tbl_user_items");
    const std::int64_t pageSize = Int("PRAGMA page_size");
    // The last page of the file is a leaf of the item table, filled last.
    Db().Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    // Read after the checkpoint, when the log has been emptied into the main file. The count is
    // then also the number of that file's last page, since pages are numbered from 1.
    const std::int64_t pages = Int("PRAGMA page_count");
    holder->dbManager.reset();
    DamagePage(DatabasePath(), pages, pageSize);

    Platform::LogCapture log;
    vqtest::ResetUserState();
    CreateHolder();
    ASSERT_TRUE(holder->dbManager);
    EXPECT_TRUE(log.Contains("is damaged: kept aside as"));
    EXPECT_TRUE(log.Contains("User database repaired from"));
    EXPECT_TRUE(log.Contains("tbl_user_items: "));
    EXPECT_TRUE(StorageStatus::Repaired());
    const int kept = Count("tbl_user_items");
    // Two bounds: keeping more than half shows that the rows on the other pages were carried over,
    // and losing at least one shows that the damage did hit this table.
    EXPECT_GT(kept, items / 2);
    EXPECT_LT(kept, items);

    // Then the normal load and upgrade: the player is still the same player.
    UserSave::Initialize();
    EXPECT_EQ(UserSave::StatusCoin, 555);
    EXPECT_EQ(UserSave::DogName, "Pochi");
    for (const auto& s : vqtest::FreshInstallSizes) {
        if (std::string(s.table) != "tbl_user_items") {
            EXPECT_EQ(Count(s.table), s.rows) << s.table;
        }
    }
    EXPECT_EQ(Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(PreferenceStore::GetInt("DBver_Data"), ORMAccess::DBverData);
}

TEST_F(UserDbTest, CommitsAreDurableAndGrantsHaveTheirTable) {
    Loaded();
    // In write-ahead mode, FULL has SQLite sync the log at each commit; with NORMAL the last
    // commits could be lost in a power cut.
    EXPECT_EQ(Int("PRAGMA synchronous"), 2);  // FULL
    EXPECT_EQ(Text("PRAGMA journal_mode"), "wal");
    ASSERT_TRUE(Db().TableExists("tbl_purchase_granted"));
    EXPECT_FALSE(holder->IsPurchaseGranted("GPA.1"));
    holder->InsertPurchaseGranted("GPA.1", "rainbow_drops_1");
    EXPECT_TRUE(holder->IsPurchaseGranted("GPA.1"));
    EXPECT_FALSE(holder->IsPurchaseGranted("GPA.2"));
    EXPECT_EQ(Text("SELECT product_id FROM tbl_purchase_granted"), "rainbow_drops_1");
}

} // namespace
