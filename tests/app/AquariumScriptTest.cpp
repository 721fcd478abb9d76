// The aquarium played through the executable (headless, seeded, on a scripted clock): a fish
// listed at the stall, sold while away and collected; both slot purchases; the tank's timers
// across a pause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Sqlite.h"
#include "support/EngineFixture.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"

namespace {

// The search resumes one character past each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The game and the test meet only in the files under dir. A test writes rows with Sql or SeedFish,
// lets Play run the executable on them, then reads the result back with Int. Successive Play calls
// share the folder, so each run starts from what the one before it saved.
class AquariumScript : public ::testing::Test {
protected:
    // A named player whose aquarium is open and was visited once, so its slot rows exist.
    void SetUp() override {
        dir = vqtest::MakeTempDir("aquarium-script");
        // This first run has to come before the edits below: it leaves behind the preferences.json
        // that they read and rewrite.
        std::string out = Play("2026/05/01 09:00:00", 3, "--tap 0.5,0.5@1");
        vqtest::NameTheDogInDataDir(dir);
        std::stringstream text;
        text << std::ifstream(dir + "/preferences.json").rdbuf();
        std::string s = text.str();
        const std::string social = "\"SocialHelpSave\": {\"t\": \"i\", \"v\": 1}";
        // The entry is matched as exact text, spacing and value included. The check must precede
        // the replace, because std::string::replace throws when given npos as its position.
        ASSERT_NE(s.find(social), std::string::npos) << s;
        s.replace(s.find(social), social.size(),
                  "\"SocialHelpSave\": {\"t\": \"i\", \"v\": 3}, \"TutorialAquariumStatusSave\": {\"t\": \"i\", \"v\": 1}");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the next run reads it.
        std::ofstream(dir + "/preferences.json", std::ios::trunc) << s;
        out = Play("2026/05/01 09:10:00", 6, "--tap 0.5,0.5@1 --click AquariumButton@3");
        ASSERT_NE(out.find("scene: Aquarium"), std::string::npos) << out;
        // A failed assertion here keeps the test body from running, so the tests may rely on the
        // tank rows being present.
        ASSERT_GT(Int("SELECT count(*) FROM tbl_aquarium_fish"), 0) << out;
    }
    // GoogleTest calls this even when an assertion in SetUp has failed, so the folder is removed
    // in that case too.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // One headless run of `seconds` game seconds from `clock`; the pond first, then the script.
    std::string Play(const std::string& clock, int seconds, const std::string& script) {
        int status = 0;
        // The clock contains a space and is quoted here. The script is passed on as it stands, so
        // object names with spaces, such as "Status Button", must bring their own quotes.
        const std::string out = vqtest::RunVelloquin("--headless --seed 5 --data-dir " + dir + " --clock \"" + clock + "\" --seconds " +
                                        std::to_string(seconds) + " " + script,
                                    status);
        EXPECT_EQ(status, 0) << out;
        // A click on an object that is not on screen is looked for in the output as well, so a
        // wrong name or a click that comes too early fails the test at the run that caused it.
        EXPECT_EQ(out.find("no shown object named"), std::string::npos) << out;
        return out;
    }
    void Sql(const std::string& sql, const std::vector<Platform::FieldValue>& values = {}) {
        // The connection is local to the call, so the test holds none open while the game runs.
        Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
        db.Execute(sql, values);
    }
    long long Int(const std::string& sql) {
        Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
        const auto v = db.QueryScalar(sql);
        // Any result that is not an integer, such as NULL or text, comes back as -1, which makes
        // the "greater than 0" checks fail on it.
        return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : -1;
    }
    // A tank fish in slot 1, saved at `stamp` (yyyyMMddHHmmss).
    void SeedFish(int kind, int stage, int growRest, int growMax, const std::string& stamp) {
        // This is an UPDATE, so the row with _id 1 must already exist; the visit in SetUp sees to
        // that. The values are bound in the order of the question marks: kind, stage, growRest,
        // growMax, stamp.
        Sql("UPDATE tbl_aquarium_fish SET type_id = ?, sheard_flag = ?, time_to_grow = ?, time_to_grow_max = ?, rank = 3, "
            "sheard_count = 1, reset_date_time = ?, time_to_hungry = 600, time_to_hungry_max = 600, scale_z = '1', "
            "position_x = 0, position_y = 0, food_now = 0, food_max = 100 WHERE _id = 1",
            {std::int64_t{kind}, std::int64_t{stage}, std::int64_t{growRest}, std::int64_t{growMax}, stamp});
    }

    std::string dir;
};

} // namespace

TEST_F(AquariumScript, AGrownFishIsListedSellsWhileAwayAndIsCollectedForItsCoins) {
    // The fish has no growing time left and is stamped 09:59:59, one second before the run's clock
    // starts.
    SeedFish(200, 1, 0, 1200, "20260501095959");
    // Read before the sale, as the base for the balance check at the end.
    const long long coins = Int("SELECT user_current_coin FROM tbl_user");
    // Listed from its status dialog.
    std::string out = Play("2026/05/01 10:00:00", 12,
                           "--tap 0.5,0.5@1 --click AquariumButton@3 --click \"Status Button\"@5 "
                           "--click \"Status Fish 1\"@6 --click \"Sell Button\"@7 --click Yes@8");
    EXPECT_EQ(Int("SELECT sheard_flag FROM tbl_aquarium_fish WHERE _id = 1"), -1) << out;
    // Fatal on purpose: the queries that follow pick the row by type_id 200, which needs exactly
    // one such row.
    ASSERT_EQ(Int("SELECT count(*) FROM tbl_aquarium_sell WHERE status = 0 AND type_id = 200"), 1) << out;
    const long long sellLeft = Int("SELECT time_to_sell FROM tbl_aquarium_sell WHERE type_id = 200");
    EXPECT_GT(sellLeft, 0);
    // The id is kept because the card's object name ends in it, and because the row is looked up
    // by it after collection.
    const long long slot = Int("SELECT _id FROM tbl_aquarium_sell WHERE type_id = 200");

    // Back after the sale time: the stall marks it sold; a tap on its card collects it.
    out = Play("2026/05/01 12:00:00", 12,
               "--tap 0.5,0.5@1 --click AquariumButton@3 --click \"Stall Button\"@6 --click \"Sell Fish " +
                   std::to_string(slot) + "\"@8");
    EXPECT_EQ(Int("SELECT status FROM tbl_aquarium_sell WHERE _id = " + std::to_string(slot)), -1) << out;
    const long long paid = Int("SELECT int01 FROM tbl_new_user_2");
    EXPECT_GT(paid, 0) << out;
    // No fixed price is expected. The balance must grow by exactly the amount recorded in int01.
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), coins + paid);
    EXPECT_EQ(Int("SELECT int02 FROM tbl_new_fish_picture WHERE _id = 1"), 1);
}

TEST_F(AquariumScript, BothSlotPurchasesAreStoredWithTheGoldenFishTheyCost) {
    // 500 is the stock that both purchases in the run below draw on.
    Sql("UPDATE tbl_new_user_2 SET status_asset1 = 500");
    // Row counts are taken first so that the test asks for one more row in each table, whatever
    // number the game starts with.
    const long long tankRows = Int("SELECT count(*) FROM tbl_aquarium_fish");
    const long long stallRows = Int("SELECT count(*) FROM tbl_aquarium_sell");
    const std::string out = Play("2026/05/01 10:00:00", 16,
                                 "--tap 0.5,0.5@1 --click AquariumButton@3 --click \"Status Button\"@5 "
                                 "--click \"Aquarium Release Button\"@6 --click Yes@7 --click Close@9 "
                                 "--click \"Stall Button\"@10 --click \"Sell Release Button\"@11 --click Yes@12");
    EXPECT_EQ(Int("SELECT status_aquarium_max_buy FROM tbl_new_user_2"), 1) << out;
    EXPECT_EQ(Int("SELECT status_sell_max_buy FROM tbl_new_user_2"), 1) << out;
    EXPECT_EQ(Int("SELECT count(*) FROM tbl_aquarium_fish"), tankRows + 1);
    EXPECT_EQ(Int("SELECT count(*) FROM tbl_aquarium_sell"), stallRows + 1);
    // The cost itself is not pinned down: what is left must lie between 0 and 499.
    const long long left = Int("SELECT status_asset1 FROM tbl_new_user_2");
    EXPECT_LT(left, 500);
    EXPECT_GE(left, 0);
}

TEST_F(AquariumScript, ThePauseSavesTheTankAndTheResumeChargesTheTimeAwayToItsTimers) {
    // The stamp equals the run's starting clock, so no earlier time is owed when the tank opens.
    SeedFish(201, 0, 3000, 4000, "20260501100000");
    Sql("UPDATE tbl_aquarium_sell SET type_id = 202, status = 0, time_to_sell = 5000, time_to_sell_max = 6000, rank = 2, "
        "sell_count = 1, update_time = '20260501100000' WHERE _id = 1");
    // 10 s of play, 600 s away from game time 6, in the tank.
    const std::string out = Play("2026/05/01 10:00:00", 10,
                                 "--tap 0.5,0.5@1 --click AquariumButton@3 --pause 6:600");
    // One line comes from the click at second 3, the other from the resume.
    EXPECT_EQ(Count(out, "scene: Aquarium"), 2u) << out;  // the resume reloads the tank
    // The expected value is 3000 - 600 - 10 = 2390, give or take 2 seconds; charging the 600
    // seconds twice would give 1790.
    const long long grow = Int("SELECT time_to_grow FROM tbl_aquarium_fish WHERE _id = 1");
    const long long sell = Int("SELECT time_to_sell FROM tbl_aquarium_sell WHERE _id = 1");
    // 10 s of the game's clock since the rows were stamped and 600 s away: charged once, not twice.
    EXPECT_NEAR(static_cast<double>(grow), 3000 - 600 - 10, 2) << out;
    // The stall timer follows the same sum: 5000 - 610 = 4390.
    EXPECT_NEAR(static_cast<double>(sell), 5000 - 600 - 10, 2) << out;
}
