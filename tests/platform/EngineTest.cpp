/*
 * Checks the engine's object lifecycle, scene changes, messages, transforms, random draws and wall
 * clock. Recorder components append their calls to one shared list, and the tests compare that
 * list or the positions in it, because the order of calls is the contract. Steps move the engine
 * frame by frame: scene switches and destruction wait for the end of a frame, while activation
 * takes effect at once. The fixture empties the list before each lifecycle test.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

std::vector<std::string> gEvents;

// Writes every lifecycle call it gets as "<name>:<call>".
class Recorder : public Behaviour {
public:
    std::string tag;
    void OnCreated() override { gEvents.push_back(tag + ":created"); }
    void OnEnabled() override { gEvents.push_back(tag + ":enabled"); }
    void OnFirstFrame() override { gEvents.push_back(tag + ":first"); }
    void OnFrame() override { gEvents.push_back(tag + ":frame"); }
    void OnDisabled() override { gEvents.push_back(tag + ":disabled"); }
    void OnDestroyed() override { gEvents.push_back(tag + ":destroyed"); }
    void Ping(int n) { gEvents.push_back(tag + ":ping" + std::to_string(n)); }
    void Hello() { gEvents.push_back(tag + ":hello"); }
    // SendMessage and Invoke find their targets through these names, so a method missing here
    // can't be reached by text.
    const MethodTable* Methods() const override {
        static const MethodTable t{{"Ping", Method(&Recorder::Ping)}, {"Hello", Method(&Recorder::Hello)}};
        return &t;
    }
};

// The tag is set after AddComponent returns, so a created call made inside AddComponent would be
// logged without it. Tests that expect a tagged created call add the recorder in a scene builder
// or under an inactive parent, where the call comes later.
Recorder* AddRecorder(const std::string& tag, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(tag, parent);
    auto* r = o->AddComponent<Recorder>();
    r->tag = tag;
    return r;
}

// Position of the first matching event, or -1 when it never happened. Check for -1 before
// comparing positions, since it would count as earlier than everything.
int IndexOf(const std::string& e) {
    auto it = std::find(gEvents.begin(), gEvents.end(), e);
    return it == gEvents.end() ? -1 : static_cast<int>(it - gEvents.begin());
}

class EngineLifecycle : public vqtest::EngineTest {
protected:
    void SetUp() override {
        vqtest::EngineTest::SetUp();
        gEvents.clear();
    }
};

} // namespace

TEST_F(EngineLifecycle, FreshSceneCreatesEveryObjectBeforeAnyFirstFrame) {
    engine->RegisterScene("S", [](Scene&) {
        AddRecorder("a");
        AddRecorder("b");
        GameObject* hidden = GameObject::Create("hidden");
        hidden->SetActive(false);
        AddRecorder("c", hidden);
    });
    engine->LoadSceneNow("S");
    Step();
    // Created and enabled come as a pair per object, and both objects have theirs before the first
    // "first". A component may therefore look up its neighbours in its first frame.
    std::vector<std::string> expected{"a:created", "a:enabled", "b:created", "b:enabled",
                                      "a:first",   "b:first",   "a:frame",   "b:frame"};
    EXPECT_EQ(gEvents, expected);  // the inactive object got nothing
    gEvents.clear();
    engine->Find("a");  // only active objects are found
    EXPECT_EQ(engine->Find("hidden"), nullptr);
}

TEST_F(EngineLifecycle, ActivationAndEnablingDeliverTheMissingCalls) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    Recorder* r = AddRecorder("r", parent);
    Step();
    EXPECT_TRUE(gEvents.empty());
    parent->SetActive(true);
    // Both calls arrive inside SetActive, before another step. They were held back while the
    // parent was inactive.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:created", "r:enabled"}));
    gEvents.clear();
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:disabled"}));  // no first frame while disabled
    gEvents.clear();
    r->SetEnabled(true);
    Step();
    // The first frame was only postponed: it comes after enabling and before the ordinary frame
    // call. Created isn't repeated.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r:enabled", "r:first", "r:frame"}));
}

TEST_F(EngineLifecycle, DestroyTakesEffectAtTheEndOfTheFrameOrAfterItsDelay) {
    Recorder* now = AddRecorder("now");
    Recorder* later = AddRecorder("later");
    // These references turn false once their target is destroyed, so they can be tested where a
    // plain pointer would dangle.
    Ref<Recorder> nowRef(now), laterRef(later);
    Engine::Destroy(now->gameObject());
    Engine::Destroy(later->gameObject(), 0.5f);
    EXPECT_TRUE(nowRef);  // still there until the end of the frame
    Step();
    EXPECT_FALSE(nowRef);
    EXPECT_GE(IndexOf("now:destroyed"), 0);
    Step(20);  // 0.35 s
    EXPECT_TRUE(laterRef);
    // By now 33 frames have passed, about 0.55 s, which is beyond the delay of 0.5 s.
    Step(12);
    EXPECT_FALSE(laterRef);
}

TEST_F(EngineLifecycle, SceneLoadKeepsOnlyPersistentObjects) {
    engine->RegisterScene("A", [](Scene&) {
        AddRecorder("keep");
        AddRecorder("drop");
    });
    engine->RegisterScene("B", [](Scene&) { AddRecorder("new"); });
    engine->LoadSceneNow("A");
    // Marked after the scene has loaded, so persistence applies to an object that already belongs
    // to a scene.
    Engine::DontDestroyOnLoad(engine->Find("keep"));
    Step();
    gEvents.clear();
    engine->LoadScene("B");
    EXPECT_EQ(engine->ActiveScene()->Name(), "A");  // switches at the end of the frame
    Step();
    EXPECT_EQ(engine->ActiveScene()->Name(), "B");
    EXPECT_NE(engine->Find("keep"), nullptr);
    EXPECT_EQ(engine->Find("drop"), nullptr);
    // Needed for the next comparison: a missing event gives -1 and would pass it.
    EXPECT_GE(IndexOf("drop:destroyed"), 0);
    EXPECT_LT(IndexOf("drop:destroyed"), IndexOf("new:created"));  // the old scene ends first
    EXPECT_EQ(IndexOf("keep:destroyed"), -1);
}

// A background load has two stages. It prepares up to 0.9 and waits there while activation is
// forbidden, with the old scene still active; the remaining step happens at the switch.
TEST_F(EngineLifecycle, BackgroundLoadHoldsAtPointNineUntilAllowed) {
    engine->RegisterScene("A", [](Scene&) {});
    engine->RegisterScene("B", [](Scene&) { AddRecorder("b"); });
    engine->LoadSceneNow("A");
    auto load = engine->LoadSceneAsync("B");
    load->allowSceneActivation = false;
    // Enough frames to show that the load is being held back, not merely slow.
    Step(30);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(engine->ActiveScene()->Name(), "A");
    load->allowSceneActivation = true;
    Step();
    EXPECT_EQ(engine->ActiveScene()->Name(), "B");
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
}

TEST_F(EngineLifecycle, SynchronousLoadReplacesAHeldBackLoad) {
    engine->RegisterScene("A", [](Scene&) {});
    engine->RegisterScene("B", [](Scene&) {});
    engine->RegisterScene("C", [](Scene&) {});
    engine->LoadSceneNow("A");
    auto held = engine->LoadSceneAsync("B");
    held->allowSceneActivation = false;
    Step(5);
    // The direct load wins over the waiting one, which must be cancelled. Otherwise B could still
    // take over later, or block the loads behind it.
    engine->LoadScene("C");
    Step();
    EXPECT_EQ(engine->ActiveScene()->Name(), "C");
    EXPECT_TRUE(held->Cancelled());
    // A later background load is not stuck behind the old one.
    auto next = engine->LoadSceneAsync("A");
    // Nothing forbids activation here, so the load finishes and switches by itself.
    Step(10);
    EXPECT_EQ(engine->ActiveScene()->Name(), "A");
    EXPECT_TRUE(next->IsDone());
}

TEST_F(EngineLifecycle, MessagesReachEveryBehaviourAndMissingReceiversAreFine) {
    GameObject* o = GameObject::Create("o");
    auto* a = o->AddComponent<Recorder>();
    a->tag = "a";
    auto* b = o->AddComponent<Recorder>();
    b->tag = "b";
    // Both components on the object have the method, and both must get the call with its argument.
    o->SendMessage("Ping", 7);
    // An unknown name is ignored, without an error and without disturbing the object.
    o->SendMessage("NoSuchMethod", 1);
    EXPECT_EQ(IndexOf("a:ping7") >= 0 && IndexOf("b:ping7") >= 0, true);
    gEvents.clear();
    a->Invoke("Hello", 0.1f);
    // Three frames are about 0.05 s, short of the 0.1 s delay; five more bring it to about 0.13 s.
    Step(3);
    EXPECT_EQ(IndexOf("a:hello"), -1);
    Step(5);
    EXPECT_GE(IndexOf("a:hello"), 0);
}

TEST(Transform, WorldValuesFollowScaledRotatedParents) {
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    parent->transform().localPosition = {1, 2, 0};
    parent->transform().localScale = {2, 2, 1};
    parent->transform().localEulerAngles = {0, 0, 90};
    GameObject* child = GameObject::Create("c", parent);
    child->transform().localPosition = {1, 0, 0};
    // Scale comes first, then rotation, then the offset: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2), and the parent's (1, 2) makes it (1, 4).
    Vector3 w = child->transform().Position();
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.y, 4, 1e-4);
    EXPECT_NEAR(child->transform().EulerAngles().z, 90, 1e-4);
    // Reparenting keeps the world position.
    child->SetParent(nullptr, true);
    // Without a parent, local and world values are the same, so the local position has to take
    // over (1, 4).
    EXPECT_NEAR(child->transform().localPosition.x, 1, 1e-4);
    EXPECT_NEAR(child->transform().localPosition.y, 4, 1e-4);
    // A negative x scale mirrors.
    parent->transform().localEulerAngles = {};
    parent->transform().localScale = {-1, 1, 1};
    GameObject* m = GameObject::Create("m", parent);
    m->transform().localPosition = {3, 0, 0};
    // The parent stands at x = 1 and mirrors the child's 3 to -3, giving -2.
    EXPECT_NEAR(m->transform().Position().x, -2, 1e-4);
}

TEST(RandomDraws, SeededAndIntUpperBoundExcluded) {
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 3));
    // The same seed has to replay the same sequence from its start.
    Random::Seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 3), a[i]);
    for (int v : a) EXPECT_TRUE(v >= 0 && v < 3);
    // An empty range gives its lower bound, so picking from a range of no width is allowed.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(1.0f, 2.0f);
        // Unlike the whole-number form, the float form may return its upper bound.
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
}

TEST(WallClockTest, FixedAndAdvancedTimeGivesLocalCalendar) {
    // Tests run with TZ=UTC.
    WallClock::Set(std::chrono::system_clock::from_time_t(1767225600));  // 2026-01-01 00:00:00, a Thursday
    DateTime d = WallClock::LocalNow();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    // Days of the week count from Sunday as 0, so Thursday is 4.
    EXPECT_EQ(d.dayOfWeek, 4);
    // Four days after Thursday is Monday, day 1, and the extra second shows that the time of day
    // moves too.
    WallClock::Advance(std::chrono::hours(24 * 4) + std::chrono::seconds(1));
    d = WallClock::LocalNow();
    EXPECT_EQ(d.dayOfWeek, 1);
    EXPECT_EQ(d.second, 1);
    // Converting the local calendar back must give the same instant. This holds exactly because
    // the clock was set to whole seconds.
    EXPECT_EQ(WallClock::FromLocal(d), WallClock::Now());
    // The clock is shared, so later tests would otherwise stay in the fixed time.
    WallClock::UseSystem();
}
