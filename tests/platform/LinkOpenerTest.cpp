// Which addresses reach the browser, and how they are handed over.
#include <gtest/gtest.h>

#include "platform/Config.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"

using Platform::Config;
using Platform::LinkOpener;

namespace {

class LinkOpening : public ::testing::Test {
protected:
    void SetUp() override {
        Config::Clear();
        LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return launcherWorks;
        });
        LinkOpener::SetOnOpened([this] { ++opened; });
    }
    void TearDown() override {
        LinkOpener::SetLauncher(nullptr);
        LinkOpener::SetOnOpened(nullptr);
        Config::Clear();
    }
    std::vector<std::vector<std::string>> launched;
    bool launcherWorks = true;
    int opened = 0;
};

TEST_F(LinkOpening, OnlyHttpsAddressesReachTheBrowserAsOneArgument) {
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"https://example.org/page?a=1&b=2", true},
        {"HTTPS://example.org/", true},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--new", false},
        {"-https://example.org/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        launched.clear();
        Platform::LogCapture log;
        EXPECT_EQ(LinkOpener::Open(c.url), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
            EXPECT_TRUE(log.Contains("link: not opened")) << c.url;
        }
    }
    EXPECT_EQ(opened, 2);  // the host pauses once per address handed over
}

TEST_F(LinkOpening, TheStorePageOpensTheConfiguredPageOnly) {
    const std::string market = "market://details?id=com.talvern.velloquin";
    {
        Platform::LogCapture log;
        EXPECT_FALSE(LinkOpener::Open(market));
        EXPECT_TRUE(log.Contains("no store page is set"));
    }
    Config::Set("store.pageUrl", "http://shop.example.org/velloquin");
    EXPECT_FALSE(LinkOpener::Open(market));
    Config::Set("store.pageUrl", "https://shop.example.org/velloquin");
    EXPECT_TRUE(LinkOpener::Open(market));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0][1], "https://shop.example.org/velloquin");
}

TEST_F(LinkOpening, ALauncherThatCannotStartIsNotAnOpening) {
    launcherWorks = false;
    Platform::LogCapture log;
    EXPECT_FALSE(LinkOpener::Open("https://example.org/"));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(log.Contains("could not be started"));
}

} // namespace
