/*
 * Replaces the local player data with the rows of a takeover record. Check parses the three table
 * texts and tests rows and settings without touching the database or UserSave. Install runs Check
 * first, then rewrites the fourteen tables in one transaction, and only after the commit moves the
 * same rows into UserSave and applies the settings. The order matters: a failure up to the commit
 * returns false with a reason in `error` while the lists in memory are still the old ones.
 */
#include "online/TakeoverInstall.h"

#include <algorithm>
#include <exception>

#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "platform/Sqlite.h"

namespace {

// Sorts a copy of the ids and compares each with its position plus one, so the order of the rows
// is free but gaps, duplicates and other starts fail. Ids 3, 1, 2 pass; 1, 1, 3 fail at the second
// place, where 2 is due. An empty list passes, so tables that need a row are tested separately in
// Check.
template <class Row>
bool Numbered(const std::vector<Row>& rows, const char* table, std::string& error) {
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (const Row& r : rows) ids.push_back(r._id);
    std::sort(ids.begin(), ids.end());
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] != static_cast<int>(i) + 1) {
            error = std::string(table) + ": rows are not numbered 1.." + std::to_string(ids.size());
            return false;
        }
    }
    return true;
}

// Zero passes. `error` is written only on failure, which lets calls be chained with && and keeps
// the message of the first value that failed.
bool NotNegative(int value, const char* what, std::string& error) {
    if (value >= 0) return true;
    error = std::string(what) + " is negative";
    return false;
}

// The insert the transfer operations make, with its positional marks.
template <class Row>
const std::string& InsertSql() {
    // Built once per row type. Three columns give "VALUES(?, ?, ?)". No column names are listed,
    // so the values have to come in the table's own column order, and ColumnCount has to equal its
    // number of columns.
    static const std::string sql = [] {
        std::string q = std::string(" INSERT INTO ") + Row::Table + " VALUES(";
        for (int c = 0; c < Row::ColumnCount; ++c) q += c ? ", ?" : "?";
        return q + ")";
    }();
    return sql;
}

// Empties the table whatever it holds (the transfer replaces it whole) and writes the rows as the
// holder's transfer inserts do: the checks already made every _id unique, so no row is looked up
// first; `restamp` gives the picture and currency rows the time of the transfer.
template <class Row>
void Refill(Platform::SqliteConnection& db, const std::vector<Row>& rows, const std::string* restamp) {
    db.Execute(std::string(" DELETE FROM ") + Row::Table);
    // Which columns carry the row's times, worked out once per row type rather than per value.
    static const std::vector<bool> stamps = [] {
        std::vector<bool> t;
        for (const auto& f : Row::Fields()) t.push_back(f.name == "insert_time" || f.name == "update_time");
        return t;
    }();
    const auto& fields = Row::Fields();
    db.ExecuteEach(InsertSql<Row>(), rows.size(), [&](size_t i, std::vector<Platform::FieldValue>& values) {
        const Row& r = rows[i];
        // Field c fills mark c, so the order of Row::Fields() decides which column a value lands
        // in. With a null `restamp` each value comes from the row, times included.
        for (size_t c = 0; c < values.size(); ++c)
            values[c] = restamp && stamps[c] ? Platform::FieldValue{*restamp} : fields[c].get(r);
    });
}

} // namespace

bool TakeoverInstall::Check(const Morva::WebService::Takeover::Status& row, TakeoverListTable& t1,
                            TakeoverListTable2& t2, TakeoverListTable3& t3, std::string& error) {
    // Kept apart from `error` so the name of the failing text can be put in front of the parser's
    // reason.
    std::string why;
    if (!TakeoverPayload::Read(row.String(1), t1, why)) {
        error = "string01: " + why;
        return false;
    }
    if (!TakeoverPayload::Read(row.String(2), t2, why)) {
        error = "string02: " + why;
        return false;
    }
    if (!TakeoverPayload::Read(row.String(3), t3, why)) {
        error = "string03: " + why;
        return false;
    }
    // The && chain stops at the first table that fails, so `error` names that one. A table added
    // to Install needs its check here too, because Refill relies on unique ids.
    if (!(Numbered(t1.UserList, "tbl_user", error) && Numbered(t1.UserWoolList, "tbl_user_wool", error) &&
          Numbered(t1.UserSheepList, "tbl_user_sheep", error) && Numbered(t1.UserDogList, "tbl_user_dog", error) &&
          Numbered(t1.UserItemsList, "tbl_user_items", error) &&
          Numbered(t1.UserAchieveList, "tbl_user_achieve", error) &&
          Numbered(t2.UserAquariumFishList, "tbl_aquarium_fish", error) &&
          Numbered(t2.UserAquariumSellList, "tbl_aquarium_sell", error) &&
          Numbered(t3.UserNewDogPictureList, "tbl_new_dog_picture", error) &&
          Numbered(t3.UserNewFishPictureList, "tbl_new_fish_picture", error) &&
          Numbered(t3.NewUser2List, "tbl_new_user_2", error) &&
          Numbered(t3.ExNewFishPictureList, "tbl_ex_new_fish_picture", error) &&
          Numbered(t3.ExAchieveList, "tbl_ex_achieve", error) && Numbered(t3.ExWoolList, "tbl_ex_wool", error)))
        return false;
    // An empty list has passed the numbering test, so these three are checked for at least one row
    // here.
    if (t1.UserList.empty() || t1.UserDogList.empty() || t3.NewUser2List.empty()) {
        error = "the player, dog or currency record is missing";
        return false;
    }
    for (const Tbl_User& u : t1.UserList) {
        // -1 marks a state that was never loaded.
        if (!(NotNegative(u.user_current_coin, "coin", error) && NotNegative(u.user_current_cash, "cash", error) &&
              NotNegative(u.user_current_param09, "haste stock", error) &&
              NotNegative(u.user_current_param10, "super stock", error) &&
              NotNegative(u.user_current_param11, "fever stock", error) &&
              NotNegative(u.user_current_param12, "dog gum stock", error)))
            return false;
    }
    for (const Tbl_New_User_2& c : t3.NewUser2List) {
        if (!(NotNegative(c.rare_fever_growth_have, "rare fever stock", error) &&
              NotNegative(c.high_quality_growth_have, "high quality stock", error) &&
              NotNegative(c.status_asset1, "golden fish", error) && NotNegative(c.status_asset2, "silver fish", error) &&
              NotNegative(c.status_time_ticket, "time tickets", error) &&
              NotNegative(c.int02, "rainbow drops", error)))
            return false;
    }
    for (const Tbl_User_Items& item : t1.UserItemsList)
        if (!NotNegative(item.current_num, "item stock", error)) return false;
    // The settings are tested now because Install applies them last, after the commit, when the
    // tables can no longer be refused.
    if (!TakeoverPayload::CheckSettings(TakeoverPayload::SplitSettings(row.String(4)), error)) return false;
    return true;
}

bool TakeoverInstall::Install(const Morva::WebService::Takeover::Status& row, std::string& error) {
    TakeoverListTable t1;
    TakeoverListTable2 t2;
    TakeoverListTable3 t3;
    if (!Check(row, t1, t2, t3, error)) return false;
    // Looked up only after the record has passed, so a bad record is reported as such even when no
    // database is open.
    ORMAccess* holder = UserSave::oRMAccess.Get();
    if (!holder || !holder->dbManager) {
        error = "no user database";
        return false;
    }
    Platform::SqliteConnection& db = *holder->dbManager;
    try {
        Platform::SqliteTransaction tx(db);
        // Taken once, so all the restamped rows carry the same time.
        const std::string now = ORMAccess::Now();
        Refill(db, t1.UserList, nullptr);
        Refill(db, t1.UserWoolList, nullptr);
        Refill(db, t1.UserSheepList, nullptr);
        Refill(db, t1.UserDogList, nullptr);
        Refill(db, t1.UserItemsList, nullptr);
        Refill(db, t1.UserAchieveList, nullptr);
        Refill(db, t2.UserAquariumFishList, nullptr);
        Refill(db, t2.UserAquariumSellList, nullptr);
        Refill(db, t3.UserNewDogPictureList, &now);
        Refill(db, t3.UserNewFishPictureList, &now);
        Refill(db, t3.NewUser2List, &now);
        Refill(db, t3.ExNewFishPictureList, &now);
        Refill(db, t3.ExAchieveList, nullptr);
        Refill(db, t3.ExWoolList, nullptr);
        // Reached only when each refill has succeeded; an exception from any of them skips it and
        // goes to the handler below.
        tx.Commit();
    } catch (const std::exception& e) {
        error = std::string("the database refused the rows: ") + e.what();
        return false;
    }
    // From here until the reload has loaded these tables, the old state must not be saved over them.
    UserSave::SavesHeld = true;
    // The lists can be moved from now because the refills, which read them, are done. Moving them
    // earlier would write empty tables. SavesHeld is still true when this method returns.
    UserSave::UserList = std::move(t1.UserList);
    UserSave::UserWoolList = std::move(t1.UserWoolList);
    UserSave::UserSheepList = std::move(t1.UserSheepList);
    UserSave::UserDogList = std::move(t1.UserDogList);
    UserSave::UserItemsList = std::move(t1.UserItemsList);
    UserSave::UserAchieveList = std::move(t1.UserAchieveList);
    UserSave::UserAquariumFishList = std::move(t2.UserAquariumFishList);
    UserSave::UserAquariumSellList = std::move(t2.UserAquariumSellList);
    UserSave::UserNewDogPictureList = std::move(t3.UserNewDogPictureList);
    UserSave::UserNewFishPictureList = std::move(t3.UserNewFishPictureList);
    UserSave::NewUser2List = std::move(t3.NewUser2List);
    UserSave::ExNewFishPictureList = std::move(t3.ExNewFishPictureList);
    UserSave::ExAchieveList = std::move(t3.ExAchieveList);
    UserSave::ExWoolList = std::move(t3.ExWoolList);
    // The old id as the server recorded it for the upload, not as the uploader wrote it.
    TakeoverPayload::ApplySettings(TakeoverPayload::SplitSettings(row.String(4)), row.generateId);
    return true;
}
