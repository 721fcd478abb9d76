/*
 * Drives small screen behaviours through the fixture's engine: a message sender, a two-state
 * button, and objects that vanish, slide or hide by position or time. The two probe classes write
 * what reaches them into string vectors owned by the test, so order and count are checked in one
 * comparison. A test has to hand a probe its vector before the first click, because the pointers
 * start out null and are used unchecked.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Log.h"
#include "support/EngineFixture.h"
#include "ui/ScreenBehaviours.h"

namespace {

class Receiver2 : public Platform::Behaviour {
public:
    std::vector<std::string>* got = nullptr;
    bool fail = false;
    const Platform::MethodTable* Methods() const override {
        static const Platform::MethodTable table{{"Hit", [](Platform::Behaviour& b, const Platform::Value& v) {
                                                      auto& r = static_cast<Receiver2&>(b);
                                                      // Throws before got is touched, so a failing
                                                      // receiver leaves no entry behind.
                                                      if (r.fail) throw std::runtime_error("receiver broke");
                                                      r.got->push_back(Platform::ValueToString(v));
                                                  }}};
        return &table;
    }
};

class SwitchProbe : public SwitchButton {
public:
    std::vector<std::string>* log = nullptr;
    void On() override { log->push_back("On"); }
    void Off() override { log->push_back("Off"); }
};

class ScreenBehavioursTest : public vqtest::EngineTest {};

} // namespace

TEST_F(ScreenBehavioursTest, TouchMessageReachesTheNextEntryAfterAReceiverFails) {
    std::vector<std::string> got;
    auto* first = Platform::GameObject::Create("First")->AddComponent<Receiver2>();
    first->fail = true;
    first->got = &got;
    auto* second = Platform::GameObject::Create("Second")->AddComponent<Receiver2>();
    second->got = &got;
    // Starts inactive so that the ActiveSelf check below proves the click switched it on.
    second->gameObject()->SetActive(false);
    auto* touch = Platform::GameObject::Create("Touch")->AddComponent<TouchMessage>();
    touch->sendObjects = {{first->gameObject(), "Hit", "a"}, {second->gameObject(), "Hit", "b"}};
    Platform::LogCapture log;
    touch->OnPointerClick();
    EXPECT_EQ(got, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(second->gameObject()->ActiveSelf());
    EXPECT_TRUE(log.Contains("receiver broke"));
}

TEST_F(ScreenBehavioursTest, SwitchButtonTellsTheNewStateBeforeItsHook) {
    std::vector<std::string> log;
    auto* sw = Platform::GameObject::Create("Switch")->AddComponent<SwitchProbe>();
    sw->log = &log;
    sw->SetOnClickEvent([&](bool on) { log.push_back(on ? "event on" : "event off"); });
    sw->OnPointerClick();
    // The second click covers the way back: on first, then off, with the callback ahead of the
    // virtual hook both times.
    sw->OnPointerClick();
    EXPECT_EQ(log, (std::vector<std::string>{"event on", "On", "event off", "Off"}));
}

TEST_F(ScreenBehavioursTest, BoundsTimersAndSlidesBehaveAtTheirEdges) {
    auto* far = Platform::GameObject::Create("Far")->AddComponent<DestroyObjectDistance>();
    // An x of exactly 250 is already out of bounds, while 249 by 449 is still inside.
    far->transform().localPosition = {250, 0, 0};
    auto* near = Platform::GameObject::Create("Near")->AddComponent<DestroyObjectDistance>();
    near->transform().localPosition = {249, 449, 0};
    auto* slide = Platform::GameObject::Create("Slide")->AddComponent<SlideObject>();
    slide->start = {0, 0, 0};
    slide->target = {100, 50, 0};
    slide->startTime = 0.1f;
    auto* hide = Platform::GameObject::Create("Hide")->AddComponent<TimerActiveFalseObject>();
    hide->timer = 0.5f;
    // Taken before stepping, since far must not be read once its object is destroyed.
    Platform::Ref<Platform::GameObject> farObj(far->gameObject()), nearObj(near->gameObject());
    // Too short for the slide's startTime of 0.1 s, so it still sits at its start.
    Step(2);
    EXPECT_FALSE(farObj);
    EXPECT_TRUE(nearObj);
    EXPECT_FLOAT_EQ(slide->transform().localPosition.x, 0);
    // Long enough for the delay, the whole slide and the 0.5 s timer; the slide has to end on its
    // target, not merely near it.
    Step(120);
    EXPECT_FLOAT_EQ(slide->transform().localPosition.x, 100);
    EXPECT_FLOAT_EQ(slide->transform().localPosition.y, 50);
    EXPECT_FALSE(hide->gameObject()->ActiveSelf());
}
