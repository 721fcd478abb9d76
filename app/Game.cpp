#include "Game.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SdlRenderer.h"
#include "shell/Scenes.h"

using namespace Platform;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// What a quit waits, at most, for requests that write the player's record or identity.
constexpr auto kQuitGrace = std::chrono::seconds(2);

// Feeds the scripted taps and screenshots due in (from, to]; time 0 counts in the first frame.
void Script(Engine& e, const Options& o, double from, double to) {
    auto due = [&](double at) { return (at > from || (from == 0 && at <= 0)) && at <= to + 1e-9; };
    for (auto& t : o.taps)
        if (due(t.time)) e.InjectTap(t.x, t.y);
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
} // namespace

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
    if (!Config::CheckAtStart()) return 1;
    Http::SetMaxReplyBytes(static_cast<size_t>(Config::GetInt("http.maxReplyBytes", 0)));

    bool window = !o.headless;
    Engine engine;
    RegisterScenes(engine);
    SdlRenderer renderer(o.windowWidth, o.windowHeight, window);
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

    double t = 0;
    Pacer pace;
    bool running = true;
    while (running) {
        double to = t + kFrame;
        Script(engine, o, t, to);
        engine.Step(kFrame);
        t = to;
        if (o.seconds && t >= *o.seconds - 1e-9) break;
        if (engine.QuitRequested()) break;
        if (window) {
            bool lost = false, gained = false;
            if (!renderer.PumpEvents(engine, lost, gained)) break;
            if (lost) engine.Pause(true);
            if (gained) engine.Pause(false);
        }
        if (window || o.realtime) pace.Wait();
    }
    FinishKeptRequests(engine);
    engine.Quit();
    AudioSystem::Shutdown();
    return 0;
}
