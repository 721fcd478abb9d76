// The frame's calls keep creation order while behaviours are added, disabled, re-enabled,
// deactivated and destroyed by other behaviours in the middle of a pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

std::vector<std::string> gLog;

// Logs "<tag>:<call>" for each per-frame call, then runs that call's script once, if any.
class Scripted : public Behaviour {
public:
    std::string tag;
    std::function<void()> onFirst, onFixed, onFrame, onLate;
    void OnFirstFrame() override { Run("first", onFirst); }
    void OnFixedStep() override { Run("fixed", onFixed); }
    void OnFrame() override { Run("frame", onFrame); }
    void OnLateFrame() override { Run("late", onLate); }

private:
    void Run(const char* call, std::function<void()>& script) {
        gLog.push_back(tag + ":" + call);
        if (auto s = std::move(script)) {
            script = nullptr;
            s();
        }
    }
};

// Only a frame call: no fixed, late or first-frame work of its own.
class FrameOnly : public Behaviour {
public:
    std::string tag;
    void OnFrame() override { gLog.push_back(tag + ":frame"); }
};

class FrameOrder : public vqtest::EngineTest {
protected:
    void SetUp() override {
        vqtest::EngineTest::SetUp();
        gLog.clear();
    }
    Scripted* Add(const std::string& tag, GameObject* parent = nullptr) {
        auto* s = GameObject::Create(tag, parent)->AddComponent<Scripted>();
        s->tag = tag;
        return s;
    }
    // One frame of 1/60 s (no fixed step falls in it unless the accumulator is due), its calls
    // of the given kind.
    std::vector<std::string> Frame(const std::string& call = "frame") {
        gLog.clear();
        Step();
        std::vector<std::string> out;
        for (auto& e : gLog)
            if (e.size() > call.size() && e.compare(e.size() - call.size(), call.size(), call) == 0 &&
                e[e.size() - call.size() - 1] == ':')
                out.push_back(e.substr(0, e.size() - call.size() - 1));
        return out;
    }
    // The log without fixed steps (whether one falls in a frame depends on the accumulator).
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (auto& e : gLog)
            if (!e.ends_with(":fixed")) out.push_back(e);
        return out;
    }
    using Tags = std::vector<std::string>;
};

} // namespace

TEST_F(FrameOrder, DisablingOrEnablingMidPassActsOnLaterBehavioursThisFrameAndEarlierOnesNext) {
    Scripted* a = Add("a");
    Scripted* b = Add("b");
    Scripted* c = Add("c");
    Scripted* d = Add("d");
    Step();  // all started
    EXPECT_EQ(Frame(), (Tags{"a", "b", "c", "d"}));

    // A later one disabled by an earlier one misses this frame's call.
    a->onFrame = [c] { c->SetEnabled(false); };
    EXPECT_EQ(Frame(), (Tags{"a", "b", "d"}));
    EXPECT_EQ(Frame(), (Tags{"a", "b", "d"}));
    // Enabled again by an earlier one: called in the same pass, in its place.
    b->onFrame = [c] { c->SetEnabled(true); };
    EXPECT_EQ(Frame(), (Tags{"a", "b", "c", "d"}));
    // An earlier one re-enabled by a later one waits for the next frame, then keeps its place.
    a->SetEnabled(false);
    EXPECT_EQ(Frame(), (Tags{"b", "c", "d"}));
    c->onFrame = [a] { a->SetEnabled(true); };
    EXPECT_EQ(Frame(), (Tags{"b", "c", "d"}));
    EXPECT_EQ(Frame(), (Tags{"a", "b", "c", "d"}));
    // Disabled and enabled again within one frame by an earlier one: still called.
    a->onFrame = [c] {
        c->SetEnabled(false);
        c->SetEnabled(true);
    };
    EXPECT_EQ(Frame(), (Tags{"a", "b", "c", "d"}));
    // A behaviour that disables itself finishes its call; the rest go on.
    b->onFrame = [b] { b->SetEnabled(false); };
    EXPECT_EQ(Frame(), (Tags{"a", "b", "c", "d"}));
    EXPECT_EQ(Frame(), (Tags{"a", "c", "d"}));
    (void)d;
}

TEST_F(FrameOrder, DeactivatedObjectsAndTheirChildrenSkipTheirCallsUntilActiveAgain) {
    Scripted* a = Add("a");
    Scripted* p = Add("p");
    Scripted* kid = Add("kid", p->gameObject());
    Scripted* z = Add("z");
    Step();
    EXPECT_EQ(Frame(), (Tags{"a", "p", "kid", "z"}));
    a->onFrame = [p] { p->gameObject()->SetActive(false); };
    EXPECT_EQ(Frame(), (Tags{"a", "z"}));
    EXPECT_EQ(Frame("late"), (Tags{"a", "z"}));
    // Active again from a later behaviour: from the next frame on, in creation order.
    z->onFrame = [p] { p->gameObject()->SetActive(true); };
    EXPECT_EQ(Frame(), (Tags{"a", "z"}));
    EXPECT_EQ(Frame(), (Tags{"a", "p", "kid", "z"}));
    // Deactivated and active again within one call: nothing missed.
    a->onFrame = [p] {
        p->gameObject()->SetActive(false);
        p->gameObject()->SetActive(true);
    };
    EXPECT_EQ(Frame(), (Tags{"a", "p", "kid", "z"}));
    // Reparented under an inactive object: out of the frame.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    a->onFrame = [kid, off] { kid->gameObject()->SetParent(off); };
    EXPECT_EQ(Frame(), (Tags{"a", "p", "z"}));
    off->SetActive(true);
    EXPECT_EQ(Frame(), (Tags{"a", "p", "kid", "z"}));
}

TEST_F(FrameOrder, DestroyedBehavioursStopAtOnceOrAtTheFramesEnd) {
    Scripted* a = Add("a");
    Scripted* b = Add("b");
    Scripted* c = Add("c");
    Scripted* d = Add("d");
    Scripted* e = Add("e");
    Step();
    // Destroy waits for the end of the frame: the object still gets this frame's calls.
    a->onFrame = [c] { Engine::Destroy(c->gameObject()); };
    EXPECT_EQ(Frame(), (Tags{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(Frame(), (Tags{"a", "b", "d", "e"}));
    // Freed at once in the middle of the pass: the rest still run, the freed one is not reached.
    b->onFrame = [d] { Engine::DestroyImmediate(d->gameObject()); };
    EXPECT_EQ(Frame(), (Tags{"a", "b", "e"}));
    // A removed component goes at the frame's end too, and its object's other behaviours stay.
    auto* extra = e->gameObject()->AddComponent<Scripted>();
    extra->tag = "e2";
    Step();
    EXPECT_EQ(Frame(), (Tags{"a", "b", "e", "e2"}));
    a->onFrame = [extra] { Engine::Destroy(extra); };
    EXPECT_EQ(Frame(), (Tags{"a", "b", "e", "e2"}));
    EXPECT_EQ(Frame(), (Tags{"a", "b", "e"}));
    // A behaviour that frees its own object in its late call: the late pass goes on past it.
    b->onLate = [b] { Engine::DestroyImmediate(b->gameObject()); };
    EXPECT_EQ(Frame("late"), (Tags{"a", "b", "e"}));
    EXPECT_EQ(Frame(), (Tags{"a", "e"}));
}

TEST_F(FrameOrder, BehavioursAddedOrActivatedMidFrameStartNextFrameInCreationOrder) {
    // Made first, inactive until a later behaviour turns it on mid-frame.
    GameObject* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    auto* s = sleeper->AddComponent<Scripted>();
    s->tag = "s";
    Add("a");
    Scripted* b = Add("b");
    Step();
    EXPECT_EQ(Frame(), (Tags{"a", "b"}));
    b->onFrame = [this, sleeper] {
        Add("n");
        sleeper->SetActive(true);
    };
    gLog.clear();
    Step();
    EXPECT_EQ(Calls(), (Tags{"a:frame", "b:frame", "a:late", "b:late"}));
    // Next frame both start, then every call runs in creation order: the sleeper before a.
    gLog.clear();
    Step();
    EXPECT_EQ(Calls(), (Tags{"s:first", "n:first", "s:frame", "a:frame", "b:frame", "n:frame", "s:late", "a:late",
                          "b:late", "n:late"}));
}

TEST_F(FrameOrder, FirstFrameCallsReachLaterBehavioursEnabledInTheSamePass) {
    Add("a");
    Add("b");
    Step();
    // Made after the started two: x and y disabled, then w, then v disabled.
    Scripted* x = Add("x");
    Scripted* y = Add("y");
    x->SetEnabled(false);
    y->SetEnabled(false);
    Scripted* w = Add("w");
    Scripted* v = Add("v");
    v->SetEnabled(false);
    // w's first frame enables y (made before w: it starts next frame) and v (after w: this pass).
    w->onFirst = [y, v] {
        y->SetEnabled(true);
        v->SetEnabled(true);
    };
    gLog.clear();
    Step();
    EXPECT_EQ(Calls(), (Tags{"w:first", "v:first", "a:frame", "b:frame", "w:frame", "v:frame", "a:late", "b:late",
                          "w:late", "v:late"}));
    gLog.clear();
    Step();
    EXPECT_EQ(Calls(), (Tags{"y:first", "a:frame", "b:frame", "y:frame", "w:frame", "v:frame", "a:late", "b:late",
                          "y:late", "w:late", "v:late"}));
    // Disabled since before it ever started, then enabled: it starts that frame, in its place.
    x->SetEnabled(true);
    gLog.clear();
    Step();
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().front(), "x:first");
    EXPECT_EQ(Frame(), (Tags{"a", "b", "x", "y", "w", "v"}));
}

TEST_F(FrameOrder, FixedStepsFollowTheSameRules) {
    Scripted* a = Add("a");
    Scripted* b = Add("b");
    Scripted* c = Add("c");
    Step();
    gLog.clear();
    a->onFixed = [c] { c->SetEnabled(false); };
    Step(1, 0.02f);  // exactly one fixed step
    std::vector<std::string> fixed;
    for (auto& e : gLog)
        if (e.ends_with(":fixed")) fixed.push_back(e);
    EXPECT_EQ(fixed, (Tags{"a:fixed", "b:fixed"}));
    gLog.clear();
    b->onFixed = [c] { c->SetEnabled(true); };
    Step(1, 0.02f);
    fixed.clear();
    for (auto& e : gLog)
        if (e.ends_with(":fixed")) fixed.push_back(e);
    EXPECT_EQ(fixed, (Tags{"a:fixed", "b:fixed", "c:fixed"}));
}

TEST_F(FrameOrder, BehavioursWithoutAFramePassAreNotCalledAndTheOthersKeepTheirOrder) {
    // Mixed kinds: those with only a frame call and a plain one between scripted ones.
    Scripted* a = Add("a");
    auto* f = GameObject::Create("f")->AddComponent<FrameOnly>();
    f->tag = "f";
    GameObject::Create("plain")->AddComponent<Behaviour>();
    Scripted* b = Add("b");
    Step();
    EXPECT_EQ(Frame(), (Tags{"a", "f", "b"}));
    EXPECT_EQ(Frame("late"), (Tags{"a", "b"}));
    a->onFrame = [f] { f->SetEnabled(false); };
    EXPECT_EQ(Frame(), (Tags{"a", "b"}));
    b->onLate = [f] { f->SetEnabled(true); };
    EXPECT_EQ(Frame(), (Tags{"a", "b"}));
    EXPECT_EQ(Frame(), (Tags{"a", "f", "b"}));
}

TEST_F(FrameOrder, ASceneLoadMidFrameLeavesOnlyTheNewScenesCalls) {
    engine->RegisterScene("One", [this](Scene&) {
        Scripted* a = Add("one_a");
        Add("one_b");
        a->onFrame = [this] { engine->LoadSceneNow("Two"); };
    });
    engine->RegisterScene("Two", [this](Scene&) { Add("two"); });
    engine->LoadSceneNow("One");
    gLog.clear();
    Step();
    // one_b is freed before its turn; two starts next frame.
    EXPECT_EQ(Calls(), (Tags{"one_a:first", "one_b:first", "one_a:frame"}));
    EXPECT_EQ(Frame(), (Tags{"two"}));
}
