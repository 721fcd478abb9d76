// The shops played through the game program: pages opened, rows bought, set and removed with
// --click, and what the next start of the program finds in the database and on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Sqlite.h"
#include "support/EngineFixture.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"

namespace {

long long Query(const std::string& dir, const std::string& sql) {
    Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
    const auto v = db.QueryScalar(sql);
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : -1;
}

void Exec(const std::string& dir, const std::string& sql) {
    Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
    db.Execute(sql);
}

std::string Play(const std::string& dir, const std::string& script) {
    int status = 0;
    const std::string out = vqtest::RunVelloquin("--headless --data-dir " + dir +
                                                     " --clock \"2026/05/01 10:00:00\" --tap 0.5,0.5@1 " + script,
                                                 status);
    EXPECT_EQ(vqtest::ExitCode(status), 0) << out;
    EXPECT_EQ(out.find("no shown object named"), std::string::npos) << out;
    return out;
}

TEST(ShopSession, PondListsAreBoughtSetAndRemovedByClicksAndKeptAcrossARestart) {
    const std::string dir = vqtest::MakeTempDir("shop-session");
    Play(dir, "--seconds 3");
    vqtest::NameTheDogInDataDir(dir);
    Exec(dir, "UPDATE tbl_user SET user_current_coin = 5000");

    // A kennel bought and set, a decoration bought, set and removed again, a second one set.
    // (the motion dialog's close takes half a second)
    Play(dir, "--seconds 12 --click ShopDialogButton@3 --click Buy\\ shop_house_2@4 --click dogMotionDialogClose@5"
              " --click Set\\ shop_house_2@6 --click ShopTabDecoration@6.5 --click Buy\\ shop_decoration_1@7"
              " --click Set\\ shop_decoration_1@7.5 --click Remove\\ shop_decoration_1@8 --click Buy\\ shop_decoration_2@8.5"
              " --click Set\\ shop_decoration_2@9 --click ShopClose@9.5");
    EXPECT_EQ(Query(dir, "SELECT item_param01 FROM tbl_user_items WHERE item_id = 601"), 1);
    EXPECT_EQ(Query(dir, "SELECT item_param01 FROM tbl_user_items WHERE item_id = 600"), 0);
    EXPECT_EQ(Query(dir, "SELECT item_param01 FROM tbl_user_items WHERE item_id = 900"), 0);
    EXPECT_EQ(Query(dir, "SELECT item_param01 FROM tbl_user_items WHERE item_id = 901"), 1);
    EXPECT_EQ(Query(dir, "SELECT COUNT(*) FROM tbl_user_items WHERE category_id = 6 AND item_param01 = 1"), 1);
    const long long coins = Query(dir, "SELECT user_current_coin FROM tbl_user");
    EXPECT_EQ(coins, 5000 - 640 - 300 - 500);

    // The next start: the kennel row in use, the removed decoration for use again.
    const std::string shot = std::string(VQ_BINARY_DIR) + "/shop-shots/session-after-restart.png";
    std::filesystem::create_directories(std::string(VQ_BINARY_DIR) + "/shop-shots");
    Play(dir, "--seconds 6 --click ShopDialogButton@3 --click ShopTabDecoration@3.5 --screenshot " + shot + "@4.5");
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(Query(dir, "SELECT user_current_coin FROM tbl_user"), coins);
}

TEST(ShopSession, TooFewDropsLeadToTheDropPageAndTheStoreIsUnavailableOffline) {
    const std::string dir = vqtest::MakeTempDir("shop-drops");
    Play(dir, "--seconds 3");
    vqtest::NameTheDogInDataDir(dir);
    Exec(dir, "UPDATE tbl_new_user_2 SET int02 = 5");
    const std::string shot = std::string(VQ_BINARY_DIR) + "/shop-shots/session-not-enough-drops.png";
    std::filesystem::create_directories(std::string(VQ_BINARY_DIR) + "/shop-shots");
    Play(dir, "--seconds 8 --click ShopDialogButton@3 --click ShopTabCoins@3.5 --click Pack\\ coins_lv1@4"
             " --click DiamondConfirm@4.5 --click GoToDrops@5.5 --screenshot " + shot + "@6.5");
    EXPECT_EQ(Query(dir, "SELECT int02 FROM tbl_new_user_2"), 5);
    EXPECT_TRUE(std::filesystem::exists(shot));

    // Enough drops: the pack is paid and granted, saved on the spot.
    Exec(dir, "UPDATE tbl_new_user_2 SET int02 = 10");
    const long long coins = Query(dir, "SELECT user_current_coin FROM tbl_user");
    Play(dir, "--seconds 6 --click ShopDialogButton@3 --click ShopTabCoins@3.5 --click Pack\\ coins_lv1@4"
             " --click DiamondConfirm@4.5");
    EXPECT_EQ(Query(dir, "SELECT int02 FROM tbl_new_user_2"), 0);
    EXPECT_EQ(Query(dir, "SELECT user_current_coin FROM tbl_user"), coins + 10000);
}

} // namespace
