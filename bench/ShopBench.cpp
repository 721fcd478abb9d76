// The shops' saves beside the same rows written with plain sqlite3 calls (WAL, synchronous=FULL,
// one transaction each): a diamond pack, a placement purchase and a store product's grant.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "aquarium/PurchaseGrantTable.h"
#include "aquarium/ShopCommit.h"
#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/TimeCustom.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Sqlite.h"

namespace {

// Times three shop saves twice: through the game's own save code, and as prepared sqlite3
// statements on the same database file. The first call of ThePlayer builds one engine, data folder
// and database holder, and all the benches here share them, so what one bench leaves in the save
// is what the next one starts from. The benches ending in Shop go through ShopCommit or
// PurchaseGrantTable, while those ending in PlainSqlite open a second connection in Plain at the
// path the holder reports. Purchases and grant records would pile up, so they are deleted again
// while the timer is paused.
struct Player {
    std::string dir;
    std::unique_ptr<Platform::Engine> engine;
    ORMAccess* holder = nullptr;
    Player() {
        Platform::Log::SetEcho(false);
        // The process id gives two runs at the same time a folder each, and the destructor removes
        // the whole folder.
        dir = (std::filesystem::temp_directory_path() / ("vq-bench-shop-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        // Set before the preferences, the engine and the holder, so that what they read and write
        // under the data root lands in the temporary folder.
        Platform::FileSystem::SetDataRoot(dir);
        Platform::PreferenceStore::Reload();
        engine = std::make_unique<Platform::Engine>();
        // Filled before Initialize. The entries are default-built, so only the list sizes tell
        // these from empty lists.
        MasterSave::MstFishList.assign(63, Mst_Fish{});
        MasterSave::MstExFishList.assign(15, Mst_Fish{});
        // A static flag outlives any one holder, so it is put back by hand before a holder is
        // made.
        ORMAccess::objCreated = false;
        holder = Platform::GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        UserSave::Initialize();
        // The benches subtract from both balances and never reset them. At 300 coins a purchase
        // this lasts for over 3.3 million iterations, and int02 at 10 a pack for 100 million.
        UserSave::StatusCoin = 1000000000;
        UserSave::NewUser2List[0].int02 = 1000000000;
    }
    ~Player() {
        // The engine goes first, so that what it owns is done with the files before the folder is
        // deleted.
        engine.reset();
        // With an error_code a failed removal is reported there and does not throw out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Player& ThePlayer() {
    // Built on the first call. Each bench makes that call ahead of its loop, so the set-up is not
    // timed.
    static Player p;
    return p;
}

// A diamond pack: drops paid, growth agents given, the player row and the currency record saved.
void BM_DiamondPack_Shop(benchmark::State& state) {
    ThePlayer();
    for (auto _ : state) {
        // Payment and goods sit in one lambda and so reach ShopCommit::Run as one purchase, with
        // Apply's result as the lambda's own.
        ShopCommit::Run([] {
            UserSave::NewUser2List[0].int02 -= 10;
            return PurchaseGrantTable::Apply(6);
        });
    }
}
BENCHMARK(BM_DiamondPack_Shop)->Unit(benchmark::kMicrosecond);

// A placement purchase: coins paid, the item row added, the player row saved.
void BM_PlacementPurchase_Shop(benchmark::State& state) {
    Player& p = ThePlayer();
    for (auto _ : state) {
        ShopCommit::Run([] {
            UserSave::StatusCoin -= 300;
            UserSave::BuyItems(9, 900);
            return true;
        });
        // The added row is taken out after each purchase. Otherwise the table would grow and later
        // iterations would be timed against more rows than early ones.
        state.PauseTiming();
        p.holder->dbManager->Execute("DELETE FROM tbl_user_items WHERE category_id = 9");
        // The delete goes straight to the database, so the list in memory has to be read again to
        // lose the row too.
        UserSave::UserItemsList = p.holder->GetUserItems();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlacementPurchase_Shop)->Unit(benchmark::kMicrosecond);

// A store product's grant: the look-up of its transaction id, the goods, the saved rows and the
// transaction's record (the preference flush that follows is timed apart below).
void BM_ProductGrant_Shop(benchmark::State& state) {
    Player& p = ThePlayer();
    long long n = 0;
    for (auto _ : state) {
        // The counter gives each iteration of the loop its own transaction id: DS-bench-1,
        // DS-bench-2 and so on.
        PurchaseGrantTable::GrantRows(20, "DS-bench-" + std::to_string(++n), "brindletoft_diamond_1");
        // Emptied at n = 256, 512 and so on. That keeps the table small, while the cost of pausing
        // the timer falls on one iteration in 256.
        if (n % 256 == 0) {
            state.PauseTiming();
            p.holder->dbManager->Execute("DELETE FROM tbl_purchase_granted");
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ProductGrant_Shop)->Unit(benchmark::kMicrosecond);

// The whole grant, the preference flush to disk included.
void BM_ProductGrantWithFlush_Shop(benchmark::State& state) {
    Player& p = ThePlayer();
    long long n = 0;
    for (auto _ : state) {
        // The DS-flush- prefix keeps these ids apart from those of the bench above, which records
        // into the same table.
        PurchaseGrantTable::Grant(20, "DS-flush-" + std::to_string(++n), "brindletoft_diamond_1");
        if (n % 256 == 0) {
            state.PauseTiming();
            p.holder->dbManager->Execute("DELETE FROM tbl_purchase_granted");
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ProductGrantWithFlush_Shop)->Unit(benchmark::kMicrosecond);

// The same rows by hand.
struct Plain {
    sqlite3* db = nullptr;
    sqlite3_stmt *begin, *commit, *user, *cur, *maxId, *insertItem, *items, *granted, *insertGranted;
    // The file at path must already hold the tables, since a statement can only be prepared
    // against tables that exist. The benches see to that by taking the path from ThePlayer.
    explicit Plain(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        // WAL mode is stored in the file, but synchronous belongs to the connection, so it has to
        // be set on this one for its commits to sync.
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
        // Selects every _id, and Run steps through them all, so the cost grows with the number of
        // items.
        maxId = Prep("SELECT _id FROM tbl_user_items");
        // Category 9 and item 900 match the BuyItems call above, and the bench's clean-up finds
        // the row by that category.
        insertItem = Prep("INSERT INTO tbl_user_items (_id, category_id, item_id, user_item_name, position_x, "
                          "position_y, item_param01) VALUES (?, 9, 900, '', 0, 0, 0)");
        items = Prep("SELECT * FROM tbl_user_items");
        granted = Prep("SELECT transaction_id FROM tbl_purchase_granted WHERE transaction_id = ?");
        insertGranted = Prep("INSERT INTO tbl_purchase_granted (transaction_id, product_id, insert_time) VALUES (?, ?, ?)");
    }
    ~Plain() {
        // Statements are finalised before the close, because sqlite3_close refuses to close a
        // connection that still has some.
        for (auto* s : {begin, commit, user, cur, maxId, insertItem, items, granted, insertGranted}) sqlite3_finalize(s);
        sqlite3_close(db);
    }
    sqlite3_stmt* Prep(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
    static void Run(sqlite3_stmt* s) {
        // Steps for as long as rows come back, so a SELECT is read to its end and a write is done
        // after one step. The rows themselves are dropped.
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        // Makes the statement ready to be bound and run again. Bound values survive a reset until
        // they are replaced.
        sqlite3_reset(s);
    }
    static void Text(sqlite3_stmt* s, int at, const std::string& t) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so a temporary string such as the one
        // made from "" may go once the call returns.
        sqlite3_bind_text(s, at, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    // Expects an open transaction, as all three callers provide. Without one each of the two
    // updates would commit and sync by itself.
    void PlayerRows(int n, const std::string& now) {
        // The first parameter, the coins, takes n and so changes from one iteration to the next;
        // parameters 2 to 13 take 1.
        for (int k = 1; k <= 13; ++k) sqlite3_bind_int(user, k, k == 1 ? n : 1);
        Text(user, 14, now);
        Run(user);
        sqlite3_bind_int(cur, 1, 0);
        Text(cur, 2, "");
        for (int k = 3; k <= 14; ++k) sqlite3_bind_int(cur, k, k == 15 ? n : 0);
        for (int k = 15; k <= 17; ++k) Text(cur, k, "");
        Text(cur, 18, now);
        Text(cur, 19, now);
        // The last parameter is the _id of the where clause, so only row 1 is updated.
        sqlite3_bind_int(cur, 20, 1);
        Run(cur);
    }
    [[gnu::noinline]] void Pack(int n) {
        const std::string now = Morva::TimeCustom::DbTimeStamp(Platform::WallClock::LocalNow());
        Run(begin);
        PlayerRows(n, now);
        Run(commit);
    }
    [[gnu::noinline]] void Placement(int n) {
        const std::string now = Morva::TimeCustom::DbTimeStamp(Platform::WallClock::LocalNow());
        Run(begin);
        Run(maxId);
        // The id is chosen here and not taken from the rows just read: n = 1 gives 1001. The bench
        // deletes the row after each iteration, so an id is free again when n starts over.
        sqlite3_bind_int(insertItem, 1, 1000 + n);
        Run(insertItem);
        Run(items);
        PlayerRows(n, now);
        Run(commit);
    }
    [[gnu::noinline]] void Grant(long long n) {
        const std::string now = Morva::TimeCustom::DbTimeStamp(Platform::WallClock::LocalNow());
        const std::string id = "DS-plain-" + std::to_string(n);
        Run(begin);
        Text(granted, 1, id);
        // Run for its cost alone, since the row it may find is dropped.
        Run(granted);
        PlayerRows(static_cast<int>(n), now);
        Text(insertGranted, 1, id);
        Text(insertGranted, 2, "brindletoft_diamond_1");
        Text(insertGranted, 3, now);
        Run(insertGranted);
        Run(commit);
    }
};

void BM_DiamondPack_PlainSqlite(benchmark::State& state) {
    // The connection opens before the loop and closes when the bench returns, so neither is timed.
    Plain plain(ThePlayer().holder->DatabasePath());
    int n = 0;
    for (auto _ : state) plain.Pack(++n);
}
BENCHMARK(BM_DiamondPack_PlainSqlite)->Unit(benchmark::kMicrosecond);

void BM_PlacementPurchase_PlainSqlite(benchmark::State& state) {
    Plain plain(ThePlayer().holder->DatabasePath());
    int n = 0;
    for (auto _ : state) {
        plain.Placement(++n);
        state.PauseTiming();
        // Only the table needs clearing here, because Placement never touches the list in memory.
        sqlite3_exec(plain.db, "DELETE FROM tbl_user_items WHERE category_id = 9", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlacementPurchase_PlainSqlite)->Unit(benchmark::kMicrosecond);

void BM_ProductGrant_PlainSqlite(benchmark::State& state) {
    Plain plain(ThePlayer().holder->DatabasePath());
    long long n = 0;
    for (auto _ : state) {
        plain.Grant(++n);
        if (n % 256 == 0) {
            state.PauseTiming();
            sqlite3_exec(plain.db, "DELETE FROM tbl_purchase_granted", nullptr, nullptr, nullptr);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ProductGrant_PlainSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

VQ_BENCHMARK_MAIN()
