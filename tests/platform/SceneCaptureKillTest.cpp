// A picture appears whole or not at all: a process that keeps capturing is killed (SIGKILL) at
// varying moments, and every picture in the folder afterwards is a whole PNG of the asked size;
// what a kill cuts short stays under a hidden name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include "platform/FileSystem.h"
#include "platform/Render.h"
#include "platform/SceneCapture.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"
#include "support/ForkedKill.h"

using namespace Platform;

namespace {
class CaptureKill : public vqtest::EngineTest {};
} // namespace

TEST_F(CaptureKill, AKilledCaptureLeavesNoPartialPicture) {
    GameObject* ui = CreateUIRoot();
    AddWidget<Sprite>(ui, "Water", 450, 800, 0)->color = {0.2f, 0.5f, 0.9f, 1};
    for (int i = 0; i < 30; ++i) AddWidget<Sprite>(ui, "Fish", 60, 40, 1 + i, {float(i * 7 - 100), float(i * 11 - 150), 0});
    engine->Step(1.0f / 60);
    const std::string folder = FileSystem::Join(dataDir, "pictures");
    // A first picture before any kill: the offscreen target exists in the children too.
    ASSERT_FALSE(SceneCapture::WriteNewPng(*engine, 800, 600, folder, "first").empty());

    for (int delayUs : {0, 2000, 5000, 9000, 14000, 23000, 37000}) {
        // One whole picture, then a kill somewhere in the next ones.
        const int status = vqtest::ForkAndKill(
            [&](const std::function<void()>& mark) {
                for (;;) {
                    SceneCapture::WriteNewPng(*engine, 800, 600, folder, "shot-" + std::to_string(delayUs));
                    mark();
                }
            },
            1, delayUs);
        ASSERT_NE(status, -1);
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    int pictures = 0;
    for (const std::string& name : FileSystem::List(folder)) {
        if (name[0] == '.') continue;  // a write cut short, never under a picture's name
        SCOPED_TRACE(name);
        EXPECT_EQ(name.substr(name.size() - 4), ".png");
        const auto bytes = FileSystem::ReadFile(FileSystem::Join(folder, name));
        ASSERT_TRUE(bytes);
        Texture picture(1, 1);
        ASSERT_TRUE(picture.LoadImage(*bytes)) << "a partial picture";
        EXPECT_EQ(picture.Width(), 800);
        EXPECT_EQ(picture.Height(), 600);
        ++pictures;
    }
    EXPECT_GE(pictures, 8);
}
