/*
 * Supplies wall time, monotonic time and random draws, each adjustable so that runs can be
 * repeated. A stored instant, when present, replaces the system clock, while the monotonic clock
 * keeps running with an offset added. All random draws share one generator with a fixed starting
 * seed, so an extra draw anywhere shifts every later result.
 */
#include "platform/Clock.h"

#include <ctime>
#include <optional>

namespace Platform {
namespace {
std::optional<WallClock::TimePoint>& Fixed() {
    static std::optional<WallClock::TimePoint> t;
    return t;
}
} // namespace

WallClock::TimePoint WallClock::Now() {
    if (Fixed()) return *Fixed();
    return std::chrono::system_clock::now();
}
void WallClock::Set(TimePoint t) { Fixed() = t; }
// This also stops a running clock: the present instant plus d is stored, and Now returns it until
// Set, Advance or UseSystem.
void WallClock::Advance(std::chrono::milliseconds d) { Fixed() = Now() + d; }
void WallClock::UseSystem() { Fixed().reset(); }

namespace {
std::chrono::steady_clock::duration& MonotonicOffset() {
    static std::chrono::steady_clock::duration d{};
    return d;
}
} // namespace

MonotonicClock::TimePoint MonotonicClock::Now() { return std::chrono::steady_clock::now() + MonotonicOffset(); }
void MonotonicClock::Advance(std::chrono::milliseconds d) {
    // Zero and negative steps are ignored, so the clock cannot be moved back this way.
    if (d.count() > 0) MonotonicOffset() += d;
}
void MonotonicClock::Reset() { MonotonicOffset() = {}; }
double MonotonicClock::SecondsSince(TimePoint start) {
    return std::chrono::duration<double>(Now() - start).count();
}

DateTime WallClock::Local(TimePoint t) {
    using namespace std::chrono;
    auto secs = time_point_cast<seconds>(t);
    // The cast rounds toward zero, so an instant before 1970 can land too late. For -0.25 s it
    // gives 0; stepping back to -1 leaves 750 milliseconds instead of a negative count.
    if (secs > t) secs -= seconds(1);
    std::time_t tt = system_clock::to_time_t(secs);
    std::tm tm{};
    localtime_r(&tt, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond = static_cast<int>(duration_cast<milliseconds>(t - secs).count());
    d.dayOfWeek = tm.tm_wday;
    d.dayOfYear = tm.tm_yday + 1;
    return d;
}

WallClock::TimePoint WallClock::FromLocal(const DateTime& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    // -1 makes mktime work out from the date whether daylight saving time applies.
    tm.tm_isdst = -1;
    std::time_t tt = std::mktime(&tm);
    return std::chrono::system_clock::from_time_t(tt) + std::chrono::milliseconds(d.millisecond);
}

std::mt19937& Random::Generator() {
    static std::mt19937 g(12345u);
    return g;
}
void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }
float Random::Value() {
    // Both ends included, as the game's draws expect.
    std::uint32_t v = static_cast<std::uint32_t>(Generator()());  // a 32-bit engine
    // Dividing by the largest 32-bit value makes the top draw exactly 1.
    return static_cast<float>(static_cast<double>(v) / 4294967295.0);
}
float Random::ValueBelowOne() {
    // 24 bits: every value is exact in a float, so the top never rounds up to 1.
    std::uint32_t v = static_cast<std::uint32_t>(Generator()() >> 8);
    return static_cast<float>(v) / 16777216.0f;
}
float Random::Range(float min, float max) { return min + (max - min) * Value(); }
int Random::Range(int min, int max) {
    // An empty or reversed range returns min without drawing; the distribution requires its lower
    // bound not to exceed its upper. Range(0, 3) gives 0, 1 or 2.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Generator());
}

} // namespace Platform
