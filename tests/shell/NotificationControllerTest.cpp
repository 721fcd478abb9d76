// The five local notices: scheduled on pause and quit by their switches and the pond's and the
// aquarium's times, cleared on resume and start, and a switch turned off cancels at once.
#include <gtest/gtest.h>

#include "aquarium/AquariumManager.h"
#include "data/UserSave.h"
#include "device/Notification.h"
#include "platform/Config.h"
#include "platform/Notices.h"
#include "platform/UserData.h"
#include "pond/DavoRevoManager.h"
#include "shell/NotificationController.h"
#include "support/EngineFixture.h"

using Morva::Android::Notification;
using Platform::Notices;

namespace {

// Runs the notification bridge and the controller in one scene, with all five notices due and no
// real notice posted, thanks to the recording backend. Times and flags are set before the scene
// loads, and each test then changes the one condition it is about.
class Notices5 : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Config::Clear();
        Platform::Config::Set("device.countryCode", "US");
        Morva::Android::UserData::AJC.reset();
        Morva::Android::InstallDesktopNotification();
        Notices::Reset();
        Notices::UseRecordingBackend();
        // The gauge is read as seconds: 120.5 gives a delay of 120500 ms.
        UserSave::StatusFishFoodGauge = 120.5f;
        // The expected delays fit (love - 5760) seconds: 6000 gives 240 s, and 5000 gives -760 s.
        UserSave::DogLove = 6000;
        DavoRevoManager::GrowthNoticeFlg = true;
        DavoRevoManager::GrowthNoticeTime = 30;
        AquariumManager::AquaiumFishNoticeFlg = true;
        AquariumManager::AquaiumFishNoticeTime = 40;
        AquariumManager::AquaiumSellNoticeFlg = true;
        AquariumManager::AquaiumSellNoticeTime = 50;
        engine->RegisterScene("Game", [](Platform::Scene&) {
            Platform::GameObject::Create("Notification")->AddComponent<Notification>();
            Platform::GameObject::Create("NotificationController")->AddComponent<NotificationController>();
        });
        engine->LoadSceneNow("Game");
        Step();
    }
    void TearDown() override {
        // These statics outlive the engine, so they are lowered here to keep later tests from
        // scheduling notices.
        DavoRevoManager::GrowthNoticeFlg = false;
        AquariumManager::AquaiumFishNoticeFlg = false;
        AquariumManager::AquaiumSellNoticeFlg = false;
        Notices::Reset();
        Platform::Config::Clear();
        Morva::Android::UserData::AJC.reset();
        EngineTest::TearDown();
    }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const auto& n : Notices::Pending()) ids.push_back(n.id);
        return ids;
    }
    // Milliseconds from now until the notice fires, negative if that moment has passed. A missing
    // id gives -1, so check Ids() first where the two could be confused.
    long long FireIn(int id) {
        for (const auto& n : Notices::Pending())
            if (n.id == id) return n.fireAtMs - Notices::NowMs();
        return -1;
    }
};

} // namespace

// Ids 0 to 4 are food, dog love, growth, aquarium fish and aquarium sale. The growth and sale
// times are seconds, so 30 and 50 become 30000 and 50000 ms.
TEST_F(Notices5, APauseSchedulesTheFiveWithTheirDelaysAndAResumeClearsThem) {
    engine->Pause(true);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(FireIn(0), 120500);
    EXPECT_EQ(FireIn(1), 240000);
    EXPECT_EQ(FireIn(2), 30000);
    EXPECT_EQ(FireIn(4), 50000);
    for (const auto& n : Notices::Pending()) {
        EXPECT_EQ(n.title, "Velloquin");
        EXPECT_EQ(n.channel, "channelId");
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_large");
    }
    EXPECT_TRUE(Notices::HasChannel("channelId"));  // registered before the first notice
    engine->Pause(false);
    EXPECT_TRUE(Ids().empty());
}

// Each case turns off one source and names the id that must go missing. The stored switches work
// in reverse: 1 means off, and an absent key leaves the notice on.
TEST_F(Notices5, SwitchesAndConditionsHoldNoticesBack) {
    struct Case {
        std::function<void()> change;
        int missing;
    };
    const std::vector<Case> cases{
        {[] { UserSave::KeyFishFoodNotice.Set(1); }, 0},
        {[] { UserSave::KeyDogLoveNotice.Set(1); }, 1},
        {[] { DavoRevoManager::GrowthNoticeFlg = false; }, 2},
        {[] { AquariumManager::AquaiumFishNoticeFlg = false; }, 3},
        {[] { UserSave::KeyAquariumSellNotice.Set(1); }, 4},
    };
    for (const auto& c : cases) {
        c.change();
        engine->Pause(true);
        const auto ids = Ids();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), c.missing), 0) << c.missing;
        // Four left means the change held back its own notice and no other.
        EXPECT_EQ(ids.size(), 4u) << c.missing;
        engine->Pause(false);
        // Wiping the preferences turns the stored switches back on. The two flags are plain
        // statics that this does not reach, so they are raised by hand for the next case.
        Platform::PreferenceStore::DeleteAll();
        DavoRevoManager::GrowthNoticeFlg = AquariumManager::AquaiumFishNoticeFlg = true;
    }
}

TEST_F(Notices5, EdgeDelaysKeepTheirSign) {
    UserSave::StatusFishFoodGauge = 0;  // fires at once
    UserSave::DogLove = 5000;           // before the moment of scheduling
    engine->Pause(true);
    EXPECT_EQ(FireIn(0), 0);
    // 5000 - 5760 = -760 s. The past moment is passed on as it is, neither clamped to zero nor
    // dropped.
    EXPECT_EQ(FireIn(1), -760000);
}

TEST_F(Notices5, TheTextsFollowTheDevicesLanguage) {
    Platform::Config::Set("device.countryCode", "jp");
    engine->Pause(true);
    EXPECT_EQ(Notices::Pending()[0].text, "エサがきれています。補充しましょう！");
    // The resume clears the Japanese notices, so entry 0 below is the newly scheduled one.
    engine->Pause(false);
    Platform::Config::Set("device.countryCode", "US");
    engine->Pause(true);
    EXPECT_EQ(Notices::Pending()[0].text, "Food is no longer.");
}

// The bridge and the controller both act on quit. If the cancel ran last, the list would be empty
// here.
TEST_F(Notices5, TheQuitSchedulesAfterTheBridgesCancel) {
    engine->Quit();
    EXPECT_EQ(Ids().size(), 5u);
}

TEST_F(Notices5, ASwitchTurnedOffCancelsItsNoticeAtOnce) {
    engine->Pause(true);
    UserSave::KeyDogLoveNotice.Set(1);
    // One frame is enough, with no resume in between, and the other four stay scheduled.
    Step();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 2, 3, 4}));
}

TEST_F(Notices5, TheBridgesOwnListFollowsItsSwitchAndUsesJapaneseForAnyCaseOfJP) {
    auto* bridge = engine->Find("Notification")->GetComponent<Notification>();
    Notification::Parameter jp(7, "t", "Velloquin", "日本", 0LL, 0LL);
    jp.delay = "2";
    jp.delayType = Notification::DelayType::Minute;
    Notification::Parameter us(8, "t", "Velloquin", "English", 0LL, 0LL);
    us.delay = "1";
    us.delayType = Notification::DelayType::Year;
    bridge->jpParameter = {jp};
    // The empty slot must be skipped without disturbing the entry before it.
    bridge->usParameter = {us, std::nullopt};
    Platform::Config::Set("device.countryCode", "jp");
    Notification::SetNotification();
    EXPECT_EQ(Ids(), std::vector<int>{7});
    // Delay "2" in minutes is 2 * 60000 = 120000 ms.
    EXPECT_EQ(FireIn(7), 120000);
    Platform::Config::Set("device.countryCode", "US");
    Notification::SetNotification();
    // A year counts as 365 days, without leap days.
    EXPECT_EQ(FireIn(8), 365LL * 86400000);
    // Turning the bridge off also cancels what is already pending, not just later scheduling.
    Notification::SetUse(false);
    EXPECT_TRUE(Ids().empty());
    EXPECT_FALSE(Notification::Use());
}

TEST_F(Notices5, ADelayThatIsNoNumberKeepsTheFireTime) {
    Notification::Parameter p(1, "t", "T", "x", 5LL, 6LL);
    // The whole string must be a number: "12a" is not read as 12, and an empty delay is not read
    // as 0. In each case the 6 given to the constructor stays.
    for (const char* d : {"", "12a", "x"}) {
        p.delay = d;
        p.Init();
        EXPECT_EQ(p.time, 6);
    }
}
