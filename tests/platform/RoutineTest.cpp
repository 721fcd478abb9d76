/*
 * Runs coroutine routines on a host component and steps the engine frame by frame, reading the
 * host's log to see how far each one got. Calling a routine method only creates it; StartRoutine
 * runs it to its first wait, and later frames resume it. The handle reports Done when a routine
 * finishes, is ended with its object or was refused.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {
class Host : public Behaviour {
public:
    std::vector<std::string> log;
    Routine Steps() {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("frame");
        co_await WaitSeconds{0.5f};
        log.push_back("seconds");
        co_await WaitFixedStep{};
        log.push_back("fixed");
        co_await WaitEndOfFrame{};
        log.push_back("end");
    }
    // Has no end of its own, so its log stops growing only when something outside ends it.
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
};

class Routines : public vqtest::EngineTest {};
} // namespace

TEST_F(Routines, FirstStepRunsAtOnceAndEachWaitResumesInItsPhase) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    RoutineHandle handle = h->StartRoutine("Steps", h->Steps());
    EXPECT_EQ(h->log, (std::vector<std::string>{"start"}));
    Step();
    EXPECT_EQ(h->log.back(), "frame");
    // 29 frames of 1/60 s fall just short of the 0.5 s wait.
    Step(29);  // 0.483 s after the wait began
    EXPECT_EQ(h->log.back(), "frame");
    EXPECT_FALSE(handle.Done());
    Step(3);
    // The fixed step comes in a later frame than the seconds; the end of that same frame follows.
    EXPECT_EQ(h->log, (std::vector<std::string>{"start", "frame", "seconds", "fixed", "end"}));
    EXPECT_TRUE(handle.Done());
}

TEST_F(Routines, StoppedByNameAndEndedWithTheirObject) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine("Forever", h->Forever());
    Step(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(h->log.size(), 3u);
    h->StopRoutine("Forever");
    Step(3);
    EXPECT_EQ(h->log.size(), 3u);

    auto* g = GameObject::Create("g")->AddComponent<Host>();
    RoutineHandle handle = g->StartRoutine("Forever", g->Forever());
    g->gameObject()->SetActive(false);  // an inactive object runs nothing
    Step(2);
    EXPECT_EQ(g->log.size(), 1u);
    // Deactivating ends the routine rather than pausing it.
    EXPECT_TRUE(handle.Done());

    auto* k = GameObject::Create("k")->AddComponent<Host>();
    RoutineHandle kh = k->StartRoutine(k->Forever());
    Engine::Destroy(k->gameObject());
    Step(2);
    EXPECT_TRUE(kh.Done());
}

TEST_F(Routines, WaitUntilChecksOncePerFrame) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    bool ready = false;
    // The host and flag are parameters because a coroutine copies those into its own frame, while
    // captures would stay in the lambda object.
    auto wait = [](Host* self, bool* flag) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        self->log.push_back("ready");
    };
    h->StartRoutine(wait(h, &ready));
    Step(3);
    EXPECT_TRUE(h->log.empty());
    ready = true;
    Step();
    EXPECT_EQ(h->log, (std::vector<std::string>{"ready"}));
}

TEST_F(Routines, AComponentOnNoObjectRefusesARoutineWithAWarning) {
    Platform::LogCapture log;
    Host loose;  // never added to an object
    RoutineHandle handle = loose.StartRoutine("Forever", loose.Forever());
    EXPECT_TRUE(handle.Done());
    // Even the first tick is missing: the refused routine's body never ran.
    EXPECT_TRUE(loose.log.empty());
    EXPECT_TRUE(log.Contains("routine Forever not started"));
}
