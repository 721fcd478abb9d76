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
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SdlRenderer.h"
#include "shell/Scenes.h"

using namespace Platform;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Feeds the scripted taps and screenshots due in (from, to]; time 0 counts in the first frame.
void Script(Engine& e, const Options& o, double from, double to) {
    auto due = [&](double at) { return (at > from || (from == 0 && at <= 0)) && at <= to + 1e-9; };
    for (auto& t : o.taps)
        if (due(t.time)) e.InjectTap(t.x, t.y);
    for (auto& s : o.screenshots)
        if (due(s.time)) e.RequestScreenshot(s.path);
}
} // namespace

int RunGame(const Options& o) {
    std::string root = o.dataDir.empty() ? FileSystem::DefaultDataRoot() : o.dataDir;
    if (!FileSystem::CreateDirectories(root)) {
        Log::Error("cannot use the data folder " + root);
        return 1;
    }
    FileSystem::SetDataRoot(root);
    PreferenceStore::Reload();
    if (o.seed) Random::Seed(*o.seed);
    // Server addresses: shipped defaults, then --config, then --server over every base.
    if (!Config::Load(o.configFile)) return 1;
    if (!o.server.empty() && !Config::PointServersAt(o.server)) return 1;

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
    auto next = std::chrono::steady_clock::now();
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
            next += std::chrono::microseconds(16667);
            auto now = std::chrono::steady_clock::now();
            if (next > now) std::this_thread::sleep_until(next);
            else next = now;
        }
    }
    engine.Quit();
    AudioSystem::Shutdown();
    return 0;
}
