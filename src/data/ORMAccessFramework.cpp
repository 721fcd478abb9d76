// ORMAccess: the framework's template tables (score, stage, values, items).
#include "data/ORMAccess.h"
#include "platform/Sqlite.h"

using Platform::FieldValue;

namespace {

// Every integer parameter goes through here, widened to 64 bits, so a statement's binding list is
// built from one integer type.
FieldValue I(int v) { return std::int64_t{v}; }
// The enums are scoped and do not convert to int by themselves. The enumerator's number is what
// the rows hold, so renumbering one would orphan the rows already stored: Food is kept as 7, Sell
// as -5.
int N(ORMAccess::CategoryType c) { return static_cast<int>(c); }
int N(ORMAccess::UseFlagType u) { return static_cast<int>(u); }
// Decimal text for numbers that are spliced into the SQL instead of being bound. An int yields
// only digits and perhaps a minus sign, so it needs no quoting.
std::string D(int v) { return std::to_string(v); }

// Picks an item by number, category and identity; the identity is kept in state03. Its three
// placeholders come last in a statement, so callers bind the SET values first, then item, category
// and identity in that order. The leading space separates it from the text it is appended to.
const char* const ItemKey = " WHERE item_id = ? and category_id = ? and state03 = ?";

} // namespace

// The query's result is not passed on, so the returned row alone does not tell whether the stage
// was found. Without a connection it is a default Tbl_Stage.
Tbl_Stage ORMAccess::GetStage(int gamemode, int stageid) {
    Tbl_Stage row;
    if (dbManager)
        dbManager->QueryFirst(row, " SELECT * FROM Tbl_Stage where Game_Mode = ? and Stage_id = ?",
                              {I(gamemode), I(stageid)});
    return row;
}

std::vector<Tbl_Stage> ORMAccess::GetStageList(int gamemode) {
    if (!dbManager) return {};
    return dbManager->Query<Tbl_Stage>(" SELECT * FROM Tbl_Stage where Game_Mode = ?", {I(gamemode)});
}

// Writes the status whether or not the stage has a row: the lookup chooses between update and
// insert. For mode 1, stage 4, status 2 the update binds 2, 1, 4, while the insert binds 1, 4, 2
// because it follows the column order.
void ORMAccess::UpdateStage(int gamemode, int stage, int stagestatus) {
    if (!dbManager) return;
    if (dbManager->QueryAny(" SELECT * FROM Tbl_Stage where Game_Mode = ? and Stage_Id = ? ", {I(gamemode), I(stage)}))
        dbManager->Execute(" Update Tbl_Stage set Stage_Data = ?  Where   Game_Mode = ? and Stage_Id = ?",
                           {I(stagestatus), I(gamemode), I(stage)});
    else
        dbManager->Execute(" INSERT INTO Tbl_Stage VALUES(?, ?, ?);", {I(gamemode), I(stage), I(stagestatus)});
}

void ORMAccess::DeleteStage() {
    if (dbManager) dbManager->Execute(" delete from Tbl_Stage");
}

void ORMAccess::DeleteStageType(int gamemode) {
    if (dbManager) dbManager->Execute(" delete from Tbl_Stage where Game_Mode = " + D(gamemode));
}

std::vector<Tbl_Data_Int> ORMAccess::GetDataInt() {
    if (!dbManager) return {};
    return dbManager->Query<Tbl_Data_Int>(" SELECT * FROM Tbl_Data_Int order by Id asc");
}

Tbl_Data_Int ORMAccess::GetDataInt(int id) {
    Tbl_Data_Int row;
    if (dbManager) dbManager->QueryFirst(row, " SELECT * FROM Tbl_Data_Int Where Id = ?", {I(id)});
    return row;
}

// Only changes an existing row; an id that is not in the table stays absent. InsertDataInt2 covers
// both cases.
void ORMAccess::UpdateDataInt2(int id, int data) {
    if (dbManager) dbManager->Execute(" Update Tbl_Data_Int set Data = ?  Where Id = ?;", {I(data), I(id)});
}

// Sets the value for the id, handing over to UpdateDataInt2 when a row exists, so repeated calls
// keep one row per id and the last value wins.
void ORMAccess::InsertDataInt2(int id, int data) {
    if (!dbManager) return;
    if (dbManager->QueryAny(" SELECT * FROM Tbl_Data_Int Where Id = ?", {I(id)}))
        UpdateDataInt2(id, data);
    else
        dbManager->Execute(" INSERT INTO Tbl_Data_Int VALUES(?, ?);", {I(id), I(data)});
}

std::vector<Tbl_Data_Str> ORMAccess::GetDataStr() {
    if (!dbManager) return {};
    return dbManager->Query<Tbl_Data_Str>(" SELECT * FROM Tbl_Data_Str order by Id asc");
}

Tbl_Data_Str ORMAccess::GetDataStr(int id) {
    Tbl_Data_Str row;
    if (dbManager) dbManager->QueryFirst(row, " SELECT * FROM Tbl_Data_Str Where ID = ?", {I(id)});
    return row;
}

// The text is bound as a parameter, so quotes inside it cannot break the statement.
void ORMAccess::UpdateDataStr2(int id, const std::string& data) {
    if (dbManager) dbManager->Execute(" Update Tbl_Data_Str set Data = ?  Where Id = ?", {data, I(id)});
}

void ORMAccess::InsertDataStr2(int id, const std::string& data) {
    if (!dbManager) return;
    if (dbManager->QueryAny(" SELECT * FROM Tbl_Data_Str Where Id = ?", {I(id)}))
        UpdateDataStr2(id, data);
    else
        dbManager->Execute(" INSERT INTO Tbl_Data_Str VALUES(?, ?);", {I(id), data});
}

// Highest score first, so the front element is the best one when the list is not empty.
std::vector<Tbl_Score> ORMAccess::GetDataScore() {
    if (!dbManager) return {};
    return dbManager->Query<Tbl_Score>(" SELECT * FROM Tbl_Score order by Score desc ");
}

// What a score should store was never settled; it writes nothing.
void ORMAccess::UpdateDataScore(int) {}

// The values are positional and must keep the table's column order: category, item, use flag,
// name, then state01 to state05, with identityNo landing in state03. The name starts empty and is
// set later by UpdateName. No lookup for an existing row is made first. Returns the item number
// passed in, not a generated key, or -1 without a connection.
int ORMAccess::InsertDataItem(CategoryType category, int itemNo, int state01, int state02, int identityNo,
                              int state04, int state05, UseFlagType useFlag) {
    if (!dbManager) return -1;
    dbManager->Execute(" INSERT INTO Tbl_User_Item VALUES(?, ?, ?, '', ?, ?, ?, ?, ?)",
                       {I(N(category)), I(itemNo), I(N(useFlag)), I(state01), I(state02), I(identityNo), I(state04),
                        I(state05)});
    return itemNo;
}

// catNo is matched against item_id, the same column that other methods fill from itemNo.
void ORMAccess::UpdateDataItem(CategoryType category, int catNo, int identityNo, UseFlagType useFlag) {
    if (!dbManager) return;
    dbManager->Execute(std::string(" Update Tbl_User_Item set use_flag = ?") + ItemKey,
                       {I(N(useFlag)), I(catNo), I(N(category)), I(identityNo)});
}

// Adds to a state column inside the database, then reads the new value back: a state04 of 5 with
// value -2 returns 3. A column name cannot be bound, so stateNo is spliced in and must name an
// existing column. Since -1 also reports a missing connection or row, a stored -1 looks the same
// to the caller.
int ORMAccess::AddDataState(CategoryType category, int itemNo, int identityNo, int stateNo, int value) {
    if (!dbManager) return -1;
    const std::string state = "state0" + D(stateNo);
    dbManager->Execute(" Update Tbl_User_Item set " + state + " = " + state + " + ?" + ItemKey,
                       {I(value), I(itemNo), I(N(category)), I(identityNo)});
    // The column is selected under the alias id because that is the field of Tbl_Utility the
    // result is read from.
    Tbl_Utility row;
    if (!dbManager->QueryFirst(row,
                               "select " + state +
                                   " as id from Tbl_User_Item where item_id = ? and category_id = ? and state03 = ?",
                               {I(itemNo), I(N(category)), I(identityNo)}))
        return -1;
    return row.id;
}

// Overwrites the column, where AddDataState adds to it; stateNo forms the column name in the same
// way.
void ORMAccess::UpdateDataState(CategoryType category, int itemNo, int identityNo, int stateNo, int value) {
    if (!dbManager) return;
    dbManager->Execute(" Update Tbl_User_Item set state0" + D(stateNo) + " = ?" + ItemKey,
                       {I(value), I(itemNo), I(N(category)), I(identityNo)});
}

void ORMAccess::UpdateName(CategoryType category, int itemNo, int identityNo, const std::string& name) {
    if (!dbManager) return;
    dbManager->Execute(std::string(" Update Tbl_User_Item set name = ?") + ItemKey,
                       {name, I(itemNo), I(N(category)), I(identityNo)});
}

// The rest time lives in state05. Setting it together with the use flag in one statement keeps the
// two from being stored apart.
void ORMAccess::UpdateRestTime(CategoryType category, int itemNo, int identityNo, int restTime, UseFlagType useFlag) {
    if (!dbManager) return;
    dbManager->Execute(std::string(" Update Tbl_User_Item set state05 = ?, use_flag = ?") + ItemKey,
                       {I(restTime), I(N(useFlag)), I(itemNo), I(N(category)), I(identityNo)});
}

std::vector<Tbl_User_Item> ORMAccess::GetDataItemList(CategoryType category) {
    if (!dbManager) return {};
    return dbManager->Query<Tbl_User_Item>(" SELECT * FROM Tbl_User_Item WHERE category_id = " + D(N(category)) +
                                           " order by item_id asc ");
}

// The scoped enum selects this overload; a plain int as second argument selects the one that
// filters by item number.
std::vector<Tbl_User_Item> ORMAccess::GetDataItemList(CategoryType category, UseFlagType useFlag) {
    if (!dbManager) return {};
    return dbManager->Query<Tbl_User_Item>(" SELECT * FROM Tbl_User_Item WHERE use_flag = " + D(N(useFlag)) +
                                           " and category_id = " + D(N(category)) +
                                           " order by category_id asc, item_id asc ");
}

// The list is sorted by item_id, so this is the lowest matching number: items 7 and 3 give 3. No
// match and no connection both give -1.
int ORMAccess::GetDataItemOneId(CategoryType category, UseFlagType useFlag) {
    auto list = GetDataItemList(category, useFlag);
    return list.empty() ? -1 : list.front().item_id;
}

std::optional<Tbl_User_Item> ORMAccess::GetDataItemOne(CategoryType category, int catNo, int identityNo) {
    if (!dbManager) return std::nullopt;
    Tbl_User_Item row;
    if (!dbManager->QueryFirst(row, " SELECT * FROM Tbl_User_Item WHERE category_id = " + D(N(category)) +
                                        " and item_id = " + D(catNo) + " and state03 = " + D(identityNo) +
                                        " order by category_id asc, item_id asc "))
        return std::nullopt;
    return row;
}

// An empty result becomes nullopt, so a list that is present has at least one row. Several rows
// can share an item number when their state03 differs.
std::optional<std::vector<Tbl_User_Item>> ORMAccess::GetDataItemList(CategoryType category, int catNo) {
    if (!dbManager) return std::nullopt;
    auto rows = dbManager->Query<Tbl_User_Item>(" SELECT * FROM Tbl_User_Item WHERE category_id = " +
                                                D(N(category)) + " and item_id = " + D(catNo) +
                                                " order by category_id asc, item_id asc ");
    if (rows.empty()) return std::nullopt;
    return rows;
}

// Clears the items of every category; the table itself stays.
void ORMAccess::DeleteUserItem() {
    if (dbManager) dbManager->Execute(" delete from Tbl_User_Item");
}

void ORMAccess::CreateTblCreateStage() {
    if (!dbManager) return;
    dbManager->Execute("CREATE TABLE [Tbl_AAA_AAA] ([category_id] INTEGER NOT NULL,[item_id] INTEGER NOT NULL,"
                       "[use_flag] INTEGER NOT NULL,[name] VARCHAR(20),[state01] INTEGER NOT NULL,[state02] INTEGER "
                       "NOT NULL,[state03] INTEGER NOT NULL,[state04] INTEGER NOT NULL,[state05] INTEGER NOT NULL)");
}
