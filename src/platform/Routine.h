#pragma once
// Frame-step routines: C++20 coroutines run by the engine on the main loop.
//
//   Platform::Routine Fade() {
//       while (t < 1) { t += Time::DeltaTime(); co_await Platform::NextFrame{}; }
//   }
//   StartRoutine("Fade", Fade());
//
// The first step runs at once when the routine is started; each co_await names what it waits for.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

enum class WaitKind { None, NextFrame, Seconds, FixedStep, EndOfFrame, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;             // game time, for Seconds
        long long suspendedFrame = -1;   // the frame in which it last suspended
        std::function<bool()> until;
        bool failed = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

namespace detail {
long long CurrentFrame();
double CurrentTime();
long long CurrentFixedCount();
} // namespace detail

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Waits for this many seconds of scaled game time (0 or less: the next frame).
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Seconds;
        h.promise().resumeAt = detail::CurrentTime() + seconds;
        h.promise().suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Waits for the next fixed-step update.
struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::FixedStep;
        h.promise().resumeAt = static_cast<double>(detail::CurrentFixedCount());
        h.promise().suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Waits for the end of the current frame, after drawing.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::EndOfFrame;
        h.promise().suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Waits, checking once a frame, until the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = WaitKind::Until;
        h.promise().until = condition;
        h.promise().suspendedFrame = detail::CurrentFrame();
    }
    void await_resume() const noexcept {}
};

// Names a started routine; tells whether it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> done) : done_(std::move(done)) {}
    bool Done() const { return !done_ || *done_; }
    explicit operator bool() const { return static_cast<bool>(done_); }

private:
    std::shared_ptr<bool> done_;
};

} // namespace Platform
