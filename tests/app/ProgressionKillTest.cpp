// The game program killed (SIGKILL) at several moments while it pays login bonus days, clears
// quest tiers and claims presents against the test server: each time the database passes its
// integrity check and every saved row agrees with the grants (each whole or absent), and the
// next runs pay nothing twice and lose nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/Sqlite.h"
#include "support/EngineFixture.h"
#include "support/KilledRun.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"
#include "testserver/TestServer.h"

namespace {

using vqtest::Prefs;
using vqtest::PrefInt;
using vqtest::RunAndKill;

long long Query(const std::string& dir, const std::string& sql) { return vqtest::UserDbInt(dir, sql); }
std::string Integrity(const std::string& dir) { return vqtest::UserDbIntegrity(dir); }

void SetPrefInts(const std::string& dir, const std::vector<std::pair<std::string, int>>& values) {
    ASSERT_TRUE(vqtest::SetPrefInts(dir, values));
}

class ProgressionKill : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start(0));
        dir = vqtest::MakeTempDir("progression-kill");
        // The first run against the server (registration), the tutorial left open; then the dog
        // is named so the pond plays at once.
        int status = 0;
        const std::string out = vqtest::RunVelloquin(
            "--headless --realtime --data-dir " + dir + " --clock \"2026/05/01 09:00:00\" --seconds 3 --tap 0.5,0.5@1"
            " --server " + server.BaseUrl(), status);
        ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
        vqtest::NameTheDogInDataDir(dir);
    }
    // The pond at once (the title tapped), for `seconds` of game time, with `script`.
    std::string Args(double seconds, const std::string& script) const {
        return "--headless --realtime --seconds " + std::to_string(seconds) + " --server " + server.BaseUrl() +
               " --data-dir " + dir + " --clock \"2026/05/02 10:00:00\" --tap 0.5,0.5@1 " + script;
    }
    // No login card in the way: the stored bonus day lies ahead of the server's.
    void NoLoginBonus() {
        SetPrefInts(dir, {{"firstSave", 1}, {"YearBonusSave", 2999}, {"MonthBonusSave", 1}, {"DayBonusSave", 1}});
    }
    long long Coins() const { return Query(dir, "SELECT user_current_coin FROM tbl_user"); }
    long long Drops() const { return Query(dir, "SELECT int02 FROM tbl_new_user_2"); }
    VQTest::TestServer server;
    std::string dir;
};

TEST_F(ProgressionKill, ALoginBonusDayIsPaidOnceAndKept) {
    // The first card: drops on days 1, 3 and 7, coins on 2, 4 and 6, an instant agent on day 5.
    const int cardDrops[] = {5, 0, 5, 0, 0, 0, 5}, cardCoins[] = {0, 200, 0, 300, 0, 500, 0};
    const long long coins0 = Coins(), drops0 = Drops();
    ASSERT_GE(coins0, 0);
    const double killAfter[] = {1.0, 2.0, 2.8, 3.4, 4.0, 4.8, 6.0};
    int day = 1;
    for (double kill : killAfter) {
        SCOPED_TRACE("day " + std::to_string(day) + ", killed after " + std::to_string(kill) + " s");
        server.Set("main.serverTime", "2026/05/0" + std::to_string(day) + " 10:00:00");
        const std::string out = RunAndKill(Args(30, ""), kill);
        ASSERT_EQ(Integrity(dir), "ok") << out;
        const long long paid = Query(dir, "SELECT count(*) FROM tbl_login_bonus_paid");
        ASSERT_LE(paid, day);
        long long drops = drops0, coins = coins0;
        for (long long d = 0; d < paid; ++d) {
            drops += cardDrops[d];
            coins += cardCoins[d];
        }
        EXPECT_EQ(Drops(), drops);
        EXPECT_EQ(Coins(), coins);
        // The counters reach the preference file after the gift: at most one day behind it.
        const int total = PrefInt(dir, "TotalLoginSave");
        EXPECT_TRUE(total == paid || total == paid - 1) << total << " counted, " << paid << " paid";
        if (paid == day) ++day;
    }
    ASSERT_GE(day, 3) << "too few runs reached their judgement";

    // The last paid day once more, not killed: nothing more, and the counters agree.
    server.Set("main.serverTime", "2026/05/0" + std::to_string(day - 1) + " 18:00:00");
    int status = 0;
    const std::string out = vqtest::RunVelloquin(Args(4, ""), status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    const long long paid = Query(dir, "SELECT count(*) FROM tbl_login_bonus_paid");
    EXPECT_EQ(paid, day - 1);
    EXPECT_EQ(PrefInt(dir, "TotalLoginSave"), paid);
    long long drops = drops0;
    for (long long d = 0; d < paid; ++d) drops += cardDrops[d];
    EXPECT_EQ(Drops(), drops);
}

TEST_F(ProgressionKill, AQuestTierAndItsGiftAreOneSave) {
    NoLoginBonus();
    Platform::SqliteConnection(dir + "/databases/UserDatabase.db").Execute("UPDATE tbl_user_dog SET stroked_count = 1000000");
    // The stroke quest's tiers: 200 coins three times, a dog bone, then 1, 2 and 3 drops, an
    // instant agent, 5 drops ...
    const int tierCoins[] = {200, 200, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const int tierDrops[] = {0, 0, 0, 0, 1, 2, 3, 0, 5, 5, 5, 0, 5, 0};
    const int tierBones[] = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const long long coins0 = Coins(), drops0 = Drops();
    const long long bones0 = Query(dir, "SELECT user_current_param12 FROM tbl_user");
    // A stroke every 0.7 s, each clearing the next tier, its gift dialog closed in between.
    std::string script;
    for (int i = 0; i < 5; ++i) {
        const double t = 2.5 + 0.7 * i;
        script += " --click Dog@" + std::to_string(t) + " --click achieveGetOk@" + std::to_string(t + 0.2);
    }
    const double killAfter[] = {3.0, 3.6, 4.3, 5.1, 6.5};
    long long last = 0;
    for (double kill : killAfter) {
        SCOPED_TRACE("killed after " + std::to_string(kill) + " s");
        const std::string out = RunAndKill(Args(30, script), kill);
        ASSERT_EQ(Integrity(dir), "ok") << out;
        const long long cleared = Query(dir, "SELECT max(is_clear) FROM tbl_user_achieve WHERE type_id = 0");
        EXPECT_EQ(Query(dir, "SELECT min(is_clear) FROM tbl_user_achieve WHERE type_id = 0"), cleared);
        ASSERT_GE(cleared, last);
        ASSERT_LE(cleared, 14);
        long long coins = coins0, drops = drops0, bones = bones0;
        for (long long k = 0; k < cleared; ++k) {
            coins += tierCoins[k];
            drops += tierDrops[k];
            bones += tierBones[k];
        }
        EXPECT_EQ(Coins(), coins) << cleared << " tiers";
        EXPECT_EQ(Drops(), drops) << cleared << " tiers";
        EXPECT_EQ(Query(dir, "SELECT user_current_param12 FROM tbl_user"), bones) << cleared << " tiers";
        last = cleared;
    }
    EXPECT_GE(last, 3) << "too few strokes reached their judgement";
}

TEST_F(ProgressionKill, APresentIsGrantedOnceAndKept) {
    NoLoginBonus();
    const std::string device = Prefs(dir)["GenerateIdKeySave"].value("v", std::string());
    ASSERT_FALSE(device.empty());
    // Coin presents of 1, 2, 4, ... 32: the coins tell exactly which were granted.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 6; ++i)
        list.push_back({{"id", 100 + i}, {"presentType", 1}, {"elementId", 1}, {"elementVolume", 1 << i},
                        {"userMessage", "present " + std::to_string(i)}});
    server.Set("present.seed", nlohmann::json{{device, list}}.dump());
    const long long coins0 = Coins();
    auto grantedCoins = [&] {
        long long sum = 0;
        Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
        for (const auto& row : db.QueryRows("SELECT present_id FROM tbl_present_granted").rows)
            sum += 1LL << (std::get<std::int64_t>(row.at(0)) - 100);
        return sum;
    };
    std::string script = " --click PresentButton@2.5";
    for (int i = 0; i < 6; ++i) script += " --click GetButton@" + std::to_string(3.0 + 0.4 * i);
    const double killAfter[] = {3.3, 3.9, 4.4, 5.2, 6.5};
    for (double kill : killAfter) {
        SCOPED_TRACE("killed after " + std::to_string(kill) + " s");
        const std::string out = RunAndKill(Args(30, script), kill);
        ASSERT_EQ(Integrity(dir), "ok") << out;
        EXPECT_EQ(Query(dir, "SELECT count(*) - count(DISTINCT present_id) FROM tbl_present_granted"), 0);
        EXPECT_EQ(Coins(), coins0 + grantedCoins()) << out;
    }
    // Played to its end: every present granted exactly once, none left waiting on the server.
    int status = 0;
    const std::string out = vqtest::RunVelloquin(Args(8, script), status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    EXPECT_EQ(Query(dir, "SELECT count(*) FROM tbl_present_granted"), 6);
    EXPECT_EQ(Coins(), coins0 + 63);
    const auto takes = server.RequestsTo("/Ulmaret/rest/user/requestPresentItem");
    EXPECT_GE(takes.size(), 6u);
    for (const auto& r : takes) EXPECT_FALSE(r.Field("present_id").empty());
}

} // namespace
