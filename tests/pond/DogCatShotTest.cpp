// The dog and the cat drawn: every picture they can ask for is in the atlas, and screenshots of
// a cat attack and a stroke show their pictures where the creatures and effects are (kept under
// build/pond-shots/).
#include <cmath>
#include <filesystem>

#include "platform/SdlRenderer.h"
#include "platform/SpriteAtlas.h"
#include "pond/Cat.h"
#include "pond/Dog.h"
#include "pond/PondFixture.h"
#include "progression/PictureBookManager.h"

using namespace Platform;

namespace {

// Gives the pond a real renderer, so a test can read back the pixels of a drawn frame as well as
// the game state.
class DogCatShots : public vqtest::PondTest {
protected:
    void SetUp() override {
        PondTest::SetUp();
        renderer = std::make_unique<SdlRenderer>(540, 960, false);
        engine->SetRenderer(renderer.get());
        std::filesystem::create_directories(std::string(VQ_BINARY_DIR) + "/pond-shots");
    }
    void TearDown() override {
        // The engine holds only a raw pointer, so it is detached first, and the renderer is freed
        // last, after the pond has gone.
        if (engine) engine->SetRenderer(nullptr);
        PondTest::TearDown();
        renderer.reset();
    }
    // The request is made before the step that draws the frame, so every shot also moves the game
    // on by one step.
    void Shot(const std::string& name) {
        engine->RequestScreenshot(std::string(VQ_BINARY_DIR) + "/pond-shots/" + name + ".png");
        Step();
    }
    Color At(const Vector3& world) {
        // ReadPixel takes screen pixels, so the point is not divided by the screen size as
        // injected pointer positions are.
        const Vector2 p = WorldToScreen(world);
        return renderer->ReadPixel(p.x, p.y);
    }
    // The pond's water and the bank's grass where nothing is drawn over them.
    static bool Backdrop(Color c) {
        // For example (0.2, 0.7, 0.9) passes as water and (0.5, 0.8, 0.3) as grass. White fails
        // both, since its channels do not differ.
        const bool water = c.b > 0.6f && c.b - c.r > 0.25f && std::fabs(c.g - 0.7f) < 0.2f;
        const bool grass = c.g > 0.55f && c.g - c.b > 0.2f && c.g - c.r > 0.05f;
        return water || grass;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST(DogCatArt, EveryPictureTheDogAndTheCatCanAskForIsInTheAtlas) {
    std::vector<std::string> names = {"dog_bowl", "dog_food_1", "dog_food_2", "dog_bone", "dog_love_gauge_frame",
                                      "dog_love_gauge_fill", "dog_bone_gauge_frame", "dog_bone_gauge_fill",
                                      "effect_heart", "effect_stroke", "effect_spray", "dog_turn_1"};
    // These runs have two frames each, numbered from 1; the turn has a single frame and so stands
    // in the list above.
    for (const char* run : {"dog_stop_", "dog_walk_", "dog_dash_", "dog_stroke_", "dog_eat_", "dog_barkstepup_",
                            "dog_barkstepdown_", "dog_barkup_", "dog_barkdown_", "dog_sit_", "cat_walkup_",
                            "cat_walkdown_", "cat_stareup_", "cat_staredown_", "cat_escape_", "cat_attack_",
                            "cat_attackstep_"})
        for (int k = 1; k <= 2; ++k) names.push_back(run + std::to_string(k));
    for (int n : PictureBookManager::dogMotionNumberList) names.push_back("dog1_" + std::to_string(n));
    SpriteAtlas::Reset();
    for (const std::string& n : names) EXPECT_TRUE(SpriteAtlas::Has(n)) << n;
}

TEST_F(DogCatShots, ACatAttackAndAStrokeShowTheirPicturesWhereTheyAre) {
    DavoRevoManager* m = OpenPond();
    Step(60);  // the opening fade is over
    m->EggGenerateButton();
    // The visit ends in an attack only if a fish is growing, so the eggs are moved on to stage 2.
    for (Fish* f : Shown()) {
        f->fishGrowth = 2;
        f->ImageSet();
        f->eggTimer = 0;
    }
    // Far below 14400, half of the full 28800, so the judgement after the stare picks the attack
    // and not the escape.
    UserSave::DogLove = 1000;
    Cat* cat = m->cat->GetComponent<Cat>();
    cat->FirstSet(true, true);
    ASSERT_TRUE(StepUntil([&] { return cat->catUp && cat->catMotionType == Cat::TargettingUp; }, 60 * 5));
    Shot("cat-stare");
    EXPECT_FALSE(Backdrop(At(cat->transform().Position())));
    // The motion alone is not enough: the bound on x also waits until the cat has run in from the
    // right.
    ASSERT_TRUE(StepUntil([&] { return cat->catMotionType == Cat::Attack && cat->transform().localPosition.x < 200; }, 60 * 5));
    Shot("cat-attack");
    EXPECT_FALSE(Backdrop(At(cat->transform().Position())));
    ASSERT_TRUE(StepUntil([&] { return !cat->job; }, 60 * 2));
    // The spoiled fish and its spray.
    GameObject* spray = nullptr;
    // The hidden template has the same name as its copies, so only an active object counts.
    for (auto* o : engine->AllObjects())
        if (o->Name() == "sprayEffect" && o->ActiveSelf()) spray = o;
    ASSERT_NE(spray, nullptr);
    // The spray removes itself after about a second, so the shot has to come soon after the
    // attack.
    Step(10);
    Shot("cat-spray");
    EXPECT_FALSE(Backdrop(At(spray->transform().Position())));

    Dog* dog = m->dog->GetComponent<Dog>();
    // Clears the cool-down, which would otherwise refuse the stroke.
    dog->strokeTimer = 0;
    dog->StrokeButton();
    Step(8);
    Shot("dog-stroke");
    EXPECT_EQ(dog->dogMotionType, Dog::Stroke);
    EXPECT_FALSE(Backdrop(At(dog->transform().Position())));
    GameObject* heart = nullptr;
    for (auto* o : engine->AllObjects())
        if (o->Name() == "dogStrokeEffect" && o->ActiveSelf()) heart = o;
    // Asserted, not expected, because the lines below dereference it.
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(heart->FindChild("Hearts"), nullptr);
    EXPECT_FALSE(Backdrop(At(heart->FindChild("Hearts")->transform().Position())));
    // Every sprite the dog and the cat carry has art.
    for (const auto& s : dog->motionSpriteList) EXPECT_TRUE(SpriteAtlas::Has(s->spriteName)) << s->spriteName;
    for (const auto& s : cat->motionSpriteList) EXPECT_TRUE(SpriteAtlas::Has(s->spriteName)) << s->spriteName;
}

} // namespace
