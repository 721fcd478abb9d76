// The achievement tier tables and the counter rebuild after an account transfer.
#include <gtest/gtest.h>

#include "data/UserSave.h"
#include "platform/PreferenceStore.h"
#include "progression/ExAchieveManager.h"
#include "progression/FishAchieveManager.h"
#include "support/EngineFixture.h"

namespace {

using FG = FishAchieveManager::GiftType;
using EG = ExAchieveManager::GiftType;

// Checks the tier tables that both achievement managers build in Initialize, and how the pond's
// two stored counters are rebuilt after an account transfer. Initialize builds QUEST_List afresh
// on each call, one list of tiers per quest. The pond's version also reads TakeOverAchieve: at 1
// it sets AchieveRepulse and AchieveDogFood from the cleared tiers in UserAchieveList, then moves
// the flag to 2 so that this happens once.
class AchievementTables : public vqtest::EngineTest {
protected:
    void TearDown() override {
        // The list is static and the transfer test replaces it, so it is emptied for whatever runs
        // next.
        UserSave::UserAchieveList.clear();
        EngineTest::TearDown();
    }
};

template <class List>
void ExpectRisingTargets(const List& lists) {
    // Targets must rise strictly, since an equal or lower one would be met by the progress that
    // cleared the tier before it. A quest with a single tier has nothing to compare and passes.
    for (size_t q = 0; q < lists.size(); ++q)
        for (size_t t = 1; t < lists[q].size(); ++t) EXPECT_GT(lists[q][t].times, lists[q][t - 1].times) << q << "/" << t;
}

TEST_F(AchievementTables, PondQuestsHoldTheirTiersInOrder) {
    FishAchieveManager::Initialize();
    FishAchieveManager::Initialize();  // rebuilt, not appended
    const auto& q = FishAchieveManager::QUEST_List;
    const std::vector<size_t> sizes = {36, 16, 30, 3, 36, 16, 1, 1, 1, 1, 1, 1};
    // Place in the list and achieveType part ways after place 6: places 6 to 8 share type 6, and 9
    // to 11 share type 7.
    const std::vector<int> types = {0, 1, 2, 3, 4, 5, 6, 6, 6, 7, 7, 7};
    // This one has to stop the test, because the loop below indexes sizes and types by the length
    // of q.
    ASSERT_EQ(q.size(), sizes.size());
    for (size_t i = 0; i < q.size(); ++i) {
        EXPECT_EQ(q[i].size(), sizes[i]) << i;
        for (const auto& t : q[i]) EXPECT_EQ(t.achieveType, types[i]) << i;
    }
    EXPECT_EQ(q[1].size(), FishAchieveManager::QUEST_WOLF_REPULSE_List.size());
    ExpectRisingTargets(q);

    struct Tier {
        size_t quest, index;
        int times;
        FG gift;
        int num;
    };
    // Samples from the ends and middle of the lists. {0, 35, 1000000, Diamond, 20} means that the
    // 36th tier of quest 0 asks for 1,000,000 and pays 20 diamonds.
    const Tier tiers[] = {
        {0, 0, 5, FG::COIN, 200},          {0, 3, 100, FG::MEDICINE_HONE, 1}, {0, 35, 1000000, FG::Diamond, 20},
        {1, 0, 10, FG::COIN, 100},         {1, 15, 50000, FG::Diamond, 20},   {2, 0, 15, FG::Diamond, 1},
        {2, 29, 32000, FG::Diamond, 8},    {3, 2, 15, FG::COIN, 100},         {4, 35, 63000, FG::MEDICINE_FEVER, 1},
        {5, 0, 3, FG::COIN, 100},          {5, 15, 50000, FG::Diamond, 10},   {6, 0, 1, FG::Diamond, 3},
        {7, 0, 1, FG::Diamond, 5},         {8, 0, 1, FG::Diamond, 8},         {11, 0, 1, FG::Diamond, 3},
    };
    for (const Tier& t : tiers) {
        const auto& d = q[t.quest][t.index];
        EXPECT_EQ(d.times, t.times) << t.quest << "/" << t.index;
        EXPECT_EQ(d.giftType, t.gift) << t.quest << "/" << t.index;
        EXPECT_EQ(d.giftNum, t.num) << t.quest << "/" << t.index;
    }
}

TEST_F(AchievementTables, AquariumQuestsHoldTheirTiersInOrder) {
    ExAchieveManager::Initialize();
    ExAchieveManager::Initialize();
    const auto& q = ExAchieveManager::QUEST_List;
    const std::vector<size_t> sizes = {36, 36, 36, 37, 1, 1, 1, 1, 1};
    ASSERT_EQ(q.size(), sizes.size());
    for (size_t i = 0; i < q.size(); ++i) {
        EXPECT_EQ(q[i].size(), sizes[i]) << i;
        // Unlike in the pond's table, place and type are the same number here.
        for (const auto& t : q[i]) EXPECT_EQ(t.achieveType, static_cast<int>(i)) << i;
    }
    ExpectRisingTargets(q);
    EXPECT_EQ(q[0][0].giftType, EG::MEDICINE_HIGH_QUALITY);
    EXPECT_EQ(q[0][35].times, 8000);
    EXPECT_EQ(q[0][35].giftNum, 3000);
    EXPECT_EQ(q[1][21].giftType, EG::COIN);
    EXPECT_EQ(q[1][21].giftNum, 20000);
    EXPECT_EQ(q[2][7].giftType, EG::GoldenFish);
    // The last stall-coin tier pays a single golden fish.
    EXPECT_EQ(q[3][36].times, 5000000);
    EXPECT_EQ(q[3][36].giftType, EG::GoldenFish);
    EXPECT_EQ(q[3][36].giftNum, 1);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(q[4 + k][0].times, 1);
        // Quests 4 to 8 each pay a gift of their own, with enum values 10 to 14 in quest order;
        // inserting a gift type before them would break this.
        EXPECT_EQ(static_cast<int>(q[4 + k][0].giftType), 10 + k);
    }
}

TEST_F(AchievementTables, TransferredProgressRebuildsTheTwoCounters) {
    struct Case {
        const char* name;
        int flag;          // TakeOverAchieve before
        int repulseClear;  // is_clear of the repulse row
        int foodClear;     // is_clear of the dog-food row
        int repulse, food; // counters after
        int flagAfter;
        int repulseClearAfter;
    };
    // The new count follows from the number of cleared tiers, not from the old counter: 3 and 2
    // cleared turn 7 and 9 into 80 and 30, and 16 of 16 gives 50000, the last target of both
    // quests. With nothing cleared the counters stay, yet the flag still moves to 2. Flags 0 and 2
    // change nothing.
    const Case cases[] = {
        {"third tier next", 1, 3, 2, 80, 30, 2, 3},
        // A completed quest keeps its stored count, so its last tier is not paid again.
        {"all cleared", 1, 16, 16, 50000, 50000, 2, 16},
        {"nothing cleared keeps counters", 1, 0, 0, 7, 9, 2, 0},
        {"no transfer", 0, 3, 2, 7, 9, 0, 3},
        {"already rebuilt", 2, 3, 2, 7, 9, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 7 and 9 match none of the rebuilt values, so an untouched counter can be told from a
        // rebuilt one.
        FishAchieveManager::AchieveRepulse.Set(7);
        FishAchieveManager::AchieveDogFood.Set(9);
        FishAchieveManager::TakeOverAchieve.Set(c.flag);
        // The second value of a row is its quest and the third its cleared tiers. Quest 1 feeds
        // the repulse counter and quest 5 the dog-food counter; the row of quest 0 must keep its
        // 5.
        UserSave::UserAchieveList = {{1, 0, 5, 1}, {2, 4, 1, 1}, {3, 1, c.repulseClear, 1}, {4, 5, c.foodClear, 1}};
        FishAchieveManager::Initialize();
        EXPECT_EQ(FishAchieveManager::AchieveRepulse.Get(), c.repulse);
        EXPECT_EQ(FishAchieveManager::AchieveDogFood.Get(), c.food);
        EXPECT_EQ(FishAchieveManager::TakeOverAchieve.Get(), c.flagAfter);
        EXPECT_EQ(UserSave::UserAchieveList[2].is_clear, c.repulseClearAfter);
        EXPECT_EQ(UserSave::UserAchieveList[0].is_clear, 5);  // other quests untouched
    }
    // The counters and the flag live in the store under their own keys, unflushed.
    EXPECT_EQ(Platform::PreferenceStore::GetInt("AchieveRepulseSave"), 7);
    // The last case started with the flag at 2, so the store still holds that 2 and the 7 set for
    // the counter.
    EXPECT_EQ(Platform::PreferenceStore::GetInt("TakeOverAchieveSave"), 2);
    Platform::PreferenceStore::Reload();
    // Reload drops whatever was not flushed. The missing key shows that neither Set nor Initialize
    // flushes, so saving is up to the caller.
    EXPECT_FALSE(Platform::PreferenceStore::HasKey("TakeOverAchieveSave"));
}

TEST_F(AchievementTables, TheSceneControllerRegistersItsAquariumManager) {
    auto* obj = Platform::GameObject::Create("ExAchieve");
    auto* manager = obj->AddComponent<ExAchieveManager>();
    // Adding the component does not register it; instance stays empty until InstanceSet is called.
    EXPECT_EQ(ExAchieveManager::instance.Get(), nullptr);
    manager->InstanceSet();
    EXPECT_EQ(ExAchieveManager::instance.Get(), manager);
    Platform::Engine::DestroyImmediate(obj);
    // The reference empties itself when the object is destroyed, so no separate clearing is
    // needed.
    EXPECT_FALSE(ExAchieveManager::instance);  // went with its scene
}

} // namespace
