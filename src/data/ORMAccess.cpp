/*
 * Keeps the player's save in one SQLite file: opens it, replaces it when it is damaged, creates
 * the tables, and reads, seeds, updates, empties and imports their rows. OnCreated opens the
 * database with its base tables; TblItemAddNew has to run before the methods of the newer tables
 * can find them. Each row type supplies its table name, column count and field list, and the
 * shared templates turn these into statements bound by position. The methods share dbManager,
 * which is null when opening failed; they then do nothing or return an empty result. SQLite errors
 * in ordinary reads and writes go up to the caller.
 */
#include "data/ORMAccess.h"

#include "data/StorageStatus.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "framework/Utility.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Sqlite.h"
#include "progression/PictureBookManager.h"

using Platform::FieldValue;

namespace {

// Picks the 64-bit integer alternative of the variant explicitly, the same one that integer
// results are read back from with get_if. Brace initialisation is allowed here because widening an
// int loses nothing.
FieldValue I(int v) { return std::int64_t{v}; }

// The statements every table shares, built from its name and column count.
struct TableSql {
    std::string selectAll, selectById, insert, deleteAll;
};

// For "tbl_user_wool" with 5 columns the insert becomes " INSERT INTO tbl_user_wool VALUES(?, ?,
// ?, ?, ?);". The table name is pasted into the text because SQLite binds values only, so it has
// to come from the row types and not from data.
TableSql MakeSql(const std::string& table, int columns) {
    TableSql s;
    s.selectAll = " SELECT * FROM " + table;
    s.selectById = " SELECT * FROM " + table + " where _id = ?";
    // The items table's check has always carried a trailing blank.
    if (table == "tbl_user_items") s.selectById += " ";
    // No column list is given, so values land by position. The row type's field order and column
    // count must match the CREATE TABLE text exactly, or the insert fails or fills the wrong
    // columns.
    s.insert = " INSERT INTO " + table + " VALUES(";
    for (int c = 0; c < columns; ++c) s.insert += c == 0 ? "?" : ", ?";
    s.insert += ");";
    s.deleteAll = " DELETE FROM " + table + ";";
    return s;
}

template <class Row>
const TableSql& SqlOf() {
    // Each row type gets its own static, built on the first call and kept until the program ends,
    // so the returned reference stays valid and the strings are not put together again for every
    // query.
    static const TableSql s = MakeSql(Row::Table, Row::ColumnCount);
    return s;
}

// The stored columns of a row, in storage order.
template <class Row>
std::vector<FieldValue> ColumnValues(const Row& row) {
    // The index into Fields() is the column's position in the table. InsertRow and UpdateValues
    // both depend on this order.
    const auto& fields = Row::Fields();
    std::vector<FieldValue> v;
    v.reserve(Row::ColumnCount);
    for (int c = 0; c < Row::ColumnCount; ++c) v.push_back(fields[static_cast<size_t>(c)].get(row));
    return v;
}

// For the whole-row updates: every column from the second to the one before update_time,
// then now for update_time, then the row's _id.
template <class Row>
std::vector<FieldValue> UpdateValues(const Row& row) {
    // tbl_new_dog_picture has 12 columns: dropping _id leaves 11 values, the last one becomes the
    // current time, and the row's _id is added as the 12th for the where clause. This fits only
    // tables whose last column is update_time. In tbl_aquarium_fish the last column is food_max,
    // so that table has its own value list in UpdateAquariumFish.
    auto v = ColumnValues(row);
    v.erase(v.begin());
    v.back() = ORMAccess::Now();
    v.push_back(I(row._id));
    return v;
}

// The six tables of the first release, declared in the style of the later ones.
const char* const BaseTables[] = {
    "CREATE TABLE IF NOT EXISTS [tbl_user] ([_id] INTEGER NOT NULL,[user_id] VARCHAR(20),[user_device_id] "
    "VARCHAR(20),[user_country_code] VARCHAR(20),[user_name] VARCHAR(20),[user_current_coin] INTEGER NOT NULL,"
    "[user_current_cash] INTEGER NOT NULL,[user_current_experi] INTEGER NOT NULL,[user_current_level] INTEGER NOT "
    "NULL,[user_current_param05] INTEGER NOT NULL,[user_current_param06] INTEGER NOT NULL,[user_current_param07] "
    "INTEGER NOT NULL,[user_current_param08] INTEGER NOT NULL,[user_current_param09] INTEGER NOT NULL,"
    "[user_current_param10] INTEGER NOT NULL,[user_current_param11] INTEGER NOT NULL,[user_current_param12] INTEGER "
    "NOT NULL,[user_current_param13] INTEGER NOT NULL,[user_current_param14] INTEGER NOT NULL,"
    "[user_current_wool_num] INTEGER NOT NULL,[user_total_play_time] INTEGER NOT NULL,[user_insert_time] "
    "VARCHAR(20),[user_update_time] VARCHAR(20))",
    "CREATE TABLE IF NOT EXISTS [tbl_user_wool] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,[sheard_count] "
    "INTEGER NOT NULL,[insert_time] VARCHAR(20),[update_time] VARCHAR(20))",
    "CREATE TABLE IF NOT EXISTS [tbl_user_sheep] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,[sheep_name] "
    "VARCHAR(20),[position_x] INTEGER NOT NULL,[position_y] INTEGER NOT NULL,[direction_id] INTEGER NOT NULL,"
    "[reset_date_time] VARCHAR(20),[time_to_grow] INTEGER NOT NULL,[time_to_grow_max] INTEGER NOT NULL,[sheard_flag] "
    "INTEGER NOT NULL,[sheard_count] INTEGER NOT NULL,[insert_time] VARCHAR(20),[update_time] VARCHAR(20))",
    "CREATE TABLE IF NOT EXISTS [tbl_user_dog] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,[dog_name] "
    "VARCHAR(20),[position_x] INTEGER NOT NULL,[position_y] INTEGER NOT NULL,[direction_id] INTEGER NOT NULL,"
    "[aizyuo_do] INTEGER NOT NULL,[stroked_count] INTEGER NOT NULL,[insert_time] VARCHAR(20),[update_time] "
    "VARCHAR(20))",
    "CREATE TABLE IF NOT EXISTS [tbl_user_items] ([_id] INTEGER NOT NULL,[category_id] INTEGER NOT NULL,[item_id] "
    "INTEGER NOT NULL,[user_item_name] VARCHAR(20),[position_x] INTEGER NOT NULL,[position_y] INTEGER NOT NULL,"
    "[direction_id] INTEGER NOT NULL,[is_new] INTEGER NOT NULL,[current_num] INTEGER NOT NULL,[item_param01] INTEGER "
    "NOT NULL,[item_param_02] INTEGER NOT NULL,[item_param_03] INTEGER NOT NULL,[item_param_04] INTEGER NOT NULL,"
    "[item_param_05] INTEGER NOT NULL,[item_param_06] INTEGER NOT NULL,[item_param_07] INTEGER NOT NULL,"
    "[item_param_08] INTEGER NOT NULL,[item_param_09] INTEGER NOT NULL,[item_param_10] INTEGER NOT NULL,"
    "[insert_Time] VARCHAR(20),[update_time] VARCHAR(20))",
    "CREATE TABLE IF NOT EXISTS [tbl_user_achieve] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,[is_clear] "
    "INTEGER NOT NULL,[is_lock] INTEGER NOT NULL,[insert_time] VARCHAR(20),[update_time] VARCHAR(20))",
    // The framework's template tables.
    "CREATE TABLE IF NOT EXISTS [Tbl_Score] ([Score] INTEGER NOT NULL,[Name] VARCHAR(20),[CountryCode] VARCHAR(20),"
    "[InsertTime] VARCHAR(20))",
    "CREATE TABLE IF NOT EXISTS [Tbl_Stage] ([Game_Mode] INTEGER NOT NULL,[Stage_Id] INTEGER NOT NULL,[Stage_Data] "
    "INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS [Tbl_Data_Int] ([Id] INTEGER NOT NULL,[Data] INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS [Tbl_Data_Str] ([Id] INTEGER NOT NULL,[Data] VARCHAR(20))",
    "CREATE TABLE IF NOT EXISTS [Tbl_User_Item] ([category_id] INTEGER NOT NULL,[item_id] INTEGER NOT NULL,"
    "[use_flag] INTEGER NOT NULL,[name] VARCHAR(20),[state01] INTEGER NOT NULL,[state02] INTEGER NOT NULL,[state03] "
    "INTEGER NOT NULL,[state04] INTEGER NOT NULL,[state05] INTEGER NOT NULL)",
};

} // namespace

// The tables the upgrade adds, in the order it adds them.
const std::vector<ORMAccess::UpgradeTable>& ORMAccess::UpgradeTables() {
    // Each entry pairs a table name with the member function that creates it. Both the upgrade and
    // the repair of a damaged file go through this list, so a new table needs just one entry here.
    // The create statements have no IF NOT EXISTS, which is why both users ask HasTable before
    // calling them.
    static const std::vector<UpgradeTable> tables = {
        {"tbl_aquarium_fish", &ORMAccess::CreateTblCreateAquariumFish},
        {"tbl_aquarium_sell", &ORMAccess::CreateTblCreateAquariumSell},
        {"tbl_new_fish_picture", &ORMAccess::CreateTblNewFishPicture},
        {"tbl_new_dog_picture", &ORMAccess::CreateTblNewDogPicture},
        {"tbl_new_user_2", &ORMAccess::CreateTblNewUser2},
        {"tbl_ex_achieve", &ORMAccess::CreateTblExAchieve},
        {"tbl_ex_wool", &ORMAccess::CreateTblExWool},
        {"tbl_ex_new_fish_picture", &ORMAccess::CreateTblExNewFishPicture},
        {"tbl_purchase_granted", &ORMAccess::CreateTblPurchaseGranted},
        {"tbl_present_granted", &ORMAccess::CreateTblPresentGranted},
    };
    return tables;
}

ORMAccess::ORMAccess() = default;
ORMAccess::~ORMAccess() = default;

// A save stamps dozens of rows within the same second: the text is formatted once per second.
std::string ORMAccess::Stamp(const Platform::DateTime& d) {
    // The cache is plain static state shared by all callers and has no lock, so calls have to stay
    // on one thread.
    static Platform::DateTime last{};
    static std::string text;
    // The empty text stands for the first call, when last holds no real time yet. All six parts
    // are compared because equal seconds alone prove nothing: 12:00:05 and 12:01:05 differ only in
    // the minute. Anything finer than a second does not lead to a new text.
    if (text.empty() || d.second != last.second || d.minute != last.minute || d.hour != last.hour ||
        d.day != last.day || d.month != last.month || d.year != last.year) {
        text = Morva::TimeCustom::DbTimeStamp(d);
        last = d;
    }
    return text;
}

// Local wall-clock time, so stored stamps follow the device's clock and time zone and can go
// backwards when either is changed.
std::string ORMAccess::Now() { return Stamp(Platform::WallClock::LocalNow()); }

// The first object survives scene changes, opens the database and publishes itself through
// UserSave::oRMAccess. Once objCreated is set, a further object is destroyed before it can open
// the file a second time or replace that pointer. The pointer is published even when opening
// fails; the methods behind it then see a null dbManager.
void ORMAccess::OnCreated() {
    if (objCreated) {
        Platform::Engine::Destroy(gameObject());
        return;
    }
    Platform::Engine::DontDestroyOnLoad(gameObject());
    objCreated = true;
    OpenDatabase();
    UserSave::oRMAccess = this;
}

std::string ORMAccess::DatabaseFolder() {
    return Platform::FileSystem::Join(Platform::FileSystem::DataRoot(), "databases");
}

std::string ORMAccess::DatabasePath() const { return Platform::FileSystem::Join(DatabaseFolder(), databaseName); }

bool ORMAccess::OpenDatabase() { return OpenDatabase(DatabasePath()); }

bool ORMAccess::OpenDatabase(const std::string& path) {
    // Closes an earlier connection first. From here each failing return leaves dbManager null,
    // which is how the other methods recognise a database that is not open.
    dbManager.reset();
    const std::string folder = Platform::FileSystem::Parent(path);
    // SQLite creates a missing database file but not a missing folder. A bare file name has no
    // parent folder, so there is nothing to create for it.
    if (!folder.empty() && !Platform::FileSystem::CreateDirectories(folder)) {
        Debug::LogError("User database folder cannot be created: " + folder);
        return false;
    }
    // Empty on the first pass. On the second it holds the name of the damaged file that was moved
    // away, and so also tells that there are rows to bring over.
    std::string kept;
    // The first pass opens the file that is there. Only damage leads to the second pass, which
    // starts with a new file at the same path; damage there too ends in failure, so the loop
    // cannot go on replacing files.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool damaged = false;
        try {
            auto db = std::make_unique<Platform::SqliteConnection>(path);
            // quick_check answers with the single text "ok" for a sound file and with a
            // description of the problems otherwise. It can also throw on a badly damaged file, so
            // damage reaches the code below by two ways: through a different answer or through the
            // catch.
            auto check = db->QueryScalar("PRAGMA quick_check");
            if (auto* text = std::get_if<std::string>(&check); text && *text == "ok") {
                // WAL: a killed process leaves the last committed save whole. FULL: a commit is
                // on the disk before the game goes on (a grant before the store is told).
                db->Execute("PRAGMA journal_mode=WAL");
                db->Execute("PRAGMA synchronous=FULL");
                // The member has to be set before the next two calls, since both work through
                // dbManager. If creating the tables throws, the catch below closes the connection
                // again.
                dbManager = std::move(db);
                CreateBaseTables();
                // The base tables exist by now, so their rows have a place to go. A failed copy is
                // logged inside and does not fail the open: the player then starts with empty
                // tables.
                if (!kept.empty()) CopyReadableRows(kept);
                return true;
            }
            // The local connection closes at the end of this block, before the file is moved. An
            // open connection could hold on to the file or still write to it.
            damaged = true;
        } catch (const Platform::SqliteError& e) {
            dbManager.reset();
            // Other errors, such as a locked file or missing access, say nothing about the
            // content. The file stays where it is, so a good save is not replaced by an empty one
            // and a later start can try again.
            if (!e.IsDamagedFile()) {
                Debug::LogError(std::string("User database cannot be opened: ") + e.what());
                return false;
            }
            damaged = true;
        }
        if (!damaged || attempt > 0) break;
        // Moving the file keeps its rows for the copy and frees the path for a new one. When the
        // move fails the method gives up, because a second pass would only open the same damaged
        // file again.
        kept = Platform::FileSystem::KeepAside(path);
        if (kept.empty()) {
            Debug::LogError("User database " + path + " is damaged and cannot be moved aside");
            return false;
        }
        // The write-ahead log belongs to the damaged file; the shared-memory index is rebuilt.
        if (Platform::FileSystem::Exists(path + "-wal")) Platform::FileSystem::Rename(path + "-wal", kept + "-wal");
        Platform::FileSystem::Remove(path + "-shm");
        Debug::LogError("User database " + path + " is damaged: kept aside as " + kept +
                        ", starting a new one with the rows that still read");
    }
    Debug::LogError("User database cannot be opened: " + path);
    return false;
}

namespace {
// The _id columns of the small player tables stay far below this; a larger rowid in a
// damaged file is a damaged number, and its table is read by a plain scan instead.
constexpr std::int64_t MaxProbedRowid = 100000;

// Identifiers cannot be bound as parameters, so they go into the text. The brackets let SQLite
// accept names that are also keywords.
std::string Quoted(const std::string& name) { return "[" + name + "]"; }
} // namespace

// The readable rows of a damaged file, table by table, into the new database: each row is
// read on its own, so one damaged page costs only the rows on it. Tables the game does not
// know are left behind; the upgrade later adds what is still missing.
void ORMAccess::CopyReadableRows(const std::string& damagedPath) {
    // These totals feed the final log line only; they take no part in deciding whether the copy is
    // kept.
    int copied = 0, skipped = 0, tablesLost = 0;
    std::string detail;
    try {
        // Opened for writing although only reads follow: the kept file may be in WAL mode, and
        // SQLite then has to build a new -shm index beside it before it can read the committed
        // pages in the -wal file.
        Platform::SqliteConnection old(damagedPath, Platform::SqliteOpenMode::ReadWrite);
        std::vector<std::string> tables;
        // The names are collected before any table is touched, so that a damaged table cannot
        // break off the listing. If this list itself cannot be read, the outer catch ends the
        // copy.
        old.ForEachRow(" SELECT name FROM sqlite_master WHERE type = 'table'", {},
                       [&](const Platform::SqliteRowView& row) {
                           auto v = row.Value(0);
                           if (auto* n = std::get_if<std::string>(&v)) tables.push_back(*n);
                           return true;
                       });
        // One transaction spans all tables, so the new file gets either everything that could be
        // read or nothing. It also avoids a separate disk sync for each row, which
        // synchronous=FULL would otherwise cost.
        Platform::SqliteTransaction tx(*dbManager);
        for (const std::string& table : tables) {
            // Base tables were created by OpenDatabase, so a missing one is either a table of the
            // upgrade list, created here on the spot, or one the game does not know. If the old
            // file has tbl_ex_wool, it is created now and filled below; TblItemAddNew later finds
            // it present and passes over it.
            if (!HasTable(table)) {
                bool known = false;
                for (const UpgradeTable& t : UpgradeTables())
                    if (table == t.name) {
                        (this->*t.create)();
                        known = true;
                    }
                if (!known) continue;
            }
            int tableCopied = 0, tableSkipped = 0;
            try {
                std::vector<std::string> columns;
                const auto info = old.QueryRows(" SELECT name FROM pragma_table_info(?)", {table});
                for (const auto& row : info.rows)
                    if (auto* n = std::get_if<std::string>(&row.front())) columns.push_back(*n);
                std::string names, marks;
                // For the columns _id and type_id this gives names "[_id], [type_id]" and marks
                // "?, ?". The same names serve the select and the insert, so cell n of a row read
                // always belongs to mark n.
                for (const auto& c : columns) {
                    names += (names.empty() ? "" : ", ") + Quoted(c);
                    marks += marks.empty() ? "?" : ", ?";
                }
                const std::string select = " SELECT " + names + " FROM " + Quoted(table) + " WHERE rowid = ?";
                const std::string insert = " INSERT INTO " + Quoted(table) + " (" + names + ") VALUES(" + marks + ")";
                // Counts after the insert, so a row whose insert throws is not reported as copied.
                auto copyRow = [&](const std::vector<Platform::FieldValue>& cells) {
                    dbManager->Execute(insert, cells);
                    ++tableCopied;
                };
                // max(rowid) of an empty table is NULL and not an integer, so last stays 0 and the
                // probing loop below does not run at all.
                std::int64_t last = 0;
                try {
                    // The rowid is SQLite's own row number. _id is not declared as a primary key
                    // in these tables, so the two may differ, and it is the rowid that each row
                    // can be looked up by directly.
                    auto top = old.QueryScalar(" SELECT max(rowid) FROM " + Quoted(table));
                    if (auto* n = std::get_if<std::int64_t>(&top)) last = *n;
                } catch (const Platform::SqliteError&) {
                    last = MaxProbedRowid + 1;  // unknown: scan below
                }
                // Probes each number from 1 to last with its own query. With rowids 1, 2 and 5
                // that makes five lookups and three copies; the gaps at 3 and 4 return no row and
                // are not counted as skipped.
                if (last <= MaxProbedRowid) {
                    for (std::int64_t id = 1; id <= last; ++id) {
                        try {
                            auto rows = old.QueryRows(select, {id});
                            if (!rows.rows.empty()) copyRow(rows.rows.front());
                        } catch (const Platform::SqliteError& e) {
                            // Only damage to the old file may cost a single row. Other errors,
                            // such as a column the new table lacks or a full disk, would hit
                            // further rows too, so they leave all loops and end the whole copy
                            // without a commit.
                            if (!e.IsDamagedFile()) throw;
                            ++tableSkipped;
                        }
                    }
                } else {
                    // A scan cannot step over a damaged page: it stops there. Rows copied before
                    // that point are kept, and the whole rest counts as one skipped stretch,
                    // however many rows it held.
                    try {
                        old.ForEachRow(" SELECT " + names + " FROM " + Quoted(table), {},
                                       [&](const Platform::SqliteRowView& row) {
                                           std::vector<Platform::FieldValue> cells;
                                           for (int c = 0; c < row.ColumnCount(); ++c) cells.push_back(row.Value(c));
                                           copyRow(cells);
                                           return true;
                                       });
                    } catch (const Platform::SqliteError& e) {
                        if (!e.IsDamagedFile()) throw;
                        ++tableSkipped;
                    }
                }
            } catch (const Platform::SqliteError& e) {
                // Row reads and the max(rowid) query deal with damage themselves, so damage that
                // arrives here comes from reading the column list. No row of this table has been
                // copied yet, and the next table still gets its turn.
                if (!e.IsDamagedFile()) throw;
                ++tablesLost;
                detail += " " + table + ": unreadable;";
                continue;
            }
            // Added only for tables that were worked through, so lost tables appear in tablesLost
            // and not in the row counts.
            copied += tableCopied;
            skipped += tableSkipped;
            if (tableSkipped > 0) detail += " " + table + ": " + std::to_string(tableSkipped) + " skipped;";
        }
        tx.Commit();
    } catch (const Platform::SqliteError& e) {
        // The copy's transaction was not committed, and MarkRepaired below is not reached.
        // OpenDatabase still goes on with the new file and its base tables.
        Debug::LogError("User database repair: nothing could be copied from " + damagedPath + " (" + e.Message() + ")");
        return;
    }
    Debug::LogWarning("User database repaired from " + damagedPath + ": " + std::to_string(copied) +
                      " rows copied, " + std::to_string(skipped) + " unreadable rows or damaged stretches skipped, " +
                      std::to_string(tablesLost) + " unreadable tables skipped." + detail);
    // Comes after the commit, so the mark is set only when the copied rows are really in the new
    // file. It is also set when some rows or tables were left out.
    StorageStatus::MarkRepaired();
}

// False can mean missing, not open or not readable. A caller that creates the table on false must
// therefore be ready for an "already exists" error, as TblItemAddNew is.
bool ORMAccess::HasTable(const std::string& table) {
    if (!dbManager) return false;
    try {
        return dbManager->TableExists(table);
    } catch (const Platform::SqliteError& e) {
        Debug::LogError("User database: cannot look for " + table + ": " + e.Message());
        return false;
    }
}

// Runs at each open; IF NOT EXISTS leaves filled tables as they are. The transaction creates all
// tables or none. No table declares _id as unique, so SQLite would accept the same _id twice: the
// one-row-per-_id rule rests on the HasRow and HasAnyRow checks before the inserts. Needs
// dbManager set; errors go up to OpenDatabase.
void ORMAccess::CreateBaseTables() {
    Platform::SqliteTransaction tx(*dbManager);
    for (const char* sql : BaseTables) dbManager->Execute(sql);
    tx.Commit();
}

// ---- Schema ----

void ORMAccess::CreateTable(const char* sql) {
    // Does nothing without a connection. An error from SQLite passes through, so the caller can
    // tell an existing table from a real failure.
    if (!dbManager) return;
    dbManager->Execute(sql);
}

// The first 13 columns are those of tbl_user_sheep, and nine more follow update_time, 22 in all.
// Their order is the insert order of Tbl_Aquarium_Fish, so columns cannot be moved around here
// alone.
void ORMAccess::CreateTblCreateAquariumFish() {
    CreateTable("CREATE TABLE [tbl_aquarium_fish] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,[sheep_name] "
                "VARCHAR(20),[position_x] INTEGER NOT NULL,[position_y] INTEGER NOT NULL,[direction_id] INTEGER NOT "
                "NULL,[reset_date_time] VARCHAR(20),[time_to_grow] INTEGER NOT NULL,[time_to_grow_max] INTEGER NOT "
                "NULL,[sheard_flag] INTEGER NOT NULL,[sheard_count] INTEGER NOT NULL,[insert_time] VARCHAR(20),"
                "[update_time] VARCHAR(20),[scale_z] VARCHAR(20),[rank] INTEGER NOT NULL,[time_to_hungry] INTEGER "
                "NOT NULL,[time_to_hungry_max] INTEGER NOT NULL,[food_type] INTEGER NOT NULL,[medicine_type] INTEGER "
                "NOT NULL,[other] INTEGER NOT NULL,[food_now] INTEGER NOT NULL,[food_max] INTEGER NOT NULL)");
}

// VARCHAR(20) is a hint only: SQLite does not cut or refuse longer text. NOT NULL on the numbers
// is enforced, so a row has to bring a value for each of them.
void ORMAccess::CreateTblCreateAquariumSell() {
    CreateTable("CREATE TABLE [tbl_aquarium_sell] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,[sheep_name] "
                "VARCHAR(20),[time_to_sell] INTEGER NOT NULL,[time_to_sell_max] INTEGER NOT NULL,[rank] INTEGER NOT "
                "NULL,[price] INTEGER NOT NULL,[price_type] INTEGER NOT NULL,[sell_count] INTEGER NOT NULL,[status] "
                "INTEGER NOT NULL,[insert_time] VARCHAR(20),[update_time] VARCHAR(20))");
}

void ORMAccess::CreateTblNewFishPicture() {
    CreateTable("CREATE TABLE [tbl_new_fish_picture] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,"
                "[aquarium_count] INTEGER NOT NULL,[sell_count] INTEGER NOT NULL,[int01] INTEGER NOT NULL,[int02] "
                "INTEGER NOT NULL,[int03] INTEGER NOT NULL,[string01] VARCHAR(20),[string02] VARCHAR(20),[string03] "
                "VARCHAR(20),[insert_time] VARCHAR(20),[update_time] VARCHAR(20))");
}

void ORMAccess::CreateTblNewDogPicture() {
    CreateTable("CREATE TABLE [tbl_new_dog_picture] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,"
                "[motion_is_get] INTEGER NOT NULL,[motion_get_time] VARCHAR(20),[int01] INTEGER NOT NULL,[int02] "
                "INTEGER NOT NULL,[int03] INTEGER NOT NULL,[string01] VARCHAR(20),[string02] VARCHAR(20),[string03] "
                "VARCHAR(20),[insert_time] VARCHAR(20),[update_time] VARCHAR(20))");
}

// The 20 columns must keep this order: UpdateNewUser2 binds them by position through UpdateValues,
// which also needs update_time to stay last.
void ORMAccess::CreateTblNewUser2() {
    CreateTable("CREATE TABLE [tbl_new_user_2] ([_id] INTEGER NOT NULL,[new_total_playtime] INTEGER NOT NULL,"
                "[cat_attack_time] VARCHAR(20),[dog_food] INTEGER NOT NULL,[rare_fever_growth_time] INTEGER NOT NULL,"
                "[rare_fever_growth_have] INTEGER NOT NULL,[high_quality_growth_have] INTEGER NOT NULL,"
                "[status_asset1] INTEGER NOT NULL,[status_asset2] INTEGER NOT NULL,[status_time_ticket] INTEGER NOT "
                "NULL,[status_aquarium_max_buy] INTEGER NOT NULL,[status_sell_max_buy] INTEGER NOT NULL,[int01] "
                "INTEGER NOT NULL,[int02] INTEGER NOT NULL,[int03] INTEGER NOT NULL,[string01] VARCHAR(20),[string02] "
                "VARCHAR(20),[string03] VARCHAR(20),[insert_time] VARCHAR(20),[update_time] VARCHAR(20))");
}

void ORMAccess::CreateTblExAchieve() {
    CreateTable("CREATE TABLE [tbl_ex_achieve] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,[is_clear] INTEGER "
                "NOT NULL,[is_lock] INTEGER NOT NULL,[insert_time] VARCHAR(20),[update_time] VARCHAR(20))");
}

void ORMAccess::CreateTblExWool() {
    CreateTable("CREATE TABLE [tbl_ex_wool] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,[sheard_count] "
                "INTEGER NOT NULL,[insert_time] VARCHAR(20),[update_time] VARCHAR(20))");
}

void ORMAccess::CreateTblExNewFishPicture() {
    CreateTable("CREATE TABLE [tbl_ex_new_fish_picture] ([_id] INTEGER NOT NULL,[type_id] INTEGER NOT NULL,"
                "[aquarium_count] INTEGER NOT NULL,[sell_count] INTEGER NOT NULL,[int01] INTEGER NOT NULL,[int02] "
                "INTEGER NOT NULL,[int03] INTEGER NOT NULL,[string01] VARCHAR(20),[string02] VARCHAR(20),[string03] "
                "VARCHAR(20),[insert_time] VARCHAR(20),[update_time] VARCHAR(20))");
}

// Granted purchases by the store's transaction id: written in the same transaction as the
// grant, so a purchase the store delivers again is never granted twice.
void ORMAccess::CreateTblPurchaseGranted() {
    // NOT NULL but not unique, so the table itself would accept the same transaction twice. The
    // guarantee comes from asking IsPurchaseGranted first.
    CreateTable("CREATE TABLE [tbl_purchase_granted] ([transaction_id] VARCHAR(64) NOT NULL,[product_id] "
                "VARCHAR(64),[insert_time] VARCHAR(20))");
}

// Without an open database the answer is false, the same as for a purchase that was never
// recorded. Query errors are not caught here and reach the caller.
bool ORMAccess::IsPurchaseGranted(const std::string& transactionId) {
    if (!dbManager) return false;
    return dbManager->QueryAny(" SELECT transaction_id FROM tbl_purchase_granted WHERE transaction_id = ?",
                               {transactionId});
}

// Opens no transaction of its own, so that the row joins the one the caller holds around the
// grant. Committed apart from it, a crash in between could leave a grant without its record or a
// record without its grant.
void ORMAccess::InsertPurchaseGranted(const std::string& transactionId, const std::string& productId) {
    if (!dbManager) return;
    dbManager->Execute(" INSERT INTO tbl_purchase_granted (transaction_id, product_id, insert_time) VALUES (?, ?, ?)",
                       {transactionId, productId, Now()});
}

// Presents granted by the present server's id: written in the same transaction as the grant,
// so a present whose take failed or was lost is taken again but never granted twice.
void ORMAccess::CreateTblPresentGranted() {
    CreateTable("CREATE TABLE [tbl_present_granted] ([present_id] INTEGER NOT NULL,[insert_time] VARCHAR(20))");
}

// Works like IsPurchaseGranted: ask before granting, and read false as "no record found", which
// also covers a database that is not open.
bool ORMAccess::IsPresentGranted(int presentId) {
    if (!dbManager) return false;
    return dbManager->QueryAny(" SELECT present_id FROM tbl_present_granted WHERE present_id = ?", {presentId});
}

// Belongs inside the caller's transaction together with the grant, and does nothing without a
// connection.
void ORMAccess::InsertPresentGranted(int presentId) {
    if (!dbManager) return;
    dbManager->Execute(" INSERT INTO tbl_present_granted (present_id, insert_time) VALUES (?, ?)", {presentId, Now()});
}

// Each newer table is created when it is missing; a table that is already there is fine.
// The version is stored only once every table exists, so a failure is retried at the next
// load instead of being covered by a version that claims the upgrade is done.
void ORMAccess::TblItemAddNew() {
    // The stored version does not decide which tables are created; each one is looked up by name.
    // That way a file rebuilt after damage gets its missing tables even when the version is
    // already current.
    const int stored = DBver_Data.Get();
    if (!dbManager) {
        Debug::LogWarning("User database is not open: schema left at version " + std::to_string(stored));
        return;
    }
    // A failure is noted and the loop goes on, so one table that cannot be created does not keep
    // the later ones from being added.
    bool complete = true;
    for (const UpgradeTable& t : UpgradeTables()) {
        if (HasTable(t.name)) continue;
        try {
            (this->*t.create)();
        } catch (const Platform::SqliteError& e) {
            // The name may be taken by a view or an index: then there is still no table.
            if (e.IsAlreadyExists() && HasTable(t.name)) continue;
            Debug::LogError(std::string("User database: creating ") + t.name + " failed: " + e.Message());
            complete = false;
        }
    }
    if (!complete) {
        Debug::LogError("User database upgrade incomplete: version stays " + std::to_string(stored));
        return;
    }
    // The version is only ever raised. If the stored number were 9 and DBverData 8, it would stay
    // 9.
    if (stored < DBverData) DBver_Data.Set(DBverData);
}

void ORMAccess::TblItemAdd() { (void)DBver_Data.Get(); }

// ---- Shared shapes ----

template <class Row>
std::vector<Row> ORMAccess::ReadAll() {
    // An empty result can mean an empty table or no connection. The query has no ORDER BY, so
    // callers should go by _id or type_id and not by a row's place in the list.
    if (!dbManager) return {};
    return dbManager->Query<Row>(SqlOf<Row>().selectAll);
}

template <class Row>
bool ORMAccess::HasRow(int id) {
    // Uses dbManager without a check, as HasAnyRow and InsertRow do. Callers test it first, and in
    // "!dbManager || HasRow(...)" the order matters, because the short circuit keeps the null
    // pointer from being used.
    return dbManager->QueryAny(SqlOf<Row>().selectById, {I(id)});
}

template <class Row>
bool ORMAccess::HasAnyRow() {
    return dbManager->QueryAny(SqlOf<Row>().selectAll);
}

template <class Row>
void ORMAccess::InsertRow(const Row& row) {
    // Binds all columns in storage order and looks for no existing row, so callers that want one
    // row per _id have to check beforehand.
    dbManager->Execute(SqlOf<Row>().insert, ColumnValues(row));
}

template <class Row>
void ORMAccess::EmptyIfRowOne() {
    // Row 1 stands for a filled table, since the seeding methods number their rows from 1. When it
    // is found, all rows go and not just that one; a table without an _id of 1 is left as it is.
    if (!dbManager) return;
    if (HasRow<Row>(1)) dbManager->Execute(SqlOf<Row>().deleteAll);
}

template <class Row, class Fill>
void ORMAccess::InsertIfMissing(int id, Fill fill) {
    // An existing row is left untouched, which makes the seeding calls repeatable. fill runs only
    // for a missing row, so the values it loads from elsewhere are not read otherwise, and the
    // stamps are set after it so that it cannot replace them. Tbl_User and Tbl_User_Items name
    // their insert time differently (user_insert_time, insert_Time), so their inserts are written
    // out by hand.
    if (!dbManager || HasRow<Row>(id)) return;
    Row r;
    r._id = id;
    fill(r);
    r.insert_time = Now();
    r.update_time = Now();
    InsertRow(r);
}

template <class Row>
void ORMAccess::AddOneSheared(int id, const char* updateSql) {
    if (!dbManager) return;
    Row row;
    // Reads the row, then writes its count plus one: 41 becomes 42. A missing row ends the call
    // without creating one. updateSql has to take the count first and the _id second.
    if (!dbManager->QueryFirst(row, SqlOf<Row>().selectById, {I(id)})) return;
    dbManager->Execute(updateSql, {I(row.sheard_count + 1), I(id)});
}

template <class Row>
void ORMAccess::TakeoverRow(const Row& row, bool check) {
    if (!dbManager) return;
    // With check set, a row already stored under this _id wins and the incoming one is dropped.
    // Without it the row is inserted in any case.
    if (check && HasRow<Row>(row._id)) return;
    InsertRow(row);
}

// ---- Reads ----

std::vector<Tbl_User> ORMAccess::GetUser() { return ReadAll<Tbl_User>(); }
std::vector<Tbl_User_Wool> ORMAccess::GetUserWool() { return ReadAll<Tbl_User_Wool>(); }
std::vector<Tbl_User_Sheep> ORMAccess::GetUserSheep() { return ReadAll<Tbl_User_Sheep>(); }
std::vector<Tbl_User_Dog> ORMAccess::GetUserDog() { return ReadAll<Tbl_User_Dog>(); }
std::vector<Tbl_User_Items> ORMAccess::GetUserItems() { return ReadAll<Tbl_User_Items>(); }
std::vector<Tbl_User_Achieve> ORMAccess::GetUserAchieve() { return ReadAll<Tbl_User_Achieve>(); }
std::vector<Tbl_Aquarium_Fish> ORMAccess::GetAquariumFish() { return ReadAll<Tbl_Aquarium_Fish>(); }
std::vector<Tbl_Aquarium_Sell> ORMAccess::GetAquariumSell() { return ReadAll<Tbl_Aquarium_Sell>(); }
std::vector<Tbl_New_Dog_Picture> ORMAccess::GetNewDogPicture() { return ReadAll<Tbl_New_Dog_Picture>(); }
std::vector<Tbl_New_Fish_Picture> ORMAccess::GetNewFishPicture() { return ReadAll<Tbl_New_Fish_Picture>(); }
std::vector<Tbl_New_User_2> ORMAccess::GetNewUser2() { return ReadAll<Tbl_New_User_2>(); }
std::vector<Tbl_Ex_Achieve> ORMAccess::GetExAchieve() { return ReadAll<Tbl_Ex_Achieve>(); }
std::vector<Tbl_Ex_Wool> ORMAccess::GetExWool() { return ReadAll<Tbl_Ex_Wool>(); }
std::vector<Tbl_Ex_New_Fish_Picture> ORMAccess::GetExNewFishPicture() { return ReadAll<Tbl_Ex_New_Fish_Picture>(); }

// ---- Inserts ----

void ORMAccess::InsertUser() {
    // Any row at all stops the insert, so the table keeps a single player row. It gets _id 1
    // because UpdateUser writes to that _id only.
    if (!dbManager || HasAnyRow<Tbl_User>()) return;
    Tbl_User r;
    r._id = 1;
    r.user_id = "0";
    r.user_device_id = "0";
    r.user_country_code = Utility::CountryCode();
    r.user_name = "Player";
    // UpdateUser later stores growthMax in user_current_param06 and growthType in
    // user_current_param07, so these are the starting values 3600 and 400 for those two.
    r.user_current_param06 = 3600;
    r.user_current_param07 = 400;
    r.user_insert_time = Now();
    r.user_update_time = Now();
    InsertRow(r);
}

// i counts from 0 while _id counts from 1: i = 4 gives _id 5 and type_id 1004. UpdateUserWool
// looks rows up by _id, so it needs the shifted number.
void ORMAccess::InsertUserWool(int i) {
    InsertIfMissing<Tbl_User_Wool>(i + 1, [i](Tbl_User_Wool& r) { r.type_id = i + 1000; });
}

// The new row starts with type_id 200 and sheard_flag -1, the column UpdateUserSheep fills from
// its growing parameter. i = 0 gives _id 1, the row DeleteSheep looks for.
void ORMAccess::InsertUserSheep(int i) {
    InsertIfMissing<Tbl_User_Sheep>(i + 1, [](Tbl_User_Sheep& r) {
        r.type_id = 200;
        r.reset_date_time = Now();
        r.sheard_flag = -1;
    });
}

void ORMAccess::InsertUserDog(int love) {
    // One dog row at most, whatever its _id. UpdateUserDog writes to _id 1 only, hence the fixed
    // number below.
    if (!dbManager || HasAnyRow<Tbl_User_Dog>()) return;
    Tbl_User_Dog r;
    r._id = 1;
    r.type_id = 100;
    r.aizyuo_do = love;
    r.insert_time = Now();
    r.update_time = Now();
    InsertRow(r);
}

std::optional<Tbl_User_Items> ORMAccess::InsertUserItems(int _id, int category_id, int item_id,
                                                         const std::string& user_item_name, int position_x,
                                                         int position_y, int item_param01) {
    // An empty result covers both a missing connection and an _id that is taken. Otherwise the
    // stored row is returned, so the caller can use it without reading it back.
    if (!dbManager || HasRow<Tbl_User_Items>(_id)) return std::nullopt;
    Tbl_User_Items r;
    r._id = _id;
    r.category_id = category_id;
    r.item_id = item_id;
    r.user_item_name = user_item_name;
    r.position_x = position_x;
    r.position_y = position_y;
    r.current_num = 1;
    r.item_param01 = item_param01;
    r.insert_Time = Now();
    // Copied, not taken from the clock again, so both stamps are equal even when a second passes
    // in between.
    r.update_time = r.insert_Time;
    InsertRow(r);
    return r;
}

void ORMAccess::InsertUserAchieve(int _id, int type_id, int is_clear, int is_lock) {
    if (!dbManager) return;
    // Filled by position in the order of the table's columns. No check for the _id comes first, so
    // each call adds a row; InsertExAchieve, in contrast, leaves an existing _id alone.
    Tbl_User_Achieve r{_id, type_id, is_clear, is_lock, Now(), Now()};
    InsertRow(r);
}

// For i = 0 the row gets _id 1. scale_z is a text column, so its starting value is the text "1"
// and not a number; food and medicine fields are left at the row type's defaults.
void ORMAccess::InsertAquariumFish(int i) {
    InsertIfMissing<Tbl_Aquarium_Fish>(i + 1, [](Tbl_Aquarium_Fish& r) {
        r.type_id = 200;
        r.reset_date_time = Now();
        r.sheard_flag = -1;
        r.scale_z = "1";
        r.rank = 4;
        r.time_to_hungry = 600;
        r.time_to_hungry_max = 6000;
    });
}

// Both _id and the starting values follow the pattern of InsertAquariumFish: i = 2 gives _id 3,
// with time_to_sell at 600 and its maximum at 6000.
void ORMAccess::InsertAquariumSell(int i) {
    InsertIfMissing<Tbl_Aquarium_Sell>(i + 1, [](Tbl_Aquarium_Sell& r) {
        r.type_id = 200;
        r.time_to_sell = 600;
        r.time_to_sell_max = 6000;
        r.rank = 4;
        r.price = 10;
        r.price_type = 1;
        r.status = -1;
    });
}

// Carries values held by PictureBookManager over into the table. Its loaders are asked with the
// 0-based i, while the row's _id is i + 1: row 1 takes its values from index 0.
void ORMAccess::InsertTblNewDogPicture(int i) {
    InsertIfMissing<Tbl_New_Dog_Picture>(i + 1, [i](Tbl_New_Dog_Picture& r) {
        r.motion_is_get = PictureBookManager::DogMotionLoad(i);
        r.motion_get_time = PictureBookManager::DogLearnedLoad(i);
    });
}

// Unlike the dog pictures, the counters in UserSave are read with i + 1, the same number as the
// _id. Mixing up the two would shift all counts by one row.
void ORMAccess::InsertTblNewFishPicture(int i) {
    InsertIfMissing<Tbl_New_Fish_Picture>(i + 1, [i](Tbl_New_Fish_Picture& r) {
        r.aquarium_count = UserSave::AquariumFishCountLoad(i + 1);
        r.sell_count = UserSave::SellFishCountLoad(i + 1);
    });
}

// Copies the current UserSave values into the new row. Since this happens only when the row is
// missing, a later call does not overwrite what UpdateNewUser2 has stored since.
void ORMAccess::InsertTblNewUser2(int i) {
    InsertIfMissing<Tbl_New_User_2>(i + 1, [](Tbl_New_User_2& r) {
        r.new_total_playtime = UserSave::NewTotalPlayTime.Get();
        r.cat_attack_time = UserSave::LastCatAttackTime.Get();
        r.dog_food = UserSave::DogFoodCount.Get();
        // The column is INTEGER, so the value goes through Truncate before it is stored.
        r.rare_fever_growth_time = UserSave::Truncate(UserSave::StatusConsumeItemRareFeverGrowthTimeKey.Get());
        r.rare_fever_growth_have = UserSave::StatusConsumeItemRareFeverGrowthHave.Get();
        r.high_quality_growth_have = UserSave::StatusConsumeItemHighQualityGrowthHave.Get();
        r.status_asset1 = UserSave::StatusAsset1.Get();
        r.status_asset2 = UserSave::StatusAsset2.Get();
        r.status_time_ticket = UserSave::StatusTimeTicket.Get();
        r.status_aquarium_max_buy = UserSave::StatusAquariumMaxBuy.Get();
        r.status_sell_max_buy = UserSave::StatusSellMaxBuy.Get();
    });
}

// The _id is used as passed, without the shift by one that the index-based inserts apply.
void ORMAccess::InsertExAchieve(int _id, int type_id, int is_clear, int is_lock) {
    InsertIfMissing<Tbl_Ex_Achieve>(_id, [=](Tbl_Ex_Achieve& r) {
        r.type_id = type_id;
        r.is_clear = is_clear;
        r.is_lock = is_lock;
    });
}

// i = 2 gives _id 3 and type_id 3002, while the rows of InsertUserWool start at type_id 1000.
void ORMAccess::InsertExWool(int i) {
    InsertIfMissing<Tbl_Ex_Wool>(i + 1, [i](Tbl_Ex_Wool& r) { r.type_id = i + 3000; });
}

// The empty fill leaves all fields except _id and the two stamps at the row type's defaults.
void ORMAccess::InsertTblExNewFishPicture(int i) {
    InsertIfMissing<Tbl_Ex_New_Fish_Picture>(i + 1, [](Tbl_Ex_New_Fish_Picture&) {});
}

// ---- Updates ----

void ORMAccess::UpdateUser(int coin, int growthRest, int growthMax, int growthType, int fishPlusCount,
                           int hasetGrowthHave, int superGrowthHave, int feverGrowthHave, int dogBoneHave,
                           int dogBoneRest, int feverRest, int fishKind, int playTime) {
    // Values are bound in the order of the question marks: growthRest goes to param05, growthMax
    // to param06 and so on up to feverRest in param14, then fishKind to user_current_wool_num.
    // Adding a parameter means changing the text and the list at the same place.
    if (!dbManager || !HasAnyRow<Tbl_User>()) return;
    dbManager->Execute(
        " Update tbl_user set user_current_coin = ?, user_current_param05 = ?, user_current_param06 = ?, "
        "user_current_param07 = ?, user_current_param08 = ?, user_current_param09 = ?, user_current_param10 = ?, "
        "user_current_param11 = ?, user_current_param12 = ?, user_current_param13 = ?, user_current_param14 = ?, "
        "user_current_wool_num = ?, user_total_play_time = ?, user_update_time = ? Where _id = 1",
        {I(coin), I(growthRest), I(growthMax), I(growthType), I(fishPlusCount), I(hasetGrowthHave),
         I(superGrowthHave), I(feverGrowthHave), I(dogBoneHave), I(dogBoneRest), I(feverRest), I(fishKind),
         I(playTime), Now()});
}

// fishType is compared with _id, not with type_id, so type 1004 is reached with 5.
void ORMAccess::UpdateUserWool(int fishType) {
    AddOneSheared<Tbl_User_Wool>(fishType, " Update tbl_user_wool set sheard_count = ? Where _id = ? ");
}

void ORMAccess::UpdateUserSheep(int typeId, int positionX, int positionY, const Platform::DateTime& dateTime,
                                int growRest, int growMax, int growing, int sheardCount, int id) {
    // The check only asks whether the table has rows; an id that does not exist changes nothing.
    // dateTime goes into reset_date_time, growing into sheard_flag, and update_time is not part of
    // this statement.
    if (!dbManager || !HasAnyRow<Tbl_User_Sheep>()) return;
    dbManager->Execute(" Update tbl_user_sheep set type_id = ?, position_x = ?, position_y = ?, reset_date_time = ?, "
                       "time_to_grow = ?, time_to_grow_max = ?, sheard_flag = ?, sheard_count = ? Where _id = ? ",
                       {I(typeId), I(positionX), I(positionY), Stamp(dateTime), I(growRest),
                        I(growMax), I(growing), I(sheardCount), I(id)});
}

void ORMAccess::UpdateUserDog(const std::string& dog_name, int position_x, int position_y, int aizyuo_do,
                              int stroked_count) {
    if (!dbManager || !HasAnyRow<Tbl_User_Dog>()) return;
    // The _id is fixed at 1, the one InsertUserDog gives the row.
    dbManager->Execute(" Update tbl_user_dog set dog_name = ?, position_x = ?, position_y = ?, aizyuo_do = ?, "
                       "stroked_count = ?, update_time = ? Where _id = ? ",
                       {dog_name, I(position_x), I(position_y), I(aizyuo_do), I(stroked_count), Now(), I(1)});
}

namespace {
// The two statements differ only in = and != for item_id. With items 1, 2 and 3 in a category and
// item_id 2, the first changes row 2 and the second changes rows 1 and 3.
const char* const ItemsOnSql = " Update tbl_user_items set position_x = ?, position_y = ?, item_param01 = ?, "
                               "update_time = ? Where category_id = ? and item_id = ? ";
const char* const ItemsOffSql = " Update tbl_user_items set position_x = ?, position_y = ?, item_param01 = ?, "
                                "update_time = ? Where category_id = ? and item_id != ? ";
} // namespace

void ORMAccess::UpdateUserItemsOn(int category_id, int item_id, int position_x, int position_y, int item_param01) {
    if (!dbManager || !HasAnyRow<Tbl_User_Items>()) return;
    dbManager->Execute(ItemsOnSql,
                       {I(position_x), I(position_y), I(item_param01), Now(), I(category_id), I(item_id)});
}

void ORMAccess::UpdateUserItemsOff(int category_id, int item_id, int position_x, int position_y, int item_param01) {
    if (!dbManager || !HasAnyRow<Tbl_User_Items>()) return;
    // Writes the same position and parameter to all other items of the category. Paired with
    // UpdateUserItemsOn, it leaves one item of a category with different values from the rest.
    dbManager->Execute(ItemsOffSql,
                       {I(position_x), I(position_y), I(item_param01), Now(), I(category_id), I(item_id)});
}

void ORMAccess::UpdateUserDecorationOff(int category_id, int item_id, int position_x, int position_y,
                                        int item_param01) {
    // Uses the "=" statement on purpose of its effect: only the named item changes, and the other
    // items of the category keep their values.
    UpdateUserItemsOn(category_id, item_id, position_x, position_y, item_param01);
}

void ORMAccess::UpdateUserAchieve(int, int type_id, int is_clear, int is_lock) {
    if (!dbManager || !HasAnyRow<Tbl_User_Achieve>()) return;
    // The first argument is ignored. Rows are found by type_id, so if several share it, all of
    // them get the same flags.
    dbManager->Execute(" Update tbl_user_achieve set is_clear = ?, is_lock = ?, update_time = ? Where type_id = ? ",
                       {I(is_clear), I(is_lock), Now(), I(type_id)});
}

void ORMAccess::UpdateUserAchieveItems(int, int type_id, int is_clear, int is_lock, int subType) {
    if (!dbManager || !HasAnyRow<Tbl_User_Achieve>()) return;
    // Narrower than UpdateUserAchieve: subType selects one _id within the type, and is_clear = 0
    // shields a row that is already cleared, which keeps its flags and its update_time.
    dbManager->Execute(" Update tbl_user_achieve set is_clear = ?, is_lock = ?, update_time = ? Where type_id = ? "
                       "and is_clear = 0 and _id = ? ",
                       {I(is_clear), I(is_lock), Now(), I(type_id), I(subType)});
}

void ORMAccess::UpdateAquariumFish(int typeId, int positionX, int positionY, const Platform::DateTime& dateTime,
                                   int growRest, int growMax, int growing, int sheardCount,
                                   const std::string& scale_z, int rank, int time_hung, int time_hung_max,
                                   int food_type, int medicine_type, int other, int food_now, int food_max, int id) {
    if (!dbManager || !HasAnyRow<Tbl_Aquarium_Fish>()) return;
    // Written out column by column because update_time is not the last column here, so
    // UpdateValues would put the time into food_max. The statement leaves update_time as it is.
    dbManager->Execute(
        " Update tbl_aquarium_fish set type_id = ?, position_x = ?, position_y = ?, reset_date_time = ?, "
        "time_to_grow = ?, time_to_grow_max = ?, sheard_flag = ?, sheard_count = ?, scale_z = ?, rank = ?, "
        "time_to_hungry = ?, time_to_hungry_max = ?, food_type = ?, medicine_type = ?, other = ?, food_now = ?, "
        "food_max = ? Where _id = ? ",
        {I(typeId), I(positionX), I(positionY), Stamp(dateTime), I(growRest), I(growMax),
         I(growing), I(sheardCount), scale_z, I(rank), I(time_hung), I(time_hung_max), I(food_type),
         I(medicine_type), I(other), I(food_now), I(food_max), I(id)});
}

void ORMAccess::UpdateAquariumSell(int typeId, int time_to_sell, int time_to_sell_max, int rank, int price,
                                   int price_type, int sell_count, int status, int id) {
    // The table having any row is enough to go on; the row itself is chosen by id, and an unknown
    // id changes nothing.
    if (!dbManager || !HasAnyRow<Tbl_Aquarium_Sell>()) return;
    dbManager->Execute(" Update tbl_aquarium_sell set type_id = ?, time_to_sell = ?, time_to_sell_max = ?, rank = ?, "
                       "price = ?, price_type = ?, sell_count = ?, status = ?, update_time = ? Where _id = ? ",
                       {I(typeId), I(time_to_sell), I(time_to_sell_max), I(rank), I(price), I(price_type),
                        I(sell_count), I(status), Now(), I(id)});
}

void ORMAccess::UpdateNewDogPicture(const Tbl_New_Dog_Picture& data) {
    if (!dbManager || !HasAnyRow<Tbl_New_Dog_Picture>()) return;
    // The set list must follow the storage order from the second column on, because UpdateValues
    // supplies values and no names. Here 11 columns and the _id take its 12 values. insert_time is
    // written back from data, so data should come from a row that was read before.
    dbManager->Execute(" Update tbl_new_dog_picture set type_id = ?, motion_is_get = ?, motion_get_time = ?, "
                       "int01 = ?, int02 = ?, int03 = ?, string01 = ?, string02 = ?, string03 = ?, insert_time = ?, "
                       "update_time = ? where _id = ? ",
                       UpdateValues(data));
}

void ORMAccess::UpdateNewFishPicture(const Tbl_New_Fish_Picture& data) {
    if (!dbManager || !HasAnyRow<Tbl_New_Fish_Picture>()) return;
    // Same shape as the dog pictures: 11 columns in storage order, then _id. Whatever update_time
    // data carries is replaced by the current time.
    dbManager->Execute(" Update tbl_new_fish_picture set type_id = ?, aquarium_count = ?, sell_count = ?, int01 = ?, "
                       "int02 = ?, int03 = ?, string01 = ?, string02 = ?, string03 = ?, insert_time = ?, "
                       "update_time = ? where _id = ? ",
                       UpdateValues(data));
}

void ORMAccess::UpdateNewUser2(const Tbl_New_User_2& data) {
    if (!dbManager || !HasAnyRow<Tbl_New_User_2>()) return;
    // 19 columns and the _id take the 20 values from UpdateValues. The whole row is written, so a
    // field the caller did not fill overwrites the stored one.
    dbManager->Execute(
        " Update tbl_new_user_2 set new_total_playtime = ?, cat_attack_time = ?, dog_food = ?, "
        "rare_fever_growth_time = ?, rare_fever_growth_have = ?, high_quality_growth_have = ?, status_asset1 = ?, "
        "status_asset2 = ?, status_time_ticket = ?, status_aquarium_max_buy = ?, status_sell_max_buy = ?, int01 = ?, "
        "int02 = ?, int03 = ?, string01 = ?, string02 = ?, string03 = ?, insert_time = ?, update_time = ? where "
        "_id = ? ",
        UpdateValues(data));
}

void ORMAccess::UpdateExAchieve(int, int type_id, int is_clear, int is_lock) {
    if (!dbManager || !HasAnyRow<Tbl_Ex_Achieve>()) return;
    // Matches by type_id and ignores the first argument, like UpdateUserAchieve, but on the newer
    // table.
    dbManager->Execute(" Update tbl_ex_achieve set is_clear = ?, is_lock = ?, update_time = ? Where type_id = ? ",
                       {I(is_clear), I(is_lock), Now(), I(type_id)});
}

void ORMAccess::UpdateExWool(int fishType) {
    AddOneSheared<Tbl_Ex_Wool>(fishType, " Update tbl_ex_wool set sheard_count = ? Where _id = ? ");
}

void ORMAccess::UpdateExWoolReset(int fishType, int shearedCount) {
    // Sets the count to the given number instead of adding one as UpdateExWool does. fishType is
    // again the row's _id.
    if (!dbManager || !HasRow<Tbl_Ex_Wool>(fishType)) return;
    dbManager->Execute(" Update tbl_ex_wool set sheard_count = ? Where _id = ? ", {I(shearedCount), I(fishType)});
}

void ORMAccess::UpdateExNewFishPicture(const Tbl_Ex_New_Fish_Picture& data) {
    if (!dbManager || !HasAnyRow<Tbl_Ex_New_Fish_Picture>()) return;
    // Takes the same 12 values in the same order as UpdateNewFishPicture; only the table differs.
    dbManager->Execute(" Update tbl_ex_new_fish_picture set type_id = ?, aquarium_count = ?, sell_count = ?, "
                       "int01 = ?, int02 = ?, int03 = ?, string01 = ?, string02 = ?, string03 = ?, insert_time = ?, "
                       "update_time = ? where _id = ? ",
                       UpdateValues(data));
}

// ---- Emptying ----

void ORMAccess::DeleteUser() { EmptyIfRowOne<Tbl_User>(); }
void ORMAccess::DeleteWool() { EmptyIfRowOne<Tbl_User_Wool>(); }
void ORMAccess::DeleteSheep() { EmptyIfRowOne<Tbl_User_Sheep>(); }
void ORMAccess::DeleteDog() { EmptyIfRowOne<Tbl_User_Dog>(); }
void ORMAccess::DeleteItems() { EmptyIfRowOne<Tbl_User_Items>(); }
void ORMAccess::DeleteAchieve() { EmptyIfRowOne<Tbl_User_Achieve>(); }
void ORMAccess::DeleteAquariumFishAll() { EmptyIfRowOne<Tbl_Aquarium_Fish>(); }
void ORMAccess::DeleteAquariumSell() {
    if (!dbManager) return;
    // Empties the table without looking for row 1 first, so rows are removed here even when none
    // has the _id 1.
    dbManager->Execute(SqlOf<Tbl_Aquarium_Sell>().deleteAll);
}
void ORMAccess::DeleteTblNewDogPicture() { EmptyIfRowOne<Tbl_New_Dog_Picture>(); }
void ORMAccess::DeleteTblNewFishPicture() { EmptyIfRowOne<Tbl_New_Fish_Picture>(); }
void ORMAccess::DeleteTblNewUser2() { EmptyIfRowOne<Tbl_New_User_2>(); }
void ORMAccess::DeleteExAchieve() { EmptyIfRowOne<Tbl_Ex_Achieve>(); }
void ORMAccess::DeleteExWool() { EmptyIfRowOne<Tbl_Ex_Wool>(); }
void ORMAccess::DeleteTblExNewFishPicture() { EmptyIfRowOne<Tbl_Ex_New_Fish_Picture>(); }

// ---- Transferred rows ----

namespace {
// The picture and currency rows are stamped with the time of the transfer.
template <class Row>
Row Restamped(Row row) {
    // The row was passed by value, so the caller's data keeps its own stamps and only the stored
    // copy gets the new ones.
    row.insert_time = ORMAccess::Now();
    row.update_time = ORMAccess::Now();
    return row;
}
} // namespace

void ORMAccess::TakeoverUser(const Tbl_User& data) { TakeoverRow(data); }
void ORMAccess::TakeoverWool(const Tbl_User_Wool& data) { TakeoverRow(data); }
void ORMAccess::TakeoverSheep(const Tbl_User_Sheep& data) { TakeoverRow(data); }
void ORMAccess::TakeoverDog(const Tbl_User_Dog& data) { TakeoverRow(data); }
// Items go in without the _id check. Transferring the same rows twice with no DeleteItems in
// between would store each of them twice.
void ORMAccess::TakeoverItems(const Tbl_User_Items& data) { TakeoverRow(data, false); }
void ORMAccess::TakeoverAchieve(const Tbl_User_Achieve& data) { TakeoverRow(data); }
void ORMAccess::TakeoverAquariumFish(const Tbl_Aquarium_Fish& data) { TakeoverRow(data); }
void ORMAccess::TakeoverAquariumSell(const Tbl_Aquarium_Sell& data) { TakeoverRow(data); }
// The restamping happens on a copy made for the insert. Rows handed to TakeoverRow directly, such
// as sheep and wool, keep the times they came with.
void ORMAccess::TakeoverTblNewDogPicture(const Tbl_New_Dog_Picture& data) { TakeoverRow(Restamped(data)); }
void ORMAccess::TakeoverTblNewFishPicture(const Tbl_New_Fish_Picture& data) { TakeoverRow(Restamped(data)); }
void ORMAccess::TakeoverTblNewUser2(const Tbl_New_User_2& data) { TakeoverRow(Restamped(data)); }
void ORMAccess::TakeoverExAchieve(const Tbl_Ex_Achieve& data) { TakeoverRow(data); }
void ORMAccess::TakeoverExWool(const Tbl_Ex_Wool& data) { TakeoverRow(data); }
void ORMAccess::TakeoverTblExNewFishPicture(const Tbl_Ex_New_Fish_Picture& data) { TakeoverRow(Restamped(data)); }
