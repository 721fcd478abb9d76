// The rewarded-video controller and the video ad manager over the desktop ad simulator.
#include <gtest/gtest.h>

#include "device/RewardManager.h"
#include "device/UnityAdsManager.h"
#include "device/VideoTimer.h"
#include "framework/TimeCustom.h"
#include "platform/AdSimulator.h"
#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/VideoAds.h"
#include "support/EngineFixture.h"

using Platform::AdSimulator;
using Platform::GameObject;
using Platform::ShowResult;
using Morva::UnityAdsManager;

namespace {

// Fixture for two kinds of video: RewardManager over RewardedVideo, and UnityAdsManager over
// VideoAdService, both fed by AdSimulator. The tests set the simulator, make a manager with Make,
// let it load with Seconds, and then call Show and count the callbacks. The services and the
// manager's Instance are static, so ResetAll runs before and after each test.
class VideoAds : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetAll();
        Platform::Config::Set("ads.rewardedUnitId", "unit");
        Platform::Config::Set("ads.videoGameId", "game");
    }
    void TearDown() override {
        // The engine goes first, so that no component is still alive when the services under it
        // are reset.
        engine.reset();
        ResetAll();
        Platform::Config::Clear();
        EngineTest::TearDown();
    }
    static void ResetAll() {
        AdSimulator::Reset();
        Platform::RewardedVideo::Reset();
        Platform::VideoAdService::Reset();
        // A manager left in Instance would make the next one a discarded copy.
        UnityAdsManager::Instance.Reset();
        UnityAdsManager::onShow = nullptr;
        UnityAdsManager::showResult = nullptr;
    }
    // Builds a single object outside any scene. The engine owns it, so the pointer is good just
    // until the object is destroyed.
    template <class T>
    T* Make(const std::string& name) {
        engine->BeginBuild();
        T* t = GameObject::Create(name)->AddComponent<T>();
        engine->EndBuild();
        return t;
    }
    // The cast cuts off the fraction, so adding 0.5 rounds to the nearest frame: 2.5 s gives 150.5
    // and so 150 steps.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(VideoAds, OnlyAVideoWatchedToItsEndPays) {
    struct Case {
        const char* name;
        bool earlyClose;
        bool pressClose;
        int rewards, errors;
    } cases[] = {
        {"watched to the end", false, false, 1, 0},
        {"closed by the viewer half way", true, false, 0, 1},
        {"closed with the button at once", false, true, 0, 1},
    };
    for (const auto& c : cases) {
        ResetAll();
        // Set after ResetAll, which would undo it, and before the manager is made, since that
        // already starts a load.
        AdSimulator::Settings().earlyClose = c.earlyClose;
        auto* rm = Make<RewardManager>("RewardManager");
        Seconds(1);  // the video loads at creation
        ASSERT_TRUE(Platform::RewardedVideo::IsLoaded()) << c.name;
        int rewards = 0, errors = 0, pauses = 0;
        rm->SetAction([&] { ++rewards; });
        rm->SetErrorAction([&] { ++errors; });
        rm->Show();
        ASSERT_TRUE(AdSimulator::PanelOpen()) << c.name;
        EXPECT_EQ(rewards, 0) << c.name;  // nothing on the press
        // The panel gets one frame before the button is pressed, so this case closes at the very
        // start of the video, unlike the half-way close.
        if (c.pressClose) {
            Step();
            AdSimulator::PressClose();
        }
        // Six seconds are enough for the whole video, so all three endings are over by now.
        Seconds(6);
        EXPECT_FALSE(AdSimulator::PanelOpen()) << c.name;
        EXPECT_EQ(rewards, c.rewards) << c.name;
        // Reward and error exclude each other: a video closed early runs the error action once and
        // pays nothing.
        EXPECT_EQ(errors, c.errors) << c.name;
        Seconds(1);
        EXPECT_TRUE(Platform::RewardedVideo::IsLoaded()) << c.name << ": the close loads the next video";
        (void)pauses;
        // The actions hold references to this pass's counters, so the manager must not outlive the
        // pass. It also leaves the next case with a single manager.
        Platform::Engine::DestroyImmediate(rm->gameObject());
    }
}

TEST_F(VideoAds, TheRewardComesBeforeTheCloseAndTheResume) {
    struct Watcher : Platform::Behaviour {
        std::vector<std::string>* events = nullptr;
        void OnAppPause(bool paused) override { events->push_back(paused ? "pause" : "resume"); }
    };
    std::vector<std::string> events;
    // The list is attached before the video is shown; OnAppPause writes through this pointer
    // without a null check.
    Make<Watcher>("Watcher")->events = &events;
    auto* rm = Make<RewardManager>("RewardManager");
    Seconds(1);
    rm->SetAction([&] { events.push_back("reward"); });
    Platform::RewardedVideo::OnClosed([&] { events.push_back("closed"); });
    rm->Show();
    Seconds(2);
    // Two seconds in, the video is still running. Its own clock does not follow the time scale, as
    // it comes to its end while the game stands at zero.
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);  // the game stands still under the video
    Seconds(4);
    // The order is the point here: the reward is given while the game is still paused, and each
    // event comes exactly once.
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "reward", "closed", "resume"}));
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}

TEST_F(VideoAds, AnActionWhoseOwnerEndedIsDropped) {
    auto* rm = Make<RewardManager>("RewardManager");
    Seconds(1);
    int rewards = 0, errors = 0;
    {
        auto* owner = Make<Platform::Behaviour>("Owner");
        // The owner is passed along so that the action is dropped when the owner is destroyed,
        // which happens before the video is even shown.
        rm->SetAction([&] { ++rewards; }, owner);
        rm->SetErrorAction([&] { ++errors; }, owner);
        Platform::Engine::DestroyImmediate(owner->gameObject());
    }
    rm->Show();
    Seconds(6);
    EXPECT_EQ(rewards, 0);
    // The dropped action is also let go, not just skipped.
    EXPECT_FALSE(rm->HasAction());
    // Without a loaded video the error action runs at once, unless its owner ended.
    Platform::RewardedVideo::Reset();
    rm->Show();
    EXPECT_EQ(errors, 0);
    // This one has no owner, so nothing can drop it. No frame passes before the check, which
    // proves that the error action runs inside Show.
    rm->SetErrorAction([&] { ++errors; });
    Platform::RewardedVideo::Reset();
    rm->Show();
    EXPECT_EQ(errors, 1);
}

TEST_F(VideoAds, ALoadThatDoesNotFillLeavesNoVideo) {
    // Set before the manager is made, because it asks for its first video at creation.
    AdSimulator::Settings().fill["rewarded"] = 0;
    auto* rm = Make<RewardManager>("RewardManager");
    Seconds(1);
    EXPECT_FALSE(Platform::RewardedVideo::IsLoaded());
    int errors = 0;
    rm->SetErrorAction([&] { ++errors; });
    rm->Show();
    // The missing video is reported within the Show call itself; no frame is stepped in between.
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(AdSimulator::PanelOpen());
}

TEST_F(VideoAds, TheVideoManagerShowsOneAtATime) {
    Make<UnityAdsManager>("UnityAdsManager");
    Seconds(1);  // initialised
    std::vector<ShowResult> first, second;
    UnityAdsManager::Show([&](ShowResult r) { first.push_back(r); });
    // Asked while the first show is still under way. It is neither queued nor reported as failed:
    // its callback stays silent even after the first video has finished.
    UnityAdsManager::Show([&](ShowResult r) { second.push_back(r); });
    Seconds(6);
    EXPECT_EQ(first, (std::vector<ShowResult>{ShowResult::Finished}));
    EXPECT_TRUE(second.empty());
}

TEST_F(VideoAds, AServiceNeverReadyFailsOnceAfterTheTimeLimit) {
    struct Case {
        float timeLimit;
        std::vector<ShowResult> heard;
    } cases[] = {{3, {ShowResult::Failed}}, {0, {}}};
    for (const auto& c : cases) {
        ResetAll();
        AdSimulator::Settings().neverReady = true;
        auto* m = Make<UnityAdsManager>("UnityAdsManager");
        m->timeLimit = c.timeLimit;
        Seconds(1);
        std::vector<ShowResult> heard;
        UnityAdsManager::Show([&](ShowResult r) { heard.push_back(r); });
        // With a limit of 3 the show has waited 2.5 s here and must still be silent; one second
        // later, at 3.5 s, it must have failed exactly once.
        Seconds(2.5);
        EXPECT_TRUE(heard.empty());
        Seconds(1);
        EXPECT_EQ(heard, c.heard) << "limit " << c.timeLimit;
        // A later ready state shows nothing once the show was given up.
        AdSimulator::Settings().neverReady = false;
        Seconds(1);
        EXPECT_EQ(AdSimulator::PanelOpen(), c.timeLimit <= 0) << "limit " << c.timeLimit;
        // Lets the video of the unlimited case play out before its manager is destroyed, while the
        // list it reports into still exists.
        Seconds(6);
        Platform::Engine::DestroyImmediate(m->gameObject());
    }
}

TEST_F(VideoAds, WithoutAManagerAShowFailsAtOnceAndALaterCopyIsDiscarded) {
    std::vector<ShowResult> heard;
    UnityAdsManager::Show([&](ShowResult r) { heard.push_back(r); });
    // The failure comes at once, without a frame, since there is no manager that could wait for
    // the service.
    EXPECT_EQ(heard, (std::vector<ShowResult>{ShowResult::Failed}));
    auto* first = Make<UnityAdsManager>("UnityAdsManager");
    auto* copy = Make<UnityAdsManager>("UnityAdsManager");
    EXPECT_EQ(UnityAdsManager::Instance.Get(), first);
    // The first manager keeps its place. The later one is switched off and renamed, not put in its
    // stead.
    EXPECT_FALSE(copy->gameObject()->ActiveSelf());
    EXPECT_NE(copy->gameObject()->Name().find("discarded"), std::string::npos);
}

TEST_F(VideoAds, VideoTimesAreSeededOnceAndNeverMoveEarlier) {
    Make<VideoTimer>("VideoTimer");
    // The seed is the earliest date, so the first real use is later than it and gets stored.
    EXPECT_EQ(VideoTimer::VideoLifeUseTime.Get(), "0001/01/01 00:00:00");
    EXPECT_EQ(VideoTimer::VideoBoostUseTime.Get(), "0001/01/01 00:00:00");
    VideoTimer::UseLifeVideo();
    const std::string watched = VideoTimer::VideoLifeUseTime.Get();
    // With the clock two days back, the new time would be earlier than the stored one, so the
    // stored one stays.
    Platform::WallClock::Advance(std::chrono::hours(-48));
    VideoTimer::UseLifeVideo();
    EXPECT_EQ(VideoTimer::VideoLifeUseTime.Get(), watched);
    // Back 48 hours and forward 49 leaves the clock one hour ahead of the first use, so this time
    // is later and replaces it.
    Platform::WallClock::Advance(std::chrono::hours(49));
    VideoTimer::UseLifeVideo();
    EXPECT_NE(VideoTimer::VideoLifeUseTime.Get(), watched);
    // Reads the preferences from storage again, so a value that had been kept in memory alone
    // would be lost here.
    Platform::PreferenceStore::Reload();
    EXPECT_NE(VideoTimer::VideoLifeUseTime.Get(), watched);  // flushed
}

} // namespace
