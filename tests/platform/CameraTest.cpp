#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/SdlRenderer.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
class Clicks : public Behaviour {
public:
    int* count = nullptr;
    void OnPointerClick() override { ++*count; }
};

class CameraSpace : public vqtest::EngineTest {
protected:
    void TearDown() override {
        engine->SetRenderer(nullptr);
        Engine::SetScreenSize(540, 960);
        vqtest::EngineTest::TearDown();
    }
};
} // namespace

TEST_F(CameraSpace, DesignPixelsMapThroughTheViewportOntoTheScreen) {
    Engine::SetScreenSize(1080, 1920);
    Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->rect = {0, 0, 1, 1};
    GameObject* ui = CreateUIRoot();
    // The design's corners and the centre, in design pixels under the UI root.
    auto* s = AddWidget<Sprite>(ui, "s", 450, 800, 0);
    EXPECT_EQ(s->ScreenRect(), (Rect{0, 0, 1080, 1920}));
    auto* corner = AddWidget<Sprite>(ui, "c", 10, 10, 0, {-220, 395, 0});
    EXPECT_NEAR(corner->ScreenRect().x, 0, 1e-3);
    EXPECT_NEAR(corner->ScreenRect().y, 0, 1e-3);
    EXPECT_NEAR(corner->ScreenRect().width, 24, 1e-3);
    // World units: the camera shows 8 from bottom to top.
    EXPECT_NEAR(cam->PixelsPerUnit(), 240, 1e-3);
    Vector2 top = WorldToScreen({0, 4, 0});
    EXPECT_NEAR(top.y, 0, 1e-3);
    Vector3 back = ScreenToWorld(540, 1920);
    EXPECT_NEAR(back.y, -4, 1e-4);

    // With bars left and right (3:4 screen), the design keeps its aspect inside the viewport.
    Engine::SetScreenSize(1536, 2048);
    cam->rect = Camera::FitDesignViewport(1536, 2048);
    EXPECT_NEAR(s->ScreenRect().x, 192, 1e-2);
    EXPECT_NEAR(s->ScreenRect().width, 1152, 1e-2);
    EXPECT_NEAR(s->ScreenRect().height, 2048, 1e-2);
}

TEST_F(CameraSpace, WithoutACameraTheDesignIsLetterboxedAndPointersOverBarsHitNothing) {
    Engine::SetScreenSize(1920, 1080);  // 16:9 landscape: wide bars left and right
    GameObject* ui = CreateUIRoot();
    int clicks = 0;
    GameObject* all = GameObject::Create("all", ui);
    all->AddComponent<Collider>()->size = {450, 800};
    all->AddComponent<Clicks>()->count = &clicks;
    engine->InjectTap(0.5f, 0.5f);
    Step(2);
    EXPECT_EQ(clicks, 1);
    engine->InjectTap(0.05f, 0.5f);  // over the left bar
    engine->InjectTap(0.95f, 0.5f);  // over the right bar
    Step(4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CameraSpace, ClipPlanesHideObjectsOutsideThem) {
    SdlRenderer r(90, 160, false);
    engine->SetRenderer(&r);
    Camera* cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->nearClipPlane = -1;
    cam->farClipPlane = 1;
    GameObject* ui = CreateUIRoot();
    auto* red = AddWidget<Sprite>(ui, "red", 450, 800, 0);
    red->color = {1, 0, 0, 1};
    Step();
    EXPECT_GT(r.ReadPixel(45, 80).r, 0.9f);
    red->transform().localPosition = {0, 0, 500};  // 5 world units behind: past the far plane
    Step();
    EXPECT_LT(r.ReadPixel(45, 80).r, 0.1f);
}
