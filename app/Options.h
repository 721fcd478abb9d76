#pragma once
#include <optional>
#include <string>
#include <vector>

// The command line of the game.
struct Options {
    struct Tap {
        float x = 0, y = 0;
        double time = 0;
    };
    struct Shot {
        std::string path;
        double time = 0;
    };
    bool headless = false;
    // Headless frames paced at wall-clock speed, so replies from a server arrive as in play.
    bool realtime = false;
    std::string dataDir;
    std::optional<double> seconds;
    std::vector<Tap> taps;
    std::vector<Shot> screenshots;
    std::optional<unsigned> seed;
    std::string configFile;
    std::string adsim;  // ad simulator settings, key=value,...
    std::string server;
    // The screen: the window's size, or the headless target's.
    int windowWidth = 540;
    int windowHeight = 960;
    // "software", "accelerated", or "" to choose (a GPU renderer where one exists).
    std::string renderer;
    bool help = false;

    // Pond scripting.
    struct Clock {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    };
    struct Pause {
        double time = 0;     // game time
        double seconds = 0;  // wall-clock seconds away
    };
    struct Click {
        std::string name;
        double time = 0;
    };
    struct Drag {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double time = 0;
        double hold = 0;  // seconds pressed still before the move
    };
    std::optional<Clock> clock;  // the wall clock's start ("yyyy/MM/dd HH:mm:ss", local time)
    std::vector<Pause> pauses;
    std::vector<Click> clicks;
    std::vector<Drag> drags;
    std::vector<double> backKeys;  // game times of presses of the back key (Escape)
    // Device keys and the window's close button.
    struct Key {
        std::string name;  // "escape" or "menu"
        double time = 0;
    };
    std::vector<Key> keys;
    std::vector<double> closes;  // game times of presses of the window's close button
};

// Returns the options, or an error text in `error`.
Options ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
