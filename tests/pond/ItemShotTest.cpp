// The pond drawn during a fever and with decorations placed: the gauge fills where the gauge
// is, the glow rings the pond, fish and decorations show where their objects are (PNGs under
// build/pond-shots/).
#include <cmath>
#include <filesystem>

#include "platform/SdlRenderer.h"
#include "pond/PondDecoration.h"
#include "pond/PondFixture.h"

using namespace Platform;

namespace {

class PondItemShots : public vqtest::PondTest {
protected:
    void SetUp() override {
        PondTest::SetUp();
        renderer = std::make_unique<SdlRenderer>(540, 960, false);
        engine->SetRenderer(renderer.get());
        std::filesystem::create_directories(std::string(VQ_BINARY_DIR) + "/pond-shots");
    }
    void TearDown() override {
        if (engine) engine->SetRenderer(nullptr);
        PondTest::TearDown();
        renderer.reset();
    }
    Color At(GameObject* o, float dx = 0) {
        const Vector2 p = ScreenPoint(o);
        return renderer->ReadPixel(p.x * Engine::ScreenWidth() + dx, p.y * Engine::ScreenHeight());
    }
    static bool Water(Color c) { return c.b > 0.6f && c.b - c.r > 0.25f && std::fabs(c.g - 0.7f) < 0.2f; }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(PondItemShots, AFeverShowsItsGaugeAndGlowAndTheDecorationsStandWhereTheyAre) {
    UserSave::oRMAccess->InsertUserItems(100, 9, 909, "", -120, -60, 1);  // the big rock
    UserSave::oRMAccess->InsertUserItems(101, 30, 3004, "", 130, 40, 1);  // the dinosaur fossil
    DavoRevoManager* m = OpenPond();
    Step(60);
    UserSave::StatusConsumeItemFeverGrowthHave = 1;
    UserSave::StatusFishFoodGauge = UserSave::StatusFishFoodGaugeMax = 3600;
    m->EggGenerateButton();
    Step(5);
    m->ConsumeItemUse(3);
    Step(60);  // at 850 / 45 s of growth a frame every fish is an adult within a second
    engine->RequestScreenshot(std::string(VQ_BINARY_DIR) + "/pond-shots/fever.png");
    Step();
    for (Fish* f : Shown()) EXPECT_EQ(f->fishGrowth, 3);

    // The gauge's fill is orange where the fill is, most of the way after a second of 20.
    Sprite* fill = m->feverGaugeUISprite.Get();
    const Rect r = fill->ScreenRect();
    const Color c = renderer->ReadPixel(r.x + r.width * 0.3f, r.y + r.height * 0.5f);
    EXPECT_GT(c.r, 0.85f);
    EXPECT_GT(c.r - c.b, 0.4f) << c.r << " " << c.g << " " << c.b;
    for (auto& d : m->decorationItemList) EXPECT_FALSE(Water(At(d->gameObject()))) << d->type;
    for (auto& d : m->exDecorationItemList) EXPECT_FALSE(Water(At(d->gameObject()))) << d->type;
    int onFish = 0;
    for (Fish* f : Shown())
        if (!Water(At(f->gameObject()))) ++onFish;
    EXPECT_GE(onFish, 13);  // a decoration may stand in front of one or two
    EXPECT_TRUE(m->effectItemFever->ActiveInHierarchy());

    // After the fever the gauge and the glow are gone.
    Step(60 * 21);
    EXPECT_FALSE(m->feverGaugeParent->ActiveSelf());
    EXPECT_FALSE(m->effectItemFever->ActiveSelf());
}

} // namespace
