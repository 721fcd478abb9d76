#include "Game.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "platform/AdSimulator.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Http.h"
#include "platform/Keys.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Notices.h"
#include "platform/ShareSheet.h"
#include "platform/PreferenceStore.h"
#include "platform/SdlRenderer.h"
#include "platform/Widgets.h"
#include "shell/Scenes.h"
#include "device/DeviceObjects.h"

using namespace Platform;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kScreenshotLeadSeconds = 1.5;
// What a quit waits, at most, for requests that write the player's record or identity.
constexpr auto kQuitGrace = std::chrono::seconds(2);
// A stall or a pause that keeps the scene never hands the game more than this in one frame.
constexpr float kMaxFrame = 0.1f;
// SIGINT or SIGTERM: the game quits at once, through the same quit hooks as the player's quit.
volatile std::sig_atomic_t gStopSignal = 0;
void OnStopSignal(int signal) { gStopSignal = signal; }

// Moves of one scripted drag, one a frame.
constexpr int kDragMoves = 20;

struct TimedPointer {
    double time;
    PointerEvent event;
};

// Every scripted drag as a press, moves one frame apart, and a release.
std::vector<TimedPointer> DragEvents(const Options& o) {
    std::vector<TimedPointer> out;
    for (const Options::Drag& d : o.drags) {
        using K = PointerEvent::Kind;
        out.push_back({d.time, {K::Press, d.x1, d.y1}});
        const double moveStart = d.time + d.hold;
        for (int k = 1; k <= kDragMoves; ++k) {
            const float f = static_cast<float>(k) / kDragMoves;
            out.push_back({moveStart + k * double(kFrame), {K::Move, d.x1 + (d.x2 - d.x1) * f, d.y1 + (d.y2 - d.y1) * f}});
        }
        out.push_back({moveStart + (kDragMoves + 1) * double(kFrame), {K::Release, d.x2, d.y2}});
    }
    return out;
}

// A tap at the centre of the named object's touch area (or picture).
void ClickObject(Engine& e, const std::string& name) {
    GameObject* o = e.Find(name);
    if (!o) {
        Log::Warning("--click: no shown object named " + name);
        return;
    }
    Rect r{};
    if (auto* c = o->GetComponent<Collider>()) r = c->ScreenRect();
    else if (auto* w = o->GetComponent<Widget>()) r = w->ScreenRect();
    else {
        const Vector2 p = WorldToScreen(o->transform().Position());
        r = {p.x, p.y, 0, 0};
    }
    e.InjectTap((r.x + r.width / 2) / Engine::ScreenWidth(), (r.y + r.height / 2) / Engine::ScreenHeight());
}

// Feeds the scripted input and screenshots due in (from, to]; time 0 counts in the first frame.
void Script(Engine& e, const Options& o, const std::vector<TimedPointer>& drags, double from, double to) {
    auto due = [&](double at) { return (at > from || (from == 0 && at <= 0)) && at <= to + 1e-9; };
    for (auto& t : o.taps)
        if (due(t.time)) e.InjectTap(t.x, t.y);
    for (auto& c : o.clicks)
        if (due(c.time)) ClickObject(e, c.name);
    for (auto& d : drags)
        if (due(d.time)) e.InjectPointer(d.event);
    for (double b : o.backKeys)
        if (due(b)) Keys::Press(KeyCode::Escape);
    for (auto& k : o.keys)
        if (due(k.time)) Keys::Press(k.name == "menu" ? KeyCode::Menu : KeyCode::Escape);
    for (double c : o.closes)
        if (due(c)) Morva::Android::RequestClose();
    for (auto& s : o.screenshots)
        if (due(s.time)) e.RequestScreenshot(s.path);
}

// Keeps frames at 60 per second of wall time.
class Pacer {
public:
    void Wait() {
        next_ += std::chrono::microseconds(16667);
        auto now = std::chrono::steady_clock::now();
        if (next_ > now) std::this_thread::sleep_until(next_);
        else next_ = now;
    }

private:
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// Lets registration, login and record pushes still running end, frames going on as usual, for at
// most kQuitGrace of wall time: a reply that stores the player's id is not lost to a quick quit.
void FinishKeptRequests(Engine& engine) {
    if (Http::InFlightToFinish() == 0) return;
    Log::Message("quit: waiting for " + std::to_string(Http::InFlightToFinish()) + " request(s) to the server");
    const auto until = std::chrono::steady_clock::now() + kQuitGrace;
    Pacer pace;
    while (Http::InFlightToFinish() > 0 && std::chrono::steady_clock::now() < until) {
        engine.Step(kFrame);
        pace.Wait();
    }
    engine.Step(kFrame);  // the answers that came in the last poll reach their callbacks
    if (Http::InFlightToFinish() > 0) Log::Warning("quit: a request to the server did not finish in time");
}

// A pause may be the last the program sees of the player (a closed laptop, a killed process), and
// the resume reloads the pond before any frame runs: the pause's save sends its record pushes now,
// for at most kQuitGrace, without running frames.
void SendKeptRequestsOnPause() {
    const auto until = std::chrono::steady_clock::now() + kQuitGrace;
    while (Http::InFlightToFinish() > 0 && std::chrono::steady_clock::now() < until) {
        Http::Poll();
        if (Http::InFlightToFinish() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
} // namespace

float FrameTime(double elapsedSeconds) {
    if (!(elapsedSeconds > 0)) return 0;
    return static_cast<float>(std::min(elapsedSeconds, double(kMaxFrame)));
}

int RunGame(const Options& o) {
    std::string root = o.dataDir.empty() ? FileSystem::DefaultDataRoot() : o.dataDir;
    if (!FileSystem::PrepareDataRoot(root)) {
        Log::Error("cannot use the data folder " + root);
        return 1;
    }
    FileSystem::SetDataRoot(root);
    PreferenceStore::Reload();
    if (o.seed) Random::Seed(*o.seed);
    // Server addresses: shipped defaults, then --config, then --server over every base.
    if (!Config::Load(o.configFile)) return 1;
    if (!o.server.empty() && !Config::PointServersAt(o.server)) return 1;
    if (!o.adsim.empty() && !AdSimulator::ApplyOption(o.adsim)) {
        Log::Error("--adsim: expected key=value pairs separated by commas, got " + o.adsim);
        return 1;
    }
    if (!Config::CheckAtStart()) return 1;
    Http::SetMaxReplyBytes(static_cast<size_t>(Config::GetInt("http.maxReplyBytes", 0)));

    bool window = !o.headless;
    // Headless runs record the notices (their file still is written) and start no timer.
    // Headless runs start no program of the desktop: the share sheet and the opener are recorded.
    if (!window) {
        // notices.showWhenHeadless: due notices still go to the session's notification service
        // (tests on a private bus).
        Notices::UseRecordingBackend(Config::GetBool("notices.showWhenHeadless", false));
        ShareSheet::UseRecordingBackend();
        LinkOpener::SetLauncher([](const std::vector<std::string>& argv) {
            Log::Message("link: (headless) " + argv.front() + " not started");
            return true;
        });
    }
    Notices::AtStart();
    Engine engine;
    RegisterScenes(engine);
    const auto present = o.renderer == "software"      ? SdlRenderer::PresentPath::Software
                         : o.renderer == "accelerated" ? SdlRenderer::PresentPath::Accelerated
                                                       : SdlRenderer::PresentPath::Auto;
    SdlRenderer renderer(o.windowWidth, o.windowHeight, window, "Velloquin", present);
    if (window && !renderer.Ok()) {
        Log::Error("no window could be opened; use --headless");
        return 1;
    }
    engine.SetRenderer(&renderer);
    if (window) AudioSystem::UseMixer();
    else AudioSystem::UseSilent();
    // Headless frames are drawn only when a screenshot needs them.
    engine.SetRenderEveryFrame(window);
    engine.LoadSceneNow(BootSceneName);

    // The wall clock: from --clock, or (headless, with scripted pauses) from now; headless it
    // runs with game time, so a run is the same on any machine.
    std::optional<WallClock::TimePoint> clockBase;
    if (o.clock) {
        DateTime d;
        d.year = o.clock->year;
        d.month = o.clock->month;
        d.day = o.clock->day;
        d.hour = o.clock->hour;
        d.minute = o.clock->minute;
        d.second = o.clock->second;
        clockBase = WallClock::FromLocal(d);
    } else if (!window && !o.pauses.empty()) {
        clockBase = WallClock::Now();
    }
    const auto realStart = std::chrono::steady_clock::now();
    double t = 0;     // game time
    double away = 0;  // headless: wall-clock seconds spent in scripted pauses
    auto setClock = [&] {
        if (!clockBase) return;
        const double s = window ? std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count()
                                : t + away;
        WallClock::Set(*clockBase + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                        std::chrono::duration<double>(s)));
    };
    const std::vector<TimedPointer> drags = DragEvents(o);
    auto last = std::chrono::steady_clock::now();
    Pacer pace;
    bool running = true;
    bool paused = false;
    // An opened link leaves the game (windowed): it pauses after the frame that opened it and
    // resumes at the next focus, restore or click. Headless runs script that with --pause.
    bool linkOpened = false;
    if (window) LinkOpener::SetOnOpened([&linkOpened] { linkOpened = true; });
    // Headless runs open no browser; the address is only checked.
    if (!window)
        LinkOpener::SetLauncher([](const std::vector<std::string>&) {
            Log::Message("link: headless run; no browser is started");
            return true;
        });
    gStopSignal = 0;
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    while (running) {
        if (gStopSignal) {
            Log::Message(gStopSignal == SIGINT ? "quit: interrupted (SIGINT)" : "quit: asked to stop (SIGTERM)");
            break;
        }
        // Windowed, the frame time is the monotonic clock's, never negative, capped; headless 1/60 s.
        float dt = kFrame;
        if (window) {
            const auto now = std::chrono::steady_clock::now();
            dt = FrameTime(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        const double to = t + dt;
        for (const Options::Pause& p : o.pauses) {
            if (!((p.time > t || (t == 0 && p.time <= 0)) && p.time <= to + 1e-9)) continue;
            engine.Pause(true);
            SendKeptRequestsOnPause();
            // Away, the game still shows what comes due, as it does minimised.
            if (window) {
                const std::chrono::steady_clock::time_point until =
                    std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(p.seconds));
                while (std::chrono::steady_clock::now() < until) {
                    setClock();
                    Notices::Poll(Notices::NowMs());
                    std::this_thread::sleep_until(
                        std::min(until, std::chrono::steady_clock::now() + std::chrono::milliseconds(250)));
                }
            } else {
                away += p.seconds;
            }
            setClock();
            Notices::Poll(Notices::NowMs());
            engine.Pause(false);
            last = std::chrono::steady_clock::now();
        }
        setClock();
        Notices::Poll(Notices::NowMs());  // minimised too
        Script(engine, o, drags, t, to);
        // Headless, the frames leading up to a screenshot are drawn too, so effects that run in
        // drawn frames (the ripple) look in the picture as they would in the window.
        if (!window) {
            bool soon = false;
            for (auto& s : o.screenshots) soon = soon || (s.time > t - 1e-9 && s.time - t <= kScreenshotLeadSeconds);
            engine.SetRenderEveryFrame(soon);
        }
        if (!paused) {
            engine.Step(dt);
            t = to;
        }
        if (o.seconds && t >= *o.seconds - 1e-9) break;
        if (engine.QuitRequested()) break;
        if (window) {
            bool lost = false, gained = false;
            // The close button asks through the scene's quit dialog; without one the game quits.
            if (!renderer.PumpEvents(engine, lost, gained) && !Morva::Android::RequestClose()) break;
            if (linkOpened) {
                linkOpened = false;
                lost = true;
                gained = false;
            }
            // Minimised or hidden: the game pauses and no frames run until it is shown again.
            if (lost && !paused) {
                paused = true;
                Log::Message("window hidden: paused");
                engine.Pause(true);
                SendKeptRequestsOnPause();
            }
            if (gained && paused) {
                paused = false;
                Log::Message("window shown: resumed");
                engine.Pause(false);
            }
        }
        if (window || o.realtime) pace.Wait();
    }
    LinkOpener::SetOnOpened(nullptr);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // The quit's own save starts record pushes: they get the grace too.
    engine.Quit();
    // After every object's quit call: the save first, then the notices.
    Notices::AtQuit(Notices::NowMs());
    FinishKeptRequests(engine);
    AudioSystem::Shutdown();
    return 0;
}
