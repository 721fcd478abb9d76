#pragma once
// An engine with a scene that carries a JsonManager, and one local test server for the whole suite.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "online/JsonManager.h"
#include "platform/Http.h"
#include "support/EngineFixture.h"
#include "testserver/TestServer.h"

namespace vqtest {

class OnlineTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        server = new VQTest::TestServer();
        ASSERT_TRUE(server->Start(0));
        // Test endpoints: "/echo" answers the text of the setting "echo.body" as it stands.
        server->On("/echo", [](const VQTest::Request&) {
            return VQTest::Reply{200, server->Get("echo.body"), "application/json"};
        });
    }
    static void TearDownTestSuite() {
        server->Stop();
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        EngineTest::SetUp();
        if (!server->Running()) {
            ASSERT_TRUE(server->Start(0));
        }
        server->ClearFaults();
        server->ReleaseSlow();
        server->SetSlowSeconds(0);
        server->ClearRequests();
        server->Set("echo.body", "{}");
        engine->RegisterScene("Net", [](Platform::Scene&) {
            Platform::GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
        });
        engine->RegisterScene("Other", [](Platform::Scene&) { Platform::GameObject::Create("Nothing"); });
        engine->LoadSceneNow("Net");
    }
    void TearDown() override {
        server->ReleaseSlow();
        EngineTest::TearDown();
    }

    std::string Url(const std::string& path) const { return server->BaseUrl() + path; }

    // Steps frames until the condition holds, for at most `seconds` of real time (the transfers
    // run on a real socket); never sleeps.
    bool StepUntilReal(const std::function<bool()>& cond, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine->Step(1.0f / 60.0f);
            std::this_thread::yield();
        }
        return true;
    }
    // Waits (stepping frames) until the server holds `n` slow replies.
    bool UntilHeld(int n) {
        return StepUntilReal([&] { return server->HeldCount() >= n; });
    }

    static inline VQTest::TestServer* server = nullptr;
};

} // namespace vqtest
