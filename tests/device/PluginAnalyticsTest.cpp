// Plugin analytics: screen views and button events reach the collector under the plugin's
// tracking id, and nothing goes out without one.
#include <gtest/gtest.h>

#include "device/GoogleAnalytics.h"
#include "device/PluginAnalytics.h"
#include "platform/Config.h"
#include "support/ServerFixture.h"

using namespace Morva::Android::Analytics;

namespace {

// No tracking id is set here: the configuration is emptied and just the collector's address goes
// in, so each case decides for itself whether there is an id.
class PluginAnalytics : public vqtest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Platform::Config::Clear();
        Platform::Config::Set("analytics.collector", server->BaseUrl());
        InstallDesktopAnalyticsPlugin();
        // The page view reports when its object becomes active, the button when it is clicked, so
        // loading this scene is already worth one report.
        engine->RegisterScene("Title", [](Platform::Scene&) {
            Platform::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
            Platform::GameObject::Create("View")->AddComponent<AnalyticsPageView>();
            Platform::GameObject::Create("Tap")->AddComponent<AnalyticsButton>();
        });
    }
    void TearDown() override {
        Platform::Config::Clear();
        ServerTest::TearDown();
    }
};

} // namespace

TEST_F(PluginAnalytics, PageViewsAndEventsGoOutUnderThePluginsTrackingId) {
    Platform::Config::Set("analytics.pluginTrackingId", "UA-PLUGIN-1");
    engine->LoadSceneNow("Title");
    Platform::GameObject* view = engine->Find("View");
    // Switching off reports nothing. The view is active once at loading and twice more here, which
    // makes three screen views; with the click that is four hits.
    view->SetActive(false);
    view->SetActive(true);
    view->SetActive(false);
    view->SetActive(true);
    engine->Find("Tap")->GetComponent<AnalyticsButton>()->OnClick();
    ASSERT_TRUE(StepUntilReal([&] { return server->CountTo("/collect") >= 4; }));
    // The wait ends at four, so twenty more frames give a surplus hit time to arrive before the
    // exact count.
    Step(20);
    const auto hits = server->RequestsTo("/collect");
    ASSERT_EQ(hits.size(), 4u);
    int views = 0;
    // Hits are told apart by their type and not by position, so the order of arrival does not
    // matter.
    for (const auto& h : hits) {
        EXPECT_EQ(h.Field("tid"), "UA-PLUGIN-1");
        EXPECT_EQ(h.Field("cid"), VQ::GoogleAnalytics::DeviceUniqueIdentifier());
        if (h.Field("t") == "screenview") {
            ++views;
            EXPECT_EQ(h.Field("cd"), "Title");
        } else {
            EXPECT_EQ(h.Field("t"), "event");
            EXPECT_EQ(h.Field("ec"), "Title");
            EXPECT_EQ(h.Field("ea"), "Click");
            EXPECT_EQ(h.Field("el"), "Title_Play");
        }
    }
    EXPECT_EQ(views, 3);
}

// The collector is reachable and both a view and a click happen, so the absent id is what keeps
// them back.
TEST_F(PluginAnalytics, AnEmptyTrackingIdSuppressesEveryReport) {
    engine->LoadSceneNow("Title");
    engine->Find("Tap")->GetComponent<AnalyticsButton>()->OnClick();
    Step(60);
    EXPECT_EQ(server->CountTo("/collect"), 0);
}
