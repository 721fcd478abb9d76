// The master-data loader: the fixed rate tables, the kind lookups and what happens without
// a registered holder.
#include <gtest/gtest.h>

#include <numeric>

#include "MasterTestSupport.h"
#include "data/UserSave.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using Platform::LogCapture;

namespace {

// Checks the two halves of the loader: fixed tables built in code, and lists read through the
// registered holder. The fixed tables can be built alone, while the lists need CreateHolder before
// MasterLoad or Load. All results land in static members of MasterSave, so the tests call a loader
// and then inspect those members. Kind lookups run on the loaded lists and answer a default row
// for a kind they do not hold.
class MasterLoader : public vqtest::MasterTest {};

// A short fingerprint of one row of weights. For the first row, 18, 9 and 3 in columns 0 to 2, the
// sum is 30 and the weighted sum is 18 x 1 + 9 x 2 + 3 x 3 = 45; swapping two unequal weights
// keeps the 30 but changes the 45.
struct RowShape {
    int first, last;  // first and last column holding a weight
    double sum;       // of the weights
    double weighted;  // sum of weight x (column + 1): catches weights in the wrong column
};

// Checks one lottery table row by row against its shape.
void ExpectRows(const std::vector<std::vector<float>>& table, const std::vector<RowShape>& shapes) {
    ASSERT_EQ(table.size(), shapes.size());
    for (size_t r = 0; r < table.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        // One column for each kind from 202 to 262.
        ASSERT_EQ(table[r].size(), 61u);
        // -1 means no weight seen yet, which column 0 could not express. first is set once, while
        // last moves on with each weight found.
        int first = -1, last = -1;
        double sum = 0, weighted = 0;
        for (int c = 0; c < 61; ++c) {
            const float w = table[r][static_cast<size_t>(c)];
            if (w != 0) {
                if (first < 0) first = c;
                last = c;
            }
            sum += w;
            weighted += w * static_cast<float>(c + 1);
        }
        EXPECT_EQ(first, shapes[r].first);
        EXPECT_EQ(last, shapes[r].last);
        // The weights are floats added up as doubles, so decimal totals such as 67.2 are met only
        // within a tolerance.
        EXPECT_NEAR(sum, shapes[r].sum, 1e-3);
        EXPECT_NEAR(weighted, shapes[r].weighted, 1e-2);
        // The weights must fill the span without a gap; first and last alone would not notice a
        // zero between them.
        for (int c = first; c <= last; ++c) EXPECT_GT(table[r][static_cast<size_t>(c)], 0.0f) << "column " << c;
    }
}

TEST_F(MasterLoader, KindLotteryTablesHoldTheirExactWeights) {
    MasterSave::RareRateInitialize();
    MasterSave::RareRateInitialize2();
    ExpectRows(MasterSave::RareRateListList,
               {{0, 2, 30.0, 45.0},       {0, 5, 40.0, 108.0},      {0, 8, 50.0, 185.0},
                {0, 11, 67.2, 312.9},     {0, 14, 73.6, 441.0},     {0, 17, 72.03, 471.95},
                {0, 20, 76.58, 556.66},   {0, 23, 75.86, 627.24},   {0, 26, 78.31, 687.52},
                {0, 29, 81.5, 764.37},    {0, 32, 83.93, 831.41},   {1, 35, 82.24, 884.88},
                {2, 38, 82.78, 1025.54},  {3, 41, 83.43, 1132.85},  {4, 44, 83.75, 1230.82},
                {5, 47, 86.22, 1390.41},  {6, 50, 86.64, 1496.04},  {7, 52, 88.77, 1653.69},
                {8, 54, 88.81, 1744.55},  {11, 57, 88.81, 2010.98}, {13, 60, 88.87, 2192.23}});
    ExpectRows(MasterSave::RareRateListList2,
               {{0, 2, 36.75, 70.5},        {0, 5, 52.75, 174.25},      {0, 8, 67.25, 294.5},
                {0, 11, 81.825, 457.225},   {0, 14, 90.7, 647.25},      {1, 17, 84.8745, 698.835},
                {2, 20, 84.082, 822.985},   {3, 23, 80.1525, 940.4275}, {3, 26, 83.112, 1044.2895},
                {4, 29, 81.71, 1154.2205},  {4, 32, 84.2025, 1269.5445}, {6, 35, 76.955, 1282.963},
                {7, 38, 82.975, 1476.128},  {8, 41, 84.425, 1614.213},  {9, 44, 85.065, 1728.218},
                {11, 47, 83.6, 1880.853},   {12, 50, 84.66, 2014.633},  {13, 52, 87.815, 2212.388},
                {14, 54, 87.905, 2305.003}, {16, 57, 93.2305, 2676.2095}, {18, 60, 94.1305, 2891.363}});

    // Single cells: kinds 202 to 204 at filter level 0, the first weight of level 20 (kind 215),
    // the rarest of level 10 and the boosted level 0.
    const auto& r = MasterSave::RareRateListList;
    const auto& r2 = MasterSave::RareRateListList2;
    EXPECT_EQ(r[0][0], 18.0f);
    EXPECT_EQ(r[0][1], 9.0f);
    EXPECT_EQ(r[0][2], 3.0f);
    // The f suffix matters: the float nearest to 5.81 is not the double 5.81, and EXPECT_EQ
    // compares exactly.
    EXPECT_EQ(r[20][13], 5.81f);
    EXPECT_EQ(r[10][32], 0.15f);
    EXPECT_EQ(r[19][57], 0.03f);
    EXPECT_EQ(r2[0][0], 12.0f);
    EXPECT_EQ(r2[0][1], 15.75f);
    EXPECT_EQ(r2[0][2], 9.0f);
    EXPECT_EQ(r2[5][16], 4.0f);
    EXPECT_EQ(r2[20][60], 0.09f);
}

TEST_F(MasterLoader, ExPumpDogHouseAndCatTablesHoldTheirExactValues) {
    MasterSave::ExRareRateInitialize();
    MasterSave::ExRareRateInitialize2();
    MasterSave::PumpSpeedRateInitialize();
    const float ex[] = {0.75f, 0.75f, 0.25f, 0.25f, 0.25f};
    const float ex2[] = {2, 2, 1, 1, 1};
    ASSERT_EQ(MasterSave::ExRareRateListList.size(), 5u);
    ASSERT_EQ(MasterSave::ExRareRateListList2.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        ASSERT_EQ(MasterSave::ExRareRateListList[k].size(), 15u);
        ASSERT_EQ(MasterSave::ExRareRateListList2[k].size(), 15u);
        for (size_t c = 0; c < 15; ++c) {
            // Only the diagonal is filled: decoration k has a weight for column k and 0 for the
            // other 14, so columns 5 to 14 stay 0 in every row.
            EXPECT_EQ(MasterSave::ExRareRateListList[k][c], c == k ? ex[k] : 0.0f) << k << "," << c;
            EXPECT_EQ(MasterSave::ExRareRateListList2[k][c], c == k ? ex2[k] : 0.0f) << k << "," << c;
        }
    }

    ASSERT_EQ(MasterSave::PumpSpeedListList.size(), 1u);
    const std::vector<float> pump = {1, 0.98f, 0.96f, 0.94f, 0.92f, 0.9f, 0.88f, 0.86f, 0.84f, 0.82f, 0.8f, 0.79f, 0.78f,
                                     0.77f, 0.76f, 0.75f, 0.74f, 0.73f, 0.725f, 0.72f, 0.715f, 0.71f, 0.705f, 0.7f, 0.695f};
    // Comparing whole vectors checks the length as well, 25 speeds for the 25 pumps.
    EXPECT_EQ(MasterSave::PumpSpeedListList[0], pump);
    // The last pump's factor is 0.695, and 0.695 x 850 = 590.75. The product is rounded in float,
    // hence the tolerant comparison.
    EXPECT_FLOAT_EQ(MasterSave::PumpSpeedListList[0][24] * UserSave::FixFishGrowthTimeMax, 590.75f);

    const std::vector<float> dogHouse = {18000, 19800, 21600, 22500, 23400, 25200, 26100, 27000, 27900, 28800,
                                         29700, 30600, 31500, 32400, 33300, 34200, 35100, 36000, 36900, 37800};
    EXPECT_EQ(MasterSave::DogHouseAttackTimeArray, dogHouse);
    const std::vector<float> cat = {900,   3600,  5400,  7200,  9000,  10800, 12600, 14400, 16200, 18000, 19800, 21600,
                                    23400, 24300, 25200, 28800, 32400, 36000, 37800, 39600, 43200, 45000, 46800, 50400};
    EXPECT_EQ(MasterSave::CatAttackNumArray, cat);
    // Dog house 3 and 30000 s since the last visit: 7500 s past the house's time, four thresholds.
    const float past = 30000 - MasterSave::DogHouseAttackTimeArray[3];
    // Of the thresholds, 900, 3600, 5400 and 7200 lie within 7500 and 9000 does not. A threshold
    // met exactly would count.
    EXPECT_EQ(std::count_if(cat.begin(), cat.end(), [&](float t) { return t <= past; }), 4);
}

TEST_F(MasterLoader, KindNumbersSplitIntoSeriesAndListIndexes) {
    struct Case {
        int kind;
        bool ex;
        int small;
    };
    // The series changes at 10200: 10199 still counts from 200 and gives 9999, while 10200 counts
    // from the new base and gives 0. A small number is therefore not always a valid list index.
    for (const Case& c : {Case{200, false, 0}, Case{201, false, 1}, Case{262, false, 62}, Case{10199, false, 9999},
                          Case{10200, true, 0}, Case{10214, true, 14}}) {
        EXPECT_EQ(MasterSave::ExJudge(c.kind), c.ex) << c.kind;
        EXPECT_EQ(MasterSave::SmallNumber(c.kind), c.small) << c.kind;
    }
}

TEST_F(MasterLoader, LoadsEveryListAndLooksKindsUp) {
    CreateHolder();
    // The lists are read through the registered holder, so it has to be created first.
    MasterSave::MasterLoad();
    EXPECT_EQ(MasterSave::MstFishList.size(), 63u);
    EXPECT_EQ(MasterSave::MstExFishList.size(), 15u);
    EXPECT_EQ(MasterSave::MstAquariumFishList.size(), 63u);
    EXPECT_EQ(MasterSave::MstExAquariumFishList.size(), 15u);
    EXPECT_FALSE(MasterSave::MstSellList.empty());
    EXPECT_EQ(MasterSave::MstDogHouseList.size(), 20u);
    EXPECT_EQ(MasterSave::MstWaterFilterList.size(), 21u);
    EXPECT_EQ(MasterSave::MstPompList.size(), 25u);
    EXPECT_FALSE(MasterSave::MstDecorationList.empty());
    EXPECT_EQ(MasterSave::MstExDecorationList.size(), 5u);
    EXPECT_FALSE(MasterSave::MstAquariumDecorationList.empty());

    EXPECT_EQ(MasterSave::LoadSelectFishMst(201).id, MasterSave::MstFishList[1].id);
    EXPECT_EQ(MasterSave::LoadSelectFishMst(201).number, 201);
    EXPECT_EQ(MasterSave::LoadSelectFishMst(10214).number, 10214);
    // 10203 less the Ex base 10200 is index 3 of the Ex list.
    EXPECT_EQ(MasterSave::LoadSelectAquariumFishMst(10203).id, MasterSave::MstExAquariumFishList[3].id);
    EXPECT_EQ(MasterSave::LoadSelectAquariumFishMst(10203).number, 10203);
    EXPECT_EQ(MasterSave::LoadSelectAquariumFishMst(262).number, 262);
}

TEST_F(MasterLoader, KindsOutsideTheListsAreLoggedNotFatal) {
    CreateHolder();
    MasterSave::MasterLoad();
    // These values sit just outside 200 to 262 and 10200 to 10214 or far from both. 10199 is
    // judged a normal kind with index 9999, so the upper bound has to catch it.
    for (int kind : {199, 0, -5, 263, 5000, 10199, 10215, 99999}) {
        SCOPED_TRACE(kind);
        // A new capture for each kind starts the count from zero.
        LogCapture logs;
        EXPECT_FALSE(MasterSave::HasFishMst(kind));
        EXPECT_EQ(MasterSave::LoadSelectFishMst(kind).id, 0);
        EXPECT_EQ(MasterSave::LoadSelectAquariumFishMst(kind).sell_group, 0);
        // Each of the two lookups logs once; HasFishMst adds no message, so it can be used to ask
        // first.
        EXPECT_EQ(logs.Count("no master"), 2);
    }
    for (int kind : {200, 262, 10200, 10214}) EXPECT_TRUE(MasterSave::HasFishMst(kind)) << kind;
}

TEST_F(MasterLoader, WithoutTheHolderListsStayAndOnlyTheFixedTablesAreBuilt) {
    // One default row acts as a marker: a size of 1 afterwards shows that the list was neither
    // cleared nor refilled.
    MasterSave::MstFishList = {Mst_Fish{}};  // what an earlier load left
    LogCapture logs;
    MasterSave::Load();
    EXPECT_EQ(logs.Count("<color=yellow>Masterデータベースが登録されていない</color>"), 2);
    EXPECT_EQ(MasterSave::MstFishList.size(), 1u);
    EXPECT_EQ(MasterSave::RareRateListList.size(), 21u);
    EXPECT_EQ(MasterSave::ExRareRateListList2.size(), 5u);
    EXPECT_EQ(MasterSave::PumpSpeedListList.size(), 1u);
    // The copy mark is not stored when there was no holder to load from; the test below sees it
    // set to 1 after a full load.
    EXPECT_FALSE(Platform::PreferenceStore::HasKey("FirstSaveDataCopySave"));
    EXPECT_FALSE(MasterSave::IsDataBaseHave());
}

TEST_F(MasterLoader, EveryLoadRebuildsTheTablesFromScratch) {
    CreateHolder();
    // Repeating shows whether tables are appended to: without a reset the 21 rate rows would be 42
    // in the second round.
    for (int i = 0; i < 3; ++i) {
        MasterSave::Load();
        EXPECT_EQ(MasterSave::RareRateListList.size(), 21u);
        EXPECT_EQ(MasterSave::RareRateListList2.size(), 21u);
        EXPECT_EQ(MasterSave::ExRareRateListList.size(), 5u);
        EXPECT_EQ(MasterSave::ExRareRateListList2.size(), 5u);
        EXPECT_EQ(MasterSave::PumpSpeedListList.size(), 1u);
        EXPECT_EQ(MasterSave::MstFishList.size(), 63u);
    }
    EXPECT_EQ(Platform::PreferenceStore::GetInt("FirstSaveDataCopySave"), 1);
    // The load flushed the store, and with it the master version the holder wrote.
    Platform::PreferenceStore::Reload();
    // Reload drops unflushed values, so an 18 that is still there must have been written out by
    // Load.
    EXPECT_EQ(Platform::PreferenceStore::GetInt("DBVer"), 18);
}

} // namespace
