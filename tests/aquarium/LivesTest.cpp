// Lives, their recovery and labels, and the watch-a-video-for-a-life button over the simulator.
#include <gtest/gtest.h>

#include "aquarium/LifeManager.h"
#include "aquarium/LifeTextSet.h"
#include "aquarium/LivesPanel.h"
#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "device/UnityAdsManager.h"
#include "device/VideoTimer.h"
#include "framework/TimeCustom.h"
#include "platform/AdSimulator.h"
#include "platform/Config.h"
#include "platform/VideoAds.h"
#include "support/EngineFixture.h"

using Platform::AdSimulator;
using Platform::GameObject;
using Platform::ShowResult;

namespace {

// Runs the lives panel on a wall clock the tests can move and on simulated ads. The times set here
// are the base of the numbers below: 900 seconds for a life to come back and 600 between two life
// videos.
class Lives : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetAll();
        Platform::Config::Set("ads.videoGameId", "game");
        LifeManager::CureTime = 900;
        ServerKeyGet::ServerVideoCoolTimeLife.Set(600);
        // Equal weights for the four video networks, so that there is a network to request from.
        // The last test of this fixture sets them to 0.
        for (const PrefInt* w : {&ServerKeyGet::ServerUnityAds1, &ServerKeyGet::ServerAppLovin1,
                                 &ServerKeyGet::ServerAdColony1, &ServerKeyGet::ServerChartboost1})
            w->Set(25);
    }
    void TearDown() override {
        // The components go before the ad services and callbacks they use are reset.
        engine.reset();
        ResetAll();
        Platform::Config::Clear();
        EngineTest::TearDown();
    }
    // These are static, so they are cleared before and after a test. Otherwise a callback set by
    // one test's components could still be called in the next.
    static void ResetAll() {
        AdSimulator::Reset();
        Platform::VideoAdService::Reset();
        Morva::UnityAdsManager::Instance.Reset();
        Morva::UnityAdsManager::onShow = nullptr;
        Morva::UnityAdsManager::showResult = nullptr;
    }
    // The panel as the aquarium builds it, with the video ad manager beside it.
    GameObject* BuildPanel() {
        engine->BeginBuild();
        GameObject::Create("UnityAdsManager")->AddComponent<Morva::UnityAdsManager>();
        GameObject::Create("VideoTimer")->AddComponent<VideoTimer>();
        GameObject* root = Platform::CreateUIRoot();
        GameObject* panel = BuildLivesPanel(root, 200);
        engine->EndBuild();
        // The first frame brings the labels and the button to their state, so a test can read them
        // as soon as the panel is returned.
        Step();
        return panel;
    }
    NGUILifeRepairManager* Repair(GameObject* p) { return p->GetComponent<NGUILifeRepairManager>(); }
    std::string LabelText(GameObject* p, const std::string& name) {
        return Platform::ChildWidget<Platform::Label>(p, name)->text;
    }
    // Lives below full, counted from now.
    void MissingLives(int lives) {
        LifeManager::Life.Set(lives);
        LifeManager::SaveUseTime(LifeManager::NowSeconds());
        LifeManager::PastTime = LifeManager::NowSeconds();
    }
    // Sixty steps make a second. Adding 0.5 before the cast rounds to the nearest step: 5.5
    // seconds give 330.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
};

// The 7000 seconds stored on a first run are more than the 5 x 900 = 4500 that five lives take, so
// a new player starts full.
TEST_F(Lives, AFirstRunHasFiveLivesAndAFullLabel) {
    GameObject* p = BuildPanel();
    EXPECT_EQ(LifeManager::Life.Get(), 5);
    EXPECT_EQ(LifeManager::StoredUseTime(), LifeManager::NowSeconds() - 7000);
    EXPECT_EQ(LabelText(p, "Life Time"), "FULL");
    EXPECT_EQ(LabelText(p, "Life Count"), "5");
    EXPECT_FALSE(p->FindChild("Life Plus")->ActiveSelf());
    // Full lives: the video button is off.
    EXPECT_FALSE(Repair(p)->watch);
    EXPECT_EQ(Repair(p)->buttonImage->spriteName, "btn_video_off");
}

TEST_F(Lives, MissingLivesComeBackByTheClockAndAClockSetBackGainsNothing) {
    GameObject* p = BuildPanel();
    MissingLives(3);
    const std::int64_t start = LifeManager::StoredUseTime();
    // 2000 seconds hold two whole periods of 900, so 3 lives become 5. The stored time moves on by
    // those 1800 seconds and not by the full 2000.
    Platform::WallClock::Advance(std::chrono::seconds(2000));
    Step();
    EXPECT_EQ(LifeManager::Life.Get(), 5);
    EXPECT_EQ(LifeManager::StoredUseTime(), start + 1800);

    MissingLives(4);
    // 900 - 100 = 800 seconds remain until the next life, which the label shows as 13:20.
    Platform::WallClock::Advance(std::chrono::seconds(100));
    Step(2);
    EXPECT_EQ(LabelText(p, "Life Time"), "13:20");
    EXPECT_TRUE(p->FindChild("Life Plus")->ActiveSelf());
    // The clock now reads earlier than the stored use time. The negative span must neither give
    // nor take a life.
    Platform::WallClock::Advance(std::chrono::hours(-30));
    Step();
    EXPECT_EQ(LifeManager::Life.Get(), 4);
}

// Feeds video results straight into LifePlus. The last row is a finished video at full lives: it
// gives nothing, so it must not use up the budget of 2 either.
TEST_F(Lives, OnlyAFinishedVideoGivesALifeAndUsesTheBudget) {
    struct Case {
        ShowResult result;
        int lives, livesAfter, budgetAfter;
    } cases[] = {{ShowResult::Finished, 3, 4, 1},
                 {ShowResult::Skipped, 3, 3, 2},
                 {ShowResult::Failed, 3, 3, 2},
                 {ShowResult::Finished, 5, 5, 2}};
    GameObject* p = BuildPanel();
    for (const auto& c : cases) {
        MissingLives(c.lives);
        NGUILifeRepairManager::LifeWatchLimit.Set(2);
        // A marker from the distant past. If the text has changed afterwards, the start of a
        // cool-down was written, which must happen on a paid life and not otherwise.
        VideoTimer::VideoLifeUseTime.Set("0001/01/01 00:00:00");
        p->FindChild("Life Plus Effect")->SetActive(false);
        Repair(p)->LifePlus(c.result);
        EXPECT_EQ(LifeManager::Life.Get(), c.livesAfter) << Platform::ToString(c.result) << " " << c.lives;
        EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), c.budgetAfter);
        const bool paid = c.livesAfter > c.lives;
        EXPECT_EQ(p->FindChild("Life Plus Effect")->ActiveSelf(), paid) << "the +1 shows on the grant only";
        EXPECT_EQ(VideoTimer::VideoLifeUseTime.Get() != "0001/01/01 00:00:00", paid);
    }
    // A plugin's report that the ad was not shown pays nothing either.
    MissingLives(3);
    // The budget is still 2 and no cool-down was started by the last row, so the lives stay at 3
    // because of the report itself.
    Repair(p)->OnVideoFinished(false);
    EXPECT_EQ(LifeManager::Life.Get(), 3);
    Repair(p)->onAppLovinEventReceived("HIDDENREWARDED");
    EXPECT_EQ(LifeManager::Life.Get(), 3);
    // The approving text is found inside a longer message, while the similar HIDDENREWARDED above
    // pays nothing.
    Repair(p)->onAppLovinEventReceived("xREWARDAPPROVEDINFOx");
    EXPECT_EQ(LifeManager::Life.Get(), 4);
}

TEST_F(Lives, TheCoolDownEndsOnlyOnceItsWholeSecondsAreNegative) {
    GameObject* p = BuildPanel();
    MissingLives(3);
    NGUILifeRepairManager::LifeWatchLimit.Set(2);
    // Stores a last video that many seconds back, as local time in the text form VideoTimer keeps.
    // A negative number puts it in the future.
    auto watchedAgo = [](double seconds) {
        const auto t = Platform::WallClock::Now() - std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        VideoTimer::VideoLifeUseTime.Set(Morva::TimeCustom::DefaultTimeText(Platform::WallClock::Local(t)));
    };
    // The remainder is 600 minus the seconds passed, and the button opens below 0: at 600 it is 0,
    // still closed and showing 00:00; at 601 it is -1 and open. A video a day in the future shows
    // 10:00, so the wait never grows past the full cool-down.
    struct Case {
        double ago;  // seconds since the last life video (cool-down 600 s)
        bool open;
        const char* shown;  // the countdown, when it runs
    } cases[] = {{0, false, "10:00"},       {540, false, "01:00"}, {600, false, "00:00"}, {601, true, ""},
                 {4200, true, ""},          {-86400, false, "10:00"}};
    for (const auto& c : cases) {
        watchedAgo(c.ago);
        Step();
        EXPECT_EQ(Repair(p)->watch, c.open) << c.ago;
        if (!c.open) {
            EXPECT_EQ(LabelText(p->FindChild("Video Time"), "Video Time Label"), c.shown) << c.ago;
        }
    }
    // Fractions of a second past the end still wait; an hour past no longer guards.
    EXPECT_FALSE(NGUILifeRepairManager::CoolDownOver(-0.5));
    EXPECT_TRUE(NGUILifeRepairManager::CoolDownOver(-1));
    EXPECT_TRUE(NGUILifeRepairManager::CoolDownOver(-3600));
    ServerKeyGet::ServerVideoCoolTimeLife.Set(4500);
    watchedAgo(0);
    Step();
    EXPECT_EQ(LabelText(p->FindChild("Video Time"), "Video Time Label"), "75:00");  // total minutes
}

// A life is missing but the budget is 0, so the button is off without a countdown: waiting would
// not open it.
TEST_F(Lives, WithoutBudgetTheButtonIsOffAndAPressDoesNothing) {
    GameObject* p = BuildPanel();
    MissingLives(3);
    NGUILifeRepairManager::LifeWatchLimit.Set(0);
    Step();
    EXPECT_FALSE(Repair(p)->watch);
    EXPECT_EQ(Repair(p)->buttonImage->spriteName, "btn_video_off");
    EXPECT_FALSE(p->FindChild("Video Time")->ActiveSelf());
    EXPECT_EQ(LabelText(p->FindChild("Life Video Button"), "Videos Left"), "0");
    Repair(p)->LifeRecoverButton();
    // Gives a video time to open, so that the closed panel below means none was requested.
    Seconds(1);
    EXPECT_FALSE(AdSimulator::PanelOpen());
}

TEST_F(Lives, APressWatchesAVideoAndTheLifeComesAtItsEnd) {
    GameObject* p = BuildPanel();
    Seconds(1);  // the video service is initialised
    MissingLives(3);
    NGUILifeRepairManager::LifeWatchLimit.Set(2);
    // The button takes in the new lives and budget on the next frame, so watch is checked after
    // this step.
    Step();
    ASSERT_TRUE(Repair(p)->watch);
    EXPECT_EQ(Repair(p)->buttonImage->spriteName, "btn_video_on");
    Repair(p)->LifeRecoverButton();
    ASSERT_TRUE(AdSimulator::PanelOpen());
    EXPECT_FALSE(p->FindChild("Life Plus Effect")->ActiveSelf());
    EXPECT_EQ(LifeManager::Life.Get(), 3);
    // Long enough for the simulated video to end, and far short of the 900 seconds in which a life
    // comes back by itself. The fourth life can therefore only come from the video.
    Seconds(5.5);
    EXPECT_EQ(LifeManager::Life.Get(), 4);
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 1);
    EXPECT_TRUE(p->FindChild("Life Plus Effect")->ActiveSelf());
    Step();
    EXPECT_FALSE(Repair(p)->watch);  // the cool-down runs
    // With every network weight 0 there is nothing to request.
    for (const PrefInt* w : {&ServerKeyGet::ServerUnityAds1, &ServerKeyGet::ServerAppLovin1,
                             &ServerKeyGet::ServerAdColony1, &ServerKeyGet::ServerChartboost1})
        w->Set(0);
    // Clears the cool-down just started. With 4 lives and 1 video left in the budget, the zero
    // weights are then the one thing that prevents a video.
    VideoTimer::VideoLifeUseTime.Set("0001/01/01 00:00:00");
    Step();
    Repair(p)->LifeRecoverButton();
    Seconds(1);
    EXPECT_FALSE(AdSimulator::PanelOpen());
}

} // namespace

#include "../aquarium/AquariumFixture.h"
#include "device/AdManager.h"

namespace {

// Uses the whole aquarium scene, because the positions of the banner, the bars and the lives panel
// only matter together.
class TankAds : public vqtest::AquariumTest {};

TEST_F(TankAds, TheLivesPanelAndTheBannerSitClearOfTheBars) {
    using Morva::AdTable;
    Morva::Android::Ad::AdManager::ResetForTests();
    // The table is set after the reset, which would otherwise clear it, and before the scene is
    // entered, so that the banner finds it.
    Morva::Android::Ad::AdManager::AdTable = AdTable({AdTable::Status(1, 1, 0, 100, 0, 0, 0, "", "", "", "", ""),
                                                      AdTable::Status(1001, 1, 0, 100, 0, 0, 0, "", "", "", "", "")});
    EnterAquarium();
    Step(120);
    Screenshot("aquarium_lives_banner");
    Platform::GameObject* banner = engine->Find("AdSimBanner NendBanner");
    ASSERT_NE(banner, nullptr);
    const Platform::Rect b = Platform::ChildWidget<Platform::Sprite>(banner, "Art")->ScreenRect();
    const Platform::Rect bar = Platform::ChildWidget<Platform::Sprite>(engine->Find("Bottom Bar"), "Bar")->ScreenRect();
    // Screen y grows downwards, so y + height is a lower edge. The banner has to end above the
    // bottom bar, with one unit of tolerance for rounding; the checks below allow the same.
    EXPECT_LE(b.y + b.height, bar.y + 1);
    const Platform::Rect lives = Platform::ChildWidget<Platform::Sprite>(engine->Find("Lives Panel"), "Lives Back")->ScreenRect();
    const Platform::Rect top = Platform::ChildWidget<Platform::Sprite>(engine->Find("Top Bar"), "Bar")->ScreenRect();
    EXPECT_GE(lives.y, top.y + top.height - 1);
    // Clear of the camera button at the top left, when the scene has one.
    if (Platform::GameObject* cam = engine->Find("CameraButton"))
        if (auto* w = cam->GetComponent<Platform::Widget>()) {
            const Platform::Rect c = w->ScreenRect();
            EXPECT_GE(lives.x, c.x + c.width - 1);
        }
    Morva::Android::Ad::AdManager::ResetForTests();
}

} // namespace
