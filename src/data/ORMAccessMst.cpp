/*
 * Gives the game its read-only master tables out of a working copy of the shipped database. On
 * creation the surviving instance first brings that copy up to date, then opens it and publishes
 * itself through MasterSave. The getters go through two templates, one for lists and one for a
 * single row, which share the one connection. A missing connection or a failed query is not passed
 * on as an error: callers get an empty list, no row or a default row, so they must cope with
 * absent data.
 */
#include "data/ORMAccessMst.h"

#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "framework/Debug.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/Sqlite.h"

using Platform::FileSystem;
using Platform::PreferenceStore;

ORMAccessMst::ORMAccessMst() : ORMAccessMst(DefaultAssetName) {}
ORMAccessMst::ORMAccessMst(std::string assetName) : database(std::move(assetName)) {}
// Defined here and not in the header because the header only forward-declares SqliteConnection,
// and unique_ptr needs the complete type to delete it.
ORMAccessMst::~ORMAccessMst() = default;

// The same folder as the user database.
std::string ORMAccessMst::DatabaseFolder() { return ORMAccess::DatabaseFolder(); }

// With the default name "master" the shipped file is master.db and the working copy master.bytes,
// so the two differ in extension as well as folder.
std::string ORMAccessMst::AssetPath() const { return FileSystem::Join(FileSystem::AssetRoot(), database + ".db"); }

std::string ORMAccessMst::WorkingCopyPath() const {
    return FileSystem::Join(DatabaseFolder(), database + FileUnit);
}

void ORMAccessMst::OnCreated() {
    // objCreated is shared by all instances. A later instance leaves here, before it can touch the
    // working copy or replace the pointer in MasterSave, so the connection in use stays with the
    // first one.
    if (objCreated) {
        SetEnabled(false);
        Platform::Engine::Destroy(gameObject());
        return;
    }
    Platform::Engine::DontDestroyOnLoad(gameObject());
    objCreated = true;

    // The copy is complete (or has failed) before anything opens the file.
    UpdateWorkingCopy();
    Open();
    MasterSave::oRMAccessMst = this;
}

bool ORMAccessMst::FileCopy(const std::string& path, const std::string& bytes) {
    if (!FileSystem::WriteFileAtomic(path, bytes)) {
        Debug::Log("cannot write " + path);
        Debug::Log("データベース読み込み失敗");
        return false;
    }
    return true;
}

// A working copy that is there and passes SQLite's page check.
bool ORMAccessMst::WorkingCopySound() const {
    const std::string path = WorkingCopyPath();
    if (!FileSystem::Exists(path)) return false;
    try {
        // Opened read-only so that the check cannot change the file. The probe is local and is
        // gone again before UpdateWorkingCopy replaces anything.
        Platform::SqliteConnection probe(path, Platform::SqliteOpenMode::ReadOnly);
        auto verdict = probe.QueryScalar("PRAGMA quick_check");
        // SQLite answers quick_check with the text "ok" when it finds no fault. Any other text, or
        // a value that is not text, counts as damaged.
        auto* text = std::get_if<std::string>(&verdict);
        return text && *text == "ok";
    } catch (const Platform::SqliteError& e) {
        Debug::LogWarning("master database copy unreadable: " + e.Message());
        return false;
    }
}

// A sound copy holds every table of the shipped file with as many rows.
bool ORMAccessMst::WorkingCopyComplete() const {
    if (!FileSystem::Exists(AssetPath())) return true;  // nothing to compare with
    try {
        Platform::SqliteConnection probe(WorkingCopyPath(), Platform::SqliteOpenMode::ReadOnly);
        Platform::SqliteConnection shipped(AssetPath(), Platform::SqliteOpenMode::ReadOnly);
        // The list of tables comes from the shipped file, so a table that exists only in the
        // working copy goes unnoticed.
        const auto tables = shipped.QueryRows(" SELECT name FROM sqlite_master WHERE type = 'table'");
        for (const auto& row : tables.rows) {
            const std::string* name = std::get_if<std::string>(&row.front());
            if (!name) continue;
            const std::string count = " SELECT count(*) FROM [" + *name + "]";
            // TableExists comes first because counting a missing table would be a query error. The
            // counts must be equal: with 40 shipped rows, a copy with 39 or 41 fails. Only counts
            // are compared, so edited values with the same number of rows pass; such a change
            // reaches installs through a higher DBver.
            if (!probe.TableExists(*name) || probe.QueryScalar(count) != shipped.QueryScalar(count)) {
                Debug::LogWarning("master database copy lacks the rows of " + *name);
                return false;
            }
        }
        return true;
    } catch (const Platform::SqliteError& e) {
        Debug::LogWarning("master database copy unreadable: " + e.Message());
        return false;
    }
}

// A copy of an older version is replaced; a copy of this version that is damaged or short of
// the shipped rows is kept aside and restored like a missing one.
void ORMAccessMst::UpdateWorkingCopy() {
    // An install without a recorded version counts as version 1, which is below DBver 18 and so
    // leads to a copy.
    const int stored = PreferenceStore::HasKey(DBVerKey) ? PreferenceStore::GetInt(DBVerKey) : 1;
    const std::string path = WorkingCopyPath();
    const bool exists = FileSystem::Exists(path);
    const bool sound = exists && WorkingCopySound();
    bool copy = stored < DBver;
    // Being outdated is no reason to keep a file. With 17 stored, a sound copy is simply
    // overwritten, while a damaged one is set aside first.
    bool keepAside = exists && !sound;
    // Reached with the current version recorded. The completeness check opens both databases and
    // runs only on a sound copy. A file that is sound but short of rows is kept aside too, which
    // is why keepAside is set again from exists alone.
    if (!copy && !(sound && WorkingCopyComplete())) {
        Debug::LogWarning("master database copy missing or damaged; restoring it from the shipped file");
        copy = true;
        keepAside = exists;
    }
    if (!copy) return;

    // The shipped file is read before the old copy is moved. If it cannot be read, the existing
    // copy stays where it is and Open still tries it.
    auto bytes = FileSystem::ReadFile(AssetPath());
    if (!bytes) {
        Debug::LogError("shipped master database missing: " + AssetPath());
        Debug::Log("データベース読み込み失敗");
        return;
    }
    if (keepAside) {
        // Keep what we replace when it is damaged, so it can be looked at later.
        const std::string aside = FileSystem::KeepAside(path);
        if (!aside.empty()) Debug::LogWarning("damaged master database copy kept as " + aside);
    }
    // The version is recorded only after the write succeeded. Recording it earlier would make a
    // failed update look finished; this way the old number stays and the next start tries again.
    if (FileCopy(path, *bytes)) PreferenceStore::SetInt(DBVerKey, DBver);
}

void ORMAccessMst::Open() {
    const std::string path = WorkingCopyPath();
    if (!FileSystem::Exists(path)) {
        Debug::LogError("no master database at " + path);
        return;
    }
    try {
        dbManager = std::make_unique<Platform::SqliteConnection>(path, Platform::SqliteOpenMode::ReadOnly);
    } catch (const Platform::SqliteError& e) {
        Debug::LogError("cannot open the master database: " + e.Message());
        // When make_unique throws, the assignment does not happen, so the reset drops a connection
        // left from an earlier call. The getters then see none.
        dbManager.reset();
    }
}

// An unreadable table reads as empty; the loader then holds an empty list.
template <class Row>
std::vector<Row> ORMAccessMst::QueryList(const std::string& sql) {
    // Both templates can live in this source file because they are private and used only by the
    // getters below. Without a connection the query is skipped, and no further message is logged
    // since Open has already reported the cause.
    if (!dbManager) return {};
    try {
        return dbManager->Query<Row>(sql);
    } catch (const Platform::SqliteError& e) {
        Debug::LogError("master query failed: " + e.Message());
        return {};
    }
}

template <class Row>
std::optional<Row> ORMAccessMst::QueryFirst(const std::string& sql, const std::vector<Platform::FieldValue>& values) {
    if (!dbManager) return std::nullopt;
    try {
        Row row{};
        // The row is handed out only when the query found one. No match, a failed query and a
        // missing connection all end in nullopt; only the failed query is logged here.
        if (dbManager->QueryFirst(row, sql, values)) return row;
    } catch (const Platform::SqliteError& e) {
        Debug::LogError("master query failed: " + e.Message());
    }
    return std::nullopt;
}

std::vector<Mst_Fish> ORMAccessMst::GetMstFish() { return QueryList<Mst_Fish>(" SELECT * FROM mst_fish"); }
std::vector<Mst_Fish> ORMAccessMst::GetMstExFish() { return QueryList<Mst_Fish>(" SELECT * FROM mst_ex_fish"); }
std::vector<Mst_Aquarium_Fish> ORMAccessMst::GetMstAquariumFish() {
    return QueryList<Mst_Aquarium_Fish>(" SELECT * FROM mst_aquarium_fish");
}
std::vector<Mst_Aquarium_Fish> ORMAccessMst::GetMstExAquariumFish() {
    return QueryList<Mst_Aquarium_Fish>(" SELECT * FROM mst_ex_aquarium_fish");
}
std::vector<Mst_Sell> ORMAccessMst::GetMstSell() { return QueryList<Mst_Sell>(" SELECT * FROM mst_sell"); }
std::vector<Mst_Doghouse> ORMAccessMst::GetMstDogHouse() {
    return QueryList<Mst_Doghouse>(" SELECT * FROM mst_doghouse");
}
std::vector<Mst_Water_Filter> ORMAccessMst::GetMstWaterFilter() {
    return QueryList<Mst_Water_Filter>(" SELECT * FROM mst_water_filter");
}
std::vector<Mst_Pomp> ORMAccessMst::GetMstPomp() { return QueryList<Mst_Pomp>(" SELECT * FROM mst_pomp"); }
std::vector<Mst_Decoration> ORMAccessMst::GetMstDecoration() {
    return QueryList<Mst_Decoration>(" SELECT * FROM mst_decoration");
}
std::vector<Mst_Ex_Decoration> ORMAccessMst::GetMstExDecoration() {
    return QueryList<Mst_Ex_Decoration>(" SELECT * FROM mst_ex_decoration");
}
std::vector<Mst_Aquarium_Decoration> ORMAccessMst::GetMstAquariumDecoration() {
    return QueryList<Mst_Aquarium_Decoration>(" SELECT * FROM mst_aquarium_decoration");
}
std::vector<Mst_Cat> ORMAccessMst::GetMstCatAll() { return QueryList<Mst_Cat>(" SELECT * FROM mst_cat"); }
std::vector<Mst_Level> ORMAccessMst::GetMstLevelAll() {
    // The levels are the one list with a fixed order. The other list queries have no ORDER BY, so
    // callers must not rely on the order of their rows.
    return QueryList<Mst_Level>(" SELECT * FROM mst_level order by id asc");
}

Mst_Cat ORMAccessMst::GetMstCat(int catid) {
    // An unknown id gives a default-constructed Mst_Cat, so the caller cannot tell it from a
    // failed query. GetMstLevel returns nullopt in the same case.
    return QueryFirst<Mst_Cat>(" SELECT * FROM mst_cat where id = ?", {std::int64_t{catid}}).value_or(Mst_Cat{});
}

std::optional<Mst_Level> ORMAccessMst::GetMstLevel(int level) {
    return QueryFirst<Mst_Level>(" SELECT * FROM mst_level where id = ?", {std::int64_t{level}});
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatStageCondition() {
    // Leaves out cats whose stage_no is negative or NULL; stage 0 is included.
    return QueryList<Mst_Cat>(" SELECT * FROM mst_cat WHERE stage_no >= " + std::to_string(0));
}

std::optional<Mst_Cat> ORMAccessMst::GetMstCatStageCondition(int stageNo) {
    // If several cats share the stage, SQL does not define which one comes first.
    // GetMstCatStageConditionAll returns them all. Joining the number into the text is enough here
    // because an int needs no quoting.
    return QueryFirst<Mst_Cat>(" SELECT * FROM mst_cat WHERE stage_no = " + std::to_string(stageNo), {});
}

std::vector<Mst_Cat> ORMAccessMst::GetMstCatStageConditionAll(int stageNo) {
    return QueryList<Mst_Cat>(" SELECT * FROM mst_cat WHERE stage_no = " + std::to_string(stageNo));
}
