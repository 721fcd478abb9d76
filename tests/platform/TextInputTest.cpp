/*
 * Checks how a text field cleans its value, receives typing and ends an edit, and where the input
 * method window is put. Keyboard events enter through static functions and reach whichever field
 * is selected, so selection has to come first. The label and the renderer's text area catch up
 * when a frame runs.
 */
#include <gtest/gtest.h>

#include "platform/SdlRenderer.h"
#include "platform/TextInput.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class TextInputTest : public vqtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = CreateUIRoot();
        label = AddWidget<Label>(root, "Input", 400, 80, 10);
        label->gameObject()->AddComponent<Collider>();
        input = label->gameObject()->AddComponent<TextInput>();
        input->characterLimit = 7;
    }
    Label* label = nullptr;
    TextInput* input = nullptr;
};

// Unwanted characters are dropped, not replaced by spaces. The last case has 9 characters in 27
// bytes; the cut keeps 7 whole characters, 21 bytes.
TEST_F(TextInputTest, CleansControlCharactersAndLineBreaksAndKeepsTheLimitInCharacters) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"ポチ", "ポチ"},
        {"a\nb\rc\td", "abcd"},
        {"x\xE2\x80\xA8y", "xy"},               // line separator
        {"bad\xFF\xC3", "bad"},                  // broken UTF-8
        {"ジョン・スミス二世", "ジョン・スミス"},   // 7 characters, not 7 bytes
    };
    for (auto& c : cases) {
        input->SetValue(c.in);
        EXPECT_EQ(input->Value(), c.out) << c.in;
    }
}

TEST_F(TextInputTest, TypingCompositionBackspaceAndPasteGoToTheSelectedInput) {
    TextInput::OnTextTyped("lost");  // nothing selected
    EXPECT_EQ(input->Value(), "");
    engine->InjectTap(0.5f, 0.5f);
    Step(2);
    ASSERT_TRUE(input->IsSelected());
    TextInput::OnComposition("ぽ");
    EXPECT_EQ(input->Composition(), "ぽ");
    // Committed text replaces the pending composition, so the composed character does not end up
    // in the value.
    TextInput::OnTextTyped("ポチ");
    EXPECT_EQ(input->Composition(), "");
    TextInput::OnKey(TextInput::Key::Backspace);
    // Backspace removes a whole character, here three bytes of UTF-8.
    EXPECT_EQ(input->Value(), "ポ");
    TextInput::OnPaste("[ff0000]red\n");
    EXPECT_EQ(input->Value(), "ポ[ff000");  // cut to 7 characters, tags kept as typed
    TextInput::OnKey(TextInput::Key::Return);
    EXPECT_FALSE(input->IsSelected());
    Step();
    EXPECT_EQ(label->text, "ポ[ff000");
    EXPECT_FALSE(label->supportEncoding);
}

TEST_F(TextInputTest, HidingOrPressingOutsideEndsTheEdit) {
    bool imeOn = false;
    // The hook is static and captures a local by reference, so it is cleared before the test
    // returns.
    TextInput::SetTextInputHook([&](bool on) { imeOn = on; });
    input->Select();
    EXPECT_TRUE(imeOn);
    engine->InjectTap(0.0f, 0.0f);
    Step(2);
    EXPECT_FALSE(input->IsSelected());
    EXPECT_FALSE(imeOn);
    input->Select();
    input->gameObject()->SetActive(false);
    EXPECT_EQ(TextInput::Selected(), nullptr);
    TextInput::SetTextInputHook(nullptr);
}

TEST_F(TextInputTest, TheInputMethodWindowIsPlacedAtTheFieldAndFollowsIt) {
    SdlRenderer r(540, 960, false);
    engine->SetRenderer(&r);
    EXPECT_FALSE(r.TextInputOn());
    EXPECT_FALSE(r.TextInputArea());
    input->Select();
    EXPECT_TRUE(r.TextInputOn());
    ASSERT_TRUE(r.TextInputArea());
    // 400 x 80 design pixels at the centre of a 540 x 960 screen (1.2 screen pixels each).
    EXPECT_NEAR(r.TextInputArea()->x, 30, 0.5);
    // (960 - 80 * 1.2) / 2 = 432, measured from the top of the screen.
    EXPECT_NEAR(r.TextInputArea()->y, 432, 0.5);
    EXPECT_NEAR(r.TextInputArea()->width, 480, 0.5);
    EXPECT_NEAR(r.TextInputArea()->height, 96, 0.5);
    // The field slides up 100 design pixels while edited: the window goes with it.
    label->transform().localPosition = {0, 100, 0};
    Step();
    // 100 design pixels are 120 screen pixels, and up means a smaller y: 432 - 120 = 312.
    EXPECT_NEAR(r.TextInputArea()->y, 312, 0.5);
    input->Deselect();
    EXPECT_FALSE(r.TextInputOn());
    // The renderer is a local, so the engine lets go of it before it is destroyed.
    engine->SetRenderer(nullptr);
}

} // namespace
