// Screenshots: a real PNG in the pictures folder (a temporary one here), never over an earlier
// picture, the share reported once, and a capture that cannot be written puts everything back.
#include <gtest/gtest.h>

#include "framework/Utility.h"
#include "online/JsonManager.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "platform/SceneCapture.h"
#include "platform/ShareSheet.h"
#include "platform/Widgets.h"
#include "shell/SocialManager.h"
#include "ui/LocalizeData.h"
#include "support/ServerFixture.h"

using namespace Platform;

namespace {

constexpr const char* kHistory = "/Ondrelle/rest/history/insertCommonHistory";

// Gives the manager a HUD to hide, a front panel to move and a dialog to open, with a local server
// for the share report. The pictures folder lies in the test's data folder, and launches are
// recorded, not run.
class Screenshots : public vqtest::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        Config::Clear();
        Config::Set("server.game", server->BaseUrl());
        Config::Set("device.picturesDir", FileSystem::Join(dataDir, "pictures"));
        Utility::GenerateId.Set("player-1");
        share = ShareSheet::UseRecordingBackend();
        ModalDialog::UseRecordingHost();
        engine->RegisterScene("Game", [](Scene&) {
            GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
            GameObject* ui = CreateUIRoot();
            AddWidget<Sprite>(ui, "Water", 450, 800, 0)->color = {0.2f, 0.5f, 0.9f, 1};
            GameObject* hud = GameObject::Create("Hud", ui);
            GameObject* front = GameObject::Create("Front", ui);
            GameObject* dialog = GameObject::Create("SocialDialog", ui);
            dialog->SetActive(false);
            auto* s = GameObject::Create("SocialManager")->AddComponent<SocialManager>();
            // Objects in this list are switched off for the picture and on again afterwards.
            s->offObjectList = {hud};
            s->frontPanel = front;
            s->socialDialg = dialog;
            // Sent with the share report, where the aquarium appears as 2.
            s->scene = SocialManager::Scene::Aquarium;
        });
        engine->LoadSceneNow("Game");
        Step();
        social = engine->FindObjectOfType<SocialManager>();
    }
    void TearDown() override {
        ShareSheet::UseBackend(nullptr);
        ModalDialog::UseHost(nullptr);
        Config::Clear();
        ServerTest::TearDown();
    }
    // Presses the camera button and steps until the capture is over.
    std::string Capture() {
        social->OnClick();
        EXPECT_TRUE(StepUntil([&] { return !social->click; }, 60));
        return social->path;
    }
    // Lists the whole folder, so a temporary file left behind by a write would also change the
    // count.
    std::vector<std::string> Pictures() { return FileSystem::List(SocialManager::Folder()); }

    SocialManager* social = nullptr;
    RecordingShareBackend* share = nullptr;
};

} // namespace

TEST_F(Screenshots, ACaptureWritesAn800By600PngNamedByTheLocalTime) {
    const DateTime t = WallClock::LocalNow();
    char name[32];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d-%02d-%02d.png", t.year, t.month, t.day, t.hour, t.minute, t.second);
    const std::string path = Capture();
    EXPECT_EQ(path, FileSystem::Join(FileSystem::Join(dataDir, "pictures/ScreenShot/Velloquin"), name));
    auto bytes = FileSystem::ReadFile(path);
    ASSERT_TRUE(bytes);
    Texture picture(1, 1);
    ASSERT_TRUE(picture.LoadImage(*bytes));
    EXPECT_EQ(picture.Width(), 800);
    EXPECT_EQ(picture.Height(), 600);
    const Color c = picture.GetPixel(400, 300);  // the scene's water, drawn through the scene's camera
    // The tolerance leaves room for storing colours in steps of 1/255, about 0.004.
    EXPECT_NEAR(c.b, 0.9f, 0.02f);
    // Find returns active objects only, so this means that the dialog has opened.
    EXPECT_TRUE(engine->Find("SocialDialog"));
    EXPECT_TRUE(engine->Find("Hud"));  // shown again
    EXPECT_EQ(Pictures().size(), 1u);   // nothing beside it
}

TEST_F(Screenshots, ACaptureInTheSameSecondNeverReplacesTheEarlierPicture) {
    const std::string first = Capture();
    const std::string second = Capture();
    // Must hold before the substr below: on an empty path size() - 6 would wrap round to a huge
    // position and throw.
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(second.substr(second.size() - 6), "-2.png");
    EXPECT_EQ(Pictures().size(), 2u);
    // Two presses within a capture give one picture.
    social->OnClick();
    social->OnClick();
    // Two files from before and one from this pair of presses make three. Four would mean the
    // second press was taken.
    StepUntil([&] { return !social->click; }, 60);
    EXPECT_EQ(Pictures().size(), 3u);
}

TEST_F(Screenshots, APictureThatCannotBeWrittenPutsEverythingBack) {
    // OnClick hides the HUD at once, but the file is written in a later frame. That gap lets the
    // test spoil the folder in between.
    social->OnClick();
    EXPECT_FALSE(engine->Find("Hud"));  // hidden for the picture
    // The folder turns into a file before the picture is written.
    const std::string folder = SocialManager::Folder();
    ASSERT_TRUE(FileSystem::Remove(folder));
    ASSERT_TRUE(FileSystem::WriteFileAtomic(folder, "x"));
    LogCapture log;
    Step(3);
    EXPECT_TRUE(log.Contains("no screenshot was saved"));
    EXPECT_FALSE(social->click);
    // Both flags must be down after a failure, or the button would stay blocked or act as if a
    // picture existed.
    EXPECT_FALSE(social->snapFlg);
    EXPECT_TRUE(engine->Find("Hud"));
    EXPECT_NEAR(engine->Find("Front")->transform().localPosition.y, 0, 1e-3);
    // With no picture there is nothing to share, so the dialog stays closed.
    EXPECT_FALSE(engine->Find("SocialDialog"));
}

// Three actions follow one capture, yet one report goes out, and it names the mail, the first of
// them. The next capture makes a new report possible.
TEST_F(Screenshots, TheShareIsReportedOncePerScreenshot) {
    Capture();
    social->Mail();
    social->CancelButton();
    social->OpenFolder();
    ASSERT_TRUE(StepUntilReal([&] { return server->CountTo(kHistory) >= 1; }));
    // Gives a surplus report time to arrive before the exact count is checked.
    Step(30);
    ASSERT_EQ(server->CountTo(kHistory), 1);
    const auto h = *server->Last(kHistory);
    EXPECT_EQ(h.Field("type"), "18");
    EXPECT_EQ(h.Field("int01"), "5");  // the mail
    EXPECT_EQ(h.Field("int03"), "5");
    EXPECT_EQ(h.Field("int05"), "2");  // the aquarium
    Capture();
    social->CancelButton();
    ASSERT_TRUE(StepUntilReal([&] { return server->CountTo(kHistory) >= 2; }));
    // Closing the dialog without sharing is reported too, with 0 as the way of sharing.
    EXPECT_EQ(server->Last(kHistory)->Field("int01"), "0");
}

TEST_F(Screenshots, TheShareSheetStartsTheFolderAndTheMailByArgumentVector) {
    Config::Set("share.link", "https://example.org/velloquin");
    // Selects the English text. The value is static, so the test sets it to 1 again at the end.
    LocalizeData::LanguageType = 2;
    const std::string path = Capture();
    social->OpenFolder();
    social->Mail();
    ASSERT_EQ(share->launched.size(), 2u);
    // Each argument is an element of its own, so spaces and newlines in the path or the text need
    // no quoting.
    EXPECT_EQ(share->launched[0], (std::vector<std::string>{"xdg-open", SocialManager::Folder()}));
    EXPECT_EQ(share->launched[1],
              (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "Velloquin", "--body",
                                        "Let's play together!\n#davorevo #velloquin\nhttps://example.org/velloquin\n",
                                        "--attach", path}));
    // A link that is not https stays out of the text.
    Config::Set("share.link", "http://example.org/x");
    // The setting is read on each call, so the change counts at once. The link's whole line goes,
    // leaving no blank line behind.
    EXPECT_EQ(SocialManager::ShareText(), "Let's play together!\n#davorevo #velloquin\n");
    LocalizeData::LanguageType = 1;
}
