// A quest judgement that clears nothing (it runs on every catch, stroke and meal), and one that
// clears a tier with its gift in one save, beside the same two rows written with plain sqlite3
// calls in one transaction (WAL, synchronous=FULL).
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

namespace {

struct Player {
    std::string dir;
    std::unique_ptr<Platform::Engine> engine;
    FishAchieveManager* quests = nullptr;

    Player() {
        Platform::Log::SetEcho(false);
        dir = (std::filesystem::temp_directory_path() / ("vq-bench-quests-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        Platform::FileSystem::SetDataRoot(dir);
        Platform::PreferenceStore::Reload();
        engine = std::make_unique<Platform::Engine>();
        MasterSave::MstFishList.assign(63, Mst_Fish{});
        MasterSave::MstExFishList.assign(15, Mst_Fish{});
        ORMAccess::objCreated = false;
        Platform::GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        UserSave::Initialize();
        FishAchieveManager::Initialize();
        quests = Platform::GameObject::Create("Quests")->AddComponent<FishAchieveManager>();
    }
    ~Player() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_JudgementClearsNothing(benchmark::State& state) {
    Player p;
    for (auto& w : UserSave::UserWoolList) w.sheard_count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(p.quests->GetAchieveJudge(4, 0));
}
BENCHMARK(BM_JudgementClearsNothing)->Unit(benchmark::kNanosecond);

void BM_ClearedTier_UserSave(benchmark::State& state) {
    Player p;
    auto& db = *UserSave::oRMAccess->dbManager;
    for (auto _ : state) {
        state.PauseTiming();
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
    const std::string path = p.dir + "/raw.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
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
        sqlite3_bind_text(achieve, 2, "20260501100000", -1, SQLITE_STATIC);
        sqlite3_bind_int(achieve, 3, 1);
        sqlite3_step(achieve);
        sqlite3_reset(achieve);
        for (int i = 1; i <= 4; ++i) sqlite3_bind_int(user, i, ++n);
        sqlite3_bind_text(user, 5, "20260501100000", -1, SQLITE_STATIC);
        sqlite3_step(user);
        sqlite3_reset(user);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(achieve);
    sqlite3_finalize(user);
    sqlite3_close(db);
}
BENCHMARK(BM_ClearedTier_RawSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

VQ_BENCHMARK_MAIN()
