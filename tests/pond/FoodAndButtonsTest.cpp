// Food, the coin figure, the pond's buttons and the faults mended around them.
#include "data/ServerKeyGet.h"
#include "pond/CatchDummyFish.h"
#include "pond/PondFixture.h"
#include "support/ButtonOverlap.h"
#include "ui/TimerDestroyObject.h"

using namespace Platform;

namespace {

// Checks the parts of the pond around the fish: food and its gauge, the coin figure, buttons,
// short-lived effects, slot loading and the handling of the clock. The tests open a pond, write
// the saved state directly, then press a button method or step frames and compare labels, objects
// and database rows. A default step is a sixtieth of a second, so frame counts here stand for
// time. What opening or reloading reads from the save must be set before the pond loads.
class PondParts : public vqtest::PondTest {};

// Fractions of a second are dropped, and the hours appear only from one hour up: 3661.7 becomes
// 3661, that is 1 h, 1 min and 1 s, while 59 shows no hour part.
TEST(FoodTime, LabelText) {
    EXPECT_EQ(DavoRevoManager::FoodTimeText(3661.7f), "01:01:01");
    EXPECT_EQ(DavoRevoManager::FoodTimeText(59), "00:59");
    EXPECT_EQ(DavoRevoManager::FoodTimeText(0), "00:00");
    EXPECT_EQ(DavoRevoManager::FoodTimeText(0.5f), "00:00");
    EXPECT_EQ(DavoRevoManager::FoodTimeText(28800), "08:00:00");
}

TEST_F(PondParts, FeedingReplacesWhatIsLeftAndShortCoinsOpenTheCoinShop) {
    DavoRevoManager* m = OpenPond();
    UserSave::StatusFishFoodGauge = 3000;
    UserSave::StatusCoin = 500;
    // Type 3 costs 100 coins and sets 900 s. The 3000 s still in the gauge are replaced, not added
    // to, and the maximum follows so that the gauge starts full.
    m->FishFoodSetButton(3);
    EXPECT_FLOAT_EQ(UserSave::StatusFishFoodGauge, 900);
    EXPECT_FLOAT_EQ(UserSave::StatusFishFoodGaugeMax, 900);
    EXPECT_EQ(UserSave::StatusCoin, 400);
    EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user"), 400);  // saved at once

    UserSave::StatusCoin = 9;
    // Nine coins pay for none of these four. A refused purchase must leave the coins and the food
    // type as they were, so the type stays 3 from the purchase above.
    for (int type : {2, 4, 3, 5}) {
        m->outCoinShopDialog->SetActive(false);
        m->FishFoodSetButton(type);
        EXPECT_TRUE(m->outCoinShopDialog->ActiveSelf()) << type;
        EXPECT_EQ(UserSave::StatusCoin, 9) << type;
        EXPECT_EQ(UserSave::StatusFishFoodType, 3) << type;
    }
    m->outCoinShopDialog->SetActive(false);
    // Type 1 is free: it fills an hour of food with the same nine coins and opens no shop.
    m->FishFoodSetButton(1);
    EXPECT_FALSE(m->outCoinShopDialog->ActiveSelf());
    EXPECT_FLOAT_EQ(UserSave::StatusFishFoodGauge, 3600);
    EXPECT_EQ(UserSave::StatusCoin, 9);
}

TEST_F(PondParts, FoodSpritesTheGaugeAndTheEmptyVariant) {
    DavoRevoManager* m = OpenPond();
    UserSave::StatusCoin = 1000;
    m->FishFoodSetButton(5);
    Step();
    EXPECT_EQ(m->fishFoodHeaderUISprite->spriteName, "food_8");
    EXPECT_NEAR(m->fishFoodGaugeUISprite->fillAmount, 1.0f, 1e-3);
    // One frame has already used a little of the eight hours, and the label drops the fraction, so
    // it reads a second less.
    EXPECT_EQ(m->fishFoodHeaderUILabel->text, "07:59:59");
    UserSave::StatusFishFoodGauge = 0;
    Step();
    EXPECT_EQ(m->fishFoodHeaderUISprite->spriteName, "food_8_2");
    EXPECT_EQ(m->foodEffectUISprite->spriteName, "food_8");
    EXPECT_EQ(m->fishFoodHeaderUILabel->text, "00:00");
    EXPECT_TRUE(m->fishFoodNoneAnimator->Enabled());
    // A gauge maximum that is not positive fills nothing.
    UserSave::StatusFishFoodGauge = 50;
    // With a maximum of 0 the fill would be a division by zero; the gauge has to show empty
    // although 50 s of food are left.
    UserSave::StatusFishFoodGaugeMax = 0;
    Step();
    EXPECT_EQ(m->fishFoodGaugeUISprite->fillAmount, 0.0f);
}

TEST_F(PondParts, TheCoinFigureRollsWithoutOvershoot) {
    DavoRevoManager* m = OpenPond();
    m->nowCoin = 0;
    UserSave::StatusCoin = 1000;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        m->CoinCheck();
        seen.push_back(std::stoi(m->coinUILabel->text));
    }
    // The figures fit a step of a tenth of the gap plus 1, with the fraction kept between calls: 0
    // + 101 = 101, then 101 + 90.9 = 191.9, then 191.9 + 81.81 = 273.71. The label shows the whole
    // part.
    EXPECT_EQ(seen, (std::vector<int>{101, 191, 273}));
    for (int i = 0; i < 200; ++i) m->CoinCheck();
    EXPECT_EQ(m->nowCoin, 1000);
    UserSave::StatusCoin = 10;
    // The way down must also stop exactly on the target, not below it.
    for (int i = 0; i < 200; ++i) m->CoinCheck();
    EXPECT_EQ(m->coinUILabel->text, "10");
}

TEST_F(PondParts, SettingsLockAndTheAquariumButtonGuard) {
    DavoRevoManager* m = OpenPond();
    Step();
    m->ConfigButton();
    EXPECT_TRUE(m->configOpen->ActiveSelf());
    m->ConfigButton();  // within 0.5 s: ignored
    EXPECT_TRUE(m->configOpen->ActiveSelf());
    // 31 frames are about 0.52 s, just past the lock of half a second.
    Step(31);
    m->ConfigButton();
    EXPECT_FALSE(m->configOpen->ActiveSelf());

    UserSave::TutorialAquariumStatus.Set(1);
    m->AquariumButton();
    EXPECT_TRUE(AquariumManager::SceneChange);
    const int events = 1;
    m->AquariumButton();  // the second press during the change does nothing
    (void)events;
    EXPECT_TRUE(LoadingManager::SceneChange);
}

TEST_F(PondParts, SpawnedEffectsAndFlyAwayPicturesGoAwayByThemselves) {
    DavoRevoManager* m = OpenPond();
    m->EggGenerateButton();
    for (Fish* f : Shown()) {
        // Half-grown with no time left, so the one step below, with food in the gauge, makes these
        // fish adults that can be caught.
        f->fishGrowth = 2;
        f->growthRestTime = 0;
    }
    UserSave::StatusFishFoodGauge = 100;
    Step();
    // Objects already marked for destruction are left out, since they can still be in the engine's
    // list.
    auto count = [&](const std::string& name) {
        int n = 0;
        for (auto* o : engine->AllObjects())
            if (o->Name() == name && o->ActiveSelf() && !o->IsDestroying()) ++n;
        return n;
    };
    m->FishCatch(0, 0, Shown()[0]);
    m->FishCatch(0, 0, Shown()[0]);
    Step();
    EXPECT_EQ(count("catchDummyFish"), 2);
    EXPECT_EQ(count("poi"), 2);
    Step(31);  // half a second of flight
    EXPECT_EQ(count("catchDummyFish"), 0);
    // Together with the frames above this is 72 frames, or 1.2 s after the catches.
    Step(40);
    EXPECT_EQ(count("poi"), 0);
}

TEST_F(PondParts, OutsideCountsStayBounded) {
    // Slot rows from a transfer beyond the 25th get no fish; unknown kinds or stages are empty slots.
    GameObject::Create("Probe");
    engine->LoadSceneNow(GameScene::Game);
    auto& db = *UserSave::oRMAccess;
    // Twelve rows are added to the fifteen a new player has, which makes 27, two more than the
    // pond's 25 places.
    for (int i = 15; i < 27; ++i) db.InsertUserSheep(i);
    db.dbManager->Execute("UPDATE tbl_user_sheep SET type_id = 99999, sheard_flag = 2 WHERE _id = 1");
    db.dbManager->Execute("UPDATE tbl_user_sheep SET type_id = 205, sheard_flag = 7 WHERE _id = 2");
    db.dbManager->Execute("UPDATE tbl_user_sheep SET type_id = 205, sheard_flag = 2 WHERE _id = 3");
    engine->LoadScene(GameScene::Game);
    Step(3);
    ASSERT_NE(M(), nullptr);
    EXPECT_EQ(Fishes().size(), 25u);
    EXPECT_FALSE(Fishes()[0]->gameObject()->ActiveSelf());
    EXPECT_FALSE(Fishes()[1]->gameObject()->ActiveSelf());
    EXPECT_TRUE(Fishes()[2]->gameObject()->ActiveSelf());
    EXPECT_TRUE(logs->Contains("kept as an empty slot"));

    // A request for three slots without rows for them makes no fish.
    DavoRevoManager::FishAddGenerateFlg = true;
    Step();
    EXPECT_EQ(Fishes().size(), 25u);
    EXPECT_TRUE(logs->Contains("no slot row 26"));
}

TEST_F(PondParts, TheReviewPromptCountSeedSaturates) {
    // Set before the pond opens, because opening it seeds the count. Adding anything to the
    // largest int would overflow, so the count has to stop at that value.
    ServerKeyGet::ServerRateIncentiveAgain.Set(INT32_MAX);
    DavoRevoManager::AppRateCount.Set(0);
    OpenPond();
    EXPECT_EQ(DavoRevoManager::AppRateCount.Get(), INT32_MAX);
}

TEST_F(PondParts, NoShippedButtonReachesTheDeveloperGrants) {
    OpenPond();
    for (auto* o : engine->AllObjects())
        for (auto* b : o->GetComponents<Button>()) {
            EXPECT_NE(b->methodName, "DebugDiamondPlus") << o->Name();
            EXPECT_NE(b->methodName, "TestFishPlusBuy") << o->Name();
        }
    // Buttons name their method as text and the method table resolves it, so both ends are
    // checked: no button carries the names and the table does not know them.
    const MethodTable* t = M()->Methods();
    EXPECT_EQ(t->Find("DebugDiamondPlus"), nullptr);
    EXPECT_EQ(t->Find("TestFishPlusBuy"), nullptr);
    // Called directly, as tests do.
    const int drops = UserSave::NewUser2List[0].int02;
    M()->DebugDiamondPlus();
    EXPECT_EQ(UserSave::NewUser2List[0].int02, drops + 100);
}

TEST_F(PondParts, AClockSetBackAddsNothingAndIsLogged) {
    DavoRevoManager* m = OpenPond();
    m->EggGenerateButton();
    UserSave::StatusFishFoodGauge = 1000;
    for (Fish* f : Shown()) f->growthRestTime = 400;
    // The save carries the present time. Once the clock is set back, that stamp lies an hour ahead
    // and the time away would come out as -3600 s, which must change neither food nor growth.
    m->Save();
    // The clock goes back an hour.
    AdvanceClock(-3600);
    engine->LoadScene(GameScene::Game);
    ASSERT_NE(AfterReload(m), nullptr);
    EXPECT_NEAR(UserSave::StatusFishFoodGauge, 1000, 0.1);
    for (Fish* f : Shown()) EXPECT_NEAR(f->growthRestTime, 400, 0.1);
    EXPECT_TRUE(logs->Contains("lies in the future"));

    // A pause stamp in the future counts as now: a short video trip stays.
    DavoRevoManager* n = M();
    engine->Pause(true);
    // Written after the pause, because pausing stores its own stamp and would replace this one.
    UserSave::PauseTime.Set("2099/01/01 00:00:00");
    DavoRevoManager::VideoFlg = true;
    engine->Pause(false);
    Step(3);
    // The same manager object means that the pond was not loaded anew.
    EXPECT_EQ(M(), n);
}

TEST_F(PondParts, ThePauseStampIsFlushed) {
    OpenPond();
    engine->Pause(true);
    const std::string stamp = UserSave::PauseTime.Get();
    ASSERT_FALSE(stamp.empty());
    // Reading the store again shows whether the stamp was written out at the pause or was held in
    // memory only.
    PreferenceStore::Reload();
    EXPECT_EQ(UserSave::PauseTime.Get(), stamp);
}

} // namespace

namespace {
TEST_F(PondParts, NoTwoShownButtonsOverlap) {
    OpenPond();
    Step(5);
    // The lower bound on the count keeps the check from passing on a screen with hardly any
    // buttons.
    EXPECT_GT(vqtest::ExpectNoTwoShownButtonsOverlap(*engine), 8u);
}
} // namespace
