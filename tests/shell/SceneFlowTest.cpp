/*
 * Drives the real scenes frame by frame, from boot through the title, the background load and the
 * white fade into the pond, and from there to the aquarium and back. Frames last 1/60 s, so the
 * tests measure durations by counting steps. Two separate overlays are at work: ScreenFadeManager
 * fades on request and reports through a callback, while LoadingManager covers scene changes in
 * white. LoadingManager's static SceneChange flag admits one change at a time, so the tests for
 * reloads and failed loads check that it comes down again. Tests that need the pond enter it
 * through TapIntoGame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Log.h"
#include "platform/SdlRenderer.h"
#include "shell/GameScene.h"
#include "shell/LoadingManager.h"
#include "shell/ResetButton.h"
#include "shell/Scenes.h"
#include "shell/ScreenFadeManager.h"
#include "shell/TitleManager.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
class SceneFlow : public vqtest::EngineTest {
protected:
    void SetUp() override {
        vqtest::EngineTest::SetUp();
        // Installed before the scenes are registered, so messages logged during boot are counted
        // too.
        logs = std::make_unique<LogCapture>();
        RegisterScenes(*engine);
        engine->LoadSceneNow(BootSceneName);
        Step();  // Main opens the title at the end of its first frame
        ASSERT_EQ(Scene(), GameScene::Title);
    }
    std::string Scene() const { return engine->ActiveScene()->Name(); }
    // Null once the title scene is gone, which is why TapIntoGame checks it before reading its
    // flag.
    TitleManager* Title() const { return engine->FindObjectOfType<TitleManager>(); }
    // Taps the title and runs until "Game" is active; returns the frames from the hand-over.
    int TapIntoGame() {
        // Outlasts the title's fade-in of 0.2 s, which is 12 frames.
        Step(15);
        engine->InjectTap(0.5f, 0.5f);
        Step();
        EXPECT_TRUE(StepUntil([&] { return Title() && Title()->sceneNextFlg; }, 200));
        int frames = 1;  // the frame of the hand-over already counts its frame time
        // The cap makes a change that gets stuck end as a failed check on the scene instead of an
        // endless loop.
        while (Scene() != GameScene::Game && frames < 600) {
            Step();
            ++frames;
        }
        return frames;
    }
    std::unique_ptr<LogCapture> logs;
};
} // namespace

TEST_F(SceneFlow, TitleFadesInFromBlackInAFifthOfASecond) {
    Step();  // the title's first frame
    ScreenFadeManager* fade = ScreenFadeManager::Instance();
    EXPECT_GT(fade->Now().a, 0.9f);
    EXPECT_EQ(fade->Now().r, 0.0f);
    EXPECT_EQ(logs->Count("Create Singleton Instance."), 1);
    // With the frame above this makes 12 frames, 12/60 = 0.2 s. The completion message is checked
    // one frame later.
    Step(11);  // 0.2 s
    EXPECT_EQ(fade->Now().a, 0.0f);
    Step();
    EXPECT_EQ(logs->Count("フェードイン完了"), 1);
    EXPECT_FALSE(Title()->gaugeParent->ActiveSelf());
}

TEST_F(SceneFlow, GaugeGrowsAtMostOneStepPerFrameAndNeverAheadOfTheLoad) {
    engine->SetBackgroundLoadFrames(100000);  // the load barely moves
    Step(15);
    engine->InjectTap(0.5f, 0.5f);
    engine->InjectTap(0.5f, 0.5f);  // a second tap starts nothing more
    Step(3);
    TitleManager* t = Title();
    ASSERT_TRUE(t->async);
    auto first = t->async;
    EXPECT_TRUE(t->gaugeParent->ActiveSelf());
    // The widths fit 39 + 323 * progress: 0.1 gives 71.3, cut to 71, and 1.0 gives the final 362.
    EXPECT_EQ(t->gauge->width, 71);
    EXPECT_EQ(t->gauge->height, 39);
    EXPECT_EQ(t->tapToStartUILabel->text, "NOW LOADING...");
    EXPECT_FALSE(t->tapStartAnimation->Enabled());
    // The tap animation must not only stop but leave the label at its normal size, whatever point
    // it had reached.
    EXPECT_EQ(t->tapStartAnimation->gameObject()->transform().localScale, (Vector3{1, 1, 1}));
    // Calling the handler directly must not replace the running load, so the same async object is
    // expected afterwards.
    t->SceneChangeStageSelectButton();
    EXPECT_EQ(t->async, first);

    // Now the load jumps to 0.9: the gauge still moves by at most 0.05 of progress a frame.
    engine->SetBackgroundLoadFrames(1);
    int last = t->gauge->width;
    int frames = 0;
    while (!t->sceneNextFlg && frames < 100) {
        Step();
        ++frames;
        // 323 * 0.05 = 16.15, cut to 16. The extra pixel allows for the width being a whole
        // number, since steps of 16.15 sometimes show as 17.
        EXPECT_LE(t->gauge->width - last, static_cast<int>(323 * 0.05f) + 1);
        last = t->gauge->width;
    }
    EXPECT_TRUE(t->sceneNextFlg);
    // From 71 to 362 are 291 pixels, about 18 frames at 16.15 each. Far fewer would mean the gauge
    // had jumped with the load.
    EXPECT_GE(frames, 17);
    EXPECT_EQ(t->gauge->width, 362);
    EXPECT_EQ(t->gauge->height, 39);
}

TEST_F(SceneFlow, TapLeadsThroughAWhiteFadeOfMoreThanASecondIntoGame) {
    int frames = TapIntoGame();
    EXPECT_EQ(Scene(), GameScene::Game);
    EXPECT_GT(static_cast<float>(frames) * (1.0f / 60.0f), 1.0f);
    EXPECT_TRUE(logs->Contains("scene: Game"));
    // The guard is already clear when the pond starts, so its first aquarium press is taken.
    EXPECT_FALSE(LoadingManager::SceneChange);
    LoadingManager* lm = LoadingManager::instance.Get();
    ASSERT_NE(lm, nullptr);
    EXPECT_GT(lm->fadeAllUISprite->color.a, 0.9f);  // arriving opaque white, then fading
    // Just over one second, by which time the arrival fade must be finished and its sprite
    // switched off.
    Step(61);
    EXPECT_FALSE(lm->fadeAllUISprite->gameObject()->ActiveSelf());
}

TEST_F(SceneFlow, GameAndAquariumChangeIntoEachOtherAndExtraRequestsAreDropped) {
    TapIntoGame();
    LoadingManager::SceneChangeStart(GameScene::Aquarium);
    // Sent in the same frame as the first, so the guard has to be up as soon as SceneChangeStart
    // returns.
    LoadingManager::SceneChangeStart(GameScene::Game);  // ignored, even naming another scene
    int frames = 0;
    while (Scene() != GameScene::Aquarium && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Scene(), GameScene::Aquarium);
    EXPECT_GT(static_cast<float>(frames) * (1.0f / 60.0f), 1.0f);
    // A request that was queued instead of dropped would show up in these frames as a move back to
    // the pond.
    Step(5);
    EXPECT_EQ(Scene(), GameScene::Aquarium);
    LoadingManager::SceneChangeStart(GameScene::Game);
    EXPECT_TRUE(StepUntil([&] { return Scene() == GameScene::Game; }, 200));
}

TEST_F(SceneFlow, ChangeNeverCompletesWithinOneSecondEvenWithAnInstantLoad) {
    TapIntoGame();
    // Takes the loading time out of the picture, so the fade's own minimum is what holds the
    // change back.
    engine->SetBackgroundLoadFrames(1);
    LoadingManager::SceneChangeStart(GameScene::Aquarium);
    Step(60);  // exactly 1 s
    EXPECT_EQ(Scene(), GameScene::Game);
    EXPECT_TRUE(StepUntil([&] { return Scene() == GameScene::Aquarium; }, 5));
}

TEST_F(SceneFlow, ReloadInTheMiddleOfAChangeDoesNotBlockLaterChanges) {
    TapIntoGame();
    LoadingManager::SceneChangeStart(GameScene::Aquarium);
    Step(10);
    engine->LoadScene(GameScene::Game);  // e.g. a reset or a resume reload
    Step(2);
    EXPECT_EQ(Scene(), GameScene::Game);
    // The flag is static and survives the reload. Left up, it would make every later
    // SceneChangeStart a no-op.
    EXPECT_FALSE(LoadingManager::SceneChange);
    // Two seconds, about twice what a change needs, so an abandoned one would have landed by now.
    Step(120);
    EXPECT_EQ(Scene(), GameScene::Game);  // the abandoned change does not complete by itself
    LoadingManager::SceneChangeStart(GameScene::Aquarium);
    EXPECT_TRUE(StepUntil([&] { return Scene() == GameScene::Aquarium; }, 200));
}

TEST_F(SceneFlow, AChangeToASceneThatCannotLoadStaysPutAndLeavesTheNextChangeFree) {
    // Throws after creating an object, so the check on HalfBuilt shows that a failed build is
    // cleared away again.
    engine->RegisterScene("Broken", [](Platform::Scene&) {
        Platform::GameObject::Create("HalfBuilt");
        throw std::runtime_error("disk full");
    });
    TapIntoGame();
    // Two ways to fail: a name that was never registered, and a scene whose builder throws. Either
    // message is accepted below.
    for (const char* target : {"NoSuchScene", "Broken"}) {
        SCOPED_TRACE(target);
        // Keeps a message about the previous target from satisfying this one's check.
        logs->Clear();
        LoadingManager::SceneChangeStart(target);
        // 2.5 s cover the change's minimum of a second and the time to take the overlay down
        // again.
        Step(150);
        EXPECT_EQ(Scene(), GameScene::Game);
        EXPECT_FALSE(LoadingManager::SceneChange);
        EXPECT_TRUE(logs->Contains(std::string("the change to ") + target + " failed") ||
                    logs->Contains(std::string("scene: ") + target + " could not be loaded"));
        EXPECT_EQ(engine->Find("HalfBuilt"), nullptr);
        // The white overlay does not stay.
        LoadingManager* lm = LoadingManager::instance.Get();
        ASSERT_NE(lm, nullptr);
        EXPECT_FALSE(lm->fadeAllUISprite->gameObject()->ActiveSelf());
    }
    LoadingManager::SceneChangeStart(GameScene::Aquarium);
    EXPECT_TRUE(StepUntil([&] { return Scene() == GameScene::Aquarium; }, 200));
}

TEST_F(SceneFlow, FadeOutDuringFadeInReplacesItAndCallsBackOnce) {
    ScreenFadeManager* fade = ScreenFadeManager::Instance();
    int inCalls = 0, outCalls = 0;
    fade->FadeIn(1.0f, Color::Black(), [&] { ++inCalls; });
    Step(10);
    // Ten frames into a 60-frame fade-in the screen is still largely black. The new fade drops
    // that alpha and starts from clear.
    fade->FadeOut(0.5f, {1, 0, 0, 1}, [&] { ++outCalls; });
    EXPECT_LT(fade->Now().a, 1.0f);
    Step(1);
    EXPECT_LT(fade->Now().a, 0.1f);  // from transparent towards the new colour
    Step(60);
    // The replaced fade never reports completion, so code must not rely on its callback to carry
    // on.
    EXPECT_EQ(inCalls, 0);
    EXPECT_EQ(outCalls, 1);
    EXPECT_EQ(fade->Now(), (Color{1, 0, 0, 1}));
    // A duration of zero lands at once, in the same step.
    int zero = 0;
    fade->FadeIn(0, Color::White(), [&] { ++zero; });
    // The callback has run before FadeIn returns, so callers must be ready for it inside their own
    // call.
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(fade->Now().a, 0.0f);
}

TEST_F(SceneFlow, OverlayDrawsNothingAfterFadeInAndStaysOpaqueAfterFadeOut) {
    SdlRenderer r(108, 192, false);
    engine->SetRenderer(&r);
    Step(30);
    Color seen = r.ReadPixel(54, 10);
    EXPECT_GT(seen.b, 0.3f);  // the title's sky shows through
    ScreenFadeManager::Instance()->FadeOut(0.1f, Color::Black(), nullptr);
    // Half a second against a fade of 0.1 s: the overlay has to stay opaque well after the fade
    // has ended.
    Step(30);
    Color dark = r.ReadPixel(54, 10);
    EXPECT_LT(dark.r + dark.g + dark.b, 0.05f);
    // The renderer is a local of this test, so the engine must let go of its pointer before it is
    // destroyed.
    engine->SetRenderer(nullptr);
}

TEST_F(SceneFlow, ResetButtonFadesToBlackAndReloadsTheScene) {
    TapIntoGame();
    // A Ref turns false once its object is destroyed. That tells a real reload from a scene that
    // merely kept its name.
    Ref<LoadingManager> before = LoadingManager::instance;
    GameObject* o = GameObject::Create("Reset");
    auto* reset = o->AddComponent<ResetButton>();
    reset->OnClick();
    Step(20);
    // The old manager is still alive, so the reload waits for the fade to black.
    EXPECT_TRUE(before);
    EXPECT_TRUE(StepUntil([&] { return logs->Contains("フェードアウト完了"); }, 60));
    Step();
    EXPECT_FALSE(before);  // the scene was loaded anew
    EXPECT_EQ(Scene(), GameScene::Game);
    // One line from entering the pond and one from the reload.
    EXPECT_EQ(logs->Count("scene: Game"), 2);
}
