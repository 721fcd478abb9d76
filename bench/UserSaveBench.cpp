// The pause save of a full player through UserSave, beside the same rows written with plain
// sqlite3 calls in one transaction, both in WAL at synchronous=FULL; and a fresh install (open, create, first load).
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "aquarium/AquariumFish.h"
#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/TimeCustom.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Sqlite.h"
#include "pond/Fish.h"

namespace {

// Times the save of a whole player on pause, through UserSave and through hand-bound sqlite3
// statements, and then the making of a new player's database. ThePlayer is built once, with the
// pond and tank components that PauseSave hands to UserSave, and Plain updates the same tables of
// that player's file over a second connection. The fresh-install bench moves the data root
// elsewhere and leaves UserSave without a holder, so it must run after the benches that use the
// shared player. Benches run in the order they are registered, and it comes last.
std::string TempDir(const std::string& tag) {
    // Shared by all tags, so no two folders of one process have the same name. If the player takes
    // 0, the first fresh install gets 1.
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("vq-bench-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A player at every table's top-up size: 63 normal and 15 Ex kinds, 15 pond slots, 10 tank
// slots, 8 stall slots.
struct Player {
    std::string dir;
    std::unique_ptr<Platform::Engine> engine;
    ORMAccess* holder = nullptr;
    // Plain pointers to components the engine's objects carry, not to be used once the engine is
    // reset.
    std::vector<Fish*> fish;
    std::vector<AquariumFish*> tank;

    Player() {
        Platform::Log::SetEcho(false);
        dir = TempDir("player");
        // Has to come before the preferences, the engine and the holder, so that they work in the
        // new folder.
        Platform::FileSystem::SetDataRoot(dir);
        Platform::PreferenceStore::Reload();
        engine = std::make_unique<Platform::Engine>();
        // Sized before Initialize runs, since the tables' top-up goes by the number of kinds.
        MasterSave::MstFishList.assign(63, Mst_Fish{});
        MasterSave::MstExFishList.assign(15, Mst_Fish{});
        ORMAccess::objCreated = false;
        holder = Platform::GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        UserSave::Initialize();
        // Slots count from 1. Slot 2, for example, gets kind 202 and stands at (21, -6.5), so no
        // two slots hold the same values.
        for (int s = 1; s <= 15; ++s) {
            auto* f = Platform::GameObject::Create("Fish")->AddComponent<Fish>();
            f->fishNumber = s;
            f->kindNumber = 200 + s;
            f->fishGrowth = 2;
            f->transform().localPosition = {10.5f * static_cast<float>(s), -3.25f * static_cast<float>(s), 0};
            fish.push_back(f);
        }
        for (int s = 1; s <= 10; ++s) {
            auto* t = Platform::GameObject::Create("Tank")->AddComponent<AquariumFish>();
            t->fishNumber = s;
            // Tank kinds run from 10201 to 10210, the same numbers Plain binds.
            t->kindNumber = 10200 + s;
            t->zScale = 0.85f;
            t->rank = 3;
            tank.push_back(t);
        }
    }
    ~Player() {
        // Destroyed ahead of the folder, whose files its objects may still be using.
        engine.reset();
        // Keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path() const { return holder->DatabasePath(); }
};

Player& ThePlayer() {
    // Made on the first call, which both pause benches place before their loops.
    static Player p;
    return p;
}

// What the pond and the aquarium write on pause: player record and currency, dog, every pond
// slot, every tank slot, every stall slot.
[[gnu::noinline]] void PauseSave(Player& p, int n) {
    // Opened before the first save and committed after the last, so the whole pause goes through
    // one scope, as Plain's goes through one transaction.
    UserSave::SaveScope scope;
    // n differs in each iteration, so the rows are given new values and are not just rewritten as
    // they were.
    UserSave::StatusCoin = n;
    UserSave::StatusFishFoodGauge = 599.7f;
    UserSave::SaveUserAll();
    UserSave::SaveDog();
    for (auto* f : p.fish) {
        // Stays within 0 to 899: n = 905 gives 5.
        f->growthRestTime = static_cast<float>(n % 900);
        UserSave::SaveFish(*f);
    }
    for (auto* t : p.tank) {
        t->foodNow = n % 10;
        UserSave::SaveAquariumFish(*t);
    }
    // sell is a copy, so the new time goes into the save while the entry in the list keeps its old
    // one.
    for (auto sell : UserSave::UserAquariumSellList) {
        sell.time_to_sell = n % 600;
        UserSave::SaveAquariumSell(sell);
    }
    scope.Commit();
}

void BM_PauseSave_UserSave(benchmark::State& state) {
    Player& p = ThePlayer();
    int n = 0;
    for (auto _ : state) PauseSave(p, ++n);
    // Both pause benches report the same 37 items per iteration, so their item rates can be
    // compared directly.
    state.SetItemsProcessed(state.iterations() * (4 + 15 + 10 + 8));
}
BENCHMARK(BM_PauseSave_UserSave)->Unit(benchmark::kMicrosecond);

// The same UPDATE statements, prepared once, bound and stepped by hand in one transaction.
struct Plain {
    sqlite3* db = nullptr;
    sqlite3_stmt *begin, *commit, *user, *cur, *dog, *sheep, *fish, *sell;

    // The tables must be in the file already, or the statements could not be prepared.
    explicit Plain(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        // The synchronous setting is per connection and is not stored in the file, so this
        // connection needs its own.
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        begin = Prep("BEGIN");
        commit = Prep("COMMIT");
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
        sheep = Prep(" Update tbl_user_sheep set type_id = ?, position_x = ?, position_y = ?, reset_date_time = ?, "
                     "time_to_grow = ?, time_to_grow_max = ?, sheard_flag = ?, sheard_count = ? Where _id = ? ");
        fish = Prep(" Update tbl_aquarium_fish set type_id = ?, position_x = ?, position_y = ?, reset_date_time = ?, "
                    "time_to_grow = ?, time_to_grow_max = ?, sheard_flag = ?, sheard_count = ?, scale_z = ?, "
                    "rank = ?, time_to_hungry = ?, time_to_hungry_max = ?, food_type = ?, medicine_type = ?, "
                    "other = ?, food_now = ?, food_max = ? Where _id = ? ");
        sell = Prep(" Update tbl_aquarium_sell set type_id = ?, time_to_sell = ?, time_to_sell_max = ?, rank = ?, "
                    "price = ?, price_type = ?, sell_count = ?, status = ?, update_time = ? Where _id = ? ");
    }
    ~Plain() {
        // All statements go before the connection, since sqlite3_close fails while one is left.
        for (auto* s : {begin, commit, user, cur, dog, sheep, fish, sell}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    sqlite3_stmt* Prep(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
    static void Run(sqlite3_stmt* s) {
        // One step completes these statements, as none of them returns rows. The reset then allows
        // the next bind.
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    static void Ints(sqlite3_stmt* s, std::initializer_list<int> values, int from = 1) {
        // Fills consecutive parameters beginning at from: four values with from = 2 land in
        // parameters 2 to 5.
        for (int v : values) sqlite3_bind_int(s, from++, v);
    }
    static void Text(sqlite3_stmt* s, int at, const std::string& t) {
        // SQLite copies the text during the call, so temporaries can be passed.
        sqlite3_bind_text(s, at, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }

    // Writes one pause as a single transaction. Integers and texts alternate in the statements, so
    // each is bound in pieces, and every start position must agree with the order of the question
    // marks in Prep's text.
    [[gnu::noinline]] void Save(int n) {
        const std::string now = Morva::TimeCustom::DbTimeStamp(Platform::WallClock::LocalNow());
        Run(begin);
        // Thirteen values for parameters 1 to 13, which leaves 14 for the time stamp.
        Ints(user, {n, 599, 600, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0});
        Text(user, 14, now);
        Run(user);
        Ints(cur, {0});
        Text(cur, 2, "");
        // Twelve zeros, covering parameters 3 to 14.
        Ints(cur, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3);
        for (int k = 15; k <= 17; ++k) Text(cur, k, "");
        Text(cur, 18, now);
        Text(cur, 19, now);
        Ints(cur, {1}, 20);
        Run(cur);
        Text(dog, 1, "");
        Ints(dog, {0, 0, 28800, 0}, 2);
        Text(dog, 6, now);
        Ints(dog, {1}, 7);
        Run(dog);
        for (int s = 1; s <= 15; ++s) {
            // Whole-number counterparts of the pond slots: slot 2 binds kind 202 at 20, -6.
            Ints(sheep, {200 + s, 10 * s, -3 * s});
            Text(sheep, 4, now);
            // Parameters 5 to 9, the last being the _id that picks the slot's row.
            Ints(sheep, {n % 900, 0, 2, 0, s}, 5);
            Run(sheep);
        }
        for (int s = 1; s <= 10; ++s) {
            Ints(fish, {10200 + s, 0, 0});
            Text(fish, 4, now);
            Ints(fish, {0, 0, 0, 0}, 5);
            // The scale is bound as text, unlike the numbers around it.
            Text(fish, 9, "0.85");
            // Parameters 10 to 18: the rank first, n % 10 as food_now at 16, and the slot's _id
            // last.
            Ints(fish, {3, 0, 0, 0, 0, 0, n % 10, 0, s}, 10);
            Run(fish);
        }
        for (int s = 1; s <= 8; ++s) {
            Ints(sell, {200, n % 600, 6000, 4, 10, 1, 0, -1});
            Text(sell, 9, now);
            Ints(sell, {s}, 10);
            Run(sell);
        }
        // The updates become durable here together, so the cost of syncing is paid once per pause
        // and not once per row.
        Run(commit);
    }
};

void BM_PauseSave_PlainSqlite(benchmark::State& state) {
    Player& p = ThePlayer();
    // Opened before the loop, so opening and preparing are left out of the time.
    Plain plain(p.Path());
    int n = 0;
    for (auto _ : state) plain.Save(++n);
    state.SetItemsProcessed(state.iterations() * (4 + 15 + 10 + 8));
}
BENCHMARK(BM_PauseSave_PlainSqlite)->Unit(benchmark::kMicrosecond);

// First run: open the file, create every table and fill every row of a new player.
void BM_FreshInstall(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    // Filled here as well, because a filtered run may reach this bench without the shared player
    // ever being built.
    MasterSave::MstFishList.assign(63, Mst_Fish{});
    MasterSave::MstExFishList.assign(15, Mst_Fish{});
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dir = TempDir("fresh");
        Platform::FileSystem::SetDataRoot(dir);
        Platform::PreferenceStore::Reload();
        UserSave::StatusCoin = -1;
        // A local holder with no game object or engine around it, so the database is opened by the
        // explicit call below.
        ORMAccess holder;
        state.ResumeTiming();

        holder.OpenDatabase();
        // Initialize takes no argument, so the holder has to be in place before it is called.
        UserSave::oRMAccess = &holder;
        UserSave::Initialize();

        state.PauseTiming();
        benchmark::DoNotOptimize(UserSave::StatusCoin);
        // The static pointer would otherwise outlive the local holder, which ends with this
        // iteration.
        UserSave::oRMAccess.Reset();
        // Lets go of the database before its folder is deleted.
        holder.dbManager.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        // The timer has to be running when the iteration ends, since the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FreshInstall)->Unit(benchmark::kMillisecond);

} // namespace

VQ_BENCHMARK_MAIN()
