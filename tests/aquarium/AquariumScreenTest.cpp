// Screenshots of the aquarium's screens (under build/screenshots), checked where the fish, cards
// and badges are drawn.
#include "AquariumFixture.h"

#include "aquarium/SellDialogResult.h"
#include "aquarium/SellFish.h"
#include "aquarium/StatusFish.h"
#include "support/ButtonOverlap.h"

using namespace Platform;

namespace {

class AquariumScreens : public vqtest::AquariumTest {
protected:
    void SetUp() override {
        AquariumTest::SetUp();
        EnterAquarium();
    }
    Color At(const Widget* w) {
        Rect r = w->ScreenRect();
        return renderer->ReadPixel(r.x + r.width / 2, r.y + r.height / 2);
    }
    static bool Near(Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.08f && std::fabs(a.g - b.g) < 0.08f && std::fabs(a.b - b.b) < 0.08f;
    }
};

TEST_F(AquariumScreens, TintedTankStatusScreenSoldCardAndCountingResult) {
    for (int i = 1; i <= 6; ++i) SeedFish(i, 199 + i * 3, 600 * i, 3600, 1 + i % 4, i, 0, i == 2 ? 1 : 0);
    Db().Execute("UPDATE tbl_aquarium_fish SET position_x = (_id % 3 - 1) * 120, position_y = CASE WHEN _id % 2 = 0 THEN 190 ELSE -120 END, "
                 "scale_z = CASE WHEN _id % 2 = 0 THEN '0.6' ELSE '1.4' END");
    SeedSell(1, 205, 1, 1800, 2, 0, 1);
    SeedSell(2, 210, -10, 1800, 1, 1, 2);
    EnterAquarium();
    Step(90);  // the scene's fade-in is over
    Screenshot("aquarium_tank");
    // A far fish is tinted blue, a near one is drawn in full colour.
    AquariumFish* far = Manager()->aquariumFishList[1].Get();
    AquariumFish* near = Manager()->aquariumFishList[0].Get();
    EXPECT_LT(far->uiSprite->color.r, 0.7f);
    EXPECT_FLOAT_EQ(near->uiSprite->color.b, 1.0f);
    // Where a fish is, the picture is drawn, not the water.
    Color water = renderer->ReadPixel(270, 150);
    EXPECT_FALSE(Near(At(near->uiSprite.Get()), water));

    Tap("Status Button");
    Screenshot("aquarium_status");
    auto* card = Named<StatusFish>("Status Fish 1");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->uiSprite->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(Near(At(card->uiSprite.Get()), Color{1, 0.99f, 0.96f, 1}));
    Named<StatusManager>("Status Panel")->gameObject()->SetActive(false);

    Tap("Stall Button");
    auto* onSale = Named<SellFish>("Sell Fish 1");
    ASSERT_NE(onSale, nullptr);
    EXPECT_FALSE(onSale->soldOutIcon->ActiveSelf());
    Step(130);  // the tick sells it while the stall is open
    Screenshot("aquarium_card_sold");
    ASSERT_TRUE(onSale->soldOutIcon->ActiveSelf());
    Color badge = At(onSale->soldOutIcon->GetComponent<Sprite>());
    EXPECT_GT(badge.r, 0.7f);
    EXPECT_LT(badge.g, 0.5f);  // the red SOLD badge

    Tap("Sell Fish 2");
    auto* result = engine->FindObjectOfType<SellDialogResult>();
    ASSERT_NE(result, nullptr);
    Step(36);  // past the half-second pause, counting
    Screenshot("aquarium_result");
    const int shown = std::stoi(result->getCoinUILabel->text);
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, result->getCoin);
}

TEST_F(AquariumScreens, NoTwoShownButtonsOverlapAndBalancesStayBetweenTheirIcons) {
    Step(90);
    EXPECT_GT(vqtest::ExpectNoTwoShownButtonsOverlap(*engine), 8u);
    auto* coins = Named<Label>("Coin Label");
    auto* next = Named<Sprite>("Golden Fish Icon");
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(next, nullptr);
    // The label's rectangle ends before the next icon, and a long balance shrinks into it.
    EXPECT_LE(coins->ScreenRect().x + coins->ScreenRect().width, next->ScreenRect().x);
    EXPECT_TRUE(coins->shrinkToFit);
}

} // namespace
