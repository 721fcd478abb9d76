#pragma once
// The screen bridge over "com.talvern.utility.Screen": the full screen size and the system UI mode.
#include <string>

#include "device/AndroidBase.h"
#include "framework/Point.h"

namespace Morva::Android {

// Handed to the plugin unchanged: consecutive numbers, not Android's flag bits.
enum class View {
    SYSTEM_UI_FLAG_VISIBLE = 0,
    SYSTEM_UI_FLAG_LOW_PROFILE = 1,
    SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2,
    SYSTEM_UI_FLAG_FULLSCREEN = 3,
    SYSTEM_UI_FLAG_LAYOUT_STABLE = 4,
    SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 5,
    SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 6,
};

class Screen : public AndroidBase<Screen> {
public:
    std::string ClassName() const override { return "com.talvern.utility.Screen"; }

    // Width and height from "getFullScreenSize" ("1080_1920"); (0, 0) on any failure.
    static Morva::Point Size();
    static void SetSystemUiVisibility(View view);

    // Reads "<width>_<height>[_...]"; (0, 0) unless both parts are decimal integers.
    static Morva::Point ParseSize(const std::string& text);
};

} // namespace Morva::Android
