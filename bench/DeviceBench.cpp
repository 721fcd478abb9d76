// The device services' costs beside the frame they ride on: a drawn frame with the quit dialog
// open and without (540 x 960), a screenshot capture (draw, encode, write) beside a drawn frame,
// and a pause that schedules the five notices beside a pause without them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchMain.h"
#include "device/Notification.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "platform/Notices.h"
#include "platform/SceneCapture.h"
#include "platform/SdlRenderer.h"
#include "platform/Widgets.h"
#include "shell/NotificationController.h"
#include "shell/Scenes.h"

using namespace Platform;

namespace {

// Prices three device services by running each beside a baseline without it. Drawn builds a
// synthetic scene with its own engine and renderer, and the dialog and capture benchmarks step it
// frame by frame. The pause benchmark draws nothing: it builds a scene of 200 plain objects, with
// or without the notice components, and times a pause and resume. Dialogs and notices are reached
// through static calls rather than through the engine, so each benchmark sets them up for itself.
struct Drawn {
    Engine e;
    SdlRenderer r{540, 960, false};
    Drawn() {
        Log::SetEcho(false);
        e.SetRenderer(&r);
        e.SetRenderEveryFrame(true);
        AddSceneCamera();
        GameObject* ui = CreateUIRoot();
        AddWidget<Sprite>(ui, "Background", 450, 800, 0)->color = {0.3f, 0.6f, 0.9f, 1};
        // A pond's worth of pictures and labels.
        for (int i = 0; i < 40; ++i) {
            // Sine and cosine spread the fish without random numbers, so every run draws the same
            // picture; fish 0 sits at (0, 250).
            auto* s = AddWidget<Sprite>(ui, "Fish", 72, 56, 10 + i,
                                        {150 * std::sin(float(i)), 250 * std::cos(float(i) * 0.7f), 0});
            s->color = {1, 0.5f, 0.2f, 1};
        }
        for (int i = 0; i < 8; ++i) AddWidget<Label>(ui, "Label", 200, 30, 60, {0, -300.0f + 40 * float(i), 0})->text = "0123456789";
    }
    // Members are destroyed in reverse order, the renderer before the engine, so the engine has to
    // let go of it first.
    ~Drawn() { e.SetRenderer(nullptr); }
};

} // namespace

static void BM_Draw_PondFrame(benchmark::State& state) {
    Drawn d;
    ModalDialog::UseHost(nullptr);
    if (state.range(0)) ModalDialog::Show({.icon = "device_icon_alert", .title = "Check", .message = "App Exit?",
                                           .buttons = {{"Yes", {}}, {"No", {}}}});
    // Five unmeasured frames keep first-draw work, such as loading pictures, out of the timed
    // loop.
    for (int i = 0; i < 5; ++i) d.e.Step(1 / 60.0f);
    for (auto _ : state) d.e.Step(1 / 60.0f);
    // The dialog is not part of the local engine, so it is closed here before that engine goes and
    // before the next run starts.
    ModalDialog::Close();
    state.SetLabel(state.range(0) ? "quit dialog open" : "no dialog");
}
BENCHMARK(BM_Draw_PondFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_Capture_PondPicture(benchmark::State& state) {
    Drawn d;
    for (int i = 0; i < 5; ++i) d.e.Step(1 / 60.0f);
    const std::string folder = FileSystem::Join(FileSystem::DataRoot(), "shots");
    int n = 0;
    for (auto _ : state) {
        d.e.Step(1 / 60.0f);
        const std::string path = SceneCapture::WriteNewPng(d.e, 800, 600, folder, "shot-" + std::to_string(n++));
        // Deleting is not timed, and it keeps the folder from growing with the iteration count.
        state.PauseTiming();
        FileSystem::Remove(path);
        state.ResumeTiming();
    }
    state.SetLabel("a drawn frame + the 800x600 capture");
}
BENCHMARK(BM_Capture_PondPicture)->Unit(benchmark::kMillisecond);

static void BM_Pause_Notices(benchmark::State& state) {
    Log::SetEcho(false);
    Engine e;
    Notices::UseRecordingBackend();
    const bool withNotices = state.range(0) != 0;
    // The flag is captured by value because the engine stores this builder and runs it later. The
    // 200 objects exist in both cases, so the difference between the two results is the cost of
    // the notices.
    e.RegisterScene("Game", [withNotices](Scene&) {
        GameObject* ui = CreateUIRoot();
        for (int i = 0; i < 200; ++i) GameObject::Create("Thing", ui);
        if (withNotices) {
            GameObject::Create("Notification")->AddComponent<Morva::Android::Notification>();
            GameObject::Create("NotificationController")->AddComponent<NotificationController>();
        }
    });
    e.LoadSceneNow("Game");
    e.Step(1 / 60.0f);
    for (auto _ : state) {
        e.Pause(true);
        Notices::Poll(0);  // the main loop's next look at the schedule writes the file
        // Resuming is timed too, and it is needed so that the next iteration pauses a running
        // engine again.
        e.Pause(false);
    }
    state.SetLabel(withNotices ? "five notices" : "none");
}
BENCHMARK(BM_Pause_Notices)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// This main sets up the temporary data root before any benchmark runs, so the screenshots and the
// notice schedule stay out of the player's folder.
VQ_BENCHMARK_MAIN();
