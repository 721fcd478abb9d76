// The master-database holder: when the shipped file is copied into the data folder, what a
// failed copy leaves behind, the queries and the first-instance rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MasterTestSupport.h"
#include "support/FileSizeLimit.h"
#include "data/DBManagerBasicMst.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using Platform::FileSystem;
using Platform::LogCapture;
using Platform::PreferenceStore;

namespace {

// Prepares the data folder, the asset root and the stored DBVer, then creates the holder and looks
// at the files, the version, the log and the query results. The order matters because the holder
// decides about the copy and opens its connection while it is being created; changes made
// afterwards would come too late. The tests also share static state, namely the registered holder
// in MasterSave and the companion's objCreated flag. The holder is registered even when its copy
// fails, so callers get empty results through it.
class MasterCopy : public vqtest::MasterTest {};

// Stale: one table of one row. Whole: the shipped file as it is.
enum class Existing { None, Stale, Whole, Damaged };

// One starting state and the outcome expected from it. The last field has a default, so only the
// rows that need it spell it out.
struct CopyCase {
    const char* name;
    int storedVersion;  // 0: key absent
    Existing existing;
    bool expectCopy;
    int expectVersion;  // 0: key still absent
    // Needed only for a readable file that is moved aside; a Damaged one is expected to be kept
    // aside without this flag.
    bool expectKeptAside = false;
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class MasterCopyRule : public MasterCopy, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(MasterCopyRule, CopiesOnlyAnOlderOrUnusableWorkingCopy) {
    const CopyCase& c = GetParam();
    // For 0 nothing is written, because a stored 0 would leave the key present and no longer stand
    // for a fresh install.
    if (c.storedVersion) PreferenceStore::SetInt("DBVer", c.storedVersion);
    // A single row makes this file easy to tell from the shipped one, which has 63 fish.
    if (c.existing == Existing::Stale) vqtest::WriteDatabase(WorkingCopy(), "mst_fish", 1);
    if (c.existing == Existing::Whole) {
        // Neither copy_file nor ofstream creates missing folders, so the parent is made first.
        std::filesystem::create_directories(std::filesystem::path(WorkingCopy()).parent_path());
        std::filesystem::copy_file(vqtest::BuiltAssetDir + "/master.db", WorkingCopy());
    }
    if (c.existing == Existing::Damaged) {
        std::filesystem::create_directories(std::filesystem::path(WorkingCopy()).parent_path());
        std::ofstream(WorkingCopy()) << "this is not a database";
    }

    ORMAccessMst* holder = CreateHolder();

    EXPECT_EQ(MasterSave::oRMAccessMst.Get(), holder);
    // The connection is opened after the copy, so it reads what the copy left in place.
    EXPECT_EQ(holder->GetMstFish().size(), c.expectCopy || c.existing == Existing::Whole ? 63u : 1u);
    if (c.expectVersion) {
        EXPECT_EQ(PreferenceStore::GetInt("DBVer"), c.expectVersion);
    } else {
        EXPECT_FALSE(PreferenceStore::HasKey("DBVer"));
    }
    // Nothing half written is left beside the copy; a damaged copy is kept aside.
    auto files = FileSystem::List(FileSystem::Join(dataDir, "databases"));
    // The lists are compared element by element, so the order in which the folder was read must
    // not matter.
    std::sort(files.begin(), files.end());
    if (c.existing == Existing::Damaged || c.expectKeptAside) {
        EXPECT_EQ(files, (std::vector<std::string>{"master.bytes", "master.bytes.damaged-1"}));
    } else {
        EXPECT_EQ(files, std::vector<std::string>{"master.bytes"});
    }
}

// The stored version alone does not decide. With 19 and a whole file nothing is copied and 19
// stays, but with 19 and a short file the shipped one is restored and the version drops to 18. A
// stale file under version 17 is simply replaced, while the same file under 18 or 19 is kept
// aside, since there the version claimed it was current.
INSTANTIATE_TEST_SUITE_P(
    Versions, MasterCopyRule,
    ::testing::Values(CopyCase{"FreshInstall", 0, Existing::None, true, 18},
                      CopyCase{"Version17", 17, Existing::Stale, true, 18},
                      CopyCase{"Version1", 1, Existing::Stale, true, 18},
                      CopyCase{"Version18", 18, Existing::Whole, false, 18},
                      CopyCase{"Version19", 19, Existing::Whole, false, 19},
                      // Sound pages, but short of the shipped tables and rows: restored.
                      CopyCase{"Version18CopyShort", 18, Existing::Stale, true, 18, true},
                      CopyCase{"Version19CopyShort", 19, Existing::Stale, true, 18, true},
                      CopyCase{"Version18CopyMissing", 18, Existing::None, true, 18},
                      CopyCase{"Version18CopyDamaged", 18, Existing::Damaged, true, 18},
                      CopyCase{"Version17CopyDamaged", 17, Existing::Damaged, true, 18}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MasterCopy, TheVersionIsStoredButNotFlushedByTheHolder) {
    CreateHolder();
    EXPECT_EQ(PreferenceStore::GetInt("DBVer"), 18);
    // Reload discards whatever was not flushed, so the vanished key shows that the holder leaves
    // flushing to its callers.
    PreferenceStore::Reload();
    EXPECT_FALSE(PreferenceStore::HasKey("DBVer"));
}

TEST_F(MasterCopy, MissingShippedFileLeavesTheVersionAndReadsEmpty) {
    FileSystem::SetAssetRoot(FileSystem::Join(dataDir, "no-assets"));
    PreferenceStore::SetInt("DBVer", 5);
    // The capture has to exist before the holder, because the failure is logged during creation.
    LogCapture logs;
    ORMAccessMst* holder = CreateHolder();
    EXPECT_TRUE(logs.Contains("データベース読み込み失敗"));
    EXPECT_EQ(PreferenceStore::GetInt("DBVer"), 5);  // retried at the next start
    EXPECT_EQ(MasterSave::oRMAccessMst.Get(), holder);
    EXPECT_TRUE(holder->GetMstSell().empty());
    EXPECT_TRUE(holder->GetMstFish().empty());
    // The single-row read answers a default row with id 0 when there is no table to read.
    EXPECT_EQ(holder->GetMstCat(1).id, 0);
}

TEST_F(MasterCopy, FailedCopyKeepsThePreviousCopyAndVersion) {
    // Two rows serve as the mark of the old copy: seeing 2 at the end, not 63 or 0, proves it is
    // still the file in use.
    vqtest::WriteDatabase(WorkingCopy(), "mst_fish", 2);
    // 17 is older than the shipped 18, which forces the copy attempt that is meant to fail.
    PreferenceStore::SetInt("DBVer", 17);
    // A disk too full for the new copy makes it fail.
    LogCapture logs;
    ORMAccessMst* holder = nullptr;
    {
        // The block confines the size limit to the creation of the holder, so the later checks run
        // without it.
        vqtest::FileSizeLimit full(8192);
        holder = CreateHolder();
    }
    EXPECT_TRUE(logs.Contains("データベース読み込み失敗"));
    EXPECT_EQ(PreferenceStore::GetInt("DBVer"), 17);  // retried at the next start
    EXPECT_EQ(holder->GetMstFish().size(), 2u);
}

TEST_F(MasterCopy, UnwritableDataRootIsLoggedAndReadsEmpty) {
    // A data root below a plain file: no folder can be made there.
    const std::string file = FileSystem::Join(dataDir, "plain");
    std::ofstream(file) << "x";
    FileSystem::SetDataRoot(FileSystem::Join(file, "root"));
    LogCapture logs;
    ORMAccessMst* holder = CreateHolder();
    EXPECT_TRUE(logs.Contains("データベース読み込み失敗"));
    EXPECT_FALSE(PreferenceStore::HasKey("DBVer"));
    EXPECT_TRUE(holder->GetMstFish().empty());
    // The root set above lies below a plain file and cannot hold anything, so the usable folder is
    // put back for code that runs after this body.
    FileSystem::SetDataRoot(dataDir);
}

TEST_F(MasterCopy, LaterHoldersRemoveThemselvesAndTheFirstStaysRegistered) {
    ORMAccessMst* first = CreateHolder();
    // Each load of this scene creates one more holder, which competes with the one already
    // registered.
    engine->RegisterScene("S", [this](Platform::Scene&) { CreateHolder(); });
    engine->LoadSceneNow("S");
    // A frame is run before counting, so the surplus holder has had its chance to go.
    Step();
    EXPECT_EQ(MasterSave::oRMAccessMst.Get(), first);
    EXPECT_EQ(engine->FindObjectsOfType<ORMAccessMst>().size(), 1u);
    // The first survives further loads.
    engine->LoadScene("S");
    Step(2);
    EXPECT_EQ(MasterSave::oRMAccessMst.Get(), first);
}

TEST_F(MasterCopy, CompanionKeepsOnlyTheFirstObjectAlive) {
    // The flag is static and may still be set from earlier objects, in which case the first object
    // here would count as a later one. It is cleared again at the end for the same reason.
    DBManagerBasicMst::objCreated = false;
    engine->RegisterScene("S", [](Platform::Scene&) { Platform::GameObject::Create("m")->AddComponent<DBManagerBasicMst>(); });
    engine->LoadSceneNow("S");
    // The reference is kept across the second load; testing it as a bool afterwards tells whether
    // that very object is alive, which the count of 1 alone would not.
    Platform::Ref<DBManagerBasicMst> first(engine->FindObjectOfType<DBManagerBasicMst>());
    engine->LoadScene("S");
    Step(2);
    EXPECT_TRUE(first);
    EXPECT_EQ(engine->FindObjectsOfType<DBManagerBasicMst>().size(), 1u);
    DBManagerBasicMst::objCreated = false;
}

TEST_F(MasterCopy, QueriesAnswerAsTheirSqlSays) {
    ORMAccessMst* db = CreateHolder();
    EXPECT_EQ(db->GetMstExFish().size(), 15u);
    EXPECT_EQ(db->GetMstDogHouse().size(), 20u);
    EXPECT_EQ(db->GetMstWaterFilter().size(), 21u);
    EXPECT_EQ(db->GetMstPomp().size(), 25u);
    EXPECT_EQ(db->GetMstExDecoration().size(), 5u);
    EXPECT_FALSE(db->GetMstDecoration().empty());
    EXPECT_FALSE(db->GetMstAquariumDecoration().empty());

    const auto cats = db->GetMstCatAll();
    ASSERT_FALSE(cats.empty());
    // Ids and stages are taken from the rows just read, so the checks hold whatever cats the
    // database contains.
    EXPECT_EQ(db->GetMstCat(cats[0].id).name, cats[0].name);
    // An unknown cat gives a default row, whereas an unknown stage or level gives an empty
    // optional; callers have to test the two differently.
    const Mst_Cat none = db->GetMstCat(9999);
    EXPECT_EQ(none.id, 0);
    EXPECT_TRUE(none.name.empty());
    EXPECT_EQ(db->GetMstCatStageCondition().size(), cats.size());
    const int stage = cats[0].stage_no;
    ASSERT_TRUE(db->GetMstCatStageCondition(stage).has_value());
    EXPECT_EQ(db->GetMstCatStageCondition(stage)->stage_no, stage);
    for (const auto& c : db->GetMstCatStageConditionAll(stage)) EXPECT_EQ(c.stage_no, stage);
    EXPECT_FALSE(db->GetMstCatStageCondition(-7).has_value());

    const auto levels = db->GetMstLevelAll();
    ASSERT_FALSE(levels.empty());
    // Strictly rising ids mean that the list is sorted and holds no duplicates.
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_LT(levels[i - 1].id, levels[i].id);
    ASSERT_TRUE(db->GetMstLevel(levels[0].id).has_value());
    EXPECT_EQ(db->GetMstLevel(levels[0].id)->star, levels[0].star);
    EXPECT_FALSE(db->GetMstLevel(9999).has_value());
}

TEST_F(MasterCopy, EmptyOrMissingTablesReadAsEmptyLists) {
    // A shipped file whose mst_sell is empty and which lacks every other table.
    const std::string assets = FileSystem::Join(dataDir, "small-assets");
    vqtest::WriteDatabase(FileSystem::Join(assets, "small.db"), "mst_sell", 0);
    FileSystem::SetAssetRoot(assets);
    ORMAccessMst* db = CreateHolder("small");
    EXPECT_TRUE(db->GetMstSell().empty());
    // Capturing starts after the read of the empty table, so the logged failure belongs to a
    // missing table.
    LogCapture logs;
    EXPECT_TRUE(db->GetMstFish().empty());
    EXPECT_TRUE(logs.Contains("master query failed"));
    EXPECT_FALSE(db->GetMstLevel(1).has_value());
}

} // namespace
