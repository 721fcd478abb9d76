#pragma once
// Text sizes from the font itself, so layouts can be measured without a renderer (headless
// logic, tests). The same font and line height as the labels draw with.
#include <string>

#include "platform/Math.h"

namespace Platform {

class TextMeasure {
public:
    // Width and height of one line of UTF-8 text at `px` pixels.
    static Vector2 Line(const std::string& utf8, int px);
    // Lines apart, as labels place them.
    static constexpr float LineSpacing = 1.2f;
};

} // namespace Platform
