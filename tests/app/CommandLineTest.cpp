/*
 * Checks the program's command line at two levels. The Options tests call ParseOptions directly
 * and read its result and its error text, where an empty text means the arguments were accepted.
 * The HeadlessRun tests start the executable and judge it by its wait status, its printed scene
 * lines and the files it writes. Runs that are meant to play get a temporary data folder, which
 * the test deletes at its end.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "Options.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {
using vqtest::RunVelloquin;
} // namespace

TEST(Options, ParsesEveryOptionAndRejectsMalformedOnes) {
    std::string err;
    Options o = ParseOptions({"--headless", "--data-dir", "/tmp/x", "--seconds", "4", "--tap", "0.5,0.25@1",
                              "--tap", "0.1,0.9@2.5", "--screenshot", "a@b.png@3.5", "--seed", "7"},
                             err);
    ASSERT_EQ(err, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(*o.seconds, 4.0);
    // Repeated --tap options add up in the order given; the size is asserted first because the
    // next lines index into the list.
    ASSERT_EQ(o.taps.size(), 2u);
    EXPECT_FLOAT_EQ(o.taps[0].y, 0.25f);
    EXPECT_EQ(o.taps[1].time, 2.5);
    ASSERT_EQ(o.screenshots.size(), 1u);
    EXPECT_EQ(o.screenshots[0].path, "a@b.png");  // the last @ separates the time
    EXPECT_EQ(*o.seed, 7u);
    // Checked before any --window is parsed, so these are the values that hold without the option.
    EXPECT_EQ(o.windowWidth, 540);  // the default screen
    EXPECT_EQ(o.windowHeight, 960);
    o = ParseOptions({"--renderer", "software"}, err);
    EXPECT_EQ(o.renderer, "software");
    o = ParseOptions({"--window", "1536x2048"}, err);
    ASSERT_EQ(err, "");
    EXPECT_EQ(o.windowWidth, 1536);
    EXPECT_EQ(o.windowHeight, 2048);

    // Each entry breaks one rule: a value is missing or not a number, half of a pair is absent
    // ("540x", "x960"), characters trail the number ("1x", "540x960px"), a size is zero or
    // negative, or the name is unknown.
    const std::vector<std::vector<std::string>> bad{
        {"--seconds"}, {"--seconds", "x"}, {"--seconds", "-1"}, {"--tap", "0.5@1"}, {"--tap", "a,b@1"},
        {"--screenshot", "out.png"}, {"--seed", "1x"}, {"--bogus"}, {"--window", "540"}, {"--window", "540x"},
        {"--window", "x960"}, {"--window", "0x960"}, {"--window", "540x960px"}, {"--window", "-540x960"}, {"--renderer", "opengl"}};
    for (auto& args : bad) {
        ParseOptions(args, err);
        EXPECT_NE(err, "") << args[0];
    }
}

TEST(Options, NumbersOutOfRangeOrNotFiniteAndAnEmptyFolderAreRefused) {
    // 1e308 is still a finite double, so --seconds must have an upper limit of its own, while
    // 1e400 overflows the type. The seed 4294967296 is one more than 32 bits can hold.
    const std::vector<std::vector<std::string>> bad{
        {"--seconds", "nan"},         {"--seconds", "inf"},          {"--seconds", "1e308"},
        {"--seconds", "1e400"},       {"--tap", "1.5,0.5@1"},        {"--tap", "0.5,-0.1@1"},
        {"--tap", "nan,0.5@1"},       {"--tap", "0.5,0.5@inf"},      {"--tap", "0.5,0.5@-1"},
        {"--screenshot", "a.png@nan"}, {"--seed", "4294967296"},     {"--seed", "-1"},
        {"--seed", "99999999999999999999999"}, {"--seed", ""},        {"--data-dir", ""},
    };
    for (const auto& args : bad) {
        // A new string for each case, so a message can only come from that case.
        std::string err;
        ParseOptions(args, err);
        EXPECT_NE(err, "") << args[0] << " " << args[1];
    }
    // The edges are fine.
    std::string err;
    // Both ends of the tap range, 0 and 1, are allowed on either axis, as are zero seconds and the
    // largest 32-bit seed.
    Options o = ParseOptions({"--seconds", "0", "--tap", "0,1@0", "--tap", "1,0@1e6", "--seed", "4294967295",
                              "--realtime"},
                             err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_TRUE(o.realtime);
    ASSERT_EQ(o.taps.size(), 2u);
}

TEST(HeadlessRun, RefusedOptionsGiveTheUsageLineAndExitTwo) {
    // The quotes in --data-dir '' make the shell pass an empty argument instead of none.
    for (const std::string args : {"--headless --seconds nan", "--headless --tap 2,0.5@1", "--headless --data-dir ''",
                                   "--headless --seed 4294967296"}) {
        int status = 0;
        std::string out = RunVelloquin(args, status);
        // status is a raw wait status: WEXITSTATUS has a meaning only once WIFEXITED has confirmed
        // a normal exit, so a crash fails here as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args << "\n" << out;
        EXPECT_NE(out.find("usage: velloquin"), std::string::npos) << args;
    }
}

TEST(HeadlessRun, RealtimePacesFramesAtWallClockSpeed) {
    std::string dir = vqtest::MakeTempDir("app");
    int status = 0;
    // The steady clock is not moved by changes to the system time. The measured span includes the
    // program's start and exit.
    const auto start = std::chrono::steady_clock::now();
    std::string out = RunVelloquin("--headless --realtime --data-dir " + dir + " --seconds 1", status);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(status, 0) << out;
    EXPECT_GE(took, 0.95);  // a lower bound only: one second of frames takes a second
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, TitleThenGameAndAScreenshotOfThePond) {
    std::string dir = vqtest::MakeTempDir("app");
    std::string png = dir + "/out.png";
    int status = 0;
    // The tap at second 1 leaves the title, and the picture is taken at 3.5, before the run ends
    // at 4.
    std::string out = RunVelloquin("--headless --data-dir " + dir + " --seconds 4 --tap 0.5,0.5@1 --screenshot " + png + "@3.5",
                          status);
    EXPECT_EQ(status, 0) << out;
    size_t title = out.find("scene: Title"), game = out.find("scene: Game");
    ASSERT_NE(title, std::string::npos) << out;
    ASSERT_NE(game, std::string::npos) << out;
    // Both positions are known to be real by now, so this compares where each scene is first
    // reported.
    EXPECT_LT(title, game);
    auto bytes = Platform::FileSystem::ReadFile(png);
    ASSERT_TRUE(bytes);
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the offset of 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, WithoutATapTheTitleStaysAndBadOptionsFail) {
    std::string dir = vqtest::MakeTempDir("app");
    int status = 0;
    std::string out = RunVelloquin("--headless --data-dir " + dir + " --seconds 2", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("scene: Title"), std::string::npos);
    EXPECT_EQ(out.find("scene: Game"), std::string::npos);
    // This run needs no data folder, since its arguments are refused.
    RunVelloquin("--headless --tap nonsense", status);
    EXPECT_NE(status, 0);
    std::filesystem::remove_all(dir);
}
