// Checks over the master database the build ships: row counts, kind numbering, the kinds the
// achievements name, references between tables, values the game divides by, both languages
// and a fair economy.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "data/MasterSave.h"
#include "data/MasterTables.h"
#include "platform/Sqlite.h"

namespace {

// Reads the built master database read-only and checks its contents row by row. One connection is
// opened for the whole suite, and All turns a table into a vector of rows that the tests index by
// position, so a kind is found at its number minus the base of its series. The economy checks also
// need the lottery weights, which come from MasterSave's static tables and not from the database;
// they are rebuilt before use. Sizes are asserted first where a later index depends on them.
const std::string ShippedMaster = std::string(VQ_BINARY_DIR) + "/assets/master.db";

// Bytes of Japanese UTF-8 text are 0x80 or above, but a plain char may be signed: 0xE8 would then
// be -24 and fail the comparison without the cast.
bool HasNonAscii(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}
// Accepts printable ASCII only, 0x20 to 0x7e. The empty check is needed because all_of is true for
// an empty string, which would let a missing name pass.
bool IsAsciiText(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x7f;
    });
}

// The connection is static because the suite hooks run without a test object. Sharing it between
// tests is sound as it is opened read-only, so no test can alter what another reads.
class ShippedMasterData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = new Platform::SqliteConnection(ShippedMaster, Platform::SqliteOpenMode::ReadOnly);
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    // The row type is chosen separately from the table name, which lets the Ex tables be read with
    // the same types as the normal ones.
    template <class Row> static std::vector<Row> All(const std::string& table) {
        return db->Query<Row>(" SELECT * FROM " + table);
    }
    static inline Platform::SqliteConnection* db = nullptr;
};

TEST_F(ShippedMasterData, FileIsSoundAndEveryTableHasTheRowsTheGameNeeds) {
    EXPECT_EQ(std::get<std::string>(db->QueryScalar("PRAGMA integrity_check")), "ok");
    struct Case {
        const char* table;
        // Equal bounds pin an exact count, as for the 21 filters and 25 pumps; 1 to 1000 merely
        // asks for a table that is filled and of sensible size.
        int min, max;
    };
    // Water filters and pumps index fixed 21- and 25-entry tables without a bound.
    const Case cases[] = {
        {"mst_fish", 63, 1000},       {"mst_ex_fish", 15, 15},        {"mst_aquarium_fish", 63, 1000},
        {"mst_ex_aquarium_fish", 15, 15}, {"mst_sell", 1, 1000},      {"mst_doghouse", 20, 20},
        {"mst_water_filter", 21, 21}, {"mst_pomp", 25, 25},           {"mst_decoration", 1, 1000},
        {"mst_ex_decoration", 5, 5},  {"mst_aquarium_decoration", 1, 1000}, {"mst_cat", 1, 1000},
        {"mst_level", 1, 1000},
    };
    for (const Case& c : cases) {
        auto n = std::get<std::int64_t>(db->QueryScalar(std::string(" SELECT count(*) FROM ") + c.table));
        EXPECT_GE(n, c.min) << c.table;
        EXPECT_LE(n, c.max) << c.table;
    }
    // The bounds above would accept 64 fish beside 63 aquarium rows, so equality is checked on its
    // own.
    EXPECT_EQ(All<Mst_Fish>("mst_fish").size(), All<Mst_Aquarium_Fish>("mst_aquarium_fish").size());
}

TEST_F(ShippedMasterData, KindsAreNumberedByRowAndTheAquariumTablesRunParallel) {
    struct Series {
        const char* fish;
        const char* aquarium;
        int base;
    };
    // Worked example: index 3 of mst_ex_fish must have id 4 and number 10203, and the same index
    // of mst_ex_aquarium_fish must repeat both along with the names.
    for (const Series& s : {Series{"mst_fish", "mst_aquarium_fish", 200}, Series{"mst_ex_fish", "mst_ex_aquarium_fish", 10200}}) {
        auto fish = All<Mst_Fish>(s.fish);
        auto aq = All<Mst_Aquarium_Fish>(s.aquarium);
        // The loop indexes both vectors by the size of one, so a mismatch has to stop the test
        // here.
        ASSERT_EQ(fish.size(), aq.size()) << s.fish;
        for (size_t i = 0; i < fish.size(); ++i) {
            const int kind = s.base + static_cast<int>(i);
            EXPECT_EQ(fish[i].id, static_cast<int>(i) + 1) << s.fish << " row " << i;
            EXPECT_EQ(fish[i].number, kind) << s.fish << " row " << i;
            EXPECT_EQ(aq[i].id, fish[i].id) << s.aquarium << " row " << i;
            EXPECT_EQ(aq[i].number, kind) << s.aquarium << " row " << i;
            EXPECT_EQ(aq[i].name_jp, fish[i].name_jp) << s.aquarium << " row " << i;
            EXPECT_EQ(aq[i].name_us, fish[i].name_us) << s.aquarium << " row " << i;
        }
    }
}

TEST_F(ShippedMasterData, NamedKindsSitWhereTheGameLooksForThem) {
    auto fish = All<Mst_Fish>("mst_fish");
    // The rows named below go up to 56 and are read without a bound check, hence an assertion that
    // ends the test.
    ASSERT_GE(fish.size(), 63u);
    struct Named {
        size_t row;
        const char* jp;
        const char* us;
    };
    // Kind 200 is the red davorevo of the pond quest; 201 the fish the cat spoiled; the five
    // stall quests name the kinds at rows 16, 42, 28, 45 and 56.
    const Named named[] = {
        {0, "赤だぼれぼ", "Red"},          {1, "しょんぼりだぼれぼ", "Droopy"},
        {16, "あわだぼれぼ", "Bubble"},    {42, "冬だぼれぼ", "Winter friendly"},
        {28, "提灯だぼれぼ", "Lantern"},   {45, "ドラゴンだぼれぼ", "Dragon"},
        {56, "トリケラだぼれぼ", "Triceratofish"},
    };
    for (const Named& n : named) {
        EXPECT_EQ(fish[n.row].name_jp, n.jp) << "row " << n.row;
        EXPECT_EQ(fish[n.row].name_us, n.us) << "row " << n.row;
    }
}

TEST_F(ShippedMasterData, EveryKindAndItemHasNamesInBothLanguages) {
    auto checkKind = [](const Mst_Fish& f) {
        EXPECT_TRUE(HasNonAscii(f.name_jp)) << f.number;
        EXPECT_TRUE(HasNonAscii(f.description_jp)) << f.number;
        EXPECT_TRUE(IsAsciiText(f.name_us)) << f.number;
        EXPECT_TRUE(IsAsciiText(f.description_us)) << f.number;
    };
    for (const auto& f : All<Mst_Fish>("mst_fish")) checkKind(f);
    for (const auto& f : All<Mst_Fish>("mst_ex_fish")) checkKind(f);

    // Each item table has its own row type, so the names are flattened into one list of table,
    // Japanese name and English name. The generic lambda asks only that a row has name_jp and
    // name_us.
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> items;
    auto collect = [&](const std::string& table, const auto& rows) {
        for (const auto& r : rows) items.push_back({table, {r.name_jp, r.name_us}});
    };
    collect("mst_doghouse", All<Mst_Doghouse>("mst_doghouse"));
    collect("mst_water_filter", All<Mst_Water_Filter>("mst_water_filter"));
    collect("mst_pomp", All<Mst_Pomp>("mst_pomp"));
    collect("mst_decoration", All<Mst_Decoration>("mst_decoration"));
    collect("mst_ex_decoration", All<Mst_Ex_Decoration>("mst_ex_decoration"));
    collect("mst_aquarium_decoration", All<Mst_Aquarium_Decoration>("mst_aquarium_decoration"));
    for (const auto& [table, names] : items) {
        // The message shows the name in the other language, since the one being checked may be
        // empty or unreadable.
        EXPECT_TRUE(HasNonAscii(names.first)) << table << " " << names.second;
        EXPECT_TRUE(IsAsciiText(names.second)) << table << " " << names.first;
    }
}

TEST_F(ShippedMasterData, AquariumRowsHoldUsableValues) {
    const auto sell = All<Mst_Sell>("mst_sell");
    for (size_t i = 0; i < sell.size(); ++i) {
        // Ids run from 1 without gaps, so sell group g is the row at index g - 1, and the range
        // check on sell_group below keeps that index inside the list.
        EXPECT_EQ(sell[i].id, static_cast<int>(i) + 1);
        // Rewards are drawn from min (included) to max (excluded).
        EXPECT_GE(sell[i].coin_min, 1) << "sell " << sell[i].id;
        // With the maximum excluded, 5 to 6 pays exactly 5 while 5 to 5 would leave nothing to
        // draw. The asset ranges may have equal ends.
        EXPECT_GT(sell[i].coin_max, sell[i].coin_min) << "sell " << sell[i].id;
        EXPECT_GE(sell[i].asset_min, 0) << "sell " << sell[i].id;
        EXPECT_GE(sell[i].asset_max, sell[i].asset_min) << "sell " << sell[i].id;
        EXPECT_GE(sell[i].asset2_min, 0) << "sell " << sell[i].id;
        EXPECT_GE(sell[i].asset2_max, sell[i].asset2_min) << "sell " << sell[i].id;
    }
    for (const char* table : {"mst_aquarium_fish", "mst_ex_aquarium_fish"}) {
        for (const auto& a : All<Mst_Aquarium_Fish>(table)) {
            SCOPED_TRACE(std::string(table) + " kind " + std::to_string(a.number));
            EXPECT_GE(a.sell_group, 1);
            EXPECT_LE(a.sell_group, static_cast<int>(sell.size()));
            EXPECT_TRUE(a.rank_c >= 0 && a.rank_b >= 0 && a.rank_a >= 0 && a.rank_s >= 0);
            // Single weights may be 0, but not all four: 0, 0, 0, 5 passes and 0, 0, 0, 0 does
            // not.
            EXPECT_GT(a.rank_c + a.rank_b + a.rank_a + a.rank_s, 0);
            EXPECT_GE(a.sell_prob, 0);
            EXPECT_LE(a.sell_prob, 99);
            // Growth and sale gauges divide by these, and the food gauge by the needs.
            EXPECT_GT(a.sell_time, 0);
            EXPECT_GT(a.fin_time, 0);
            EXPECT_GT(a.exp_c, 0);
            EXPECT_GT(a.exp_b, 0);
            EXPECT_GT(a.exp_a, 0);
            EXPECT_GE(a.short_asset, 1);
            EXPECT_GT(a.bye_price, 0);
        }
    }
}

// A kind's availability: the sum of its lottery weights over every water-filter level.
std::map<int, float> Availability() {
    // Building the tables here keeps the result independent of which tests ran before.
    MasterSave::RareRateInitialize();
    // Column c belongs to kind 202 + c, so column 13 adds to kind 215 and the 61 columns reach
    // kind 262. Kinds 200 and 201 have no entry.
    std::map<int, float> out;
    for (const auto& row : MasterSave::RareRateListList)
        for (size_t c = 0; c < row.size(); ++c) out[202 + static_cast<int>(c)] += row[c];
    return out;
}

TEST_F(ShippedMasterData, RarerKindsPayMoreCoins) {
    auto fish = All<Mst_Fish>("mst_fish");
    ASSERT_GE(fish.size(), 63u);
    const auto avail = Availability();
    auto coinOf = [&](int kind) { return fish[static_cast<size_t>(kind - 200)].coin; };
    EXPECT_LT(coinOf(201), coinOf(200));  // the spoiled fish is worth least
    for (int a = 202; a <= 262; ++a) {
        EXPECT_GT(coinOf(a), coinOf(200)) << a;  // kind 200 takes the rest of every draw
        for (int b = 202; b <= 262; ++b)
            if (avail.at(a) < avail.at(b)) {
                // Every ordered pair is compared, so no sorting is needed. A rarer kind may cost
                // the same as a commoner one but never less, and kinds of equal availability are
                // not held to any order.
                EXPECT_GE(coinOf(a), coinOf(b)) << a << " is rarer than " << b;
            }
    }
    // The Ex kinds come only through the Ex decorations; the less likely pay more.
    MasterSave::ExRareRateInitialize();
    auto ex = All<Mst_Fish>("mst_ex_fish");
    // Kinds that no decoration can bring keep a total of 0. They count as the rarest, so they must
    // pay at least as much as any kind with a weight.
    std::vector<float> exWeight(ex.size(), 0.0f);
    for (const auto& row : MasterSave::ExRareRateListList)
        for (size_t c = 0; c < row.size() && c < ex.size(); ++c) exWeight[c] += row[c];
    for (size_t a = 0; a < ex.size(); ++a)
        for (size_t b = 0; b < ex.size(); ++b)
            if (exWeight[a] < exWeight[b]) {
                EXPECT_GE(ex[a].coin, ex[b].coin) << ex[a].number << " vs " << ex[b].number;
            }
    // A sale pays more the rarer the kind's stall group.
    auto aq = All<Mst_Aquarium_Fish>("mst_aquarium_fish");
    for (int a = 202; a <= 262; ++a)
        for (int b = 202; b <= 262; ++b)
            if (avail.at(a) < avail.at(b)) {
                EXPECT_GE(aq[static_cast<size_t>(a - 200)].sell_group, aq[static_cast<size_t>(b - 200)].sell_group);
            }
    auto sell = All<Mst_Sell>("mst_sell");
    // Only the first ten groups have to rise strictly in their minimum; a shorter list ends the
    // loop earlier.
    for (size_t g = 1; g < 10 && g < sell.size(); ++g) EXPECT_GT(sell[g].coin_min, sell[g - 1].coin_min) << g;
}

TEST_F(ShippedMasterData, PricesRiseLevelByLevel) {
    // Works for any row type with a cost, and keeps the row order, so the index in the result is
    // the level.
    auto costs = [](const auto& rows) {
        std::vector<int> out;
        for (const auto& r : rows) out.push_back(r.cost);
        return out;
    };
    const std::pair<const char*, std::vector<int>> levelled[] = {
        {"mst_doghouse", costs(All<Mst_Doghouse>("mst_doghouse"))},
        {"mst_water_filter", costs(All<Mst_Water_Filter>("mst_water_filter"))},
        {"mst_pomp", costs(All<Mst_Pomp>("mst_pomp"))},
    };
    for (const auto& [table, cost] : levelled) {
        ASSERT_FALSE(cost.empty()) << table;
        EXPECT_EQ(cost[0], 0) << table << ": level 0 is owned from the start";
        // Starting at 1 gives each level a predecessor. Two neighbouring levels at the same price
        // fail, too.
        for (size_t l = 1; l < cost.size(); ++l) EXPECT_GT(cost[l], cost[l - 1]) << table << " level " << l;
    }
    // Decorations have no levels, so their prices need no order and must only be above 0.
    for (int c : costs(All<Mst_Decoration>("mst_decoration"))) EXPECT_GT(c, 0);
    for (int c : costs(All<Mst_Aquarium_Decoration>("mst_aquarium_decoration"))) EXPECT_GT(c, 0);
}

} // namespace
