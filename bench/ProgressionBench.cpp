// A quest judgement that clears nothing (it runs on every catch, stroke and meal), one that
// clears a tier with its gift in one save, and a present claim granted with its id in one save,
// each save beside the same rows written with plain sqlite3 calls in one transaction (WAL,
// synchronous=FULL).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Sqlite.h"
#include "progression/FishAchieveManager.h"
#include "progression/GiftWinodw.h"
#include "progression/PresentElements.h"

namespace {

// Gives each benchmark call its own player in a temporary folder, with an engine, a save database
// and the quest manager, and deletes it all when the call ends. The game-side benchmarks run a
// judgement or a claim through the managers, which write through UserSave. The plain SQL ones use
// the player only for its folder, where they build small tables of the same shape and repeat the
// writes by hand. Static game state outlives a player, so the constructor resets what the next one
// depends on. Work that only restores the starting state is kept out of the timing.
struct Player {
    std::string dir;
    std::unique_ptr<Platform::Engine> engine;
    FishAchieveManager* quests = nullptr;

    Player() {
        Platform::Log::SetEcho(false);
        // The process id keeps two runs at the same time apart. Players within one process share
        // the path, which works because each removes the folder before the next is made.
        dir = (std::filesystem::temp_directory_path() / ("vq-bench-quests-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        // The data root comes before the preference reload and the database holder, so that both
        // work in this folder.
        Platform::FileSystem::SetDataRoot(dir);
        Platform::PreferenceStore::Reload();
        engine = std::make_unique<Platform::Engine>();
        // Blank entries stand in for the 63 kinds and 15 Ex kinds, so the lists have their full
        // length without the master database being loaded.
        MasterSave::MstFishList.assign(63, Mst_Fish{});
        MasterSave::MstExFishList.assign(15, Mst_Fish{});
        // The flag is static and still set from the previous player, so it is cleared before
        // another holder is added.
        ORMAccess::objCreated = false;
        Platform::GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        // The holder must exist before the player's records are initialised, and the quest tables
        // are set up after them.
        UserSave::Initialize();
        FishAchieveManager::Initialize();
        quests = Platform::GameObject::Create("Quests")->AddComponent<FishAchieveManager>();
    }
    ~Player() {
        // The engine goes first, taking its objects with it, so the folder is deleted after them.
        // The quests pointer is dead from here on.
        engine.reset();
        std::error_code ec;
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_JudgementClearsNothing(benchmark::State& state) {
    Player p;
    // With the counts at zero in memory, the judgement finds nothing to clear, so the loop can
    // repeat it without restoring anything.
    for (auto& w : UserSave::UserWoolList) w.sheard_count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(p.quests->GetAchieveJudge(4, 0));
}
BENCHMARK(BM_JudgementClearsNothing)->Unit(benchmark::kNanosecond);

void BM_ClearedTier_UserSave(benchmark::State& state) {
    Player p;
    auto& db = *UserSave::oRMAccess->dbManager;
    for (auto _ : state) {
        state.PauseTiming();
        // A cleared tier stays cleared, so each pass reopens it: first in the table, then in
        // memory through LoadAchieve, and then the counter is put back to 10. Without this only
        // the first pass would measure a clear.
        db.Execute("UPDATE tbl_user_achieve SET is_clear = 0 WHERE type_id = 1");
        UserSave::LoadAchieve();
        FishAchieveManager::AchieveRepulse.Set(10);
        state.ResumeTiming();
        benchmark::DoNotOptimize(p.quests->GetAchieveJudge(1, 0));
    }
}
BENCHMARK(BM_ClearedTier_UserSave)->Unit(benchmark::kMicrosecond);

// The same writes as plain statements: the quest rows and the player record, one transaction.
void BM_ClearedTier_RawSqlite(benchmark::State& state) {
    Player p;
    // The file lies in the player's folder and goes with it. The next call therefore starts with
    // no file, and its CREATE TABLE does not meet an existing table.
    const std::string path = p.dir + "/raw.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // One row in each table is enough: the quest update matches its row by type 1, and the player
    // update has no WHERE because there is only one.
    sqlite3_exec(db,
                 "CREATE TABLE a (_id INTEGER, type_id INTEGER, is_clear INTEGER, is_lock INTEGER, update_time TEXT);"
                 "CREATE TABLE u (_id INTEGER, coin INTEGER, p5 INTEGER, p6 INTEGER, p7 INTEGER, update_time TEXT);"
                 "INSERT INTO a VALUES (3, 1, 0, 1, ''); INSERT INTO u VALUES (1, 0, 0, 0, 0, '');",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* achieve = nullptr;
    sqlite3_stmt* user = nullptr;
    sqlite3_prepare_v2(db, "UPDATE a SET is_clear = ?, is_lock = 1, update_time = ? WHERE type_id = ?", -1, &achieve,
                       nullptr);
    sqlite3_prepare_v2(db, "UPDATE u SET coin = ?, p5 = ?, p6 = ?, p7 = ?, update_time = ?", -1, &user, nullptr);
    int n = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int(achieve, 1, 1);
        // SQLITE_STATIC makes no copy of the text, which is allowed here because a literal lives
        // as long as the program.
        sqlite3_bind_text(achieve, 2, "20260501100000", -1, SQLITE_STATIC);
        sqlite3_bind_int(achieve, 3, 1);
        sqlite3_step(achieve);
        sqlite3_reset(achieve);
        // Every column gets a new number: 1 to 4 in the first pass, 5 to 8 in the second.
        for (int i = 1; i <= 4; ++i) sqlite3_bind_int(user, i, ++n);
        sqlite3_bind_text(user, 5, "20260501100000", -1, SQLITE_STATIC);
        sqlite3_step(user);
        sqlite3_reset(user);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(achieve);
    sqlite3_finalize(user);
    // Closed while p is still alive, so the connection is gone before the destructor removes the
    // folder.
    sqlite3_close(db);
}
BENCHMARK(BM_ClearedTier_RawSqlite)->Unit(benchmark::kMicrosecond);

// One coin present granted and saved with its id, as a claim does before its take goes out.
void BM_PresentClaim_UserSave(benchmark::State& state) {
    Player p;
    auto* window = Platform::GameObject::Create("Presents")->AddComponent<GiftWinodw>();
    // The window hands the actual grant to this callback. It captures nothing, so it does not
    // depend on this function's locals.
    window->getGift = [](int type, int element, int volume) {
        PresentElements::Apply(type, element, volume, nullptr, nullptr);
    };
    auto& db = *UserSave::oRMAccess->dbManager;
    int id = 0;
    for (auto _ : state) {
        // The id keeps rising even after the rows are deleted, so each pass claims a present not
        // seen before. The table is emptied at ids 64, 128 and so on, and never holds more than 64
        // of them.
        if (++id % 64 == 0) {
            // A player holds a few dozen granted ids, not the benchmark's millions.
            state.PauseTiming();
            db.Execute("DELETE FROM tbl_present_granted");
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(window->GrantOnce(id, PresentElements::kItem, 1, 10));
    }
}
BENCHMARK(BM_PresentClaim_UserSave)->Unit(benchmark::kMicrosecond);

// The same writes as plain statements: the player record, the currency record and the present
// id, one transaction.
void BM_PresentClaim_RawSqlite(benchmark::State& state) {
    Player p;
    const std::string path = p.dir + "/raw-present.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // The two record rows are inserted with just their id, because the updates below match on _id
    // = 1 and would change nothing in an empty table.
    sqlite3_exec(db,
                 "CREATE TABLE u (_id INTEGER, coin INTEGER, p5 INTEGER, p6 INTEGER, p7 INTEGER, p8 INTEGER, p9 INTEGER,"
                 " p10 INTEGER, p11 INTEGER, p12 INTEGER, p13 INTEGER, p14 INTEGER, wool INTEGER, play INTEGER,"
                 " update_time TEXT);"
                 "CREATE TABLE c (_id INTEGER, a INTEGER, b INTEGER, c INTEGER, d INTEGER, e INTEGER, f INTEGER,"
                 " g INTEGER, h INTEGER, i INTEGER, j INTEGER, k INTEGER, l INTEGER, update_time TEXT);"
                 "CREATE TABLE g (present_id INTEGER NOT NULL, insert_time TEXT);"
                 "INSERT INTO u (_id) VALUES (1); INSERT INTO c (_id) VALUES (1);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* seen = nullptr;
    sqlite3_stmt* user = nullptr;
    sqlite3_stmt* currency = nullptr;
    sqlite3_stmt* granted = nullptr;
    sqlite3_prepare_v2(db, "SELECT present_id FROM g WHERE present_id = ?", -1, &seen, nullptr);
    sqlite3_prepare_v2(db,
                       "UPDATE u SET coin = ?, p5 = ?, p6 = ?, p7 = ?, p8 = ?, p9 = ?, p10 = ?, p11 = ?, p12 = ?,"
                       " p13 = ?, p14 = ?, wool = ?, play = ?, update_time = ? WHERE _id = 1",
                       -1, &user, nullptr);
    sqlite3_prepare_v2(db,
                       "UPDATE c SET a = ?, b = ?, c = ?, d = ?, e = ?, f = ?, g = ?, h = ?, i = ?, j = ?, k = ?,"
                       " l = ?, update_time = ? WHERE _id = 1",
                       -1, &currency, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO g (present_id, insert_time) VALUES (?, ?)", -1, &granted, nullptr);
    int id = 0;
    for (auto _ : state) {
        // The same rhythm as in the benchmark above, so both versions work on a list of granted
        // ids of equal length.
        if (++id % 64 == 0) {
            state.PauseTiming();
            sqlite3_exec(db, "DELETE FROM g", nullptr, nullptr, nullptr);
            state.ResumeTiming();
        }
        sqlite3_bind_int(seen, 1, id);
        // The lookup a claim makes before granting. The id is new, so it finds no row, and with no
        // index on the table it has to read all the ids held.
        benchmark::DoNotOptimize(sqlite3_step(seen));
        sqlite3_reset(seen);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Values follow the id so that they change in each pass: with id 5 the thirteen columns
        // get 6 to 18, and the twelve currency columns below get 6 to 17.
        for (int i = 1; i <= 13; ++i) sqlite3_bind_int(user, i, id + i);
        sqlite3_bind_text(user, 14, "20260501100000", -1, SQLITE_STATIC);
        sqlite3_step(user);
        sqlite3_reset(user);
        for (int i = 1; i <= 12; ++i) sqlite3_bind_int(currency, i, id + i);
        sqlite3_bind_text(currency, 13, "20260501100000", -1, SQLITE_STATIC);
        sqlite3_step(currency);
        sqlite3_reset(currency);
        // The id is inserted in the same transaction as the two records, so the grant and the note
        // that it was made are stored together or not at all.
        sqlite3_bind_int(granted, 1, id);
        sqlite3_bind_text(granted, 2, "20260501100000", -1, SQLITE_STATIC);
        sqlite3_step(granted);
        sqlite3_reset(granted);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* st : {seen, user, currency, granted}) sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_PresentClaim_RawSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

VQ_BENCHMARK_MAIN()
