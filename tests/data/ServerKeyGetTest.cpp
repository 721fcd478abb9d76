/*
 * Checks how settings sent by the server are defaulted, fetched, checked and stored. FirstCheck
 * writes the defaults once, a reply table is then applied row by row and cell by cell, and SaveSet
 * copies the stored repair time to LifeManager. Most tests follow that order: a fresh install,
 * FirstCheck, a reply through the test server, then a look at the stored values. Some settings
 * live in the preference store and others in static members, so both have to be reset between
 * runs.
 */
#include <gtest/gtest.h>

#include <functional>

#include "aquarium/LifeManager.h"
#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "data/UserSave.h"
#include "online/ServiceFixture.h"

using Morva::WebService::Service;
using S = ServerKeyGet;

namespace {

using Row = std::optional<std::vector<std::optional<int>>>;  // nullopt: a null row
using Table = std::vector<Row>;

// The reply's "data" array; `reversedIds` numbers the rows backwards.
std::string Json(const Table& rows, bool reversedIds = false) {
    auto data = nlohmann::json::array();
    for (size_t r = 0; r < rows.size(); ++r) {
        // A null row still takes its place in the array, so the rows after it keep their
        // positions.
        if (!rows[r]) {
            data.push_back(nullptr);
            continue;
        }
        // Ids normally count from 1. Reversed, three rows are numbered 3, 2, 1 while their order
        // in the array stays the same.
        nlohmann::json row{{"id", reversedIds ? static_cast<int>(rows.size() - r) : static_cast<int>(r) + 1}};
        for (size_t c = 0; c < rows[r]->size(); ++c) {
            const auto& v = (*rows[r])[c];
            if (!v) continue;  // an empty cell: the key is missing
            char name[8];
            // Column 0 becomes int01. The remainder holds the number to two digits, so the name
            // needs six bytes with its terminator and fits the buffer.
            std::snprintf(name, sizeof name, "int%02u", static_cast<unsigned>(c + 1) % 100u);
            row[name] = *v;
        }
        data.push_back(row);
    }
    return data.dump();
}

// A full reply with a different value in every cell.
Table Full() {
    // Fourteen rows, counted from 0. Rows 0 and 12 both carry the four network weights, so 11
    // against 91 tells which row wrote last. The limits 6 and 8 in row 9 differ from the default
    // of 5, which makes them count as changed.
    return {Row{{11, 12, 13, 14}},
            Row{{21, 22, 23, 24}},
            Row{{1200, 15}},
            Row{{31}},
            Row{{41, 42, 43, 44, 45, 46, 47}},
            Row{{51}},
            Row{{61, 62, 63}},
            Row{{71, 72, 73, 74, 75, 76, 77, 78}},
            Row{{81, 82, 83}},
            Row{{700, 40, 6, 8}},
            Row{{1, 200, 150, 1}},
            Row{{55}},
            Row{{91, 92, 93, 94}},
            Row{{1, 35}}};
}

class ServerKeyGetTest : public vqtest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Fresh();
    }
    // A new install in a new process.
    void Fresh() {
        // Clearing the store does not touch the static members below. They are put back by hand,
        // since one test may call this many times within a single process.
        Platform::PreferenceStore::DeleteAll();
        S::ServerAppShow = 0;
        S::ServerAppVerLower = 1;
        S::ServerAppForce = 0;
        S::ServerAdfurikunPercent = 0;
        LifeManager::CureTime = 900;
    }
    // Sends the table as the main reply and applies what comes back.
    void Refresh(const std::string& rows) {
        // The reply has to be in place before the request goes out.
        server->Set("main.data", rows);
        bool done = false;
        Service::LoadMain([&](auto reply) {
            S::Apply(reply);
            done = true;
        });
        // The callback writes to a local variable, so the helper waits for it before returning.
        // That also means the values are already applied when the caller checks them.
        ASSERT_TRUE(StepUntilReal([&] { return done; }));
    }
    // The component in a scene with the request host, through its first frame.
    void StartComponent() {
        engine->RegisterScene("Settings", [](Platform::Scene&) {
            Platform::GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
            Platform::GameObject::Create("ServerKeyGet")->AddComponent<ServerKeyGet>();
        });
        engine->LoadSceneNow("Settings");
        Step();
    }
};

} // namespace

TEST_F(ServerKeyGetTest, FreshInstallWithoutNetworkHoldsTheDefaults) {
    // The configuration is cleared before the component starts, so no reply can overwrite the
    // defaults that are being checked.
    Platform::Config::Clear();  // offline
    StartComponent();
    EXPECT_EQ(S::ServerFirst.Get(), 1);
    const std::vector<std::pair<const PrefInt*, int>> defaults{
        {&S::ServerUnityAds1, 10}, {&S::ServerAppLovin1, 30}, {&S::ServerAdColony1, 30}, {&S::ServerChartboost1, 30},
        {&S::ServerUnityAds2, 10}, {&S::ServerAppLovin2, 30}, {&S::ServerAdColony2, 30}, {&S::ServerChartboost2, 30},
        {&S::ServerRepairTime, 900}, {&S::ServerRepairPrice, 10}, {&S::ServerResultInterstitialLevel, 10},
        {&S::ServerLoginBonus1, 1}, {&S::ServerLoginBonus2, 1}, {&S::ServerLoginBonus3, 1}, {&S::ServerLoginBonus4, 2},
        {&S::ServerLoginBonus5, 2}, {&S::ServerLoginBonus6, 2}, {&S::ServerLoginBonus7, 5}, {&S::ServerScreeenShot, 100},
        {&S::ServerRateIncentiveStage, 7}, {&S::ServerRateIncentiveNum, 5}, {&S::ServerRateIncentiveAgain, 3},
        {&S::ServerItem1, 10}, {&S::ServerItem2, 10}, {&S::ServerItem3, 9}, {&S::ServerItem4, 9}, {&S::ServerItem5, 9},
        {&S::ServerContinue, 10}, {&S::ServerContinue2, 7}, {&S::ServerLastMove, 10}, {&S::ServerBoostAl, 30},
        {&S::ServerBoostPe, 30}, {&S::ServerBoostCC, 30}, {&S::ServerVideoCoolTimeLife, 600},
        {&S::ServerVideoCoolTimeBoost, 30}, {&S::ServerVideoCountLimitLife, 5}, {&S::ServerVideoCountLimitBoost, 5},
        {&S::ServerAppVer, 1}};
    // Written and flushed: they are in the file, not only in memory.
    Platform::PreferenceStore::Reload();
    // The key is checked apart from the value, because a read of a missing key can also return a
    // default and would hide a value that was not written.
    for (const auto& [pref, value] : defaults) {
        EXPECT_TRUE(Platform::PreferenceStore::HasKey(pref->Key())) << pref->Key();
        EXPECT_EQ(pref->Get(), value) << pref->Key();
    }
    // The daily limit for lives is filled from the same default of 5 as ServerVideoCountLimitLife.
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 5);
    EXPECT_EQ(LifeManager::CureTime, 900);
    // This setting has no stored key after the first start. Its 20 comes from the read itself, and
    // several cases below rely on that number to show that row 13 had no effect.
    EXPECT_FALSE(Platform::PreferenceStore::HasKey("ServerInterStitialPercentKey"));
    EXPECT_EQ(S::ServerInterStitialPercent.Get(), 20);
    EXPECT_EQ(S::ServerAppShow, 0);
}

TEST_F(ServerKeyGetTest, ASecondStartWritesNoDefaults) {
    S::FirstCheck();
    // The values 77 and 2 differ from the defaults 10 and 5, so a second round of defaults would
    // be visible.
    S::ServerUnityAds1.Set(77);
    NGUILifeRepairManager::LifeWatchLimit.Set(2);
    S::FirstCheck();
    EXPECT_EQ(S::ServerUnityAds1.Get(), 77);
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 2);
}

TEST_F(ServerKeyGetTest, TheComponentCopiesTheRepairTimeStoredBeforeTheReply) {
    S::FirstCheck();
    // 1000 is neither the default 900 nor the 1200 of the reply, so the checks can tell which of
    // the three reached CureTime.
    S::ServerRepairTime.Set(1000);
    server->Set("main.data", Json(Full()));
    StartComponent();
    EXPECT_EQ(LifeManager::CureTime, 1000);
    ASSERT_TRUE(StepUntilReal([] { return S::ServerRepairTime.Get() == 1200; }));
    // The reply changes the stored repair time but not the running one. CureTime follows at the
    // next SaveSet, not when the reply is applied.
    EXPECT_EQ(LifeManager::CureTime, 1000);
    EXPECT_EQ(server->CountTo(Rest("main/loadMain")), 1);
    // Every refresh reuses the same callback and applies again.
    server->Set("main.data", Json({Row{{1, 2, 3, 4}}}));
    // The new table has just row 0, so its weight of 1 stays: there is no row 12 to write over it,
    // as there was in the first reply.
    S::GetKey();
    ASSERT_TRUE(StepUntilReal([] { return S::ServerUnityAds1.Get() == 1; }));
}

TEST_F(ServerKeyGetTest, AFullReplyFillsEverySettingByPosition) {
    S::FirstCheck();
    // A count other than 0 is needed to see the reset that comes with a changed roulette limit.
    UserSave::RouletteCount.Set(3);
    Refresh(Json(Full()));
    // Row 0 first stores 11 to 14 and row 12 then replaces them with 91 to 94, while the second
    // set of weights keeps the 21 to 24 of row 1.
    const std::vector<std::pair<const PrefInt*, int>> expected{
        // row 12 wrote the four network weights again
        {&S::ServerUnityAds1, 91}, {&S::ServerAppLovin1, 92}, {&S::ServerAdColony1, 93}, {&S::ServerChartboost1, 94},
        {&S::ServerUnityAds2, 21}, {&S::ServerAppLovin2, 22}, {&S::ServerAdColony2, 23}, {&S::ServerChartboost2, 24},
        {&S::ServerRepairTime, 1200}, {&S::ServerRepairPrice, 15}, {&S::ServerResultInterstitialLevel, 31},
        {&S::ServerLoginBonus1, 41}, {&S::ServerLoginBonus4, 44}, {&S::ServerLoginBonus7, 47},
        {&S::ServerScreeenShot, 51}, {&S::ServerRateIncentiveStage, 61}, {&S::ServerRateIncentiveNum, 62},
        {&S::ServerRateIncentiveAgain, 63}, {&S::ServerItem1, 71}, {&S::ServerItem5, 75}, {&S::ServerContinue, 76},
        {&S::ServerContinue2, 77}, {&S::ServerLastMove, 78}, {&S::ServerBoostAl, 81}, {&S::ServerBoostPe, 82},
        {&S::ServerBoostCC, 83}, {&S::ServerVideoCoolTimeLife, 700}, {&S::ServerVideoCoolTimeBoost, 40},
        {&S::ServerVideoCountLimitLife, 6}, {&S::ServerVideoCountLimitBoost, 8}, {&S::ServerAppVer, 200},
        // the changed daily limits took effect at once
        {&NGUILifeRepairManager::LifeWatchLimit, 6}, {&UserSave::RouletteWatchLimit, 8}, {&UserSave::RouletteCount, 0}};
    for (const auto& [pref, value] : expected) EXPECT_EQ(pref->Get(), value) << pref->Key();
    // Row 13 is a switch followed by a percentage: 1 and 35 give 35. The app values below come
    // from row 10 and the 55 from row 11, and they are held in static members.
    EXPECT_EQ(S::ServerInterStitialPercent.Get(), 35);
    EXPECT_EQ(S::ServerAppShow, 1);
    EXPECT_EQ(S::ServerAppVerLower, 150);
    EXPECT_EQ(S::ServerAppForce, 1);
    EXPECT_EQ(S::ServerAdfurikunPercent, 55);
}

TEST_F(ServerKeyGetTest, EachRuleOfTheRefresh) {
    struct Case {
        const char* name;
        std::function<Table()> rows;
        std::vector<std::pair<const PrefInt*, int>> expect;
        // Compared in every case, so one that names no number here expects the setting to be left
        // alone and read as 20.
        int interstitial = 20;
        bool reversedIds = false;
    };
    // Builds the table when the case runs, starting from a full one each time. The change is
    // captured by value because the parameter is gone by then.
    auto with = [](std::function<void(Table&)> change) {
        return [change] {
            Table t = Full();
            change(t);
            return t;
        };
    };
    // Rows are applied in order, and what was stored before a stop remains. With the third cell of
    // row 4 empty, the second login bonus is already 42 but the third stays at 1. Row 12 is not
    // reached either, so the first weight stays at the 11 of row 0 instead of becoming 91. A bad
    // row 0 stops the refresh before anything is stored.
    const std::vector<Case> cases{
        {"row 12 of zeros leaves every weight at 0", with([](Table& t) { t[12] = Row{{0, 0, 0, 0}}; }),
         {{&S::ServerUnityAds1, 0}, {&S::ServerAppLovin1, 0}, {&S::ServerAdColony1, 0}, {&S::ServerChartboost1, 0}},
         35},
        {"row 13 switched off", with([](Table& t) { t[13] = Row{{0, 50}}; }), {}, 0},
        {"row 13 switched off without a second cell", with([](Table& t) { t[13] = Row{{0}}; }), {}, 0},
        {"row 13 switched on", with([](Table& t) { t[13] = Row{{1, 50}}; }), {}, 50},
        {"12 rows keep the row-0 weights and the interstitial", with([](Table& t) { t.resize(12); }),
         {{&S::ServerUnityAds1, 11}, {&S::ServerChartboost1, 14}, {&S::ServerRepairTime, 1200}}, 20},
        {"13 rows leave the interstitial", with([](Table& t) { t.resize(13); }), {{&S::ServerUnityAds1, 91}}, 20},
        {"row 0 without int01 changes nothing", with([](Table& t) { t[0] = Row{{std::nullopt, 12, 13, 14}}; }),
         {{&S::ServerUnityAds1, 10}, {&S::ServerAppLovin1, 30}, {&S::ServerRepairTime, 900}, {&S::ServerAppVer, 1}},
         20},
        {"a null row 0 changes nothing", with([](Table& t) { t[0] = std::nullopt; }),
         {{&S::ServerUnityAds1, 10}, {&S::ServerUnityAds2, 10}}, 20},
        {"an empty cell stops the refresh there",
         with([](Table& t) { t[4] = Row{{41, 42, std::nullopt, 44, 45, 46, 47}}; }),
         {{&S::ServerUnityAds1, 11}, {&S::ServerRepairTime, 1200}, {&S::ServerLoginBonus2, 42},
          {&S::ServerLoginBonus3, 1}, {&S::ServerLoginBonus4, 2}, {&S::ServerScreeenShot, 100}, {&S::ServerAppVer, 1}},
         20},
        {"a null row in the middle stops the refresh there", with([](Table& t) { t[5] = std::nullopt; }),
         {{&S::ServerLoginBonus7, 47}, {&S::ServerScreeenShot, 100}, {&S::ServerRateIncentiveStage, 7},
          {&S::ServerUnityAds1, 11}},
         20},
        {"a short row stops the refresh there", with([](Table& t) { t[9] = Row{{700, 40}}; }),
         {{&S::ServerVideoCoolTimeBoost, 40}, {&S::ServerVideoCountLimitLife, 5}, {&S::ServerAppVer, 1}}, 20},
        {"rows are read by position, not by id", Full, {{&S::ServerUnityAds1, 91}, {&S::ServerUnityAds2, 21}}, 35, true},
        {"unchanged daily limits leave the counters",
         with([](Table& t) { t[9] = Row{{700, 40, 5, 5}}; }),
         {{&NGUILifeRepairManager::LifeWatchLimit, 1}, {&UserSave::RouletteWatchLimit, 2},
          {&UserSave::RouletteCount, 3}, {&S::ServerVideoCountLimitBoost, 5}},
         35},
        {"a changed roulette limit resets the count",
         with([](Table& t) { t[9] = Row{{700, 40, 5, 9}}; }),
         {{&NGUILifeRepairManager::LifeWatchLimit, 1}, {&UserSave::RouletteWatchLimit, 9},
          {&UserSave::RouletteCount, 0}},
         35},
        // Out-of-range server values are mended before they are stored.
        {"negative weights become 0",
         with([](Table& t) {
             // Two rows are needed here. Row 12 overwrites the weights of row 0, whereas the
             // second set is written by row 1 alone, so -7 tests that path and -5 and -1 test the
             // later one.
             t[1] = Row{{-7, 22, 23, 24}};
             t[12] = Row{{-5, 92, -1, 94}};
         }),
         {{&S::ServerUnityAds1, 0}, {&S::ServerAdColony1, 0}, {&S::ServerUnityAds2, 0}, {&S::ServerAppLovin1, 92}},
         35},
        {"a repair time of 0 keeps the default", with([](Table& t) { t[2] = Row{{0, 15}}; }),
         {{&S::ServerRepairTime, 900}, {&S::ServerRepairPrice, 15}}, 35},
        {"a negative repair time keeps the default", with([](Table& t) { t[2] = Row{{-60, 15}}; }),
         {{&S::ServerRepairTime, 900}}, 35},
        {"percentages above 100", with([](Table& t) {
             // Both percentages are cut to the upper end of the range, 150 and 250 each becoming
             // 100. The daily limits in the same row are ordinary values.
             t[9] = Row{{700, 150, 6, 8}};
             t[13] = Row{{1, 250}};
         }),
         {{&S::ServerVideoCoolTimeBoost, 100}}, 100},
        {"percentages below 0", with([](Table& t) {
             // The lower end works the same way: -4 and -1 become 0. Row 13 is switched on here,
             // so its 0 comes from the range check and not from the switch.
             t[9] = Row{{700, -4, 6, 8}};
             t[13] = Row{{1, -1}};
         }),
         {{&S::ServerVideoCoolTimeBoost, 0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each needs its own clean install. Otherwise the stored
        // values of the last case would pass for results of this one.
        Fresh();
        S::FirstCheck();
        // Set after FirstCheck, which would write its own limit over them. Limits of 5 and 5 match
        // the stored defaults and leave 1, 2 and 3 as they are. Limits of 5 and 9 change the
        // roulette side alone, giving 1, 9 and 0.
        NGUILifeRepairManager::LifeWatchLimit.Set(1);
        UserSave::RouletteWatchLimit.Set(2);
        UserSave::RouletteCount.Set(3);
        Refresh(Json(c.rows(), c.reversedIds));
        for (const auto& [pref, value] : c.expect) EXPECT_EQ(pref->Get(), value) << pref->Key();
        EXPECT_EQ(S::ServerInterStitialPercent.Get(), c.interstitial);
    }
}

TEST_F(ServerKeyGetTest, NoReplyChangesNothing) {
    S::FirstCheck();
    // An empty list, a null and a plain string are all valid JSON but hold no rows, so nothing is
    // stored.
    for (const char* rows : {"[]", "null", "\"rows\""}) {
        SCOPED_TRACE(rows);
        Refresh(rows);
        EXPECT_EQ(S::ServerUnityAds1.Get(), 10);
        EXPECT_EQ(S::ServerAppShow, 0);
    }
    // The table sent with both faults is a full one, so unchanged values show that the failure
    // itself kept it out. Refresh also waits for its callback, which therefore has to arrive after
    // a failed request too.
    server->SetFault(Rest("main/loadMain"), VQTest::Fault::Http500);
    Refresh(Json(Full()));
    server->SetFault(Rest("main/loadMain"), VQTest::Fault::NotJson);
    Refresh(Json(Full()));
    EXPECT_EQ(S::ServerUnityAds1.Get(), 10);
    EXPECT_EQ(S::ServerRepairTime.Get(), 900);
    EXPECT_EQ(S::ServerInterStitialPercent.Get(), 20);
    // A missing reply may be passed straight to Apply, which then leaves the settings alone.
    S::Apply(nullptr);
    EXPECT_EQ(S::ServerUnityAds1.Get(), 10);
}

TEST_F(ServerKeyGetTest, ADamagedStoredRepairTimeDoesNotReachTheLives) {
    S::FirstCheck();
    // A repair time of 0 in the store is not copied, so CureTime keeps its 900. The 450 that
    // follows shows that SaveSet still passes on a usable value.
    S::ServerRepairTime.Set(0);
    S::SaveSet();
    EXPECT_EQ(LifeManager::CureTime, 900);
    S::ServerRepairTime.Set(450);
    S::SaveSet();
    EXPECT_EQ(LifeManager::CureTime, 450);
}
