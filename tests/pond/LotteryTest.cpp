// The kind lotteries: tickets exactly as the rate rows give them, the boosted and Ex tables, and
// the special mark.
#include <map>

#include "pond/ExDecorationItem.h"
#include "pond/PondFixture.h"

using namespace Platform;

namespace {

// Tallies the tickets by kind. A kind without tickets gets no key at all, so comparing the result
// with an expected map also fails on a kind that should not be there.
std::map<int, int> Count(const std::vector<int>& tickets) {
    std::map<int, int> c;
    for (int t : tickets) ++c[t];
    return c;
}

class Lottery : public vqtest::PondTest {};

TEST(Tickets, OnePerHundredthOfAPercentFilledToTenThousand) {
    struct Case {
        // Rates in percent, one per kind in order. A rate of 0 yields no ticket, so its kind must
        // be left out of want.
        std::vector<float> row;
        std::map<int, int> want;
        size_t size;
    };
    // One percent is 100 tickets, and the filler is kind 1. The filler rounds up on its own as
    // well: 0.755 % is 75.5 tickets, counted as 76, and the remaining 9924.5 become 9925, so the
    // list holds 10001.
    const Case cases[] = {
        // The shipped water-filter row 0: 18 %, 9 %, 3 %.
        {{18, 9, 3, 0}, {{3, 1800}, {4, 900}, {5, 300}, {1, 7000}}, 10000},
        // A fraction of a ticket counts up to the next whole ticket; the filler fills the rest.
        {{0.755f}, {{3, 76}, {1, 9925}}, 10001},
        {{0.0001f}, {{3, 1}, {1, 10000}}, 10001},
        // 100 % or more: no filler at all.
        {{60, 40}, {{3, 6000}, {4, 4000}}, 10000},
        {{80, 30}, {{3, 8000}, {4, 3000}}, 11000},
        // Nothing: only filler.
        {{0, 0, 0}, {{1, 10000}}, 10000},
    };
    for (const Case& c : cases) {
        // The second argument is the kind of the first rate; later rates take 4, 5 and so on.
        const std::vector<int> t = DavoRevoManager::BuildTickets(c.row, 3);
        EXPECT_EQ(t.size(), c.size) << c.row[0];
        EXPECT_EQ(Count(t), c.want) << c.row[0];
    }
}

// DrawTicket must agree with BuildTickets entry by entry, including rows whose list is not 10,000
// long: {70, 40} makes 11,000 tickets and {0.755, 2.5} makes 10,001.
TEST(Tickets, ADrawWithoutTheListGivesTheListsEntryForTheSameIndex) {
    const std::vector<std::vector<float>> rows = {{18, 9, 3}, {12, 15.75f, 9}, {0.75f, 0, 0.25f}, {0.755f, 2.5f}, {70, 40}};
    for (const auto& row : rows) {
        const std::vector<int> list = DavoRevoManager::BuildTickets(row, 10001);
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            Random::Seed(seed);
            const int drawn = DavoRevoManager::DrawTicket(row, 10001);
            // Seeding again replays the same random number. The match therefore holds only while
            // DrawTicket draws once over the same range as the list's size.
            Random::Seed(seed);
            const int index = Random::Range(0, static_cast<int>(list.size()));
            ASSERT_EQ(drawn, list[static_cast<size_t>(index)]) << row[0] << " seed " << seed;
        }
    }
}

TEST_F(Lottery, ExEggsNeedAShownExDecorationAndFollowTheBoostedTableInARareFever) {
    DavoRevoManager* m = OpenPond();
    // No Ex decoration: never an Ex kind.
    for (int i = 0; i < 300; ++i) EXPECT_EQ(m->GenerateKindEx(), 1);

    GameObject* deco = GameObject::Create("ExDecoration");
    auto* item = deco->AddComponent<ExDecorationItem>();
    item->type = 1;
    // The lottery looks at this list, so the component has to be entered here as well as created.
    m->exDecorationItemList.push_back(item);
    int ex = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i)
        if (m->GenerateKindEx() == 10001) ++ex;
    EXPECT_NEAR(ex, draws * 0.0075, draws * 0.0075 * 0.35);  // 75 tickets in 10,000

    // Time left on the rare fever is what switches to the boosted table; the decoration stays as
    // it was.
    UserSave::StatusConsumeItemRareFeverGrowthTime = 10;
    ex = 0;
    for (int i = 0; i < draws; ++i)
        if (m->GenerateKindEx() == 10001) ++ex;
    EXPECT_NEAR(ex, draws * 0.02, draws * 0.02 * 0.25);  // boosted: 200 tickets

    // A hidden decoration adds nothing.
    deco->SetActive(false);
    // The item is still in the list and the fever still runs. At 2 % a draw, 300 draws without an
    // Ex kind would be a rare accident, so a hidden item that still counted would show up here.
    for (int i = 0; i < 300; ++i) EXPECT_EQ(m->GenerateKindEx(), 1);
}

TEST_F(Lottery, NormalEggsFollowTheWaterFilterRowAndNeverGiveTheSpoiledKind) {
    DavoRevoManager* m = OpenPond();
    std::map<int, int> kinds;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++kinds[m->GenerateKindNormal()];
    // Kind 2 has no tickets in the row, so not even one draw may give it.
    EXPECT_EQ(kinds.count(2), 0u);
    // The filler's share is what the rates leave over: 100 - 18 - 9 - 3 = 70 %, about 14,000 of
    // the 20,000 draws.
    EXPECT_NEAR(kinds[1], draws * 0.70, draws * 0.03);
    EXPECT_NEAR(kinds[3], draws * 0.18, draws * 0.02);
    EXPECT_NEAR(kinds[4], draws * 0.09, draws * 0.015);
    EXPECT_NEAR(kinds[5], draws * 0.03, draws * 0.01);
}

TEST_F(Lottery, TheAquariumTutorialMakesEveryEggCommonAndExactlyOneSpecial) {
    // Status 0 means the aquarium tutorial is not done yet; it is set before the scene loads.
    UserSave::TutorialAquariumStatus.Set(0);
    DavoRevoManager* m = OpenPond();
    TutorialAquarium::TutorialAruariumFlg = true;
    m->EggGenerateButton();
    int special = 0;
    for (Fish* f : Shown()) {
        EXPECT_EQ(f->kindNumber, 200);
        // special is 0 or 1, so the sum counts the special eggs.
        special += f->special;
    }
    EXPECT_EQ(special, 1);
    EXPECT_EQ(TutorialAquarium::GenerateCount, 1);
    ASSERT_TRUE(m->taFish);
    // taFish must refer to that one special egg, not just to some fish.
    EXPECT_EQ(m->taFish->GetComponent<Fish>()->special, 1);
}

TEST_F(Lottery, SpecialEggsNeedTheAquariumOpenAndAFreePlace) {
    DavoRevoManager* m = OpenPond();
    Fish* f = Fishes()[0];
    f->kindNumber = 200;
    // Row 0 belongs to kind number 200. With the chance at its highest, a 0 below can come only
    // from a closed or full aquarium, not from bad luck.
    MasterSave::MstAquariumFishList[0].sell_prob = 99;  // always, when allowed
    UserSave::TutorialAquariumStatus.Set(0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(m->SpecialFishCreateJudge(*f), 0);
    UserSave::TutorialAquariumStatus.Set(1);
    EXPECT_EQ(m->SpecialFishCreateJudge(*f), 1);
    // Ten places and no bought ones: nine taken in the aquarium and one special in the pond is full.
    for (size_t i = 0; i < 9; ++i) UserSave::UserAquariumFishList[i].sheard_flag = 0;
    Fishes()[1]->special = 1;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(m->SpecialFishCreateJudge(*f), 0);
    // One bought place lifts the limit above the ten in use, so the same fish is allowed again.
    UserSave::NewUser2List[0].status_aquarium_max_buy = 1;
    EXPECT_EQ(m->SpecialFishCreateJudge(*f), 1);
    // sell_prob p gives p + 1 chances in 100.
    MasterSave::MstAquariumFishList[0].sell_prob = 0;
    // Plenty of free places, so that only the chance decides: 1 in 100 over 20,000 draws is about
    // 200.
    UserSave::NewUser2List[0].status_aquarium_max_buy = 10;
    int n = 0;
    for (int i = 0; i < 20000; ++i) n += m->SpecialFishCreateJudge(*f);
    EXPECT_NEAR(n, 200, 60);
}

TEST(RankDraw, WeightsGiveTheRanksAndAllZeroGivesC) {
    Mst_Aquarium_Fish a;
    // Ranks run from 1 for S to 4 for C. With no weights set there is nothing to draw from, and C
    // is the answer.
    EXPECT_EQ(DavoRevoManager::AquariumRank(a), 4);
    a.rank_s = 5;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(DavoRevoManager::AquariumRank(a), 1);
    // rank_s keeps its 5 from above, so the weights add up to 100 and each one reads as a
    // percentage: 60 gives 12,000 of 20,000 draws.
    a.rank_c = 60;
    a.rank_b = 30;
    a.rank_a = 5;
    std::map<int, int> n;
    for (int i = 0; i < 20000; ++i) ++n[DavoRevoManager::AquariumRank(a)];
    EXPECT_NEAR(n[4], 12000, 500);
    EXPECT_NEAR(n[3], 6000, 400);
    EXPECT_NEAR(n[2], 1000, 200);
    EXPECT_NEAR(n[1], 1000, 200);
}

} // namespace
