// The pond's scripting options, and a whole headless session driven by them: eggs laid by a
// click, fed, grown over game time, scooped by drags, saved and found in the database.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Game.h"
#include "Options.h"
#include "platform/Sqlite.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"
#include "support/NamedDog.h"

namespace {

std::string RunGameWith(const std::string& args, int& status) { return vqtest::RunVelloquin(args, status); }

long long Query(const std::string& dir, const std::string& sql) {
    if (!std::filesystem::exists(dir + "/databases/UserDatabase.db")) return -1;
    Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
    const auto v = db.QueryScalar(sql);
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : -1;
}

// A player past the first run on `dir`: the executable's first run, then the dog named.
void FirstRunDone(const std::string& dir) {
    int status = 0;
    const std::string out = RunGameWith("--headless --data-dir " + dir + " --clock \"2026/05/01 09:00:00\" --seconds 3 --tap 0.5,0.5@1", status);
    ASSERT_EQ(status, 0) << out;
    vqtest::NameTheDogInDataDir(dir);
}

} // namespace

TEST(PondOptions, ClockPauseClickAndDragParseAndBadOnesAreRefused) {
    std::string err;
    Options o = ParseOptions({"--clock", "2026/03/04 05:06:07", "--pause", "10:700", "--click", "fishEggButton@3.5",
                              "--click", "a@b@2", "--drag", "0.1,0.5,0.9,0.55@12", "--drag", "0.2,0.3,0.4,0.5@6:0.5"},
                             err);
    ASSERT_EQ(err, "");
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->year, 2026);
    EXPECT_EQ(o.clock->month, 3);
    EXPECT_EQ(o.clock->second, 7);
    ASSERT_EQ(o.pauses.size(), 1u);
    EXPECT_EQ(o.pauses[0].time, 10);
    EXPECT_EQ(o.pauses[0].seconds, 700);
    ASSERT_EQ(o.clicks.size(), 2u);
    EXPECT_EQ(o.clicks[0].name, "fishEggButton");
    EXPECT_EQ(o.clicks[0].time, 3.5);
    EXPECT_EQ(o.clicks[1].name, "a@b");
    ASSERT_EQ(o.drags.size(), 2u);
    EXPECT_FLOAT_EQ(o.drags[0].x2, 0.9f);
    EXPECT_EQ(o.drags[0].time, 12);
    EXPECT_EQ(o.drags[0].hold, 0);
    EXPECT_EQ(o.drags[1].time, 6);
    EXPECT_EQ(o.drags[1].hold, 0.5);

    const std::vector<std::vector<std::string>> bad{
        {"--clock", "2026-03-04 05:06:07"}, {"--clock", "2026/13/04 05:06:07"}, {"--clock", "2025/02/29 00:00:00"},
        {"--clock", "2026/03/04 24:00:00"}, {"--clock", "2026/03/04 05:06:07x"}, {"--pause", "10"},
        {"--pause", "-1:5"},                {"--click", "@3"},                 {"--click", "name"},
        {"--drag", "0.1,0.5,0.9@1"},        {"--drag", "0.1,0.5,0.9,x@1"},
        {"--drag", "0.1,0.5,0.9,0.5@1:"},   {"--drag", "0.1,0.5,0.9,0.5@1:-1"}, {"--drag", "0.1,0.5,0.9,0.5@1:11"}};
    for (auto& args : bad) {
        ParseOptions(args, err);
        EXPECT_NE(err, "") << args[0] << " " << args[1];
    }
}

TEST(PondSession, ClicksAndDragsPlayThePondAndItIsSavedOnQuit) {
    const std::string dir = vqtest::MakeTempDir("pond-session");
    FirstRunDone(dir);
    // Title at 1 s; eggs at 4 s; food at 5 to 6 s; adults after about 850 s of growth; five sweeps
    // across the swimming area at 900 s.
    std::string args = "--headless --data-dir " + dir + " --seed 3 --clock \"2026/05/01 10:00:00\" --seconds 910" +
                       " --tap 0.5,0.5@1 --click fishEggButton@4 --click FishFoodDialogOpen@5 --click FishFoodSetButton1@6" +
                       " --screenshot " + std::string(VQ_BINARY_DIR) + "/pond-shots/session-adults.png@899";
    for (int i = 0; i < 9; ++i) {
        const double y = 0.36 + 0.045 * i;
        args += " --drag 0.02," + std::to_string(y) + ",0.98," + std::to_string(y + 0.02) + "@" + std::to_string(900 + i);
    }
    std::filesystem::create_directories(std::string(VQ_BINARY_DIR) + "/pond-shots");
    int status = 0;
    const std::string out = RunGameWith(args, status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("scene: Game"), std::string::npos) << out;
    EXPECT_EQ(out.find("no shown object named"), std::string::npos) << out;
    // Caught fish were counted and paid; every one still in the pond was saved as an adult.
    const long long caught = Query(dir, "SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = -1");
    const long long adults = Query(dir, "SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = 3");
    EXPECT_GE(caught, 5) << out;
    EXPECT_EQ(caught + adults, 15);
    EXPECT_EQ(Query(dir, "SELECT sum(sheard_count) FROM tbl_user_wool"), caught);
    EXPECT_GT(Query(dir, "SELECT user_current_coin FROM tbl_user"), 0);
    // The clock ran with game time: the last save is 910 s after the start.
    EXPECT_EQ(Query(dir, "SELECT count(*) FROM tbl_user WHERE user_update_time LIKE '20260501101%'"), 1);
    std::filesystem::remove_all(dir);
}

TEST(PondSession, APauseLongerThanTheFoodLeavesTheGaugeEmptyAfterTheReload) {
    const std::string dir = vqtest::MakeTempDir("pond-pause");
    const std::string args = "--headless --data-dir " + dir + " --clock \"2026/05/01 10:00:00\" --seconds 12" +
                             " --tap 0.5,0.5@1 --click fishEggButton@4 --click FishFoodDialogOpen@5" +
                             " --click FishFoodSetButton1@6 --pause 8:4000";
    int status = 0;
    const std::string out = RunGameWith(args, status);
    ASSERT_EQ(status, 0) << out;
    // Fed with 3,600 s of food, away for 4,000 s: the reload finds the gauge empty.
    EXPECT_EQ(Query(dir, "SELECT user_current_param05 FROM tbl_user"), 0) << out;
    // The resume reloaded the pond.
    EXPECT_NE(out.find("scene: Game", out.find("scene: Game") + 1), std::string::npos) << out;
    std::filesystem::remove_all(dir);
}

TEST(AquariumSession, ADecorationHeldThenDraggedIsSavedWhereItWasLeft) {
    const std::string dir = vqtest::MakeTempDir("aquarium-drag");
    FirstRunDone(dir);
    {
        // A decoration in use, outside the tank's area (so built at its centre), and the aquarium open.
        Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
        db.Execute("INSERT INTO tbl_user_items SELECT (SELECT max(_id) + 1 FROM tbl_user_items), 40, 4003, '', 500, -50, 0, 0,"
                   " 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, insert_Time, update_time FROM tbl_user_items WHERE _id = 1");
    }
    {
        std::stringstream text;
        text << std::ifstream(dir + "/preferences.json").rdbuf();
        std::string s = text.str();
        const std::string social = "\"SocialHelpSave\": {\"t\": \"i\", \"v\": 1}";
        ASSERT_NE(s.find(social), std::string::npos);
        s.replace(s.find(social), social.size(),
                  "\"SocialHelpSave\": {\"t\": \"i\", \"v\": 3}, \"TutorialAquariumStatusSave\": {\"t\": \"i\", \"v\": 1}");
        std::ofstream(dir + "/preferences.json", std::ios::trunc) << s;
    }
    int status = 0;
    const std::string out = RunGameWith("--headless --data-dir " + dir + " --clock \"2026/05/01 10:00:00\" --seconds 12" +
                                            " --tap 0.5,0.5@1 --click AquariumButton@3 --drag 0.5,0.5,0.02,0.55@8:0.5",
                                        status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("scene: Aquarium"), std::string::npos) << out;
    // Held past the pick-up time, it followed the finger to the tank's left edge and stayed there.
    EXPECT_EQ(Query(dir, "SELECT position_x FROM tbl_user_items WHERE category_id = 40 AND item_id = 4003"), -214) << out;
    EXPECT_EQ(Query(dir, "SELECT item_param01 FROM tbl_user_items WHERE category_id = 40 AND item_id = 4003"), 1);
    std::filesystem::remove_all(dir);
}

TEST(FrameTime, NeverNegativeAndAtMostATenthOfASecond) {
    EXPECT_FLOAT_EQ(FrameTime(1.0 / 60), 1.0f / 60);
    EXPECT_EQ(FrameTime(-0.5), 0.0f);
    EXPECT_EQ(FrameTime(0), 0.0f);
    EXPECT_FLOAT_EQ(FrameTime(7.5), 0.1f);   // a stall, or a pause that kept the scene
    EXPECT_FLOAT_EQ(FrameTime(0.1), 0.1f);
}
