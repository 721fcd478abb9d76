// The game program against the local test server: the pond's saves on pause and on quit upload
// the ranking record, also when the server is slow to answer.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "support/EngineFixture.h"
#include "support/RunGame.h"
#include "testserver/TestServer.h"

namespace {

const std::string kRanking = "/Ondrelle/rest/ranking/replaceRanking";

int RunGame(const std::string& args, std::string& out) {
    int status = 0;
    out = vqtest::RunVelloquin("--headless --realtime " + args, status);
    return vqtest::ExitCode(status);
}

std::string Field(const VQTest::Request& r, const std::string& name) {
    for (const auto& [k, v] : r.fields)
        if (k == name) return v;
    return "<none>";
}

class RankingUploadRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vqtest::MakeTempDir("ranking-run");
        ASSERT_TRUE(server.Start(0));
    }
    void TearDown() override {
        server.Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Title tapped at 1 s, the pond from then on.
    std::string Pond(const std::string& seconds) const {
        return "--data-dir " + dir + " --server " + server.BaseUrl() + " --tap 0.5,0.5@1 --seconds " + seconds;
    }

    std::string dir;
    VQTest::TestServer server;
};

} // namespace

TEST_F(RankingUploadRun, TheQuitsSaveUploadsThePlayersRecord) {
    std::string out;
    ASSERT_EQ(RunGame(Pond("4"), out), 0) << out;
    ASSERT_NE(out.find("scene: Game"), std::string::npos) << out;
    const auto sent = server.RequestsTo(kRanking);
    ASSERT_EQ(sent.size(), 1u) << out;
    // Under the id the registration gave, with the session's (empty) counters.
    const auto registered = server.RequestsTo("/Ondrelle/rest/user/register");
    ASSERT_EQ(registered.size(), 1u) << out;
    const std::string id = Field(sent[0], "generate_id");
    EXPECT_NE(id, "<none>");
    EXPECT_NE(id, "");
    EXPECT_EQ(Field(sent[0], "score"), "0") << "a fresh pond has caught nothing this week";
    EXPECT_EQ(Field(sent[0], "int03"), "0") << "nor been stroked";
    EXPECT_EQ(out.find("did not finish in time"), std::string::npos) << out;
}

TEST_F(RankingUploadRun, APauseSaveUploadsTheRecordBeforeTheResumeReloadsThePond) {
    std::string out;
    ASSERT_EQ(RunGame(Pond("4") + " --pause 3:5", out), 0) << out;
    const auto sent = server.RequestsTo(kRanking);
    // One upload from the pause's save, one from the quit's, both under the same id.
    ASSERT_EQ(sent.size(), 2u) << out;
    EXPECT_EQ(Field(sent[0], "generate_id"), Field(sent[1], "generate_id"));
    EXPECT_EQ(server.CountTo("/Ondrelle/rest/user/updateInt01"), 2) << out;
}

TEST_F(RankingUploadRun, AQuitRightAfterTheSaveWaitsForTheSlowUpload) {
    // The answer takes longer than what is left of the run after the quit's save.
    server.SetFault(kRanking, VQTest::Fault::Slow);
    server.SetSlowSeconds(0.6);
    std::string out;
    ASSERT_EQ(RunGame(Pond("2.5"), out), 0) << out;
    ASSERT_EQ(server.CountTo(kRanking), 1) << out;
    EXPECT_NE(out.find("quit: waiting for"), std::string::npos) << out;
    // The answer came back before the process ended: the upload was waited for, not cut off.
    EXPECT_NE(out.find("ranking/replaceRanking : HTTP 200"), std::string::npos) << out;
    EXPECT_EQ(out.find("did not finish in time"), std::string::npos) << out;
}
