// The update prompt follows the server's version settings, once per run.
#include <gtest/gtest.h>

#include "data/ServerKeyGet.h"
#include "online/JsonManager.h"
#include "platform/Config.h"
#include "pond/DavoRevoManager.h"
#include "shell/MarketInduction.h"
#include "support/ServerFixture.h"

using namespace Platform;

// The prompt is due when lower <= version < ver. With ver 10 and lower 1, versions 1 and 9 see it,
// 10 and 11 are already up to date, and 0 lies below the lower bound.
TEST(UpdatePrompt, WhichVersionsSeeIt) {
    struct Case {
        int version, ver, lower;
        bool shows;
    } cases[] = {{9, 10, 1, true}, {10, 10, 1, false}, {0, 10, 1, false}, {1, 10, 1, true}, {11, 10, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MarketInduction::ShouldUpdate(c.version, c.ver, c.lower), c.shows) << c.version;
}

namespace {

class UpdatePromptFlow : public vqtest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Config::Clear();
        // These flags are static and outlive the scene, so a value left by an earlier test would
        // suppress the prompt here.
        MarketInduction::ShowFlg = false;
        DavoRevoManager::MarketUpdateFlg = false;
        ServerKeyGet::ServerAppShow = 1;
        ServerKeyGet::ServerAppVerLower = 1;
        // One above the running build, so the build counts as outdated unless a test sets it
        // otherwise.
        ServerKeyGet::ServerAppVer.Set(VQ_VERSION_CODE + 1);
        engine->RegisterScene("Game", [](Scene&) {
            GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
            GameObject* o = GameObject::Create("MarketInduction");
            auto* m = o->AddComponent<MarketInduction>();
            GameObject* dialog = GameObject::Create("UpdateDialog", o);
            m->closeButton = GameObject::Create("UpdateNo", dialog);
            dialog->SetActive(false);
            m->dialogObject = dialog;
        });
    }
    void TearDown() override {
        ServerKeyGet::ServerAppShow = 0;
        ServerKeyGet::ServerAppForce = 0;
        MarketInduction::ShowFlg = false;
        DavoRevoManager::MarketUpdateFlg = false;
        Config::Clear();
        ServerTest::TearDown();
    }
    void Load() {
        engine->LoadSceneNow("Game");
        Step(2);
    }
    // Looked up anew on each call, because a scene load builds new objects and an old pointer
    // would dangle.
    GameObject* Dialog() {
        return engine->Find("MarketInduction")->FindChild("UpdateDialog");
    }
};

} // namespace

TEST_F(UpdatePromptFlow, AnOlderVersionSeesThePromptOncePerRun) {
    Config::Set("server.game", server->BaseUrl());
    Load();
    // The answer comes over HTTP from the test server, so this waits in real time and not for a
    // number of frames.
    ASSERT_TRUE(StepUntilReal([&] { return Dialog()->ActiveSelf(); }));
    EXPECT_TRUE(DavoRevoManager::MarketUpdateFlg);
    engine->Find("MarketInduction")->GetComponent<MarketInduction>()->NoButton();
    EXPECT_FALSE(DavoRevoManager::MarketUpdateFlg);
    Load();  // the next load of the pond in the same run
    // The new dialog starts inactive, so 30 frames without it show that the static state held it
    // back.
    Step(30);
    EXPECT_FALSE(Dialog()->ActiveSelf());
}

TEST_F(UpdatePromptFlow, AForcedUpdateHidesTheCloseButtonEvenWithoutAPrompt) {
    Config::Set("server.game", server->BaseUrl());
    ServerKeyGet::ServerAppForce = 1;
    ServerKeyGet::ServerAppVer.Set(VQ_VERSION_CODE);  // this version is current
    Load();
    EXPECT_FALSE(Dialog()->FindChild("UpdateNo")->ActiveSelf());
    Step(60);
    EXPECT_FALSE(Dialog()->ActiveSelf());
}

TEST_F(UpdatePromptFlow, WithoutAnAnswerThereIsNoPromptInThisRun) {
    Load();  // no server set: the request fails
    // The flag goes up even though the request failed, which marks the check as done for this run
    // without a dialog.
    ASSERT_TRUE(StepUntilReal([&] { return MarketInduction::ShowFlg; }));
    EXPECT_FALSE(Dialog()->ActiveSelf());
}
