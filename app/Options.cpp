/*
 * Turns the command line into an Options value in one pass from left to right. ParseOptions picks
 * the branch for each option, takes its value from the next argument, and leaves most of the
 * splitting and range checks to the Read helpers, which only report true or false; the wording of
 * each error stays with ParseOptions. The first bad argument ends the pass with a text in the
 * error string and an Options filled only up to that point, so callers must look at the error
 * before they use the result.
 */
#include "Options.h"

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Game times and durations an option may name: up to about eleven days.
constexpr double kMaxSeconds = 1e6;

// ---- value checks: every option value goes through one of these ----

// A finite decimal number in [lo, hi], the whole text.
bool ReadNumber(const std::string& text, double lo, double hi, double& out) {
    // strtod on an empty text returns 0 with the end pointer on the terminator, which the
    // whole-text test below would accept as a valid 0.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // A leftover such as the "s" of "1.5s" keeps the end pointer off the terminator. strtod also
    // reads "inf" and "nan", and a NaN would pass both range comparisons, so isfinite is needed
    // beside them.
    if (!end || *end != '\0' || errno == ERANGE || !std::isfinite(v) || v < lo || v > hi) return false;
    // Written only on success, so a failed read leaves the caller's default in place.
    out = v;
    return true;
}

// A game time in seconds.
bool ReadTime(const std::string& text, double& out) { return ReadNumber(text, 0, kMaxSeconds, out); }

// Decimal digits only, at most `max`.
bool ReadWhole(const std::string& text, unsigned long long max, unsigned long long& out) {
    // 20 digits are enough for the largest 64-bit value, 18446744073709551615. Longer text is
    // refused even when it is only leading zeros.
    if (text.empty() || text.size() > 20) return false;
    // strtoull skips leading spaces and accepts a sign, turning "-1" into a huge number, so
    // anything but digits is refused first. That is also why no end pointer is needed below.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    // 20 digits can still overflow: 99999999999999999999 comes back as ERANGE.
    if (errno == ERANGE || v > max) return false;
    out = v;
    return true;
}

// "X,Y@T": a point in normalised screen coordinates (0..1 each) and a game time.
bool ReadPointAt(const std::string& text, double& x, double& y, double& t) {
    const size_t at = text.rfind('@'), comma = text.find(',');
    // With the comma known to lie before the '@', the length at - comma - 1 below cannot wrap
    // around.
    if (at == std::string::npos || comma == std::string::npos || comma > at) return false;
    // "0.5,0.25@3" is cut into "0.5", "0.25" and "3". A second comma stays in the Y piece, where
    // ReadNumber refuses it.
    return ReadNumber(text.substr(0, comma), 0, 1, x) && ReadNumber(text.substr(comma + 1, at - comma - 1), 0, 1, y) &&
           ReadTime(text.substr(at + 1), t);
}

// "yyyy/MM/dd HH:mm:ss" with the fields in range.
bool ReadClock(const std::string& s, Options::Clock& c) {
    // Catches any character after the seconds: "2024/02/29 08:30:00x" converts seven items instead
    // of six and is refused. A trailing space counts too, as %c does not skip blanks.
    char tail = 0;
    if (std::sscanf(s.c_str(), "%4d/%2d/%2d %2d:%2d:%2d%c", &c.year, &c.month, &c.day, &c.hour, &c.minute, &c.second,
                    &tail) != 6)
        return false;
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table, so the index stays within 0 to 11. The
    // table allows 29 days in February; the next check takes that day away from common years.
    if (c.year < 1970 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > days[c.month - 1])
        return false;
    // 2000 is divisible by 400 and keeps its 29 February; 2100 is divisible by 100 but not by 400
    // and has none.
    if (c.month == 2 && c.day == 29 && !((c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0)) return false;
    return c.hour >= 0 && c.hour < 24 && c.minute >= 0 && c.minute < 60 && c.second >= 0 && c.second < 60;
}

// "X1,Y1,X2,Y2@T[:HOLD]": two points in normalised screen coordinates, a game time and the seconds
// the finger rests before it moves (a hold of at most 10 s).
bool ReadDrag(std::string text, Options::Drag& d) {
    const size_t colon = text.rfind(':');
    // Only a colon after the last '@' starts a hold. Without any '@', rfind gives npos, the
    // largest size_t, so this is false and the missing '@' is refused below.
    if (colon != std::string::npos && colon > text.rfind('@')) {
        if (!ReadNumber(text.substr(colon + 1), 0, 10, d.hold)) return false;
        // Cuts the hold off the local copy, so the rest parses the same with or without it:
        // "0.1,0.2,0.3,0.4@2:0.5" gives a hold of 0.5 and leaves "0.1,0.2,0.3,0.4@2".
        text.resize(colon);
    }
    const size_t at = text.rfind('@');
    if (at == std::string::npos) return false;
    double v[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a comma, the fourth at the '@'. Too few commas fail the
        // next test; one too many stays in the fourth piece and fails in ReadNumber.
        const size_t comma = i < 3 ? text.find(',', start) : at;
        if (comma == std::string::npos || comma > at) return false;
        if (!ReadNumber(text.substr(start, comma - start), 0, 1, v[i])) return false;
        start = comma + 1;
    }
    if (!ReadTime(text.substr(at + 1), d.time)) return false;
    d.x1 = static_cast<float>(v[0]);
    d.y1 = static_cast<float>(v[1]);
    d.x2 = static_cast<float>(v[2]);
    d.y2 = static_cast<float>(v[3]);
    return true;
}

} // namespace

// The limits and defaults quoted here are plain text. They have to be changed together with the
// checks in ParseOptions and the defaults in Options.
const char* UsageText() {
    return "usage: velloquin [--headless] [--realtime] [--data-dir DIR] [--seconds S] [--tap X,Y@T]...\n"
           "                 [--screenshot PATH@T]... [--seed N] [--config FILE] [--server URL] [--window WxH]\n"
           "                 [--clock TIME] [--pause T:S]... [--click NAME@T]... [--back T]... [--key escape|menu@T]... [--close@T]... [--drag X1,Y1,X2,Y2@T[:HOLD]]...\n"
           "                 [--renderer software|accelerated]\n"
           "  --headless          no window; frames at a fixed 1/60 s as fast as the machine allows\n"
           "  --realtime          headless frames paced at wall-clock speed (60 per second)\n"
           "  --data-dir DIR      where the player's files live (default: the XDG data folder)\n"
           "  --seconds S         quit after S seconds of game time (0 to 1000000)\n"
           "  --tap X,Y@T         a tap at normalised screen coordinates (0..1) at game time T\n"
           "  --screenshot P@T    a PNG of the frame at game time T\n"
           "  --seed N            seed the game's randomness (0 to 4294967295)\n"
           "  --config FILE       server addresses and ids instead of the shipped configuration\n"
           "  --adsim K=V,...     ad simulator settings: fill.<class>, delay, fail, earlyClose, length, neverReady\n"
           "  --server URL        every server base at one address (e.g. the local test server)\n"
           "  --window WxH        the screen size in pixels, windowed or headless (default 540x960)\n"
           "  --renderer R        how the window presents: software (framebuffer) or accelerated (GPU)\n"
           "  --clock \"yyyy/MM/dd HH:mm:ss\"  the wall clock's start (local time); headless, it runs with game time\n"
           "  --pause T:S         at game time T the game is paused for S wall-clock seconds, then resumed\n"
           "  --click NAME@T      (repeatable) a tap on the named object at game time T\n"
           "  --back T            (repeatable) a press of the back key (Escape) at game time T\n"
           "  --key escape|menu@T (repeatable) a press of the back key (Escape) or the menu key at game time T\n"
           "  --close@T           (repeatable) a press of the window's close button at game time T\n"
           "  --drag X1,Y1,X2,Y2@T[:HOLD]  (repeatable) a finger dragged between normalised points from game time T,\n"
           "                 first held still HOLD seconds (default 0)\n";
}

// Expects the arguments without the program name. Repeatable options are appended in the order
// given; for the others a later value replaces an earlier one.
Options ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    error.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--config --headless" names a file
        // "--headless". Moving i here makes the loop go on after the value, while `a` still refers
        // to the option's name for error texts.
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
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after help, so a bad option later on the line still sets the error,
            // which main looks at first.
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return o;
            // RunGame takes an empty dataDir as "not given" and would use the player's default
            // folder, so an explicit empty name has to be refused here.
            if (o.dataDir.empty()) {
                error = "--data-dir: the folder name is empty";
                return o;
            }
        } else if (a == "--config") {
            if (!value(o.configFile)) return o;
        } else if (a == "--adsim") {
            // Kept as given; RunGame has the text checked by AdSimulator::ApplyOption and skips
            // that step when it is empty.
            if (!value(o.adsim)) return o;
        } else if (a == "--server") {
            if (!value(o.server)) return o;
        } else if (a == "--renderer") {
            if (!value(o.renderer)) return o;
            // RunGame maps any other name to the automatic choice, so a misspelt one would go
            // unnoticed without this check.
            if (o.renderer != "software" && o.renderer != "accelerated") {
                error = "--renderer: expected software or accelerated, got " + o.renderer;
                return o;
            }
        } else if (a == "--window") {
            if (!value(v)) return o;
            size_t x = v.find('x');
            char* end = nullptr;
            long w = 0, h = 0;
            // Needs text on both sides of the first 'x': "800x600" splits into "800" and "600",
            // while "x600" and "800x" fail.
            bool ok = x != std::string::npos && x > 0 && x + 1 < v.size();
            // Named copies: `end` points into the text it parsed, which must outlive the check.
            const std::string width = ok ? v.substr(0, x) : "", height = ok ? v.substr(x + 1) : "";
            if (ok) {
                w = std::strtol(width.c_str(), &end, 10);
                ok = *end == '\0';
            }
            if (ok) {
                h = std::strtol(height.c_str(), &end, 10);
                ok = *end == '\0';
            }
            // strtol clamps a number that is too large to the limits of long, which this range
            // refuses as well, so errno is not consulted. The range also keeps the casts to int
            // exact.
            if (!ok || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--window: expected WIDTHxHEIGHT in pixels (16 to 8192 each), got " + v;
                return o;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--seconds") {
            if (!value(v)) return o;
            double s = 0;
            if (!ReadTime(v, s)) {
                error = "--seconds: not a number of seconds from 0 to 1000000: " + v;
                return o;
            }
            // Zero differs from unset: with 0, RunGame stops after its first frame, while unset
            // sets no time limit.
            o.seconds = s;
        } else if (a == "--seed") {
            if (!value(v)) return o;
            unsigned long long n = 0;
            if (!ReadWhole(v, UINT32_MAX, n)) {
                error = "--seed: not a whole number from 0 to 4294967295: " + v;
                return o;
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--tap") {
            if (!value(v)) return o;
            Options::Tap t;
            double x = 0, y = 0;
            if (!ReadPointAt(v, x, y, t.time)) {
                error = "--tap: expected X,Y@T with X and Y from 0 to 1, got " + v;
                return o;
            }
            t.x = static_cast<float>(x);
            t.y = static_cast<float>(y);
            o.taps.push_back(t);
        } else if (a == "--screenshot") {
            if (!value(v)) return o;
            size_t at = v.rfind('@');
            Options::Shot s;
            if (at == std::string::npos || at == 0 || !ReadTime(v.substr(at + 1), s.time)) {
                error = "--screenshot: expected PATH@T, got " + v;
                return o;
            }
            s.path = v.substr(0, at);
            o.screenshots.push_back(s);
        } else if (a == "--clock") {
            if (!value(v)) return o;
            Options::Clock c;
            if (!ReadClock(v, c)) {
                error = "--clock: expected \"yyyy/MM/dd HH:mm:ss\", got " + v;
                return o;
            }
            o.clock = c;
        } else if (a == "--pause") {
            if (!value(v)) return o;
            const size_t colon = v.find(':');
            Options::Pause p;
            // The first colon splits the text, so "2:30:5" fails because "30:5" is not a number.
            if (colon == std::string::npos || !ReadTime(v.substr(0, colon), p.time) ||
                !ReadNumber(v.substr(colon + 1), 0, kMaxSeconds, p.seconds)) {
                error = "--pause: expected T:S (game time and seconds away), got " + v;
                return o;
            }
            o.pauses.push_back(p);
        } else if (a == "--click") {
            if (!value(v)) return o;
            const size_t at = v.rfind('@');
            Options::Click c;
            if (at == std::string::npos || at == 0 || !ReadTime(v.substr(at + 1), c.time)) {
                error = "--click: expected NAME@T, got " + v;
                return o;
            }
            // The name is not checked here, as objects exist only once the game runs; ClickObject
            // logs a warning if it finds none.
            c.name = v.substr(0, at);
            o.clicks.push_back(c);
        } else if (a == "--back") {
            if (!value(v)) return o;
            double t = 0;
            if (!ReadTime(v, t)) {
                error = "--back: expected a game time, got " + v;
                return o;
            }
            o.backKeys.push_back(t);
        } else if (a == "--key") {
            if (!value(v)) return o;
            const size_t at = v.rfind('@');
            Options::Key k;
            if (at == std::string::npos || !ReadTime(v.substr(at + 1), k.time)) {
                error = "--key: expected escape@T or menu@T, got " + v;
                return o;
            }
            k.name = v.substr(0, at);
            // Script presses Escape for any name other than "menu", so wrong names must stop here.
            // This also refuses the empty name of "@3".
            if (k.name != "escape" && k.name != "menu") {
                error = "--key: the keys are escape and menu, got " + k.name;
                return o;
            }
            o.keys.push_back(k);
        } else if (a.rfind("--close@", 0) == 0) {
            double t = 0;
            // The time is part of the same argument, after the 8 characters of "--close@", so no
            // next argument is taken.
            if (!ReadTime(a.substr(8), t)) {
                error = "--close: expected --close@T, got " + a;
                return o;
            }
            o.closes.push_back(t);
        } else if (a == "--drag") {
            if (!value(v)) return o;
            Options::Drag d;
            if (!ReadDrag(v, d)) {
                error = "--drag: expected X1,Y1,X2,Y2@T (normalised points), got " + v;
                return o;
            }
            o.drags.push_back(d);
        } else {
            // Arguments that are not options end up here too, as the game takes none.
            error = "unknown option: " + a;
            return o;
        }
    }
    return o;
}
