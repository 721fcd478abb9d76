/*
 * Drives the UI animation components frame by frame in small scenes and checks the sprite,
 * controller, progress or count they end up with. Time moves only through Step, so each
 * expectation follows from the number of steps times their length. The fixture registers two
 * one-second clips whose state names tell which controller an animator is playing, and makes a
 * root for the widgets. The last test checks plain colour arithmetic and needs no engine.
 */
#include <gtest/gtest.h>

#include "aquarium/ItemManager.h"
#include "support/EngineFixture.h"
#include "ui/AnimationBehaviours.h"

using namespace Platform;

namespace {

// A controller with a single state. Its clip lasts 1 s, so at normal speed the normalized time
// equals the seconds played.
AnimatorController Clip(const std::string& name, bool loop) {
    AnimatorController c;
    AnimationClip clip;
    clip.length = 1;
    clip.loop = loop;
    c.states.push_back({name, clip});
    return c;
}

class AnimationBehavioursTest : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The state name differs from the registered path: controllers are loaded as "Test/First",
        // while Current() answers "First".
        AnimatorController::Register("Test/First", [] { return Clip("First", false); });
        AnimatorController::Register("Test/Second", [] { return Clip("Second", false); });
        root = CreateUIRoot();
    }
    GameObject* root = nullptr;
};

TEST_F(AnimationBehavioursTest, ImageChangeFlipsEveryCoolTimeAndSurvivesMissingData) {
    Sprite* img = AddWidget<Sprite>(root, "Img", 10, 10, 1);
    auto* ic = img->gameObject()->AddComponent<ImageChange>();
    ic->motionList = {"f0", "f1", "f2"};
    // 0.09 lies between one step of 0.05 and two, so a flip takes two steps and rounding in the
    // sum cannot shift it.
    ic->coolTime = 0.09f;
    std::vector<std::string> shown;
    Step(1, 0.05f);
    for (int i = 0; i < 5; ++i) {
        shown.push_back(img->spriteName);
        Step(2, 0.05f);  // one flip per 0.1 s
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f0", "f1"}));
    ic->count = 7;  // past a shortened list
    ic->motionList = {"g0"};
    // Each step is longer than coolTime, so a flip comes due while count is still outside the
    // one-entry list; it has to start again at g0.
    Step(2, 0.1f);
    EXPECT_EQ(img->spriteName, "g0");
    ic->motionList.clear();
    Step(3, 0.1f);  // the default empty list: nothing, no crash
    EXPECT_EQ(img->spriteName, "g0");

    // Copies with a random start stay below a whole cycle.
    auto* r = AddWidget<Sprite>(root, "R", 10, 10, 1)->gameObject()->AddComponent<ImageChange>();
    r->randomStart = true;
    // randomStart was set after AddComponent, so the object is switched off and on to be enabled
    // again with the flag in place.
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    EXPECT_GE(r->changeTimer, 0.0f);
    EXPECT_LT(r->changeTimer, 1.0f);
}

TEST_F(AnimationBehavioursTest, ImageChangeCustomDropsACopyAfterItsCycleAndNeedsNoTemplate) {
    Sprite* img = AddWidget<Sprite>(root, "Drip", 10, 10, 1, {0, 100, 0});
    GameObject* drop = AddWidget<Sprite>(root, "Drop", 10, 10, 1)->gameObject();
    // The template is itself a child of root named "Drop". Hidden, it is left out of the count
    // below, which takes active objects only.
    drop->SetActive(false);
    auto* ic = img->gameObject()->AddComponent<ImageChangeCustom>();
    ic->motionList = {"d0", "d1", "d2"};
    ic->coolTime = 0.1f;
    ic->generateObject = drop;
    ic->finalTime = 1.0f;
    // 0.4 s covers the three images at 0.1 s each and ends on d0 again, with one copy made.
    Step(4, 0.1f);
    size_t drops = 0;
    for (auto* c : root->Children())
        if (c->Name() == "Drop" && c->ActiveSelf()) {
            ++drops;
            // The template stands at height 0 and the image at 100, so this also shows that the
            // copy is placed by the image, not where the template is.
            EXPECT_NEAR(c->transform().Position().y, img->transform().Position().y - 0.4f, 1e-4);
        }
    EXPECT_EQ(drops, 1u);
    EXPECT_EQ(img->spriteName, "d0");

    ic->generateObject.Reset();
    // 4 s is well over the 0.3 s of images plus the 1 s of finalTime, so the moment for a copy
    // comes round again with nothing to copy.
    Step(40, 0.1f);  // cycles on without a template
    EXPECT_FALSE(img->spriteName.empty());
}

TEST_F(AnimationBehavioursTest, ChangeButtonAlternatesOnlyOnceTheAnimationIsDone) {
    GameObject* shown = GameObject::Create("Shown");
    auto* animator = shown->AddComponent<Animator>();
    // a1 and a2 are never looked at themselves: they only carry the two controllers that a click
    // puts on `animator` in turn.
    auto* a1 = GameObject::Create("A1")->AddComponent<Animator>();
    a1->LoadController("Test/First");
    auto* a2 = GameObject::Create("A2")->AddComponent<Animator>();
    a2->LoadController("Test/Second");
    auto* b = GameObject::Create("Button")->AddComponent<AnimationChangeButton>();
    b->animator = animator;
    b->anim1 = a1;
    b->anim2 = a2;
    b->OnClick();  // no controller yet: switches
    EXPECT_EQ(animator->Current(), "First");
    Step(5, 0.1f);
    b->OnClick();  // 50 %: ignored
    EXPECT_EQ(animator->Current(), "First");
    // Together with the five steps before, this makes 1.5 s, past the end of the 1 s clip, so the
    // next click counts.
    Step(10, 0.1f);
    b->OnClick();
    EXPECT_EQ(animator->Current(), "Second");
    // The new clip starts from its beginning and does not take over the progress of the old one.
    EXPECT_EQ(animator->NormalizedTime(), 0.0f);
    // Eleven steps and not ten: 1.1 s is clearly past the end, whatever the rounding of 0.1.
    Step(11, 0.1f);
    b->OnClick();
    EXPECT_EQ(animator->Current(), "First");
}

TEST_F(AnimationBehavioursTest, TapAnimationRestartsAndHideWhenDoneHidesOnce) {
    Sprite* s = AddWidget<Sprite>(root, "Btn", 10, 10, 1);
    auto* tap = s->gameObject()->AddComponent<ButtonTapAnimation>();
    tap->SetUp();
    Step();
    EXPECT_FALSE(tap->anim->HasController());  // cleared on each showing
    tap->Tap();
    ASSERT_TRUE(tap->anim->HasController());
    EXPECT_EQ(tap->anim->Controller(), AnimatorController::Load(ButtonTapAnimation::TapAnimationResource));
    // Three frames are 0.05 s, while the button is still shrunk; after thirty more, 0.55 s in all,
    // it must be back at full size.
    Step(3);
    EXPECT_LT(s->transform().localScale.x, 1.0f);
    Step(30);
    EXPECT_FLOAT_EQ(s->transform().localScale.x, 1.0f);

    auto* hide = s->gameObject()->AddComponent<AnimationActiveFalseToObject>();
    // Shares the animator whose tap animation has already run out, so a single frame is enough to
    // hide the object.
    hide->anim = tap->anim;
    Step();
    EXPECT_FALSE(s->gameObject()->ActiveSelf());
}

TEST_F(AnimationBehavioursTest, MotionObjectTapRules) {
    GameObject* o = GameObject::Create("Motion");
    auto* a = o->AddComponent<Animator>();
    a->LoadController("Test/First");
    auto* m = o->AddComponent<AnimationMotionObject>();
    m->firstAnime = a;
    m->secondAnime = AnimatorController::Load("Test/Second");
    m->loopType = AnimationMotionObject::LoopType::Loop;
    m->actionType = AnimationMotionObject::ActionType::TapSecond;
    // With TapSecond the first tap switches to the second controller and ends the looping; the
    // other tap is not even counted.
    m->Tap();
    m->Tap();
    EXPECT_EQ(m->tapCount, 1);
    EXPECT_EQ(a->Current(), "Second");
    EXPECT_EQ(m->loopType, AnimationMotionObject::LoopType::None);
    m->actionType = AnimationMotionObject::ActionType::TapSecondManyLoop;
    m->loopType = AnimationMotionObject::LoopType::Loop;
    // With TapSecondManyLoop both taps count, 1 + 2 = 3, and the looping stays on.
    m->Tap();
    m->Tap();
    EXPECT_EQ(m->tapCount, 3);
    EXPECT_EQ(m->loopType, AnimationMotionObject::LoopType::Loop);
    // Looping: restarted each time the progress reaches LoopPositon.
    m->animationSpeed = 2;
    // At speed 2, six steps play 1.2 s of a 1 s clip. The clip itself does not loop, so progress
    // below 1 can only come from a restart.
    Step(6, 0.1f);
    EXPECT_LT(a->NormalizedTime(), 1.0f);
}

TEST_F(AnimationBehavioursTest, ChangeSpriteStartsAgainPastAShortenedListAndCoinsShowTheTemplatesCount) {
    UI2DSprite* s = AddWidget<UI2DSprite>(root, "Both", 10, 10, 1);
    auto* cs = s->gameObject()->AddComponent<AnimationChangeSprite>();
    cs->spriteList = {{"a"}, {"b"}, {"c"}};
    Step();
    s->gameObject()->SendMessage("Next");  // as an animation event does
    Step();
    // The first advance shows entry 0, not entry 1.
    EXPECT_EQ(s->spriteName, "a");
    // With one entry removed, index 5 lies outside the two left; the advance must fall back to
    // "a". Setting `next` directly asks for it without the message.
    cs->count = 5;
    cs->spriteList.pop_back();
    cs->next = true;
    Step();
    EXPECT_EQ(s->sprite2D()->name, "a");
    cs->spriteList.clear();
    cs->AnimationNext();  // nothing to show

    Label* coins = AddWidget<Label>(root, "Coins", 10, 10, 1);
    coins->gameObject()->AddComponent<CoinTextSet>()->cointText = coins;
    ItemManager::Coin(4321);
    Step();
    EXPECT_EQ(coins->text, "4321");
    ItemManager::Coin(5000);
}

TEST(ImageColorListSet, CutsTowardZeroToTwoDecimalsWithOpaqueAlpha) {
    // The negative value tells cutting from flooring, which would give -0.13, and 0.999 tells it
    // from rounding, which would give 1. The alpha of 0.3 is dropped for 1.
    Color c = ImageColorListSet::Cut({0.129f, -0.129f, 0.999f, 0.3f});
    EXPECT_FLOAT_EQ(c.r, 0.12f);
    EXPECT_FLOAT_EQ(c.g, -0.12f);
    EXPECT_FLOAT_EQ(c.b, 0.99f);
    EXPECT_EQ(c.a, 1.0f);
}

} // namespace
