/*
 * Fills the shared master lists and rate tables on each creation of the component, then starts the
 * player state. Load fixes the order: database rows first, then the five hard-coded tables, then
 * SaveDataSet. Every table is cleared before it is refilled, so a repeat run replaces rows instead
 * of adding to them. A database error ends the sequence where it occurs, and what was filled by
 * then stays. The lookups at the end turn a kind number into a list position, so they find rows
 * only after MasterLoad has run.
 */
#include "data/MasterSave.h"

#include <string>

#include "data/ORMAccess.h"
#include "data/ORMAccessMst.h"
#include "data/StorageStatus.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "platform/PreferenceStore.h"
#include "platform/Sqlite.h"
#include "progression/ExAchieveManager.h"
#include "progression/FishAchieveManager.h"

namespace {

// Every water-filter row is padded to this width, so a kind can be read at column kind - 202
// without checking how many weights its level lists.
constexpr int KindColumns = 61;   // kinds 202 .. 262
constexpr int ExKindColumns = 15; // kinds 10200 .. 10214

// One lottery row: the weights from column `first` on, every other column 0.
std::vector<float> Row(int first, std::initializer_list<float> weights, int width = KindColumns) {
    // The caller must keep first plus the number of weights within width, because the writes below
    // are unchecked. The last row of RareRateInitialize starts at 13 and lists 48 weights, which
    // ends exactly on column 60, kind 262.
    std::vector<float> row(static_cast<size_t>(width), 0.0f);
    size_t c = static_cast<size_t>(first);
    for (float w : weights) row[c++] = w;
    return row;
}

// Null stands for every position outside the list, including the negative ones that come from
// kinds below the base (150 gives -50). The pointer leads into the list itself and is invalid once
// MasterLoad assigns that list again.
template <class T>
const T* Find(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

} // namespace

// Twenty levels, 0 to 19, from 18000 seconds (5 hours) to 37800 (10.5 hours). The steps are 900 or
// 1800, so a value has to be read by index, not computed.
const std::vector<float> MasterSave::DogHouseAttackTimeArray = {
    18000, 19800, 21600, 22500, 23400, 25200, 26100, 27000, 27900, 28800,
    29700, 30600, 31500, 32400, 33300, 34200, 35100, 36000, 36900, 37800};

// Twenty-four entries in strictly rising order, with steps from 900 to 3600; a new entry belongs
// at its sorted place.
const std::vector<float> MasterSave::CatAttackNumArray = {
    900, 3600, 5400, 7200, 9000, 10800, 12600, 14400, 16200, 18000, 19800, 21600,
    23400, 24300, 25200, 28800, 32400, 36000, 37800, 39600, 43200, 45000, 46800, 50400};

// Load is static and uses no member of the component, so each further creation refills the same
// shared data.
void MasterSave::OnCreated() { Load(); }

// A storage failure on the way is logged and reported, and the scene goes on loading with the
// player state unloaded.
void MasterSave::Load() {
    // Only SqliteError is handled here; another exception type leaves Load. If MasterLoad throws,
    // no rate table is touched, so the tables are either empty or those of an earlier load.
    try {
        MasterLoad();
        RareRateInitialize();
        RareRateInitialize2();
        ExRareRateInitialize();
        ExRareRateInitialize2();
        PumpSpeedRateInitialize();
        SaveDataSet();
    } catch (const Platform::SqliteError& e) {
        // Written so that a coin value from an earlier load does not survive the failure: the
        // member is static and nothing else in this handler resets it.
        UserSave::StatusCoin = -1;
        StorageStatus::Fail("loading the scene's data", e.what());
    }
}

// Tells only whether a holder is registered in the static reference, not whether its queries will
// succeed; a SqliteError from them is caught in Load.
bool MasterSave::IsDataBaseHave() {
    if (oRMAccessMst) return true;
    Debug::Log("<color=yellow>Masterデータベースが登録されていない</color>");
    return false;
}

void MasterSave::MasterLoad() {
    // Without a holder the lists keep their former content, and Load still goes on to the rate
    // tables, which need no database.
    if (!IsDataBaseHave()) return;
    ORMAccessMst& db = *oRMAccessMst;
    // Each list is replaced as a whole, and the position of a row serves as its key: position 5 of
    // MstFishList is kind 205. If a query throws, the lists above it are already new and those
    // from it on still hold the old rows.
    MstFishList = db.GetMstFish();
    MstPompList = db.GetMstPomp();
    MstWaterFilterList = db.GetMstWaterFilter();
    MstDogHouseList = db.GetMstDogHouse();
    MstDecorationList = db.GetMstDecoration();
    MstAquariumFishList = db.GetMstAquariumFish();
    MstSellList = db.GetMstSell();
    MstExAquariumFishList = db.GetMstExAquariumFish();
    MstExDecorationList = db.GetMstExDecoration();
    MstExFishList = db.GetMstExFish();
    MstAquariumDecorationList = db.GetMstAquariumDecoration();
}

// Row w is water-filter level w; the weights of a row add up to less than 100 and the pond
// gives the rest of the draw to kind 200.
void MasterSave::RareRateInitialize() {
    // Rows are appended one by one and their position is the filter level, so the list must be
    // empty first and the calls must stay in order: 21 rows for levels 0 to 20.
    RareRateListList.clear();
    // Kinds 202, 203 and 204 get 18, 9 and 3, together 30, which leaves 70 of 100 to kind 200.
    RareRateListSet(Row(0, {18, 9, 3}));
    RareRateListSet(Row(0, {12, 10, 5, 6, 5, 2}));
    RareRateListSet(Row(0, {12, 8, 7, 6, 5, 3, 4, 4, 1}));
    RareRateListSet(Row(0, {11, 9, 9, 8, 7, 4, 6, 5, 1.5, 4, 2, 0.7}));
    RareRateListSet(Row(0, {10, 8, 7, 6, 7, 4, 7, 6, 2, 5, 4, 1, 3, 3, 0.6}));
    RareRateListSet(Row(0, {9, 8, 7.17, 6.46, 5.81, 5.23, 4.71, 4.24, 2.5, 3.43, 3.09, 1.3,
        2.87, 2.67, 0.8, 2.15, 2, 0.6}));
    RareRateListSet(Row(0, {9, 8, 7.17, 6.46, 5.81, 5.23, 4.71, 4.24, 2.7, 3.43, 3.09, 1.8,
        2.67, 2.48, 1, 2.15, 2, 0.8, 1.73, 1.61, 0.5}));
    RareRateListSet(Row(0, {8, 7.17, 6.46, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09, 3.09, 2,
        2.67, 2.48, 1.2, 2.15, 2, 1, 1.73, 1.61, 0.8, 1.39, 1.29, 0.5}));
    RareRateListSet(Row(0, {8, 7.17, 6.46, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09, 2.87,
        2.67, 2.48, 2.31, 1.5, 2, 1.86, 1.2, 1.61, 1.49, 1, 1.29, 1.2, 0.6, 1.04, 0.94, 0.3}));
    RareRateListSet(Row(0, {8, 7.17, 6.46, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09, 2.87,
        2.67, 2.48, 2.31, 2.15, 2, 1.86, 1.5, 1.61, 1.49, 1.2, 1.29, 1.2, 0.8, 1.04, 0.94,
        0.4, 0.76, 0.68, 0.3}));
    RareRateListSet(Row(0, {8, 7.17, 6.46, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09, 2.87,
        2.67, 2.48, 2.31, 2.15, 2, 1.86, 1.73, 1.61, 1.49, 1.5, 1.29, 1.2, 1, 1.04, 0.94,
        0.8, 0.76, 0.68, 0.4, 0.55, 0.5, 0.15}));
    // From this row on, level 11, the start column moves up and the lowest kinds drop out. Column
    // 0 stays 0 here, so kind 202 has no chance in this draw.
    RareRateListSet(Row(1, {9, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.09, 2.87, 2.67,
        2.48, 2.31, 2.15, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1, 1.04, 0.94, 0.6,
        0.76, 0.68, 0.4, 0.55, 0.5, 0.3, 0.4, 0.36, 0.15}));
    RareRateListSet(Row(2, {5.81, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09,
        2.87, 2.67, 2.48, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1.12, 1.04, 0.94,
        0.84, 0.76, 0.5, 0.61, 0.55, 0.5, 0.45, 0.4, 0.2, 0.33, 0.29, 0.1}));
    RareRateListSet(Row(3, {5.81, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09,
        2.87, 2.67, 2.48, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1.12, 1.04, 0.94,
        0.84, 0.76, 0.68, 0.61, 0.6, 0.5, 0.45, 0.3, 0.36, 0.33, 0.15, 0.26, 0.24, 0.1}));
    RareRateListSet(Row(4, {5.81, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09,
        2.87, 2.67, 2.48, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1.12, 1.04, 0.94,
        0.84, 0.76, 0.68, 0.61, 0.55, 0.5, 0.4, 0.4, 0.36, 0.2, 0.29, 0.26, 0.15, 0.21,
        0.19, 0.1}));
    RareRateListSet(Row(5, {5.81, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09,
        2.87, 2.67, 2.48, 2.31, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1.12, 1.04,
        0.94, 0.84, 0.76, 0.68, 0.61, 0.55, 0.5, 0.45, 0.3, 0.36, 0.33, 0.2, 0.26, 0.24,
        0.15, 0.19, 0.16, 0.08}));
    RareRateListSet(Row(6, {5.81, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09,
        2.87, 2.67, 2.48, 2.31, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1.12, 1.04,
        0.94, 0.84, 0.76, 0.68, 0.61, 0.55, 0.5, 0.45, 0.4, 0.36, 0.33, 0.29, 0.26, 0.2,
        0.21, 0.19, 0.12, 0.14, 0.13, 0.06}));
    RareRateListSet(Row(7, {5.81, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09,
        2.87, 2.67, 2.48, 2.31, 2.15, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1.12,
        1.04, 0.94, 0.84, 0.76, 0.68, 0.61, 0.55, 0.5, 0.45, 0.4, 0.36, 0.33, 0.29, 0.26,
        0.24, 0.18, 0.19, 0.16, 0.1, 0.13, 0.03}));
    RareRateListSet(Row(8, {5.81, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09,
        2.87, 2.67, 2.48, 2.31, 2.15, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1.12,
        1.04, 0.94, 0.84, 0.76, 0.68, 0.61, 0.55, 0.5, 0.45, 0.4, 0.36, 0.33, 0.29, 0.26,
        0.24, 0.21, 0.19, 0.14, 0.14, 0.06, 0.06, 0.03}));
    // Starts at column 11 with 47 weights, so level 19 covers kinds 213 to 259.
    RareRateListSet(Row(11, {5.81, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09,
        2.87, 2.67, 2.48, 2.31, 2.15, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1.12,
        1.04, 0.94, 0.84, 0.76, 0.68, 0.61, 0.55, 0.5, 0.45, 0.4, 0.36, 0.33, 0.29, 0.26,
        0.24, 0.21, 0.19, 0.14, 0.14, 0.06, 0.06, 0.03}));
    // The top level reaches the last column: it covers kinds 215 to 262, the last one with a
    // weight of 0.03.
    RareRateListSet(Row(13, {5.81, 5.81, 5.81, 5.81, 5.81, 5.23, 4.71, 4.24, 3.81, 3.43, 3.09,
        2.87, 2.67, 2.48, 2.31, 2.15, 2, 1.86, 1.73, 1.61, 1.49, 1.39, 1.29, 1.2, 1.12,
        1.04, 0.94, 0.84, 0.76, 0.68, 0.61, 0.55, 0.5, 0.45, 0.4, 0.36, 0.33, 0.29, 0.26,
        0.24, 0.21, 0.19, 0.14, 0.14, 0.06, 0.06, 0.06, 0.03}));
}

// The weights while the rare item or the rare fever is active.
void MasterSave::RareRateInitialize2() {
    // This table needs the same 21 levels in the same order as the first one, since a filter level
    // picks a row in either.
    RareRateListList2.clear();
    // Weight moves to the higher kinds compared with the first table: kind 202 falls from 18 to
    // 12, 203 rises from 9 to 15.75 and 204 from 3 to 9. The total grows from 30 to 36.75, leaving
    // 63.25 to kind 200.
    RareRateListSet2(Row(0, {12, 15.75, 9}));
    RareRateListSet2(Row(0, {10, 10, 7.5, 10.5, 8.75, 6}));
    RareRateListSet2(Row(0, {10, 8, 10.5, 9, 7.5, 5.25, 7, 7, 3}));
    RareRateListSet2(Row(0, {7, 8, 9, 9.6, 10.5, 6, 9, 7.5, 2.625, 7, 3.5, 2.1}));
    RareRateListSet2(Row(0, {7, 7, 6, 6, 8.4, 6, 10.5, 9, 3, 7.5, 6, 2, 5.25, 5.25, 1.8}));
    // Level 5 is the first here to start past column 0, so kind 202 drops out six levels earlier
    // than in the first table.
    RareRateListSet2(Row(1, {8, 7.17, 6.46, 6.972, 7.845, 7.065, 6.36, 3.75, 5.145, 4.635, 2.6,
        4.305, 4.005, 1.6, 3.7625, 4, 1.2}));
    RareRateListSet2(Row(2, {7.17, 6.46, 6.972, 7.845, 7.065, 6.36, 4.05, 5.145, 4.635, 3.15,
        4.005, 3.72, 2, 3.225, 3, 1.6, 3.46, 3.22, 1}));
    RareRateListSet2(Row(3, {5.81, 5.23, 7.065, 6.36, 5.715, 5.145, 4.635, 4.635, 3, 4.005,
        3.72, 2.4, 3.225, 3, 2, 3.0275, 3.22, 1.6, 2.78, 2.58, 1}));
    RareRateListSet2(Row(3, {5.81, 5.23, 5.652, 6.36, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72,
        3.465, 2.25, 3, 3.255, 2.4, 2.8175, 2.6075, 2, 2.58, 2.4, 1.2, 2.08, 1.88, 0.6}));
    RareRateListSet2(Row(4, {5.23, 5.652, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3.465,
        3.225, 3, 3.255, 2.625, 2.8175, 2.6075, 2.4, 2.58, 2.4, 1.6, 2.08, 1.88, 0.8, 1.52,
        1.36, 0.6}));
    RareRateListSet2(Row(4, {5.23, 4.71, 5.088, 4.572, 5.145, 4.635, 4.305, 4.005, 3.72, 3.465,
        3.225, 3, 3.255, 3.0275, 2.8175, 2.6075, 2.625, 2.58, 2.4, 2, 2.08, 1.88, 1.6, 1.52,
        1.36, 0.8, 1.1, 1, 0.45}));
    RareRateListSet2(Row(6, {5.23, 5.652, 5.088, 4.635, 4.305, 4.005, 3.72, 3.465, 3.225, 3,
        3.255, 3.0275, 2.8175, 2.6075, 2.4325, 2.58, 2.4, 2, 2.08, 1.88, 1.2, 1.52, 1.36,
        0.8, 1.1, 1, 0.6, 0.8, 0.72, 0.45}));
    RareRateListSet2(Row(7, {5.23, 5.652, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3,
        3.255, 3.0275, 2.8175, 2.6075, 2.4325, 2.58, 2.4, 2.24, 2.08, 1.88, 1.68, 1.52, 1,
        1.22, 1.1, 1, 0.9, 0.8, 0.4, 0.66, 0.58, 0.3}));
    RareRateListSet2(Row(8, {5.23, 5.652, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3,
        3.255, 3.0275, 2.8175, 2.6075, 2.4325, 2.58, 2.4, 2.24, 2.08, 1.88, 1.68, 1.52, 1.36,
        1.22, 1.2, 1, 0.9, 0.6, 0.72, 0.66, 0.45, 0.52, 0.48, 0.3}));
    RareRateListSet2(Row(9, {5.23, 5.652, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3,
        3.255, 3.0275, 2.8175, 2.6075, 2.4325, 2.58, 2.4, 2.24, 2.08, 1.88, 1.68, 1.52, 1.36,
        1.22, 1.1, 1, 0.8, 0.8, 0.72, 0.4, 0.58, 0.52, 0.45, 0.42, 0.38, 0.3}));
    RareRateListSet2(Row(11, {5.652, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3.465, 3,
        3.255, 3.0275, 2.8175, 2.6075, 2.4325, 2.58, 2.4, 2.24, 2.08, 1.88, 1.68, 1.52, 1.36,
        1.22, 1.1, 1, 0.9, 0.6, 0.72, 0.66, 0.4, 0.52, 0.48, 0.45, 0.38, 0.32, 0.24}));
    RareRateListSet2(Row(12, {5.652, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3.465, 3,
        3.255, 3.0275, 2.8175, 2.6075, 2.4325, 2.58, 2.4, 2.24, 2.08, 1.88, 1.68, 1.52, 1.36,
        1.22, 1.1, 1, 0.9, 0.8, 0.72, 0.66, 0.58, 0.52, 0.4, 0.42, 0.38, 0.36, 0.42, 0.39,
        0.18}));
    RareRateListSet2(Row(13, {5.652, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3.465,
        3.225, 3, 3.255, 3.0275, 2.8175, 2.6075, 2.4325, 2.58, 2.4, 2.24, 2.08, 1.88, 1.68,
        1.52, 1.36, 1.22, 1.1, 1, 0.9, 0.8, 0.72, 0.66, 0.58, 0.52, 0.48, 0.36, 0.38, 0.48,
        0.3, 0.39, 0.09}));
    RareRateListSet2(Row(14, {5.652, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3.465,
        3.225, 3, 3.255, 3.0275, 2.8175, 2.6075, 2.4325, 2.58, 2.4, 2.24, 2.08, 1.88, 1.68,
        1.52, 1.36, 1.22, 1.1, 1, 0.9, 0.8, 0.72, 0.66, 0.58, 0.52, 0.48, 0.42, 0.38, 0.42,
        0.42, 0.18, 0.18, 0.09}));
    RareRateListSet2(Row(16, {5.23, 4.71, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3.465,
        3.225, 3.5, 3.255, 3.0275, 2.8175, 2.6075, 2.78, 2.58, 2.4, 2.24, 2.08, 1.88, 1.68,
        1.52, 1.36, 1.22, 1.1, 1, 0.9, 0.8, 0.72, 0.66, 0.58, 0.52, 0.48, 0.42, 0.57, 0.42,
        0.42, 0.18, 0.18, 0.09}));
    // Begins at column 18 and lists 43 weights, which fills the row to column 60; one more weight
    // would run past the width.
    RareRateListSet2(Row(18, {5.23, 4.71, 5.088, 5.715, 5.145, 4.635, 4.305, 4.005, 3.72, 3.465,
        3.7625, 3.5, 3.255, 3.0275, 2.8175, 2.98, 2.78, 2.58, 2.4, 2.24, 2.08, 1.88, 1.68,
        1.52, 1.36, 1.22, 1.1, 1, 0.9, 0.8, 0.72, 0.66, 0.58, 0.52, 0.48, 0.42, 0.38, 0.42,
        0.42, 0.18, 0.18, 0.18, 0.09}));
}

// Row k is Ex decoration type k + 1; it only draws its own Ex kind.
void MasterSave::ExRareRateInitialize() {
    ExRareRateListList.clear();
    const float weights[] = {0.75f, 0.75f, 0.25f, 0.25f, 0.25f};
    // Row k has its one weight in column k, so row 2 gives 0.25 to kind 10202 and nothing to the
    // others. Columns 5 to 14 stay 0 in all five rows.
    for (int k = 0; k < 5; ++k) ExRareRateListSet(Row(k, {weights[k]}, ExKindColumns));
}

// Has the layout of the first Ex table with larger chances: 2 instead of 0.75 for kinds 10200 and
// 10201, and 1 instead of 0.25 for 10202 to 10204.
void MasterSave::ExRareRateInitialize2() {
    ExRareRateListList2.clear();
    const float weights[] = {2, 2, 1, 1, 1};
    for (int k = 0; k < 5; ++k) ExRareRateListSet2(Row(k, {weights[k]}, ExKindColumns));
}

// Factor on the base growth time of a new pond fish, by pump level.
void MasterSave::PumpSpeedRateInitialize() {
    PumpSpeedListList.clear();
    // A single row, so a factor is read as PumpSpeedListList[0][level] for levels 0 to 24. It
    // drops by 0.02 per level down to 0.8 at level 10, by 0.01 down to 0.73 at level 17 and then
    // by 0.005. A base time of 1000 becomes 800 at level 10 and 695 at level 24.
    PumpSpeedRateListSet({1, 0.98f, 0.96f, 0.94f, 0.92f, 0.9f, 0.88f, 0.86f, 0.84f, 0.82f, 0.8f, 0.79f, 0.78f,
                          0.77f, 0.76f, 0.75f, 0.74f, 0.73f, 0.725f, 0.72f, 0.715f, 0.71f, 0.705f, 0.7f, 0.695f});
}

void MasterSave::SaveDataSet() {
    // An early return of MasterLoad does not stop Load, so the check is repeated here; without a
    // holder the player state and the achievements are not initialised by this call.
    if (!IsDataBaseHave()) return;
    // Set before the Save below, so that one write takes the flag along. This happens ahead of
    // UserSave::Initialize, so the flag stays set even if that call throws.
    ORMAccess::FirstSaveDataCopy.Set(1);
    // Also stores the master version the holder wrote.
    Platform::PreferenceStore::Save();
    // If this throws, control goes to the handler in Load and the two achievement managers are not
    // initialised in this run.
    UserSave::Initialize();
    FishAchieveManager::Initialize();
    ExAchieveManager::Initialize();
}

// Looks only at the fish lists: 205 asks for row 5 of MstFishList and 10203 for row 3 of
// MstExFishList. A number between the two ranges counts as a normal kind, so 10199 becomes
// position 9999 and fails on the list size.
bool MasterSave::HasFishMst(int bigNumber) {
    const int small = SmallNumber(bigNumber);
    if (ExJudge(bigNumber)) return Find(MstExFishList, small) != nullptr;
    return bigNumber >= 200 && Find(MstFishList, small) != nullptr;
}

// Returns a copy, so the result stays valid after a reload and changes to it do not reach the
// list. In the fallback row all numbers are 0 and all texts empty, so a coin value of 0 can also
// mean an unknown kind.
Mst_Fish MasterSave::LoadSelectFishMst(int bigNumber) {
    const Mst_Fish* row = ExJudge(bigNumber) ? Find(MstExFishList, bigNumber - 10200) : Find(MstFishList, bigNumber - 200);
    if (row) return *row;
    Debug::LogError("no master fish row for kind " + std::to_string(bigNumber));
    return Mst_Fish{};
}

Mst_Aquarium_Fish MasterSave::LoadSelectAquariumFishMst(int bigNumber) {
    // Uses the same position as the fish lookup and so relies on the two tables being parallel.
    // HasFishMst does not check these lists: if one is shorter, a kind that passed there still
    // ends in the error log and an empty row.
    const Mst_Aquarium_Fish* row = ExJudge(bigNumber) ? Find(MstExAquariumFishList, bigNumber - 10200)
                                                      : Find(MstAquariumFishList, bigNumber - 200);
    if (row) return *row;
    Debug::LogError("no master aquarium row for kind " + std::to_string(bigNumber));
    return Mst_Aquarium_Fish{};
}
