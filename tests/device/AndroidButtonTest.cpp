// The key watch of the key-driven components: one action per second, forced actions, resume.
#include <gtest/gtest.h>

#include "device/AndroidButton.h"
#include "platform/Keys.h"
#include "support/EngineFixture.h"

using Platform::KeyCode;
using Platform::Keys;

namespace {

class CountingButton : public Morva::Android::AndroidButton {
public:
    int actions = 0;
    std::vector<long long> frames;

protected:
    void Execute() override {
        ++actions;
        frames.push_back(Platform::Time::FrameCount());
    }
};

class KeyWatch : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Keys::Clear();
        engine->BeginBuild();
        button = Platform::GameObject::Create("Back")->AddComponent<CountingButton>();
        engine->EndBuild();
        Step();
    }
    void TearDown() override {
        Keys::Clear();
        EngineTest::TearDown();
    }
    // Steps `seconds` of frames at 0.1 s.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) Step(1, 0.1f);
    }
    void PressAndStep() {
        Keys::Press(KeyCode::Escape);
        Step(1, 0.1f);
    }
    CountingButton* button = nullptr;
};

TEST_F(KeyWatch, PressesWithinTheSpanAreDropped) {
    struct Case {
        double gap;
        int actions;
    } cases[] = {{0.5, 1}, {0.9, 1}, {1.0, 2}, {1.5, 2}};
    for (const auto& c : cases) {
        button->actions = 0;
        Run(2);  // any earlier span is over
        PressAndStep();
        Run(c.gap - 0.1);
        PressAndStep();
        Run(2);
        EXPECT_EQ(button->actions, c.actions) << "gap " << c.gap;
    }
}

TEST_F(KeyWatch, OtherKeysAndOldPressesDoNothing) {
    Keys::Press(KeyCode::Menu);
    Run(1);
    EXPECT_EQ(button->actions, 0);
    PressAndStep();
    Run(3);
    EXPECT_EQ(button->actions, 1);  // a press counts in one frame only
}

TEST_F(KeyWatch, AForcedActionWaitsForTheSpanToRunOut) {
    PressAndStep();
    EXPECT_EQ(button->actions, 1);
    Run(0.3);
    button->ForceExecute();
    Run(0.5);
    EXPECT_EQ(button->actions, 1);
    Run(0.3);
    EXPECT_EQ(button->actions, 2);
    EXPECT_EQ(button->frames[1] - button->frames[0], 10);  // exactly 1 s of 0.1 s frames later
}

TEST_F(KeyWatch, AResumeEndsTheSpanAtOnce) {
    PressAndStep();
    Run(0.2);
    engine->Pause(true);
    PressAndStep();
    EXPECT_EQ(button->actions, 1);  // pausing does not end the span
    engine->Pause(false);
    PressAndStep();
    EXPECT_EQ(button->actions, 2);
}

} // namespace
