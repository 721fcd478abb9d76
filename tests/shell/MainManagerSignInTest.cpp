// The main manager's first frame and sign-in, from the real boot scene, against the test server.
#include "device/AdManager.h"
#include "platform/Log.h"
#include "shell/MainManagerFixture.h"
#include "shell/Scenes.h"

namespace vqtest {
namespace {

using Morva::WebService::Service;

// Boots the real scenes and follows sign-in by the requests that reach the server: registration
// when no id is stored, login with the stored id, then the daily history and the country code.
// Request counts serve both as wait conditions and as results. Stored ids and server faults have
// to be in place before the boot scene runs, since the manager starts signing in during its first
// frame. Tests that loop over cases call TearDown and SetUp themselves, so that each case starts
// afresh.
class MainManagerSignIn : public MainManagerTest {
protected:
    void SetUp() override {
        MainManagerTest::SetUp();
        RegisterScenes(*engine);
    }
    // Registers the scenes again because Restart builds a new engine that knows only the fixture's
    // "Start" scene.
    void Boot() {
        RegisterScenes(*engine);
        engine->LoadSceneNow(BootSceneName);
    }
    static std::string StoredId() {
        Platform::PreferenceStore::Reload();  // what the file holds
        return Platform::PreferenceStore::GetString(MainManager::GenerateIdKeySave);
    }
};

TEST_F(MainManagerSignIn, AFirstRunRegistersStoresTheIdAndLogsInThenASecondRunOnlyLogsIn) {
    engine->LoadSceneNow(BootSceneName);
    // Loading the scene is not enough; the instance is published by the first step.
    EXPECT_FALSE(MainManager::instanceS);
    Step();
    // One frame: sign-in started, language set, purchase client started, instance published.
    ASSERT_TRUE(MainManager::instanceS);
    // The country code request comes after a successful login, so it serves as the sign that
    // sign-in got through.
    ASSERT_TRUE(StepUntilReal([] { return Count("user/updateCountryCode") == 1; }));
    Settle();

    auto reg = server->RequestsTo(std::string(kRest) + "user/register");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].Names(), (std::vector<std::string>{"countryCode", "userName", "appVer", "model"}));
    const std::string id = StoredId();
    ASSERT_FALSE(id.empty());
    auto login = server->RequestsTo(std::string(kRest) + "user/login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].Field("generateId"), id);
    EXPECT_EQ(server->Last(std::string(kRest) + "history/updateUserDailyHistory")->Field("generateId"), id);
    EXPECT_EQ(server->Last(std::string(kRest) + "user/updateCountryCode")->Field("generateId"), id);
    // Started with the empty id in the first frame, and again with the new id.
    EXPECT_EQ(server->CountTo("/purchase/GetProductList"), 2);
    EXPECT_EQ(engine->ActiveScene()->Name(), "Title");

    Restart();
    Boot();
    ASSERT_TRUE(StepUntilReal([] { return Count("user/updateCountryCode") == 1; }));
    Settle();
    // Restart cleared the requests, so these counts belong to the second run alone.
    EXPECT_EQ(Count("user/register"), 0);
    ASSERT_EQ(Count("user/login"), 1);
    EXPECT_EQ(server->Last(std::string(kRest) + "user/login")->Field("generateId"), id);
    EXPECT_EQ(StoredId(), id);
    // The id is stored from the start this time, so the catalogue is not asked for again with a
    // new one.
    EXPECT_EQ(server->CountTo("/purchase/GetProductList"), 1);
}

TEST_F(MainManagerSignIn, ARegistrationReplyAfterTheTitleHasLoadedIsStillTaken) {
    server->SetFault(std::string(kRest) + "user/register", VQTest::Fault::Slow);
    engine->LoadSceneNow(BootSceneName);
    ASSERT_TRUE(StepUntilReal([] { return server->HeldCount() == 1; }));
    // Enough frames for the title scene to replace the boot scene while the registration reply is
    // still held.
    Step(30);
    ASSERT_EQ(engine->ActiveScene()->Name(), "Title");
    EXPECT_FALSE(engine->Find("Main"));  // the boot scene is gone
    // Nothing is stored until the server has answered.
    EXPECT_TRUE(StoredId().empty());

    server->ReleaseSlow();
    ASSERT_TRUE(StepUntilReal([] { return Count("user/login") == 1; }));
    EXPECT_FALSE(StoredId().empty());
    EXPECT_EQ(Count("user/register"), 1);
}

TEST_F(MainManagerSignIn, AFailedRegistrationIsNotRepeatedAndNoLoginFollows) {
    // Covers both an error status and a reply whose body cannot be parsed.
    for (VQTest::Fault fault : {VQTest::Fault::Http500, VQTest::Fault::NotJson}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // gtest has already run SetUp once, so tearing down first keeps the calls paired; gtest's
        // own TearDown then closes the last round.
        TearDown();
        SetUp();
        server->SetFault(std::string(kRest) + "user/register", fault);
        engine->LoadSceneNow(BootSceneName);
        ASSERT_TRUE(StepUntilReal([] { return Count("user/register") == 1; }));
        // Two seconds of game time in which a second attempt would show.
        Settle(120);
        EXPECT_EQ(Count("user/register"), 1);
        EXPECT_EQ(Count("user/login"), 0);
        EXPECT_TRUE(StoredId().empty());
    }
}

TEST_F(MainManagerSignIn, AFailingLoginIsTriedFiveTimesInAllAndThenLeftAlone) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        // Zero where an id is already stored and registration is skipped, one where the id has to
        // be fetched first.
        int registrations;
    };
    const std::vector<Case> cases{
        {"unknown id", [] { Platform::PreferenceStore::SetString(MainManager::GenerateIdKeySave, "G-unknown"); }, 0},
        {"server error", [] {
             Platform::PreferenceStore::SetString(MainManager::GenerateIdKeySave, "G-unknown");
             server->SetFault(std::string(kRest) + "user/login", VQTest::Fault::Http500);
         }, 0},
        {"after a registration", [] { server->SetFault(std::string(kRest) + "user/login", VQTest::Fault::NotJson); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Runs after SetUp, which would otherwise wipe the arrangement, and before the boot scene,
        // which reads it.
        c.arrange();
        Platform::LogCapture log;
        engine->LoadSceneNow(BootSceneName);
        ASSERT_TRUE(StepUntilReal([] { return Count("user/login") == 5; }));
        Settle(120);
        EXPECT_EQ(Count("user/login"), 5);
        EXPECT_EQ(Count("user/register"), c.registrations);
        EXPECT_EQ(Count("history/updateUserDailyHistory"), 0);
        // The log numbers the attempts from zero: five logins give 0 to 4, once each, and a line
        // with 5 would mean a sixth.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(log.Count("!!!!! Loginできない : " + std::to_string(i)), 1) << i;
        EXPECT_FALSE(log.Contains("!!!!! Loginできない : 5"));
        EXPECT_EQ(MainManager::instanceS->loginCount, 5);
    }
}

TEST_F(MainManagerSignIn, ALateLoginReplyIsWaitedForNotRetried) {
    // A stored id skips registration, so the held request is the login.
    Platform::PreferenceStore::SetString(MainManager::GenerateIdKeySave, "G-late");
    server->SetFault(std::string(kRest) + "user/login", VQTest::Fault::Slow);
    engine->LoadSceneNow(BootSceneName);
    ASSERT_TRUE(StepUntilReal([] { return server->HeldCount() == 1; }));
    // Many frames pass without a reply, and still a single request is out: it is a failure that
    // starts the next attempt, not elapsed time.
    Step(120);
    EXPECT_EQ(Count("user/login"), 1);
    server->ReleaseSlow();
    // The server does not know this id: the late failure starts the next attempts.
    server->ClearFaults();
    // The held attempt counts as the first, so four more follow: 1 + 4 = 5.
    ASSERT_TRUE(StepUntilReal([] { return Count("user/login") == 5; }));
}

TEST_F(MainManagerSignIn, TheFirstManagerWinsAndALaterCopyRemovesItself) {
    engine->LoadSceneNow(BootSceneName);
    Step();
    MainManager* first = MainManager::instanceS.Get();
    ASSERT_TRUE(first);
    // The first sign-in must be complete before the scene is loaded again, so that a request sent
    // by the copy would raise the counts checked at the end.
    ASSERT_TRUE(StepUntilReal([] { return Count("user/updateCountryCode") == 1; }));
    engine->LoadSceneNow(BootSceneName);
    // Gives the copy the frames it needs to find the published instance and remove itself.
    Step(3);
    EXPECT_EQ(MainManager::instanceS.Get(), first);
    EXPECT_EQ(engine->FindObjectsOfType<MainManager>().size(), 1u);
    Settle();
    EXPECT_EQ(Count("user/register"), 1);
    EXPECT_EQ(Count("user/login"), 1);
}

TEST_F(MainManagerSignIn, TheInterstitialHooksReachThePlacementWhenThereIsOne) {
    int calls = 0;
    // Starts as true so that the false seen later can only have come from the callback.
    bool shown = true;
    // No manager yet: nothing, and the result never comes.
    EXPECT_EQ(MainManager::GetInterstitial(), nullptr);
    MainManager::ShowInterstitial([&](bool r) { ++calls; shown = r; });
    // Without a manager the callback is dropped, so a caller must not depend on it being run.
    EXPECT_EQ(calls, 0);

    engine->LoadSceneNow(BootSceneName);
    Step();
    ASSERT_TRUE(MainManager::GetInterstitial());
    EXPECT_TRUE(MainManager::instanceS->rewardManager);
    // Empties the waiting list, so the single entry found below comes from the load call that
    // follows.
    Morva::Android::Ad::AdManager::ResetForTests();
    MainManager::LoadInterstitial();
    // No ad table yet (offline): the placement waits for one.
    ASSERT_EQ(Morva::Android::Ad::AdManager::startWaiters.size(), 1u);
    EXPECT_EQ(Morva::Android::Ad::AdManager::startWaiters[0].first.Get(), MainManager::GetInterstitial());
    MainManager::ShowInterstitial([&](bool r) { ++calls; shown = r; });
    // No step lies between the call and this check: the callback runs before ShowInterstitial
    // returns.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shown);  // nothing prepared on the desktop

    // The manager stays but its placement is gone, which must behave like having no manager: the
    // count remains at 1.
    MainManager::instanceS->interstitial.Reset();
    MainManager::ShowInterstitial([&](bool) { ++calls; });
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace vqtest
