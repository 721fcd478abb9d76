// The install of a full player's transferred account (parse, checks, one transaction) beside the
// same rows written by plain sqlite3 calls in one transaction; and the ranking screen's per-frame
// step with 100 cards.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "online/RankingItem.h"
#include "online/RankingManager.h"
#include "online/RankingService.h"
#include "online/TakeoverInstall.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "shell/OnlineScreens.h"

namespace {

// Times how a transferred account replaces a player's whole save, at three depths: the full
// install, the parse with its checks, and the bare JSON parse. The shared Player first builds a
// save in UserSave and then writes its lists out into row, so what gets installed is this player's
// own data. The plain bench copies those lists as column values and writes them through a second
// connection to the same file. The ranking bench needs only the engine: it fills a screen with 100
// cards and times that screen's OnFrame.
struct Player {
    std::string dir;
    std::unique_ptr<Platform::Engine> engine;
    ORMAccess* holder = nullptr;
    Morva::WebService::Takeover::Status row;

    Player() {
        Platform::Log::SetEcho(false);
        dir = (std::filesystem::temp_directory_path() / ("vq-bench-takeover-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir);
        // Comes before the preferences, the engine and the holder, so that their files end up in
        // the temporary folder.
        Platform::FileSystem::SetDataRoot(dir);
        Platform::PreferenceStore::Reload();
        engine = std::make_unique<Platform::Engine>();
        MasterSave::MstFishList.assign(63, Mst_Fish{});
        MasterSave::MstExFishList.assign(15, Mst_Fish{});
        ORMAccess::objCreated = false;
        holder = Platform::GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        UserSave::Initialize();
        UserSave::StatusCoin = 12345;
        // The payloads below are written from the UserSave lists as they stand after this call, so
        // it has to come first.
        UserSave::TakeoverSelect();
        row.generateId = "G-BENCH";
        // The lists are matched to the table's members by position, so their order here must
        // follow the struct.
        row.strings[0] = TakeoverPayload::Write(TakeoverListTable{UserSave::UserList, UserSave::UserWoolList,
                                                                  UserSave::UserSheepList, UserSave::UserDogList,
                                                                  UserSave::UserItemsList, UserSave::UserAchieveList});
        row.strings[1] =
            TakeoverPayload::Write(TakeoverListTable2{UserSave::UserAquariumFishList, UserSave::UserAquariumSellList});
        row.strings[2] = TakeoverPayload::Write(TakeoverListTable3{
            UserSave::UserNewDogPictureList, UserSave::UserNewFishPictureList, UserSave::NewUser2List,
            UserSave::ExNewFishPictureList, UserSave::ExAchieveList, UserSave::ExWoolList});
        // The settings travel in a slot of their own. The parse bench and the payload_bytes
        // counter cover slots 0 to 2 only.
        row.strings[3] = TakeoverPayload::BuildSettings();
    }
    ~Player() {
        // Must precede the removal below, so that nothing the engine owns is still using the
        // folder.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Player& ThePlayer() {
    static Player p;
    return p;
}

void BM_TakeoverInstall(benchmark::State& state) {
    Player& p = ThePlayer();
    std::string error;
    for (auto _ : state) {
        // The same row is installed in each iteration; the text in error is used only when Install
        // returns false.
        if (!TakeoverInstall::Install(p.row, error)) state.SkipWithError(error.c_str());
    }
    // The flag is static and outlives this bench, so it is put back to false for those that run
    // after it.
    UserSave::SavesHeld = false;
}
BENCHMARK(BM_TakeoverInstall)->Unit(benchmark::kMillisecond);

// The parse and the checks alone, to see where an install spends its time.
void BM_TakeoverCheckOnly(benchmark::State& state) {
    Player& p = ThePlayer();
    std::string error;
    for (auto _ : state) {
        // New tables in each iteration, so Check starts from empty lists. Building and destroying
        // them is part of the measured time.
        TakeoverListTable t1;
        TakeoverListTable2 t2;
        TakeoverListTable3 t3;
        // Keeps the compiler from dropping a call whose result nothing else uses.
        benchmark::DoNotOptimize(TakeoverInstall::Check(p.row, t1, t2, t3, error));
    }
    state.counters["payload_bytes"] = static_cast<double>(p.row.strings[0].size() + p.row.strings[1].size() +
                                                          p.row.strings[2].size());
}
BENCHMARK(BM_TakeoverCheckOnly)->Unit(benchmark::kMillisecond);

void BM_TakeoverJsonParseOnly(benchmark::State& state) {
    Player& p = ThePlayer();
    // Each parsed tree is freed inside the loop, so the time covers its release as well. Text that
    // is not valid JSON would throw here.
    for (auto _ : state)
        for (int k = 0; k < 3; ++k) benchmark::DoNotOptimize(nlohmann::json::parse(p.row.strings[static_cast<size_t>(k)]));
}
BENCHMARK(BM_TakeoverJsonParseOnly)->Unit(benchmark::kMillisecond);

// One table's rows as positional values, and its insert.
struct PlainTable {
    std::string table;
    int columns = 0;
    // One inner vector per row, with its values in column order. The insert names no columns, so
    // that order must be the table's own.
    std::vector<std::vector<Platform::FieldValue>> rows;
};

// Row has to offer Table, ColumnCount and Fields(), whose entries each read one column through
// get. The values are copied, so the timed loop does not go back to the UserSave lists.
template <class Row>
PlainTable Rows(const std::vector<Row>& list) {
    PlainTable t{Row::Table, Row::ColumnCount, {}};
    for (const Row& r : list) {
        std::vector<Platform::FieldValue> values;
        for (int c = 0; c < Row::ColumnCount; ++c) values.push_back(Row::Fields()[static_cast<size_t>(c)].get(r));
        t.rows.push_back(std::move(values));
    }
    return t;
}

void BM_TakeoverInstall_PlainSqlite(benchmark::State& state) {
    Player& p = ThePlayer();
    // The same fourteen lists that the three payloads carry, copied before the timer starts. The
    // settings and the JSON work have no counterpart here.
    const std::vector<PlainTable> tables{
        Rows(UserSave::UserList),          Rows(UserSave::UserWoolList),         Rows(UserSave::UserSheepList),
        Rows(UserSave::UserDogList),       Rows(UserSave::UserItemsList),        Rows(UserSave::UserAchieveList),
        Rows(UserSave::UserAquariumFishList), Rows(UserSave::UserAquariumSellList),
        Rows(UserSave::UserNewDogPictureList), Rows(UserSave::UserNewFishPictureList), Rows(UserSave::NewUser2List),
        Rows(UserSave::ExNewFishPictureList), Rows(UserSave::ExAchieveList),     Rows(UserSave::ExWoolList)};
    sqlite3* db = nullptr;
    sqlite3_open(p.holder->DatabasePath().c_str(), &db);
    // The durability the game's own connection runs at (WAL, synchronous=FULL), so both commits sync.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    // One index ties these together: del[k] and ins[k] belong to tables[k].
    std::vector<sqlite3_stmt*> del, ins;
    for (const auto& t : tables) {
        sqlite3_stmt* d = nullptr;
        sqlite3_stmt* i = nullptr;
        sqlite3_prepare_v2(db, (" DELETE FROM " + t.table).c_str(), -1, &d, nullptr);
        std::string sql = " INSERT INTO " + t.table + " VALUES(";
        // Puts a comma before each mark but the first, so three columns give VALUES(?, ?, ?).
        for (int c = 0; c < t.columns; ++c) sql += c ? ", ?" : "?";
        sqlite3_prepare_v2(db, (sql + ")").c_str(), -1, &i, nullptr);
        del.push_back(d);
        ins.push_back(i);
    }
    for (auto _ : state) {
        // One transaction spans all the tables; without it each insert would commit and sync on
        // its own.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (size_t k = 0; k < tables.size(); ++k) {
            // The table is emptied first, because the previous iteration left the same rows in it.
            // A table with no rows to insert gets just this delete.
            sqlite3_step(del[k]);
            sqlite3_reset(del[k]);
            for (const auto& values : tables[k].rows) {
                for (size_t c = 0; c < values.size(); ++c) {
                    // SQLite counts parameters from 1, the vector from 0.
                    const int at = static_cast<int>(c) + 1;
                    // The type held in the variant picks the bind call, and whatever is not an
                    // integer, text or double becomes NULL. Text is bound without a copy, which
                    // holds because tables is const and outlives the statements.
                    if (auto* n = std::get_if<std::int64_t>(&values[c])) sqlite3_bind_int64(ins[k], at, *n);
                    else if (auto* s = std::get_if<std::string>(&values[c]))
                        sqlite3_bind_text(ins[k], at, s->c_str(), static_cast<int>(s->size()), SQLITE_STATIC);
                    else if (auto* f = std::get_if<double>(&values[c])) sqlite3_bind_double(ins[k], at, *f);
                    else sqlite3_bind_null(ins[k], at);
                }
                sqlite3_step(ins[k]);
                // A statement that has been stepped must be reset before it takes new values. Each
                // row binds all its columns, so nothing carries over from the row before.
                sqlite3_reset(ins[k]);
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Finalised before the close, which SQLite refuses while statements remain.
    for (auto* s : del) sqlite3_finalize(s);
    for (auto* s : ins) sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_TakeoverInstall_PlainSqlite)->Unit(benchmark::kMillisecond);

void BM_RankingFrameStep100Cards(benchmark::State& state) {
    // Called so that an engine exists before the UI root is made; the player itself is not used.
    Player& p = ThePlayer();
    (void)p;
    Platform::GameObject* ui = Platform::CreateUIRoot();
    RankingManager* screen = OnlineScreens::BuildRanking(ui, 0, 0);
    auto reply = std::make_shared<Morva::WebService::Ranking>();
    // The list has to be made present before rows can be added to it.
    reply->list.emplace();
    for (int i = 0; i < 100; ++i) {
        Morva::WebService::Ranking::Status s;
        s.generateId = "P" + std::to_string(i);
        s.countryCode = i % 2 ? "jp" : "us";
        s.userName = "N" + std::to_string(i);
        // Scores fall from 1000 at i = 0 to 901 at i = 99, so the reply arrives in order and
        // without ties.
        s.daily = 1000 - i;
        reply->list->push_back(s);
    }
    screen->gameObject()->SetActive(true);
    // Drops calls the screen has scheduled, so that the reply handed over below is what it shows.
    screen->CancelInvoke();
    screen->GenerateItem(RankingManager::DayType::Daily);
    // The serial is read after GenerateItem, so the reply carries the number that is current by
    // then.
    screen->ShowReply(screen->LatestSerial(), reply);
    // Guards the measurement: with fewer cards the step would look cheaper than the bench's name
    // says.
    if (screen->Items().size() != 100) state.SkipWithError("the screen did not make 100 cards");
    for (auto _ : state) screen->OnFrame();
}
BENCHMARK(BM_RankingFrameStep100Cards)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
