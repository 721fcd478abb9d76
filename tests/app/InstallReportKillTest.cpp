// The install report across kills of the whole program (SIGKILL, so no quit hook runs): killed
// once the reply was judged, the next start sends nothing; killed while the reply is still on its
// way, the next start sends it once more under the same id, and no start after that sends it.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"
#include "testserver/TestServer.h"

namespace {

constexpr const char* kPath = "/Pelgrast/rest/user/insert_install_info";
constexpr const char* kMark = "RewardFirstThrow.UserInsertInstallInfoKey";

class InstallReportKill : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vqtest::MakeTempDir("install-kill");
        ASSERT_TRUE(server.Start(0));
    }
    void TearDown() override {
        server.ReleaseSlow();
        server.Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::remove(dir + "-run.log", ec);
    }
    // The title screen for a minute, in the background; its output goes to a file of the folder.
    pid_t Start() {
        const std::vector<std::string> args{"--headless", "--realtime", "--data-dir", dir, "--server", server.BaseUrl(),
                                            "--seconds", "60"};
        return vqtest::SpawnVelloquin(args, dir + "-run.log", true);
    }
    static void Kill(pid_t pid) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    static bool WaitFor(const std::function<bool()>& cond, double seconds = 60) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (cond()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return cond();
    }
    // The stored mark: 0 when absent.
    int Mark() const {
        const auto text = Platform::FileSystem::ReadFile(dir + "/preferences.json");
        if (!text) return 0;
        const auto j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_object() || !j.contains(kMark) || !j[kMark].contains("v") || !j[kMark]["v"].is_number()) return 0;
        return j[kMark]["v"].get<int>();
    }
    // A start that runs to its end (4 s of the title).
    void RunToTheEnd() {
        int status = 0;
        const std::string out =
            vqtest::RunVelloquin("--headless --realtime --data-dir " + dir + " --server " + server.BaseUrl() + " --seconds 4", status);
        EXPECT_EQ(vqtest::ExitCode(status), 0) << out;
    }

    std::string dir;
    VQTest::TestServer server;
};

} // namespace

TEST_F(InstallReportKill, AKillOnceTheReplyIsJudgedSendsNothingAtTheNextStart) {
    const pid_t game = Start();
    ASSERT_GT(game, 0);
    // Killed the moment the mark is on disk: nothing after the judgement may be needed.
    const bool marked = WaitFor([&] { return Mark() == 1; });
    Kill(game);
    ASSERT_TRUE(marked) << "the report was never marked";
    ASSERT_EQ(server.CountTo(kPath), 1);
    RunToTheEnd();
    RunToTheEnd();
    EXPECT_EQ(server.CountTo(kPath), 1);
    EXPECT_EQ(server.Get("install.count"), "1");
}

TEST_F(InstallReportKill, AKillBeforeTheReplyIsJudgedGivesOneRepeatWithTheSameId) {
    server.SetFault(kPath, VQTest::Fault::Slow);
    server.SetSlowSeconds(120);
    const pid_t game = Start();
    ASSERT_GT(game, 0);
    // The report arrived; its reply is held, so the game has judged nothing yet.
    const bool sent = WaitFor([&] { return server.CountTo(kPath) == 1; });
    Kill(game);
    ASSERT_TRUE(sent) << "the report was never sent";
    EXPECT_EQ(Mark(), 0);
    server.ReleaseSlow();
    server.ClearFaults();

    RunToTheEnd();
    const auto reports = server.RequestsTo(kPath);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].Field("device_id"), reports[0].Field("device_id"));
    EXPECT_EQ(reports[0].Field("device_id").size(), 32u);
    EXPECT_EQ(server.Get("install.count"), "1");  // one install
    EXPECT_EQ(Mark(), 1);
    RunToTheEnd();
    EXPECT_EQ(server.CountTo(kPath), 2);
}
