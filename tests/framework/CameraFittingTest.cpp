/*
 * Checks how a camera's viewport is letterboxed to fit a wanted aspect ratio on a screen of
 * another shape. The plain tests pass numbers to LetterboxFit, while the CameraFit tests set the
 * screen with Engine::SetScreenSize and read the result from Camera::rect. The size must be set
 * before a fit runs, because a later change reaches the viewport only through another fit. Rects
 * are fractions of the screen, so {0, 0, 1, 1} fills it.
 */
#include <gtest/gtest.h>

#include "framework/Adjust2dCamera.h"
#include "framework/AdjustAspect.h"
#include "framework/CameraCustom.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

using namespace Platform;
using Morva::CameraCustom::Aspect;

namespace {
// The wanted values are rounded to four decimals, off by at most 0.00005, which the tolerance of
// 0.0001 covers.
void ExpectRect(const Rect& r, Rect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-4) << what;
    EXPECT_NEAR(r.y, want.y, 1e-4) << what;
    EXPECT_NEAR(r.width, want.width, 1e-4) << what;
    EXPECT_NEAR(r.height, want.height, 1e-4) << what;
}

class CameraFit : public vqtest::EngineTest {
protected:
    // The screen size is static Engine state, so it is put back to keep one test's size out of the
    // next.
    void TearDown() override {
        Engine::SetScreenSize(540, 960);
        vqtest::EngineTest::TearDown();
    }
    Camera* MakeCamera() { return GameObject::Create("cam")->AddComponent<Camera>(); }
};
} // namespace

TEST(LetterboxFit, ViewportsForScreensAndTargets) {
    struct Case {
        float w, h, W, H;
        Rect want;
    };
    // The limiting side gets 1 and the other is centred. 9:16 on 1080x2340 needs 1080 * 16 / 9 =
    // 1920 rows, so the height is 1920 / 2340 = 0.8205 and y is (1 - 0.8205) / 2 = 0.0897. 1.125:2
    // gives the same, as only the ratio counts.
    const std::vector<Case> cases{
        {9, 16, 1080, 1920, {0, 0, 1, 1}},
        {9, 16, 1080, 2340, {0, 0.0897f, 1, 0.8205f}},
        {9, 16, 1536, 2048, {0.125f, 0, 0.75f, 1}},
        {9, 16, 2340, 1080, {0.3702f, 0, 0.2596f, 1}},
        {16, 9, 1080, 1920, {0, 0.3418f, 1, 0.3164f}},
        {1.125f, 2, 1080, 2340, {0, 0.0897f, 1, 0.8205f}},
        {9, 16, 1920, 1080, {0.3418f, 0, 0.3164f, 1}},  // 16:9 window
        {1, 1, 800, 800, {0, 0, 1, 1}},                 // a square target fills a square screen
        {1, 1, 800, 1600, {0, 0.25f, 1, 0.5f}},
    };
    for (const auto& c : cases) {
        // No row wants a 9, so a field that LetterboxFit leaves unwritten fails the check.
        Rect vp{9, 9, 9, 9};
        ASSERT_TRUE(Aspect::LetterboxFit(c.w, c.h, c.W, c.H, vp));
        ExpectRect(vp, c.want, std::to_string(c.w) + ":" + std::to_string(c.h) + " on " + std::to_string(c.W) + "x" +
                                   std::to_string(c.H));
    }
}

TEST(LetterboxFit, NoAreaOrNoAspectKeepsTheViewport) {
    const Rect before{0.1f, 0.2f, 0.3f, 0.4f};
    Rect vp = before;
    EXPECT_FALSE(Aspect::LetterboxFit(9, 16, 0, 0, vp));
    EXPECT_FALSE(Aspect::LetterboxFit(9, 16, 1080, 0, vp));
    // Capture starts after the two calls with an empty screen, so the count of 2 covers the bad
    // aspects alone.
    LogCapture log;
    EXPECT_FALSE(Aspect::LetterboxFit(0, 0, 1080, 1920, vp));
    EXPECT_FALSE(Aspect::LetterboxFit(9, 0, 1080, 1920, vp));
    EXPECT_EQ(vp, before);
    EXPECT_EQ(log.Count("LetterboxFit: the aspect"), 2);
}

TEST_F(CameraFit, EntryPointsLogAMissingCameraAndFitTheOneOnAnObject) {
    LogCapture log;
    Aspect::AdjustAspect(static_cast<Camera*>(nullptr));
    AdjustAspect::Adjust(static_cast<GameObject*>(nullptr), 9, 16);
    EXPECT_EQ(log.Count("cameraが設定されていません。"), 2);
    GameObject* bare = GameObject::Create("bare");
    AdjustAspect::Adjust(bare);
    Aspect::AdjustAspect(bare, 9, 16);
    EXPECT_EQ(log.Count("gameObjectにCameraのComponentが付いていません。"), 2);

    Engine::SetScreenSize(1536, 2048);
    Camera* cam = MakeCamera();
    // Without an aspect the fit acts as 9:16: 2048 * 9 / 16 = 1152 of 1536 columns give 0.75.
    AdjustAspect::Adjust(cam->gameObject());
    ExpectRect(cam->rect, {0.125f, 0, 0.75f, 1}, "3:4");
}

TEST_F(CameraFit, AdjustAspectFitsOnlyWhenEnabled) {
    Engine::SetScreenSize(1536, 2048);
    Camera* cam = MakeCamera();
    auto* fit = cam->gameObject()->AddComponent<AdjustAspect>();
    ExpectRect(cam->rect, {0.125f, 0, 0.75f, 1}, "on enable");
    Engine::SetScreenSize(1080, 2340);
    Step(2);
    ExpectRect(cam->rect, {0.125f, 0, 0.75f, 1}, "unchanged until enabled again");
    fit->SetEnabled(false);
    fit->SetEnabled(true);
    ExpectRect(cam->rect, {0, 0.0897f, 1, 0.8205f}, "re-enabled");
}

TEST_F(CameraFit, Adjust2dCameraSetsTheDesignSpaceAndFollowsTheScreenWithUpdate) {
    Engine::SetScreenSize(1080, 2340);
    Camera* cam = MakeCamera();
    // Both start values differ from those expected below, so the checks prove that adding the
    // component wrote them, without any Step.
    cam->orthographic = false;
    cam->orthographicSize = 9;
    auto* adj = cam->gameObject()->AddComponent<Morva::Adjust2dCamera>();
    EXPECT_FLOAT_EQ(adj->orthographicSize, 4);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, -100);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 100);
    EXPECT_FLOAT_EQ(adj->Aspect().x, 1.125f);
    EXPECT_FLOAT_EQ(adj->Aspect().y, 2);
    ExpectRect(cam->rect, {0, 0.0897f, 1, 0.8205f}, "tall phone");

    Engine::SetScreenSize(2340, 1080);
    Step();
    ExpectRect(cam->rect, {0, 0.0897f, 1, 0.8205f}, "no update: stays");
    adj->update = true;
    Step();
    ExpectRect(cam->rect, {0.3702f, 0, 0.2596f, 1}, "update follows the screen");

    // Without pixels per unit the size uses 1, and the aspect (0, 0) changes no viewport.
    adj->pixcelsPerUnit = 0;
    LogCapture log;
    // Reset applies the changed field at once, so no Step is needed before the checks.
    adj->Reset();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 400);
    EXPECT_EQ(adj->Aspect().x, 0);
    ExpectRect(cam->rect, {0.3702f, 0, 0.2596f, 1}, "zero aspect");

    auto* adj3 = GameObject::Create("cam3")->AddComponent<Camera>();
    adj3->orthographic = false;
    auto* a3 = adj3->gameObject()->AddComponent<Morva::Adjust3dCamera>();
    EXPECT_FALSE(adj3->orthographic);  // the projection stays
    EXPECT_FLOAT_EQ(adj3->nearClipPlane, 0.01f);
    EXPECT_FLOAT_EQ(adj3->farClipPlane, 1000);
    EXPECT_FLOAT_EQ(a3->orthographicSize, 4);
}
