// A due notice reaches the session's notification service: a stub service on a private bus
// (ctest runs this under dbus-run-session with VQ_PRIVATE_BUS=1; elsewhere it is skipped, so it
// never talks to the player's own session).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Notices.h"
#include "support/EngineFixture.h"
#include "support/StubNotificationService.h"

using namespace Platform;

namespace {

class NoticeBus : public vqtest::EngineTest {
protected:
    void SetUp() override {
        if (!std::getenv("VQ_PRIVATE_BUS")) GTEST_SKIP() << "runs only on a private bus (dbus-run-session)";
        EngineTest::SetUp();
        Notices::Reset();
        Notices::UseBackend(nullptr);  // the desktop one
    }
    void TearDown() override {
        if (!std::getenv("VQ_PRIVATE_BUS")) return;
        Notices::Reset();
        Notices::UseRecordingBackend();
        EngineTest::TearDown();
    }
};

} // namespace

TEST_F(NoticeBus, ADueNoticeReachesTheSessionsNotificationService) {
    vqtest::StubNotificationService stub;
    ASSERT_TRUE(stub.Ready());
    Notices::Schedule({0, "Velloquin", "Food is no longer.", 1000, "channelId", false, "icon_0", "icon_large"});
    Notices::Schedule({1, "Velloquin", "later", 5000, "channelId"});
    Notices::Poll(2000);
    Notices::Poll(3000);  // once
    const auto got = stub.Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].summary, "Velloquin");
    EXPECT_EQ(got[0].body, "Food is no longer.");
    // The app's icons as the build's PNG files.
    EXPECT_EQ(got[0].icon, Notices::IconFile("icon_0"));
    EXPECT_EQ(got[0].imagePath, Notices::IconFile("icon_large"));
    EXPECT_NE(got[0].icon, "");
    EXPECT_NE(got[0].imagePath, "");
}
