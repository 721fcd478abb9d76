// The game program killed (SIGKILL) at several moments while it buys in its shops: diamond packs
// (coins, agents, golden fish, slot packs), placement purchases and golden-to-silver exchanges.
// Afterwards the database passes its integrity check and every stored balance agrees with the
// goods stored beside it: each purchase whole or absent, nothing given twice, also after the
// next start of the program.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Sqlite.h"
#include "support/EngineFixture.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"

namespace {

// What one run left behind: stdout and stderr merged in the order they arrived, and how the run
// ended. A run that could not be started leaves both fields at their defaults, so the callers'
// search for the marker in `out` fails the test.
struct Killed {
    std::string out;
    bool signalled = false;  // false: the program ended its script first
};

// Runs the program and kills it `delayUs` after `marker` first shows in its output (never when
// the delay is negative: the program then runs its script to the end).
Killed RunAndKillAfter(const std::string& args, const std::string& marker, int delayUs) {
    Killed k;
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return k;
    // `exec` makes the shell become the program, so `pid` is the program itself and the SIGKILL
    // hits it. Killing only a waiting shell would leave the game running, still writing its
    // database and holding the pipe open.
    const std::string cmd = "exec " + std::string(VQ_BINARY_DIR) + "/app/velloquin " + args;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return k;
    if (pid == 0) {
        ::dup2(pipeFd[1], 1);
        ::dup2(pipeFd[1], 2);
        ::close(pipeFd[0]);
        ::close(pipeFd[1]);
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFd[1]);
    const auto start = std::chrono::steady_clock::now();
    bool sent = false;
    // The zero time point stands for "marker not seen yet"; the tests against it below rely on
    // that.
    std::chrono::steady_clock::time_point killAt{};
    char buf[4096];
    // The loop ends at end of file on the pipe, not at the kill, so output written before the
    // death is still collected. End of file comes only because the parent closed its own copy of
    // the write end above.
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        // This limit also covers runs with a negative delay, which have no other kill.
        if (now - start > std::chrono::seconds(120) && !sent) {
            ::kill(pid, SIGKILL);  // a hung program fails the checks below, not the suite
            sent = true;
        }
        if (delayUs >= 0 && killAt != std::chrono::steady_clock::time_point{} && !sent && now >= killAt) {
            ::kill(pid, SIGKILL);
            sent = true;
        }
        int waitMs = 50;
        // With a kill pending, wait no longer than the time left. The cast drops fractions of a
        // millisecond, so the last stretch polls with 0 and spins, which keeps delays of a few
        // thousand microseconds close to what was asked. Otherwise wake every 50 ms to look at the
        // time limit.
        if (killAt != std::chrono::steady_clock::time_point{} && !sent) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - now).count();
            waitMs = static_cast<int>(std::max<long long>(0, std::min<long long>(left, 50)));
        }
        pollfd p{pipeFd[0], POLLIN, 0};
        if (::poll(&p, 1, waitMs) > 0) {
            const ssize_t n = ::read(pipeFd[0], buf, sizeof buf);
            if (n <= 0) break;
            k.out.append(buf, static_cast<size_t>(n));
            // The whole output so far is searched, not just the new piece, since a marker may be
            // split across two reads. Once found, `killAt` is set and later occurrences don't move
            // it.
            if (delayUs >= 0 && killAt == std::chrono::steady_clock::time_point{} &&
                k.out.find(marker) != std::string::npos) {
                killAt = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs);
                // Zero delay kills here at once instead of after another pass through the loop.
                if (delayUs == 0) {
                    ::kill(pid, SIGKILL);
                    sent = true;
                }
            }
        }
    }
    ::close(pipeFd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Also true when the 120 s limit did the killing, so a hung run that should have played to its
    // end shows up as signalled.
    k.signalled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return k;
}

// Prices of a master list (its csv, in item order).
std::vector<long long> Costs(const std::string& table) {
    // Position matters in the result: `Paid` takes entry k as the price of item category * 100 +
    // k. A row without a cost adds no entry, so that match needs a cost in every row. A file that
    // can't be opened gives an empty list.
    std::ifstream in(std::string(VQ_SOURCE_DIR) + "/assets/master/" + table + ".csv");
    std::vector<long long> out;
    std::string line;
    std::getline(in, line);  // the header: id,number,cost,...
    while (std::getline(in, line)) {
        std::stringstream s(line);
        std::string id, number, cost;
        std::getline(s, id, ',');
        std::getline(s, number, ',');
        std::getline(s, cost, ',');
        if (!cost.empty()) out.push_back(std::stoll(cost));
    }
    return out;
}

// The player is prepared once for the suite in `pristine`, which the tests only copy. Each kill
// then starts from a `Fresh` copy in `dir`, so no run sees what an earlier kill left.
class ShopKill : public ::testing::Test {
protected:
    // A named player past the aquarium's tutorial, both scenes visited once, with balances to spend.
    static void SetUpTestSuite() {
        pristine = vqtest::MakeTempDir("shop-kill-pristine");
        Play(pristine, "2026/05/01 09:00:00", "--seconds 3 --tap 0.5,0.5@1");
        vqtest::NameTheDogInDataDir(pristine);
        std::stringstream text;
        text << std::ifstream(pristine + "/preferences.json").rdbuf();
        std::string s = text.str();
        // The preference is matched as exact text, so a change in how the file is written or in
        // the value after the first run stops the setup here rather than leaving the tutorial
        // state unedited.
        const std::string social = "\"SocialHelpSave\": {\"t\": \"i\", \"v\": 1}";
        ASSERT_NE(s.find(social), std::string::npos) << s;
        s.replace(s.find(social), social.size(),
                  "\"SocialHelpSave\": {\"t\": \"i\", \"v\": 3}, \"TutorialAquariumStatusSave\": {\"t\": \"i\", \"v\": 1}");
        std::ofstream(pristine + "/preferences.json", std::ios::trunc) << s;
        const std::string out =
            Play(pristine, "2026/05/01 09:10:00", "--seconds 6 --tap 0.5,0.5@1 --click AquariumButton@3");
        ASSERT_NE(out.find("scene: Aquarium"), std::string::npos) << out;
        Platform::SqliteConnection db(pristine + "/databases/UserDatabase.db");
        // The balances are set last, after both preparing runs, so nothing those runs do can
        // change them. The tests count from these numbers: 10000 in `int02` and 1000 in each asset
        // are repeated there as literals.
        db.Execute("UPDATE tbl_user SET user_current_coin = 100000");
        db.Execute("UPDATE tbl_new_user_2 SET int02 = 10000, status_asset1 = 1000, status_asset2 = 1000");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(pristine); }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    static std::string Play(const std::string& d, const std::string& clock, const std::string& script) {
        int status = 0;
        const std::string out = vqtest::RunVelloquin(
            "--headless --seed 5 --data-dir " + d + " --clock \"" + clock + "\" " + script, status);
        // EXPECT, because ASSERT can't be used in a function that returns a value.
        EXPECT_EQ(vqtest::ExitCode(status), 0) << out;
        return out;
    }
    // A fresh copy of the prepared player.
    void Fresh() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
        dir = vqtest::MakeTempDir("shop-kill");
        // Only the unique name is kept; the copy creates the directory again with nothing but the
        // prepared files.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(pristine, dir, std::filesystem::copy_options::recursive);
    }
    long long Int(const std::string& sql) {
        Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
        // A NULL or any other non-integer answer becomes -1, which no count gives and which
        // `Times` reports as a failure when it is passed on directly.
        const auto v = db.QueryScalar(sql);
        return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : -1;
    }
    std::string Integrity() {
        Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
        // SQLite answers with the single text "ok" when it finds nothing wrong, otherwise with
        // descriptions of the problems.
        const auto v = db.QueryScalar("PRAGMA integrity_check");
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "no answer";
    }
    // Sum of the prices of the owned items of a category; every item owned at most once.
    long long Paid(int category, const std::vector<long long>& costs) {
        // Three rows with two different ids would give 1 here: an item stored twice.
        EXPECT_EQ(Int("SELECT count(*) - count(DISTINCT item_id) FROM tbl_user_items WHERE category_id = " +
                      std::to_string(category)),
                  0);
        const std::string of = "SELECT count(*) FROM tbl_user_items WHERE category_id = " + std::to_string(category);
        // An id outside the price list would be left out of the sum below unnoticed. Category 40
        // starts at 4000, so entry 3 is item 4003.
        EXPECT_EQ(Int(of + " AND (item_id < " + std::to_string(category * 100) + " OR item_id >= " +
                      std::to_string(category * 100 + static_cast<int>(costs.size())) + ")"),
                  0);
        long long sum = 0;
        for (size_t k = 0; k < costs.size(); ++k)
            sum += costs[k] * Int(of + " AND item_id = " + std::to_string(category * 100 + static_cast<int>(k)));
        return sum;
    }
    // n = whole / unit when whole is a whole multiple of unit, else a failure and -1.
    static long long Times(long long whole, long long unit, const char* what) {
        // The sign needs its own check, as -10000 % 10000 is also 0. With a unit of 10000, 20000
        // gives 2, while 10500 leaves 500 and gives -1: part of a purchase was stored.
        EXPECT_GE(whole, 0) << what;
        EXPECT_EQ(whole % unit, 0) << what << ": " << whole;
        return whole >= 0 && whole % unit == 0 ? whole / unit : -1;
    }

    static inline std::string pristine;
    std::string dir;
};

// Each pack: what one costs and gives (a confirm, then the success dialog's OK).
std::string Packs(const std::string& pack, int n, double& t) {
    std::string s;
    // `t` is the caller's clock and moves on 0.8 s per pack: six packs from 4.6 start at 4.6 to
    // 8.6 and leave it at 9.4. The dialog's OK at +0.65 comes before the next pack's click.
    for (int i = 0; i < n; ++i, t += 0.8) {
        std::ostringstream at;
        // The backslash keeps the space in the object's name through the shell that runs the
        // command.
        at << " --click Pack\\ " << pack << "@" << t << " --click DiamondConfirm@" << t + 0.1
           << " --click SuccessOK@" << t + 0.65;
        s += at.str();
    }
    return s;
}

// Every kill is judged by arithmetic on the stored rows alone: how many packs of each kind the
// goods amount to, and whether the drops spent match that number. How far the script got doesn't
// matter, only that both sides agree.
TEST_F(ShopKill, PondPacksAndPurchasesAreWholeOrAbsentWhereverTheGameIsKilled) {
    // Three decorations, then coin packs, slot packs, agents and golden fish, one after another.
    double t = 4.6;
    std::string script = "--tap 0.5,0.5@1 --click ShopDialogButton@3 --click ShopTabDecoration@3.4"
                         " --click Buy\\ shop_decoration_1@3.8 --click Buy\\ shop_decoration_2@4.0"
                         " --click Buy\\ shop_decoration_3@4.2 --click ShopTabCoins@4.4";
    script += Packs("coins_lv1", 6, t);
    script += " --click ShopTabItems@" + std::to_string(t);
    t += 0.3;
    script += Packs("medicine_lv1", 3, t);
    // The slot pack sits at the foot of the list: scrolled into view first.
    script += " --drag 0.5,0.75,0.5,0.25@" + std::to_string(t) + ":0.05";
    t += 1.5;
    script += Packs("sheep_3", 3, t);
    script += " --click ShopTabGolden@" + std::to_string(t);
    t += 0.3;
    script += Packs("goldenfish_1", 4, t);
    // Truncating and adding 2 leaves more than a second of play after the last scheduled step.
    const int seconds = static_cast<int>(t) + 2;
    const std::vector<long long> deco = Costs("mst_decoration");

    // Wall-clock delays from the marker, unrelated to the script's seconds. The final -1 plays the
    // whole script; without it the sums would also hold for a script that buys hardly anything.
    const int delaysUs[] = {0, 2000, 8000, 20000, 35000, 50000, 65000, 80000, 95000, 120000, -1};
    for (int delay : delaysUs) {
        SCOPED_TRACE("killed " + std::to_string(delay) + " us after the first purchase");
        Fresh();
        const long long coins0 = Int("SELECT user_current_coin FROM tbl_user");
        const long long haste0 = Int("SELECT user_current_param09 FROM tbl_user");
        const long long rows0 = Int("SELECT count(*) FROM tbl_user_sheep");
        ASSERT_EQ(rows0, 15);
        const Killed k = RunAndKillAfter("--headless --seed 5 --data-dir " + dir +
                                             " --clock \"2026/05/01 10:00:00\" --seconds " + std::to_string(seconds) +
                                             " " + script,
                                         "\nBuy\n", delay);
        // Without this line no kill was ever scheduled and the run would prove nothing.
        ASSERT_NE(k.out.find("\nBuy\n"), std::string::npos) << k.out;
        if (delay < 0) {
            EXPECT_FALSE(k.signalled);
        }

        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(Integrity(), "ok");
            const long long slots = Int("SELECT user_current_param08 FROM tbl_user");
            EXPECT_GE(slots, 0);
            EXPECT_LE(slots, 3);
            // A slot pack brings three rows with it: two packs make 15 + 6 = 21.
            EXPECT_EQ(Int("SELECT count(*) FROM tbl_user_sheep"), rows0 + 3 * slots);
            const long long paid = Paid(9, deco);
            // Decorations take coins and packs add them, so the price of the owned decorations is
            // added back first. What remains must be whole packs of 10000.
            const long long coinPacks =
                Times(Int("SELECT user_current_coin FROM tbl_user") - coins0 + paid, 10000, "coins");
            const long long agentPacks = Times(Int("SELECT user_current_param09 FROM tbl_user") - haste0, 3, "agents");
            const long long goldenPacks = Times(Int("SELECT status_asset1 FROM tbl_new_user_2") - 1000, 10, "golden");
            // Drops spent against goods received. The full script costs 10 * 6 + 30 * 3 + 10 * 3 +
            // 10 * 4 = 220. Goods without payment, or payment without goods, break the equality.
            EXPECT_EQ(10000 - Int("SELECT int02 FROM tbl_new_user_2"),
                      10 * coinPacks + 30 * slots + 10 * agentPacks + 10 * goldenPacks);
            return std::vector<long long>{slots, paid, coinPacks, agentPacks, goldenPacks};
        };
        const auto after = check("after the kill");
        if (delay < 0) {
            // The script itself: every purchase made.
            EXPECT_EQ(after, (std::vector<long long>{3, deco[0] + deco[1] + deco[2], 6, 3, 4})) << k.out;
        }
        // The next start plays on from the same rows and gives nothing again.
        Play(dir, "2026/05/01 10:05:00", "--seconds 4 --tap 0.5,0.5@1");
        // Equal counts are needed besides the sums: a purchase repeated at the start and paid
        // again would still balance.
        EXPECT_EQ(check("after the next start"), after);
    }
}

// Here three balances are chained: decorations cost silver, exchanges turn golden into silver, and
// packs turn drops into golden. A kill between two halves of a trade would leave one balance out
// of step with the others.
TEST_F(ShopKill, AquariumExchangesAndDecorationsAreWholeOrAbsentWhereverTheGameIsKilled) {
    // Two tank decorations (for silver fish), exchanges of the first pack, then golden fish packs.
    std::string script = "--tap 0.5,0.5@1 --click AquariumButton@3 --click ShopButton@6"
                         " --click Buy\\ shop_decoration_aquarium_1@6.4 --click AquariumDecorationBuy@6.6"
                         " --click Buy\\ shop_decoration_aquarium_2@6.9 --click AquariumDecorationBuy@7.1"
                         " --click ShopTabExchange@7.4";
    double t = 7.8;
    for (int i = 0; i < 6; ++i, t += 0.4) {
        std::ostringstream at;
        at << " --click Exchange1@" << t << " --click ExchangeConfirm@" << t + 0.15;
        script += at.str();
    }
    script += " --click ShopTabGolden@" + std::to_string(t);
    t += 0.4;
    script += Packs("goldenfish_1", 3, t);
    const int seconds = static_cast<int>(t) + 2;
    const std::vector<long long> deco = Costs("mst_aquarium_decoration");

    const int delaysUs[] = {0, 3000, 6000, 10000, 18000, 25000, 40000, -1};
    for (int delay : delaysUs) {
        SCOPED_TRACE("killed " + std::to_string(delay) + " us after the first row was pressed");
        Fresh();
        const Killed k = RunAndKillAfter("--headless --seed 5 --data-dir " + dir +
                                             " --clock \"2026/05/01 10:00:00\" --seconds " + std::to_string(seconds) +
                                             " " + script,
                                         "\nBuy\n", delay);
        ASSERT_NE(k.out.find("\nBuy\n"), std::string::npos) << k.out;

        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(Integrity(), "ok");
            const long long paid = Paid(40, deco);
            // Silver is 1000 less the decorations plus 1000 per exchange, so adding the prices
            // back leaves whole exchanges.
            const long long exchanged =
                Times(Int("SELECT status_asset2 FROM tbl_new_user_2") - 1000 + paid, 1000, "silver");
            const long long dropsPaid = 10000 - Int("SELECT int02 FROM tbl_new_user_2");
            // Golden fish packs are all this script spends drops on, so the drops alone tell their
            // number.
            const long long goldenPacks = Times(dropsPaid, 10, "drops");
            // Each exchange takes 10 golden fish and each pack gives 10. The full script ends at
            // 1000 - 60 + 30 = 970.
            EXPECT_EQ(Int("SELECT status_asset1 FROM tbl_new_user_2"), 1000 - 10 * exchanged + 10 * goldenPacks);
            return std::vector<long long>{exchanged, paid, goldenPacks};
        };
        const auto after = check("after the kill");
        if (delay < 0) {
            // The run played to its end shows that the script reaches both decorations, six
            // exchanges and three packs.
            EXPECT_EQ(after, (std::vector<long long>{6, deco[0] + deco[1], 3})) << k.out;
        }
        Play(dir, "2026/05/01 10:05:00", "--seconds 4 --tap 0.5,0.5@1");
        EXPECT_EQ(check("after the next start"), after);
    }
}

} // namespace
