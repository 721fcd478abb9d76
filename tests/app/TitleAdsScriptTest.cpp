// The title's icon ads and "more apps" button played through the game program against the test
// server's ad table and the desktop ad simulator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/RunGame.h"
#include "testserver/TestServer.h"

namespace {

class TitleAdsSession : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vqtest::MakeTempDir("title-ads");
        ASSERT_TRUE(server.Start(0));
        config = dir + "/japan.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Play passes its path on.
        std::ofstream(config) << R"({"device": {"countryCode": "JP"}})";
    }
    void TearDown() override {
        server.Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // At wall-clock pace, so the table arrives as in play; the title is never left.
    std::string Play(const std::string& script) {
        int status = 0;
        const std::string out = vqtest::RunVelloquin("--headless --realtime --data-dir " + dir + " --config " + config +
                                                         " --server " + server.BaseUrl() + " " + script,
                                                     status);
        EXPECT_EQ(vqtest::ExitCode(status), 0) << out;
        // A missing click target is not checked here, because one test expects that message.
        EXPECT_EQ(out.find("scene: Game"), std::string::npos) << out;
        return out;
    }
    static int Count(const std::string& out, const std::string& part) {
        int n = 0;
        for (size_t at = out.find(part); at != std::string::npos; at = out.find(part, at + 1)) ++n;
        return n;
    }
    std::string dir, config;
    VQTest::TestServer server;
};

TEST_F(TitleAdsSession, TheServersRowsFillTheIconsAndMoreShowsTheMakersPage) {
    // Row 5 fills the left icon, row 6 has its 100 in state02 and brings Aster, and row 7 stays
    // without an ad despite its 100 because active is 0.
    server.Set("adtable.list", R"([
        {"id": 5, "active": 1, "state01": 100},
        {"id": 6, "active": 1, "state01": 0, "state02": 100},
        {"id": 7, "active": 0, "state01": 100},
        {"id": 8, "active": 1, "state04": 100, "string01": "https://velloquin.example.org/more"}])");
    const std::string shots = std::string(VQ_BINARY_DIR) + "/title-shots";
    std::filesystem::create_directories(shots);
    const std::string out = Play("--seconds 5 --screenshot " + shots + "/title-ads.png@2 --click IconLeft@2.2"
                                 " --click TitleMore@2.5 --screenshot " + shots + "/title-more.png@3.5");
    EXPECT_GE(server.CountTo("/Ondrelle/rest/ad/loadAdTable"), 1);
    EXPECT_EQ(Count(out, "Icon : Nend : OnShowSuccess"), 1) << out;
    EXPECT_EQ(Count(out, "Icon : Aster : OnShowSuccess"), 1) << out;
    EXPECT_EQ(Count(out, "Icon :  : OnLoadFailure"), 1) << out;  // the switched-off right icon
    EXPECT_EQ(Count(out, "Icon : Nend : OnClickAd"), 1) << out;
    EXPECT_EQ(Count(out, "Interstitial : Talvern : OnShowSuccess"), 1) << out;
    EXPECT_EQ(out.find("no shown object named"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(shots + "/title-ads.png"));
    EXPECT_TRUE(std::filesystem::exists(shots + "/title-more.png"));
}

TEST_F(TitleAdsSession, WithoutItsRowTheMoreButtonIsNotThere) {
    server.Set("adtable.list", R"([{"id": 5, "active": 1, "state01": 100}])");
    const std::string out = Play("--seconds 3.5 --click TitleMore@2.5");
    // The filled icon proves that the table arrived, so the button is absent for want of its row
    // and not because loading failed.
    EXPECT_EQ(Count(out, "Icon : Nend : OnShowSuccess"), 1) << out;
    EXPECT_NE(out.find("no shown object named TitleMore"), std::string::npos) << out;
    EXPECT_EQ(out.find("Interstitial :"), std::string::npos) << out;
}

} // namespace
