// The result interstitial: loaded with the aquarium, shown when the player closes a sale's result,
// over the ad table's row and the simulator.
#include "AquariumFixture.h"

#include "device/AdController.h"
#include "device/AdManager.h"
#include "device/DesktopAdPlugins.h"
#include "platform/AdSimulator.h"
#include "platform/Config.h"

namespace {

using Morva::AdTable;
using Morva::Android::Ad::AdController;
using Morva::Android::Ad::AdManager;

class ResultInterstitial : public vqtest::AquariumTest {
protected:
    void SetUp() override {
        Platform::Config::Clear();
        Platform::Config::Set("device.countryCode", "JP");
        Platform::AdSimulator::Reset();
        AdManager::ResetForTests();
        AquariumTest::SetUp();
        EnterAquarium();  // the first visit creates the rows
    }
    void TearDown() override {
        AquariumTest::TearDown();
        Morva::Android::Ad::ResetDesktopAdPlugins();
        Platform::AdSimulator::Reset();
        AdManager::ResetForTests();
        Platform::Config::Clear();
    }
    void Table(int active, std::vector<int> w) {
        w.resize(5);
        AdManager::AdTable = AdTable({AdTable::Status(3, active, w[0], w[1], w[2], w[3], w[4], "", "", "", "", "")});
        AdManager::IsConnect = true;
    }
    AdController* Placement() { return Named<AdController>("ResultInterstitial"); }
    // A sold slot collected: the result dialog is open, its ad has had time to load.
    void OpenResult() {
        SeedSell(1, 200, 0, 1800, 4, 1, 1);
        EnterAquarium();
        Step(60);
        ASSERT_TRUE(Tap("Stall Button"));
        ASSERT_TRUE(Tap("Sell Fish 1"));
        ASSERT_NE(engine->Find("Sell Dialog Result"), nullptr);
    }
};

TEST_F(ResultInterstitial, ClosingAResultShowsTheLoadedAdAndTheNextOneLoads) {
    Table(1, {100});
    OpenResult();
    ASSERT_NE(Placement(), nullptr);
    EXPECT_TRUE(Placement()->IsLoaded);
    EXPECT_FALSE(Platform::AdSimulator::PanelOpen());  // loaded, not shown, while the result counts up
    ASSERT_TRUE(Tap("OK"));
    EXPECT_EQ(engine->Find("Sell Dialog Result"), nullptr);
    EXPECT_TRUE(Platform::AdSimulator::PanelOpen());
    // The sale was paid and stored before the ad paused the game.
    EXPECT_EQ(Int("SELECT status FROM tbl_aquarium_sell WHERE _id = 1"), -1);
    Platform::AdSimulator::PressClose();
    Step(90);
    EXPECT_FALSE(Platform::AdSimulator::PanelOpen());
    ASSERT_NE(Placement(), nullptr);
    EXPECT_TRUE(Placement()->IsLoaded);  // ready for the next result
}

TEST_F(ResultInterstitial, NothingShowsWithoutARowANetworkOrOutsideTheTutorial) {
    struct Case {
        const char* what;
        int active;
        std::vector<int> weights;
        bool tutorial;
    } cases[] = {
        {"switched off", 0, {100}, false},
        {"no network drawn", 1, {0}, false},
        {"a network that does not fill", 1, {0, 100}, false},
        {"during the aquarium tutorial", 1, {100}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::AdSimulator::Settings().fill["GameFeatInterstitial"] = 0;
        Table(c.active, c.weights);
        OpenResult();
        TutorialAquarium::TutorialAruariumFlg = c.tutorial;
        ASSERT_TRUE(Tap("OK"));
        TutorialAquarium::TutorialAruariumFlg = false;
        EXPECT_EQ(engine->Find("Sell Dialog Result"), nullptr);
        EXPECT_FALSE(Platform::AdSimulator::PanelOpen());
        // A fresh player each time (a second sale would bring its achievement's dialog).
        TearDown();
        SetUp();
    }
}

} // namespace
