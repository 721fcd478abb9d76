// A full aquarium (24 fish, 24 stall rows ticking, 12 decorations, the stall open): the frame's
// logic, a drawn frame at 540 x 960, its save and one sale's collection, beside the same rows
// written with plain sqlite3 calls in one transaction.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumScene.h"
#include "aquarium/SellDialogResult.h"
#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "data/UserSave.h"
#include "framework/TimeCustom.h"
#include "BenchBoot.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SdlRenderer.h"
#include "platform/Sqlite.h"

namespace {

using namespace Platform;

// Times a running aquarium and then similar row updates issued straight through sqlite3, so the
// game's overhead can be read off as the difference. Tank boots the engine, fills the save tables
// and reloads the scene. TheTank() builds it once and every benchmark shares it, so row contents
// and the renderer setting carry over from one benchmark to the next. Plain opens a second
// connection to the same database file and binds its statements by position. SaveRows pairs with
// Plain::Save, and SaleCollection with Plain::Collect.
struct Tank {
    std::string dir;
    std::unique_ptr<Engine> engine;
    // Not owned: it points into the loaded scene, so Enter() looks it up again after each load.
    AquariumManager* manager = nullptr;

    Tank() {
        engine = vqbench::BootWithSaves(dir, "aquarium", "Aquarium", BuildAquarium);
        Enter();
        // Every slot bought, every fish and stall row in use, every decoration placed.
        auto& db = *UserSave::oRMAccess->dbManager;
        for (int i = 0; i < 24; ++i) {
            UserSave::oRMAccess->InsertAquariumFish(i);
            UserSave::oRMAccess->InsertAquariumSell(i);
        }
        // Plain::Player binds the same 14 and 16, so the hand-written save leaves these two
        // columns unchanged. Alter both places together.
        db.Execute("UPDATE tbl_new_user_2 SET status_aquarium_max_buy = 14, status_sell_max_buy = 16");
        // type_id follows the row's key: _id 1 gives 201 and _id 24 gives 224. Plain::Save binds
        // the same formula and the same growth and hunger values.
        db.Execute("UPDATE tbl_aquarium_fish SET type_id = 200 + _id, sheard_flag = 0, time_to_grow = 5000, "
                   "time_to_grow_max = 6000, time_to_hungry = 600, time_to_hungry_max = 600, scale_z = '1', rank = 3");
        db.Execute("UPDATE tbl_aquarium_sell SET type_id = 200 + _id, status = 0, time_to_sell = 100000, "
                   "time_to_sell_max = 100000, rank = 2");
        // Items 4000 to 4011 are bought before they are placed, on a diagonal from (-165, -150)
        // for k = 1 to (220, 180) for k = 12.
        for (int k = 1; k <= 12; ++k) {
            UserSave::BuyItems(40, 3999 + k);
            UserSave::UpdateItemUseOn(40, 3999 + k, -200 + 35 * k, -180 + 30 * k);
        }
        // The rows were changed behind the first scene's back, so the scene is loaded again to be
        // built from the full tables. This also replaces the manager pointer found by the first
        // call.
        Enter();
        engine->Find("Stall Button")->GetComponent<Button>()->OnPointerClick();
        engine->Step(1.0f / 60);
    }
    // Loads the scene and runs two frames before looking for the manager, so the pointer is taken
    // from a scene that is already running.
    void Enter() {
        engine->LoadSceneNow("Aquarium");
        engine->Step(1.0f / 60);
        engine->Step(1.0f / 60);
        manager = engine->FindObjectOfType<AquariumManager>();
    }
    std::string Path() const { return dir + "/databases/UserDatabase.db"; }
};

// Built on the first call, which each benchmark makes before its timed loop, so the boot and the
// filling are never measured.
Tank& TheTank() {
    static Tank t;
    return t;
}

void BM_AquariumFrameLogic(benchmark::State& state) {
    Tank& t = TheTank();
    // A drawing benchmark may have run before on the shared engine, so the renderer is cleared
    // here to measure logic alone.
    t.engine->SetRenderer(nullptr);
    for (auto _ : state) t.engine->Step(1.0f / 60);
}
BENCHMARK(BM_AquariumFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_AquariumDrawnFrame(benchmark::State& state) {
    Tank& t = TheTank();
    SdlRenderer r(540, 960, false);
    t.engine->SetRenderer(&r);
    t.engine->Step(1.0f / 60);  // pictures rasterised once
    // VQ_BENCH_SHOT=PATH keeps a picture of the frame measured.
    if (const char* shot = std::getenv("VQ_BENCH_SHOT")) {
        // The request is served by the extra step, which also keeps the picture's cost out of the
        // timed loop.
        t.engine->RequestScreenshot(shot);
        t.engine->Step(1.0f / 60);
    }
    for (auto _ : state) t.engine->Step(1.0f / 60);
    // The renderer is a local while the engine lives on in the static Tank, so it must be detached
    // before this function returns or the engine would keep a dangling pointer.
    t.engine->SetRenderer(nullptr);
}
BENCHMARK(BM_AquariumDrawnFrame)->Unit(benchmark::kMicrosecond);

void BM_AquariumSave(benchmark::State& state) {
    Tank& t = TheTank();
    for (auto _ : state) t.manager->Save();
    // Rows per save: one each for the player, the second player table and the dog, then 24 fish
    // and 24 stall rows, 51 in all. The reported item rate is therefore rows per second.
    state.SetItemsProcessed(state.iterations() * (3 + 24 + 24));
}
BENCHMARK(BM_AquariumSave)->Unit(benchmark::kMicrosecond);

// The same save without the preference flush: only its rows, as the baseline writes them.
void BM_AquariumSaveRows(benchmark::State& state) {
    Tank& t = TheTank();
    for (auto _ : state) t.manager->SaveRows();
    state.SetItemsProcessed(state.iterations() * (3 + 24 + 24));
}
BENCHMARK(BM_AquariumSaveRows)->Unit(benchmark::kMicrosecond);

void BM_SaleCollection(benchmark::State& state) {
    Tank& t = TheTank();
    auto* result = t.engine->FindObjectOfType<SellDialogResult>();
    // Used only when the scene holds no such component; it belongs to no game object.
    SellDialogResult fallback;
    if (!result) result = &fallback;
    // A reference, so setting the status in the loop changes the list's own entry. The list has a
    // first entry because Tank inserted 24 stall rows.
    Tbl_Aquarium_Sell& row = UserSave::UserAquariumSellList[0];
    for (auto _ : state) {
        row.status = 1;  // sold again, in memory only
        result->Initialize(row, "fish2_3", "", 250, 1, 30);
    }
}
BENCHMARK(BM_SaleCollection)->Unit(benchmark::kMicrosecond);

// The same statements, prepared once, bound and stepped by hand in one transaction.
struct Plain {
    sqlite3* db = nullptr;
    // Prepared in the constructor, reused by every call and owned by this object.
    sqlite3_stmt *begin, *commit, *user, *cur, *dog, *fish, *sell, *picture;
    explicit Plain(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        // The durability the game's own connection runs at (WAL, synchronous=FULL), so both commits sync.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        begin = Prep("BEGIN");
        commit = Prep("COMMIT");
        // Parameters are numbered from 1 in the order of the question marks: 13 integers, then
        // update_time as 14. Adding a column shifts the later positions, so Player() has to change
        // with it.
        user = Prep(" Update tbl_user set user_current_coin = ?, user_current_param05 = ?, user_current_param06 = ?, "
                    "user_current_param07 = ?, user_current_param08 = ?, user_current_param09 = ?, "
                    "user_current_param10 = ?, user_current_param11 = ?, user_current_param12 = ?, "
                    "user_current_param13 = ?, user_current_param14 = ?, user_current_wool_num = ?, "
                    "user_total_play_time = ?, user_update_time = ? Where _id = 1");
        cur = Prep(" Update tbl_new_user_2 set new_total_playtime = ?, cat_attack_time = ?, dog_food = ?, "
                   "rare_fever_growth_time = ?, rare_fever_growth_have = ?, high_quality_growth_have = ?, "
                   "status_asset1 = ?, status_asset2 = ?, status_time_ticket = ?, status_aquarium_max_buy = ?, "
                   "status_sell_max_buy = ?, int01 = ?, int02 = ?, int03 = ?, string01 = ?, string02 = ?, "
                   "string03 = ?, insert_time = ?, update_time = ? where _id = ? ");
        dog = Prep(" Update tbl_user_dog set dog_name = ?, position_x = ?, position_y = ?, aizyuo_do = ?, "
                   "stroked_count = ?, update_time = ? Where _id = ? ");
        fish = Prep(" Update tbl_aquarium_fish set type_id = ?, position_x = ?, position_y = ?, reset_date_time = ?, "
                    "time_to_grow = ?, time_to_grow_max = ?, sheard_flag = ?, sheard_count = ?, scale_z = ?, "
                    "rank = ?, time_to_hungry = ?, time_to_hungry_max = ?, food_type = ?, medicine_type = ?, "
                    "other = ?, food_now = ?, food_max = ? Where _id = ? ");
        sell = Prep(" Update tbl_aquarium_sell set type_id = ?, time_to_sell = ?, time_to_sell_max = ?, rank = ?, "
                    "price = ?, price_type = ?, sell_count = ?, status = ?, update_time = ? Where _id = ? ");
        picture = Prep(" Update tbl_new_fish_picture set type_id = ?, aquarium_count = ?, sell_count = ?, int01 = ?, "
                       "int02 = ?, int03 = ?, string01 = ?, string02 = ?, string03 = ?, insert_time = ?, update_time = ? "
                       "where _id = ? ");
    }
    ~Plain() {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (auto* s : {begin, commit, user, cur, dog, fish, sell, picture}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    sqlite3_stmt* Prep(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
    // An UPDATE returns no rows, so a single step completes it. The reset is needed before the
    // next bind, and it keeps the values already bound.
    static void Run(sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    // Binds consecutive positions starting at from: Ints(dog, {0, 0, 28800, 0}, 2) fills 2 to 5
    // and so puts 28800 in aizyuo_do.
    static void Ints(sqlite3_stmt* s, std::initializer_list<int> values, int from = 1) {
        for (int v : values) sqlite3_bind_int(s, from++, v);
    }
    // SQLITE_TRANSIENT makes SQLite copy the text. Callers pass literals such as "", whose
    // temporary string is gone before the statement runs.
    static void Text(sqlite3_stmt* s, int at, const std::string& t) {
        sqlite3_bind_text(s, at, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    // Writes the two player rows. It opens no transaction itself, so Save() and Collect() call it
    // between begin and commit.
    void Player(int n, const std::string& now) {
        Ints(user, {n, 599, 600, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0});
        Text(user, 14, now);
        Run(user);
        Ints(cur, {0});
        Text(cur, 2, "");
        // Twelve values fill positions 3 to 14, so n lands in 7 (status_asset1) and 12 (int01),
        // and the rows differ from one call to the next.
        Ints(cur, {0, 0, 0, 0, n, 0, 0, 14, 16, n, 0, 0}, 3);
        for (int k = 15; k <= 17; ++k) Text(cur, k, "");
        Text(cur, 18, now);
        Text(cur, 19, now);
        Ints(cur, {1}, 20);
        Run(cur);
    }
    void Sell(int id, int n, const std::string& now) {
        // n % 600 keeps time_to_sell within 0 to 599 while still changing it on each call: n = 601
        // writes 1.
        Ints(sell, {200 + id, n % 600, 100000, 2, 0, 0, id, -1});
        Text(sell, 9, now);
        Ints(sell, {id}, 10);
        Run(sell);
    }
    // One transaction around all 51 updates means one commit to sync; without it each update would
    // commit on its own. The time stamp is taken once, so every row of a save carries the same
    // one.
    [[gnu::noinline]] void Save(int n) {
        const std::string now = Morva::TimeCustom::DbTimeStamp(WallClock::LocalNow());
        Run(begin);
        Player(n, now);
        Text(dog, 1, "");
        Ints(dog, {0, 0, 28800, 0}, 2);
        Text(dog, 6, now);
        Ints(dog, {1}, 7);
        Run(dog);
        for (int s = 1; s <= 24; ++s) {
            Ints(fish, {200 + s, 0, 0});
            Text(fish, 4, now);
            Ints(fish, {5000, 6000, 0, 0}, 5);
            Text(fish, 9, "1");
            // Positions 10 to 18: rank, the two hunger times, five zeros, and last the row's key
            // for the Where clause.
            Ints(fish, {3, 600, 600, 0, 0, 0, 0, 0, s}, 10);
            Run(fish);
        }
        for (int s = 1; s <= 24; ++s) Sell(s, n, now);
        Run(commit);
    }
    // Four updates in one transaction: a picture row, stall row 1 and the two player rows.
    [[gnu::noinline]] void Collect(int n) {
        const std::string now = Morva::TimeCustom::DbTimeStamp(WallClock::LocalNow());
        Run(begin);
        Ints(picture, {201, 0, 0, 0, n, 0});
        for (int k = 7; k <= 9; ++k) Text(picture, k, "");
        Text(picture, 10, now);
        Text(picture, 11, now);
        Ints(picture, {2}, 12);
        Run(picture);
        Sell(1, n, now);
        Player(n, now);
        Run(commit);
    }
};

void BM_AquariumSave_PlainSqlite(benchmark::State& state) {
    Tank& t = TheTank();
    // Opening the file and preparing the statements happen before the loop and are not timed. The
    // loop takes no engine step, so the game's frame logic does not run between these writes.
    Plain plain(t.Path());
    int n = 0;
    for (auto _ : state) plain.Save(++n);
    state.SetItemsProcessed(state.iterations() * (3 + 24 + 24));
}
BENCHMARK(BM_AquariumSave_PlainSqlite)->Unit(benchmark::kMicrosecond);

void BM_SaleCollection_PlainSqlite(benchmark::State& state) {
    Tank& t = TheTank();
    Plain plain(t.Path());
    int n = 0;
    for (auto _ : state) plain.Collect(++n);
}
BENCHMARK(BM_SaleCollection_PlainSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

// The plain main is enough here because BootWithSaves, reached through TheTank(), points the data
// root at a temporary folder before any save is opened.
BENCHMARK_MAIN();
