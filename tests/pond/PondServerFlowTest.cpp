// The pond against the local test server: feeding, a new kind, an aquarium transfer, the switch
// to the aquarium and a save each reach the server with the fields the game sends.
#include "pond/PondServerFixture.h"

using namespace Platform;

namespace {

class PondOnline : public vqtest::PondServerTest {
protected:
    bool WaitFor(int type, size_t n) {
        return StepUntilReal([&] { return Events(type).size() >= n; });
    }
    std::vector<Fish*> Shown() {
        std::vector<Fish*> out;
        for (auto& f : m->fishList)
            if (f && f->gameObject()->ActiveSelf()) out.push_back(f.Get());
        return out;
    }
};

TEST_F(PondOnline, FeedingCatchingTheTransferAndTheSaveReachTheServer) {
    UserSave::StatusCoin = 500;
    UserSave::TutorialAquariumStatus.Set(1);
    UserSave::DogName = "Pochi";
    m->EggGenerateButton();
    m->FishFoodSetButton(2);
    ASSERT_TRUE(WaitFor(4, 1));
    const auto food = Events(4)[0];
    EXPECT_EQ(food.Field("string01"), id);
    EXPECT_EQ(food.Field("string02"), "food_2");
    EXPECT_EQ(food.Field("int03"), "1");
    EXPECT_EQ(food.Field("int04"), "2");
    EXPECT_FALSE(food.Has("string03"));

    // A normal fish of a kind never caught: the new fish event.
    for (Fish* f : Shown()) {
        f->fishGrowth = 3;
        f->special = 0;
        f->kindNumber = 205;
        f->ImageSet();
    }
    Shown()[0]->special = 1;
    Shown()[0]->kindNumber = 209;
    m->FishCatch(0, 0, Shown()[1]);
    ASSERT_TRUE(WaitFor(5, 1));
    const auto fresh = Events(5)[0];
    const Mst_Fish kind = MasterSave::LoadSelectFishMst(205);
    EXPECT_EQ(fresh.Field("string01"), id);
    EXPECT_EQ(fresh.Field("string02"), "Pochi");
    EXPECT_EQ(fresh.Field("string03"), kind.name_jp);
    EXPECT_EQ(fresh.Field("int01"), std::to_string(kind.id - 1));
    EXPECT_EQ(fresh.Field("int05"), std::to_string(kind.number));
    EXPECT_TRUE(fresh.Has("int02"));
    EXPECT_TRUE(fresh.Has("int30"));
    // The second of the kind is not new.
    m->FishCatch(0, 0, Shown()[1]);

    // The special one goes to the aquarium: the transfer event with its rank. Its place is taken
    // before the kind is looked at, so it does not count as a new kind.
    m->FishCatch(0, 0, Shown()[0]);
    ASSERT_TRUE(WaitFor(8, 1));
    const auto sent = Events(8)[0];
    EXPECT_EQ(sent.Field("int01"), "209");
    const int rank = std::stoi(sent.Field("int02"));
    EXPECT_GE(rank, 1);
    EXPECT_LE(rank, 4);
    EXPECT_EQ(sent.Field("string03"), MasterSave::LoadSelectAquariumFishMst(209).name_jp);
    EXPECT_EQ(Events(5).size(), 1u);

    // The switch to the aquarium saves, pushes the record and the rankings, and sends event 14 once.
    server->ClearRequests();
    m->AquariumButton();
    m->AquariumButton();
    ASSERT_TRUE(WaitFor(14, 1));
    ASSERT_TRUE(StepUntilReal([&] { return server->CountTo(Rest("ranking/replaceRanking")) >= 1; }));
    EXPECT_TRUE(StepUntilReal([&] { return server->CountTo(Rest("user/updateInt02")) >= 1; }));
    EXPECT_EQ(Events(14).size(), 1u);
    EXPECT_EQ(Events(14)[0].Field("int01"), "1");
    EXPECT_EQ(Events(14)[0].Field("int02"), "0");
    EXPECT_EQ(server->Last(Rest("user/updateInt02"))->Field("int02"), "2");
}

TEST_F(PondOnline, DataNotSendKeepsTheHistoryAndTheRankingsBack) {
    DavoRevoManager::DataNotSend = true;
    UserSave::StatusCoin = 500;
    m->FishFoodSetButton(2);
    m->Save();
    Step(30);
    EXPECT_EQ(server->CountTo(Rest("history/insertCommonHistory")), 0);
    EXPECT_EQ(server->CountTo(Rest("ranking/replaceRanking")), 0);
}

} // namespace
