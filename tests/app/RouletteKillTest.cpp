// The game program killed (SIGKILL) around a roulette wheel: right after the video's reward is
// stored, mid-spin and right after the prize is stored. Each time the database passes its
// integrity check and the wheel is either paid once (its coins and its paid count saved together)
// or still owed; an owed wheel is prepared again at the next start and paid once there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/CoinWheel.h"
#include "support/EngineFixture.h"
#include "support/KilledRun.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"
#include "testserver/TestServer.h"

namespace {

TEST(RouletteKill, AKilledWheelIsPaidOnceOrStillOwedAndPaidOnceAtTheNextStart) {
    VQTest::TestServer server;
    ASSERT_TRUE(server.Start(0));
    server.Set("roulette.list", vqtest::CoinWheelRows());
    const std::string dir = vqtest::MakeTempDir("roulette-kill");
    int status = 0;
    std::string out = vqtest::RunVelloquin("--headless --realtime --data-dir " + dir + " --server " + server.BaseUrl() +
                                               " --clock \"2026/05/01 09:00:00\" --seconds 3 --tap 0.5,0.5@1",
                                           status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    vqtest::NameTheDogInDataDir(dir);
    // No login card in the way: the stored bonus day lies ahead of the server's.
    ASSERT_TRUE(vqtest::SetPrefInts(dir, {{"firstSave", 1}, {"YearBonusSave", 2999}, {"MonthBonusSave", 1}, {"DayBonusSave", 1}}));

    auto coins = [&] { return vqtest::UserDbInt(dir, "SELECT user_current_coin FROM tbl_user"); };
    auto paid = [&] { return vqtest::UserDbInt(dir, "SELECT int03 FROM tbl_new_user_2"); };
    auto owed = [&] { return vqtest::PrefInt(dir, "RouletteOwedSave"); };
    // Each run an hour later, past the video's cool time. A run that starts owing a wheel spins
    // the wheel it prepares; any other watches a video for a new one (button, 1 s video, fall-in,
    // spin, prize).
    int hour = 10;
    auto args = [&](bool owing) {
        const std::string h = std::to_string(hour++);
        const std::string common = "--headless --realtime --seed " + h + " --adsim length=1 --data-dir " + dir +
                                   " --server " + server.BaseUrl() + " --clock \"2026/05/02 " + h + ":00:00\" --tap 0.5,0.5@1";
        return common + (owing ? " --seconds 16 --click RouletteStart@7 --click RoulettePrizeOk@15"
                               : " --seconds 20 --click RouletteButton@4 --click RouletteVideoShow@4.5"
                                 " --click RouletteStart@10.5 --click RoulettePrizeOk@19");
    };

    // A kill at a moment seen on disk (the owed wheel stored, the prize stored), or after some
    // seconds of wall time.
    enum class At { OwedStored, PrizeStored, Seconds };
    struct Moment {
        const char* what;
        At at;
        double seconds;
    };
    const Moment moments[] = {
        {"right after the video's reward is stored", At::OwedStored, 12},
        {"mid-spin", At::Seconds, 9.5},
        {"right after the prize is stored", At::PrizeStored, 20},
    };
    const long long coins0 = coins();
    ASSERT_GE(coins0, 0);
    long long prizes = 0;  // coins won so far
    int paidKills = 0, owedKills = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::string("killed ") + m.what);
        const long long before = coins(), paidBefore = paid(), owedBefore = owed();
        const bool owing = owedBefore > paidBefore;
        std::function<bool()> due = [] { return false; };
        if (m.at == At::OwedStored) due = [&] { return owed() > owedBefore; };
        if (m.at == At::PrizeStored) due = [&] { return paid() > paidBefore; };
        bool killed = false;
        out = vqtest::RunAndKillWhen(args(owing), due, m.seconds, killed);
        if (m.at != At::Seconds) {
            ASSERT_TRUE(killed) << "the moment never came\n" << out;
        }
        ASSERT_EQ(vqtest::UserDbIntegrity(dir), "ok") << out;
        const long long won = coins() - before;
        if (won == 0) {
            // Nothing paid: the paid count stands, and the wheel stays owed once its video was rewarded.
            EXPECT_EQ(paid(), paidBefore) << out;
            if (owing) EXPECT_EQ(owed(), owedBefore) << out;
            else EXPECT_LE(owed(), paidBefore + 1) << out;
            if (owed() > paid()) ++owedKills;
        } else {
            // Paid once: one segment's coins and the count together, nothing owed after it.
            EXPECT_GE(won, 101) << out;
            EXPECT_LE(won, 108) << out;
            EXPECT_EQ(paid(), paidBefore + 1) << out;
            EXPECT_EQ(owed(), paid()) << out;
            prizes += won;
            ++paidKills;
        }
    }
    EXPECT_GE(owedKills, 1) << "no kill left a wheel owed";
    EXPECT_GE(paidKills, 1) << "no kill came after a prize";

    // A wheel still owed is paid once by a run played to its end; then a start pays nothing.
    if (owed() > paid()) {
        const long long before = coins(), paidBefore = paid();
        out = vqtest::RunVelloquin(args(true), status);
        ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
        EXPECT_EQ(vqtest::UserDbIntegrity(dir), "ok");
        const long long won = coins() - before;
        EXPECT_GE(won, 101) << out;
        EXPECT_LE(won, 108) << out;
        EXPECT_EQ(paid(), paidBefore + 1);
        prizes += won;
    }
    out = vqtest::RunVelloquin("--headless --data-dir " + dir + " --clock \"2026/05/02 23:00:00\" --seconds 3", status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    EXPECT_EQ(out.find("was not paid yet"), std::string::npos) << out;
    EXPECT_EQ(coins(), coins0 + prizes);
    EXPECT_EQ(owed(), paid());
    // No prize reported twice: at most one report per paid wheel.
    long long reports = 0;
    for (const auto& r : server.RequestsTo("/Ondrelle/rest/history/insertCommonHistory"))
        if (r.Field("type") == "16") ++reports;
    EXPECT_LE(reports, paid());
    server.Stop();
    std::filesystem::remove_all(dir);
}

} // namespace
