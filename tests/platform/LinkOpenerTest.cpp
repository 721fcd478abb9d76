// Which addresses reach the browser, and how they are handed over.
#include <gtest/gtest.h>

#include "platform/Config.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"

using Platform::Config;
using Platform::LinkOpener;

namespace {

// Replaces the launcher with a recorder, so tests see the exact argument list and no browser
// starts. The callbacks capture the fixture, so TearDown has to unset them before it is destroyed.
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
    // Read at each launch, so a test can switch it to false after SetUp.
    bool launcherWorks = true;
    int opened = 0;
};

// The scheme is matched without regard to case, but the address is handed over unchanged. An empty
// host, raw white space or anything before the scheme is refused.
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
        // Cleared each round so the size check sees one address only; opened is left to add up
        // over the table.
        launched.clear();
        // Made anew for each case, so a message from an earlier refusal cannot satisfy this one.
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

// A market link is never launched itself: the configured page takes its place and must pass the
// https rule too. Without a setting, or with an http page, nothing opens.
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
    // Also shows that the two refused attempts launched nothing.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0][1], "https://shop.example.org/velloquin");
}

// Open reports the launcher's failure as its own, and the opened callback must stay silent, or the
// host would pause for a page that never appears.
TEST_F(LinkOpening, ALauncherThatCannotStartIsNotAnOpening) {
    launcherWorks = false;
    Platform::LogCapture log;
    EXPECT_FALSE(LinkOpener::Open("https://example.org/"));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(log.Contains("could not be started"));
}

} // namespace

namespace {

// An address needs a name, exactly one at sign and a dot in its domain. Escaped spaces and line
// breaks in the query are accepted, while raw ones are refused, so %20 passes where a plain space
// does not.
TEST_F(LinkOpening, PlainMailLinksOpenAndTheLogNeverShowsAQueryOrBody) {
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"mailto:support@example.org?subject=Velloquin&body=a%20b%0A", true},
        {"MAILTO:support@example.org", true},
        {"mailto:support@example", false},
        {"mailto:@example.org", false},
        {"mailto:a@b@example.org", false},
        {"mailto:support@example.org?body=a b", false},
        {"mailto:support@example.org?body=x%0A\n--attach=/etc/passwd", false},
    };
    for (const auto& c : cases) {
        launched.clear();
        Platform::LogCapture log;
        EXPECT_EQ(LinkOpener::Open(c.url), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        }
    }
    // Two refusals must give exactly two log lines, each naming only scheme and host.
    Platform::LogCapture log;
    EXPECT_FALSE(LinkOpener::Open("mailto:someone@example.org?body=secret words"));
    EXPECT_FALSE(LinkOpener::Open("ftp://files.example.org/dir?token=abc123"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].find("mailto example.org"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[1].find("ftp files.example.org"), std::string::npos) << log.Lines()[1];
    // Checks both lines for the body, the token and the name before the at sign, as any of them
    // could be private.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find("secret"), std::string::npos);
        EXPECT_EQ(line.find("abc123"), std::string::npos);
        EXPECT_EQ(line.find("someone"), std::string::npos);
    }
}

// The id from the link replaces {id} in the template. An id with slashes or an empty one resolves
// to an empty string, which here means no page.
TEST_F(LinkOpening, TheStoreTemplateNamesThePackageOfTheLink) {
    Config::Set("links.storePage", "https://store.example.org/app/{id}");
    EXPECT_EQ(LinkOpener::Resolve("market://details?id=com.talvern.velloquin"),
              "https://store.example.org/app/com.talvern.velloquin");
    EXPECT_EQ(LinkOpener::Resolve("market://details?id=a/../b"), "");
    EXPECT_EQ(LinkOpener::Resolve("market://details?id="), "");
    // The id is good this time; the http template alone makes the result empty.
    Config::Set("links.storePage", "http://store.example.org/app/{id}");
    EXPECT_EQ(LinkOpener::Resolve("market://details?id=com.talvern.velloquin"), "");
}

} // namespace
