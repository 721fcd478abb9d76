// The quit paths of the whole program, headless: the back key's dialog, the close button and
// SIGTERM each end the game through the quit hooks (the save, then the notices), and only then.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Options.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Render.h"
#include "support/EngineFixture.h"
#include "support/NamedDog.h"
#include "support/RunGame.h"
#include "testserver/TestServer.h"

namespace {

// Returns everything the command printed, with its stderr folded into the same stream. `status`
// gets the raw value of pclose, so 0 means a normal exit with code 0; it is -1 when the pipe could
// not be opened.
std::string RunShell(const std::string& shellLine, int& status) {
    std::string out;
    FILE* p = ::popen((shellLine + " 2>&1").c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // The pipe is read to its end before this call, so the command is not cut off while it still
    // writes; pclose then waits for it and yields its status.
    status = ::pclose(p);
    return out;
}

std::string Game() { return std::string(VQ_BINARY_DIR) + "/app/velloquin"; }

// A missing file, text that is not JSON (the parser is told not to throw and gives back a
// discarded value) and an object without the key all count as 0.
size_t NoticesIn(const std::string& dir) {
    auto text = Platform::FileSystem::ReadFile(dir + "/notices.json");
    if (!text) return 0;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    return j.is_object() && j.contains("notices") ? j["notices"].size() : 0;
}

// Each test starts from a data folder in which the program has already run once and the dog has a
// name, so its script deals only with quitting.
class DeviceScript : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vqtest::MakeTempDir("device-script");
        // The config lies beside the data folder, not in it, so TearDown has to delete it
        // separately.
        config = dir + "-config.json";
        std::FILE* f = std::fopen(config.c_str(), "w");
        std::fputs("{\"device\": {\"countryCode\": \"US\", \"picturesDir\": \"", f);
        std::fputs((dir + "/pictures").c_str(), f);
        std::fputs("\"}}", f);
        std::fclose(f);
        int status = 0;
        // This run must come before the naming, which edits the data it leaves in the folder. If
        // the assertion below fails, gtest skips the test body but still calls TearDown.
        const std::string out = RunShell(Game() + " --headless --data-dir " + dir + " --config " + config +
                                        " --seconds 3 --tap 0.5,0.5@1",
                                    status);
        ASSERT_EQ(status, 0) << out;
        vqtest::NameTheDogInDataDir(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::remove(config, ec);
    }
    // Reuses the folder and config of SetUp. The opening tap comes at 1 s, so the events in
    // `script` are timed after it.
    std::string Pond(const std::string& script) {
        return Game() + " --headless --data-dir " + dir + " --config " + config + " --tap 0.5,0.5@1 " + script;
    }
    std::string dir, config;
};

} // namespace

TEST(DeviceOptions, KeysAndTheCloseButtonParseAndBadOnesAreRefused) {
    std::string err;
    Options o = ParseOptions({"--key", "escape@2", "--key", "menu@3.5", "--close@4"}, err);
    ASSERT_EQ(err, "");
    ASSERT_EQ(o.keys.size(), 2u);
    EXPECT_EQ(o.keys[1].name, "menu");
    EXPECT_EQ(o.keys[1].time, 3.5);
    ASSERT_EQ(o.closes.size(), 1u);
    // One bad form each: an unknown key name, a key without a time, a time that is no number, and
    // a negative time.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--key", "home@2"}, {"--key", "escape"}, {"--close@x"}, {"--key", "menu@-1"}}) {
        // Cleared for each case, or the message of the previous one would let this one pass.
        err.clear();
        ParseOptions(bad, err);
        EXPECT_NE(err, "") << bad[0];
    }
}

TEST_F(DeviceScript, YesInTheQuitDialogSavesAndHandsTheNoticesOver) {
    int status = 0;
    // The key opens the dialog at 5 s and button 0 accepts it at 6 s. The 30 s are only an upper
    // limit, so the log line checked below tells a real quit from time running out.
    const std::string out = RunShell(Pond("--seconds 30 --key escape@5 --click DialogButton0@6"), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("quit: asked by the player"), std::string::npos) << out;
    EXPECT_NE(out.find("handed to the user service manager"), std::string::npos) << out;
    EXPECT_GE(NoticesIn(dir), 1u);  // the food and the dog at least, unless their switches are off
}

// Button 1 declines the quit, and the run then ends by itself at 8 s.
TEST_F(DeviceScript, TheCloseButtonOnlyAsksAndNoKeepsPlaying) {
    int status = 0;
    const std::string out = RunShell(Pond("--seconds 8 --close@5 --click DialogButton1@6"), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("quit: asked by the player"), std::string::npos) << out;
    // Without this check the test would also pass if the dialog had never opened, since no quit
    // would be logged then either.
    EXPECT_EQ(out.find("--click: no shown object named DialogButton1"), std::string::npos) << out;
}

TEST_F(DeviceScript, SigtermQuitsAtOnceThroughTheQuitHooks) {
    int status = 0;
    // The single quotes leave `$!` and `$pid` to the inner shell. Its last command is `wait`, so
    // the game's own exit code becomes the status; a game killed outright by the signal would give
    // 143 (128 + 15) instead of 0.
    const std::string out = RunShell("sh -c '" + Pond("--realtime --seconds 60") + " & pid=$!; sleep 4; kill -TERM $pid; wait $pid'",
                                status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("quit: asked to stop (SIGTERM)"), std::string::npos) << out;
    EXPECT_GE(NoticesIn(dir), 1u);
}

// The camera button of the whole program against the test server: a real PNG in a temporary
// pictures folder, the mail handed over (recorded, headless), and event 18 reported once.
TEST(CaptureScript, TheCameraButtonSavesAPngAndTheShareIsReportedOnce) {
    VQTest::TestServer server;
    ASSERT_TRUE(server.Start(0));
    const std::string dir = vqtest::MakeTempDir("capture-script");
    const std::string config = dir + "-config.json";
    // The pictures folder lies inside the data folder, so removing `dir` at the end takes the
    // pictures along.
    std::ofstream(config) << nlohmann::json{{"device", {{"countryCode", "US"}, {"picturesDir", dir + "/pictures"}}}}.dump();
    const std::string base = "--headless --realtime --data-dir " + dir + " --config " + config + " --server " + server.BaseUrl();
    int status = 0;
    std::string out = vqtest::RunVelloquin(base + " --seconds 3 --tap 0.5,0.5@1", status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    vqtest::NameTheDogInDataDir(dir);
    // The day's login bonus first, then the camera.
    out = vqtest::RunVelloquin(base + " --seconds 12 --tap 0.5,0.5@1 --click LoginBonusOk@3 --click CameraButton@5 "
                                      "--click SocialShareButton@7 --click DialogButton1@8 --click SocialCloseButton@9 "
                                      "--click CameraButton@10",
                               status);
    ASSERT_EQ(vqtest::ExitCode(status), 0) << out;
    // A click that finds no target leaves this text in the output, so its absence shows that the
    // dialogs opened in the scripted order.
    EXPECT_EQ(out.find("no shown object named"), std::string::npos) << out;
    EXPECT_NE(out.find("share: a new mail was handed to the mail client"), std::string::npos) << out;

    const std::string folder = dir + "/pictures/ScreenShot/Velloquin";
    const auto pictures = Platform::FileSystem::List(folder);
    ASSERT_EQ(pictures.size(), 2u) << out;  // the second press after the dialog closed: a second picture
    for (const auto& name : pictures) {
        const auto bytes = Platform::FileSystem::ReadFile(folder + "/" + name);
        ASSERT_TRUE(bytes) << name;
        // The 1 by 1 size is a placeholder; the size checked below comes from the decoded PNG.
        Platform::Texture picture(1, 1);
        ASSERT_TRUE(picture.LoadImage(*bytes)) << name;
        EXPECT_EQ(picture.Width(), 800);
        EXPECT_EQ(picture.Height(), 600);
    }
    // One report for the shared picture (the mail); the second picture was not shared yet.
    int shares = 0;
    for (const auto& r : server.RequestsTo("/Ondrelle/rest/history/insertCommonHistory"))
        if (r.Field("type") == "18") {
            ++shares;
            EXPECT_EQ(r.Field("int01"), "5");
            EXPECT_EQ(r.Field("int05"), "1");  // the pond
        }
    // The checks in the loop run only for matching reports, so this count also catches the case of
    // none at all.
    EXPECT_EQ(shares, 1) << out;
    server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::remove(config, ec);
}
