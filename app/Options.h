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
    std::string dataDir;
    std::optional<double> seconds;
    std::vector<Tap> taps;
    std::vector<Shot> screenshots;
    std::optional<unsigned> seed;
    std::string configFile;
    std::string server;
    // The screen: the window's size, or the headless target's.
    int windowWidth = 540;
    int windowHeight = 960;
    bool help = false;
};

// Returns the options, or an error text in `error`.
Options ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
