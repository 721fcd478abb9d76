// The ad plugin drivers (class names, argument lists, extras, failures) and the simulator's answers.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "device/AdDrivers.h"
#include "device/AdManager.h"
#include "device/DesktopAdPlugins.h"
#include "platform/AdSimulator.h"
#include "platform/Config.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "platform/Plugins.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Morva::Android::Ad;
using Platform::GameObject;
using Platform::PluginArgs;
using Company = AdController::Company;
using Type = AdController::AdType;

namespace {

// Hears the plugin's answers, as the ad manager would.
class AnswerSink : public Platform::Behaviour {
public:
    // One entry for each answer, written as method(value), so a test can check the order and the
    // request id together.
    std::vector<std::string> heard;
    const Platform::MethodTable* Methods() const override {
        // The table is built once and shared by all sinks, so a handler must not capture an
        // instance; it casts the behaviour it is handed. The cast holds because only this class
        // returns the table.
        static const Platform::MethodTable t = [] {
            Platform::MethodTable m;
            for (const char* n : {"OnLoadStart", "OnLoadSuccess", "OnLoadFailure", "OnShowStart", "OnShowSuccess",
                                  "OnShowFailure", "OnCloseStart", "OnCloseSuccess", "OnCloseFailure", "Positive", "Neutral"})
                m.Add(n, [n = std::string(n)](Platform::Behaviour& b, const Platform::Value& v) {
                    static_cast<AnswerSink&>(b).heard.push_back(n + "(" + Platform::ValueToString(v) + ")");
                });
            return m;
        }();
        return &t;
    }
};

// The tests make drivers directly with MakeDriver, without a controller, and mostly pass the
// sink's object as the receiver, so that answers land in its heard list. As in the placement
// tests, plugin classes are either recorders, which keep the full argument lists and stay silent,
// or the simulator, which needs frames to answer.
class AdDrivers : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Config::Clear();
        Platform::AdSimulator::Reset();
        AdManager::ResetForTests();
        // These settings come back in the extras argument: spotID and apiKey as "7_key", and the
        // AdMob unit as the start of "unit_1".
        Platform::Config::Set("ads.nend.banner.spotID", "7");
        Platform::Config::Set("ads.nend.banner.apiKey", "key");
        Platform::Config::Set("ads.adMob.dialog.adUnitId", "unit");
        engine->BeginBuild();
        GameObject::Create("AdManager")->AddComponent<AdManager>();
        sink = GameObject::Create("AdSink")->AddComponent<AnswerSink>();
        engine->EndBuild();
    }
    void TearDown() override {
        Platform::ModalDialog::UseHost(nullptr);
        // The engine is destroyed before the plugin classes are put back, and both happen while
        // the fixture lives, because the recorders write into its calls list.
        engine.reset();
        ResetDesktopAdPlugins();
        InstallDesktopAdPlugins();
        Platform::AdSimulator::Reset();
        AdManager::ResetForTests();
        Platform::Config::Clear();
        EngineTest::TearDown();
    }
    // Replaces a plugin class by one that records its calls.
    void Record(const std::string& suffix) {
        Platform::PluginClassDef d;
        for (const char* m : {"load", "show", "close"})
            d.methods[m] = [this, suffix, m = std::string(m)](const PluginArgs& a) {
                calls.push_back({suffix + "." + m, a});
                return Platform::PluginValue{};
            };
        Platform::Plugins::Install("com.talvern.ad." + suffix, d);
    }
    // Turns an argument into text for comparison. The type shows in the result: an int 0 gives
    // "0", while a float 0.5 gives "0.500000". Other types give "?".
    static std::string Str(const Platform::PluginValue& v) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
        if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
        if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
        return "?";
    }
    // An index past the recorded calls throws, which fails the test instead of reading out of
    // bounds.
    std::vector<std::string> Args(size_t call) {
        std::vector<std::string> out;
        for (const auto& v : calls.at(call).second) out.push_back(Str(v));
        return out;
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    std::vector<std::pair<std::string, PluginArgs>> calls;
    AnswerSink* sink = nullptr;
};

TEST(AdExtras, ValuesAreJoinedByUnderscoresAndAnAbsentValueLeavesOne) {
    using D = AdController::AdAndroidJavaObject;
    // The cases fit one rule: a present value is preceded by an underscore only if the text so far
    // is not empty, and an absent value adds a single underscore. So "a", absent, "c" grows as
    // "a", "a_", "a__c", while an empty first value leaves no trace before "x".
    struct Case {
        std::vector<D::Value> values;
        std::string text;
    } cases[] = {{{}, ""},
                 {{"a"}, "a"},
                 {{"7", "key"}, "7_key"},
                 {{std::nullopt, "b"}, "__b"},
                 {{"a", std::nullopt, "c"}, "a__c"},
                 {{"", "x"}, "x"}};
    for (const auto& c : cases) EXPECT_EQ(D::JoinExtras(c.values), c.text);
}

TEST_F(AdDrivers, EachNetworkDrivesItsClassWithItsArguments) {
    for (const char* s : {"NendBanner", "GameFeatInterstitial", "AdMobDialog", "TalvernInterstitial"}) Record(s);
    MakeDriver(Company::Nend, Type::Banner, nullptr)->LoadBanner(sink->gameObject(), {});
    auto gf = MakeDriver(Company::GameFeat, Type::Interstitial, nullptr);
    gf->LoadInterstitial(sink->gameObject(), true, true, 0.5f, 5);
    MakeDriver(Company::AdMob, Type::Dialog, nullptr)->LoadDialog(sink->gameObject());
    MakeDriver(Company::Talvern, Type::Interstitial, nullptr, "https://velloquin.example.org/more")
        ->LoadInterstitial(nullptr, false, true, 0.5f, 5);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].first, "NendBanner.load");
    auto a = Args(0);
    ASSERT_EQ(a.size(), 7u);
    EXPECT_EQ(a[0], "AdSink");
    // The request id is a lower-case version 4 UUID: the third group starts with 4 and the fourth
    // with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(a[1], std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    // After the receiver's name and the id come the four numbers of the empty square, passed as
    // ints, and last the extras.
    EXPECT_EQ((std::vector<std::string>(a.begin() + 2, a.end())), (std::vector<std::string>{"0", "0", "0", "0", "7_key"}));
    // The interstitial's flags stay bools and its last two numbers travel as floats, so the 5 is
    // compared as the text of 5.0f.
    EXPECT_EQ(Args(1), (std::vector<std::string>{"AdSink", gf->Id, "true", "true", std::to_string(0.5f), std::to_string(5.0f), ""}));
    // A dialog load has its extras at index 2, right after the name and id.
    EXPECT_EQ(Args(2)[2], "unit_1");
    EXPECT_EQ(Args(3)[0], "");  // no manager object: an empty name
    EXPECT_EQ(Args(3)[6], "https://velloquin.example.org/more");
}

TEST_F(AdDrivers, RequestIdsAreNeverShared) {
    std::set<std::string> ids;
    // The set drops duplicates, so a single repeated id would leave fewer than 200 entries.
    for (int i = 0; i < 200; ++i) ids.insert(MakeDriver(Company::Nend, Type::Banner, nullptr)->Id);
    EXPECT_EQ(ids.size(), 200u);
}

TEST_F(AdDrivers, AMissingClassOrMethodIsLoggedAndTheOwnerHearsFalse) {
    int heardFalse = 0;
    auto finally = [&](bool r) { heardFalse += r ? 0 : 1; };
    Platform::LogCapture log;
    // This network has no plugin class for the format. Show makes no call and so reports nothing;
    // Close does try one, and the owner hears false.
    auto ap = MakeDriver(Company::AppliPromotion, Type::Interstitial, finally);
    ap->ShowInterstitial();  // sends nothing
    EXPECT_EQ(heardFalse, 0);
    ap->Close();
    EXPECT_EQ(heardFalse, 1);
    EXPECT_TRUE(log.Contains("Morva.Android.Ad.AdController.AdAndroidJavaObject.AJO : \"com.talvern.ad.\" not exist."));

    // Here the class exists but offers only load, so the failure comes from looking up show. The
    // counter is shared with the driver above and goes from 1 to 2.
    Platform::PluginClassDef noShow;
    noShow.methods["load"] = [](const PluginArgs&) { return Platform::PluginValue{}; };
    Platform::Plugins::Install("com.talvern.ad.NendBanner", noShow);
    MakeDriver(Company::Nend, Type::Banner, finally)->ShowBanner();
    EXPECT_EQ(heardFalse, 2);
    EXPECT_TRUE(log.Contains("Morva.Android.Ad.AdController.AdAndroidJavaObject.Call : \"com.talvern.ad.show\" not exist."));
}

TEST_F(AdDrivers, WithoutAnAdManagerTheNetworksSendNothing) {
    Record("NendBanner");
    // Removed at once, not at the end of a frame, so it is gone before the driver is made. The
    // sink is still a valid receiver, which leaves the lost manager as the only reason for the
    // silence.
    Platform::Engine::DestroyImmediate(engine->Find("AdManager"));
    MakeDriver(Company::Nend, Type::Banner, nullptr)->LoadBanner(sink->gameObject(), {});
    EXPECT_TRUE(calls.empty());
}

TEST_F(AdDrivers, TheSimulatorShowsAnInterstitialLoadedWithShowAndAnswersByRequestId) {
    Step();
    auto d = MakeDriver(Company::Nend, Type::Interstitial, nullptr);
    // No show call follows: the load itself asks for the show, so the show answers come after the
    // load ones, all with the same id.
    d->LoadInterstitial(sink->gameObject(), true, true, 0.5f, 5);
    EXPECT_TRUE(sink->heard.empty());  // answers come later
    Seconds(1);
    const std::string id = "(" + d->Id + ")";
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"OnLoadStart" + id, "OnLoadSuccess" + id, "OnShowStart" + id,
                                                     "OnShowSuccess" + id}));
    EXPECT_TRUE(Platform::AdSimulator::PanelOpen());
    Seconds(5);
    EXPECT_FALSE(Platform::AdSimulator::PanelOpen());
    EXPECT_EQ(sink->heard.back(), "OnCloseSuccess" + id);

    sink->heard.clear();
    // A fill of 0, keyed by the class name without its package, makes the load fail. Although the
    // show was requested again, no show answer may follow and no panel may open.
    Platform::AdSimulator::Settings().fill["NendInterstitial"] = 0;
    auto e = MakeDriver(Company::Nend, Type::Interstitial, nullptr);
    e->LoadInterstitial(sink->gameObject(), true, true, 0.5f, 5);
    Seconds(1);
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"OnLoadStart(" + e->Id + ")", "OnLoadFailure(" + e->Id + ")"}));
    EXPECT_FALSE(Platform::AdSimulator::PanelOpen());
}

TEST_F(AdDrivers, TheSimulatorDrawsABannerInsideItsSquareUntilItCloses) {
    Step();
    auto d = MakeDriver(Company::Nend, Type::Banner, nullptr);
    // The square is given as left, top, right and bottom, not as a size: 540 - 0 is the width of
    // 540, and 944 - 864 is the height of 80 checked below.
    d->LoadBanner(sink->gameObject(), {0, 864, 540, 944});
    Seconds(1);
    d->ShowBanner();
    Seconds(1);
    EXPECT_EQ(sink->heard.back(), "OnShowSuccess(" + d->Id + ")");
    GameObject* banner = engine->Find("AdSimBanner NendBanner");
    ASSERT_NE(banner, nullptr);
    const auto r = Platform::ChildWidget<Platform::Sprite>(banner, "Art")->ScreenRect();
    EXPECT_NEAR(r.x, 0, 2);
    EXPECT_NEAR(r.y, 864, 2);
    EXPECT_NEAR(r.width, 540, 2);
    EXPECT_NEAR(r.height, 80, 2);
    d->Close();
    // The banner object is looked for only after two frames, which give the close time to take
    // effect.
    Step(2);
    EXPECT_EQ(engine->Find("AdSimBanner NendBanner"), nullptr);
}

TEST_F(AdDrivers, ADialogAdIsOurModalWhoseButtonsSendTheirMethod) {
    Platform::ModalDialog::UseRecordingHost();
    AdController::AlertDialog a;
    a.title = "Check";
    a.message = "App Exit?";
    // A button holds its label, the receiving object's name, the method and the value to send.
    a.positiveButton = AdController::AlertDialog::Button{"Yes", "AdSink", "Positive", "p"};
    a.neutralButton = AdController::AlertDialog::Button{"More", "AdSink", "Neutral", "n"};
    MakeDriver(Company::Talvern, Type::Dialog, nullptr)->ShowDialog(&a);
    const Platform::DialogContent* content = Platform::ModalDialog::Current();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->buttons.size(), 2u);
    EXPECT_NE(content->message.find("Simulated"), std::string::npos);
    // Buttons are pressed by label. "More" sends "n" to Neutral on the sink, heard as
    // "Neutral(n)", and the positive button must stay silent.
    EXPECT_TRUE(Platform::ModalDialog::Press("More"));
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"Neutral(n)"}));
}

} // namespace
