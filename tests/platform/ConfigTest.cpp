// The checks the configuration passes before the game starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Config.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

using Platform::Config;

namespace {

// Gives the test a temporary folder and an empty configuration. The configuration is static, so it
// is cleared on both sides to keep values from leaking between tests.
class ConfigCheck : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vqtest::MakeTempDir("config");
        Config::Clear();
    }
    void TearDown() override {
        Config::Clear();
        std::error_code ec;
        // The error code keeps a failed cleanup from throwing out of TearDown.
        std::filesystem::remove_all(dir, ec);
    }
    // Lays `json` over an empty configuration.
    void Use(const std::string& json) {
        // Without this, keys from the previous case would stay beneath the new ones, since Merge
        // adds to what is there.
        Config::Clear();
        const std::string path = dir + "/c.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Merge reads it.
        std::ofstream(path) << json;
        ASSERT_TRUE(Config::Merge(path));
    }
    std::string dir;
};

} // namespace

TEST(ConfigLoopback, OnlyThisMachineCountsAsLoopback) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"http://127.0.0.1:8080", true},        {"http://127.3.4.5/x", true},
        {"http://localhost", true},             {"http://LocalHost:1/", true},
        {"http://[::1]:9000/rest", true},       {"http://[0:0:0:0:0:0:0:1]/", true},
        {"http://128.0.0.1", false},            {"http://10.0.0.1", false},
        {"http://127.0.0.1.example.com", false}, {"http://localhost.example.com", false},
        {"http://127.0.0.1@example.com/", false}, {"http://127.1/", false},
        {"http://[::2]/", false},               {"http://example.com/127.0.0.1", false},
        {"127.0.0.1", false},
    };
    for (const auto& [url, loopback] : cases) EXPECT_EQ(Config::IsLoopbackUrl(url), loopback) << url;
}

// Plain HTTP to another machine stops the start for the game and purchaseTesting bases, but the
// billing base passes with a warning. A loopback address may use plain HTTP, though not another
// scheme such as ftp.
TEST_F(ConfigCheck, PlainHttpOnlyToThisMachineAndTheBillingBaseWithAWarning) {
    struct Case {
        std::string json;
        bool ok;
        std::string logged;  // part of the one line it logs
    };
    // An empty expected text means the check must log nothing; otherwise exactly one line is
    // expected.
    const std::vector<Case> cases{
        {R"({"server": {"game": "https://game.example.com", "user": "http://127.0.0.1:8000"}})", true, ""},
        {R"({"server": {"game": "http://game.example.com"}})", false, "server.game must use https://"},
        {R"({"server": {"purchaseTesting": "http://10.1.2.3/p"}})", false, "server.purchaseTesting must use https://"},
        {R"({"server": {"user": "ftp://127.0.0.1"}})", false, "server.user must begin with http:// or https://"},
        {R"({"server": {"present": "game.example.com"}})", false, "server.present must begin with http://"},
        {R"({"server": {"billing": "http://billing.example.com"}})", true, "server.billing is plain HTTP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Use(c.json);
        Platform::LogCapture log;
        EXPECT_EQ(Config::CheckAtStart(), c.ok);
        if (c.logged.empty()) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].find(c.logged), std::string::npos) << log.Lines()[0];
        }
    }
    // --server names every base at once; the first base refused is named.
    Config::Clear();
    // The address isn't loopback, so plain HTTP to it is refused, and server.game is the base the
    // log must name.
    ASSERT_TRUE(Config::PointServersAt("http://203.0.113.7:8080"));
    Platform::LogCapture log;
    EXPECT_FALSE(Config::CheckAtStart());
    EXPECT_TRUE(log.Contains("server.game must use https://"));
}

TEST_F(ConfigCheck, AValueOfTheWrongTypeIsRefusedWithItsKey) {
    // Covers wrong types and unusable numbers. 4.5e6 is refused although its value is whole,
    // because it is written as a floating-point number. 10 has the right type but lies outside the
    // range, and the twenty-digit number doesn't fit in 64 bits.
    const std::vector<std::pair<std::string, std::string>> bad{
        {R"({"server": {"game": 5}})", "server.game must be a text"},
        {R"({"server": {"userTestMode": "yes"}})", "server.userTestMode must be true or false"},
        {R"({"server": {"purchaseTestMode": 1}})", "server.purchaseTestMode must be true or false"},
        {R"({"store": {"receiptKey": true}})", "store.receiptKey must be a text"},
        {R"({"analytics": {"trackingId": {"windows": 12}}})", "analytics.trackingId.windows must be a text"},
        {R"({"http": {"maxReplyBytes": "big"}})", "http.maxReplyBytes must be a whole number"},
        {R"({"http": {"maxReplyBytes": 4.5e6}})", "http.maxReplyBytes must be a whole number"},
        {R"({"http": {"maxReplyBytes": 10}})", "http.maxReplyBytes must be between"},
        {R"({"http": {"maxReplyBytes": 99999999999999999999}})", "http.maxReplyBytes must be"},
    };
    // Each case replaces the whole configuration, so the logged key can come only from that case.
    for (const auto& [json, logged] : bad) {
        SCOPED_TRACE(json);
        Use(json);
        Platform::LogCapture log;
        EXPECT_FALSE(Config::CheckAtStart());
        EXPECT_TRUE(log.Contains(logged)) << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
    // Null stands for unset; right types pass.
    Use(R"({"server": {"game": null, "userTestMode": true}, "http": {"maxReplyBytes": 1048576}})");
    EXPECT_TRUE(Config::CheckAtStart());
    EXPECT_EQ(Config::GetInt("http.maxReplyBytes"), 1048576);
}

TEST_F(ConfigCheck, TheShippedFilePassesItsOwnChecks) {
    ASSERT_TRUE(Config::Load());
    EXPECT_TRUE(Config::CheckAtStart());
    // The shipped limit is 4 * 1024 * 1024 = 4194304 bytes.
    EXPECT_EQ(Config::GetInt("http.maxReplyBytes"), 4 * 1024 * 1024);
}
