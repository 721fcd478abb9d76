#pragma once
#include <chrono>
#include <cstdint>
#include <random>

namespace Platform {

// Frame time, driven by Engine::Step.
class Time {
public:
    static float DeltaTime();          // scaled seconds of this frame
    static float UnscaledDeltaTime();
    static double TimeSinceStart();    // scaled seconds since the engine started
    static double RealtimeSinceStartup(); // unscaled seconds since the engine started
    static long long FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static constexpr float FixedDeltaTime() { return 0.02f; }
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

// Local calendar values of a wall-clock instant.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
    int dayOfYear = 1;
};

// The wall clock that gives local time. Tests fix or advance it.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    static void Set(TimePoint t);                  // fixed from now on
    static void Advance(std::chrono::milliseconds d);
    static void UseSystem();                       // back to the real clock
    static DateTime Local(TimePoint t);
    static DateTime LocalNow() { return Local(Now()); }
    static TimePoint FromLocal(const DateTime& d); // DateTime (local) -> instant
};

// A clock that only moves forward, for time limits: a change of the wall clock neither stretches
// nor fires them. Tests move it on with Advance.
class MonotonicClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    static TimePoint Now();
    static void Advance(std::chrono::milliseconds d);
    static void Reset();  // no test offset
    // Seconds from `start` to now.
    static double SecondsSince(TimePoint start);
};

// Seedable randomness: float draws include both ends, int draws exclude the upper end.
class Random {
public:
    static void Seed(std::uint32_t seed);
    static float Value();                   // 0..1 inclusive
    static float ValueBelowOne();           // [0, 1): a start phase that never equals a whole cycle
    static float Range(float min, float max);
    static int Range(int min, int max);
    static std::mt19937& Generator();
};

} // namespace Platform
