// The game program plays the roulette through its scripting options against the test server and
// the ad simulator: the button, the video, the spin and the prize, which is stored and reported
// once; a second video waits for the cool time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CoinWheel.h"
#include "support/EngineFixture.h"
#include "support/KilledRun.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"
#include "testserver/TestServer.h"

namespace {

TEST(RouletteSession, AWatchedVideosWheelPaysTheSegmentItStopsOnOnceAndTheNextVideoWaits) {
    VQTest::TestServer server;
    ASSERT_TRUE(server.Start(0));
    server.Set("roulette.list", vqtest::CoinWheelRows());
    const std::string dir = vqtest::MakeTempDir("roulette");
    int status = 0;
    std::string out = vqtest::RunVelloquin("--headless --realtime --data-dir " + dir + " --server " + server.BaseUrl() +
                                               " --clock \"2026/05/01 09:00:00\" --seconds 3 --tap 0.5,0.5@1",
                                           status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    vqtest::NameTheDogInDataDir(dir);
    const long long coins = vqtest::UserDbInt(dir, "SELECT user_current_coin FROM tbl_user");

    // The next day refills the roulette videos. The login card closed, the button, video (1 s),
    // the fall-in, the spin, the prize; then the button and the video again, inside the cool time.
    const std::string shots = std::string(VQ_BINARY_DIR) + "/roulette-shots";
    std::filesystem::create_directories(shots);
    server.ClearRequests();
    out = vqtest::RunVelloquin("--headless --realtime --seed 7 --adsim length=1 --data-dir " + dir + " --server " +
                                   server.BaseUrl() +
                                   " --clock \"2026/05/02 10:00:00\" --seconds 26 --tap 0.5,0.5@1 --click LoginBonusOk@3"
                                   " --click RouletteButton@5 --click RouletteVideoShow@6 --click RouletteStart@12"
                                   " --screenshot " + shots + "/spin.png@12.6 --screenshot " + shots + "/prize.png@19"
                                   " --click RoulettePrizeOk@19.5 --click RouletteButton@21 --click RouletteVideoShow@22"
                                   " --screenshot " + shots + "/wait.png@23",
                               status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    EXPECT_EQ(out.find("no shown object named"), std::string::npos) << out;

    const auto events = server.RequestsTo("/Ondrelle/rest/history/insertCommonHistory");
    int reported = 0;
    long long amount = 0;
    for (const auto& r : events)
        if (r.Field("type") == "16") {
            ++reported;
            EXPECT_EQ(r.Field("int01"), "1");
            EXPECT_EQ(r.Field("int03"), "1");
            EXPECT_EQ(r.Field("string02"), "Pochi");
            amount = std::stoll(r.Field("int02"));
        }
    ASSERT_EQ(reported, 1) << out;
    EXPECT_GE(amount, 101);
    EXPECT_LE(amount, 108);
    EXPECT_EQ(vqtest::UserDbInt(dir, "SELECT user_current_coin FROM tbl_user"), coins + amount);
    // One video spent, its wheel paid, the count kept.
    EXPECT_EQ(vqtest::PrefInt(dir, "RouletteWatchLimitSave"), 4);
    EXPECT_EQ(vqtest::PrefInt(dir, "RouletteOwedSave"), 1);
    EXPECT_EQ(vqtest::UserDbInt(dir, "SELECT int03 FROM tbl_new_user_2"), 1);
    for (const char* shot : {"spin.png", "prize.png", "wait.png"}) EXPECT_TRUE(std::filesystem::exists(shots + "/" + shot));

    // A start after that prepares no wheel: nothing is owed.
    out = vqtest::RunVelloquin("--headless --data-dir " + dir + " --clock \"2026/05/02 10:05:00\" --seconds 3", status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    EXPECT_EQ(out.find("was not paid yet"), std::string::npos) << out;
    EXPECT_EQ(vqtest::UserDbInt(dir, "SELECT user_current_coin FROM tbl_user"), coins + amount);
    server.Stop();
    std::filesystem::remove_all(dir);
}

} // namespace
