// The pond end to end in process: eggs, food and growth, catching by tap and by swipe, the
// aquarium transfer, saving and the catch-up of a reload, pause and resume, bought slots.
#include "pond/PondFixture.h"

using namespace Platform;

namespace {

// Adds to the pond fixture the helpers for playing: laying eggs with the real button, looking up
// coins and sweeping a finger over fish. The tests then compare three views of the pond: the live
// fish, the UserSave values in memory and the rows in the database.
class PondLoop : public vqtest::PondTest {
protected:
    // The pond with a laid egg in every slot.
    DavoRevoManager* PondWithEggs() {
        DavoRevoManager* m = OpenPond();
        Click("fishEggButton");
        return m;
    }
    int Coins() const { return UserSave::StatusCoin; }
    // Works for a caught fish too, because a catch leaves kindNumber in place.
    int CoinOf(const Fish* f) const { return MasterSave::LoadSelectFishMst(f->kindNumber).coin; }
    // One press, then moves over each fish in turn, then the release.
    void SweepOver(const std::vector<Fish*>& fish) {
        using K = PointerEvent::Kind;
        // The press lands on the water at the pond's left edge.
        engine->InjectPointer({K::Press, 0.02f, 0.54f});
        // One frame after each pointer event, so the press, every move and the release are handled
        // in separate frames.
        Step();
        Vector2 last{0.02f, 0.54f};
        for (Fish* f : fish) {
            // The list was taken before the sweep began; a fish scooped on the way to another one
            // is already hidden.
            if (!f->gameObject()->ActiveSelf()) continue;
            // Aimed afresh at every step: the fish swims on while the finger moves.
            Vector2 p = ScreenPoint(f->gameObject());
            for (int i = 1; i <= 3; ++i) {
                p = ScreenPoint(f->gameObject());
                const float t = static_cast<float>(i) / 3;
                // Goes a third of the way further at each step. From x 0.02 to a fish resting at
                // 0.50 the finger passes 0.18 and 0.34 and then lands on it.
                engine->InjectPointer({K::Move, last.x + (p.x - last.x) * t, last.y + (p.y - last.y) * t});
                Step();
            }
            // A fish that another one covered at its centre is passed over again in the same swipe.
            for (int extra = 0; extra < 6 && f->gameObject()->ActiveSelf() && f->fishGrowth == 3; ++extra) {
                p = ScreenPoint(f->gameObject());
                // Shifts x by 0, 0.004 and 0.008 in turn, so the finger keeps moving even over a
                // fish that stands still.
                engine->InjectPointer({K::Move, p.x + 0.004f * static_cast<float>(extra % 3), p.y});
                Step();
            }
            // The next fish is approached from here, which keeps the swipe one continuous path.
            last = p;
        }
        engine->InjectPointer({K::Release, last.x, last.y});
        Step();
    }
};

TEST_F(PondLoop, AFreshPondHasFifteenEmptySlotsAndTheEggButtonLaysAnEggInEach) {
    DavoRevoManager* m = OpenPond();
    // Empty slots exist as hidden fish objects, so Fishes() has 15 entries while Shown() has none.
    ASSERT_EQ(Fishes().size(), 15u);
    EXPECT_TRUE(Shown().empty());
    Step();
    EXPECT_TRUE(m->fishEggButton->ActiveSelf());
    Click("fishEggButton");
    ASSERT_EQ(Shown().size(), 15u);
    for (Fish* f : Shown()) {
        EXPECT_EQ(f->fishGrowth, 0);
        EXPECT_GE(f->kindNumber, 200);
        // Kind numbers are the lottery's kinds plus 199, so 201 is the spoiled kind 2 that a
        // normal egg never gets.
        EXPECT_NE(f->kindNumber, 201);
        EXPECT_EQ(f->uiSprite->spriteName, "egg");
    }
    EXPECT_FALSE(m->fishEggButton->ActiveSelf());
    // A second press finds no empty slot.
    std::vector<int> kinds;
    for (Fish* f : Shown()) kinds.push_back(f->kindNumber);
    m->EggGenerateButton();
    // Shown() is sorted by slot number, so the same index is the same slot before and after the
    // press.
    for (size_t i = 0; i < Shown().size(); ++i) EXPECT_EQ(Shown()[i]->kindNumber, kinds[i]);
}

TEST_F(PondLoop, FishGrowOnlyWhileTheFoodLastsAndFeedingResumesIt) {
    PondWithEggs();
    // Food is counted in seconds: 20 units feed the pond for 20 seconds.
    UserSave::StatusFishFoodGauge = 20;
    std::vector<float> before;
    for (Fish* f : Shown()) before.push_back(f->growthRestTime);
    // Thirty seconds of frames, ten more than the food lasts. Growth must stop at 20 seconds, not
    // go on to 30.
    Step(60 * 30);
    EXPECT_EQ(UserSave::StatusFishFoodGauge, 0);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(before[i] - Shown()[i]->growthRestTime, 20, 0.1f);
        EXPECT_EQ(Shown()[i]->fishGrowth, 1);
        EXPECT_EQ(Shown()[i]->uiSprite->spriteName.rfind("fish0_", 0), 0u);
    }
    // The gauge is at 0 now, so another 600 frames must not change the remaining time at all.
    const float held = Shown()[0]->growthRestTime;
    Step(600);
    EXPECT_FLOAT_EQ(Shown()[0]->growthRestTime, held);

    Click("FishFoodDialogOpen");
    EXPECT_TRUE(Obj("fishFoodDialog")->ActiveSelf());
    Click("FishFoodSetButton1");
    EXPECT_FLOAT_EQ(UserSave::StatusFishFoodGaugeMax, 3600);
    Step(60);
    // Sixty frames are about one second of growth; 0.9 leaves room for the frames spent on the
    // taps and for rounding.
    EXPECT_LT(Shown()[0]->growthRestTime, held - 0.9f);
    EXPECT_EQ(UserSave::StatusFishFoodType, 1);
}

TEST_F(PondLoop, ATapScoopsOneAdultForItsCoinsAndTheCatchIsSavedAtOnce) {
    PondWithEggs();
    GrowAllAdults();
    for (Fish* f : Shown()) ASSERT_EQ(f->fishGrowth, 3);
    const int coins = Coins();
    // The fish on top at a fish's centre takes the tap.
    Fish* first = Shown()[0];
    const Vector2 p = ScreenPoint(first->gameObject());
    // ScreenPoint gives fractions of the screen while the hit test takes pixels, hence the
    // scaling. It is asked before the tap, since fish overlap and the one on top may not be the
    // first.
    GameObject* hit = FindPointerTarget(*engine, p.x * Engine::ScreenWidth(), p.y * Engine::ScreenHeight());
    ASSERT_TRUE(hit && hit->GetComponent<Fish>());
    Fish* target = hit->GetComponent<Fish>();
    const int kind = target->kindNumber;
    TapObject(first->gameObject());
    EXPECT_EQ(Shown().size(), 14u);
    // -1 marks an emptied slot; the object stays and is only hidden, so target can still be read.
    EXPECT_EQ(target->fishGrowth, -1);
    EXPECT_EQ(Coins(), coins + CoinOf(target));
    EXPECT_EQ(RankingManager::RankingFishCatchDaily.Get(), 1);
    EXPECT_EQ(RankingManager::RankingFishCatchWeek.Get(), 1);
    ASSERT_EQ(DavoRevoManager::NewNumberList.size(), 1u);
    EXPECT_TRUE(M()->newFishEffect->ActiveSelf());
    // Written at once: the slot, the count and the coins.
    EXPECT_EQ(Db("SELECT sheard_flag FROM tbl_user_sheep WHERE _id = " + std::to_string(target->fishNumber)), -1);
    // Rows of tbl_user_wool are numbered from 1 by kind: kind 203 is row 4.
    EXPECT_EQ(Db("SELECT sheard_count FROM tbl_user_wool WHERE _id = " + std::to_string(kind - 199)), 1);
    EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user"), Coins());
    // A second catch of the kind is not new.
    for (Fish* f : Shown())
        if (f->kindNumber == kind) {
            // Called directly, so overlapping fish cannot divert the catch. If no other fish
            // shares the kind, nothing is caught and the list keeps its one entry.
            M()->FishCatch(0, 0, f);
            break;
        }
    EXPECT_LE(DavoRevoManager::NewNumberList.size(), 1u);
}

TEST_F(PondLoop, OneSwipeScoopsEveryAdultAndLeavesYoungFishAlone) {
    PondWithEggs();
    GrowAllAdults();
    Fish* young = Shown()[3];
    young->fishGrowth = 1;
    // A full growth time keeps the fish from becoming an adult while the sweep runs.
    young->growthRestTime = young->growthMaxTime;
    young->ImageSet();
    // Off in a corner: drawn in front, a young fish takes the touch of any adult it covers.
    young->transform().localPosition = {-165, 110, 0};
    // Added up before the sweep, because Shown() no longer lists the fish once they are caught.
    int expected = Coins();
    for (Fish* f : Shown())
        if (f != young) expected += CoinOf(f);
    // Fourteen catches also clear the first tier of the all-kinds quest: 100 coins.
    expected += 100;
    // The young fish is in the list too, so the finger really passes over it; only its growth
    // stage protects it.
    SweepOver(Shown());
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], young);
    EXPECT_EQ(Coins(), expected);
    EXPECT_FALSE(DavoRevoManager::TapFlg);
    // Flushes the state to the database before the rows are counted.
    M()->Save();
    EXPECT_EQ(UserSave::TotalFishShear, 14);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = -1"), 14);
}

TEST_F(PondLoop, ASpecialFishGoesToTheFirstFreeAquariumPlaceOrWaitsWhenItIsFull) {
    // Opens the aquarium; with status 0 no fish could be special.
    UserSave::TutorialAquariumStatus.Set(1);
    PondWithEggs();
    GrowAllAdults();
    Fish* f = Shown()[0];
    f->special = 1;
    const int coins = Coins();
    const int kind = f->kindNumber;
    M()->FishCatch(0, 0, f);
    EXPECT_EQ(f->fishGrowth, -1);
    // A special fish is moved, not sold: no coins are paid and, as checked below, its catch count
    // stays 0.
    EXPECT_EQ(Coins(), coins);
    // In this table 0 marks a taken place and -1 a free one.
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_aquarium_fish WHERE sheard_flag = 0"), 1);
    EXPECT_EQ(Db("SELECT type_id FROM tbl_aquarium_fish WHERE _id = 1"), kind);
    const int rank = Db("SELECT rank FROM tbl_aquarium_fish WHERE _id = 1");
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, 4);
    EXPECT_EQ(Db("SELECT food_max FROM tbl_aquarium_fish WHERE _id = 1"), 5);
    EXPECT_EQ(Db("SELECT aquarium_count FROM tbl_new_fish_picture WHERE _id = " + std::to_string(kind - 199)), 1);
    EXPECT_EQ(Db("SELECT sheard_count FROM tbl_user_wool WHERE _id = " + std::to_string(kind - 199)), 0);
    EXPECT_EQ(UserSave::AquariumSort.Get(), 1);
    EXPECT_TRUE(M()->aquariumSendMessage->ActiveSelf());

    // A full aquarium refuses: the fish stays as it was.
    for (auto& row : UserSave::UserAquariumFishList) row.sheard_flag = 0;
    // The first fish is hidden by now, so this is a different adult.
    Fish* g = Shown()[0];
    g->special = 1;
    M()->FishCatch(0, 0, g);
    // The refusal leaves the slot untouched, so the fish can be caught later when there is a
    // place.
    EXPECT_EQ(g->fishGrowth, 3);
    EXPECT_TRUE(g->gameObject()->ActiveSelf());
    EXPECT_TRUE(M()->aquariumMaxMessage->ActiveSelf());
}

TEST_F(PondLoop, AReloadCatchesUpGrowthOnlyAsFarAsTheFoodLasted) {
    struct Case {
        float food;
        float rest;
        double away;
        int wantRest;  // whole seconds, as saved
        int wantStage;
    };
    // Growth while away is the smaller of food and time away. With 300 food and 1000 seconds away,
    // 500 falls by 300 to 200; with 2000 food it falls by the full 1000 to -500, which makes an
    // adult.
    const Case cases[] = {
        {300, 500, 1000, 200, 2},  // hatched and past half its growth
        {2000, 500, 1000, -500, 3},
    };
    for (const Case& c : cases) {
        DavoRevoManager* m = PondWithEggs();
        for (Fish* f : Shown()) {
            f->growthRestTime = c.rest;
            // Sets where the stages change: half of 850 is 425, so a fish with 200 left is past
            // the middle and in stage 2.
            f->growthMaxTime = 850;
        }
        UserSave::StatusFishFoodGauge = c.food;
        // The save has to come before the clock moves, as the time away is counted from it.
        m->Save();
        AdvanceClock(c.away);
        engine->LoadScene(GameScene::Game);
        // The load is carried out in a later frame and frees m, so only the returned controller
        // may be used from here on.
        DavoRevoManager* again = AfterReload(m);
        ASSERT_NE(again, nullptr);
        Step();  // the restored fish's first frame
        ASSERT_EQ(Shown().size(), 15u);
        for (Fish* f : Shown()) {
            EXPECT_NEAR(f->growthRestTime, static_cast<float>(c.wantRest), 1.0f) << c.food;
            EXPECT_EQ(f->fishGrowth, c.wantStage) << c.food;
        }
        // The gauge pays for the same time but never drops below 0: 300 - 1000 gives 0, and 2000 -
        // 1000 leaves 1000.
        EXPECT_NEAR(UserSave::StatusFishFoodGauge, std::max(0.0, c.food - c.away), 1.0) << c.food;
        for (Fish* f : Shown()) M()->FishCatch(0, 0, f);  // empty the pond for the next case
        for (Fish* f : Fishes()) f->gameObject()->SetActive(false);
    }
}

TEST_F(PondLoop, PauseSavesAndEveryResumeReloadsExceptShortOutsideTrips) {
    struct Case {
        const char* what;
        bool video, rate, billing, tutorial;
        double away;
        bool reload;
    };
    // An outside trip is forgiven up to and including 600 seconds. Without a flag even 5 seconds
    // cause a reload, while the running tutorial prevents one however long the pause was.
    const Case cases[] = {
        {"plain", false, false, false, false, 5, true},
        {"video 600 s", true, false, false, false, 600, false},
        {"video 601 s", true, false, false, false, 601, true},
        {"store page 30 s", false, true, false, false, 30, false},
        {"purchase 700 s", false, false, true, false, 700, true},
        {"aquarium tutorial", false, false, false, true, 5000, false},
    };
    for (const Case& c : cases) {
        // The reference turns empty when the scene's controller is destroyed, which is how a
        // reload is recognised below.
        Ref<DavoRevoManager> alive(OpenPond());
        Step();
        engine->Pause(true);
        EXPECT_FALSE(UserSave::PauseTime.Get().empty()) << c.what;
        // Set while paused, since the resume both reads and clears these flags.
        DavoRevoManager::VideoFlg = c.video;
        DavoRevoManager::RateSelectFlg = c.rate;
        DavoRevoManager::BillingFlg = c.billing;
        TutorialAquarium::TutorialAruariumFlg = c.tutorial;
        AdvanceClock(c.away);
        engine->Pause(false);
        EXPECT_FALSE(DavoRevoManager::VideoFlg) << c.what;
        EXPECT_FALSE(DavoRevoManager::RateSelectFlg) << c.what;
        EXPECT_FALSE(DavoRevoManager::BillingFlg) << c.what;
        // Gives a requested reload the frames it needs to replace the controller.
        Step(3);
        EXPECT_EQ(!alive, c.reload) << c.what;
        // The resume clears the other three flags but not this one, which would keep the next case
        // from reloading.
        TutorialAquarium::TutorialAruariumFlg = false;
    }
}

TEST_F(PondLoop, TheReviewRewardSurvivesTheReloadThatFollows) {
    DavoRevoManager* m = OpenPond();
    const int haste = UserSave::StatusConsumeItemHasteGrowthHave;
    engine->Pause(true);
    DavoRevoManager::RateSelectFlg = true;
    // Longer than the 600 seconds that are forgiven, so the resume must reload. The reward has to
    // be stored before that, or loading the old state would undo it.
    AdvanceClock(700);
    engine->Pause(false);
    ASSERT_NE(AfterReload(m), nullptr);
    EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave, haste + 1);
}

TEST_F(PondLoop, ASlotPackAddsThreeEggsInAFrameThatEndsEarly) {
    DavoRevoManager* m = PondWithEggs();
    Step();
    EXPECT_EQ(m->fishPlusUILabel->text, "(15→18)");
    // Both play times are noted because the frame that adds the eggs ends before it counts its own
    // time.
    const float play = UserSave::StatusPlayTime;
    const float total = UserSave::NewTotalPlayTimeNow;
    m->TestFishPlusBuy();
    // The purchase only raises a flag; this frame lays the eggs, clears the flag and stops there.
    Step();
    EXPECT_TRUE(m->lastFrameCutShort);
    EXPECT_FALSE(DavoRevoManager::FishAddGenerateFlg);
    EXPECT_FLOAT_EQ(UserSave::StatusPlayTime, play);
    EXPECT_FLOAT_EQ(UserSave::NewTotalPlayTimeNow, total);
    ASSERT_EQ(Fishes().size(), 18u);
    for (int slot = 16; slot <= 18; ++slot) {
        // Slots count from 1 and the sorted list from 0, so slot 16 is at index 15.
        Fish* f = Fishes()[static_cast<size_t>(slot - 1)];
        EXPECT_EQ(f->fishNumber, slot);
        EXPECT_EQ(f->fishGrowth, 0);
        EXPECT_EQ(f->kindNumber, 200);
        EXPECT_TRUE(f->gameObject()->ActiveSelf());
    }
    // The label is brought up to date only by the next full frame.
    Step();
    EXPECT_EQ(m->fishPlusUILabel->text, "(18→21)");
    m->TestFishPlusBuy();
    Step();
    m->TestFishPlusBuy();
    // Two frames: the first is cut short by adding the eggs, the second refreshes the label and
    // hides the button.
    Step(2);
    EXPECT_EQ(Fishes().size(), 24u);
    EXPECT_EQ(m->fishPlusUILabel->text, "(MAX)");
    EXPECT_FALSE(m->fishPlusButton->ActiveSelf());
    m->TestFishPlusBuy();  // no fourth pack
    EXPECT_EQ(UserSave::StatusFishMaxBuy, 3);
    EXPECT_FALSE(DavoRevoManager::FishAddGenerateFlg);
    // Saved and loaded again to show that the bought slots outlast the scene: 15 + 3 * 3 = 24.
    m->Save();
    engine->LoadScene(GameScene::Game);
    ASSERT_NE(AfterReload(m), nullptr);
    EXPECT_EQ(Fishes().size(), 24u);
}

TEST_F(PondLoop, TheResetSavesBeforeItReloads) {
    DavoRevoManager* m = PondWithEggs();
    GrowAllAdults();
    Fish* f = Shown()[0];
    // Kept as a number, because the reload destroys the fish that f points to.
    const int slot = f->fishNumber;
    m->FishCatch(0, 0, f);
    UserSave::StatusFishFoodGauge = 1234;  // in memory only, until a save
    const int coins = Coins();
    m->ResetButton();
    ASSERT_NE(AfterReload(m), nullptr);
    EXPECT_EQ(Coins(), coins);
    // The tolerance covers the food eaten in the few frames around the reload.
    EXPECT_NEAR(UserSave::StatusFishFoodGauge, 1234, 1);
    EXPECT_FALSE(Fishes()[static_cast<size_t>(slot - 1)]->gameObject()->ActiveSelf());
    EXPECT_EQ(Shown().size(), 14u);
}

TEST_F(PondLoop, QuitSaves) {
    PondWithEggs();
    engine->Quit();
    // A laid egg is stored as 0 and an emptied slot as -1, so 15 rows with 0 are the whole pond as
    // it was at the quit.
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep WHERE sheard_flag = 0"), 15);
}

} // namespace
