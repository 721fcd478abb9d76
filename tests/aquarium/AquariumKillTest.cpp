// The game killed (SIGKILL) right after a collection, a slot purchase and a listing: the database
// passes its integrity check and each change is whole or absent; no sale is paid twice.
#include "AquariumFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "aquarium/SellFish.h"
#include "aquarium/StatusDialogNormanl.h"

using namespace Platform;

namespace {

class AquariumKill : public vqtest::AquariumTest {
protected:
    void SetUp() override {
        AquariumTest::SetUp();
        EnterAquarium();
        SeedFish(1, 200, -10, 1200, 2, 1, 0, 1);
        SeedSell(1, 201, -10, 1800, 3, 1, 1);
        SetCurrency(10, 0, 0);
        Db().Execute("UPDATE tbl_user SET user_current_coin = 1000");
        EnterAquarium();
    }
    // Runs `work` in a copy of this process that is killed the moment it returns.
    void KilledAfter(const std::function<void()>& work) {
        std::fflush(nullptr);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            work();
            ::kill(::getpid(), SIGKILL);
            ::_exit(3);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
    }
    std::int64_t After(const std::string& sql) {
        SqliteConnection db(dataDir + "/databases/UserDatabase.db");
        return std::get<std::int64_t>(db.QueryScalar(sql));
    }
    std::string Integrity() {
        SqliteConnection db(dataDir + "/databases/UserDatabase.db");
        return std::get<std::string>(db.QueryScalar("PRAGMA integrity_check"));
    }
};

TEST_F(AquariumKill, ACollectionIsWholeOrAbsent) {
    KilledAfter([this] {
        Tap("Stall Button");
        Tap("Sell Fish 1");
    });
    EXPECT_EQ(Integrity(), "ok");
    const auto status = After("SELECT status FROM tbl_aquarium_sell WHERE _id = 1");
    const auto coins = After("SELECT user_current_coin FROM tbl_user");
    const auto earned = After("SELECT int01 FROM tbl_new_user_2");
    if (status == 1) {
        EXPECT_EQ(coins, 1000);
        EXPECT_EQ(earned, 0);
    } else {
        EXPECT_EQ(status, -1);
        EXPECT_EQ(coins, 1000 + earned);
        EXPECT_GT(earned, 0);
        EXPECT_EQ(After("SELECT int02 FROM tbl_new_fish_picture WHERE _id = 2"), 1);
    }
    // After the restart the row cannot be paid again.
    EnterAquarium();
    const int loaded = UserSave::StatusCoin;
    Tap("Stall Button");
    Tap("Sell Fish 1");
    if (status == -1) {
        EXPECT_EQ(UserSave::StatusCoin, loaded);
    }
    EXPECT_EQ(status, -1);  // the collection commits before its dialog shows
}

TEST_F(AquariumKill, ASlotPurchaseIsWholeOrAbsent) {
    KilledAfter([this] {
        Tap("Status Button");
        Named<StatusManager>("Status Panel")->AquariumMaxBuyButton();
    });
    EXPECT_EQ(Integrity(), "ok");
    const auto bought = After("SELECT status_aquarium_max_buy FROM tbl_new_user_2");
    const auto golden = After("SELECT status_asset1 FROM tbl_new_user_2");
    const auto rows = After("SELECT count(*) FROM tbl_aquarium_fish");
    EXPECT_TRUE((bought == 0 && golden == 10 && rows == 10) || (bought == 1 && golden == 8 && rows == 11))
        << bought << " " << golden << " " << rows;
}

TEST_F(AquariumKill, AListingIsWholeOrAbsent) {
    KilledAfter([this] {
        Tap("Status Button");
        Tap("Status Fish 1");
        Named<StatusDialogNormanl>("Status Dialog")->SendSellButton();
    });
    EXPECT_EQ(Integrity(), "ok");
    const auto inTank = After("SELECT sheard_flag FROM tbl_aquarium_fish WHERE _id = 1");
    const auto onSale = After("SELECT count(*) FROM tbl_aquarium_sell WHERE status = 0 AND type_id = 200");
    // Never in the tank and at the stall at once, never gone from both.
    EXPECT_TRUE((inTank == 1 && onSale == 0) || (inTank == -1 && onSale == 1)) << inTank << " " << onSale;
    EXPECT_EQ(inTank, -1);  // the listing commits before the dialog closes
}

} // namespace
