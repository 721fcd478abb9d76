/*
 * Moves the player's progress between the SQLite user database and static values in memory.
 * Initialize runs first: it adds rows that are absent, reads the tables into lists and unpacks the
 * player, dog and rare fever values into status fields. A save then checks that saves are not held
 * and a database holder exists, and writes through Guarded and a SaveScope, which turn storage
 * errors into StorageStatus reports. StatusCoin is the shared loaded mark, and a few saves test it
 * as well. Preference counts go to a separate store, outside these transactions, and the takeover
 * functions change only the lists in memory.
 */
#include "data/UserSave.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "aquarium/AquariumFish.h"
#include "data/MasterSave.h"
#include "data/StorageStatus.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "platform/Sqlite.h"
#include "pond/Fish.h"
#include "progression/PictureBookManager.h"

namespace {

// The length of this list decides how many dog picture rows LoadAll tops up, so a longer list gets
// its extra rows at the next load.
int MotionCount() { return static_cast<int>(PictureBookManager::dogMotionNameJpList.size()); }

// Types 0 to 5 pass unchanged and anything else becomes 1, so both -1 and 6 give 1. It is applied
// after a load and again before a save.
int RepairedFoodType(int type) { return (type < 0 || type > 5) ? 1 : type; }

// The player status and its tbl_user columns, both ways: the load reads the columns into the
// status, the save and the transfer write the status into the columns (floats truncated).
struct StatusColumn {
    // Pointer to a member, so one table entry works on whichever Tbl_User row it is applied to.
    int Tbl_User::*column;
    // Each entry sets exactly one of whole and real. The loops test whole alone and dereference
    // real otherwise, so an entry with both null would crash.
    int* whole;
    float* real;
};
// A new status column needs an entry here, a larger array size and its own argument in the
// UpdateUser call of SaveUserAll, which lists the columns by hand. The rare fever time is absent
// because it is kept in the currency record.
const std::array<StatusColumn, 13>& StatusColumns() {
    static const std::array<StatusColumn, 13> columns = {{
        {&Tbl_User::user_current_coin, &UserSave::StatusCoin, nullptr},
        {&Tbl_User::user_current_param05, nullptr, &UserSave::StatusFishFoodGauge},
        {&Tbl_User::user_current_param06, nullptr, &UserSave::StatusFishFoodGaugeMax},
        {&Tbl_User::user_current_param07, &UserSave::StatusFishFoodType, nullptr},
        {&Tbl_User::user_current_param08, &UserSave::StatusFishMaxBuy, nullptr},
        {&Tbl_User::user_current_param09, &UserSave::StatusConsumeItemHasteGrowthHave, nullptr},
        {&Tbl_User::user_current_param10, &UserSave::StatusConsumeItemSuperGrowthHave, nullptr},
        {&Tbl_User::user_current_param11, &UserSave::StatusConsumeItemFeverGrowthHave, nullptr},
        {&Tbl_User::user_current_param12, &UserSave::StatusConsumeItemDogsBoneHave, nullptr},
        {&Tbl_User::user_current_param13, nullptr, &UserSave::StatusConsumeItemDogsBoneTime},
        {&Tbl_User::user_current_param14, nullptr, &UserSave::StatusConsumeItemFeverGrowthTime},
        {&Tbl_User::user_current_wool_num, &UserSave::StatusFishKind, nullptr},
        {&Tbl_User::user_total_play_time, nullptr, &UserSave::StatusPlayTime},
    }};
    return columns;
}

// The two dates are read here but not written by StatusIntoRow; TakeoverSelect sets them itself.
void StatusFromRow(const Tbl_User& u) {
    for (const StatusColumn& c : StatusColumns()) {
        if (c.whole) *c.whole = u.*c.column;
        else *c.real = static_cast<float>(u.*c.column);
    }
    // Done after the loop, which has just copied the stored type in unchecked.
    UserSave::StatusFishFoodType = RepairedFoodType(UserSave::StatusFishFoodType);
    UserSave::LastLoginTime = u.user_update_time;
    UserSave::InstallTime = u.user_insert_time;
}

// Truncation drops the fraction of a gauge or time: 599.8 is stored as 599 and comes back as 599
// at the next load.
void StatusIntoRow(Tbl_User& u) {
    for (const StatusColumn& c : StatusColumns()) u.*c.column = c.whole ? *c.whole : UserSave::Truncate(*c.real);
}

// Every value UserSave holds, with a copy of its value at program start to go back to.
template <class T>
std::function<void()> Keep(T& value) {
    // The start value is copied when Keep is called, while the target is held by reference, so the
    // target must outlive the returned function. The static members passed below do.
    return [&value, start = value] { value = start; };
}
// Built once, on the first call, so later calls return the same start copies whatever the fields
// hold by then. A value added to UserSave needs a Keep entry here, or Reset leaves it as it is.
const std::vector<std::function<void()>>& StartValues() {
    static const std::vector<std::function<void()>> keep = {
        Keep(UserSave::UserList), Keep(UserSave::UserWoolList), Keep(UserSave::UserSheepList),
        Keep(UserSave::UserDogList), Keep(UserSave::UserItemsList), Keep(UserSave::UserAchieveList),
        Keep(UserSave::UserAquariumFishList), Keep(UserSave::UserAquariumSellList),
        Keep(UserSave::UserNewDogPictureList), Keep(UserSave::UserNewFishPictureList), Keep(UserSave::NewUser2List),
        Keep(UserSave::ExAchieveList), Keep(UserSave::ExWoolList), Keep(UserSave::ExNewFishPictureList),
        Keep(UserSave::StatusCoin), Keep(UserSave::StatusFishFoodGauge), Keep(UserSave::StatusFishFoodGaugeMax),
        Keep(UserSave::StatusFishFoodType), Keep(UserSave::StatusFishMaxBuy),
        Keep(UserSave::StatusConsumeItemHasteGrowthHave), Keep(UserSave::StatusConsumeItemSuperGrowthHave),
        Keep(UserSave::StatusConsumeItemFeverGrowthHave), Keep(UserSave::StatusConsumeItemDogsBoneHave),
        Keep(UserSave::StatusConsumeItemDogsBoneTime), Keep(UserSave::StatusConsumeItemFeverGrowthTime),
        Keep(UserSave::StatusConsumeItemRareFeverGrowthTime), Keep(UserSave::StatusFishKind),
        Keep(UserSave::StatusPlayTime), Keep(UserSave::LastLoginTime), Keep(UserSave::InstallTime),
        Keep(UserSave::TotalFishShear), Keep(UserSave::DogName), Keep(UserSave::DogLove), Keep(UserSave::DogStroke),
        Keep(UserSave::DogPosition), Keep(UserSave::NewTotalPlayTimeNow),
    };
    return keep;
}
// Taken during start-up, after the values above got their initial values.
[[maybe_unused]] const auto& startValuesTaken = StartValues();

// Runs one save; a storage failure is logged and reported, and the game goes on.
template <class F>
void Guarded(const char* what, F&& save) {
    // An SqliteError thrown in the callback unwinds its SaveScope before the catch runs, so the
    // unfinished transaction has ended by the time the failure is reported. Other exception types
    // pass through to the caller.
    try {
        save();
        StorageStatus::Succeeded();
    } catch (const Platform::SqliteError& e) {
        StorageStatus::Fail(what, e.what());
    }
}

} // namespace

// The holder and SavesHeld are not among the start values and are cleared separately. Values kept
// in the preference store are left alone.
void UserSave::Reset() {
    for (const auto& restore : StartValues()) restore();
    oRMAccess.Reset();
    StorageStatus::Reset();
    SavesHeld = false;
}

// ---- Preference helpers ----

int UserSave::AquariumFishCountLoad(int n) {
    // The row number is appended in decimal, so row 3 uses the key AquariumFishCountSave3. The
    // matching Record function must build the same key, or counts already stored are no longer
    // found.
    return Platform::PreferenceStore::GetInt("AquariumFishCountSave" + std::to_string(n));
}
int UserSave::SellFishCountLoad(int n) {
    return Platform::PreferenceStore::GetInt("SellFishCountSave" + std::to_string(n));
}
void UserSave::AquariumFishCountRecord(int n, int value) {
    Platform::PreferenceStore::SetInt("AquariumFishCountSave" + std::to_string(n), value);
}
void UserSave::SellFishCountRecord(int n, int value) {
    Platform::PreferenceStore::SetInt("SellFishCountSave" + std::to_string(n), value);
}

// Only reads the preference. LoadAll calls it last and discards the result.
int UserSave::DataResetFishCatchUser() { return DataResetFishCatch.Get(); }

// ---- Numbers ----

int UserSave::Truncate(float value) {
    // Converting NaN or an out-of-range float to int is undefined behaviour, so these cases are
    // settled before the cast. In range, 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value)) return 0;
    // As a float, 2147483647 rounds up to 2147483648, which no longer fits an int, hence >= and
    // not >. The next float below it, 2147483520, still fits.
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Without a precision argument, to_chars writes the shortest text that reads back as the same
// float, and it ignores the locale, so the decimal sign is a point everywhere. It adds no
// terminating zero, so the length comes from res.ptr.
std::string UserSave::FloatText(float value) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// ---- Transactions ----

UserSave::SaveScope::SaveScope() {
    // Without an open database the scope stays empty: no transaction is started and Commit returns
    // true.
    ORMAccess* db = oRMAccess.Get();
    if (!db || !db->dbManager) return;
    // Kept so that Commit and the destructor can tell whether the holder still exists, even if the
    // static reference has changed since.
    db_ = oRMAccess;
    try {
        tx_ = std::make_unique<Platform::SqliteTransaction>(*db->dbManager);
    } catch (const Platform::SqliteError& e) {
        // The constructor does not throw. The failure is remembered, and Commit then returns false
        // without reporting it a second time.
        failed_ = true;
        StorageStatus::Fail("starting a save", e.what());
    }
}

// This body runs before the members are destroyed, which is the last chance to stop tx_ from using
// a connection that is gone. With the holder still there, destroying tx_ ends a transaction that
// was not committed.
UserSave::SaveScope::~SaveScope() {
    if (tx_ && !db_.Get()) tx_->Abandon();
}

bool UserSave::SaveScope::Commit() {
    // Covers a failed start as well as an earlier failed Commit, so calling Commit again cannot
    // turn a failure into success.
    if (failed_) return false;
    if (!tx_) return true;
    if (!db_.Get()) {
        // Abandon must come before reset, because reset destroys the transaction, which must not
        // reach for the closed connection.
        tx_->Abandon();
        tx_.reset();
        failed_ = true;
        StorageStatus::Fail("saving", "the user database closed before the save");
        return false;
    }
    try {
        tx_->Commit();
        return true;
    } catch (const Platform::SqliteError& e) {
        failed_ = true;
        StorageStatus::Fail("saving", e.what());
        return false;
    }
}

// ---- Loading ----

bool UserSave::IsDataBaseHave() {
    // Db() dereferences the holder without a check, so callers test this first. The log line says
    // that no user database is registered.
    if (oRMAccess) return true;
    Debug::Log("<color=yellow>Userデータベースが登録されていない</color>");
    return false;
}

// Tested by the player, pond fish and dog saves and by TakeoverFish. The start values would
// otherwise be written over real progress after a failed load.
bool UserSave::Loaded() { return StatusCoin != -1; }

// Saves call this first, before they touch the database, and pass their own name for the log line.
bool UserSave::SaveRefused(const char* what) {
    if (!SavesHeld) return false;
    Debug::LogWarning(std::string("UserSave.") + what + " : refused until the transferred state is loaded");
    return true;
}

// A storage failure leaves the state unloaded (StatusCoin -1): the player record, slots and
// dog are then never written over, and the game goes on with the failure reported.
void UserSave::Initialize() {
    if (!IsDataBaseHave()) return;
    try {
        LoadAll();
        StorageStatus::Succeeded();
    } catch (const Platform::SqliteError& e) {
        // LoadUser may already have put the stored coins here before a later table failed, so the
        // mark has to be set back explicitly.
        StatusCoin = -1;
        StorageStatus::Fail("loading the save", e.what());
    }
}

// A table the upgrade could not make has no rows to top up, and its list stays empty.
bool UserSave::TablePresent(const char* table) {
    // Callers skip both the inserts and the read when this is false, so one absent table does not
    // stop the rest of the load.
    if (Db().HasTable(table)) return true;
    StorageStatus::Fail(std::string("topping up ") + table, "the table is missing");
    return false;
}

// The order matters: LoadUser supplies StatusFishMaxBuy and the currency record, and the slot
// counts further down are computed from them.
void UserSave::LoadAll() {
    if (!Db().dbManager) {
        // The holder has logged why: a folder that cannot be made, a file that cannot be opened.
        StatusCoin = -1;
        StorageStatus::Fail("loading the save", "the user database is not open");
        return;
    }
    Db().TblItemAddNew();

    // One transaction: the many insert-if-missing calls commit once.
    Platform::SqliteTransaction tx(*Db().dbManager);
    // The scopes opened inside these four functions nest in tx, so their rows become permanent
    // only with the commit at the end.
    LoadUser();
    LoadDog();
    LoadItems();
    LoadAchieve();

    // Row counts follow the master lists, which must be filled before Initialize runs. With an
    // empty list no rows are added for its kinds.
    const int fishKinds = static_cast<int>(MasterSave::MstFishList.size());
    const int exKinds = static_cast<int>(MasterSave::MstExFishList.size());

    // The insert leaves an existing row alone, so catch counts survive each start and only new
    // kinds gain a row. Reading the table afterwards puts the new rows in the list too.
    for (int i = 0; i < fishKinds; ++i) Db().InsertUserWool(i);
    UserWoolList = Db().GetUserWool();

    // Fifteen pond slots to begin with and three more per purchase: with StatusFishMaxBuy at 2 the
    // loop runs 21 times, for numbers 0 to 20.
    for (int i = 0; i < 15 + 3 * StatusFishMaxBuy; ++i) Db().InsertUserSheep(i);
    UserSheepList = Db().GetUserSheep();

    if (NewUser2List.empty()) {
        Debug::LogError("UserSave: no currency record; aquarium and stall slots not topped up");
    } else {
        // Tank and stall sizes both come from this one record. Three tank purchases give 13 rows,
        // numbered 0 to 12, and two stall purchases give 10.
        const Tbl_New_User_2& currency = NewUser2List[0];
        if (TablePresent("tbl_aquarium_fish")) {
            for (int i = 0; i < currency.status_aquarium_max_buy + 10; ++i) Db().InsertAquariumFish(i);
            UserAquariumFishList = Db().GetAquariumFish();
        }
        if (TablePresent("tbl_aquarium_sell")) {
            for (int i = 0; i < currency.status_sell_max_buy + 8; ++i) Db().InsertAquariumSell(i);
            UserAquariumSellList = Db().GetAquariumSell();
        }
    }

    if (TablePresent("tbl_new_dog_picture")) {
        for (int i = 0; i < MotionCount(); ++i) Db().InsertTblNewDogPicture(i);
        UserNewDogPictureList = Db().GetNewDogPicture();
    }

    if (TablePresent("tbl_new_fish_picture")) {
        for (int i = 0; i < fishKinds; ++i) Db().InsertTblNewFishPicture(i);
        UserNewFishPictureList = Db().GetNewFishPicture();
    }

    if (TablePresent("tbl_ex_achieve")) LoadExAchieve();

    if (TablePresent("tbl_ex_wool")) {
        for (int i = 0; i < exKinds; ++i) Db().InsertExWool(i);
        ExWoolList = Db().GetExWool();
    }

    if (TablePresent("tbl_ex_new_fish_picture")) {
        for (int i = 0; i < exKinds; ++i) Db().InsertTblExNewFishPicture(i);
        ExNewFishPictureList = Db().GetExNewFishPicture();
    }

    // This commit can throw, unlike SaveScope::Commit. Initialize then marks the state unloaded,
    // and since the line that clears SavesHeld is not reached, saves that were held stay held.
    tx.Commit();
    DataResetFishCatchUser();
    // The state in memory is now the database's own again.
    SavesHeld = false;
}

void UserSave::LoadUser() {
    if (!IsDataBaseHave()) return;
    SaveScope scope;
    // Creates the player row on a first run, so the read that follows has one to return.
    Db().InsertUser();
    UserList = Db().GetUser();
    // If there were several rows, the last one read would decide the status values.
    for (const Tbl_User& u : UserList) StatusFromRow(u);
    // Row 0 of this table is the currency record. When no record is available, the rare fever time
    // keeps the value it already had.
    if (TablePresent("tbl_new_user_2")) {
        Db().InsertTblNewUser2(0);
        NewUser2List = Db().GetNewUser2();
    }
    if (NewUser2List.empty())
        Debug::LogError("UserSave: no currency record; rare fever time not loaded");
    else
        StatusConsumeItemRareFeverGrowthTime = static_cast<float>(NewUser2List[0].rare_fever_growth_time);
    scope.Commit();
}

void UserSave::LoadDog() {
    if (!IsDataBaseHave()) return;
    SaveScope scope;
    // The dog row is created with the maximum affection, 28800, passed as a whole number.
    Db().InsertUserDog(static_cast<int>(FixDogLoveMax));
    UserDogList = Db().GetUserDog();
    for (const Tbl_User_Dog& d : UserDogList) {
        DogName = d.dog_name;
        DogLove = static_cast<float>(d.aizyuo_do);
        DogStroke = d.stroked_count;
        // Only x and y have columns, so z is set to 0.
        DogPosition = Platform::Vector3(static_cast<float>(d.position_x), static_cast<float>(d.position_y), 0);
    }
    scope.Commit();
}

void UserSave::LoadItems() {
    if (!IsDataBaseHave()) return;
    SaveScope scope;
    // Seeds only an empty table, so a player who already has items gets no second set. Item
    // numbers are category * 100 plus level, as InUseLevel decodes them: 500, 600, 700 and 800 are
    // level 0 of categories 5 to 8.
    if (Db().GetUserItems().empty()) {
        Db().InsertUserItems(1, 5, 500, "", 0, 0, 1);
        Db().InsertUserItems(2, 6, 600, "", 0, 0, 1);
        Db().InsertUserItems(3, 7, 700, "", 0, 0, 1);
        Db().InsertUserItems(4, 8, 800, "", 0, 0, 1);
    }
    UserItemsList = Db().GetUserItems();
    scope.Commit();
}

void UserSave::LoadAchieve() {
    if (!IsDataBaseHave()) return;
    SaveScope scope;
    UserAchieveList = Db().GetUserAchieve();
    if (UserAchieveList.empty()) {
        // Indexed by row number minus one. Types 6 and 7 have three rows each, numbers 7 to 9 and
        // 10 to 12, so the type alone does not identify one of those rows.
        static const int types[12] = {0, 4, 1, 5, 2, 3, 6, 6, 6, 7, 7, 7};
        for (int k = 0; k < 12; ++k) Db().InsertUserAchieve(k + 1, types[k], 0, 1);
        UserAchieveList = Db().GetUserAchieve();
    }
    scope.Commit();
}

void UserSave::LoadExAchieve() {
    if (!IsDataBaseHave()) return;
    SaveScope scope;
    ExAchieveList = Db().GetExAchieve();
    if (ExAchieveList.empty()) {
        // Rows 1 to 9 get types 0 to 8, one row per type.
        for (int k = 1; k <= 9; ++k) Db().InsertExAchieve(k, k - 1, 0, 1);
        ExAchieveList = Db().GetExAchieve();
    }
    scope.Commit();
}

// nullopt means that no database is registered, while an empty vector means that the table has no
// rows. This read and the similar ones below leave the lists in memory unchanged, and do not catch
// storage errors, which reach the caller.
std::optional<std::vector<Tbl_User_Sheep>> UserSave::LoadFishList() {
    if (!IsDataBaseHave()) return std::nullopt;
    return Db().GetUserSheep();
}
std::optional<std::vector<Tbl_Aquarium_Fish>> UserSave::LoadAquariumFishList() {
    if (!IsDataBaseHave()) return std::nullopt;
    return Db().GetAquariumFish();
}
std::optional<std::vector<Tbl_Aquarium_Sell>> UserSave::LoadAquariumSellList() {
    if (!IsDataBaseHave()) return std::nullopt;
    return Db().GetAquariumSell();
}
std::optional<std::vector<Tbl_New_Dog_Picture>> UserSave::LoadNewDogPictureList() {
    if (!IsDataBaseHave()) return std::nullopt;
    return Db().GetNewDogPicture();
}
std::optional<std::vector<Tbl_New_Fish_Picture>> UserSave::LoadNewFishPictureList() {
    if (!IsDataBaseHave()) return std::nullopt;
    return Db().GetNewFishPicture();
}
std::optional<std::vector<Tbl_Ex_New_Fish_Picture>> UserSave::LoadExNewFishPictureList() {
    if (!IsDataBaseHave()) return std::nullopt;
    return Db().GetExNewFishPicture();
}
std::optional<std::vector<Tbl_New_User_2>> UserSave::LoadNewUser2List() {
    if (!IsDataBaseHave()) return std::nullopt;
    return Db().GetNewUser2();
}

// ---- Saving ----

void UserSave::SaveUserAll() {
    if (SaveRefused("SaveUserAll")) return;
    if (!IsDataBaseHave() || !Loaded()) return;
    // Repairs the value in memory as well, so the game goes on with the type that is stored.
    StatusFishFoodType = RepairedFoodType(StatusFishFoodType);
    Guarded("saving the player record", [] {
        // Player row and currency record share one scope, so a kill between the two updates cannot
        // leave one new and the other old.
        SaveScope scope;
        Tbl_User u;
        StatusIntoRow(u);
        Db().UpdateUser(u.user_current_coin, u.user_current_param05, u.user_current_param06, u.user_current_param07,
                        u.user_current_param08, u.user_current_param09, u.user_current_param10,
                        u.user_current_param11, u.user_current_param12, u.user_current_param13,
                        u.user_current_param14, u.user_current_wool_num, u.user_total_play_time);
        if (NewUser2List.empty()) {
            Debug::LogError("UserSave: no currency record loaded; currency not saved");
        } else {
            // The rest of the record is passed as the list holds it, so currency changes must be
            // in NewUser2List[0] before this call.
            NewUser2List[0].rare_fever_growth_time = Truncate(StatusConsumeItemRareFeverGrowthTime);
            Db().UpdateNewUser2(NewUser2List[0]);
        }
        scope.Commit();
    });
}

// The stored row is chosen by fishNumber, the pond slot, and not by the fish's kind. UserSheepList
// is not updated; TakeoverFish does that for a transfer.
void UserSave::SaveFish(const Fish& fish) {
    if (SaveRefused("SaveFish")) return;
    if (!IsDataBaseHave() || !Loaded()) return;
    const Platform::Vector3& p = fish.transform().localPosition;
    Guarded("saving a pond fish", [&] {
        SaveScope scope;
        Db().UpdateUserSheep(fish.kindNumber, Truncate(p.x), Truncate(p.y), Platform::WallClock::LocalNow(),
                             Truncate(fish.growthRestTime), Truncate(fish.growthMaxTime), fish.fishGrowth,
                             fish.special, fish.fishNumber);
        scope.Commit();
    });
}

void UserSave::SaveDog() {
    if (SaveRefused("SaveDog")) return;
    if (!IsDataBaseHave() || !Loaded()) return;
    Guarded("saving the dog", [&] {
        SaveScope scope;
        // Position and affection lose their fractions here, as they do in TakeoverSelect.
        Db().UpdateUserDog(DogName, Truncate(DogPosition.x), Truncate(DogPosition.y), Truncate(DogLove), DogStroke);
        scope.Commit();
    });
}

void UserSave::SaveAquariumFish(const AquariumFish& fish) {
    if (SaveRefused("SaveAquariumFish")) return;
    if (!IsDataBaseHave()) return;
    const Platform::Vector3& p = fish.transform().localPosition;
    Guarded("saving a tank fish", [&] {
        SaveScope scope;
        // zScale goes in as text because truncation would ruin it: 0.85 would become 0. The other
        // float values are cut to whole numbers.
        Db().UpdateAquariumFish(fish.kindNumber, Truncate(p.x), Truncate(p.y), Platform::WallClock::LocalNow(),
                                Truncate(fish.growthRestTime), Truncate(fish.growthMaxTime), fish.fishGrowth,
                                fish.sheardCount, FloatText(fish.zScale), fish.rank, Truncate(fish.timeHungry),
                                Truncate(fish.timeHungryMax), fish.foodType, fish.medicineType, fish.other,
                                fish.foodNow, fish.foodMax, fish.fishNumber);
        scope.Commit();
    });
}

void UserSave::SaveAquariumSell(const Tbl_Aquarium_Sell& sell) {
    if (SaveRefused("SaveAquariumSell")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving a stall slot", [&] {
        SaveScope scope;
        // The row is found by sell._id; the remaining fields are its new contents.
        Db().UpdateAquariumSell(sell.type_id, sell.time_to_sell, sell.time_to_sell_max, sell.rank, sell.price,
                                sell.price_type, sell.sell_count, sell.status, sell._id);
        scope.Commit();
    });
}

void UserSave::SaveNewDogPicture(const Tbl_New_Dog_Picture& data) {
    if (SaveRefused("SaveNewDogPicture")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving a dog picture", [&] {
        SaveScope scope;
        Db().UpdateNewDogPicture(data);
        scope.Commit();
    });
}

void UserSave::SaveNewFishPicture(const Tbl_New_Fish_Picture& data) {
    if (SaveRefused("SaveNewFishPicture")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving a fish picture", [&] {
        SaveScope scope;
        Db().UpdateNewFishPicture(data);
        scope.Commit();
    });
}

void UserSave::SaveExNewFishPicture(const Tbl_Ex_New_Fish_Picture& data) {
    if (SaveRefused("SaveExNewFishPicture")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving an Ex fish picture", [&] {
        SaveScope scope;
        Db().UpdateExNewFishPicture(data);
        scope.Commit();
    });
}

// Does not touch NewUser2List. SaveUserAll writes element 0 of that list again later, so a change
// passed here must also be in the list to last.
void UserSave::SaveNewUser2(const Tbl_New_User_2& data) {
    if (SaveRefused("SaveNewUser2")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving the currency record", [&] {
        SaveScope scope;
        Db().UpdateNewUser2(data);
        scope.Commit();
    });
}

void UserSave::SaveAchieve(int type, int num) {
    if (SaveRefused("SaveAchieve")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving an achievement", [&] {
        SaveScope scope;
        // Finds the achievement by type. For types 6 and 7, which have several rows, SaveAchieve2
        // passes a row selector as well.
        Db().UpdateUserAchieve(0, type, num, 1);
        scope.Commit();
    });
}

void UserSave::SaveAchieve2(int type, int num, int subType) {
    if (SaveRefused("SaveAchieve2")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving an achievement", [&] {
        SaveScope scope;
        // A subType of 1 passes 7, which matches the number of the first type 6 row seeded by
        // LoadAchieve.
        Db().UpdateUserAchieveItems(0, type, num, 1, subType + 6);
        scope.Commit();
    });
}

void UserSave::SaveExAchieve(int type, int num) {
    if (SaveRefused("SaveExAchieve")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving an Ex achievement", [&] {
        SaveScope scope;
        Db().UpdateExAchieve(0, type, num, 1);
        scope.Commit();
    });
}

void UserSave::UpdateFishPicture(int bigNumber) {
    if (SaveRefused("UpdateFishPicture")) return;
    if (!IsDataBaseHave()) return;
    // Kinds from 10200 up belong to the Ex table and lower ones to the regular table. Each table
    // counts from its own base, 10200 or 200.
    const bool ex = bigNumber > 10199;
    const int index = ex ? bigNumber - 10200 : bigNumber - 200;
    const size_t rows = ex ? ExWoolList.size() : UserWoolList.size();
    // The negative test comes first, because a negative index cast to size_t would become a huge
    // number. Kind 199 gives -1 and is refused, so no update runs for a kind without a loaded row.
    if (index < 0 || static_cast<size_t>(index) >= rows) {
        Debug::LogWarning("UserSave: kind " + std::to_string(bigNumber) + " has no catch-count row; not counted");
        return;
    }
    Guarded("counting a catch", [&] {
        SaveScope scope;
        if (ex) {
            // Rows are addressed from 1 while list indexes start at 0: kind 10200 has index 0 and
            // updates row 1.
            Db().UpdateExWool(bigNumber - 10199);
            ExWoolList = Db().GetExWool();
        } else {
            // Kind 205 has index 5 and updates row 6. The list is read again afterwards so that
            // MyFishKind sees the new count.
            Db().UpdateUserWool(bigNumber - 199);
            UserWoolList = Db().GetUserWool();
        }
        scope.Commit();
    });
}

// The next free number is the largest stored one plus one, so a new item never collides
// with a row that is already there. The rows are read once: the reloaded list is that read with
// the new row as written at its end, where a read of the table would put it.
void UserSave::BuyItems(int categoryType, int categoryNumber) {
    if (SaveRefused("BuyItems")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving a bought item", [&] {
        SaveScope scope;
        std::vector<Tbl_User_Items> rows = Db().GetUserItems();
        // An empty table gives the first item number 1. With rows 1, 2 and 9 the new one is 10;
        // gaps are not filled.
        int largest = 0;
        for (const Tbl_User_Items& row : rows) largest = std::max(largest, row._id);
        // The insert hands back the row it wrote. If it returns none, the table is read again, so
        // the list still reflects what is stored.
        if (auto added = Db().InsertUserItems(largest + 1, categoryType, categoryNumber, "", 0, 0, 0))
            rows.push_back(std::move(*added));
        else
            rows = Db().GetUserItems();
        // Replaced only after the insert and any second read have succeeded; if either throws, the
        // old list stays.
        UserItemsList = std::move(rows);
        scope.Commit();
    });
}

// Writes the database row only. MyHouseType and its neighbours read UserItemsList, so they show
// the change once that list holds it.
void UserSave::UpdateItemUseOn(int categoryId, int itemId, int posX, int posY) {
    if (SaveRefused("UpdateItemUseOn")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving an item in use", [&] {
        SaveScope scope;
        Db().UpdateUserItemsOn(categoryId, itemId, posX, posY, 1);
        scope.Commit();
    });
}

// The counterpart of UpdateItemUseOn: the last argument is 0 instead of 1.
void UserSave::UpdateItemUseOff(int categoryId, int itemId, int posX, int posY) {
    if (SaveRefused("UpdateItemUseOff")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving an item in use", [&] {
        SaveScope scope;
        Db().UpdateUserItemsOff(categoryId, itemId, posX, posY, 0);
        scope.Commit();
    });
}

// Decorations are switched off through a database call of their own, with the same arguments as
// UpdateItemUseOff.
void UserSave::UpdateDecorationOff(int categoryId, int itemId, int posX, int posY) {
    if (SaveRefused("UpdateDecorationOff")) return;
    if (!IsDataBaseHave()) return;
    Guarded("saving a decoration", [&] {
        SaveScope scope;
        Db().UpdateUserDecorationOff(categoryId, itemId, posX, posY, 0);
        scope.Commit();
    });
}

// ---- Queries ----

int UserSave::InUseLevel(int category) {
    // Without a matching row the result is 0, the same as for a level 0 item in use.
    int level = 0;
    // Item 703 in category 7 gives level 3. If several rows of a category are marked in use, the
    // last one in the list wins.
    for (const Tbl_User_Items& row : UserItemsList)
        if (row.category_id == category && row.item_param01 == 1) level = row.item_id - category * 100;
    return level;
}

int UserSave::MyHouseType() { return InUseLevel(6); }
int UserSave::MyWaterFilterType() { return InUseLevel(7); }
int UserSave::MyPumpType() { return InUseLevel(8); }

// Counts kinds caught at least once, not the number of catches: counts of 4, 0 and 1 give 2. Ex
// kinds are in a separate list and are not included.
int UserSave::MyFishKind() {
    int kinds = 0;
    for (const Tbl_User_Wool& row : UserWoolList)
        if (row.sheard_count != 0) ++kinds;
    return kinds;
}

// ---- Account transfer ----

void UserSave::TakeoverSelect() {
    for (Tbl_User& u : UserList) {
        StatusIntoRow(u);
        u.user_update_time = ORMAccess::Now();
        // The install date is put back from memory, so only the update time moves to now.
        u.user_insert_time = InstallTime;
    }
    for (Tbl_User_Dog& d : UserDogList) {
        d.dog_name = DogName;
        d.aizyuo_do = Truncate(DogLove);
        d.stroked_count = DogStroke;
        d.position_x = Truncate(DogPosition.x);
        d.position_y = Truncate(DogPosition.y);
    }
}

void UserSave::TakeoverFish(const Fish& fish) {
    if (!IsDataBaseHave() || !Loaded()) return;
    const Platform::Vector3& p = fish.transform().localPosition;
    for (Tbl_User_Sheep& row : UserSheepList) {
        // Slots are matched by number. A fish whose number has no row changes nothing, and none is
        // added.
        if (row._id != fish.fishNumber) continue;
        row.type_id = fish.kindNumber;
        row.position_x = Truncate(p.x);
        row.position_y = Truncate(p.y);
        row.reset_date_time = ORMAccess::Now();
        row.time_to_grow = Truncate(fish.growthRestTime);
        row.time_to_grow_max = Truncate(fish.growthMaxTime);
        row.sheard_flag = fish.fishGrowth;
        // The fish's special value is kept in the sheard_count column, although the name suggests
        // a count.
        row.sheard_count = fish.special;
    }
}
