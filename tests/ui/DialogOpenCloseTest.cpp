/*
 * Measures how dialogs open and close and how a timed object removes itself, by counting frames
 * until something is hidden or gone. Opening activates the dialog and starts the animations of its
 * two children; a tap starts the closing ones and a timer that hides the dialog at its end. The
 * counts rest on the frame length, 1/60 s normally, so tolerances of a frame or two allow for
 * rounding.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"
#include "ui/DialogOpenClose.h"
#include "ui/TimerDestroyObject.h"

using namespace Platform;

namespace {
class Dialogs : public vqtest::EngineTest {
protected:
    // One test stops the game's time, and the scale is global, so it is restored here even when a
    // check fails midway.
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    // A dialog object with its two animated children, hidden like a scene's dialogs start.
    DialogOpenClose* MakeDialog(bool fast, float speed) {
        GameObject* d = GameObject::Create("Dialog");
        d->SetActive(false);
        AddWidget<Sprite>(d, "Frame", 400, 300, 10);
        AddWidget<Sprite>(d, "Back Filter", 1080, 1920, 9);
        auto* dlg = d->AddComponent<DialogOpenClose>();
        dlg->fastFact = fast;
        dlg->fastSpeed = speed;
        return dlg;
    }
    // Frames of 1/60 s until the dialog is hidden.
    int FramesToHide(DialogOpenClose* d) {
        // The limit of 1000 ends the loop for a dialog that never hides; the caller's check then
        // fails on the count instead of hanging.
        int n = 0;
        while (d->gameObject()->ActiveSelf() && n < 1000) {
            Step();
            ++n;
        }
        return n;
    }
};
} // namespace

TEST_F(Dialogs, OpenPlaysTheOpenAnimationsAndTapClosesOnceAfterHalfASecond) {
    DialogOpenClose* d = MakeDialog(true, 1);
    d->Open();
    Step();
    ASSERT_TRUE(d->frameAnim);
    ASSERT_TRUE(d->backFilterAnim);
    EXPECT_EQ(d->frameAnim->Current(), DialogOpenClose::FrameOpenPath);
    EXPECT_EQ(d->backFilterAnim->Current(), DialogOpenClose::FilterOpenPath);
    Step(30);
    EXPECT_NEAR(d->frame->transform().localScale.x, 1.0f, 1e-3);

    d->Tap();
    EXPECT_EQ(d->frameAnim->Current(), DialogOpenClose::FrameClosePath);
    Step(10);
    d->Tap();  // a second tap while closing changes nothing
    EXPECT_TRUE(d->closeFlg);
    const int more = FramesToHide(d);
    // Ten frames had passed before the second tap, so they are added to the rest. A tap that
    // restarted the timer would bring the total to about 40 frames, or 0.67 s, outside the
    // tolerance.
    EXPECT_NEAR((10 + more) / 60.0f, 0.5f, 2 / 60.0f);
    EXPECT_FALSE(d->closeFlg);

    // Opening again resets the one-close guard.
    d->Open();
    Step();
    EXPECT_FALSE(d->tapedFlg);
    d->Tap();
    EXPECT_TRUE(d->tapedFlg);
}

TEST_F(Dialogs, FastSpeedShortensTheCloseAndSpeedsTheAnimations) {
    DialogOpenClose* d = MakeDialog(true, 2);
    d->Open();
    Step();
    EXPECT_FLOAT_EQ(d->frameAnim->speed, 2);
    EXPECT_FLOAT_EQ(d->backFilterAnim->speed, 2);
    d->Tap();
    // The half second is divided by the speed: 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(d->closeTimer, 0.25f);
    EXPECT_NEAR(FramesToHide(d) / 60.0f, 0.25f, 2 / 60.0f);
}

TEST_F(Dialogs, ClosesWhileTheGamesTimeStandsStill) {
    DialogOpenClose* d = MakeDialog(false, 3);
    d->Open();
    Step();
    d->Tap();
    EXPECT_FLOAT_EQ(d->closeTimer, 0.5f);  // fastSpeed ignored without fastFact
    // Scaled time would now stand still, yet the timer must go on. After 33 frames it has counted
    // 0.495 s, and the next one takes it to 0.51.
    Time::SetTimeScale(0);
    // 0.015 s a frame: 34 frames to pass 0.5 s.
    EXPECT_EQ(FramesToHide(d), 34);
}

TEST_F(Dialogs, MissingChildrenAreNotAnError) {
    GameObject* o = GameObject::Create("Bare");
    // No Frame or Back Filter child exists here, so there is nothing to animate; the tap must
    // still hide the object after about 30 frames.
    auto* d = o->AddComponent<DialogOpenClose>();
    Step();
    d->Tap();
    EXPECT_NEAR(FramesToHide(d), 30, 1);
}

TEST_F(Dialogs, TimerDestroyObjectDestroysItselfOnceItsTimeRunsOut) {
    GameObject* o = GameObject::Create("Effect");
    // The reference turns false once the object is destroyed, which lets the test ask after it
    // without touching freed memory.
    Ref<GameObject> ref(o);
    o->AddComponent<TimerDestroyObject>()->timer = 0.5f;
    // 29 frames are 0.483 s, just short of the timer; two more make 0.517 s and pass it.
    Step(29);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}
