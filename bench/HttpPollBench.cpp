// The cost of polling web transfers once a frame, with 20 requests in flight against the local
// test server. The replies are held back by the server, so what is measured is the poll itself,
// not the transfers. Goal: under 50 µs per frame.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "online/JsonManager.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "testserver/TestServer.h"

namespace {

constexpr int kInFlight = 20;

VQTest::TestServer& Server() {
    static VQTest::TestServer* s = [] {
        auto* server = new VQTest::TestServer();
        server->On("/hold", [](const VQTest::Request&) { return VQTest::Reply::Json({{"eof", true}}); });
        server->SetFault("/hold", VQTest::Fault::Slow);
        server->Start(0);
        return server;
    }();
    return *s;
}

// Polls until the server holds n replies (every request connected and sent).
void UntilHeld(int n) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Server().HeldCount() < n && std::chrono::steady_clock::now() < end) {
        Platform::Http::Poll();
        std::this_thread::yield();
    }
}

void ReleaseAll() {
    Server().ReleaseSlow();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Server().HeldCount() > 0 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
}

// Http::Poll() with 20 requests waiting for their answers.
void BM_HttpPoll_20InFlight(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    std::vector<std::shared_ptr<Platform::HttpRequest>> reqs;
    for (int i = 0; i < kInFlight; ++i)
        reqs.push_back(Platform::HttpRequest::Post(Server().BaseUrl() + "/hold", {{"i", std::to_string(i)}}));
    UntilHeld(kInFlight);
    for (auto _ : state) Platform::Http::Poll();
    state.counters["in_flight"] = Platform::Http::InFlight();
    reqs.clear();
    ReleaseAll();
}
BENCHMARK(BM_HttpPoll_20InFlight)->Unit(benchmark::kMicrosecond);

// A whole engine frame with 20 game-server requests polled by their routines, less an empty frame.
void BM_EngineFrame_20JsonOperations(benchmark::State& state) {
    Platform::Log::SetEcho(false);
    Platform::Engine engine;
    engine.RegisterScene("Net", [](Platform::Scene&) {
        Platform::GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
    });
    engine.LoadSceneNow("Net");
    const int n = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<Morva::JsonOperation>> ops;
    for (int i = 0; i < n; ++i) {
        auto op = Morva::JsonManager::Create(Server().BaseUrl() + "/hold", nullptr, nullptr, nullptr, {"i", i});
        op->Start();
        ops.push_back(op);
    }
    if (n > 0) UntilHeld(n);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["in_flight"] = Platform::Http::InFlight();
    ops.clear();
    ReleaseAll();
}
BENCHMARK(BM_EngineFrame_20JsonOperations)->Arg(0)->Arg(kInFlight)->Unit(benchmark::kMicrosecond);

// For scale: 20 complete round trips, polled until all are answered.
void BM_RoundTrips_20(benchmark::State& state) {
    Server().On("/quick", [](const VQTest::Request&) { return VQTest::Reply::Json({{"eof", true}}); });
    for (auto _ : state) {
        std::vector<std::shared_ptr<Platform::HttpRequest>> reqs;
        for (int i = 0; i < kInFlight; ++i)
            reqs.push_back(Platform::HttpRequest::Post(Server().BaseUrl() + "/quick", {{"i", std::to_string(i)}}));
        bool all = false;
        while (!all) {
            Platform::Http::Poll();
            all = true;
            for (auto& r : reqs) all = all && r->IsDone();
        }
    }
}
BENCHMARK(BM_RoundTrips_20)->Unit(benchmark::kMillisecond);

} // namespace

VQ_BENCHMARK_MAIN()
