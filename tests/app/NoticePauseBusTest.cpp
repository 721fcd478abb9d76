// The notices of the whole program, headless, on a private session bus with a stub notification
// service (ctest runs this under dbus-run-session with VQ_PRIVATE_BUS=1; elsewhere it is skipped,
// so it never talks to the player's own session): a long `--pause` of the pond schedules its five
// notices, each comes due while away and reaches the service with the app's icons, and the resume
// clears the schedule, so a player who is back gets no reminder.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Notices.h"
#include "platform/Sqlite.h"
#include "support/EngineFixture.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"
#include "support/StubNotificationService.h"

namespace {

class NoticePauseBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("VQ_PRIVATE_BUS")) GTEST_SKIP() << "runs only on a private bus (dbus-run-session)";
        dir = vqtest::MakeTempDir("notice-pause");
        config = dir + "-config.json";
        std::ofstream(config) << nlohmann::json{{"device", {{"countryCode", "US"}, {"picturesDir", dir + "/pictures"}}},
                                                {"notices", {{"showWhenHeadless", true}}}}
                                     .dump();
        // A named player whose aquarium is open and was visited once, so its rows exist.
        Play("2026/05/01 09:00:00", "--seconds 3 --tap 0.5,0.5@1");
        vqtest::NameTheDogInDataDir(dir);
        std::stringstream text;
        text << std::ifstream(dir + "/preferences.json").rdbuf();
        std::string s = text.str();
        s.insert(s.find('{') + 1, "\n \"TutorialAquariumStatusSave\": {\"t\": \"i\", \"v\": 1},");
        std::ofstream(dir + "/preferences.json", std::ios::trunc) << s;
        Play("2026/05/01 09:00:10", "--seconds 6 --tap 0.5,0.5@1 --click AquariumButton@3");
        // A growing pond fish with food enough, a growing tank fish and a listed stall fish, all
        // stamped a moment ago.
        Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
        db.Execute("UPDATE tbl_user SET user_current_param05 = 3000, user_current_param06 = 3600");
        db.Execute("UPDATE tbl_user_sheep SET type_id = 201, sheard_flag = 1, time_to_grow = 600, time_to_grow_max = 850, "
                   "sheard_count = 0, reset_date_time = '20260501090030' WHERE _id = 1");
        db.Execute("UPDATE tbl_aquarium_fish SET type_id = 201, sheard_flag = 0, time_to_grow = 3000, time_to_grow_max = 4000, "
                   "rank = 3, sheard_count = 1, reset_date_time = '20260501090030', time_to_hungry = 600, "
                   "time_to_hungry_max = 600, scale_z = '1', position_x = 0, position_y = 0, food_now = 0, food_max = 100 "
                   "WHERE _id = 1");
        db.Execute("UPDATE tbl_aquarium_sell SET type_id = 202, status = 0, time_to_sell = 5000, time_to_sell_max = 6000, "
                   "rank = 2, sell_count = 1, update_time = '20260501090030' WHERE _id = 1");
    }
    void TearDown() override {
        if (dir.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::remove(config, ec);
        std::filesystem::remove(dir + "-run.log", ec);
    }
    void Play(const std::string& clock, const std::string& script) {
        int status = 0;
        const std::string out = vqtest::RunVelloquin("--headless --seed 5 --data-dir " + dir + " --config " + config +
                                                         " --clock \"" + clock + "\" " + script,
                                                     status);
        ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    }
    // The pond in the background, in real time; its output goes to a file beside the folder.
    pid_t Start(const std::vector<std::string>& script) {
        std::vector<std::string> args{"--headless", "--realtime", "--seed", "5", "--data-dir", dir,
                                      "--config", config, "--clock", "2026/05/01 09:00:40"};
        args.insert(args.end(), script.begin(), script.end());
        return vqtest::SpawnVelloquin(args, dir + "-run.log", false);
    }
    std::string RunLog() const {
        std::stringstream text;
        text << std::ifstream(dir + "-run.log").rdbuf();
        return text.str();
    }
    size_t Scheduled() const {
        const auto text = Platform::FileSystem::ReadFile(dir + "/notices.json");
        if (!text) return 0;
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        return j.is_object() && j.contains("notices") ? j["notices"].size() : 0;
    }

    std::string dir, config;
};

} // namespace

TEST_F(NoticePauseBus, APauseSchedulesTheFiveTheyReachTheServiceAndTheResumeClearsThem) {
    vqtest::StubNotificationService stub;
    ASSERT_TRUE(stub.Ready());
    // Four days away from game time 4: every notice comes due in the pause.
    const pid_t game = Start({"--seconds", "120", "--tap", "0.5,0.5@1", "--pause", "4:345600"});
    ASSERT_GT(game, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (stub.Received().size() < 5 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // A moment back in the pond, then killed: no quit schedules anything anew.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);

    const auto got = stub.Received();
    const std::vector<std::string> texts{"Food is no longer.",
                                         "Dog of affection degree is not enough! Davorevo will be attacked by a cat!",
                                         "A davorevo grew up.", "Davorevo are in the fish tank can now be shipped.",
                                         "Stalls of davorevo was sold."};
    std::string bodies;
    for (const auto& g : got) bodies += g.body + "\n";
    ASSERT_EQ(got.size(), texts.size()) << bodies << RunLog();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(got[i].summary, "Velloquin");
        EXPECT_EQ(got[i].body, texts[i]);
        EXPECT_EQ(got[i].icon, Platform::Notices::IconFile("icon_0"));
        EXPECT_EQ(got[i].imagePath, Platform::Notices::IconFile("icon_large"));
    }
    EXPECT_NE(got[0].icon, "");
    EXPECT_EQ(Scheduled(), 0u) << "the resume left notices in the schedule";
}
