// The pond drawn: every picture it can ask for is in the atlas, and screenshots at a hatching, a
// feeding and a catch show fish pictures where the fish are (kept under build/pond-shots/).
#include <cmath>
#include <filesystem>

#include "platform/SdlRenderer.h"
#include "platform/SpriteAtlas.h"
#include "pond/PondFixture.h"

using namespace Platform;

namespace {

class PondShots : public vqtest::PondTest {
protected:
    void SetUp() override {
        PondTest::SetUp();
        renderer = std::make_unique<SdlRenderer>(540, 960, false);
        engine->SetRenderer(renderer.get());
        std::filesystem::create_directories(ShotDir());
    }
    void TearDown() override {
        if (engine) engine->SetRenderer(nullptr);
        PondTest::TearDown();
        renderer.reset();
    }
    static std::string ShotDir() { return std::string(VQ_BINARY_DIR) + "/pond-shots"; }
    // Draws a frame, keeps it as a PNG and returns its pixel at each shown fish's centre.
    std::vector<Color> Shot(const std::string& name) {
        engine->RequestScreenshot(ShotDir() + "/" + name + ".png");
        Step();
        std::vector<Color> at;
        for (Fish* f : Shown()) {
            const Vector2 p = ScreenPoint(f->gameObject());
            at.push_back(renderer->ReadPixel(p.x * Engine::ScreenWidth(), p.y * Engine::ScreenHeight()));
        }
        return at;
    }
    static bool Water(Color c) {
        // The pond's water: blue, brighter in blue than in red by a margin.
        return c.b > 0.6f && c.b - c.r > 0.25f && std::fabs(c.g - 0.7f) < 0.2f;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST(PondArt, EveryPictureThePondCanAskForIsInTheAtlas) {
    std::vector<std::string> names = {"egg", "pond_bg"};
    for (int pic = 1; pic <= 4; ++pic) names.push_back("fish0_" + std::to_string(pic));
    for (int kind = 200; kind <= 262; ++kind)
        for (int stage : {2, 3})
            for (int pic : {0, 1}) names.push_back(Fish::SpriteName(kind, stage, pic));
    for (int kind = 10200; kind <= 10214; ++kind)
        for (int stage : {2, 3})
            for (int pic : {0, 1}) names.push_back(Fish::SpriteName(kind, stage, pic));
    for (int type = 1; type <= 5; ++type) {
        names.push_back(DavoRevoManager::Food(type)->sprite);
        names.push_back(std::string(DavoRevoManager::Food(type)->sprite) + "_2");
    }
    SpriteAtlas::Reset();
    for (const std::string& n : names) EXPECT_TRUE(SpriteAtlas::Has(n)) << n;
}

TEST_F(PondShots, EverySpriteOfTheSceneHasArt) {
    OpenPond();
    int sprites = 0;
    for (auto* o : engine->AllObjects())
        for (auto* s : o->GetComponents<Sprite>()) {
            ++sprites;
            if (s->spriteName == "white") continue;
            EXPECT_TRUE(SpriteAtlas::Has(s->spriteName)) << o->Name() << ": " << s->spriteName;
        }
    EXPECT_GT(sprites, 40);
}

TEST_F(PondShots, HatchingFeedingAndACatchShowFishWhereTheFishAre) {
    OpenPond();
    Step(60);  // the opening fade is over
    UserSave::StatusFishFoodGauge = UserSave::StatusFishFoodGaugeMax = 3600;
    Click("fishEggButton");
    Step(60 * 14);  // every egg hatches within 20 s of growth
    for (Fish* f : Shown()) {
        f->growthRestTime = std::min(f->growthRestTime, f->growthMaxTime - 11);
        f->transform().localPosition.y = std::clamp(f->transform().localPosition.y, -100.0f, 100.0f);
    }
    Step();
    for (Fish* f : Shown()) ASSERT_EQ(f->fishGrowth, 1);
    for (Color c : Shot("hatching")) EXPECT_FALSE(Water(c)) << c.r << " " << c.g << " " << c.b;
    for (Fish* f : Shown()) EXPECT_TRUE(SpriteAtlas::Has(f->uiSprite->spriteName)) << f->uiSprite->spriteName;

    Click("FishFoodDialogOpen");
    Step(20);
    Shot("feeding-dialog");
    Click("FishFoodSetButton1");
    Step(10);
    EXPECT_TRUE(M()->foodEffect->ActiveSelf());
    Shot("feeding");

    GrowAllAdults();
    Step(30);
    for (Color c : Shot("adults")) EXPECT_FALSE(Water(c));
    for (Fish* f : Shown()) EXPECT_EQ(f->uiSprite->spriteName.substr(f->uiSprite->spriteName.size() - 2) == "_3" ||
                                          f->uiSprite->spriteName.substr(f->uiSprite->spriteName.size() - 2) == "_4",
                                      true);
    // A catch: the scoop effect and the fish flying off to the coins.
    Fish* f = Shown()[0];
    TapObject(f->gameObject());
    Shot("catch");
    EXPECT_EQ(Shown().size(), 14u);
    for (auto* o : engine->AllObjects())
        if (o->Name() == "catchDummyFish" && o->ActiveSelf()) {
            ASSERT_TRUE(o->GetComponent<Sprite>());
            EXPECT_TRUE(SpriteAtlas::Has(o->GetComponent<Sprite>()->spriteName));
        }
}

} // namespace
