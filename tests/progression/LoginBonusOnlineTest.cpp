// The login bonus against the test server's clock: the tutorial's end judges the day a second
// later, a bonus day sends its reward event, and an unreadable time pays nothing.
#include "progression/LoginBonusManager.h"
#include "progression/ProgressionOnlineFixture.h"
#include "ui/LocalizeData.h"

namespace {

class LoginBonusOnline : public vqtest::ProgressionOnline {
protected:
    void TearDown() override {
        LocalizeData::LanguageType = 1;
        server->Set("main.serverTime", "");
        ProgressionOnline::TearDown();
    }
    LoginBonusManager* L() { return engine->FindObjectOfType<LoginBonusManager>(); }
};

TEST_F(LoginBonusOnline, TheTutorialsEndJudgesTheServerDayAndSendsTheEvent) {
    server->Set("main.serverTime", "2026/05/01 10:00:00");
    DavoRevoManager::TutorialFlg = true;  // the first run: no judgement at the start
    OpenPond();
    LocalizeData::LanguageType = 2;
    StepUntilReal([] { return false; }, 0.5);
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 0);
    EXPECT_TRUE(server->RequestsTo(Rest("main/loadServerTime")).empty());

    L()->TutorialLogin();
    EXPECT_FALSE(DavoRevoManager::TutorialFlg);
    ASSERT_TRUE(StepUntilReal([&] { return L()->LoginBonusDialog->ActiveSelf(); }));
    EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 1);
    ASSERT_TRUE(WaitFor(3, 1));
    const auto e = Events(3)[0];
    EXPECT_EQ(e.Field("string01"), id);
    EXPECT_EQ(e.Field("string02"), "虹の雫");  // Japanese whatever the language
    EXPECT_EQ(e.Field("int02"), "5");
    EXPECT_EQ(e.Field("int03"), "5");
    EXPECT_EQ(e.Field("int04"), "1");
    EXPECT_FALSE(e.Has("string03"));
}

TEST_F(LoginBonusOnline, AServerTimeThatDoesNotReadAsATimeTextPaysNothing) {
    for (const char* text : {"garbage", "10:00 tomorrow", "2026/05"}) {
        SCOPED_TRACE(text);
        server->Set("main.serverTime", text);
        server->ClearRequests();
        OpenPond();
        ASSERT_TRUE(StepUntilReal([&] { return !server->RequestsTo(Rest("main/loadServerTime")).empty(); }));
        StepUntilReal([] { return false; }, 0.3);
        EXPECT_EQ(LoginBonusManager::TotalLogin.Get(), 0);
        EXPECT_FALSE(L()->LoginBonusDialog->ActiveSelf());
    }
}

} // namespace
