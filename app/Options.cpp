#include "Options.h"

#include <cstdlib>

namespace {
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}
} // namespace

const char* UsageText() {
    return "usage: velloquin [--headless] [--data-dir DIR] [--seconds S] [--tap X,Y@T]... [--screenshot PATH@T]...\n"
           "                 [--seed N] [--config FILE] [--server URL] [--window WxH]\n"
           "  --headless          no window; frames at a fixed 1/60 s as fast as the machine allows\n"
           "  --data-dir DIR      where the player's files live (default: the XDG data folder)\n"
           "  --seconds S         quit after S seconds of game time\n"
           "  --tap X,Y@T         a tap at normalised screen coordinates (0..1) at game time T\n"
           "  --screenshot P@T    a PNG of the frame at game time T\n"
           "  --seed N            seed the game's randomness\n"
           "  --config FILE       server addresses and ids instead of the shipped configuration\n"
           "  --server URL        every server base at one address (e.g. the local test server)\n"
           "  --window WxH        the screen size in pixels, windowed or headless (default 540x960)\n";
}

Options ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    error.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return o;
        } else if (a == "--config") {
            if (!value(o.configFile)) return o;
        } else if (a == "--server") {
            if (!value(o.server)) return o;
        } else if (a == "--window") {
            if (!value(v)) return o;
            size_t x = v.find('x');
            char* end = nullptr;
            long w = 0, h = 0;
            bool ok = x != std::string::npos && x > 0 && x + 1 < v.size();
            if (ok) {
                w = std::strtol(v.substr(0, x).c_str(), &end, 10);
                ok = *end == '\0';
            }
            if (ok) {
                h = std::strtol(v.substr(x + 1).c_str(), &end, 10);
                ok = *end == '\0';
            }
            if (!ok || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--window: expected WIDTHxHEIGHT in pixels (16 to 8192 each), got " + v;
                return o;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--seconds") {
            if (!value(v)) return o;
            double s = 0;
            if (!ParseDouble(v, s) || s < 0) {
                error = "--seconds: not a number of seconds: " + v;
                return o;
            }
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return o;
            char* end = nullptr;
            unsigned long n = std::strtoul(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0') {
                error = "--seed: not a number: " + v;
                return o;
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--tap") {
            if (!value(v)) return o;
            size_t at = v.rfind('@'), comma = v.find(',');
            Options::Tap t;
            double x = 0, y = 0;
            if (at == std::string::npos || comma == std::string::npos || comma > at ||
                !ParseDouble(v.substr(0, comma), x) || !ParseDouble(v.substr(comma + 1, at - comma - 1), y) ||
                !ParseDouble(v.substr(at + 1), t.time)) {
                error = "--tap: expected X,Y@T, got " + v;
                return o;
            }
            t.x = static_cast<float>(x);
            t.y = static_cast<float>(y);
            o.taps.push_back(t);
        } else if (a == "--screenshot") {
            if (!value(v)) return o;
            size_t at = v.rfind('@');
            Options::Shot s;
            if (at == std::string::npos || at == 0 || !ParseDouble(v.substr(at + 1), s.time)) {
                error = "--screenshot: expected PATH@T, got " + v;
                return o;
            }
            s.path = v.substr(0, at);
            o.screenshots.push_back(s);
        } else {
            error = "unknown option: " + a;
            return o;
        }
    }
    return o;
}
