// The full pond (24 slots, fish swimming, food falling): frame logic, a drawn frame at 540x960,
// one swipe scooping every adult with its writes, the pond's save beside the same rows written
// with plain sqlite3 calls in one transaction, the preference flush, and a simulated minute.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "PondBenchSupport.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/TimeCustom.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SdlRenderer.h"
#include "pond/DavoRevoManager.h"
#include "shell/GameScene.h"
#include "shell/Scenes.h"

using namespace Platform;

namespace {

// Boots one pond, fills it and keeps it for the whole process, so each benchmark starts from what
// the earlier ones left in the fish, the saved rows and the preferences. A benchmark that needs a
// known state sets it itself: grown fish through Adults, a renderer or none through SetRenderer.
// The engine owns the scene, and m is a plain pointer into it. The plain SQL twin of the save
// opens a second connection to the pond's own database file, so it needs the pond built first and
// overwrites rows the game uses.
struct FullPond {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlRenderer> renderer;
    DavoRevoManager* m = nullptr;

    FullPond() {
        engine = vqbench::BootPondEngine();
        m = vqbench::FillPond(*engine);
        // 120 steps of 1/60 s are two seconds of game time, so timing starts on a pond already in
        // motion.
        for (int i = 0; i < 120; ++i) engine->Step(1.0f / 60);
    }
    // Puts each slot back to the grown stage with the same pair FillPond uses for it: growth 3 and
    // a rest time of -10. ImageSet runs last, once the stage it follows is set.
    void Adults() {
        for (auto& f : m->fishList) {
            f->gameObject()->SetActive(true);
            f->fishGrowth = 3;
            f->growthRestTime = -10;
            f->ImageSet();
        }
    }
};

// The static is built on the first call. The library may call a benchmark function several times
// with growing iteration counts, so the boot is paid once and stays outside the timed loops.
FullPond& Pond() {
    static FullPond p;
    return p;
}

void BM_PondFrameLogic(benchmark::State& state) {
    FullPond& p = Pond();
    p.engine->SetRenderer(nullptr);
    for (auto _ : state) p.engine->Step(1.0f / 60);
}
BENCHMARK(BM_PondFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_PondDrawnFrame540x960(benchmark::State& state) {
    FullPond& p = Pond();
    // Kept in the pond, so a repeated call reuses the renderer with what it has already
    // rasterised.
    if (!p.renderer) p.renderer = std::make_unique<SdlRenderer>(540, 960, false);
    p.engine->SetRenderer(p.renderer.get());
    p.engine->SetRenderEveryFrame(true);
    p.engine->Step(1.0f / 60);  // the atlas pages are rasterised once
    for (auto _ : state) p.engine->Step(1.0f / 60);
    // The engine is shared, so both settings are undone here; otherwise the next benchmark to step
    // it would inherit them.
    p.engine->SetRenderEveryFrame(false);
    p.engine->SetRenderer(nullptr);
}
BENCHMARK(BM_PondDrawnFrame540x960)->Unit(benchmark::kMillisecond);

// One stroke over 24 adults in one frame: each catch with its counts, coins, emptied slot and
// player row, the frame's catches in one transaction and one preference flush.
void BM_PondSwipeScoopAll(benchmark::State& state) {
    FullPond& p = Pond();
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass has scooped these fish, so they are grown again before each stroke,
        // outside the timing.
        p.Adults();
        state.ResumeTiming();
        // The taps are called directly with no Step between them, so all the catches fall in one
        // frame and are left for the single commit below.
        for (auto& f : p.m->fishList) f->TapSelect();
        p.m->CommitCatches();  // what the frame's end does: one commit, one preference flush
    }
    // Makes the report count catches, not strokes: 100 iterations over 24 slots are 2400 items.
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(p.m->fishList.size()));
}
BENCHMARK(BM_PondSwipeScoopAll)->Unit(benchmark::kMillisecond);

void BM_PondSave(benchmark::State& state) {
    FullPond& p = Pond();
    p.Adults();
    for (auto _ : state) {
        // Without the server pushes and the preference flush, which are measured apart.
        UserSave::SaveScope scope;
        p.m->FishKindCountSet();
        // Set before SaveUserAll so that this pass's time is in the record when it is written; the
        // plain version binds the same text as parameter 2 of its second update.
        UserSave::NewUser2List[0].cat_attack_time = DavoRevoManager::NowTimeText();
        UserSave::SaveUserAll();
        UserSave::SaveDog();
        for (auto& f : p.m->fishList) UserSave::SaveFish(*f);
        scope.Commit();
    }
}
BENCHMARK(BM_PondSave)->Unit(benchmark::kMicrosecond);

// The same rows with hand-bound statements in one transaction.
void BM_PondSave_PlainSqlite(benchmark::State& state) {
    FullPond& p = Pond();
    sqlite3* db = nullptr;
    // A second connection to the file the game has open, so the statements below are prepared
    // against the real tables.
    sqlite3_open(UserSave::oRMAccess->DatabasePath().c_str(), &db);
    // The synchronous setting belongs to a connection, not to the file, so it has to be given
    // here; FULL with WAL syncs the log at each commit, which is much of what is being compared.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    auto prep = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* begin = prep("BEGIN");
    sqlite3_stmt* commit = prep("COMMIT");
    // Parameters 1 to 13 are integers and 14 is the time; the row id is fixed in the text, so none
    // is bound.
    sqlite3_stmt* user = prep(
        " Update tbl_user set user_current_coin = ?, user_current_param05 = ?, user_current_param06 = ?, "
        "user_current_param07 = ?, user_current_param08 = ?, user_current_param09 = ?, user_current_param10 = ?, "
        "user_current_param11 = ?, user_current_param12 = ?, user_current_param13 = ?, user_current_param14 = ?, "
        "user_current_wool_num = ?, user_total_play_time = ?, user_update_time = ? Where _id = 1");
    sqlite3_stmt* cur = prep(
        " Update tbl_new_user_2 set new_total_playtime = ?, cat_attack_time = ?, dog_food = ?, rare_fever_growth_time = ?, "
        "rare_fever_growth_have = ?, high_quality_growth_have = ?, status_asset1 = ?, status_asset2 = ?, "
        "status_time_ticket = ?, status_aquarium_max_buy = ?, status_sell_max_buy = ?, int01 = ?, int02 = ?, int03 = ?, "
        "string01 = ?, string02 = ?, string03 = ?, insert_time = ?, update_time = ? where _id = ? ");
    sqlite3_stmt* dog = prep(" Update tbl_user_dog set dog_name = ?, position_x = ?, position_y = ?, aizyuo_do = ?, "
                             "stroked_count = ?, update_time = ? Where _id = ? ");
    sqlite3_stmt* sheep = prep(" Update tbl_user_sheep set type_id = ?, position_x = ?, position_y = ?, reset_date_time = ?, "
                               "time_to_grow = ?, time_to_grow_max = ?, sheard_flag = ?, sheard_count = ? Where _id = ? ");
    // The reset is required before the next bind, since SQLite refuses to bind to a statement that
    // was stepped and not reset. Bound values survive it.
    auto run = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The literals passed as "" become
    // temporary strings that are gone before the statement runs.
    auto text = [](sqlite3_stmt* s, int at, const std::string& t) {
        sqlite3_bind_text(s, at, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    };
    const int slots = static_cast<int>(p.m->fishList.size());
    int n = 0;
    for (auto _ : state) {
        ++n;
        // Both time texts are made once per pass and shared by all its rows.
        const std::string now = Morva::TimeCustom::DbTimeStamp(WallClock::LocalNow());
        const std::string nowText = DavoRevoManager::NowTimeText();
        run(begin);
        // Only the coin column follows the pass number: in pass 3 it gets 3 and the other twelve
        // get 0.
        for (int k = 1; k <= 13; ++k) sqlite3_bind_int(user, k, k == 1 ? n : 0);
        text(user, 14, now);
        run(user);
        sqlite3_bind_int(cur, 1, n);
        text(cur, 2, nowText);
        for (int k = 3; k <= 14; ++k) sqlite3_bind_int(cur, k, 0);
        for (int k = 15; k <= 17; ++k) text(cur, k, "");
        text(cur, 18, now);
        text(cur, 19, now);
        sqlite3_bind_int(cur, 20, 1);
        run(cur);
        text(dog, 1, "");
        for (int k = 2; k <= 5; ++k) sqlite3_bind_int(dog, k, 0);
        text(dog, 6, now);
        sqlite3_bind_int(dog, 7, 1);
        run(dog);
        // Row ids start at 1, as do the values made from them: slot 5 gets type 205 and position
        // 5, -5. All the slots go inside the one transaction.
        for (int s = 1; s <= slots; ++s) {
            sqlite3_bind_int(sheep, 1, 200 + s);
            sqlite3_bind_int(sheep, 2, s);
            sqlite3_bind_int(sheep, 3, -s);
            text(sheep, 4, now);
            sqlite3_bind_int(sheep, 5, n % 900);
            sqlite3_bind_int(sheep, 6, 850);
            sqlite3_bind_int(sheep, 7, 3);
            sqlite3_bind_int(sheep, 8, 0);
            sqlite3_bind_int(sheep, 9, s);
            run(sheep);
        }
        run(commit);
    }
    // Statements are finalised first, because sqlite3_close refuses to close a connection that
    // still has open ones.
    for (auto* s : {begin, commit, user, cur, dog, sheep}) sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_PondSave_PlainSqlite)->Unit(benchmark::kMicrosecond);

void BM_PondPreferenceFlush(benchmark::State& state) {
    // Called for its side effect alone: the saves and preferences must be set up before the flush.
    Pond();
    int n = 0;
    for (auto _ : state) {
        // The text differs in each pass ("1", "2", "3"), so there is a changed value to write each
        // time.
        UserSave::PauseTime.Set(std::to_string(++n));
        PreferenceStore::Save();
    }
}
BENCHMARK(BM_PondPreferenceFlush)->Unit(benchmark::kMicrosecond);

// A simulated minute of the full pond, headless: the counter is game time over wall time.
void BM_PondSimulatedMinute(benchmark::State& state) {
    FullPond& p = Pond();
    p.engine->SetRenderer(nullptr);
    double wall = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // 3600 steps of 1/60 s make the minute.
        for (int i = 0; i < 3600; ++i) p.engine->Step(1.0f / 60);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Two iterations that take 0.5 s together give 60 * 2 / 0.5 = 240, that is, 240 times faster
    // than real time.
    state.counters["x_realtime"] = 60.0 * static_cast<double>(state.iterations()) / wall;
}
BENCHMARK(BM_PondSimulatedMinute)->Unit(benchmark::kMillisecond);

} // namespace

VQ_BENCHMARK_MAIN()
