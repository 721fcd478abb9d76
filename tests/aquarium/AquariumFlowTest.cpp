// The aquarium end to end: a fish from the pond grows while away, is fed, finished, listed,
// sold by the tick and collected; what reaches the database after each step.
#include "AquariumFixture.h"

#include "aquarium/SellDialogResult.h"
#include "aquarium/StatusDialogNormanl.h"
#include "platform/SdlRenderer.h"

using namespace Platform;

namespace {

class AquariumFlow : public vqtest::AquariumTest {
protected:
    void SetUp() override {
        AquariumTest::SetUp();
        EnterAquarium();  // the first visit creates the rows
    }
    AquariumFish* FishAt(int slot) { return Manager()->aquariumFishList[static_cast<size_t>(slot - 1)].Get(); }
};

TEST_F(AquariumFlow, FishFromThePondGrowsIsFedFinishedListedSoldAndCollected) {
    SeedFish(1, 200, 1000, 1200, 4, 1, 300);
    SetCurrency(10, 500, 0);
    Db().Execute("UPDATE tbl_user SET user_current_coin = 1000");
    EnterAquarium();
    AquariumFish* fish = FishAt(1);
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(fish->gameObject()->ActiveSelf());
    EXPECT_NEAR(fish->growthRestTime, 700, 1);  // five minutes away

    ASSERT_TRUE(Tap("Status Button"));
    ASSERT_NE(engine->Find("Status Panel"), nullptr);
    ASSERT_TRUE(Tap("Status Fish 1"));
    auto* dialog = Named<StatusDialogNormanl>("Status Dialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->aquariumFish.Get(), fish);

    // Silver-fish food: a fifth of the requirement per feeding; five fill the C gauge.
    for (int i = 0; i < 5; ++i) {
        dialog->FoodButton(0);
        Step();
    }
    EXPECT_EQ(fish->rank, 3);
    EXPECT_EQ(Currency().status_asset2, 400);
    EXPECT_EQ(Int("SELECT status_asset2 FROM tbl_new_user_2"), 400);
    EXPECT_EQ(Int("SELECT rank FROM tbl_aquarium_fish WHERE _id = 1"), 3);

    // Finishing for golden fish: 700 / 1200 x 5 = 2.9, two golden fish.
    ASSERT_TRUE(Tap("Time Button"));
    ASSERT_NE(engine->Find("Short Dialog"), nullptr);
    ASSERT_TRUE(Tap("Asset Button"));
    EXPECT_EQ(fish->fishGrowth, 1);
    EXPECT_EQ(Currency().status_asset1, 8);
    EXPECT_EQ(Int("SELECT status_asset1 FROM tbl_new_user_2"), 8);
    EXPECT_EQ(Int("SELECT sheard_flag FROM tbl_aquarium_fish WHERE _id = 1"), 1);

    // Listing: the fish leaves the tank and its stall row is on sale, both stored.
    ASSERT_NE(engine->Find("Timer Short OK"), nullptr);
    ASSERT_TRUE(Tap("OK"));
    ASSERT_TRUE(Tap("Sell Button"));
    ASSERT_NE(engine->Find("Send Dialog"), nullptr);
    ASSERT_TRUE(Tap("Yes"));
    ASSERT_EQ(UserSave::UserAquariumSellList[0].status, 0);
    EXPECT_EQ(UserSave::UserAquariumSellList[0].time_to_sell, 1800);
    EXPECT_EQ(UserSave::UserAquariumSellList[0].rank, 3);
    EXPECT_EQ(fish->fishGrowth, -1);
    EXPECT_FALSE(fish->gameObject()->ActiveSelf());
    EXPECT_EQ(Int("SELECT sheard_flag FROM tbl_aquarium_fish WHERE _id = 1"), -1);
    EXPECT_EQ(Int("SELECT status FROM tbl_aquarium_sell WHERE _id = 1"), 0);

    // Ten ticks, then away for the rest: the first second back marks it sold.
    Step(10, 1.01f);
    EXPECT_EQ(UserSave::UserAquariumSellList[0].time_to_sell, 1790);
    Manager()->Save();
    Advance(1800);
    EnterAquarium();
    EXPECT_EQ(UserSave::UserAquariumSellList[0].status, 0);
    Step(61);
    EXPECT_EQ(UserSave::UserAquariumSellList[0].status, 1);
    EXPECT_EQ(UserSave::UserAquariumSellList[0].time_to_sell, -10);
    EXPECT_TRUE(Manager()->exclamationSell->ActiveSelf());

    // Collecting pays the rolled coins times 1.3, stored with the emptied row.
    const int coins = UserSave::StatusCoin;
    ASSERT_TRUE(Tap("Stall Button"));
    ASSERT_TRUE(Tap("Sell Fish 1"));
    auto* result = Named<SellDialogResult>("Sell Dialog Result");
    ASSERT_NE(result, nullptr);
    const int paid = UserSave::StatusCoin - coins;
    EXPECT_GE(paid, SellDialogResult::Multiply(210, 3));
    EXPECT_LT(paid, SellDialogResult::Multiply(320, 3));
    EXPECT_EQ(paid, result->getCoin);
    EXPECT_EQ(UserSave::UserAquariumSellList[0].status, -1);
    EXPECT_EQ(Int("SELECT status FROM tbl_aquarium_sell WHERE _id = 1"), -1);
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), UserSave::StatusCoin);
    EXPECT_EQ(Int("SELECT int01 FROM tbl_new_user_2"), paid);
    EXPECT_EQ(Int("SELECT int02 FROM tbl_new_fish_picture WHERE _id = 1"), 1);
    EXPECT_EQ(Int("SELECT int02 FROM tbl_new_fish_picture WHERE _id = 1"), 1);
    // Tapping the emptied card again pays nothing.
    ASSERT_TRUE(Tap("Sell Fish 1"));
    EXPECT_EQ(UserSave::StatusCoin - coins, paid);
}

} // namespace
