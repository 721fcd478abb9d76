// The URL-scheme bridge and the review dialog: what reaches the opener, and the marks the answers leave.
#include <gtest/gtest.h>

#include "device/DesktopDialogs.h"
#include "device/ReviewDialog.h"
#include "device/UrlScheme.h"
#include "platform/Config.h"
#include "platform/LinkOpener.h"
#include "platform/ModalDialog.h"
#include "platform/PreferenceStore.h"
#include "support/EngineFixture.h"

using namespace Morva::Android;

namespace {

// Fixture that swaps the launcher for a recorder, so no browser starts and opened lists the links
// that got through. One scene holds the URL-scheme bridge, the alert dialog and a review dialog
// with fixed texts.
class Links : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Config::Clear();
        InstallDesktopUrlScheme();
        InstallDesktopDialogs();
        Platform::ModalDialog::UseRecordingHost();
        Platform::LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            // The link is the last argument of the launch command, so the rest of the command line
            // does not matter to the tests.
            opened.push_back(argv.back());
            return true;
        });
        engine->RegisterScene("S", [](Platform::Scene&) {
            Platform::GameObject::Create("UrlScheme")->AddComponent<UrlScheme>();
            Platform::GameObject::Create("AlertDialog")->AddComponent<AlertDialog>();
            auto* r = Platform::GameObject::Create("ReviewDialog")->AddComponent<ReviewDialog>();
            const std::string b[3] = {"Review", "Later", "No"};
            // Title, message and button texts are each passed twice, with the same values, so
            // either set gives the same dialog.
            r->Reset("T", "M", "T", "M", b, b);
        });
        engine->LoadSceneNow("S");
    }
    void TearDown() override {
        // The recorder captures this fixture and must be removed before the fixture goes away.
        Platform::LinkOpener::SetLauncher(nullptr);
        Platform::ModalDialog::UseHost(nullptr);
        Platform::Config::Clear();
        EngineTest::TearDown();
    }
    std::vector<std::string> opened;
};

} // namespace

TEST_F(Links, UrlSchemeEscapesTheAddAndHandsTheLinkToTheOpener) {
    EXPECT_EQ(UrlScheme::EscapeAdd("a b#c"), "a%20b%23c");
    // The marks that structure a query, = and &, stay as they are, while a character outside ASCII
    // becomes its UTF-8 bytes: 日 is E6 97 A5.
    EXPECT_EQ(UrlScheme::EscapeAdd("x=1&y=日"), "x=1&y=%E6%97%A5");
    const std::string add = "a b#c";
    // An empty address opens nothing, and neither does a null add, even with a usable address as
    // in the next call.
    UrlScheme::Open("", &add, nullptr, "");
    UrlScheme::Open("https://example.org/?q=", nullptr, nullptr, "");
    EXPECT_TRUE(opened.empty());
    UrlScheme::Open("https://example.org/?q=", &add, nullptr, "");
    UrlScheme::Open("javascript:", &add, nullptr, "");  // refused by the opener
    // One link out of four calls, with the add escaped before it is joined on.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/?q=a%20b%23c"});
}

TEST_F(Links, TheReviewAnswersLeaveTheirMarksAndYesOpensTheReviewTargetsPage) {
    // {id} is the placeholder that the review package replaces, which gives the address expected
    // below.
    Platform::Config::Set("links.storePage", "https://store.example.org/app/{id}");
    Platform::Config::Set("links.reviewPackage", "org.example.review");
    auto* review = engine->Find("ReviewDialog")->GetComponent<ReviewDialog>();
    review->Show();
    ASSERT_NE(Platform::ModalDialog::Current(), nullptr);
    EXPECT_EQ(Platform::ModalDialog::Current()->buttons.size(), 3u);
    EXPECT_EQ(Platform::ModalDialog::Current()->icon, "");
    Platform::ModalDialog::Press("Review");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/app/org.example.review"});
    EXPECT_EQ(Platform::PreferenceStore::GetInt("appRateFlg"), 1);
    // Called directly, without a dialog, since just the mark it leaves is of interest.
    review->Negative();
    EXPECT_EQ(Platform::PreferenceStore::GetInt("appRateSave"), 6);
    // Without a review target nothing opens.
    Platform::Config::Set("links.reviewPackage", "");
    review->Positive();
    // Still the one link from the "Review" press above.
    EXPECT_EQ(opened.size(), 1u);
}
