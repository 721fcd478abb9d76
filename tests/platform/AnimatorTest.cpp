/*
 * Steps an Animator through a one-second test clip and checks its progress, pose and events, then
 * checks the range of the random draw. The clip writes its own time into the object's x position,
 * so the pose can be read as a number. Its event travels by name through the receiver's method
 * table into a shared call list, which SetUp empties. Controllers are registered by name before
 * the tests load them.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Clock.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

std::vector<std::string> gCalls;

class EventReceiver : public Behaviour {
public:
    void Hit(int n) { gCalls.push_back("hit" + std::to_string(n)); }
    // Maps event names to methods. The "Hit" entry has to match the name in the clip's event,
    // since the call is made by that text.
    const MethodTable* Methods() const override {
        static const MethodTable t{{"Hit", Method(&EventReceiver::Hit)}};
        return &t;
    }
};

// Builds a controller with one state whose event sits at 0.5 and passes 7, so a delivered event is
// logged as "hit7".
AnimatorController Pulse(bool loop, float length = 1.0f) {
    AnimatorController c;
    AnimationClip clip;
    clip.length = length;
    clip.loop = loop;
    clip.apply = [](GameObject& g, float t) { g.transform().localPosition = {t, 0, 0}; };
    clip.events.push_back({0.5f, "Hit", 7});
    c.states.push_back({"Pulse", clip});
    return c;
}

class AnimatorTest : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls.clear();
        AnimatorController::Register("Test/Loop", [] { return Pulse(true); });
        AnimatorController::Register("Test/Once", [] { return Pulse(false); });
        obj = GameObject::Create("Animated");
        anim = obj->AddComponent<Animator>();
        // The receiver sits on the same object as the Animator, which is where the events are
        // delivered.
        obj->AddComponent<EventReceiver>();
    }
    GameObject* obj = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, ProgressGrowsPastOneWhileLoopingAndStopsAtOneOtherwise) {
    ASSERT_TRUE(anim->LoadController("Test/Loop"));
    Step(25, 0.1f);
    // 25 steps of 0.1 s over a one-second clip give 2.5: two full loops and half of the third.
    EXPECT_NEAR(anim->NormalizedTime(), 2.5f, 1e-3);
    EXPECT_NEAR(obj->transform().localPosition.x, 0.5f, 1e-3);  // the pose still wraps

    ASSERT_TRUE(anim->LoadController("Test/Once"));
    Step(25, 0.1f);
    // The same 2.5 seconds on the clip that doesn't loop stop at its end.
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, ControllersByResourceNameAreSharedAndUnknownNamesChangeNothing) {
    auto a = AnimatorController::Load("Test/Loop");
    EXPECT_EQ(a, AnimatorController::Load("Test/Loop"));
    ASSERT_TRUE(anim->LoadController("Test/Loop"));
    // A failed load returns false and keeps the controller that was already set.
    EXPECT_FALSE(anim->LoadController("Test/Missing"));
    EXPECT_EQ(anim->Controller(), a);
    anim->ClearController();
    EXPECT_FALSE(anim->HasController());
    Step(5, 0.1f);
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, SpeedScalesAndHidingRestartsFromTheFirstState) {
    ASSERT_TRUE(anim->LoadController("Test/Loop"));
    anim->speed = 2;
    Step(3, 0.1f);
    // Three steps of 0.1 s at speed 2 advance the clip by 0.6.
    EXPECT_NEAR(anim->NormalizedTime(), 0.6f, 1e-4);
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, EventsCallByNameOncePerPass) {
    ASSERT_TRUE(anim->LoadController("Test/Loop"));
    // Four steps reach 0.4, just short of the event at 0.5; the fifth reaches it.
    Step(4, 0.1f);
    EXPECT_TRUE(gCalls.empty());
    Step(1, 0.1f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"hit7"}));
    // One long frame over two loops passes the event twice.
    Step(1, 2.0f);
    // The frame runs from 0.5 to 2.5 and passes the event at 1.5 and 2.5. With the earlier call
    // that makes three, so the event at 0.5 isn't repeated.
    EXPECT_EQ(gCalls.size(), 3u);

    gCalls.clear();
    ASSERT_TRUE(anim->LoadController("Test/Once"));
    // Three seconds is far beyond the clip's end, yet a finished clip must not fire its event
    // again.
    Step(30, 0.1f);
    EXPECT_EQ(gCalls.size(), 1u);
}

// The upper bound matters to code that scales the draw into an index: a result of exactly 1 would
// land one past the end.
TEST(RandomTest, ValueBelowOneNeverReachesOne) {
    Random::Seed(1);
    for (int i = 0; i < 100000; ++i) {
        float v = Random::ValueBelowOne();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

} // namespace
