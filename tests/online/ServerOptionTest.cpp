// The game program's --config and --server options against the local test server.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"
#include "testserver/TestServer.h"

namespace {

// `how`: the run's pace and length. At wall-clock pace a server's replies arrive as in play.
int RunGame(const std::string& args, std::string& out, const std::string& how = "--realtime --seconds 2") {
    // The run's printed text comes back as the return value and its raw status through the
    // reference; ExitCode turns that status into the number the tests compare.
    int status = 0;
    out = vqtest::RunVelloquin("--headless " + how + " " + args, status);
    return vqtest::ExitCode(status);
}

class ServerOption : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vqtest::MakeTempDir("server-option");
        ASSERT_TRUE(server.Start(0));
    }
    void TearDown() override {
        server.Stop();
        // With an error code, remove_all reports a failed deletion there instead of throwing out
        // of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path reaches the game.
        std::ofstream(path) << text;
        return path;
    }
    // The leading space lets the option be joined to others. A new name gives a run its own
    // folder, without the preferences an earlier run stored.
    std::string Data(const std::string& name) const { return " --data-dir " + dir + "/" + name; }

    std::string dir;
    VQTest::TestServer server;
};

} // namespace

TEST_F(ServerOption, TheServerOptionPointsTheGameAtTheTestServer) {
    std::string out;
    ASSERT_EQ(RunGame(Data("a") + " --server " + server.BaseUrl(), out), 0) << out;
    EXPECT_GE(server.CountTo("/Ondrelle/rest/user/register"), 1) << out;
}

TEST_F(ServerOption, AConfigFileSetsTheServersAndTheServerOptionWinsOverIt) {
    // A second server, so that the request counts tell which of the two addresses the game used.
    VQTest::TestServer other;
    ASSERT_TRUE(other.Start(0));
    const std::string config = Write("own.json", R"({"server": {"game": ")" + other.BaseUrl() + R"("}})");
    std::string out;
    ASSERT_EQ(RunGame(Data("b") + " --config " + config, out), 0) << out;
    EXPECT_GE(other.CountTo("/Ondrelle/rest/user/register"), 1) << out;
    // The fixture's server is running too, but nothing in this first run names it.
    EXPECT_EQ(server.Requests().size(), 0u);

    // Without this the first run's requests would still be counted, and the check for zero below
    // would fail.
    other.ClearRequests();
    ASSERT_EQ(RunGame(Data("c") + " --config " + config + " --server " + server.BaseUrl(), out), 0) << out;
    EXPECT_GE(server.CountTo("/Ondrelle/rest/user/register"), 1) << out;
    EXPECT_EQ(other.Requests().size(), 0u);
    other.Stop();
}

TEST_F(ServerOption, AnUnreadableConfigOrABadAddressStopsTheGame) {
    std::string out;
    EXPECT_EQ(RunGame(Data("d") + " --config " + dir + "/missing.json", out), 1) << out;
    EXPECT_NE(out.find("config: cannot read"), std::string::npos) << out;
    // Valid JSON, but a list where an object is needed, so reading the file succeeds and its
    // content is refused.
    EXPECT_EQ(RunGame(Data("e") + " --config " + Write("bad.json", "[]"), out), 1) << out;
    EXPECT_EQ(RunGame(Data("f") + " --server ftp://127.0.0.1:1", out), 1) << out;
    EXPECT_NE(out.find("http:// or https://"), std::string::npos) << out;
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(ServerOption, ABaseThatIsNotSafeOrAValueOfTheWrongTypeStopsTheGameWithItsKey) {
    struct Case {
        std::string args;
        std::string named;
    };
    // The config files are written while this table is built, so they exist before the first run.
    // Each case breaks one rule for one key, and the message has to name that key.
    const std::vector<Case> cases{
        {"--server http://203.0.113.7:8080", "server.game must use https://"},
        {"--config " + Write("plain.json", R"({"server": {"user": "http://users.example.com"}})"),
         "server.user must use https://"},
        {"--config " + Write("type.json", R"({"server": {"purchaseTestMode": "on"}})"),
         "server.purchaseTestMode must be true or false"},
        {"--config " + Write("scheme.json", R"({"server": {"purchase": "ftp://127.0.0.1"}})"),
         "server.purchase must begin with http:// or https://"},
    };
    for (const auto& c : cases) {
        std::string out;
        // These runs should end before play begins, so they need neither real time nor more than a
        // moment.
        EXPECT_EQ(RunGame(Data("g") + " " + c.args, out, "--seconds 0.1"), 1) << out;
        EXPECT_NE(out.find(c.named), std::string::npos) << out;
        // The refusal has to come before the first scene starts, not during play.
        EXPECT_EQ(out.find("scene: Boot"), std::string::npos) << out;
    }
    // The billing base may be plain HTTP: a warning, and the game plays.
    std::string out;
    // The same kind of plain address that stopped the game for "user" above is accepted for this
    // key.
    const std::string billing = Write("billing.json", R"({"server": {"billing": "http://192.0.2.1"}})");
    EXPECT_EQ(RunGame(Data("h") + " --config " + billing, out, "--seconds 0.1"), 0) << out;
    EXPECT_NE(out.find("server.billing is plain HTTP"), std::string::npos) << out;
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(ServerOption, AQuickQuitStillStoresTheRegistrationsAnswer) {
    // The answer takes longer than the whole (fast) run.
    server.SetFault("/Ondrelle/rest/user/register", VQTest::Fault::Slow);
    // The answer takes 0.6 s while the run lasts 0.1 s of game time, so it can only be stored if
    // quitting waits for it.
    server.SetSlowSeconds(0.6);
    std::string out;
    ASSERT_EQ(RunGame(Data("i") + " --server " + server.BaseUrl(), out, "--seconds 0.1"), 0) << out;
    ASSERT_EQ(server.CountTo("/Ondrelle/rest/user/register"), 1) << out;
    // Read after the process has ended, so it shows what was really written. A missing file
    // becomes an empty text, and the check below then fails with the game's output.
    const std::string prefs = Platform::FileSystem::ReadFile(dir + "/i/preferences.json").value_or("");
    EXPECT_NE(prefs.find("G3100000"), std::string::npos) << prefs << "\n" << out;
}
