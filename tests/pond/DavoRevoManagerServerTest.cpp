// What the pond controller sends to the game server: the settings refresh when it is created and
// the player's totals pushed by SendServer.
#include <gtest/gtest.h>

#include "data/UserSave.h"
#include "online/ServiceFixture.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"

using namespace Platform;

namespace {

class PondServer : public vqtest::ServiceTest {
protected:
    // The totals live in static storage and would leak into the next test. The last test here
    // relies on the name and the currency list being empty when it starts.
    void TearDown() override {
        UserSave::StatusCoin = -1;
        UserSave::TotalFishShear = 0;
        UserSave::StatusFishKind = 0;
        UserSave::DogStroke = 0;
        UserSave::StatusPlayTime = 0;
        UserSave::StatusFishMaxBuy = 0;
        UserSave::DogName.clear();
        UserSave::NewUser2List.clear();
        ServiceTest::TearDown();
    }
    // Creating the component is enough to set the frame rate and start the main/loadMain request;
    // no further call is needed.
    DavoRevoManager* Pond() { return GameObject::Create("DavoRevoManager")->AddComponent<DavoRevoManager>(); }
};

TEST_F(PondServer, CreationSetsTheFrameRateAndAsksForTheServerSettings) {
    // Starting from 30 makes sure that the 60 below was set by the creation and was not there
    // before.
    Time::SetTargetFrameRate(30);
    Pond();
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    // The request travels in real time, so the test keeps stepping until the server has counted
    // it.
    EXPECT_TRUE(StepUntilReal([&] { return server->CountTo(Rest("main/loadMain")) == 1; }));
}

TEST_F(PondServer, SendServerPushesTheNameAndTheTenTotals) {
    const std::string id = RegisterPlayer();
    UserSave::DogName = "Pochi";
    UserSave::StatusCoin = 1234;
    UserSave::TotalFishShear = 56;
    UserSave::StatusFishKind = 7;
    UserSave::DogStroke = 89;
    // The fraction shows that play time is cut and not rounded: 3600.9 must arrive as 3600.
    UserSave::StatusPlayTime = 3600.9f;
    UserSave::StatusFishMaxBuy = 2;
    // This record feeds requests 07 (11), 08 (22) and 10 (33). Request 09 does not depend on it,
    // as the test below shows by expecting 09 without any record.
    Tbl_New_User_2 currency;
    currency._id = 1;
    currency.status_asset1 = 11;
    currency.status_asset2 = 22;
    currency.int02 = 33;
    UserSave::NewUser2List = {currency};
    DavoRevoManager* pond = Pond();
    // The settings request has to arrive before the list is cleared, so that what is recorded
    // afterwards comes from SendServer.
    ASSERT_TRUE(StepUntilReal([&] { return server->CountTo(Rest("main/loadMain")) == 1; }));
    server->ClearRequests();

    UserSave::StatusPlayTime = 3600.9f;  // the frames above counted play time
    pond->SendServer();
    // The number picks both the address and the field: "05" goes to user/updateInt05 and carries
    // the field int05.
    const std::pair<const char*, std::string> expected[] = {
        {"01", "1234"}, {"02", "56"}, {"03", "7"}, {"04", "89"}, {"05", "3600"},
        {"06", "2"},    {"07", "11"}, {"08", "22"}, {"09", "0"}, {"10", "33"},
    };
    // Waits for one name request and ten totals, 11 in all. They may arrive in any order, so their
    // contents are read only after the count is complete.
    ASSERT_TRUE(StepUntilReal([&] {
        int n = server->CountTo(Rest("user/updateUserName"));
        for (const auto& e : expected) n += server->CountTo(Rest(std::string("user/updateInt") + e.first));
        return n == 11;
    }));
    auto name = server->Last(Rest("user/updateUserName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Field("generateId"), id);
    EXPECT_EQ(name->Field("userName"), "Pochi");
    for (const auto& [n, value] : expected) {
        auto r = server->Last(Rest(std::string("user/updateInt") + n));
        ASSERT_TRUE(r) << n;
        EXPECT_EQ(r->Field(std::string("int") + n), value) << n;
    }
}

// Neither DogName nor NewUser2List is filled here, which must drop the name request and the three
// totals taken from the currency record, and leave the other seven.
TEST_F(PondServer, WithoutNameOrCurrencyRecordThoseRequestsAreLeftOut) {
    RegisterPlayer();
    UserSave::StatusCoin = 5;
    DavoRevoManager* pond = Pond();
    ASSERT_TRUE(StepUntilReal([&] { return server->CountTo(Rest("main/loadMain")) == 1; }));
    server->ClearRequests();
    // The capture has to exist before SendServer runs, or the log line would be missed.
    LogCapture logs;
    pond->SendServer();
    EXPECT_TRUE(logs.Contains("no currency record"));
    // The seven that are sent travel in parallel; once all have arrived, the others were never sent.
    ASSERT_TRUE(StepUntilReal([&] {
        int n = 0;
        for (const char* i : {"01", "02", "03", "04", "05", "06", "09"})
            n += server->CountTo(Rest(std::string("user/updateInt") + i));
        return n == 7;
    }));
    // A few more frames give an unwanted request the chance to show up before its absence is
    // checked.
    Step(5);
    EXPECT_EQ(server->CountTo(Rest("user/updateUserName")), 0);
    for (const char* n : {"07", "08", "10"}) EXPECT_EQ(server->CountTo(Rest(std::string("user/updateInt") + n)), 0) << n;
}

} // namespace
