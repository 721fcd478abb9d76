// The dog, the cat and the pond's side of them: affection and gum, the bowl, the visit timer,
// the attack judgement and spoiling, strokes, dashes, barks, eating and learned motions.
#include <cmath>

#include "online/RankingManager.h"
#include "pond/Cat.h"
#include "pond/Dog.h"
#include "pond/PondFixture.h"
#include "progression/FishAchieveManager.h"
#include "ui/TimerDestroyObject.h"

using namespace Platform;

namespace {

class DogCat : public vqtest::PondTest {
protected:
    DavoRevoManager* Open() {
        DavoRevoManager* m = OpenPond();
        UserSave::DogLove = 20000;
        UserSave::StatusConsumeItemDogsBoneTime = -1;
        Hold();
        return m;
    }
    Dog* D() const { return M()->dog->GetComponent<Dog>(); }
    Cat* C() const { return M()->cat->GetComponent<Cat>(); }
    // The dog stands still where it is until a test moves it.
    void Hold() {
        D()->MotionChange(Dog::Stop);
        D()->moveTimer = 1000;
        D()->moveX = D()->moveY = 0;
        D()->foodNextTimer = 1000;
    }
    void PutDog(float x, float y) { D()->transform().localPosition = {x, y, 0}; }
    // Fish frozen in place at these stages and heights (slot order).
    std::vector<Fish*> PlaceFish(const std::vector<std::pair<int, float>>& stageAndY) {
        M()->EggGenerateButton();
        std::vector<Fish*> shown = Shown();
        EXPECT_GE(shown.size(), stageAndY.size());
        for (size_t k = 0; k < shown.size(); ++k) {
            Fish* f = shown[k];
            if (k >= stageAndY.size()) {
                f->gameObject()->SetActive(false);
                continue;
            }
            f->fishGrowth = stageAndY[k].first;
            f->ImageSet();
            f->transform().localPosition = {-100.0f + 20.0f * static_cast<float>(k), stageAndY[k].second, 0};
            f->moveTimer = 1000;
            f->moveX = f->moveY = 0;
            f->movingType = 0;
            f->growthRestTime = f->growthMaxTime = 100000;
            f->eggTimer = 0;
        }
        UserSave::StatusFishFoodGauge = 0;
        return shown;
    }
    int CountByName(const std::string& name) const {
        int n = 0;
        for (auto* o : engine->AllObjects())
            if (o->Name() == name && !o->IsDestroying()) ++n;
        return n;
    }
};

TEST_F(DogCat, AffectionFallsUnlessTheGumRunsNeverBelowZeroAndAStallDrainsOneCappedStep) {
    Open();
    UserSave::DogLove = 100;
    Step(60);
    EXPECT_NEAR(UserSave::DogLove, 99, 0.01);
    // A stall of 5 s hands the timers 0.1 s.
    Step(1, 5.0f);
    EXPECT_NEAR(UserSave::DogLove, 98.9, 0.01);
    UserSave::DogLove = 0.01f;
    Step(2);
    EXPECT_EQ(UserSave::DogLove, 0);
    // The gum holds the affection and runs down itself, by the same capped step.
    UserSave::DogLove = 500;
    UserSave::StatusConsumeItemDogsBoneTime = 10;
    Step(1, 5.0f);
    EXPECT_FLOAT_EQ(UserSave::DogLove, 500);
    EXPECT_NEAR(UserSave::StatusConsumeItemDogsBoneTime, 9.9, 0.001);
    EXPECT_TRUE(M()->dogBone->ActiveSelf());
    EXPECT_TRUE(M()->dogBoneGaugeParent->ActiveSelf());
    // Run out, it goes on falling below 0 and the affection falls again.
    UserSave::StatusConsumeItemDogsBoneTime = 0.01f;
    Step(61);
    EXPECT_LT(UserSave::StatusConsumeItemDogsBoneTime, -0.9f);
    EXPECT_LT(UserSave::DogLove, 500);
    EXPECT_FALSE(M()->dogBone->ActiveSelf());
    EXPECT_FALSE(M()->dogBoneGaugeParent->ActiveSelf());
    // The gum entry point fills the affection even from above 0.
    UserSave::DogLove = 20000;
    M()->DogGumStart();
    EXPECT_FLOAT_EQ(UserSave::DogLove, UserSave::FixDogLoveMax);
    EXPECT_FLOAT_EQ(UserSave::StatusConsumeItemDogsBoneTime, UserSave::FixDogBoneTimeMax);
}

TEST_F(DogCat, AClockSetBackAddsNothing) {
    DavoRevoManager* m = Open();
    // A frame that runs backwards gives no timer time back.
    UserSave::DogLove = 100;
    UserSave::StatusConsumeItemDogsBoneTime = -1;
    m->catNextTimer = 50;
    Step(1, -2.0f);
    EXPECT_FLOAT_EQ(UserSave::DogLove, 100);
    EXPECT_FLOAT_EQ(m->catNextTimer, 50);
    UserSave::StatusConsumeItemDogsBoneTime = 10;
    Step(1, -2.0f);
    EXPECT_FLOAT_EQ(UserSave::StatusConsumeItemDogsBoneTime, 10);
    // A visit clock in the future replays nothing, even on a dog with no affection.
    PlaceFish({{2, 0}, {3, 40}});
    m->Save();
    UserSave::NewUser2List[0].cat_attack_time = "2099/01/01 00:00:00";
    UserSave::SaveNewUser2(UserSave::NewUser2List[0]);
    ORMAccess& db = *UserSave::oRMAccess;
    for (const Tbl_User_Dog& d : db.GetUserDog()) db.UpdateUserDog(d.dog_name, d.position_x, d.position_y, 0, d.stroked_count);
    engine->LoadScene(GameScene::Game);
    ASSERT_NE(AfterReload(m), nullptr);
    EXPECT_EQ(UserSave::DogLove, 0);
    for (Fish* f : Shown()) EXPECT_NE(f->fishGrowth, 4);
    EXPECT_TRUE(logs->Contains("lies in the future"));
}

TEST_F(DogCat, GumLabelCountsHoursPastADay) {
    Open();
    const struct {
        float gum;
        const char* text;
    } cases[] = {{90061, "25:01:01"}, {86700, "24:05:00"}, {3599.9f, "59:59"}, {0.5f, "00:00"}, {0, "00:00"}, {-40, "00:00"}};
    for (const auto& c : cases) {
        // Set just above, so one frame's fall lands on the case.
        UserSave::StatusConsumeItemDogsBoneTime = c.gum + 1.0f / 60.0f;
        Step();
        EXPECT_EQ(M()->dogBonedHeaderUILabel->text, c.text) << c.gum;
    }
    EXPECT_EQ(M()->dogNameUILabel->text, "Pochi");
}

TEST_F(DogCat, BowlShowsItsPortionsAndDamagedCountsTheNearestBound) {
    Open();
    int& food = UserSave::NewUser2List[0].dog_food;
    const struct {
        int count;
        bool shown;
        const char* sprite;
    } cases[] = {{0, false, ""}, {1, true, "dog_food_1"}, {2, true, "dog_food_2"}, {7, true, "dog_food_2"}, {-3, false, ""}};
    for (const auto& c : cases) {
        food = c.count;
        Step();
        EXPECT_EQ(M()->dogFoodUISprite->gameObject()->ActiveSelf(), c.shown) << c.count;
        if (c.shown) {
            EXPECT_EQ(M()->dogFoodUISprite->spriteName, c.sprite) << c.count;
        }
    }
    EXPECT_TRUE(logs->Contains("dog_food 7 is outside 0..2"));
    EXPECT_TRUE(logs->Contains("dog_food -3 is outside 0..2"));
    // Three taps on the bowl leave two portions.
    food = 0;
    for (int i = 0; i < 3; ++i) Click("Dog Food");
    EXPECT_EQ(food, 2);
}

TEST_F(DogCat, TheCatAttacksAtHalfAffectionOrLessOnlyWhenFishAreGrowing) {
    Open();
    const struct {
        float love;
        std::vector<std::pair<int, float>> fish;
        bool attack;
    } cases[] = {
        {14400, {{0, 0}, {2, 10}}, true},
        {14401, {{0, 0}, {2, 10}}, false},
        {0, {{0, 0}, {0, 10}, {4, 20}}, false},  // eggs and a spoiled fish are not growing
        {0, {{1, 0}}, true},
        {0, {{3, 0}}, true},
    };
    for (const auto& c : cases) {
        PlaceFish(c.fish);
        UserSave::DogLove = c.love;
        const int repulse = FishAchieveManager::AchieveRepulse.Get();
        EXPECT_EQ(M()->CatAttackJudge(), c.attack) << c.love;
        EXPECT_EQ(FishAchieveManager::AchieveRepulse.Get(), repulse + (c.attack ? 0 : 1)) << c.love;
    }
    // A hidden fish counts for nothing.
    PlaceFish({{2, 0}});
    for (Fish* f : Fishes()) f->gameObject()->SetActive(false);
    UserSave::DogLove = 0;
    EXPECT_FALSE(M()->CatAttackJudge());
}

TEST_F(DogCat, AnAttackSpoilsTheGrowingFishFarthestBackWithASprayThatEndsItself) {
    Open();
    std::vector<Fish*> f = PlaceFish({{2, 10}, {0, 110}, {3, 60}, {1, -50}, {4, 100}});
    Step();  // the depth order sorts the list from the back
    M()->CatAttack(1);
    EXPECT_EQ(f[2]->fishGrowth, 4);
    EXPECT_EQ(f[2]->kindNumber, 201);
    EXPECT_EQ(f[2]->special, 0);
    EXPECT_EQ(f[0]->fishGrowth, 2);
    EXPECT_EQ(f[1]->fishGrowth, 0);
    EXPECT_EQ(f[3]->fishGrowth, 1);
    EXPECT_EQ(CountByName("sprayEffect"), 2);  // the hidden template and one copy
    Step(70);
    EXPECT_EQ(CountByName("sprayEffect"), 1);
    // More visits than growing fish spoil what grows and no more.
    Step();
    M()->CatAttack(5);
    EXPECT_EQ(f[0]->fishGrowth, 4);
    EXPECT_EQ(f[3]->fishGrowth, 4);
    EXPECT_EQ(f[1]->fishGrowth, 0);
}

TEST_F(DogCat, AVisitWalksInStaresTwoSecondsAndEndsByTheJudgement) {
    Open();
    std::vector<Fish*> f = PlaceFish({{2, 30}});
    Cat* c = C();
    M()->catNextTimer = 1000;
    // From the left along the bottom, with the dog's affection high: an escape.
    UserSave::DogLove = 20000;
    c->FirstSet(false, false);
    Step();
    EXPECT_TRUE(M()->cat->ActiveSelf());
    EXPECT_EQ(c->catMotionType, Cat::WalkDown);
    EXPECT_NEAR(c->transform().localPosition.x, -270 + 50.0f / 60, 0.01);
    EXPECT_FLOAT_EQ(c->transform().localPosition.y, -280);
    EXPECT_GT(c->transform().localScale.x, 0);
    // A second start during the visit changes nothing.
    c->FirstSet(true, true);
    EXPECT_FALSE(c->catUp);
    EXPECT_NEAR(c->transform().localPosition.x, -270 + 50.0f / 60, 0.01);
    Step(60 * 3 - 1);
    EXPECT_FALSE(c->attackFlg);
    Step(15);
    EXPECT_TRUE(c->attackFlg);
    EXPECT_EQ(c->catMotionType, Cat::TargettingDown);
    EXPECT_FLOAT_EQ(c->transform().localPosition.x, -110);
    const int repulse = FishAchieveManager::AchieveRepulse.Get();
    Step(60 * 2 + 2);
    EXPECT_FALSE(c->attackFlg);
    EXPECT_EQ(c->catMotionType, Cat::Escape);
    EXPECT_EQ(FishAchieveManager::AchieveRepulse.Get(), repulse + 1);
    EXPECT_LT(c->transform().localScale.x, 0);
    // It runs over the whole width to the right edge, then is gone and the next visit is set.
    ASSERT_TRUE(StepUntil([&] { return !M()->cat->ActiveSelf(); }, 120));
    EXPECT_FLOAT_EQ(c->transform().localPosition.x, 290);
    EXPECT_FALSE(c->job);
    EXPECT_FLOAT_EQ(M()->catNextTimer, 300);
    EXPECT_EQ(f[0]->fishGrowth, 2);

    // From the right along the top with low affection: the attack step, the run in, one fish spoiled.
    UserSave::DogLove = 1000;
    c->FirstSet(true, true);
    Step();
    EXPECT_EQ(c->catMotionType, Cat::WalkUp);
    EXPECT_GT(c->transform().localScale.x, 0);
    ASSERT_TRUE(StepUntil([&] { return c->catMotionType == Cat::AttackStep; }, 60 * 6));
    EXPECT_LT(c->transform().localScale.x, 0);
    ASSERT_TRUE(StepUntil([&] { return c->catMotionType == Cat::Attack; }, 60));
    EXPECT_FLOAT_EQ(c->transform().localPosition.y, 80);
    EXPECT_GT(c->transform().localScale.x, 0);
    ASSERT_TRUE(StepUntil([&] { return !c->job; }, 60));
    EXPECT_FALSE(M()->cat->ActiveSelf());
    EXPECT_EQ(f[0]->fishGrowth, 4);
    EXPECT_EQ(c->catMotionType, Cat::WalkUp);
}

TEST_F(DogCat, TheNextVisitFollowsTheDogHouseAndForceAttackZeroStillSchedules) {
    Open();
    PlaceFish({{0, 0}});
    Tbl_User_Items house;
    house.category_id = 6;
    house.item_id = 605;
    house.item_param01 = 1;
    for (auto& row : UserSave::UserItemsList)
        if (row.category_id == 6) row.item_param01 = 0;
    UserSave::UserItemsList.push_back(house);
    M()->catNextTimer = 5;
    C()->gameObject()->SetActive(true);
    C()->ForceAttack(0);
    EXPECT_FLOAT_EQ(M()->catNextTimer, 450);
    EXPECT_FALSE(M()->cat->ActiveSelf());
    EXPECT_FALSE(C()->job);
    EXPECT_EQ(Shown()[0]->fishGrowth, 0);
}

TEST_F(DogCat, TheVisitTimerStartsAVisitAndIsHeldInBothTutorials) {
    Open();
    for (int tutorial = 0; tutorial < 2; ++tutorial) {
        DavoRevoManager::TutorialFlg = tutorial == 0;
        TutorialAquarium::TutorialAruariumFlg = tutorial == 1;
        M()->catNextTimer = 0.01f;
        Step(30);
        EXPECT_FLOAT_EQ(M()->catNextTimer, 0.01f);
        EXPECT_FALSE(C()->job);
    }
    DavoRevoManager::TutorialFlg = false;
    TutorialAquarium::TutorialAruariumFlg = false;
    Step(2);
    EXPECT_TRUE(C()->job);
    EXPECT_TRUE(M()->cat->ActiveSelf());
    // The timer keeps falling during the visit; the visit's end sets it again.
    EXPECT_LT(M()->catNextTimer, 0);
}

TEST_F(DogCat, TheDogBarksAtAStaringCatOnlyAboveHalfAffectionAndStopsWhenTheCatDoes) {
    Open();
    PlaceFish({{0, 0}});
    M()->catNextTimer = 1000;
    Dog* d = D();
    Cat* c = C();
    // At half affection or less: no bark.
    UserSave::DogLove = 14400;
    c->FirstSet(true, false);
    ASSERT_TRUE(StepUntil([&] { return c->attackFlg; }, 60 * 4));
    Step(10);
    EXPECT_FALSE(d->barkFlg);
    ASSERT_TRUE(StepUntil([&] { return !c->job; }, 60 * 4));

    // Above: the dog barks, is pulled up toward the cat at the top and faces it.
    PutDog(100, 0);
    UserSave::DogLove = 28000;
    c->FirstSet(true, false);
    ASSERT_TRUE(StepUntil([&] { return c->attackFlg; }, 60 * 4));
    Step(2);
    EXPECT_TRUE(d->barkFlg);
    EXPECT_EQ(d->dogMotionType, Dog::BarkStepUp);
    const float startY = d->transform().localPosition.y;
    // Strokes and dashes are refused while it barks.
    const int strokes = UserSave::DogStroke;
    d->strokeTimer = 0;
    d->StrokeButton();
    EXPECT_EQ(UserSave::DogStroke, strokes);
    // The affection falls below half during the bark: the bark still ends with the stare.
    Step(30);
    EXPECT_GT(d->transform().localPosition.y, startY);
    EXPECT_LE(d->transform().localPosition.y, 60);
    EXPECT_LT(d->transform().localScale.x, 0);  // right of a cat at the top
    UserSave::DogLove = 100;
    ASSERT_TRUE(StepUntil([&] { return !c->attackFlg; }, 60 * 3));
    Step(2);
    EXPECT_FALSE(d->barkFlg);
    EXPECT_NE(d->dogMotionType, Dog::BarkStepUp);
    d->strokeTimer = 0;
    d->StrokeButton();
    EXPECT_EQ(UserSave::DogStroke, strokes + 1);
    ASSERT_TRUE(StepUntil([&] { return !c->job; }, 60 * 4));

    // A cat at the bottom: the dog stops once below local y -20 and barks down.
    Hold();
    PutDog(0, -30);
    UserSave::DogLove = 28000;
    c->FirstSet(false, true);
    ASSERT_TRUE(StepUntil([&] { return c->attackFlg; }, 60 * 4));
    Step(3);
    EXPECT_EQ(d->dogMotionType, Dog::BarkDown);
    EXPECT_FLOAT_EQ(d->transform().localPosition.y, -30);
}

TEST_F(DogCat, WalksFaceTheirWayTheBankEndsThemAndAHeadTurnEndsInAStop) {
    Open();
    Dog* d = D();
    // A walk to the upper right faces right (mirrored) and is cut short at the top of the bank.
    PutDog(0, 59);
    d->MotionChange(Dog::Walk);
    d->moveX = 1;
    d->moveY = 1;
    d->moveTimer = 5;
    Step(20);
    EXPECT_LE(d->transform().localPosition.y, 60);
    EXPECT_LT(d->moveTimer, 2.01f);  // a new run was drawn at the bound
    // A walk to the left faces left.
    Hold();
    PutDog(0, 0);
    d->MotionChange(Dog::Walk);
    d->moveX = -1;
    d->moveY = 0;
    d->moveTimer = 5;
    Step(3);
    EXPECT_GT(d->transform().localScale.x, 0);
    EXPECT_LT(d->transform().localPosition.x, 0);
    // A head turn flips the facing every 0.4 s and stands still; its end is always a stop.
    Hold();
    d->MotionChange(Dog::Turn);
    d->turnTimer = 0.01f;
    d->turnType = 0;
    d->moveTimer = 1.0f;
    Step(2);
    EXPECT_LT(d->transform().localScale.x, 0);
    EXPECT_EQ(d->turnType, 1);
    Step(25);
    EXPECT_GT(d->transform().localScale.x, 0);
    EXPECT_EQ(d->turnType, 0);
    ASSERT_TRUE(StepUntil([&] { return d->dogMotionType != Dog::Turn; }, 60));
    EXPECT_EQ(d->dogMotionType, Dog::Stop);
    EXPECT_EQ(d->moveX, 0);
    EXPECT_EQ(d->moveY, 0);
}

TEST_F(DogCat, ADoubleTapDashesToThePointAndStopsAtTheArea) {
    Open();
    Dog* d = D();
    GameObject* area = d->gameObject()->Parent();
    auto world = [&](float x, float y) { return area->transform().TransformPoint({x, y, 0}); };
    PutDog(0, 0);
    // Two taps 0.4 s apart only arm the double tap again.
    Vector3 target = world(150, 40);
    d->DogDashButton(target.x, target.y, target.z);
    Step(24);
    d->DogDashButton(target.x, target.y, target.z);
    EXPECT_FALSE(d->dashFlg);
    // A second within 0.3 s dashes; it arrives after 2/3 s.
    Step(12);
    d->DogDashButton(target.x, target.y, target.z);
    EXPECT_TRUE(d->dashFlg);
    EXPECT_EQ(d->dogMotionType, Dog::Dash);
    Step();
    EXPECT_LT(d->transform().localScale.x, 0);
    Step(29);
    EXPECT_TRUE(d->dashFlg);
    Step(12);
    EXPECT_FALSE(d->dashFlg);
    EXPECT_EQ(d->dogMotionType, Dog::Stop);
    EXPECT_NEAR(d->transform().localPosition.x, 150, 0.5);
    EXPECT_NEAR(d->transform().localPosition.y, 40, 0.5);
    EXPECT_LT(d->transform().localScale.x, 0);  // faces the way it dashed

    // A dash toward a point outside the area ends on its bound.
    Hold();
    PutDog(0, 0);
    target = world(400, 0);
    d->doubleTapTimer = 0.2f;
    d->DogDashButton(target.x, target.y, target.z);
    Step(40);
    EXPECT_FALSE(d->dashFlg);
    Step();
    EXPECT_FLOAT_EQ(d->transform().localPosition.x, d->limitRightX);

    // A stroke during a dash stops it where the dog is.
    Hold();
    PutDog(0, 0);
    target = world(-100, 0);
    d->doubleTapTimer = 0.2f;
    d->DogDashButton(target.x, target.y, target.z);
    Step(10);
    const float x = d->transform().localPosition.x;
    d->strokeTimer = 0;
    d->StrokeButton();
    EXPECT_FALSE(d->dashFlg);
    EXPECT_EQ(d->dogMotionType, Dog::Stroke);
    Step(5);
    EXPECT_FLOAT_EQ(d->transform().localPosition.x, x);
}

TEST_F(DogCat, StrokesCountPastFullAffectionWithACooldownAndAnEffectThatEndsItself) {
    Open();
    Dog* d = D();
    UserSave::DogLove = 28000;
    const int strokes = UserSave::DogStroke;
    const int week = RankingManager::RankingDogStrokeWeek.Get(), day = RankingManager::RankingDogStrokeDaily.Get();
    d->strokeTimer = 0;
    d->StrokeButton();
    EXPECT_FLOAT_EQ(UserSave::DogLove, 28800 - 1.0f / 60 * 0);
    d->StrokeButton();  // within the 0.6 s cool-down
    Step(37);
    d->StrokeButton();
    EXPECT_LE(UserSave::DogLove, 28800);
    EXPECT_GT(UserSave::DogLove, 28799);
    EXPECT_EQ(UserSave::DogStroke, strokes + 2);
    EXPECT_EQ(RankingManager::RankingDogStrokeWeek.Get(), week + 2);
    EXPECT_EQ(RankingManager::RankingDogStrokeDaily.Get(), day + 2);
    EXPECT_TRUE(M()->strokeDown);
    EXPECT_EQ(CountByName("dogStrokeEffect"), 3);
    Step(70);
    EXPECT_EQ(CountByName("dogStrokeEffect"), 1);
}

TEST_F(DogCat, StrokingByDragOverTheDogUntilTheRelease) {
    Open();
    Dog* d = D();
    PutDog(40, 10);
    Step();
    using K = PointerEvent::Kind;
    const Vector3 at = d->transform().Position();
    auto screen = [](Vector3 w) {
        const Vector2 p = WorldToScreen(w);
        return Vector2{p.x / Engine::ScreenWidth(), p.y / Engine::ScreenHeight()};
    };
    const int strokes = UserSave::DogStroke;
    Vector2 p = screen(at);
    engine->InjectPointer({K::Press, p.x, p.y});
    Step();
    EXPECT_EQ(UserSave::DogStroke, strokes + 1);  // the press on the dog
    EXPECT_TRUE(M()->strokeDown);
    // Moves within 0.2 of the last stroke position never stroke; further ones do after the cool-down.
    M()->strokePosition = M()->mousePos;
    for (int i = 0; i < 40; ++i) {
        p = screen({at.x + 0.1f * std::sin(static_cast<float>(i)), at.y, at.z});
        engine->InjectPointer({K::Move, p.x, p.y});
        Step();
    }
    EXPECT_EQ(UserSave::DogStroke, strokes + 1);
    for (int i = 0; i < 40; ++i) {
        p = screen({at.x + (i % 2 == 0 ? 0.35f : -0.35f), at.y, at.z});
        engine->InjectPointer({K::Move, p.x, p.y});
        Step();
    }
    EXPECT_GE(UserSave::DogStroke, strokes + 2);
    // Outside the 0.7 radius: no strokes, but the gesture goes on.
    const int inside = UserSave::DogStroke;
    for (int i = 0; i < 60; ++i) {
        p = screen({at.x + (i % 2 == 0 ? 1.2f : 1.6f), at.y, at.z});
        engine->InjectPointer({K::Move, p.x, p.y});
        Step();
    }
    EXPECT_EQ(UserSave::DogStroke, inside);
    EXPECT_TRUE(M()->strokeDown);
    engine->InjectPointer({K::Release, p.x, p.y});
    Step();
    EXPECT_FALSE(M()->strokeDown);
}

TEST_F(DogCat, TheDogEatsFromTheBowlOnePortionPerMealAtMostEveryThirtySeconds) {
    Open();
    Dog* d = D();
    UserSave::NewUser2List[0].dog_food = 2;
    const Vector3 bowl = d->foodGameObject->transform().Position();
    d->transform().SetPosition({bowl.x + 0.2f, bowl.y, d->transform().Position().z});
    d->foodNextTimer = 0.01f;
    const int meals = FishAchieveManager::AchieveDogFood.Get();
    Step(2);
    EXPECT_EQ(d->dogMotionType, Dog::Food);
    EXPECT_EQ(FishAchieveManager::AchieveDogFood.Get(), meals + 1);
    EXPECT_EQ(UserSave::NewUser2List[0].dog_food, 2);  // counted when the meal ends
    Step(92);
    EXPECT_NE(d->dogMotionType, Dog::Food);
    EXPECT_EQ(UserSave::NewUser2List[0].dog_food, 1);
    // Held by the bowl for 28 s more: no second meal before 30 s.
    for (int i = 0; i < 60 * 27; ++i) {
        d->transform().SetPosition({bowl.x + 0.2f, bowl.y, d->transform().Position().z});
        Step();
        ASSERT_NE(d->dogMotionType, Dog::Food) << i;
    }
    ASSERT_TRUE(StepUntil([&] {
        d->transform().SetPosition({bowl.x + 0.2f, bowl.y, d->transform().Position().z});
        return d->dogMotionType == Dog::Food;
    }, 60 * 3));
}

TEST_F(DogCat, ExtraMotionsReachEveryLearnedOneAndRecordThemOnce) {
    Open();
    Dog* d = D();
    ASSERT_EQ(d->motionExList.size(), 19u);
    ASSERT_EQ(d->motionList.size(), 11u);
    EXPECT_EQ(d->motionList.back(), d->motionExList.back());
    // Only the first house: the extra motion shows the default and records nothing.
    EXPECT_EQ(Dog::OwnedExtraHouses(), 0);
    // Twenty upgrades owned: the draw reaches all eighteen learned motions.
    for (int k = 1; k <= 20; ++k) {
        Tbl_User_Items it;
        it.category_id = 6;
        it.item_id = 600 + k;
        UserSave::UserItemsList.push_back(it);
    }
    ASSERT_GE(MasterSave::MstDogHouseList.size(), 2u);
    std::vector<int> seen(19, 0);
    for (int i = 0; i < 3000; ++i) {
        d->dogMotionType = Dog::Stop;
        d->MoveChange();
        if (d->dogMotionType != Dog::EX) continue;
        for (size_t k = 0; k < d->motionExList.size(); ++k)
            if (d->motionList.back() == d->motionExList[k]) seen[k]++;
        EXPECT_TRUE(d->motionList.back()->ActiveSelf());
    }
    for (int k = 0; k < 18; ++k) EXPECT_GT(seen[static_cast<size_t>(k)], 0) << k;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(UserSave::UserNewDogPictureList[static_cast<size_t>(k)].motion_is_get,
                                           seen[static_cast<size_t>(k)]) << k;
    EXPECT_EQ(DavoRevoManager::NewNumber2List.size(), 18u);
}

TEST_F(DogCat, DogMotionMarksNewOnlyWithTheBookClosedAndSkipsMissingRows) {
    Open();
    auto& rows = UserSave::UserNewDogPictureList;
    ASSERT_EQ(rows.size(), 18u);
    M()->DogMotion(3);
    EXPECT_EQ(rows[3].motion_is_get, 1);
    EXPECT_FALSE(rows[3].motion_get_time.empty());
    EXPECT_EQ(DavoRevoManager::NewNumber2List, std::vector<int>{3});
    EXPECT_TRUE(M()->newFishEffect->ActiveSelf());
    EXPECT_EQ(Db("SELECT motion_is_get FROM tbl_new_dog_picture WHERE _id = 4"), 1);
    M()->DogMotion(3);
    EXPECT_EQ(rows[3].motion_is_get, 2);
    EXPECT_EQ(DavoRevoManager::NewNumber2List.size(), 1u);
    // The book open: counted, never marked.
    GameObject* book = GameObject::Create("PictureBook");
    M()->pictureBookManager = book;
    M()->DogMotion(5);
    EXPECT_EQ(rows[5].motion_is_get, 1);
    EXPECT_TRUE(rows[5].motion_get_time.empty());
    EXPECT_EQ(DavoRevoManager::NewNumber2List.size(), 1u);
    // Outside the rows: a log line and nothing recorded.
    for (int bad : {-1, 18, 40}) {
        M()->DogMotion(bad);
        EXPECT_TRUE(logs->Contains("no dog picture row " + std::to_string(bad))) << bad;
    }
    rows.resize(10);
    M()->DogMotion(12);
    EXPECT_TRUE(logs->Contains("no dog picture row 12"));
}

TEST_F(DogCat, DepthOrderPutsAllOfACreaturesPicturesAtItsFirstOnesDepth) {
    Open();
    PlaceFish({{2, 0}});
    C()->FirstSet(true, true);
    Step();
    const Dog* d = D();
    const Cat* c = C();
    const int dogDepth = d->motionSpriteList[0]->depth, catDepth = c->motionSpriteList[0]->depth;
    for (const auto& s : d->motionSpriteList) EXPECT_EQ(s->depth, dogDepth);
    for (const auto& s : c->motionSpriteList) EXPECT_EQ(s->depth, catDepth);
    // The cat at the top is further back than the dog on the bank.
    EXPECT_EQ(catDepth, 80);
    EXPECT_EQ(dogDepth, 81);
}

TEST_F(DogCat, DeveloperResetsEmptyTheAffectionAndTheNameWithNoShippedButton) {
    DavoRevoManager* m = Open();
#ifndef VQ_DEVELOPER_BUILD
    EXPECT_EQ(m->Methods()->Find("DogLoveReset"), nullptr);
    EXPECT_EQ(m->Methods()->Find("DogNameReset"), nullptr);
#endif
    for (auto* o : engine->AllObjects())
        for (auto* b : o->GetComponents<Button>()) {
            EXPECT_NE(b->methodName, "DogLoveReset");
            EXPECT_NE(b->methodName, "DogNameReset");
        }
    m->DogLoveReset();
    EXPECT_EQ(UserSave::DogLove, 0);
    m->DogNameReset();
    DavoRevoManager* n = AfterReload(m);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(DavoRevoManager::TutorialFlg);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_dog WHERE dog_name = ''"), 1);
}

} // namespace
