// The install report: once per installation, under one random id that a repeat carries too, and
// marked as soon as the reply is judged.
#include <gtest/gtest.h>

#include "device/DesktopPlugins.h"
#include "device/RewardFirstThrow.h"
#include "framework/Utility.h"
#include "platform/Config.h"
#include "platform/PreferenceStore.h"
#include "platform/UserData.h"
#include "support/ServerFixture.h"

namespace {

constexpr const char* kPath = "/Pelgrast/rest/user/insert_install_info";

// The engine can be replaced within a case while the server and the data folder stay, which is how
// a second start is told from a new installation.
class InstallReport : public vqtest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Platform::Config::Clear();
        Platform::Config::Set("server.install", server->BaseUrl());
        Morva::Android::InstallDesktopPlugins();
        Morva::Android::UserData::AJC.reset();
        // The reporter exists in Boot alone, so loading Boot is what sends the report. Game has
        // none, which makes the scene change a real trial for a waiting reply.
        engine->RegisterScene("Boot", [](Platform::Scene&) {
            Platform::GameObject::Create("RewardFirstThrow")->AddComponent<RewardFirstThrow>();
        });
        engine->RegisterScene("Game", [](Platform::Scene&) { Platform::GameObject::Create("Pond"); });
    }
    void TearDown() override {
        Platform::Config::Clear();
        Morva::Android::UserData::AJC.reset();
        ServerTest::TearDown();
    }
    // A new start of the program: the engine goes, the data folder stays.
    void Start() {
        // The old engine goes before the new one is built; a plain assignment would have both
        // alive for a moment.
        engine.reset();
        engine = std::make_unique<Platform::Engine>();
        engine->RegisterScene("Boot", [](Platform::Scene&) {
            Platform::GameObject::Create("RewardFirstThrow")->AddComponent<RewardFirstThrow>();
        });
        engine->RegisterScene("Game", [](Platform::Scene&) { Platform::GameObject::Create("Pond"); });
        // Reads the preferences again before Boot loads, so the reporter decides by what was
        // stored and not by what memory still holds.
        Platform::PreferenceStore::Reload();
        engine->LoadSceneNow("Boot");
    }
};

} // namespace

TEST_F(InstallReport, TheReportGoesOutOnceWithThreeFieldsAcrossASceneChange) {
    engine->LoadSceneNow("Boot");
    engine->LoadScene("Game");  // the reply must still be heard
    // Waits for the mark and not for the request, since the mark is set after the reply has been
    // judged.
    ASSERT_TRUE(StepUntilReal([&] { return Platform::PreferenceStore::GetInt(RewardFirstThrow::UserInsertInstallInfoKey) == 1; }));
    ASSERT_EQ(server->CountTo(kPath), 1);
    const auto r = *server->Last(kPath);
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"device_id", "package_name", "referrer_string"}));
    EXPECT_EQ(r.Field("device_id").size(), 32u);
    // The id sent is also the one kept: DeviceId() gives the same text from now on.
    EXPECT_EQ(r.Field("device_id"), Utility::DeviceId());
    EXPECT_EQ(r.Field("package_name"), Morva::Android::UserData::PackageName());
    EXPECT_EQ(r.Field("referrer_string"), "-1");
    Start();
    // A second report would need some frames to go out, so the count is taken after thirty of
    // them.
    Step(30);
    EXPECT_EQ(server->CountTo(kPath), 1);
}

TEST_F(InstallReport, AReplyThatIsNoJsonObjectLeavesItUnmarkedAndTheRepeatCarriesTheSameId) {
    server->SetFault(kPath, VQTest::Fault::NotJson);
    engine->LoadSceneNow("Boot");
    ASSERT_TRUE(StepUntilReal([&] { return server->CountTo(kPath) == 1; }));
    // The server has counted the request, but its reply may still be on the way; these frames let
    // it be judged before the mark is read.
    Step(30);
    EXPECT_EQ(Platform::PreferenceStore::GetInt(RewardFirstThrow::UserInsertInstallInfoKey), 0);
    const std::string first = server->Last(kPath)->Field("device_id");
    const std::string installs = server->Get("install.count");
    server->ClearFaults();
    Start();
    ASSERT_TRUE(StepUntilReal([&] { return Platform::PreferenceStore::GetInt(RewardFirstThrow::UserInsertInstallInfoKey) == 1; }));
    EXPECT_EQ(server->CountTo(kPath), 2);
    EXPECT_EQ(server->Last(kPath)->Field("device_id"), first);
    // Two requests but one installation: the server's count does not move, because the repeat came
    // under an id it had already seen.
    EXPECT_EQ(server->Get("install.count"), installs);  // the same install
}
