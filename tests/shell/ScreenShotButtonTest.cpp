// The older screenshot button: one whole-screen picture per button, shared at once and shared
// again by later presses, the server's link taken only as https, and a picture that cannot be
// written puts the screen back and lets the next press try again.
#include <gtest/gtest.h>

#include "framework/Utility.h"
#include "online/JsonManager.h"
#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "platform/ShareSheet.h"
#include "platform/Widgets.h"
#include "shell/ScreenShotButton.h"
#include "support/ServerFixture.h"

using namespace Platform;

namespace {

// The link shared until the server supplies an acceptable one.
constexpr const char* kBuiltIn = "https://example.org/quillmoss";

// Builds a small scene around the button, with a preview, a front panel, a zoom filter and a share
// button. Pictures go to the temporary data folder, and the share and dialog recorders keep real
// programs and windows from opening, so tests can read what would have been launched or shown.
class OldScreenshot : public vqtest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Config::Clear();
        Config::Set("server.game", server->BaseUrl());
        Config::Set("device.picturesDir", FileSystem::Join(dataDir, "pictures"));
        Config::Set("device.countryCode", "US");
        Config::Set("share.link", kBuiltIn);
        // Static, so a link taken in an earlier test would otherwise be shared here.
        ScreenShotButton::AndroidURL.clear();
        // A fixed moment: the picture's name is known.
        DateTime d;
        d.year = 2026, d.month = 7, d.day = 8, d.hour = 9, d.minute = 10, d.second = 11;
        WallClock::Set(WallClock::FromLocal(d));
        share = ShareSheet::UseRecordingBackend();
        dialogs = ModalDialog::UseRecordingHost();
        engine->RegisterScene("Game", [](Scene&) {
            GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
            GameObject* ui = CreateUIRoot();
            // A colour easy to recognise: the middle of the picture must read back as red 0.9.
            AddWidget<Sprite>(ui, "Water", 450, 800, 0)->color = {0.9f, 0.3f, 0.2f, 1};
            GameObject* front = GameObject::Create("Front", ui);
            auto* preview = GameObject::Create("Preview", ui)->AddComponent<MeshRenderer>();
            preview->width = 200;
            preview->height = 300;
            GameObject* filter = GameObject::Create("ZoomFilter", ui);
            filter->SetActive(false);
            auto* sharing = GameObject::Create("ShareButton", ui)->AddComponent<ScreenShotShareButton>();
            auto* label = AddWidget<Label>(ui, "ShareLabel", 100, 30, 5);
            auto* b = GameObject::Create("ScreenShotButton")->AddComponent<ScreenShotButton>();
            b->targetTexture = preview;
            b->frontPanel = front;
            b->screenShotShareButton = sharing;
            b->screenShotShareButtonLabel = label;
            b->zoomFilter = filter;
        });
        engine->LoadSceneNow("Game");
        Step();
        button = engine->FindObjectOfType<ScreenShotButton>();
        shareButton = engine->FindObjectOfType<ScreenShotShareButton>();
    }
    void TearDown() override {
        // The recorders are put back to the defaults, and the clock to the system's, because all
        // of these are global and outlive the test.
        ShareSheet::UseBackend(nullptr);
        ModalDialog::UseHost(nullptr);
        WallClock::UseSystem();
        ScreenShotButton::AndroidURL.clear();
        Config::Clear();
        ServerTest::TearDown();
    }
    std::string Folder() const { return FileSystem::Join(dataDir, "pictures/Quillmoss"); }
    // The click flag stays up while the capture runs and comes down on success and on failure
    // alike, so its fall says nothing about whether a picture exists.
    void Press() {
        button->OnClick();
        EXPECT_TRUE(StepUntil([&] { return !button->click; }, 60));
    }

    ScreenShotButton* button = nullptr;
    ScreenShotShareButton* shareButton = nullptr;
    RecordingShareBackend* share = nullptr;
    RecordingDialogHost* dialogs = nullptr;
};

} // namespace

TEST_F(OldScreenshot, APressPicturesTheScreenAndSharesItAtOnceAndLaterPressesShareItAgain) {
    button->OnClick();
    // If this press were not ignored, the folder would hold a second picture under a numbered
    // name.
    button->OnClick();  // within the capture: ignored
    ASSERT_TRUE(StepUntil([&] { return !button->click; }, 60));
    const std::string path = FileSystem::Join(Folder(), "2026-07-08-09-10-11.png");
    EXPECT_EQ(button->path, path);
    EXPECT_EQ(button->AbsolutePath(), path);
    const auto bytes = FileSystem::ReadFile(path);
    ASSERT_TRUE(bytes);
    // The starting size does not matter, since loading the image replaces it, as the size checks
    // below show.
    Texture picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(*bytes));
    EXPECT_EQ(picture.Width(), static_cast<int>(Engine::ScreenWidth()));
    EXPECT_EQ(picture.Height(), static_cast<int>(Engine::ScreenHeight()));
    EXPECT_NEAR(picture.GetPixel(picture.Width() / 2, picture.Height() / 2).r, 0.9f, 0.02f);
    EXPECT_EQ(FileSystem::List(Folder()).size(), 1u);

    EXPECT_EQ(shareButton->textureUrl, path);
    EXPECT_EQ(shareButton->url, "");
    // The link stands on its own line between the platform's name and the tag.
    EXPECT_EQ(shareButton->text, std::string("OMG!!\n\nLet's play together!\n\nAndroid\n") + kBuiltIn + "\n\n#quillmoss_game");
    EXPECT_EQ(engine->FindObjectOfType<Label>()->text, "SHARE");
    // The front panel is moved for the picture and must be back at its place.
    EXPECT_NEAR(engine->Find("Front")->transform().localPosition.y, 0, 1e-3);
    ASSERT_EQ(dialogs->shown.size(), 1u);  // the share sheet, without another press
    // The preview: the picture, its longer side the preview's height (taller than wide here).
    auto* preview = engine->Find("Preview")->GetComponent<MeshRenderer>();
    EXPECT_TRUE(preview->gameObject()->ActiveSelf());
    EXPECT_EQ(preview->height, 300);
    // The width follows from the screen's proportions and is cut, not rounded: 1080 by 1920 would
    // give 300 * 1080 / 1920 = 168.75, so 168.
    EXPECT_EQ(preview->width, static_cast<int>(300.0f * Engine::ScreenWidth() / Engine::ScreenHeight()));
    ASSERT_TRUE(preview->sharedMaterial);

    // The sheet's mail hands the picture to the mail client.
    ASSERT_TRUE(ModalDialog::Press(1));
    ASSERT_EQ(share->launched.size(), 1u);
    EXPECT_EQ(share->launched[0].front(), "xdg-email");
    EXPECT_EQ(share->launched[0].back(), path);

    // Moves the clock on so that a second capture would get a name of its own and be counted
    // below.
    WallClock::Advance(std::chrono::seconds(5));
    Press();
    EXPECT_EQ(FileSystem::List(Folder()).size(), 1u);  // no second picture
    EXPECT_EQ(dialogs->shown.size(), 2u);
}

// With the name for this second taken, the new picture gets "-2" before the extension and the
// existing file keeps its bytes.
TEST_F(OldScreenshot, AnEarlierPictureOfTheSameNameIsKept) {
    ASSERT_TRUE(FileSystem::CreateDirectories(Folder()));
    const std::string earlier = FileSystem::Join(Folder(), "2026-07-08-09-10-11.png");
    ASSERT_TRUE(FileSystem::WriteFileAtomic(earlier, "earlier"));
    Press();
    EXPECT_EQ(button->path, FileSystem::Join(Folder(), "2026-07-08-09-10-11-2.png"));
    EXPECT_EQ(*FileSystem::ReadFile(earlier), "earlier");
    EXPECT_EQ(shareButton->textureUrl, button->path);
}

TEST_F(OldScreenshot, TheTextFollowsTheDevicesLanguage) {
    Config::Set("device.countryCode", "jp");
    Press();
    // A result of 0 from rfind with position 0 means that the text starts with this. The link and
    // tag after it are not compared here.
    EXPECT_EQ(shareButton->text.rfind("たくさんのミニゲームで対戦できる！\n\nいっしょにあそぼう！！\n\nAndroid\n", 0), 0u)
        << shareButton->text;
    EXPECT_EQ(engine->FindObjectOfType<Label>()->text, "シェアする！");
}

TEST_F(OldScreenshot, TheServersLinkIsTakenOnlyAsHttps) {
    // One link with the wrong scheme, one with a space inside an https address, and one that is
    // not a web address at all.
    for (const char* refused : {"http://example.net/x", "https://example.net/a b", "javascript:alert(1)"}) {
        // The reply is a list of records, and the link is in string01 of the record with id 1.
        server->Set("main.data", nlohmann::json::array({{{"id", 1}, {"string01", refused}}}).dump());
        // A new capture for each link, so the message waited for belongs to this reply and not to
        // the one before.
        LogCapture log;
        button->UrlCheck();
        ASSERT_TRUE(StepUntilReal([&] { return log.Contains("was not taken"); })) << refused;
        // A refusal leaves the built-in link in place, not an empty one, so there is still
        // something to share.
        EXPECT_EQ(ScreenShotButton::AndroidURL, kBuiltIn) << refused;
    }
    server->Set("main.data", nlohmann::json::array({{{"id", 1}, {"string01", "https://example.net/q"}}}).dump());
    button->UrlCheck();
    ASSERT_TRUE(StepUntilReal([&] { return ScreenShotButton::AndroidURL == "https://example.net/q"; }));
    Press();  // the reply came before the picture was ready: its link is shared
    // The newlines on both sides show that the server's link has replaced the built-in one whole.
    EXPECT_NE(shareButton->text.find("\nAndroid\nhttps://example.net/q\n"), std::string::npos) << shareButton->text;
}

TEST_F(OldScreenshot, APictureThatCannotBeWrittenPutsTheScreenBackAndTheNextPressTriesAgain) {
    // The folder is a file: nothing can be written there.
    ASSERT_TRUE(FileSystem::CreateDirectories(FileSystem::Join(dataDir, "pictures")));
    // A plain file sits where the folder should be, so neither creating the folder nor writing
    // into it can succeed.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(Folder(), "x"));
    LogCapture log;
    Press();
    EXPECT_TRUE(log.Contains("no picture was saved"));
    // A raised flag would make the next press share a picture that does not exist, instead of
    // taking one.
    EXPECT_FALSE(button->snapFlg);
    EXPECT_NEAR(engine->Find("Front")->transform().localPosition.y, 0, 1e-3);
    EXPECT_TRUE(engine->Find("Preview"));  // shown as before
    // Without a picture the share sheet must not open.
    EXPECT_TRUE(dialogs->shown.empty());
    // With the file gone the folder can be created, so the same button now succeeds without a
    // scene reload.
    ASSERT_TRUE(FileSystem::Remove(Folder()));
    Press();
    EXPECT_TRUE(FileSystem::Exists(button->path));
    EXPECT_EQ(dialogs->shown.size(), 1u);
}

// The test plays the animation's part by calling ZoomEnd and ZoomBackEnd itself. Until the
// matching call arrives, further zoom requests are dropped.
TEST_F(OldScreenshot, TheZoomWaitsForItsAnimation) {
    button->TextureZoom();
    EXPECT_TRUE(button->zoom);
    EXPECT_TRUE(engine->Find("ZoomFilter"));
    button->TextureZoom();  // during the zoom-in: ignored
    EXPECT_TRUE(button->zoom);
    button->ZoomEnd();
    button->TextureZoom();
    EXPECT_FALSE(button->zoom);
    button->ZoomBackEnd();
    EXPECT_FALSE(button->zoomAnim);
    // Find returns null for an inactive object, so this means the filter is hidden again, not
    // destroyed.
    EXPECT_FALSE(engine->Find("ZoomFilter"));
}
