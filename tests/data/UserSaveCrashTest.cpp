// A process killed in the middle of repeated saves leaves a sound database holding exactly one
// complete save.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "UserTestSupport.h"
#include "aquarium/AquariumFish.h"
#include "pond/Fish.h"

namespace {

using vqtest::UserDbTest;

// Each save derives its values from one number n, so a file mixing rows of two different saves can
// be recognised: the rows would disagree on n.
class UserSaveCrashTest : public UserDbTest {
protected:
    void SetUp() override {
        UserDbTest::SetUp();
        Loaded();
        // Fifteen pond fish and ten tank fish match the row counts of a fresh install, so a save
        // rewrites every slot and CheckOneWholeSave can demand the full counts.
        for (int s = 1; s <= 15; ++s) {
            auto* f = Platform::GameObject::Create("Fish")->AddComponent<Fish>();
            f->fishNumber = s;
            fish.push_back(f);
        }
        for (int s = 1; s <= 10; ++s) {
            auto* t = Platform::GameObject::Create("Tank")->AddComponent<AquariumFish>();
            t->fishNumber = s;
            tank.push_back(t);
        }
    }

    // One pause save with every value derived from n. `midway` runs after half the pond.
    void PauseSave(int n, const std::function<void()>& midway) {
        UserSave::SaveScope scope;
        UserSave::StatusCoin = n;
        UserSave::DogStroke = n;
        UserSave::NewUser2List[0].int01 = n;
        for (size_t k = 0; k < fish.size(); ++k) {
            // With 15 fish, 15 / 2 = 7, so midway runs when seven slots have been saved and the
            // rest is still to come, inside the open scope.
            if (k == fish.size() / 2 && midway) midway();
            fish[k]->growthRestTime = static_cast<float>(n);
            UserSave::SaveFish(*fish[k]);
        }
        UserSave::SaveUserAll();
        UserSave::SaveDog();
        for (auto* t : tank) {
            t->foodNow = n;
            UserSave::SaveAquariumFish(*t);
        }
        for (auto sell : UserSave::UserAquariumSellList) {
            sell.time_to_sell = n;
            UserSave::SaveAquariumSell(sell);
        }
        scope.Commit();
    }

    // The save the file holds: every row must carry the same number.
    int CheckOneWholeSave() {
        // Opens a connection of its own, since the holder's is closed by then; SQLite ignores
        // whatever the killed process left uncommitted in the log.
        Platform::SqliteConnection db(DatabasePath());
        EXPECT_EQ(std::get<std::string>(db.QueryScalar("PRAGMA integrity_check")), "ok");
        auto n = std::get<std::int64_t>(db.QueryScalar("SELECT user_current_coin FROM tbl_user"));
        struct Check {
            const char* sql;
            std::int64_t rows;
        };
        const Check checks[] = {
            {"SELECT count(*) FROM tbl_user_sheep WHERE time_to_grow = ?", 15},
            {"SELECT count(*) FROM tbl_user_dog WHERE stroked_count = ?", 1},
            {"SELECT count(*) FROM tbl_new_user_2 WHERE int01 = ?", 1},
            {"SELECT count(*) FROM tbl_aquarium_fish WHERE food_now = ?", 10},
            {"SELECT count(*) FROM tbl_aquarium_sell WHERE time_to_sell = ?", 8},
        };
        for (const Check& c : checks)
            EXPECT_EQ(std::get<std::int64_t>(db.QueryScalar(c.sql, {n})), c.rows) << c.sql << " n=" << n;
        return static_cast<int>(n);
    }

    std::vector<Fish*> fish;
    std::vector<AquariumFish*> tank;
};

TEST_F(UserSaveCrashTest, KillInTheMiddleOfRepeatedSaves) {
    int base = 1000;
    PauseSave(base, nullptr);
    // Round 0: killed while provably inside a save; round 1: killed wherever it happens to be.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        holder->dbManager.reset();  // no connection is carried across the fork
        // progress carries numbers from child to parent: n after a finished save, -n from inside
        // one. Nothing is ever written to hold, so reading it blocks the child in mid-transaction.
        int progress[2], hold[2];
        ASSERT_EQ(pipe(progress), 0);
        ASSERT_EQ(pipe(hold), 0);
        const int stopAt = base + 20;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(progress[0]);
            close(hold[1]);
            try {
                // The child leaves through _exit on failure, so it never returns into the copy of
                // the test runner that the fork gave it.
                if (!holder->OpenDatabase(DatabasePath())) _exit(3);
                for (int n = base + 1;; ++n) {
                    PauseSave(n, [&] {
                        if (round != 0 || n != stopAt) return;
                        int mid = -n;
                        (void)!write(progress[1], &mid, sizeof mid);
                        char c;
                        (void)!read(hold[0], &c, 1);  // never answered
                    });
                    (void)!write(progress[1], &n, sizeof n);
                }
            } catch (...) {
                _exit(2);
            }
        }
        // Without closing its own write end the parent would never see end of file, and a child
        // that died early would leave the read below waiting for ever.
        close(progress[1]);
        close(hold[0]);
        int committed = base;
        for (;;) {
            int msg = 0;
            ASSERT_EQ(read(progress[0], &msg, sizeof msg), static_cast<ssize_t>(sizeof msg)) << "child ended early";
            if (msg > 0) committed = msg;
            // Round 0 starts from 1000: reports 1001 to 1019 arrive, then -1020 ends the loop with
            // committed at 1019. Round 1 starts from 1019 and stops at the report 1039.
            if ((round == 0 && msg < 0) || (round == 1 && msg >= stopAt)) break;
        }
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so its locks on the file are released before the
        // check opens it.
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        close(progress[0]);
        close(hold[1]);

        const int held = CheckOneWholeSave();
        if (round == 0) EXPECT_EQ(held, committed);
        // The child may have gone on past the last report read.
        else EXPECT_GE(held, committed);
        base = held;
    }
    // The game goes on with the surviving file.
    ASSERT_TRUE(holder->OpenDatabase(DatabasePath()));
    UserSave::Initialize();
    EXPECT_EQ(UserSave::StatusCoin, base);
}

} // namespace
