// The game program played through its scripting options: an item used from the item dialog is
// kept even when the game is killed right after, its event reaches the test server, and the
// reloaded pond shows its effect; a decoration held and dragged is found where it was left.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Sqlite.h"
#include "support/EngineFixture.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"
#include "testserver/TestServer.h"

namespace {

long long Query(const std::string& dir, const std::string& sql) {
    Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
    const auto v = db.QueryScalar(sql);
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : -1;
}

void Execute(const std::string& dir, const std::string& sql) {
    Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
    db.Execute(sql);
}

// Runs the game in the background and kills it (SIGKILL) after `seconds` of wall time.
std::string RunAndKill(const std::string& args, int seconds) {
    const std::string cmd = "(" + std::string(VQ_BINARY_DIR) + "/app/velloquin " + args + " 2>&1 & pid=$!; sleep " +
                            std::to_string(seconds) + "; kill -9 $pid; wait $pid; echo killed)";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
    return out;
}

// A player past the first run on `dir` (registered with `server` when one is given).
void FirstRunDone(const std::string& dir, const std::string& server = "") {
    int status = 0;
    const std::string out = vqtest::RunVelloquin(
        "--headless --data-dir " + dir + " --clock \"2026/05/01 09:00:00\" --seconds 3 --tap 0.5,0.5@1" +
            (server.empty() ? "" : " --realtime --server " + server),
        status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    vqtest::NameTheDogInDataDir(dir);
}

TEST(PondItemsSession, AnItemUseSurvivesAKillAndTheReloadShowsItsEffect) {
    VQTest::TestServer server;
    ASSERT_TRUE(server.Start(0));
    const std::string dir = vqtest::MakeTempDir("pond-item");
    FirstRunDone(dir, server.BaseUrl());
    Execute(dir, "UPDATE tbl_user SET user_current_param09 = 3");

    // Used at 5 s of play, then killed: no quit save runs.
    std::string out = RunAndKill("--headless --realtime --seconds 60 --seed 4 --server " + server.BaseUrl() +
                                     " --data-dir " + dir + " --clock \"2026/05/01 10:00:00\" --tap 0.5,0.5@1"
                                     " --click ConsumeItemDialogOpen@4 --click ConsumeItemUse1@5",
                                 9);
    ASSERT_NE(out.find("killed"), std::string::npos) << out;
    int status = 0;
    EXPECT_EQ(out.find("no shown object named"), std::string::npos) << out;
    EXPECT_EQ(Query(dir, "SELECT user_current_param09 FROM tbl_user"), 2) << out;
    EXPECT_EQ(Query(dir, "SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = 0 AND time_to_grow = -1"), 15) << out;

    bool found = false;
    for (const auto& r : server.RequestsTo("/Ondrelle/rest/history/insertCommonHistory"))
        if (r.Field("type") == "4") {
            found = true;
            EXPECT_EQ(r.Field("string02"), "即成長剤");
            EXPECT_EQ(r.Field("int02"), "1");
            EXPECT_EQ(r.Field("int03"), "1");
            EXPECT_FALSE(r.Field("string01").empty());
        }
    EXPECT_TRUE(found) << out;

    // The reload: every egg the agent laid grows up at once; the stock stays one fewer.
    std::filesystem::create_directories(std::string(VQ_BINARY_DIR) + "/pond-shots");
    out = vqtest::RunVelloquin("--headless --seconds 4 --data-dir " + dir +
                                   " --clock \"2026/05/01 10:01:00\" --tap 0.5,0.5@1 --screenshot " +
                                   std::string(VQ_BINARY_DIR) + "/pond-shots/item-after-reload.png@3.5",
                               status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    EXPECT_EQ(Query(dir, "SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = 3"), 15) << out;
    EXPECT_EQ(Query(dir, "SELECT user_current_param09 FROM tbl_user"), 2);
    server.Stop();
    std::filesystem::remove_all(dir);
}

TEST(PondItemsSession, ADraggedDecorationIsStillInPlaceAfterAReload) {
    const std::string dir = vqtest::MakeTempDir("pond-decoration");
    FirstRunDone(dir);
    // A stone lantern in use at (50, 40) of the pond, and one placed outside the area.
    Execute(dir, "INSERT INTO tbl_user_items SELECT 100, 9, 903, '', 50, 40, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,"
                 " insert_Time, update_time FROM tbl_user_items WHERE _id = 1");
    // Pond (50, 40) is the screen's (0.633, 0.478); dropped at (0.3, 0.62): pond (-75, -55).
    int status = 0;
    std::string out = vqtest::RunVelloquin("--headless --seconds 8 --data-dir " + dir +
                                               " --clock \"2026/05/01 10:00:00\" --tap 0.5,0.5@1"
                                               " --drag 0.6333,0.4775,0.3,0.62@4:0.5",
                                           status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    const long long x = Query(dir, "SELECT position_x FROM tbl_user_items WHERE _id = 100");
    const long long y = Query(dir, "SELECT position_y FROM tbl_user_items WHERE _id = 100");
    EXPECT_NEAR(static_cast<double>(x), -75, 1) << out;
    EXPECT_NEAR(static_cast<double>(y), -55, 1) << out;

    // Reloaded and left alone, then a short press: it stays where it was dropped.
    out = vqtest::RunVelloquin("--headless --seconds 6 --data-dir " + dir +
                                   " --clock \"2026/05/01 10:01:00\" --tap 0.5,0.5@1 --tap 0.3,0.62@4",
                               status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    EXPECT_EQ(Query(dir, "SELECT position_x FROM tbl_user_items WHERE _id = 100"), x);
    EXPECT_EQ(Query(dir, "SELECT position_y FROM tbl_user_items WHERE _id = 100"), y);
    EXPECT_EQ(Query(dir, "SELECT item_param01 FROM tbl_user_items WHERE _id = 100"), 1);
    std::filesystem::remove_all(dir);
}

} // namespace
