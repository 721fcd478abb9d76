// The aquarium's history events reach the test server: feeding (15, resent by every save of a
// visit), finishing the growth (10), shortening a sale (11) and a sale (12).
#include "AquariumFixture.h"

#include <thread>

#include "aquarium/SellDialogNormal.h"
#include "aquarium/SellDialogResult.h"
#include "aquarium/SellFish.h"
#include "aquarium/StatusDialogNormanl.h"
#include "framework/Utility.h"
#include "platform/Config.h"
#include "testserver/TestServer.h"

using namespace Platform;

namespace {

// Plays one aquarium visit against a local test server and checks the history requests it causes.
// The server is started once for the suite; each test points the configuration at it, sets a known
// id and clears the recorded requests before entering the aquarium, so counts start from zero.
// Requests arrive some frames after the action, so Events() keeps stepping the engine until enough
// of one type are there. The test runs feeding, finishing, shortening and selling in that order,
// each step leaving the state the next one needs.
class AquariumEvents : public vqtest::AquariumTest {
protected:
    static void SetUpTestSuite() {
        server = new VQTest::TestServer();
        ASSERT_TRUE(server->Start(0));
    }
    static void TearDownTestSuite() {
        server->Stop();
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        AquariumTest::SetUp();
        Config::Load();
        // Loading comes first, so that it cannot replace the addresses set here. TearDown loads
        // again to drop them.
        ASSERT_TRUE(Config::PointServersAt(server->BaseUrl()));
        Utility::GenerateId.Set("G-aquarium");
        server->ClearRequests();
        EnterAquarium();
    }
    void TearDown() override {
        Config::Load();
        Utility::GenerateId.Set("");
        AquariumTest::TearDown();
    }
    // Waits up to ten seconds of real time. Each pass filters the server's whole list afresh,
    // hence the clear, and on a timeout the matches so far are returned, so callers must check the
    // size.
    std::vector<VQTest::Request> Events(int type, size_t atLeast) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<VQTest::Request> out;
        while (std::chrono::steady_clock::now() < end) {
            out.clear();
            for (auto& r : server->RequestsTo("/Ondrelle/rest/history/insertCommonHistory"))
                if (r.Field("type") == std::to_string(type)) out.push_back(r);
            if (out.size() >= atLeast) break;
            engine->Step(1.0f / 60);
            std::this_thread::yield();
        }
        return out;
    }
    static inline VQTest::TestServer* server = nullptr;
};

TEST_F(AquariumEvents, FeedingFinishingShorteningAndSellingAreReported) {
    SeedFish(1, 200, 600, 1200, 4, 1);
    SeedSell(1, 200, 900, 1800, 3, 0, 1);
    SetCurrency(20, 500, 0);
    EnterAquarium();
    Tap("Status Button");
    Tap("Status Fish 1");
    auto* d = Named<StatusDialogNormanl>("Status Dialog");
    ASSERT_NE(d, nullptr);
    d->FoodButton(0);
    Step();
    d->FoodButton(0);
    Step();
    d->FoodButton(1);
    // Both saves must report the same totals: int01 stays 2 for the two presses of food 0, neither
    // emptied nor doubled by the second save.
    Manager()->Save();
    Manager()->Save();
    auto feeding = Events(15, 2);
    ASSERT_EQ(feeding.size(), 2u);
    for (auto& e : feeding) {
        EXPECT_EQ(e.Field("string01"), "G-aquarium");
        EXPECT_EQ(e.Field("int01"), "2");
        EXPECT_EQ(e.Field("int02"), "40");
        EXPECT_EQ(e.Field("int03"), "1");
        EXPECT_EQ(e.Field("int04"), "1");
    }

    d->Update();
    // Read before the button is pressed, because the event is compared with the price the dialog
    // held at that moment.
    const int price = d->shortAsset1Num;
    d->ShortAssetButton();
    auto finish = Events(10, 1);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0].Field("int01"), "1");
    EXPECT_EQ(finish[0].Field("int02"), std::to_string(price));
    EXPECT_EQ(finish[0].Field("int03"), "200");
    d->gameObject()->SetActive(false);
    engine->Find("Timer Short OK")->SetActive(false);
    Named<StatusManager>("Status Panel")->gameObject()->SetActive(false);

    Tap("Stall Button");
    auto* sm = Named<SellManager>("Sell Panel");
    ASSERT_NE(sm, nullptr);
    sm->SellDialogNormal(Named<SellFish>("Sell Fish 1"));
    // Shortening ends the sale, which is why the later tap on the same fish opens the result
    // dialog.
    engine->FindObjectOfType<SellDialogNormal>()->ShortAssetButton();
    auto shorten = Events(11, 1);
    ASSERT_EQ(shorten.size(), 1u);
    EXPECT_EQ(shorten[0].Field("int01"), "1");
    EXPECT_EQ(shorten[0].Field("int03"), "200");

    Tap("Sell Fish 1");
    auto* result = engine->FindObjectOfType<SellDialogResult>();
    ASSERT_NE(result, nullptr);
    auto sale = Events(12, 1);
    ASSERT_EQ(sale.size(), 1u);
    EXPECT_EQ(sale[0].Field("int01"), std::to_string(result->getCoin));
    EXPECT_EQ(sale[0].Field("int04"), "0");
}

} // namespace
