// One pond fish: pictures by stage, growth by food or fever, runs, bounds, walls and touches.
#include "platform/Triggers.h"
#include "pond/PondFixture.h"

using namespace Platform;

namespace {

// Drives single fish through drawing, growth, touch, movement and bounds. Most tests take one egg
// from a freshly opened pond, overwrite its stage, timers or position to reach a state directly,
// then call the method under test or step the engine. Stages run from 0 for an egg to 3 for an
// adult; 4 is a spoiled fish and -1 an emptied slot.
class FishTest : public vqtest::PondTest {
protected:
    // The egg button has to fill the pond first, since the first shown fish is taken without
    // checking for an empty list.
    Fish* Egg() {
        OpenPond();
        M()->EggGenerateButton();
        return Shown()[0];
    }
};

TEST(FishPictures, NamesByStage) {
    struct Case {
        int kind, stage;
        const char* first;
        const char* second;
    };
    // In the rows of stages 2 and 3 the picture number is the kind less 199: 211 gives 12 and
    // 10204 gives 10005. The young fish shows fish0, and so does the spoiled one, but with the
    // adult endings _3 and _4.
    const Case cases[] = {
        {211, 0, "egg", "egg"},          {211, 1, "fish0_1", "fish0_2"}, {211, 2, "fish12_1", "fish12_2"},
        {211, 3, "fish12_3", "fish12_4"}, {201, 4, "fish0_3", "fish0_4"}, {10204, 3, "fish10005_3", "fish10005_4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fish::SpriteName(c.kind, c.stage, 0), c.first);
        EXPECT_EQ(Fish::SpriteName(c.kind, c.stage, 1), c.second);
    }
}

TEST_F(FishTest, InitializeClampsTheKindAndSpoilsToTheDroopyKind) {
    Fish* f = Egg();
    // The arguments are slot number, kind, stage, x, y and special mark.
    f->Initialize(1, 150, 0, 0, 0, 0);
    EXPECT_EQ(f->kindNumber, 200);
    f->Initialize(1, 230, 4, 0, 0, 1);
    EXPECT_EQ(f->kindNumber, 201);
    EXPECT_EQ(f->uiSprite->spriteName, "fish0_3");
    Step();
    EXPECT_EQ(f->special, 0);  // a spoiled fish loses its special mark
    // Pump factor 1: 850 s give or take 5.
    f->Initialize(1, 210, 0, 0, 0, 0);
    EXPECT_NEAR(f->growthMaxTime, 850, 5);
    EXPECT_NEAR(f->growthRestTime, 850, 5);
}

TEST_F(FishTest, AFeverGrowsAFixedStepPerFrameWhateverTheFrameTime) {
    Fish* f = Egg();
    // With no food left, the growth measured here comes from the fever alone.
    UserSave::StatusFishFoodGauge = 0;
    UserSave::StatusConsumeItemFeverGrowthTime = 100;
    const float rest = f->growthRestTime;
    Step(1, 0.5f);
    EXPECT_NEAR(rest - f->growthRestTime, Fish::FeverStep, 1e-3);
    Step(2, 0.001f);
    // Three frames have passed, one long and two very short, and the total is still three equal
    // steps.
    EXPECT_NEAR(rest - f->growthRestTime, 3 * Fish::FeverStep, 1e-2);
    EXPECT_GE(f->fishGrowth, 1);
    // The aquarium tutorial freezes growth, fever included.
    TutorialAquarium::TutorialAruariumFlg = true;
    const float held = f->growthRestTime;
    Step(10);
    EXPECT_FLOAT_EQ(f->growthRestTime, held);
}

TEST_F(FishTest, ARestoredFishAtZeroRestBecomesAdultInOneFrame) {
    Fish* f = Egg();
    f->growthMaxTime = 850;
    f->growthRestTime = 0;
    Step();
    EXPECT_EQ(f->fishGrowth, 3);
    // Only the ending is compared, because the picture number depends on the egg's kind, which
    // this test does not fix.
    EXPECT_EQ(f->uiSprite->spriteName.substr(f->uiSprite->spriteName.size() - 2), "_3");
}

TEST_F(FishTest, YoungFishAndEggsIgnoreTouchesAndASpoiledFishIsRemoved) {
    Fish* f = Egg();
    const int coins = UserSave::StatusCoin;
    for (int stage : {0, 1, 2}) {
        f->fishGrowth = stage;
        f->TapSelect();
        EXPECT_EQ(f->fishGrowth, stage);
        EXPECT_TRUE(f->gameObject()->ActiveSelf());
    }
    f->Initialize(f->fishNumber, 201, 4, 0, 0, 0);
    f->TapSelect();
    EXPECT_EQ(f->fishGrowth, -1);
    EXPECT_FALSE(f->gameObject()->ActiveSelf());
    EXPECT_EQ(UserSave::StatusCoin, coins + MasterSave::LoadSelectFishMst(201).coin);
}

TEST_F(FishTest, RunsAreDiagonalOrStillAndATurnEndsIdle) {
    Fish* f = Egg();
    f->fishGrowth = 3;
    for (int i = 0; i < 500; ++i) {
        // Set back to idle before the call, because a fish in type 2 would end idle instead of
        // choosing between a run and a rest.
        f->movingType = 0;
        f->MoveChange();
        EXPECT_GE(f->moveTimer, 0.5f);
        EXPECT_LE(f->moveTimer, 2.0f);
        if (f->movingType == 1) {
            EXPECT_NE(f->moveX, 0);
            EXPECT_NE(f->moveY, 0);
        } else {
            EXPECT_EQ(f->moveX, 0);
            EXPECT_EQ(f->moveY, 0);
        }
    }
    for (int i = 0; i < 50; ++i) {
        f->movingType = 2;
        f->MoveChange();
        EXPECT_EQ(f->movingType, 0);
    }
    // Eggs never move.
    f->fishGrowth = 0;
    for (int i = 0; i < 50; ++i) {
        f->MoveChange();
        EXPECT_EQ(f->movingType, 0);
    }
}

TEST_F(FishTest, ACornerClampsBothAxesAndWallsKeepRunsAway) {
    Fish* f = Egg();
    f->fishGrowth = 3;
    f->transform().localPosition = {400, -300, 0};
    f->Limit();
    EXPECT_EQ(f->transform().localPosition.x, 170);
    EXPECT_EQ(f->transform().localPosition.y, -115);
    f->transform().localPosition = {0, 500, 0};
    // False means the fish was outside and has been put back, here from y 500 to 115. The second
    // call finds it on the bound itself, which counts as inside.
    EXPECT_FALSE(f->LimitJudge());
    EXPECT_EQ(f->transform().localPosition.y, 115);
    EXPECT_TRUE(f->LimitJudge());

    // A wall blocking up and right: no run goes up-right while its timers run.
    f->WallHitCall(2);
    EXPECT_FLOAT_EQ(f->moveNextTimerU, 0.4f);
    EXPECT_FLOAT_EQ(f->moveNextTimerR, 0.4f);
    for (int i = 0; i < 300; ++i) {
        f->movingType = 0;
        f->MoveChange();
        EXPECT_FALSE(f->moveX > 0 && f->moveY > 0);
    }
}

TEST_F(FishTest, PondWallsReportAFishEveryFixedStepItStaysInside) {
    Fish* f = Egg();
    PondWall* top = nullptr;
    // Side 2 is the same code that WallHitCall takes for blocking up and right, so both timers are
    // expected to rise.
    for (auto* w : engine->FindObjectsOfType<PondWall>())
        if (w->vec == 2) top = w;
    ASSERT_NE(top, nullptr);
    f->fishGrowth = 3;
    f->transform().localPosition = top->transform().localPosition;
    // Starting well below zero shows that the wall set the timers. A hit sets 0.4, and even less
    // one whole 0.04 s frame that leaves 0.36, above the 0.3 asked for.
    f->moveNextTimerU = f->moveNextTimerR = -5;
    Step(1, 0.04f);  // two fixed steps
    EXPECT_GT(f->moveNextTimerU, 0.3f);
    EXPECT_GT(f->moveNextTimerR, 0.3f);
}

} // namespace
