// The modal shade: a black screen tint darkens what lies below by its alpha, bars included,
// and a coloured tint still blends.
#include <gtest/gtest.h>

#include "platform/SdlRenderer.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

using namespace Platform;

class Shade : public vqtest::EngineTest {};

TEST_F(Shade, ABlackTintDarkensByItsAlphaAndAColouredOneBlends) {
    SdlRenderer r(540, 960, false);
    engine->SetRenderer(&r);
    GameObject* ui = CreateUIRoot();
    AddWidget<Sprite>(ui, "White", 450, 800, 0)->color = {1, 1, 1, 1};
    auto* tint = AddWidget<ScreenTint>(ui, "Tint", 0, 0, 10);
    struct Case {
        Color color;
        Color expected;
    } cases[] = {{{0, 0, 0, 0.5f}, {0.5f, 0.5f, 0.5f, 1}},
                 {{0, 0, 0, 1.0f}, {0, 0, 0, 1}},
                 {{0, 0, 0, 0.0f}, {1, 1, 1, 1}},
                 {{1, 0, 0, 0.5f}, {1, 0.5f, 0.5f, 1}}};
    for (const auto& c : cases) {
        tint->color = c.color;
        Step();
        const Color got = r.ReadPixel(270, 480);
        EXPECT_NEAR(got.r, c.expected.r, 0.02f);
        EXPECT_NEAR(got.g, c.expected.g, 0.02f);
        EXPECT_NEAR(got.b, c.expected.b, 0.02f);
    }
    engine->SetRenderer(nullptr);
}
