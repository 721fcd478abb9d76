// The title's icon ads and "more apps" button over the ad table and the simulator: which
// placements show what for the rows in use, where they sit, and what a tap on them does.
#include <gtest/gtest.h>

#include "device/AdManager.h"
#include "device/AdTitle.h"
#include "device/DesktopAdPlugins.h"
#include "platform/AdSimulator.h"
#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "shell/GameScene.h"
#include "shell/Scenes.h"
#include "shell/TitleManager.h"
#include "support/EngineFixture.h"

using namespace Morva::Android::Ad;
using Morva::AdTable;
using Platform::GameObject;

namespace {

using Row = AdTable::Status;

// Opens the title scene with a chosen ad table and looks at what the ad simulator draws over the
// icon areas, whether the "more" button exists, and what taps lead to. OpenTitle puts the table in
// place before the boot scene loads, then steps until the ads have had time to answer. The
// remaining helpers read positions, find the ad over an area and send taps. Much of the state is
// static, so set-up and tear-down clear the table, the controller list, the scene-change flag, the
// simulator and the configuration.
Row Weights(int id, int active, std::vector<int> w, std::string link = "") {
    w.resize(5);
    return Row(id, active, w[0], w[1], w[2], w[3], w[4], std::move(link), "", "", "", "");
}

class TitleAds : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Config::Clear();
        // Fixes the country, so the rows without the 1000 offset decide unless a test chooses
        // another.
        Platform::Config::Set("device.countryCode", "JP");
        Platform::AdSimulator::Reset();
        AdManager::ResetForTests();
        AdController::AdControllerList.clear();
        TitleManager::SceneChange = false;
        // Started last, so it holds only messages logged after the resets above.
        logs = std::make_unique<Platform::LogCapture>();
    }
    void TearDown() override {
        Platform::ModalDialog::UseHost(nullptr);
        // The engine goes before the plug-ins, the simulator and the static lists are reset, so
        // its objects do not outlive the state they work with.
        engine.reset();
        ResetDesktopAdPlugins();
        Platform::AdSimulator::Reset();
        AdManager::ResetForTests();
        AdController::AdControllerList.clear();
        TitleManager::SceneChange = false;
        Platform::Config::Clear();
        EngineTest::TearDown();
    }
    // The title with `rows` as the table in use, run until the answers have come.
    void OpenTitle(std::vector<Row> rows) {
        // The table holds optional rows, so each plain row is wrapped first.
        std::vector<std::optional<Row>> list(rows.begin(), rows.end());
        // Has to be set before the scene loads: the title then finds a table in use when it asks
        // for its ads.
        AdManager::AdTable = AdTable(list);
        AdManager::IsConnect = true;
        RegisterScenes(*engine);
        engine->LoadSceneNow(BootSceneName);
        Step();
        // Booting must have led to the title within a single step. Otherwise the checks that
        // follow would look at the wrong scene.
        ASSERT_EQ(engine->ActiveScene()->Name(), GameScene::Title);
        Step(90);
    }
    Platform::Rect RectOf(const std::string& name) {
        GameObject* o = engine->Find(name);
        EXPECT_NE(o, nullptr) << name;
        // A missing object is reported as a failure and gives an empty rectangle, so the test
        // carries on instead of following a null pointer.
        if (!o) return {};
        return o->GetComponent<Platform::Widget>()->ScreenRect();
    }
    // The simulated ad class drawn over the named area, "" for none.
    std::string DrawnOver(const std::string& area) {
        const Platform::Rect a = RectOf(area);
        std::string found;
        for (GameObject* o : engine->AllObjects()) {
            if (o->Name() != "Art" || !o->ActiveInHierarchy() || !o->Parent()) continue;
            const std::string root = o->Parent()->Name();
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            if (root.rfind("AdSimBanner ", 0) != 0) continue;
            const Platform::Rect r = o->GetComponent<Platform::Widget>()->ScreenRect();
            // An ad belongs to the area when its drawing covers the area's centre, so the two need
            // not be the same size.
            if (a.Contains(r.x + r.width / 2, r.y + r.height / 2)) {
                // A second match is a failure, since one area must not carry two ads.
                EXPECT_EQ(found, "") << "two ads over " << area;
                // The prefix with its space is 12 characters long, so "AdSimBanner NendIcon"
                // leaves "NendIcon".
                found = root.substr(12);
            }
        }
        return found;
    }
    bool MoreShown() { return engine->Find("TitleMore") != nullptr; }
    void TapAt(const Platform::Rect& r) {
        // InjectTap takes fractions of the screen, not pixels: a centre at x 135 on a screen 540
        // wide becomes 0.25.
        engine->InjectTap((r.x + r.width / 2) / Platform::Engine::ScreenWidth(),
                          (r.y + r.height / 2) / Platform::Engine::ScreenHeight());
        Step(2);
    }
    // A set async member is taken as the sign that the game is starting. Without a TitleManager
    // the answer is false.
    bool GameStarting() {
        auto* t = engine->FindObjectOfType<TitleManager>();
        return t && t->async;
    }
    std::unique_ptr<Platform::LogCapture> logs;
};

// Rows 5, 6 and 7 decide the left, centre and right icons, and row 8 the "more" button. The
// position of the 100 among the weights picks the network. An icon stays empty if its row is
// missing, switched off, without weight, or drawn for the fifth network; "more" likewise needs an
// active row that weighs something.
TEST_F(TitleAds, EachPlacementShowsWhatItsRowDraws) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        const char *left, *center, *right;
        bool more;
    } cases[] = {
        {"one network each, the right icon switched off",
         {Weights(5, 1, {100}), Weights(6, 1, {0, 100}), Weights(7, 0, {100}), Weights(8, 1, {100})},
         "NendIcon", "AsterIcon", "", true},
        {"the third and fourth icon networks; a fifth the format lacks; more switched off",
         {Weights(5, 1, {0, 0, 0, 100}), Weights(6, 1, {0, 0, 100}), Weights(7, 1, {0, 0, 0, 0, 100}),
          Weights(8, 0, {100})},
         "DirectTapIcon", "GameFeatIcon", "", false},
        {"no rows for the title's placements", {Weights(1, 1, {100})}, "", "", "", false},
        {"rows that weigh no network", {Weights(5, 1, {0}), Weights(7, 1, {100}), Weights(8, 1, {0})}, "", "",
         "NendIcon", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenTitle(c.rows);
        EXPECT_EQ(DrawnOver("IconLeft"), c.left);
        EXPECT_EQ(DrawnOver("IconCenter"), c.center);
        EXPECT_EQ(DrawnOver("IconRight"), c.right);
        EXPECT_EQ(MoreShown(), c.more);
        // The fixture is taken down and set up by hand, so each case starts with a fresh engine
        // and simulator. The framework's own tear-down then matches the last set-up.
        TearDown();
        SetUp();
    }
}

TEST_F(TitleAds, OutsideJapanTheRowsPlus1000Decide) {
    Platform::Config::Set("device.countryCode", "US");
    // Rows 7 and 8 are off while 1007 and 1008 are on, so an icon on the right and a "more" button
    // can come only from the offset rows.
    OpenTitle({Weights(5, 1, {100}), Weights(6, 1, {100}), Weights(7, 0, {100}), Weights(8, 0, {100}),
               Weights(1005, 1, {0, 100}), Weights(1007, 1, {0, 0, 100}), Weights(1008, 1, {100})});
    EXPECT_EQ(DrawnOver("IconLeft"), "AsterIcon");
    EXPECT_EQ(DrawnOver("IconCenter"), "NendIcon");  // no row 1006: its own row stays
    EXPECT_EQ(DrawnOver("IconRight"), "GameFeatIcon");
    EXPECT_TRUE(MoreShown());
}

TEST_F(TitleAds, TheAdsSitOnScreenAndClearOfTheTitlesOwnParts) {
    OpenTitle({Weights(5, 1, {100}), Weights(6, 1, {100}), Weights(7, 1, {100}), Weights(8, 1, {100})});
    const Platform::Rect screen{0, 0, Platform::Engine::ScreenWidth(), Platform::Engine::ScreenHeight()};
    // Edges count as inside, so a part may lie flush with the border of the screen.
    auto inside = [](const Platform::Rect& outer, const Platform::Rect& r) {
        return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
               r.y + r.height <= outer.y + outer.height;
    };
    // The comparisons are strict, so parts that only touch do not overlap: one ending at 100 and
    // another starting at 100 pass.
    auto overlap = [](const Platform::Rect& a, const Platform::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    auto* title = engine->FindObjectOfType<TitleManager>();
    ASSERT_NE(title, nullptr);
    // The gauge shows once the player has tapped; the ads stay meanwhile.
    title->gaugeParent->SetActive(true);
    const std::vector<std::string> ads = {"IconLeft", "IconCenter", "IconRight", "TitleMore"};
    const std::vector<std::string> own = {"Logo", "LogoSub", "TapToStart", "GaugeFrame"};
    for (size_t i = 0; i < ads.size(); ++i) {
        const Platform::Rect a = RectOf(ads[i]);
        EXPECT_TRUE(inside(screen, a)) << ads[i];
        for (const auto& o : own) EXPECT_FALSE(overlap(a, RectOf(o))) << ads[i] << " over " << o;
        // Starting at i + 1 compares each pair of ads once and never an ad with itself.
        for (size_t j = i + 1; j < ads.size(); ++j) EXPECT_FALSE(overlap(a, RectOf(ads[j]))) << ads[i] << " " << ads[j];
    }
}

TEST_F(TitleAds, MorePlaysItsAdAndTapsOnAdsNeverStartTheGame) {
    OpenTitle({Weights(5, 1, {100}), Weights(7, 0, {100}), Weights(8, 1, {0, 0, 0, 100}, "https://velloquin.example.org/more")});
    // An icon: the ad's click, nothing more.
    TapAt(RectOf("IconLeft"));
    EXPECT_EQ(logs->Count("Icon : Nend : OnClickAd"), 1);
    EXPECT_FALSE(GameStarting());
    // More: the row's network (the maker's page) loads and shows at once, full screen.
    TapAt(RectOf("TitleMore"));
    EXPECT_FALSE(GameStarting());
    // Gives the ad time to load and open its panel before the checks.
    Step(40);
    EXPECT_TRUE(Platform::AdSimulator::PanelOpen());
    EXPECT_EQ(logs->Count("Interstitial : Talvern : OnShowSuccess"), 1);
    Platform::AdSimulator::PressClose();
    Step(5);
    EXPECT_FALSE(Platform::AdSimulator::PanelOpen());
    EXPECT_EQ(logs->Count("Interstitial : Talvern : OnCloseSuccess"), 1);
    // The press that closed the panel must not count as a tap on the title beneath it.
    EXPECT_FALSE(GameStarting());
    // Where no icon was drawn the title's own tap starts the game.
    TapAt(RectOf("IconRight"));
    // Also shows that injected taps do reach the title, which gives the earlier "not starting"
    // checks their meaning.
    EXPECT_TRUE(GameStarting());
}

} // namespace
