// The device services on the full pond (24 slots, fish swimming, food falling): a drawn frame at
// 540 x 960 beside the same frame with the 800 x 600 screenshot (draw, encode, write), and the
// pause's save beside the same pause with the five notices scheduled and written. The pause
// counts the programs the notice facility started: none may be.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchMain.h"
#include "PondBenchSupport.h"

#include "aquarium/AquariumManager.h"
#include "device/Notification.h"
#include "platform/FileSystem.h"
#include "platform/Notices.h"
#include "platform/SceneCapture.h"
#include "platform/SdlRenderer.h"
#include "shell/NotificationController.h"

using namespace Platform;

namespace {

// Records like the headless backend and counts every program the desktop one would have started.
class CountingNotices : public RecordingNoticeBackend {
public:
    void StartTimers(const std::vector<std::pair<std::string, Notice>>& timers, const std::vector<long long>& delays,
                     int waitMs) override {
        programs += static_cast<long long>(timers.size());
        RecordingNoticeBackend::StartTimers(timers, delays, waitMs);
    }
    void StopUnits(const std::vector<std::string>& units) override {
        ++programs;
        RecordingNoticeBackend::StopUnits(units);
    }
    long long programs = 0;
};

struct DevicePond {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlRenderer> renderer;
    CountingNotices* notices = nullptr;
    GameObject* bridge = nullptr;
    GameObject* controller = nullptr;
    DevicePond() {
        auto counting = std::make_unique<CountingNotices>();
        notices = counting.get();
        Notices::UseBackend(std::move(counting));
        engine = vqbench::BootPondEngine();
        vqbench::FillPond(*engine);
        for (int i = 0; i < 60; ++i) engine->Step(1.0f / 60);
        if (auto* b = engine->FindObjectOfType<Morva::Android::Notification>()) bridge = b->gameObject();
        if (auto* c = engine->FindObjectOfType<NotificationController>()) controller = c->gameObject();
    }
};

DevicePond& Pond() {
    static DevicePond p;
    return p;
}

void Drawn(DevicePond& p) {
    if (!p.renderer) p.renderer = std::make_unique<SdlRenderer>(540, 960, false);
    p.engine->SetRenderer(p.renderer.get());
    p.engine->SetRenderEveryFrame(true);
    p.engine->Step(1.0f / 60);  // the atlas pages are rasterised once
}

void Plain(DevicePond& p) {
    p.engine->SetRenderEveryFrame(false);
    p.engine->SetRenderer(nullptr);
}

} // namespace

static void BM_DevicePond_DrawnFrame(benchmark::State& state) {
    DevicePond& p = Pond();
    Drawn(p);
    for (auto _ : state) p.engine->Step(1.0f / 60);
    Plain(p);
    state.SetLabel("the pond's drawn frame, 540x960");
}
BENCHMARK(BM_DevicePond_DrawnFrame)->Unit(benchmark::kMillisecond);

static void BM_DevicePond_CaptureFrame(benchmark::State& state) {
    DevicePond& p = Pond();
    Drawn(p);
    const std::string folder = FileSystem::Join(FileSystem::DataRoot(), "shots");
    int n = 0;
    for (auto _ : state) {
        p.engine->Step(1.0f / 60);
        const std::string path = SceneCapture::WriteNewPng(*p.engine, 800, 600, folder, "shot-" + std::to_string(n++));
        state.PauseTiming();
        if (path.empty()) state.SkipWithError("the picture was not written");
        FileSystem::Remove(path);
        state.ResumeTiming();
    }
    Plain(p);
    state.SetLabel("the drawn frame + the 800x600 capture (draw, encode, write)");
}
BENCHMARK(BM_DevicePond_CaptureFrame)->Unit(benchmark::kMillisecond);

// Arg 0: the pause's save alone (the notice objects inactive); 1: with the five notices.
static void BM_DevicePond_Pause(benchmark::State& state) {
    DevicePond& p = Pond();
    const bool withNotices = state.range(0) != 0;
    if (!p.bridge || !p.controller) {
        state.SkipWithError("the pond has no notice objects");
        return;
    }
    p.bridge->SetActive(withNotices);
    p.controller->SetActive(withNotices);
    const long long programsBefore = p.notices->programs;
    size_t scheduled = 0;
    for (auto _ : state) {
        // Every notice has its reason: growing fish (FillPond), and the tank and the stall busy
        // (the pond's frame recomputes these two from the rows).
        AquariumManager::AquaiumFishNoticeFlg = AquariumManager::AquaiumSellNoticeFlg = true;
        p.engine->Pause(true);
        Notices::Poll(0);  // the main loop's next look at the schedule writes the file
        state.PauseTiming();
        scheduled = Notices::Pending().size();
        p.engine->Pause(false);
        Notices::Poll(0);
        state.ResumeTiming();
    }
    if (withNotices && scheduled != 5) state.SkipWithError("the pause did not schedule the five notices");
    state.counters["notices"] = static_cast<double>(scheduled);
    state.counters["programs_started"] = static_cast<double>(p.notices->programs - programsBefore);
    state.SetLabel(withNotices ? "save + five notices" : "save alone");
}
BENCHMARK(BM_DevicePond_Pause)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

VQ_BENCHMARK_MAIN();
