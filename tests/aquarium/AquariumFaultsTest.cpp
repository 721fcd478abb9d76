// The aquarium's faults: timers charged once, clocks set back, stale rows, prices stored with
// what they bought, sales paid once, zero divisors, out-of-range rows, presents, the developer hook.
#include "AquariumFixture.h"

#include <climits>

#include "aquarium/AquariumRows.h"
#include "aquarium/SellDialogNormal.h"
#include "aquarium/SellDialogResult.h"
#include "aquarium/SellFish.h"
#include "aquarium/StatusDialogNormanl.h"
#include "aquarium/StatusFish.h"
#include "framework/Utility.h"
#include "platform/Config.h"

using namespace Platform;

namespace {

// The tests put awkward rows, stamps or balances in place, drive the aquarium by taps or direct
// calls, and compare the lists in memory, the dialogs and the database. SetUp has already entered
// the aquarium once, so rows seeded later need another EnterAquarium or a reload of the list
// before the scene works with them. Slots count from 1 and the lists from 0, which FishAt and
// SellRow convert.
class AquariumFaults : public vqtest::AquariumTest {
protected:
    void SetUp() override {
        AquariumTest::SetUp();
        EnterAquarium();
    }
    // There is no range check: slot 0 would become a huge index, so slots must run from 1 to the
    // size of the list.
    AquariumFish* FishAt(int slot) { return Manager()->aquariumFishList[static_cast<size_t>(slot - 1)].Get(); }
    Tbl_Aquarium_Sell& SellRow(int slot) { return UserSave::UserAquariumSellList[static_cast<size_t>(slot - 1)]; }
    StatusDialogNormanl* OpenStatus(int slot) {
        Tap("Status Button");
        Tap("Status Fish " + std::to_string(slot));
        auto* d = Named<StatusDialogNormanl>("Status Dialog");
        // This check does not stop the test, so callers test the returned pointer themselves
        // before using it.
        EXPECT_NE(d, nullptr);
        return d;
    }
};

TEST_F(AquariumFaults, StallIsChargedForTheTimeAwayOncePerEntry) {
    // The row has 1000 seconds left and was saved 100 seconds ago, so one charge on entry gives
    // 1000 - 100 = 900.
    SeedSell(1, 200, 1000, 1800, 4, 0, 1, 100);
    SetCurrency(50, 0, 0);
    EnterAquarium();
    EXPECT_EQ(SellRow(1).time_to_sell, 900);
    // A slot purchase builds the new fish but does not charge the stall again.
    Tap("Status Button");
    Manager()->FishGenerate();
    Named<StatusManager>("Status Panel")->AquariumMaxBuyButton();
    EXPECT_EQ(Manager()->aquariumFishList.size(), 11u);
    // A second charge from the same old stamp would have left 800.
    EXPECT_EQ(SellRow(1).time_to_sell, 900);
    // Row saves refresh the stamps held in memory.
    Manager()->Save();
    // If the old stamp stayed in memory, a later charge could count the same 100 seconds again.
    EXPECT_EQ(SellRow(1).update_time, Stamp(0));
}

TEST_F(AquariumFaults, AClockSetBackAddsNothing) {
    SeedFish(1, 200, 500, 1200, 4, 1, -3600);   // saved an hour "in the future"
    SeedSell(1, 200, 400, 1800, 4, 0, 1, -3600);
    // Row 2 gets a time that cannot be parsed, and the entry below has to load past it.
    Db().Execute("UPDATE tbl_aquarium_fish SET reset_date_time = 'garbage' WHERE _id = 2");
    UserSave::StatusFishFoodGauge = 300;
    UserSave::SaveUserAll();
    Db().Execute("UPDATE tbl_user SET user_update_time = ?", {Stamp(-7200)});
    EnterAquarium();
    EXPECT_NEAR(FishAt(1)->growthRestTime, 500, 1);
    EXPECT_NEAR(FishAt(1)->timeHungry, 600, 1);
    EXPECT_EQ(SellRow(1).time_to_sell, 400);
    EXPECT_LE(UserSave::StatusFishFoodGauge, 300.0f);  // never raised by a clock set back
    // A pause time in the future counts as no time away.
    EXPECT_EQ(AquariumRows::ElapsedSinceText("2099/01/01 00:00:00", "pause"), 0);
    EXPECT_EQ(AquariumRows::ElapsedSinceText("not a time", "pause"), 0);
    // ElapsedSince returns no value for an empty time, so its caller can tell an unknown time from
    // zero seconds, while ElapsedSinceText gives plain 0 for bad text.
    EXPECT_FALSE(AquariumRows::ElapsedSince("", "row").has_value());
}

TEST_F(AquariumFaults, ARowThatSellsWhileTheStallIsOpenIsCollectedAtOnce) {
    SeedSell(1, 200, 1, 1800, 4, 0, 1);
    SetCurrency(20, 0, 0);
    EnterAquarium();
    Tap("Stall Button");
    auto* card = Named<SellFish>("Sell Fish 1");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->soldOutIcon->ActiveSelf());
    // Open the shortening dialog while on sale, then let the tick sell it.
    Named<SellManager>("Sell Panel")->SellDialogNormal(card);
    // The steps outlast the single second the row had left, so its status goes from 0, on sale, to
    // 1, sold; collecting it later makes it -1, empty.
    Step(130);
    ASSERT_EQ(SellRow(1).status, 1);
    EXPECT_TRUE(card->soldOutIcon->ActiveSelf());  // read live, no rebuild needed
    auto* shorten = Named<SellDialogNormal>("Sell Dialog Normal");
    ASSERT_NE(shorten, nullptr);
    shorten->ShortAssetButton();
    EXPECT_EQ(Currency().status_asset1, 20);  // a sold row is not charged
    shorten->gameObject()->SetActive(false);
    const int coins = UserSave::StatusCoin;
    Tap(card->gameObject());
    EXPECT_EQ(SellRow(1).status, -1);
    EXPECT_GT(UserSave::StatusCoin, coins);
}

TEST_F(AquariumFaults, TheTicketFinishRefusesAGrownFish) {
    // The time left is already below zero, and three tickets are in hand so that an unchanged
    // count shows a refusal and not an empty purse.
    SeedFish(1, 200, -10, 1200, 4, 1, 0, 1);
    SetCurrency(0, 0, 3);
    EnterAquarium();
    StatusDialogNormanl* d = OpenStatus(1);
    ASSERT_NE(d, nullptr);
    d->ShortTicketButton();
    EXPECT_EQ(Currency().status_time_ticket, 3);
}

TEST_F(AquariumFaults, ASaleIsPaidExactlyOnce) {
    SeedSell(1, 200, -10, 1800, 1, 1, 1);
    EnterAquarium();
    const int coins = UserSave::StatusCoin;
    auto* result = Named<SellDialogResult>("Sell Dialog Result");
    if (!result) result = engine->FindObjectOfType<SellDialogResult>();
    Tap("Stall Button");
    ASSERT_TRUE(Tap("Sell Fish 1"));
    // Searched for again after the tap, since the dialog may not have been found while it was
    // hidden.
    result = engine->FindObjectOfType<SellDialogResult>();
    ASSERT_NE(result, nullptr);
    const int paid = UserSave::StatusCoin - coins;
    EXPECT_EQ(paid, result->getCoin);
    // Settling the same slot again must add nothing, because the first collection already set its
    // status to -1.
    result->Initialize(SellRow(1), "", "", 1000, 10, 10);  // the row is empty now
    EXPECT_EQ(UserSave::StatusCoin - coins, paid);
    // What was stored: the emptied row and the credit together.
    EXPECT_EQ(Int("SELECT status FROM tbl_aquarium_sell WHERE _id = 1"), -1);
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), UserSave::StatusCoin);
}

TEST_F(AquariumFaults, ZeroDivisorsGivePriceOneAndAFullGauge) {
    SeedFish(1, 200, 0, 0, 4, 1);
    Db().Execute("UPDATE tbl_aquarium_fish SET food_max = 0 WHERE _id = 1");
    SeedSell(1, 200, 50, 0, 4, 0, 1);
    EnterAquarium();
    StatusDialogNormanl* d = OpenStatus(1);
    ASSERT_NE(d, nullptr);
    // The zeros are set again in memory just before Update, so the divisions meet them whatever
    // loading made of the row.
    FishAt(1)->growthMaxTime = 0;
    FishAt(1)->foodMax = 0;
    d->Update();
    EXPECT_EQ(d->shortAsset1Num, 1);
    EXPECT_FLOAT_EQ(d->growthGaugeUISprite->fillAmount, 1.0f);
    EXPECT_GE(d->FoodPrice1, 1);
    auto* s = engine->FindObjectOfType<SellDialogNormal>();
    // The stall is not opened in this test, so the search by type may miss a hidden dialog; the
    // scan over all objects is the fallback.
    if (!s) {
        for (GameObject* o : engine->AllObjects())
            if (auto* n = o->GetComponent<SellDialogNormal>()) s = n;
    }
    ASSERT_NE(s, nullptr);
    s->Initialize(SellRow(1), "", "", 1, 10);
    EXPECT_EQ(s->shortAssetNum, 1);
}

TEST_F(AquariumFaults, OutOfRangeRowsAreHeldSafe) {
    SeedFish(1, 99999, 100, 1200, 4, 1);
    SeedSell(1, 99999, -10, 1800, 4, 1, 1);
    // Both currencies are stocked, so the unchanged balances further down show that nothing was
    // charged.
    SetCurrency(10, 100, 0);
    // Neither count is possible in play: 40 lies beyond the price table and -3 below its start.
    Db().Execute("UPDATE tbl_new_user_2 SET status_aquarium_max_buy = 40, status_sell_max_buy = -3");
    EnterAquarium();
    Tap("Status Button");
    auto* card = Named<StatusFish>("Status Fish 1");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->uiSprite->spriteName, "fish_unknown");
    StatusManager* sm = Named<StatusManager>("Status Panel");
    sm->AquariumMaxCheck();
    EXPECT_EQ(StatusManager::ReleaseAquariumPrice, 15);  // clamped into the table
    sm->AquariumMaxBuyButton();                           // beyond the limit: nothing
    EXPECT_EQ(Currency().status_asset1, 10);
    Tap("Status Fish 1");
    auto* d = Named<StatusDialogNormanl>("Status Dialog");
    ASSERT_NE(d, nullptr);
    d->FoodButton(0);
    d->FoodButton(1);
    d->ShortAssetButton();
    EXPECT_EQ(Currency().status_asset1, 10);
    EXPECT_EQ(Currency().status_asset2, 100);
    EXPECT_EQ(FishAt(1)->fishGrowth, 0);
    d->gameObject()->SetActive(false);
    sm->gameObject()->SetActive(false);
    // Collecting an unknown kind pays nothing and empties the slot.
    const int coins = UserSave::StatusCoin;
    Tap("Stall Button");
    Tap("Sell Fish 1");
    EXPECT_EQ(UserSave::StatusCoin, coins);
    EXPECT_EQ(SellRow(1).status, -1);
    engine->FindObjectOfType<SellDialogResult>()->gameObject()->SetActive(false);
    // A sell group without a reward row: the same.
    SeedSell(2, 200, -10, 1800, 4, 1, 2);
    // Kinds count from 200, so entry 0 is the kind just seeded in slot 2, and group 999 leaves it
    // without a reward.
    MasterSave::MstAquariumFishList[0].sell_group = 999;
    // The aquarium is not entered again here, so the seeded row is brought into memory by hand; a
    // failed load keeps the old list.
    if (auto list = UserSave::LoadAquariumSellList()) UserSave::UserAquariumSellList = *list;
    Named<SellManager>("Sell Panel")->FishButton();
    Tap("Sell Fish 2");
    EXPECT_EQ(UserSave::StatusCoin, coins);
    EXPECT_EQ(SellRow(2).status, -1);
}

TEST_F(AquariumFaults, PresentsAreCheckedSaturatedAndSavedAtOnce) {
    AquariumManager* m = Manager();
    const int coins = UserSave::StatusCoin;
    // A zero amount, a negative amount and a first argument of 2 must each leave the coins alone.
    m->GetGift(1, 1, 0);
    m->GetGift(1, 1, -5);
    m->GetGift(2, 1, 100);
    EXPECT_EQ(UserSave::StatusCoin, coins);
    m->GetGift(1, 1, 250);
    EXPECT_EQ(UserSave::StatusCoin, coins + 250);
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), coins + 250);
    m->GetGift(1, 11, INT_MAX);
    // The second present would overflow an int, so the balance has to stop at INT_MAX, in memory
    // and in the database.
    m->GetGift(1, 11, INT_MAX);
    EXPECT_EQ(Currency().status_asset1, INT_MAX);
    EXPECT_EQ(Int("SELECT status_asset1 FROM tbl_new_user_2"), INT_MAX);
    const int haste = UserSave::StatusConsumeItemHasteGrowthHave;
    const int fever = UserSave::StatusConsumeItemFeverGrowthHave;
    // One present of this kind raises two counters, each by the full amount.
    m->GetGift(1, 8, 2);
    EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave, haste + 2);
    EXPECT_EQ(UserSave::StatusConsumeItemFeverGrowthHave, fever + 2);
    // FishPlus: three pond slot rows at once, none beyond three packs.
    const int before = static_cast<int>(Int("SELECT count(*) FROM tbl_user_sheep"));
    m->GetGift(1, 6, 1);
    EXPECT_EQ(UserSave::StatusFishMaxBuy, 1);
    EXPECT_EQ(Int("SELECT count(*) FROM tbl_user_sheep"), before + 3);
    EXPECT_EQ(Int("SELECT count(*) FROM tbl_user_sheep WHERE _id IN (16, 17, 18)"), 3);
    EXPECT_TRUE(PondShared::FishAddGenerateFlg);
    // The count is set straight to the limit of three packs, so the next present must be refused
    // without buying the others first.
    UserSave::StatusFishMaxBuy = 3;
    m->GetGift(1, 6, 1);
    EXPECT_EQ(UserSave::StatusFishMaxBuy, 3);
}

TEST_F(AquariumFaults, DeveloperHookOnlyForConfiguredIds) {
    Utility::GenerateId.Set("player-1");
    EXPECT_FALSE(AquariumManager::IsDeveloperUser());  // no ids by default
    Config::Set("developer.id1", "player-1");
    EXPECT_TRUE(AquariumManager::IsDeveloperUser());
    Config::Set("developer.id1", "");
    Utility::GenerateId.Set("");
    // Both ids are empty and therefore equal; a plain comparison would make a player without an id
    // a developer.
    EXPECT_FALSE(AquariumManager::IsDeveloperUser());
}

TEST_F(AquariumFaults, DepthSortOrdersTheDrawListAndKeepsSlotOrder) {
    for (int i = 1; i <= 4; ++i) SeedFish(i, 200 + i, 100, 1200, 4, i);
    // By these scales the seeded fish are drawn in the slot order 2, 4, 3, 1, from 0.7 up to 1.3,
    // which differs from their order in the list.
    Db().Execute("UPDATE tbl_aquarium_fish SET scale_z = CASE _id WHEN 1 THEN '1.3' WHEN 2 THEN '0.7' "
                 "WHEN 3 THEN '1.1' ELSE '0.9' END");
    EnterAquarium(1);
    AquariumManager* m = Manager();
    // The list itself must stay in slot order, because FishAt finds a fish by its position there.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(m->aquariumFishList[static_cast<size_t>(i)]->fishNumber, i + 1);
    const auto& order = m->DrawOrder();
    for (size_t i = 1; i < order.size(); ++i) {
        // Equal scales may stand side by side, but the depths must rise strictly so that no two
        // fish share one.
        EXPECT_LE(order[i - 1]->DepthScale(), order[i]->DepthScale());
        EXPECT_LT(order[i - 1]->uiSprite->depth, order[i]->uiSprite->depth);
    }
    // The front fish has the smallest depth, so this one check bounds the whole list from below.
    EXPECT_GE(order.front()->uiSprite->depth, 60);
}

} // namespace
