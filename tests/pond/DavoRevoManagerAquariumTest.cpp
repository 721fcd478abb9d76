// The pond's mirror of the aquarium timers: the catch-up on entry, the one-second ticks, the
// finished icon, and the three notice times.
#include <gtest/gtest.h>

#include "aquarium/AquariumManager.h"
#include "data/UserSave.h"
#include "framework/TimeCustom.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"
#include "progression/TutorialAquarium.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// A test fills the UserSave lists, calls AquariumRestFirstJudge to build the pond's local copies,
// and then lets time pass through Frames. The local lists do not exist before that first call.
class PondMirror : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        holder = GameObject::Create("Pond");
        holder->SetActive(false);  // its own frame loop stays off; the test calls the steps
        pond = holder->AddComponent<DavoRevoManager>();
        icon = GameObject::Create("Icon");
        icon->SetActive(false);
        pond->aquariumFinishIcon = icon;
    }
    // These values are static and would carry over into the next test, so they go back to their
    // resting state here.
    void TearDown() override {
        UserSave::UserAquariumFishList.clear();
        UserSave::UserAquariumSellList.clear();
        UserSave::StatusFishFoodGauge = 600;
        TutorialAquarium::TutorialAruariumFlg = false;
        EngineTest::TearDown();
    }
    // Gives the saved form of a local time that many seconds back. A negative argument gives a
    // time ahead of now.
    static std::string Stamp(int secondsAgo) {
        return Morva::TimeCustom::DbTimeStamp(
            WallClock::Local(WallClock::Now() - std::chrono::seconds(secondsAgo)));
    }
    // Step moves the game time on, and only then is the timer check called by hand, as the
    // inactive holder gets no frames of its own.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            pond->AquariumRestCheck();
        }
    }
    GameObject* holder = nullptr;
    GameObject* icon = nullptr;
    DavoRevoManager* pond = nullptr;
};

TEST_F(PondMirror, TimersCatchUpTickOncePerSecondAndShowTheIcon) {
    Tbl_Aquarium_Fish fish;
    fish._id = 1;
    fish.sheard_flag = 0;
    // With a stamp 100 seconds old, the catch-up must leave 1100 - 100 = 1000.
    fish.time_to_grow = 1100;
    fish.reset_date_time = Stamp(100);
    Tbl_Aquarium_Fish empty;
    empty._id = 2;
    // A row with -1 holds no fish. It must not take part in the growth notice, which is expected
    // to equal the first row's time.
    empty.sheard_flag = -1;
    empty.reset_date_time = Stamp(0);
    UserSave::UserAquariumFishList = {fish, empty};
    Tbl_Aquarium_Sell sell;
    sell._id = 1;
    sell.status = 0;
    sell.time_to_sell = 30;
    // Plain subtraction would give 30 + 500 = 530 seconds; the expected value stays 30.
    sell.update_time = Stamp(-500);  // saved "in the future": counts as now
    UserSave::UserAquariumSellList = {sell};
    pond->AquariumRestFirstJudge();
    EXPECT_EQ(pond->localAquariumFishList[0].time_to_grow2, 1000);
    EXPECT_EQ(pond->localAquariumSellList[0].time_to_sell2, 30);
    EXPECT_FALSE(icon->ActiveSelf());
    // 3600 frames are 60 seconds at 60 frames a second, so the fish goes from 1000 to 940. 941 is
    // accepted too, since summed frame times may leave the last tick just short.
    Frames(3600);
    const int left = pond->localAquariumFishList[0].time_to_grow2;
    EXPECT_TRUE(left == 940 || left == 941) << left;
    EXPECT_TRUE(icon->ActiveSelf());  // the stall row ran out
    // The 30 seconds ran out halfway through. The timer then rests on the marker -10 instead of
    // counting on to -30.
    EXPECT_EQ(pond->localAquariumSellList[0].time_to_sell2, -10);
    EXPECT_TRUE(pond->AquariumFishGrowthNotificationTimeCheck());
    EXPECT_EQ(AquariumManager::AquaiumFishNoticeTime, static_cast<float>(left));
    EXPECT_TRUE(pond->AquariumSellGrowthNotificationTimeCheck());
    EXPECT_EQ(AquariumManager::AquaiumSellNoticeTime, -10);
}

TEST_F(PondMirror, AnEmptyAquariumGivesNoNoticeAndTheTutorialHidesTheIcon) {
    Tbl_Aquarium_Fish empty;
    empty._id = 1;
    empty.sheard_flag = -1;
    UserSave::UserAquariumFishList = {empty};
    Tbl_Aquarium_Sell sold;
    sold._id = 1;
    sold.status = 1;
    // This sale is already over, with the same -10 that the test above ends on while its icon is
    // shown. Here the tutorial flag has to keep the icon hidden.
    sold.time_to_sell = -10;
    UserSave::UserAquariumSellList = {sold};
    TutorialAquarium::TutorialAruariumFlg = true;
    pond->AquariumRestFirstJudge();
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_FALSE(pond->AquariumFishGrowthNotificationTimeCheck());
    // -100 stands for nothing growing, as distinct from the -10 of a finished sale.
    EXPECT_EQ(AquariumManager::AquaiumFishNoticeTime, -100);
}

TEST_F(PondMirror, DavorevoNoticeOnlyForFishGrownBeforeTheFoodRunsOut) {
    auto make = [](int stage, float rest) {
        auto* f = GameObject::Create("Fish")->AddComponent<Fish>();
        f->fishGrowth = stage;
        f->growthRestTime = rest;
        return Ref<Fish>(f);
    };
    // With food for 500, only the first fish counts: 700 outlasts the food, and the times 100, 200
    // and 250 belong to stages 3, 4 and -1, which are left out although they are shorter. The
    // notice time is therefore 300.
    pond->fishList = {make(1, 300), make(2, 700), make(3, 100), make(4, 200), make(-1, 250)};
    UserSave::StatusFishFoodGauge = 500;
    EXPECT_TRUE(pond->FishGrowthNotificationTimeCheck());
    EXPECT_EQ(DavoRevoManager::GrowthNoticeTime, 300);
    // With no food left, even the fish that needs 300 cannot finish, so there is no notice.
    UserSave::StatusFishFoodGauge = 0;
    EXPECT_FALSE(pond->FishGrowthNotificationTimeCheck());
}

} // namespace
