/*
 * Checks how scene objects are created, cloned, destroyed and called by method name, along with
 * delayed actions, theme listeners and early logging. Most tests build objects in the fixture's
 * engine and advance time with Step, as delayed work happens only while frames run. Missing
 * templates, targets and components are expected to give null or do nothing instead of failing.
 */
#include <gtest/gtest.h>

#include "framework/Debug.h"
#include "framework/FrameStepCustom.h"
#include "framework/Global.h"
#include "framework/SceneObjectCustom.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
// Records the text it receives. The method table makes Take reachable by its name, which is how
// CallMethod addresses it; the static table is shared by all instances.
class Sink : public Behaviour {
public:
    std::vector<std::string> got;
    void Take(std::string s) { got.push_back(s); }
    const MethodTable* Methods() const override {
        static const MethodTable t{{"Take", Method(&Sink::Take)}};
        return &t;
    }
};
class Counted : public Morva::BehaviourCustom {};

class SceneObjects : public vqtest::EngineTest {};
} // namespace

TEST_F(SceneObjects, CreateFromResourcesLogsMissingTemplatesAndCopiesValidOnes) {
    LogCapture logs;
    EXPECT_EQ(Morva::SceneObjectCustom::CreateFromResources("Prefabs/None"), nullptr);
    EXPECT_EQ(logs.Count("Path : Prefabs/None"), 1);
    Resources::Register("Prefabs/Dot", [] { return GameObject::Create("Dot"); });
    GameObject* copy = Morva::SceneObjectCustom::CreateFromResources("Prefabs/Dot");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Dot");
    EXPECT_TRUE(copy->ActiveInHierarchy());
    Resources::Register("Prefabs/Bad", [] { return static_cast<GameObject*>(nullptr); });
    EXPECT_EQ(Morva::SceneObjectCustom::CreateFromResources("Prefabs/Bad"), nullptr);
    // One line for each of the two failures; the successful creation adds none.
    EXPECT_EQ(logs.Lines().size(), 2u);
}

TEST_F(SceneObjects, DestroyWithDelayTakesTheObjectOutOfPlayFirst) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* obj = GameObject::Create("obj", parent);
    obj->transform().localPosition = {3, 4, 0};
    // The Ref turns false once the object is gone, whereas the raw pointer would dangle. The
    // ASSERT below stops the test before obj is read if the object has died too early.
    Ref<GameObject> ref(obj);
    Morva::SceneObjectCustom::Destroy(obj, 2);
    Step(60);  // 1 s
    ASSERT_TRUE(ref);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(obj->Parent(), nullptr);
    EXPECT_EQ(obj->Name(), Morva::SceneObjectCustom::DestroyMarkerName);
    EXPECT_EQ(obj->transform().localScale, (Vector3{0, 0, 0}));
    EXPECT_EQ(obj->transform().localPosition, (Vector3{0, 0, 0}));
    // Together 121 frames of 1/60 s have passed, just over the delay of 2 s.
    Step(61);
    EXPECT_FALSE(ref);
    Morva::SceneObjectCustom::Destroy(nullptr);  // nothing happens
}

TEST_F(SceneObjects, ClonesAttachByWorldOrByLocalPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localScale = {2, 2, 1};
    parent->transform().localPosition = {1, 0, 0};
    GameObject* obj = GameObject::Create("obj", parent);
    obj->transform().localPosition = {1, 1, 0};
    obj->transform().localScale = {0.5f, 0.5f, 1};
    obj->AddComponent<Collider>();

    // Without a target parent the clone goes beside its source and keeps the local values.
    GameObject* m = Morva::SceneObjectCustom::Clone(obj, nullptr);
    EXPECT_EQ(m->Name(), "obj");
    EXPECT_EQ(m->Parent(), parent);  // a sibling
    EXPECT_EQ(m->transform().localPosition, obj->transform().localPosition);
    EXPECT_EQ(m->transform().localScale, obj->transform().localScale);

    GameObject* p = GameObject::Create("p");
    p->transform().localPosition = {10, 10, 0};
    // With a parent given, the clone's local position takes the numbers of the source's world
    // position. They are not corrected for p standing at (10, 10), and the scale is still copied
    // as local.
    GameObject* v = VQ::SceneObjectExtensions::Clone(obj, &p->transform());
    EXPECT_EQ(v->Parent(), p);
    Vector3 world = obj->transform().Position();
    EXPECT_NEAR(v->transform().localPosition.x, world.x, 1e-4);
    EXPECT_NEAR(v->transform().localPosition.y, world.y, 1e-4);
    EXPECT_EQ(v->transform().localScale, obj->transform().localScale);
    EXPECT_NE(v->GetComponent<Collider>(), nullptr);
    // Asking for a component the source lacks gives null.
    EXPECT_EQ(VQ::SceneObjectExtensions::Clone<Label>(obj), nullptr);
    EXPECT_EQ(Morva::SceneObjectCustom::Clone(nullptr), nullptr);
}

TEST_F(SceneObjects, CallMethodSendsItsTextAndIgnoresMissingTargets) {
    GameObject* target = GameObject::Create("t");
    auto* sink = target->AddComponent<Sink>();
    Morva::CallMethod(target, "Take").Call();
    Morva::CallMethod(target, "Take", "x").Call();
    // Text can come from the constructor or from Call. The last two calls lack a target or a
    // method name, so three of the five are recorded.
    Morva::CallMethod(target, "Take").Call("y");
    Morva::CallMethod().Call();
    Morva::CallMethod(target, "").Call();
    EXPECT_EQ(sink->got, (std::vector<std::string>{"", "x", "y"}));
}

TEST_F(SceneObjects, BehaviourCustomLooksAMissingColliderUpAgain) {
    auto* c = GameObject::Create("c")->AddComponent<Counted>();
    EXPECT_EQ(c->collider(), nullptr);
    EXPECT_EQ(c->collider(), nullptr);
    auto* col = c->gameObject()->AddComponent<Collider>();
    // A failed lookup must not be remembered, or the collider added after the first two calls
    // would stay unseen.
    EXPECT_EQ(c->collider(), col);
    EXPECT_EQ(c->transformCached(), &c->gameObject()->transform());
}

TEST_F(SceneObjects, FrameStepHostRunsActionsAfterTheirWaits) {
    std::vector<std::string> ran;
    // With no time given the wait is zero, yet the action still runs in the next Step, ahead of
    // the end-of-frame one.
    Morva::FrameStepCustom::WaitForSeconds([&] { ran.push_back("zero"); });
    Morva::FrameStepCustom::WaitForEndOfFrame([&] { ran.push_back("end"); });
    Morva::FrameStepCustom::WaitForFixedUpdate(nullptr);  // an empty action is fine
    // All three waits must share a single host object, found here by its name.
    int hosts = 0;
    for (auto* o : engine->AllObjects())
        if (o->Name() == "FrameStepCustom") ++hosts;
    EXPECT_EQ(hosts, 1);
    EXPECT_TRUE(ran.empty());  // nothing in the same step
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "end"}));
    Morva::FrameStepCustom::WaitForSeconds([&] { ran.push_back("half"); }, 0.5f);
    // 29 frames are about 0.483 s, short of the half second; two more make about 0.517 s.
    Step(29);
    EXPECT_EQ(ran.size(), 2u);
    Step(2);
    EXPECT_EQ(ran.back(), "half");
}

namespace {
int gThemeCalls = 0;
void OnTheme(Theme) { ++gThemeCalls; }
} // namespace

TEST_F(SceneObjects, ThemeListenerRegisteredTwiceIsCalledOnceAndTheThemeIsFlushed) {
    Global::RegisterTheme(OnTheme);
    Global::RegisterTheme(OnTheme);
    // Cleared after registering, so the count covers SetTheme alone.
    gThemeCalls = 0;
    Global::SetTheme(Theme::Red);
    EXPECT_EQ(gThemeCalls, 1);
    // Reloading replaces the values in memory, so the theme read next has to come from storage.
    PreferenceStore::Reload();  // written to the file at once
    EXPECT_EQ(Global::GetTheme(), Theme::Red);
}

// A plain TEST without the engine fixture, so logging has to work with no engine set up by the
// test.
TEST(DebugLog, ReachesThePlatformLogBeforeAnyObjectExists) {
    LogCapture logs;
    Debug::Log("early line");
    Debug::LogWarning(3);
    EXPECT_TRUE(logs.Contains("early line"));
    EXPECT_TRUE(logs.Contains("3"));
}
