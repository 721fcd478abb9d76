// The pond's counting of kinds and catches, and the copy of its live fish before a transfer.
#include <gtest/gtest.h>

#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "pond/DavoRevoManager.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class PondSlots : public vqtest::EngineTest {
protected:
    // The lists, totals, database handle and creation flag are static and outlive the objects of a
    // test, so each is put back before the engine goes down.
    void TearDown() override {
        UserSave::UserWoolList.clear();
        UserSave::UserSheepList.clear();
        UserSave::StatusCoin = -1;
        UserSave::StatusFishKind = 0;
        UserSave::TotalFishShear = 0;
        UserSave::oRMAccess.Reset();
        ORMAccess::objCreated = false;
        EngineTest::TearDown();
    }
    DavoRevoManager* Pond() { return GameObject::Create("DavoRevoManager")->AddComponent<DavoRevoManager>(); }
    // The slot number decides which saved row a fish belongs to: slot n goes to row n - 1. The
    // times have fractions on purpose, so that the copy shows whether they are cut or rounded.
    Fish* MakeFish(int slot, int kind, int stage, float x, float y) {
        auto* f = GameObject::Create("Fish " + std::to_string(slot))->AddComponent<Fish>();
        f->fishNumber = slot;
        f->kindNumber = kind;
        f->fishGrowth = stage;
        f->growthRestTime = 120.9f;
        f->growthMaxTime = 833.5f;
        f->special = slot == 2 ? 1 : 0;
        f->transform().localPosition = {x, y, 0};
        return f;
    }
};

TEST_F(PondSlots, KindsAndCatchesCountOnlyTheNormalRows) {
    // Each row is an id, a kind and a number caught. Three rows have a catch above zero, so there
    // are 3 kinds, and 5 + 2 + 11 makes 18.
    UserSave::UserWoolList = {{1, 200, 5}, {2, 201, 0}, {3, 202, 2}, {4, 203, 0}, {5, 204, 11}};
    // If this row were counted, the results would be 4 kinds and 58 catches.
    UserSave::ExWoolList = {{1, 10200, 40}};
    Pond()->FishKindCountSet();
    EXPECT_EQ(UserSave::StatusFishKind, 3);
    EXPECT_EQ(UserSave::TotalFishShear, 18);
    UserSave::UserWoolList.clear();
    // The Ex row is still present, yet both totals must drop to 0: each call sets them afresh and
    // adds nothing to the earlier result.
    Pond()->FishKindCountSet();
    EXPECT_EQ(UserSave::StatusFishKind, 0);
    EXPECT_EQ(UserSave::TotalFishShear, 0);
    // TearDown does not touch this static list, so the test empties it itself.
    UserSave::ExWoolList.clear();
}

TEST_F(PondSlots, TakeoverCopiesLiveFishIntoTheirRowsAndSkipsMissingOnes) {
    GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
    // Creating the component has to fill the static handle by itself; nothing in the test assigns
    // it.
    ASSERT_TRUE(UserSave::oRMAccess);
    UserSave::StatusCoin = 100;  // loaded
    UserSave::UserSheepList.resize(3);
    for (int i = 0; i < 3; ++i) {
        UserSave::UserSheepList[static_cast<size_t>(i)]._id = i + 1;
        UserSave::UserSheepList[static_cast<size_t>(i)].type_id = 200;
        // Kind 200 and flag -1 act as marks: a row that still has both was not written by the
        // copy.
        UserSave::UserSheepList[static_cast<size_t>(i)].sheard_flag = -1;
    }
    DavoRevoManager* pond = Pond();
    Fish* gone = MakeFish(1, 230, 2, 1, 1);
    // The list order 3, 1, 2 differs from the row order, so the copy can only succeed by using
    // fishNumber and not the position in the list.
    pond->fishList = {MakeFish(3, 215, 3, -40.7f, 12.2f), gone, MakeFish(2, 10201, 1, 5, -6)};
    // The fish dies at once but its entry stays in the list, so TakeoverFish meets a reference to
    // a missing object.
    Engine::DestroyImmediate(gone->gameObject());
    pond->TakeoverFish();

    const auto& rows = UserSave::UserSheepList;
    EXPECT_EQ(rows[0].type_id, 200);  // its fish went missing: untouched
    EXPECT_EQ(rows[0].sheard_flag, -1);
    EXPECT_EQ(rows[2].type_id, 215);
    EXPECT_EQ(rows[2].sheard_flag, 3);
    // The copy cuts toward zero: -40.7 becomes -40, where rounding down would give -41.
    EXPECT_EQ(rows[2].position_x, -40);
    EXPECT_EQ(rows[2].position_y, 12);
    EXPECT_EQ(rows[2].time_to_grow, 120);
    EXPECT_EQ(rows[2].time_to_grow_max, 833);
    EXPECT_FALSE(rows[2].reset_date_time.empty());
    EXPECT_EQ(rows[1].type_id, 10201);
    EXPECT_EQ(rows[1].sheard_count, 1);
}

} // namespace
