/*
 * Declares a stored theme setting with static listeners, and a set of sprite names and grid
 * limits. SetTheme writes and saves first and then calls UpdateTheme, which reads the stored value
 * back for the listeners.
 */
#pragma once
#include <vector>

// A stored colour theme with change listeners; carried by the framework, unused by the game.
enum class Theme { Blue = 0, Green = 1, Red = 2 };

class Global {
public:
    using ThemeListener = void (*)(Theme);
    static Theme GetTheme();
    static void SetTheme(Theme theme);
    static void RegisterTheme(ThemeListener listener);
    // Can also be called alone to send the stored theme again without a change.
    static void UpdateTheme();

private:
    static inline Theme lastWritten_ = Theme::Blue;
    static inline std::vector<ThemeListener> listeners_;
};

struct Define {
    static constexpr const char* WhiteSpriteName = "white";
    static constexpr const char* TutorialSpriteBaseName = "bg_tutorial_";
    static constexpr const char* IconSpriteBaceName = "user_icon_";
    static constexpr const char* FavoriteSpriteBaceName = "favorite_";
    static constexpr const char* CheckSpriteBaceName = "check_";
    // Also the start of the two names below, so a prefix test with it matches them too.
    static constexpr const char* BasePointSpriteBaceName = "g_point_";
    static constexpr const char* StartPointSpriteBaceName = "g_point_start_";
    static constexpr const char* CurrentPointSpriteBaceName = "g_point_now_";
    static constexpr const char* LineSpriteBaceName = "g_line_";
    static constexpr int GridMin = 3;
    static constexpr int GridMax = 5;
};
