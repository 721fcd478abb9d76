/*
 * Checks how server addresses are built from configuration, and how that configuration is layered
 * from a shipped file, an optional second file and a single override for the servers. Morva::Url
 * follows the current Config values at once, while VQ::Url holds what it read until Reload is
 * called, so tests that change a base call Reload before asking VQ::Url again. Config, the asset
 * root and the held addresses are global state, which the fixture puts back after each test. No
 * server is contacted: the addresses are compared as text, and the one service call runs with no
 * server set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "online/Service.h"
#include "online/Url.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"

using Platform::Config;

namespace {

class Addresses : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedAssets = Platform::FileSystem::AssetRoot();
    }
    // Clear comes before Reload, so that VQ::Url picks up the emptied configuration and no address
    // from this test reaches the next one. The base class is torn down last, mirroring SetUp.
    void TearDown() override {
        Platform::FileSystem::SetAssetRoot(savedAssets);
        Config::Clear();
        VQ::Url::Reload();
        EngineTest::TearDown();
    }
    // Creates missing parent folders, so a name such as assets/config/config.json works in an
    // empty data directory. The stream is a temporary that closes at the end of its statement, so
    // the text is on disk before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = Platform::FileSystem::Join(dataDir, name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
    std::string savedAssets;
};

} // namespace

TEST_F(Addresses, GameServerAddressesFollowTheConfiguredBases) {
    Config::Clear();
    // The trailing slash is deliberate: joined with /Ondrelle/rest, the result must hold one slash
    // there, not two.
    Config::Set("server.game", "https://game.example/");
    Config::Set("server.billing", "http://billing.example:8080");
    EXPECT_EQ(Morva::Url::Main(), "https://game.example/Ondrelle/rest");
    EXPECT_EQ(Morva::Url::UserLogin(), "https://game.example/Ondrelle/rest/user/login");
    EXPECT_EQ(Morva::Url::LoadLoadHistoryCommonUserData(),
              "https://game.example/Ondrelle/rest/loadHistoryCommon/loadHistoryCommonUserData");
    EXPECT_EQ(Morva::Url::LoadCommonData(), "https://game.example/Ondrelle/rest/loadCommonData/loadHistoryCommonData");
    EXPECT_EQ(Morva::Url::UpdateInt10(), "https://game.example/Ondrelle/rest/user/updateInt10");
    // The present application lives on the game server unless it has a base of its own.
    EXPECT_EQ(Morva::Url::RequestPresentList(), "https://game.example/Ulmaret/rest/user/requestPresentList");
    // Takes effect on the next call with no reload, unlike the VQ::Url addresses.
    Config::Set("server.present", "https://present.example");
    EXPECT_EQ(Morva::Url::RequestPresentItem(), "https://present.example/Ulmaret/rest/user/requestPresentItem");
    EXPECT_EQ(Morva::Url::ReflectPurchase(), "http://billing.example:8080/Ostravin/rest/billing/reflectPurchase");

    Config::Clear();
    // With no base the whole address is empty, not a bare path such as /Ondrelle/rest.
    EXPECT_EQ(Morva::Url::Main(), "");
    EXPECT_EQ(Morva::Url::LoadMain(), "");
    EXPECT_EQ(Morva::Url::RequestPresentHistory(), "");
}

TEST_F(Addresses, UserServerAddressesComeFromTheAssetEntry) {
    Config::Clear();
    Config::Set("server.user", "https://users.example/api");
    // Both purchase bases are set, so the results below show which one server.purchaseTestMode
    // selects.
    Config::Set("server.purchaseTesting", "https://staging.example/purchase");
    Config::Set("server.purchase", "https://shop.example/purchase");
    VQ::Url::Reload();
    EXPECT_EQ(VQ::Url::User("Register"), "https://users.example/api/Register");
    EXPECT_EQ(VQ::Url::Purchase("GetProductList"), "https://shop.example/purchase/GetProductList");
    // The address is held from the first use: a later change needs a reload.
    Config::Set("server.purchaseTestMode", "true");
    EXPECT_EQ(VQ::Url::Purchase("Purchase"), "https://shop.example/purchase/Purchase");
    VQ::Url::Reload();
    EXPECT_EQ(VQ::Url::Purchase("Purchase"), "https://staging.example/purchase/Purchase");
    EXPECT_TRUE(VQ::Url::Instance()._purchase._android._testMode);

    Config::Clear();
    VQ::Url::Reload();
    EXPECT_EQ(VQ::Url::User("Login"), "");
}

TEST_F(Addresses, TheShippedConfigurationSetsNoServer) {
    // Uses the assets in the build directory, so the real shipped configuration is tested and not
    // one written by the test.
    Platform::FileSystem::SetAssetRoot(std::string(VQ_BINARY_DIR) + "/assets");
    ASSERT_TRUE(Platform::FileSystem::Exists(Config::ShippedFile()));
    ASSERT_TRUE(Config::Load());
    for (const auto& key : Config::ServerKeys()) EXPECT_EQ(Config::GetString(key), "") << key;
    EXPECT_EQ(Morva::Url::LoadMain(), "");
    // Offline: the call ends in its failure callbacks at once.
    std::vector<std::string> calls;
    // No request object comes back, and the callbacks have already run when the call returns. That
    // is why calls can be checked straight away without polling.
    EXPECT_EQ(Morva::WebService::Service::LoadMain([&](Morva::JsonOperation&) { calls.push_back("success"); },
                                                   [&](Morva::JsonOperation&) { calls.push_back("failure"); },
                                                   [&](Morva::JsonOperation&) { calls.push_back("finally"); }),
              nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"failure", "finally"}));
}

// Each layer overrides the one before it key by key: the shipped file, then the file given to
// Load, then PointServersAt.
TEST_F(Addresses, ShippedThenConfigFileThenServerOption) {
    const std::string assets = Platform::FileSystem::Join(dataDir, "assets");
    Write("assets/config/config.json",
          R"({"server": {"game": "https://shipped.example", "user": "https://users.shipped"}, "device": {"countryCode": ""}})");
    Platform::FileSystem::SetAssetRoot(assets);
    const std::string own = Write("own.json", R"({"server": {"game": "https://own.example"}, "device": {"countryCode": "JP"}})");

    ASSERT_TRUE(Config::Load());
    // Without an argument Load reads just the shipped file, so own.json has no effect yet.
    EXPECT_EQ(Morva::Url::GameBase(), "https://shipped.example");

    ASSERT_TRUE(Config::Load(own));
    EXPECT_EQ(Morva::Url::GameBase(), "https://own.example");
    EXPECT_EQ(Config::GetString("server.user"), "https://users.shipped");  // not in the file: shipped stays
    EXPECT_EQ(Config::GetString("device.countryCode"), "JP");

    // One address replaces the value of each key in ServerKeys, including server.user, which until
    // now came from the shipped file.
    ASSERT_TRUE(Config::PointServersAt("http://127.0.0.1:8080"));
    // Needed for the two VQ::Url checks below; the Morva::Url ones would pass without it.
    VQ::Url::Reload();
    for (const auto& key : Config::ServerKeys()) EXPECT_EQ(Config::GetString(key), "http://127.0.0.1:8080") << key;
    EXPECT_EQ(Morva::Url::UserRegister(), "http://127.0.0.1:8080/Ondrelle/rest/user/register");
    EXPECT_EQ(Morva::Url::ReplacePurchase(), "http://127.0.0.1:8080/Ostravin/rest/billing/replacePurchase");
    EXPECT_EQ(Morva::Url::InstallBase(), "http://127.0.0.1:8080");
    EXPECT_EQ(VQ::Url::User("Login"), "http://127.0.0.1:8080/Login");
    EXPECT_EQ(VQ::Url::Purchase("Purchase"), "http://127.0.0.1:8080/Purchase");
    EXPECT_EQ(Config::GetString("device.countryCode"), "JP");  // only the servers move
}

TEST_F(Addresses, BadConfigurationIsRefusedAndTheShippedValuesStay) {
    const std::string assets = Platform::FileSystem::Join(dataDir, "assets");
    Write("assets/config/config.json", R"({"server": {"game": "https://shipped.example"}})");
    Platform::FileSystem::SetAssetRoot(assets);
    // Load returns false, yet the shipped layer has been read: this is the first load in the test,
    // and the game base is set afterwards.
    EXPECT_FALSE(Config::Load(Platform::FileSystem::Join(dataDir, "missing.json")));
    EXPECT_EQ(Morva::Url::GameBase(), "https://shipped.example");
    EXPECT_FALSE(Config::Load(Write("broken.json", "{\"server\": ")));
    EXPECT_EQ(Morva::Url::GameBase(), "https://shipped.example");
    // Valid JSON is not enough: an array at the top level is refused as well.
    EXPECT_FALSE(Config::Load(Write("list.json", "[1, 2]")));
    // A base needs an http or https scheme. Another scheme or a bare host and port is refused, and
    // the current servers stay as they were.
    EXPECT_FALSE(Config::PointServersAt("ftp://127.0.0.1"));
    EXPECT_FALSE(Config::PointServersAt("127.0.0.1:8080"));
    EXPECT_EQ(Morva::Url::GameBase(), "https://shipped.example");

    // A damaged shipped file counts as empty: offline, not a crash.
    Write("assets/config/config.json", "not json");
    // Load returns true here, while a damaged file passed as its argument gives false. The game
    // base from the earlier loads is gone too, so a load does not keep old values when the shipped
    // file can't be parsed.
    EXPECT_TRUE(Config::Load());
    EXPECT_EQ(Morva::Url::GameBase(), "");
}
