// The pond's rewarded video (offer, gift, budget) and the review prompt, over the ad simulator.
#include <gtest/gtest.h>

#include <filesystem>

#include "aquarium/NGUILifeRepairManager.h"
#include "data/ServerKeyGet.h"
#include "platform/AdSimulator.h"
#include "platform/Config.h"
#include "platform/LinkOpener.h"
#include "platform/SdlRenderer.h"
#include "platform/SpriteAtlas.h"
#include "platform/VideoAds.h"
#include "pond/PondFixture.h"
#include "shell/MainManager.h"
#include "ui/DialogOpenClose.h"

using namespace vqtest;
using Platform::AdSimulator;

namespace {

// Runs the pond against the ad simulator and checks the rewarded video from offer to paid gift,
// and the review prompt from its conditions to its buttons. VideoShow opens the simulator's panel;
// a finished video lowers LifeWatchLimit and raises VideoGiftPending, the pond reloads, and the
// new pond pays the gift about a second in. Since the scene is replaced on the way, tests take the
// new manager from Replaced, AfterReload or M(). Budget, pending gift and prompt counters are
// static and outlive a scene, so tests set the ones they depend on. A derived fixture draws the
// same states to PNG files.
class PondVideo : public PondTest {
protected:
    void SetUp() override {
        AdSimulator::Reset();
        Platform::RewardedVideo::Reset();
        Platform::Config::Set("ads.rewardedUnitId", "unit");
        // Takes the place of the real launcher: the last argument of the command is kept as the
        // address and true reports a successful launch. The lambda captures this fixture, so
        // TearDown has to clear it before the fixture is gone.
        Platform::LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        noVideoOffer = false;
        PondTest::SetUp();
        // Off at the start, so that the chance test measures the chance and not the switch;
        // PondWithOffer turns it on.
        DavoRevoManager::VideoDebug = false;
    }
    void TearDown() override {
        DavoRevoManager::VideoDebug = false;
        // The pond goes first, while the simulator, the launcher and the config it uses are still
        // set.
        PondTest::TearDown();
        AdSimulator::Reset();
        Platform::RewardedVideo::Reset();
        Platform::LinkOpener::SetLauncher(nullptr);
        Platform::Config::Clear();
    }
    // Sixty steps make a second. Adding 0.5 before the cast rounds to the nearest step: 5.2 gives
    // 312 and 1.2 gives 72, even if the product lands just under the whole number.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // The pond that replaced `old` (held since before the reload), once it has run a frame.
    DavoRevoManager* Replaced(const Platform::Ref<DavoRevoManager>& old) {
        // The Ref turns false once its object is destroyed, so the loop ends when the old manager
        // is gone and a new one is found, or after 120 steps. If the old one still lives by then
        // the result is null, which fails the caller's assertion.
        for (int i = 0; i < 120 && (old || !M()); ++i) Step();
        return old ? nullptr : M();
    }
    // A name that is not found counts as not showing, and so does an object that is active itself
    // under an inactive parent.
    bool Showing(const std::string& name) {
        Platform::GameObject* o = Obj(name);
        return o && o->ActiveInHierarchy();
    }
    // The offer's dialog open (the developer switch offers it every time), the video loaded.
    DavoRevoManager* PondWithOffer() {
        DavoRevoManager* m = OpenPond();
        Seconds(1);
        // Switched on just before the judgement, so the offer opens at a known moment; the 30
        // steps after it give the dialog half a second to open.
        DavoRevoManager::VideoDebug = true;
        m->VideoJudge();
        Step(30);
        return m;
    }
    std::vector<std::string> opened;
};

TEST_F(PondVideo, TheOfferComesByItsChanceWhileBudgetIsLeft) {
    DavoRevoManager* m = OpenPond();
    // At 30 percent, 400 judgements give 120 offers on average with a deviation of about 9, so the
    // range of 80 to 160 leaves more than four deviations on each side and chance failures are
    // very rare. The other rows are exact: 0 never offers, 100 and above always does, and an empty
    // budget stops even a chance of 100.
    struct Case {
        int chance, budget;
        int lowest, highest;  // offers in 400 judgements
    } cases[] = {{0, 5, 0, 0}, {30, 5, 80, 160}, {100, 5, 400, 400}, {250, 5, 400, 400}, {100, 0, 0, 0}};
    for (const auto& c : cases) {
        ServerKeyGet::ServerVideoCoolTimeBoost.Set(c.chance);
        NGUILifeRepairManager::LifeWatchLimit.Set(c.budget);
        int offers = 0;
        for (int i = 0; i < 400; ++i) {
            // Closed before each judgement, so that an active dialog afterwards is this
            // judgement's offer and not an earlier one still open.
            m->videoDialog->SetActive(false);
            m->VideoJudge();
            if (m->videoDialog->ActiveSelf()) ++offers;
        }
        EXPECT_GE(offers, c.lowest) << "chance " << c.chance << " budget " << c.budget;
        EXPECT_LE(offers, c.highest) << "chance " << c.chance << " budget " << c.budget;
    }
    m->videoDialog->SetActive(false);
    NGUILifeRepairManager::LifeWatchLimit.Set(4);
    DavoRevoManager::VideoDebug = true;
    m->VideoJudge();
    EXPECT_EQ(m->videoRestNumUILabel->text, "4");  // today's count in the dialog
}

TEST_F(PondVideo, AWatchedVideosGiftPaysInTheReloadedPondAndIsSaved) {
    // Held as a Ref because the reload destroys this manager during the test; a raw pointer could
    // not tell Replaced that it is gone.
    Platform::Ref<DavoRevoManager> m = PondWithOffer();
    NGUILifeRepairManager::LifeWatchLimit.Set(3);
    ASSERT_TRUE(Showing("videoDialog"));
    // The pond starts with no fish shown, so the fish counted at the end can be put down to the
    // gift.
    ASSERT_TRUE(Shown().empty());
    Click("VideoShow");
    ASSERT_TRUE(AdSimulator::PanelOpen());
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 3);  // nothing on the press
    Seconds(5.2);
    EXPECT_FALSE(AdSimulator::PanelOpen());
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 2);
    // Reload falls back to what was last flushed. Values that still read 2 and 1 after it would
    // survive the app being closed at this point.
    Platform::PreferenceStore::Reload();  // the spent budget and the owed gift were flushed together
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 2);
    EXPECT_EQ(DavoRevoManager::VideoGiftPending.Get(), 1);
    // The video's pause reloads the pond; the gift is paid a second into the new one.
    ASSERT_NE(Replaced(m), nullptr);
    Seconds(1.2);
    EXPECT_EQ(Shown().size(), Fishes().size());
    for (Fish* f : Shown()) EXPECT_GE(f->fishGrowth, 1) << "every fish grew at once";
    // One row with a sheard_flag of 0 or more for each shown fish: the pond was written to the
    // database, not just displayed.
    EXPECT_EQ(Db("SELECT COUNT(*) FROM tbl_user_sheep WHERE sheard_flag >= 0"), static_cast<int>(Shown().size()));
    EXPECT_EQ(DavoRevoManager::VideoGiftPending.Get(), 0);
    EXPECT_FALSE(DavoRevoManager::VideoGiftFlg);
}

TEST_F(PondVideo, AVideoClosedEarlyPaysNothingAndClosesTheOffer) {
    AdSimulator::Settings().earlyClose = true;
    Platform::Ref<DavoRevoManager> m = PondWithOffer();
    NGUILifeRepairManager::LifeWatchLimit.Set(3);
    Click("VideoShow");
    Seconds(6);
    ASSERT_NE(Replaced(m), nullptr);
    // The reload comes without a reward too. Two seconds is past the 1.2 seconds after which the
    // other tests find a gift paid, so an empty pond here means that none was owed.
    Seconds(2);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 3);
    EXPECT_EQ(DavoRevoManager::VideoGiftPending.Get(), 0);
    EXPECT_TRUE(logs->Contains("no video was watched"));
}

TEST_F(PondVideo, AGiftOwedFromAnEarlierRunPaysAtTheNextStart) {
    DavoRevoManager* m = OpenPond();
    // Takes the reward step directly, without playing a video, which leaves the gift owed but not
    // yet paid.
    m->GetItem();
    // The run ends before the gift's second is over: only what was flushed survives.
    DavoRevoManager::VideoGiftFlg = false;
    Platform::PreferenceStore::Reload();
    engine->LoadScene(GameScene::Game);
    ASSERT_NE(AfterReload(m), nullptr);
    Seconds(1.2);
    EXPECT_EQ(Shown().size(), Fishes().size());
    EXPECT_EQ(DavoRevoManager::VideoGiftPending.Get(), 0);
    // Paid once: the next start owes nothing.
    const auto before = Shown().size();
    engine->LoadScene(GameScene::Game);
    ASSERT_NE(AfterReload(M()), nullptr);
    Seconds(1.2);
    EXPECT_EQ(Shown().size(), before);
    EXPECT_FALSE(DavoRevoManager::VideoGiftFlg);
}

TEST_F(PondVideo, WithoutTheMainManagerTheOfferIsOnlyLogged) {
    DavoRevoManager* m = PondWithOffer();
    // VideoShow needs this shared reference to play the video. With it empty the press must end in
    // a log line, with no panel opened.
    MainManager::instanceS.Reset();
    m->VideoShow();
    Step();
    EXPECT_FALSE(AdSimulator::PanelOpen());
    EXPECT_TRUE(logs->Contains("no main manager"));
}

TEST_F(PondVideo, TheReviewPromptsButtons) {
    Platform::Config::Set("store.pageUrl", "https://store.example.org/velloquin");
    // Each row starts from flag 0 and count 5. The positive and the negative answer both set the
    // flag, which ends the asking, and leave the count at 5; the neutral one keeps the flag at 0
    // and puts the count back to 1, so the prompt can return later.
    struct Case {
        const char* button;
        int flag, count;
        bool opensStore;
    } cases[] = {{"RatePositive", 1, 5, true}, {"RateNegative", 1, 5, false}, {"RateNeutral", 0, 1, false}};
    for (const auto& c : cases) {
        DavoRevoManager* m = OpenPond();
        opened.clear();
        DavoRevoManager::AppRateFlg.Set(0);
        DavoRevoManager::AppRateCount.Set(5);
        // Read anew for each row, so that an agent earned in an earlier row does not count towards
        // this one.
        const int agents = UserSave::StatusConsumeItemHasteGrowthHave;
        m->rateDialog->GetComponent<DialogOpenClose>()->Open();
        Step(30);
        Click(c.button);
        Step(40);
        EXPECT_FALSE(Showing("rateDialog")) << c.button;
        Platform::PreferenceStore::Reload();
        EXPECT_EQ(DavoRevoManager::AppRateFlg.Get(), c.flag) << c.button;
        EXPECT_EQ(DavoRevoManager::AppRateCount.Get(), c.count) << c.button;
        EXPECT_EQ(opened, c.opensStore ? std::vector<std::string>{"https://store.example.org/velloquin"}
                                       : std::vector<std::string>{})
            << c.button;
        // Back from the store page: one haste agent, saved at once.
        engine->Pause(true);
        engine->Pause(false);
        // The rows without a store visit go through the same pause and must gain nothing: the
        // agent belongs to the visit, not to any return to the app.
        EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave, agents + (c.opensStore ? 1 : 0)) << c.button;
        Step(3);
    }
}

TEST_F(PondVideo, ThePromptAsksOnlyPlayersWhoQualify) {
    DavoRevoManager* m = OpenPond();
    // A kind counts as caught from a sheard_count of 1. The first n entries get 1 and the rest 0,
    // which also clears what the previous row left.
    auto setKinds = [](int n) {
        for (size_t i = 0; i < UserSave::UserWoolList.size(); ++i)
            UserSave::UserWoolList[i].sheard_count = static_cast<int>(i) < n ? 1 : 0;
    };
    ServerKeyGet::ServerRateIncentiveAgain.Set(3);
    ServerKeyGet::ServerRateIncentiveStage.Set(7);
    // The second row meets every condition; the others each break one. The count must exceed the 3
    // set above, so 4 asks and 3 does not. A refusal for count, flag, stage or play time still
    // adds one, as in 3 to 4 or 9 to 10, while asking leaves the count alone.
    struct Case {
        int kinds, flag, count, stage;
        float playTime;
        bool asks;
        int countAfter;
    } cases[] = {
        {2, 0, 9, 7, 400, false, 9},  // fewer than three kinds: not even counted
        {3, 0, 4, 7, 400, true, 4},   {3, 0, 3, 7, 400, false, 4}, {3, 1, 9, 7, 400, false, 10},
        {3, 0, 9, 0, 400, false, 10}, {3, 0, 9, 7, 300, false, 10},
    };
    for (const auto& c : cases) {
        setKinds(c.kinds);
        DavoRevoManager::AppRateFlg.Set(c.flag);
        DavoRevoManager::AppRateCount.Set(c.count);
        ServerKeyGet::ServerRateIncentiveStage.Set(c.stage);
        UserSave::StatusPlayTime = c.playTime;
        m->rateDialog->SetActive(false);
        EXPECT_EQ(m->RateCheck(), c.asks) << c.kinds << "/" << c.count;
        EXPECT_EQ(m->rateDialog->ActiveSelf(), c.asks);
        EXPECT_EQ(DavoRevoManager::AppRateCount.Get(), c.countAfter);
    }
}

} // namespace

namespace {

// The offer, the simulator's video and the review prompt drawn (kept under build/ads-shots/).
class PondVideoShots : public PondVideo {
protected:
    void SetUp() override {
        PondVideo::SetUp();
        // The engine gets only a raw pointer, so the fixture keeps ownership and must outlast the
        // engine's use of it.
        renderer = std::make_unique<Platform::SdlRenderer>(540, 960, false);
        engine->SetRenderer(renderer.get());
        std::filesystem::create_directories(std::string(VQ_BINARY_DIR) + "/ads-shots");
    }
    void TearDown() override {
        // Detached before the pond closes and freed after it, so the engine never holds a pointer
        // to a destroyed renderer.
        if (engine) engine->SetRenderer(nullptr);
        PondVideo::TearDown();
        renderer.reset();
    }
    void Shot(const std::string& name) {
        // The request takes effect on the next drawn frame, so the Step must follow; ReadPixel
        // afterwards reads that same frame.
        engine->RequestScreenshot(std::string(VQ_BINARY_DIR) + "/ads-shots/" + name + ".png");
        Step();
    }
    std::unique_ptr<Platform::SdlRenderer> renderer;
};

TEST_F(PondVideoShots, TheOfferTheVideoAndThePromptAreDrawnWithTheirArt) {
    for (const char* name : {"video_play", "review_stars", "btn_video_on", "btn_ad", "adsim_video", "adsim_close"})
        EXPECT_TRUE(Platform::SpriteAtlas::Has(name)) << name;
    DavoRevoManager* m = PondWithOffer();
    Shot("video_dialog");
    Click("VideoShow");
    Seconds(2);
    Shot("video_playing");
    // The panel covers the screen: its centre is the house ad's, not the pond's water.
    const Platform::Color c = renderer->ReadPixel(270, 700);
    // White would sum to 3.0, so a value under 2.9 shows that this point is not left blank white.
    EXPECT_LT(c.r + c.g + c.b, 2.9f);
    Seconds(4);
    // Two and four seconds take the test past the video's end and the reload, so the earlier
    // pointer is stale and the manager is fetched again.
    m = M();
    ASSERT_NE(m, nullptr);
    m->videoDialog->SetActive(false);
    m->rateDialog->GetComponent<DialogOpenClose>()->Open();
    Step(40);
    Shot("review_prompt");
    // The prompt covers the pond's buttons: where the camera button is, hiding it changes nothing.
    Platform::GameObject* camera = Obj("CameraButton");
    ASSERT_NE(camera, nullptr);
    const Platform::Rect r = camera->GetComponent<Platform::Collider>()->ScreenRect();
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    const Platform::Color with = renderer->ReadPixel(x, y);
    camera->SetActive(false);
    Step();
    const Platform::Color without = renderer->ReadPixel(x, y);
    // The tolerance of 0.02 is about five steps of 255, enough for slight drawing differences but
    // not for a button showing through.
    EXPECT_NEAR(with.r, without.r, 0.02f);
    EXPECT_NEAR(with.g, without.g, 0.02f);
    EXPECT_NEAR(with.b, without.b, 0.02f);
}

} // namespace

#include "device/AdManager.h"

namespace {

TEST_F(PondVideoShots, TheBannerDrawsAtThePondsFootClearOfTheButtons) {
    using Morva::AdTable;
    // The ad table is static. It is reset first to drop earlier state, then filled before OpenPond
    // so that the pond starts with it in place.
    Morva::Android::Ad::AdManager::ResetForTests();
    Morva::Android::Ad::AdManager::AdTable =
        AdTable({AdTable::Status(1, 1, 0, 100, 0, 0, 0, "", "", "", "", ""),
                 AdTable::Status(1001, 1, 0, 100, 0, 0, 0, "", "", "", "", "")});
    OpenPond();
    Seconds(2);
    Platform::GameObject* banner = engine->Find("AdSimBanner NendBanner");
    ASSERT_NE(banner, nullptr);
    const Platform::Rect r = Platform::ChildWidget<Platform::Sprite>(banner, "Art")->ScreenRect();
    const Platform::Rect egg = Obj("fishEggButton")->GetComponent<Platform::Sprite>()->ScreenRect();
    // Screen y grows downwards here, so the banner's lower edge has to lie at or above the egg
    // button's upper edge; the 1 allows for rounding.
    EXPECT_LE(r.y + r.height, egg.y + 1);  // above the buttons
    Shot("pond_banner");
    Morva::Android::Ad::AdManager::ResetForTests();
}

} // namespace
