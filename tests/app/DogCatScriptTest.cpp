// The dog and the cat played by the executable from a prepared data folder: a live cat visit
// that attacks and one that is kept away, missed visits replayed after time away, and a dash
// and strokes by tap and drag, all read back from the saved files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Sqlite.h"
#include "support/EngineFixture.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"

namespace {

std::string RunGame(const std::string& args, int& status) { return vqtest::RunVelloquin(args, status); }

long long Query(const std::string& dir, const std::string& sql) {
    Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
    const auto v = db.QueryScalar(sql);
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : -1;
}

void Exec(const std::string& dir, const std::string& sql) {
    Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
    db.Execute(sql);
}

int SavedPref(const std::string& dir, const std::string& key) {
    std::stringstream text;
    text << std::ifstream(dir + "/preferences.json").rdbuf();
    const std::string s = text.str();
    const size_t k = s.find("\"" + key + "\"");
    if (k == std::string::npos) return 0;
    const size_t v = s.find("\"v\":", k);
    return v == std::string::npos ? 0 : std::atoi(s.c_str() + v + 4);
}

// A named dog with `love`, three growing fish at three heights and no food (nothing grows),
// the rest of the slots empty; the last save a few seconds before 09:00:10.
std::string Prepared(const std::string& tag, int love) {
    const std::string dir = vqtest::MakeTempDir(tag);
    int status = 0;
    const std::string out =
        RunGame("--headless --data-dir " + dir + " --clock \"2026/05/01 09:00:00\" --seconds 3 --tap 0.5,0.5@1", status);
    EXPECT_EQ(status, 0) << out;
    vqtest::NameTheDogInDataDir(dir);
    Exec(dir, "UPDATE tbl_user_dog SET aizyuo_do = " + std::to_string(love) + ", position_x = -90, position_y = -30");
    Exec(dir, "UPDATE tbl_user SET user_current_param05 = 0");
    Exec(dir, "UPDATE tbl_user_sheep SET sheard_flag = -1");
    Exec(dir, "UPDATE tbl_user_sheep SET sheard_flag = 2, type_id = 205, time_to_grow = 400, time_to_grow_max = 850,"
              " position_x = (_id - 2) * 60, position_y = 100 - (_id - 1) * 90 WHERE _id <= 3");
    return dir;
}

const char* kClock = " --clock \"2026/05/01 09:00:10\"";

} // namespace

TEST(DogCatSession, ACatVisitAtLowAffectionSpoilsOneGrowingFish) {
    const std::string dir = Prepared("cat-attack", 1000);
    int status = 0;
    const std::string out = RunGame("--headless --data-dir " + dir + " --seed 5" + kClock + " --seconds 316 --tap 0.5,0.5@1", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Query(dir, "SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = 4 AND type_id = 201"), 1) << out;
    EXPECT_EQ(Query(dir, "SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = 2"), 2);
    EXPECT_EQ(SavedPref(dir, "AchieveRepulseSave"), 0);
    std::filesystem::remove_all(dir);
}

TEST(DogCatSession, ACatVisitAtHighAffectionIsKeptAwayAndCounted) {
    const std::string dir = Prepared("cat-repulse", 28800);
    int status = 0;
    const std::string out = RunGame("--headless --data-dir " + dir + " --seed 5" + kClock + " --seconds 316 --tap 0.5,0.5@1", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(Query(dir, "SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = 4"), 0) << out;
    EXPECT_EQ(Query(dir, "SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = 2"), 3);
    EXPECT_EQ(SavedPref(dir, "AchieveRepulseSave"), 1);
    std::filesystem::remove_all(dir);
}

TEST(DogCatSession, VisitsMissedWhileAwayAreReplayedOnADogWithNoAffection) {
    const std::string dir = Prepared("cat-replay", 1000);
    // Away for a day: the affection runs out and the visit window of the first dog house has passed.
    int status = 0;
    const std::string out = RunGame("--headless --data-dir " + dir + " --seed 5 --clock \"2026/05/02 09:00:10\" --seconds 4 --tap 0.5,0.5@1", status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_GE(Query(dir, "SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = 4"), 1) << out;
    EXPECT_EQ(Query(dir, "SELECT aizyuo_do FROM tbl_user_dog"), 0);
    std::filesystem::remove_all(dir);
}

TEST(DogCatSession, ADoubleTapDashesTheDogAndTapsAndADragStrokeIt) {
    const std::string dir = Prepared("dog-dash", 28800);
    // Dash to the middle of the bank (taps 0.2 s apart), then a drag held on the dog where it
    // stopped, then two taps on it. The drag's press point is the dash area's middle.
    const std::string args = std::string("--headless --data-dir ") + dir + " --seed 5" + kClock + " --seconds 9.4" +
                             " --tap 0.5,0.5@1 --click \"DogDush Button\"@5 --click \"DogDush Button\"@5.2" +
                             " --drag 0.5729,0.2675,0.66,0.2675@6:1.0 --click Dog@8 --click Dog@8.7";
    int status = 0;
    const std::string out = RunGame(args, status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("no shown object named"), std::string::npos) << out;
    // The dog was saved where the dash took it (strokes hold it still), far from where it started.
    EXPECT_NEAR(static_cast<double>(Query(dir, "SELECT position_x FROM tbl_user_dog")), 41, 6) << out;
    EXPECT_NEAR(static_cast<double>(Query(dir, "SELECT position_y FROM tbl_user_dog")), 10, 6);
    // Strokes at full affection still count, in the dog row and the ranking counters alike.
    const long long strokes = Query(dir, "SELECT stroked_count FROM tbl_user_dog");
    EXPECT_GE(strokes, 4) << out;  // the drag's press and at least one while held, the two taps
    EXPECT_EQ(SavedPref(dir, "RankingDogStrokeDailySave"), strokes);
    // Each stroke filled the affection again, to full at most.
    EXPECT_GE(Query(dir, "SELECT aizyuo_do FROM tbl_user_dog"), 28798);
    EXPECT_LE(Query(dir, "SELECT aizyuo_do FROM tbl_user_dog"), 28800);
    std::filesystem::remove_all(dir);
}
