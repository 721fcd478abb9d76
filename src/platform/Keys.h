#pragma once
// Device keys. A press lands in the frame after it was made (as pointer input does) and reads as
// "went down" during that one frame. The desktop's Escape key is the device's back key.
//
//   Platform::Keys::Press(Platform::KeyCode::Escape);   // SDL, the command line or a test
//   ... next frame: Platform::Keys::GetKeyDown(Platform::KeyCode::Escape) == true
namespace Platform {

enum class KeyCode { None = 0, Escape = 27, Menu = 319 };

class Keys {
public:
    static void Press(KeyCode key);
    // The key went down in this frame.
    static bool GetKeyDown(KeyCode key);
    // Forgets every press (tests).
    static void Clear();
};

} // namespace Platform
