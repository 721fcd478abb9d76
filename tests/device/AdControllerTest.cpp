// The ad placement controller over the ad table, the drivers and the simulator.
#include <gtest/gtest.h>

#include "device/AdController.h"
#include "device/AdDrivers.h"
#include "device/AdManager.h"
#include "device/DesktopAdPlugins.h"
#include "platform/AdSimulator.h"
#include "platform/Config.h"
#include "platform/Keys.h"
#include "platform/ModalDialog.h"
#include "platform/Plugins.h"
#include "support/EngineFixture.h"

using namespace Morva::Android::Ad;
using Morva::AdTable;
using Platform::GameObject;
using Type = AdController::AdType;

namespace {

// Each test starts with the configuration, simulator, ad manager and controller list cleared, then
// gets a running engine with one AdManager. A test writes a one-row ad table with Table, builds a
// placement with Make and drives it against one of two back ends. Classes installed by Record only
// note the calls and never answer, while the simulator answers over later frames, so those tests
// must step the engine.
class Placements : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Config::Clear();
        Platform::Config::Set("device.countryCode", "JP");
        Platform::AdSimulator::Reset();
        AdManager::ResetForTests();
        AdController::AdControllerList.clear();
        engine->BeginBuild();
        GameObject::Create("AdManager")->AddComponent<AdManager>();
        engine->EndBuild();
        Step();
    }
    void TearDown() override {
        Platform::ModalDialog::UseHost(nullptr);
        // The engine goes first, so the components are gone before the plugins, table and list are
        // reset. Record's lambdas hold this fixture, so the desktop classes must be installed
        // again before it dies, or a later call would write into a dead object.
        engine.reset();
        ResetDesktopAdPlugins();
        InstallDesktopAdPlugins();
        Platform::AdSimulator::Reset();
        AdManager::ResetForTests();
        AdController::AdControllerList.clear();
        Platform::Keys::Clear();
        Platform::Config::Clear();
        EngineTest::TearDown();
    }
    void Table(int id, std::vector<int> w, std::string link = "") {
        // Pads the weights with zeros to the five slots the row takes: {0, 100} becomes {0, 100,
        // 0, 0, 0}. With the whole 100 in one slot the draw has a single outcome, which the tests
        // rely on.
        w.resize(5);
        AdManager::AdTable = AdTable({AdTable::Status(id, 1, w[0], w[1], w[2], w[3], w[4], link, "More", "", "", "")});
        AdManager::IsConnect = true;
    }
    AdController* Make(Morva::AdSetting setting, Type type) {
        engine->BeginBuild();
        auto* c = GameObject::Create("Placement")->AddComponent<AdController>();
        c->adSetting = setting;
        c->adType = type;
        // The tests start their loads themselves, and their exact call lists leave no room for an
        // extra one. The fields are set before EndBuild so that they are in place when the build
        // finishes.
        c->onEnable = false;
        engine->EndBuild();
        return c;
    }
    void Record(const std::string& suffix) {
        Platform::PluginClassDef d;
        for (const char* m : {"load", "show", "close"})
            d.methods[m] = [this, suffix, m = std::string(m)](const Platform::PluginArgs& a) {
                calls.push_back(suffix + "." + m);
                // The extras string is the last of the seven load arguments; a load of another
                // length is still listed in calls but adds nothing here.
                if (m == "load" && a.size() == 7)
                    if (auto* s = std::get_if<std::string>(&a[6])) extras.push_back(*s);
                return Platform::PluginValue{};
            };
        Platform::Plugins::Install("com.talvern.ad." + suffix, d);
    }
    // Counts 60 steps to a second and adds 0.5 to round to the nearest step: 0.33 s is 19.8, plus
    // 0.5 is 20.3, so 20 steps.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    std::vector<std::string> calls, extras;
};

TEST_F(Placements, TheMakersInterstitialCarriesTheRowsLink) {
    Record("TalvernInterstitial");
    Table(2, {0, 0, 0, 100}, "https://velloquin.example.org/more");
    AdController* c = Make(Morva::AdSetting::InitializeInterstitial, Type::Interstitial);
    c->Load();
    ASSERT_EQ(calls, std::vector<std::string>{"TalvernInterstitial.load"});
    EXPECT_EQ(extras, std::vector<std::string>{"https://velloquin.example.org/more"});
    EXPECT_EQ(c->SelectedCompany(), AdController::Company::Talvern);
}

TEST_F(Placements, ThePromotionNetworkLoadsShowsAndClosesAtOnceWithoutAPluginCall) {
    Table(2, {0, 0, 0, 0, 100});
    AdController* c = Make(Morva::AdSetting::InitializeInterstitial, Type::Interstitial);
    std::vector<std::string> heard;
    int ends = 0;
    // No Step follows, so all four answers must arrive inside Play itself and in this order.
    c->Play(true, true, [&](bool r) { heard.push_back(std::string("judge ") + (r ? "1" : "0")); },
            [&](bool r) { heard.push_back(std::string("load ") + (r ? "1" : "0")); },
            [&](bool r) { heard.push_back(std::string("show ") + (r ? "1" : "0")); },
            [&](bool r) { heard.push_back(std::string("close ") + (r ? "1" : "0")); }, [&](bool) { ++ends; });
    EXPECT_EQ(heard, (std::vector<std::string>{"judge 1", "load 1", "show 1", "close 1"}));
    EXPECT_EQ(ends, 1);  // once, though both the show and the close answered
    EXPECT_EQ(c->SelectedCompany(), AdController::Company::AppliPromotion);
}

TEST_F(Placements, ADrawOutsideTheFormatsNetworksIsALoadFailure) {
    Table(5, {0, 0, 0, 0, 100});
    AdController* c = Make(Morva::AdSetting::IconLeft, Type::Icon);
    int loadFalse = 0;
    c->LoadEvent = [&](bool r) { loadFalse += r ? 0 : 1; };
    c->Load(c->LoadEvent);
    EXPECT_EQ(loadFalse, 1);
    EXPECT_FALSE(c->HasDriver());
    AdManager::AdTable.reset();
    // The same function is both the stored event and the argument. The unusable draw above
    // reported once, the absent table reports twice, and the counter runs on: 1 + 2 = 3.
    c->Load(c->LoadEvent);
    EXPECT_EQ(loadFalse, 3);  // no table: heard false twice
}

TEST_F(Placements, ANewLoadClosesTheOldDriverFirstSoBannersNeverStack) {
    Record("NendBanner");
    Table(1, {0, 100});
    AdController* c = Make(Morva::AdSetting::BannerMediation, Type::Banner);
    c->Load();
    // Copied, because the next Load replaces the driver and its request id with it.
    const std::string first = c->Id();
    c->Load();
    EXPECT_EQ(calls, (std::vector<std::string>{"NendBanner.load", "NendBanner.close", "NendBanner.load"}));
    EXPECT_NE(c->Id(), first);
    // A load from the table's waiting list closes the old banner too.
    calls.clear();
    c->Load(c->LoadEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"NendBanner.close", "NendBanner.load"}));
}

TEST_F(Placements, AShowWithoutADriverAnswersFalseAtOnce) {
    AdController* c = Make(Morva::AdSetting::ReslutInterstitial, Type::Interstitial);
    std::vector<bool> heard;
    // Nothing was loaded and no frame is stepped, so the answer has to come from within Show.
    c->Show([&](bool r) { heard.push_back(r); });
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(Placements, AnInterstitialRunsByRequestIdAndReloadsOnTheNextFrame) {
    Table(3, {0, 0, 100});
    AdController* c = Make(Morva::AdSetting::ReslutInterstitial, Type::Interstitial);
    c->showLaterLoad = true;
    // Answers carry only a request id, and the manager uses it to find the controller they belong
    // to.
    AdManager::RegisterAdController(c);
    c->Load();
    Seconds(1);
    EXPECT_TRUE(c->IsLoaded);
    std::vector<bool> shown;
    c->Show([&](bool r) { shown.push_back(r); });
    Seconds(1);
    EXPECT_EQ(shown, std::vector<bool>{true});
    ASSERT_TRUE(Platform::AdSimulator::PanelOpen());
    const std::string id = c->Id();
    // Steps frame by frame to stop on the very frame the panel closes; a fixed wait could run past
    // the reload and miss the old id. The limit of 600 frames, ten seconds, turns a panel that
    // never closes into a failure instead of a hang.
    for (int i = 0; i < 600 && Platform::AdSimulator::PanelOpen(); ++i) Step();
    EXPECT_FALSE(Platform::AdSimulator::PanelOpen());
    // The close's reload waits for the next frame.
    EXPECT_EQ(c->Id(), id);
    Step();
    EXPECT_NE(c->Id(), id);
}

TEST_F(Placements, AnExitDialogFromTheDevicesCopyStillHearsItsAnswersAndYesQuits) {
    auto* host = Platform::ModalDialog::UseRecordingHost();
    Table(4, {100}, "https://velloquin.example.org/more");
    AdManager::IsConnect = false;  // the table came from the device's copy
    engine->BeginBuild();
    // The object's name has to equal the target named in both buttons, since a press is delivered
    // by object name and method name.
    auto* c = GameObject::Create("AdEscapeDialog")->AddComponent<AdController>();
    c->adSetting = Morva::AdSetting::ExitDialog;
    c->adType = Type::Dialog;
    c->applicationQuit = c->openUrl = true;
    c->keyCode = Platform::KeyCode::Escape;
    c->alertDialogJapanese.title = "確認";
    c->alertDialogJapanese.positiveButton = AdController::AlertDialog::Button{"はい", "AdEscapeDialog", "Positive", ""};
    // The text is left empty so that the row's "More" can fill it, which is checked once the
    // dialog is open.
    c->alertDialogJapanese.neutralButton = AdController::AlertDialog::Button{"", "AdEscapeDialog", "Neutral", ""};
    engine->EndBuild();
    c->Load();
    EXPECT_EQ(c->SelectedCompany(), AdController::Company::Talvern);
    const std::string id = c->Id();
    c->OnShowStart(id);
    // A new driver would bring a new id, so finding the controller under the old one shows that
    // its driver is still the same.
    EXPECT_EQ(AdManager::GetAdController(id), c);  // the answer did not swap the driver
    Platform::Keys::Press(Platform::KeyCode::Escape);
    Step();
    ASSERT_NE(host->Current(), nullptr);
    EXPECT_EQ(host->Current()->buttons[1].text, "More");  // the row's text on the neutral button
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_TRUE(Platform::ModalDialog::Press("はい"));
    EXPECT_TRUE(engine->QuitRequested());
}

} // namespace
