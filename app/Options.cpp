#include "Options.h"

#include <cstdio>
#include <cstdlib>

namespace {
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}
// "yyyy/MM/dd HH:mm:ss" with the fields in range.
bool ParseClock(const std::string& s, Options::Clock& c) {
    char tail = 0;
    if (std::sscanf(s.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%c", &c.year, &c.month, &c.day, &c.hour, &c.minute, &c.second,
                    &tail) != 6)
        return false;
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (c.year < 1970 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > days[c.month - 1]) return false;
    if (c.month == 2 && c.day == 29 && !((c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0)) return false;
    return c.hour >= 0 && c.hour < 24 && c.minute >= 0 && c.minute < 60 && c.second >= 0 && c.second < 60;
}

// "a,b,c,...@T": `n` numbers before the time.
bool ParseNumbersAt(const std::string& v, size_t n, std::vector<double>& numbers, double& time) {
    const size_t at = v.rfind('@');
    if (at == std::string::npos || !ParseDouble(v.substr(at + 1), time)) return false;
    numbers.clear();
    size_t start = 0;
    const std::string head = v.substr(0, at);
    while (true) {
        const size_t comma = head.find(',', start);
        double x = 0;
        if (!ParseDouble(head.substr(start, comma == std::string::npos ? std::string::npos : comma - start), x))
            return false;
        numbers.push_back(x);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return numbers.size() == n;
}
} // namespace

const char* UsageText() {
    return "usage: velloquin [--headless] [--data-dir DIR] [--seconds S] [--tap X,Y@T]... [--screenshot PATH@T]...\n"
           "                 [--seed N] [--config FILE] [--server URL] [--window WxH]\n"
           "                 [--clock TIME] [--pause T:S]... [--click NAME@T]... [--drag X1,Y1,X2,Y2@T]...\n"
           "  --headless          no window; frames at a fixed 1/60 s as fast as the machine allows\n"
           "  --data-dir DIR      where the player's files live (default: the XDG data folder)\n"
           "  --seconds S         quit after S seconds of game time\n"
           "  --tap X,Y@T         a tap at normalised screen coordinates (0..1) at game time T\n"
           "  --screenshot P@T    a PNG of the frame at game time T\n"
           "  --seed N            seed the game's randomness\n"
           "  --config FILE       server addresses and ids instead of the shipped configuration\n"
           "  --server URL        every server base at one address (e.g. the local test server)\n"
           "  --window WxH        the screen size in pixels, windowed or headless (default 540x960)\n"
           "  --clock \"yyyy/MM/dd HH:mm:ss\"  the wall clock's start (local time); headless, it runs with game time\n"
           "  --pause T:S         at game time T the game is paused for S wall-clock seconds, then resumed\n"
           "  --click NAME@T      (repeatable) a tap on the named object at game time T\n"
           "  --drag X1,Y1,X2,Y2@T  (repeatable) a finger dragged between normalised points from game time T\n";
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
        } else if (a == "--clock") {
            if (!value(v)) return o;
            Options::Clock c;
            if (!ParseClock(v, c)) {
                error = "--clock: expected \"yyyy/MM/dd HH:mm:ss\", got " + v;
                return o;
            }
            o.clock = c;
        } else if (a == "--pause") {
            if (!value(v)) return o;
            const size_t colon = v.find(':');
            Options::Pause p;
            if (colon == std::string::npos || !ParseDouble(v.substr(0, colon), p.time) ||
                !ParseDouble(v.substr(colon + 1), p.seconds) || p.time < 0 || p.seconds < 0) {
                error = "--pause: expected T:S (game time and seconds away), got " + v;
                return o;
            }
            o.pauses.push_back(p);
        } else if (a == "--click") {
            if (!value(v)) return o;
            const size_t at = v.rfind('@');
            Options::Click c;
            if (at == std::string::npos || at == 0 || !ParseDouble(v.substr(at + 1), c.time)) {
                error = "--click: expected NAME@T, got " + v;
                return o;
            }
            c.name = v.substr(0, at);
            o.clicks.push_back(c);
        } else if (a == "--drag") {
            if (!value(v)) return o;
            std::vector<double> n;
            Options::Drag d;
            if (!ParseNumbersAt(v, 4, n, d.time)) {
                error = "--drag: expected X1,Y1,X2,Y2@T, got " + v;
                return o;
            }
            d.x1 = static_cast<float>(n[0]);
            d.y1 = static_cast<float>(n[1]);
            d.x2 = static_cast<float>(n[2]);
            d.y2 = static_cast<float>(n[3]);
            o.drags.push_back(d);
        } else {
            error = "unknown option: " + a;
            return o;
        }
    }
    return o;
}
