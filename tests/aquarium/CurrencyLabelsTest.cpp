// The rolling balance labels, the drop label and the template's coin counter.
#include <string>
#include <vector>

#include "aquarium/CurrencyLabels.h"
#include "aquarium/ItemManager.h"
#include "data/UserSave.h"
#include "support/EngineFixture.h"

namespace vqtest {
namespace {

using Platform::GameObject;
using Platform::Label;

// Checks frame by frame how the labels move towards a changed balance, and that the template's
// coin counter stays apart from the player's coins. Each test writes the balance straight into
// UserSave or ItemManager, steps the engine and reads the label's text. Those values are static,
// so the fixture resets UserSave around each test, and the counter test puts its own start value
// back.
class CurrencyLabels : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UserSave::Reset();
        UserSave::StatusCoin = 0;
        // One empty record, because the tests write to element 0.
        UserSave::NewUser2List = {Tbl_New_User_2{}};
    }
    void TearDown() override {
        UserSave::Reset();
        EngineTest::TearDown();
    }
    template <class L>
    Label* Make() {
        // The Label is added first, since the component added after it writes its text at once.
        GameObject* o = GameObject::Create("Label");
        Label* l = o->AddComponent<Label>();
        o->AddComponent<L>();
        return l;
    }
    // What the label shows on each of the next frames.
    std::vector<std::string> Frames(Label* l, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            Step();
            out.push_back(l->text);
        }
        return out;
    }
};

TEST_F(CurrencyLabels, EachBalanceRollsUpAndDownByATenthOfTheGapPlusOne) {
    Label* coin = Make<HaveCoinUILabelSet>();
    Label* golden = Make<HaveAsset1UILabelSet>();
    Label* silver = Make<HaveAsset2UILabelSet>();
    Label* drops = Make<DiamondTextSet>();
    EXPECT_EQ(coin->text, "0");  // the value at once when shown
    UserSave::StatusCoin = 1000;
    UserSave::NewUser2List[0].status_asset1 = 1000;
    UserSave::NewUser2List[0].status_asset2 = 1000;
    UserSave::NewUser2List[0].int02 = 1000;
    // From 0 the gap of 1000 gives a step of 100 + 1. The gap of 899 then gives 90.9, making
    // 191.9, and the next step reaches 273.71. The fraction is kept between frames and only the
    // text is cut.
    EXPECT_EQ(Frames(coin, 3), (std::vector<std::string>{"101", "191", "273"}));
    for (Label* l : {golden, silver, drops}) EXPECT_EQ(l->text, "273");
    Step(60);
    for (Label* l : {coin, golden, silver, drops}) EXPECT_EQ(l->text, "1000");
    // A label shown later starts at the value.
    EXPECT_EQ(Make<HaveAsset2UILabelSet>()->text, "1000");

    // Down from 1000 to 400: 939, 884, ...
    UserSave::StatusCoin = 400;
    EXPECT_EQ(Frames(coin, 2), (std::vector<std::string>{"939", "884"}));
    Step(60);
    EXPECT_EQ(coin->text, "400");
}

TEST_F(CurrencyLabels, TheDropLabelCountsDownToZeroOnThe23rdFrame) {
    UserSave::NewUser2List[0].int02 = 100;
    Label* drops = Make<DiamondTextSet>();
    EXPECT_EQ(drops->text, "100");
    UserSave::NewUser2List[0].int02 = 0;
    // Each frame leaves 0.9 times the value minus 1: 100, 89, 79.1, 70.19. After 22 frames about
    // 0.8 is left, and the next step would pass zero, so it stops there.
    const auto shown = Frames(drops, 22);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
              (std::vector<std::string>{"89", "79", "70", "62"}));
    auto* label = drops->gameObject()->GetComponent<DiamondTextSet>();
    EXPECT_GT(label->NowDiamon(), 0.0f);  // shows 0 (truncated), not there yet
    Step();
    EXPECT_EQ(label->NowDiamon(), 0.0f);
}

TEST_F(CurrencyLabels, WithoutACurrencyRecordOrLoadedCoinsTheLabelsShowZero) {
    // With the list empty the labels must not read element 0, and the -1 of coins not yet loaded
    // must not be shown.
    UserSave::NewUser2List.clear();
    UserSave::StatusCoin = -1;
    Label* coin = Make<HaveCoinUILabelSet>();
    Label* golden = Make<HaveAsset1UILabelSet>();
    Label* drops = Make<DiamondTextSet>();
    Step(3);
    for (Label* l : {coin, golden, drops}) EXPECT_EQ(l->text, "0");
}

TEST_F(CurrencyLabels, TheTemplateCounterStartsAt5000AndIsNotThePlayersCoins) {
    ItemManager::Coin(5000);
    UserSave::StatusCoin = 77;
    GameObject* o = GameObject::Create("ItemManager");
    auto* m = o->AddComponent<ItemManager>();
    GameObject* shop = GameObject::Create("shopDialog");
    shop->SetActive(false);
    GameObject* gold = GameObject::Create("goldCheck");
    m->goldCheck = gold;
    m->shopDialog = shop;
    m->dummyMoneyText = GameObject::Create("dummy")->AddComponent<Label>();
    Label* twin = GameObject::Create("twin")->AddComponent<Label>();
    GameObject::Create("ngui")->AddComponent<NGUICoinTextSet>()->cointText = twin;
    Step();
    EXPECT_FALSE(gold->ActiveSelf());
    EXPECT_EQ(m->money, 5000);
    EXPECT_EQ(twin->text, "5000");
    // Spending 250 moves the shown value by 100, 100, then 1 per frame.
    m->UseDummyMoney(250);
    Step(3);
    // The target is 4750. The shown value goes 4900, 4800, and with a gap of only 50 left it moves
    // by 1 to 4799.
    EXPECT_EQ(m->nowMoney, 4799);
    EXPECT_EQ(m->dummyMoneyText->text, "4799");
    ItemManager::CoinPlus = 50;
    Step();
    // The 50 is added to the target of 4750, not to the shown value, and CoinPlus is cleared so
    // that it counts once.
    EXPECT_EQ(m->money, 4800);
    EXPECT_EQ(ItemManager::CoinPlus, 0);
    m->ItemUseStartButton();
    // The button stores the target in the static counter, which the twin label follows even though
    // the manager's object is now hidden.
    EXPECT_EQ(ItemManager::Coin(), 4800);
    EXPECT_FALSE(o->ActiveSelf());
    Step();
    EXPECT_EQ(twin->text, "4800");
    EXPECT_EQ(UserSave::StatusCoin, 77);
    m->NoMoney();
    EXPECT_TRUE(shop->ActiveSelf());
    EXPECT_EQ(ItemManager::MoneyCheck(), -1);
    // The counter is static and would otherwise stay at 4800 for later tests.
    ItemManager::Coin(5000);
}

} // namespace
} // namespace vqtest
