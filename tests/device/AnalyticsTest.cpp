// Analytics hits against the test server's collector.
#include <regex>

#include "device/GoogleAnalyticsEvent.h"
#include "device/GoogleAnalyticsScreen.h"
#include "device/PurchaseFixture.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/UserData.h"

namespace vqtest {
namespace {

using VQ::GoogleAnalytics;
using Names = std::vector<std::string>;

// Sends analytics hits to the test server and checks the exact parameters that arrive, their
// order, and what is logged about the result. The fixture points the collector at that server, and
// Hits waits until requests have both arrived and been logged. Each kind of hit is expected to
// carry the names listed here first, followed by its own. Further tests cover the client id,
// failed and hanging requests, and the two scene components that send hits.
const Names kCommon{"v", "ul", "t", "sr", "an", "a", "tid", "aid", "cid", "_u", "av"};

// The first list is taken by value, so appending to it leaves kCommon unchanged.
Names Concat(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class AnalyticsTest : public PurchaseTest {
protected:
    void SetUp() override {
        PurchaseTest::SetUp();
        // The closing slash belongs to the setting: the hits are then expected at "/collect" on
        // the server.
        Platform::Config::Set("analytics.collector", server->BaseUrl() + "/");
        Platform::Config::Set("analytics.trackingId.android", "UA-TEST-1");
        // Both platforms get an id of their own, so the later check for UA-TEST-1 proves that the
        // Android one was picked.
        Platform::Config::Set("analytics.trackingId.ios", "UA-IOS-9");
    }
    // Waits until `n` hits have arrived and their results have been logged.
    bool Hits(int n, const Platform::LogCapture& log) {
        // Arrival at the server comes before the client has logged the outcome, so both counts
        // have to reach n before a test reads the log.
        return StepUntilReal([&] { return server->CountTo("/collect") >= n && log.Count("url:") >= n; });
    }
};

TEST_F(AnalyticsTest, WithoutACollectorNothingIsSent) {
    Platform::Config::Set("analytics.collector", "");
    GoogleAnalytics::LogScreen("Title");
    GoogleAnalytics::LogEvent("Click", "");
    GoogleAnalytics::LogPurchase(20, "brindletoft_diamond_1", "x", "", "120", "1", "T1", "JPY");
    // Nothing happening cannot be waited for, so time is allowed to pass before the empty request
    // list is checked.
    Settle();
    EXPECT_TRUE(server->Requests().empty());
    // Without a collector not even a client id is made, so nothing is left on the device either.
    EXPECT_FALSE(Platform::PreferenceStore::HasKey(GoogleAnalytics::DeviceUniqueIdentifierKey));
}

TEST_F(AnalyticsTest, AScreenViewCarriesTheCommonValuesThenItsOwn) {
    Platform::LogCapture log;
    // The title mixes a space with Japanese text, so the field matches below only if the escaping
    // survives the trip.
    GoogleAnalytics::LogScreen("お店 画面");
    ASSERT_TRUE(Hits(1, log));
    const auto hit = *server->Last("/collect");
    EXPECT_EQ(hit.method, "GET");
    // The names are compared as a list, so a moved, missing or extra parameter fails as well.
    EXPECT_EQ(hit.Names(), Concat(kCommon, {"_v", "qt", "z", "cd"}));
    const std::vector<std::pair<const char*, std::string>> expected{
        {"v", "1"},          {"t", "appview"},     {"sr", "540x960"},    {"an", "Velloquin"},
        {"a", "448166238"},  {"tid", "UA-TEST-1"}, {"aid", Morva::Android::UserData::PackageName()},
        {"_u", ".sB"},       {"av", VQ_VERSION_NAME}, {"_v", "ma1b3"},   {"qt", "2500"},
        {"z", "185"},        {"cd", "お店 画面"},  {"cid", GoogleAnalytics::DeviceUniqueIdentifier()},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(hit.Field(name), value) << name;
    // Only required to be filled, where the other values are compared exactly.
    EXPECT_FALSE(hit.Field("ul").empty());
}

TEST_F(AnalyticsTest, ValuesArePercentEscapedByteByByte) {
    // Letters, digits and "-_.~" stay as they are, and any other byte becomes a percent sign with
    // two hex digits. A space is %20 and not a plus, and each of these Japanese characters takes
    // three UTF-8 bytes, hence three escapes.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a b", "a%20b"},
        {"日本", "%E6%97%A5%E6%9C%AC"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"&=+/?", "%26%3D%2B%2F%3F"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(GoogleAnalytics::Escape(in), out) << in;
}

TEST_F(AnalyticsTest, APurchaseHitNamesItsProductLineAndLeavesAnEmptyCurrencyOut) {
    struct Case {
        const char* cu;
        Names own;
    };
    // The 20 in these names is the first argument of LogPurchase.
    const Names line{"pr20id", "pr20nm", "pr20pr", "pr20qt", "ta", "ti", "tr", "qt", "z"};
    const std::vector<Case> cases{
        {"JPY", Concat({"_v", "pa", "cu"}, line)},
        {"", Concat({"_v", "pa"}, line)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cu);
        // The server's count has to start from zero for each case, or the previous case's hit
        // would already satisfy it.
        Fresh();
        Platform::LogCapture log;
        GoogleAnalytics::LogPurchase(20, "brindletoft_diamond_1", "brindletoft_diamond_1", "brindletoft_diamond_1",
                                     "120", "1", "DS-77 x", c.cu);
        ASSERT_TRUE(Hits(1, log));
        const auto hit = *server->Last("/collect");
        EXPECT_EQ(hit.Names(), Concat(kCommon, c.own));
        EXPECT_EQ(hit.Field("t"), "transaction");
        EXPECT_EQ(hit.Field("pa"), "purchase");
        // An empty value looks the same here as a missing parameter; the comparison of names above
        // is what shows that "cu" was left out.
        EXPECT_EQ(hit.Field("cu"), c.cu);
        EXPECT_EQ(hit.Field("pr20id"), "brindletoft_diamond_1");
        EXPECT_EQ(hit.Field("pr20pr"), "120");
        EXPECT_EQ(hit.Field("pr20qt"), "1");
        EXPECT_EQ(hit.Field("ta"), "Google Store");
        EXPECT_EQ(hit.Field("ti"), "DS-77 x");
        EXPECT_EQ(hit.Field("tr"), "120");
        // Asks for all values under "qt" to show it is sent once and is not mixed up with the
        // quantity in "pr20qt".
        EXPECT_EQ(hit.All("qt"), (std::vector<std::string>{"2500"}));
        EXPECT_EQ(hit.Field("z"), "185");
    }
}

TEST_F(AnalyticsTest, AnEventWithoutADescriptionSendsAnEmptyAction) {
    Platform::LogCapture log;
    GoogleAnalytics::LogEvent("Shop", "");
    ASSERT_TRUE(Hits(1, log));
    const auto hit = *server->Last("/collect");
    EXPECT_EQ(hit.Names(), Concat(kCommon, {"_v", "qt", "z", "ec", "ea"}));
    EXPECT_EQ(hit.Field("t"), "event");
    EXPECT_EQ(hit.Field("ec"), "Shop");
    // The empty action must still be present in the request, unlike an empty currency, which is
    // left out.
    EXPECT_TRUE(hit.Has("ea"));
    EXPECT_EQ(hit.Field("ea"), "");
}

TEST_F(AnalyticsTest, TheClientIdIsARandomIdMadeOnceAndNeverLogged) {
    Platform::LogCapture log;
    GoogleAnalytics::LogScreen("Title");
    GoogleAnalytics::LogEvent("Click", "more");
    ASSERT_TRUE(Hits(2, log));
    const auto hits = server->RequestsTo("/collect");
    const std::string id = hits[0].Field("cid");
    // The pattern is that of a random version 4 UUID: the third group begins with 4 and the fourth
    // with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
    EXPECT_EQ(hits[1].Field("cid"), id);
    // The client id must not give away the device id, so the two have to differ.
    EXPECT_NE(id, Morva::Android::UserData::DeviceId());
    // Stored at once, in the owner-only preference file.
    Platform::PreferenceStore::Reload();
    EXPECT_EQ(Platform::PreferenceStore::GetString(GoogleAnalytics::DeviceUniqueIdentifierKey), id);
    // Every captured line is searched, since logging a hit's full address would expose the id.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find(id), std::string::npos) << line;

    // Another installation makes another id.
    Platform::PreferenceStore::DeleteAll();
    // Once the stored value is gone the next request for the id makes a new one, as it would on a
    // fresh installation.
    EXPECT_NE(GoogleAnalytics::DeviceUniqueIdentifier(), id);
}

TEST_F(AnalyticsTest, AFailedHitIsLoggedAsAnErrorAndNotRepeated) {
    server->SetFault("/collect", VQTest::Fault::Http500);
    Platform::LogCapture log;
    GoogleAnalytics::LogEvent("Click", "buy");
    ASSERT_TRUE(Hits(1, log));
    // Allows time in which a repeated request would show up, so the count of 1 means there was no
    // retry.
    Settle(30);
    EXPECT_EQ(server->CountTo("/collect"), 1);
    EXPECT_TRUE(log.Contains("error:"));
    EXPECT_TRUE(log.Contains("eventName:Click"));
}

TEST_F(AnalyticsTest, AHitThatNeverEndsDoesNotHoldUpTheNext) {
    server->SetFault("/collect", VQTest::Fault::Slow);
    Platform::LogCapture log;
    GoogleAnalytics::LogScreen("First");
    // The first hit must already be held by the server before the fault is lifted, otherwise it
    // could be answered normally.
    ASSERT_TRUE(StepUntilReal([&] { return server->HeldCount() == 1; }));
    server->ClearFaults();
    GoogleAnalytics::LogScreen("Second");
    ASSERT_TRUE(StepUntilReal([&] { return log.Contains("title:Second"); }));
    EXPECT_EQ(server->CountTo("/collect"), 2);
    EXPECT_FALSE(log.Contains("title:First"));
    // Lifting the fault does not release the first request: it is still open while the second has
    // completed.
    EXPECT_EQ(server->HeldCount(), 1);
}

TEST_F(AnalyticsTest, TheScreenAndEventComponentsSendWhenTheSceneSaysSo) {
    Platform::LogCapture log;
    auto* o = Platform::GameObject::Create("Shop");
    // The object is switched off while the component is added, so the title is in place before
    // activation triggers the hit.
    o->SetActive(false);
    o->AddComponent<VQ::GoogleAnalyticsScreen>()->title = "DiamondShop";
    o->SetActive(true);
    auto* silent = Platform::GameObject::Create("Button")->AddComponent<VQ::GoogleAnalyticsEvent>();
    ASSERT_TRUE(Hits(1, log));
    // Gives the button's component a chance to send by mistake; the count must stay at the one
    // screen hit.
    Settle();
    EXPECT_EQ(server->CountTo("/collect"), 1);
    EXPECT_EQ(server->Last("/collect")->Field("cd"), "DiamondShop");

    // The handler is called by its name, the way the scene refers to it. The fields were left
    // untouched, so the hit carries the default "Click" with an empty action.
    ASSERT_TRUE(silent->CallByName("OnClick"));
    ASSERT_TRUE(Hits(2, log));
    EXPECT_EQ(server->Last("/collect")->Field("ec"), "Click");
    EXPECT_EQ(server->Last("/collect")->Field("ea"), "");
}

} // namespace
} // namespace vqtest
