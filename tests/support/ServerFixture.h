#pragma once
// An engine and one local test server for the whole suite; each test starts with no faults, no
// held replies and an empty request log.
#include <chrono>
#include <functional>
#include <thread>

#include "support/EngineFixture.h"
#include "testserver/TestServer.h"

namespace vqtest {

class ServerTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        server = new VQTest::TestServer();
        ASSERT_TRUE(server->Start(0));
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
    }
    void TearDown() override {
        server->ReleaseSlow();
        EngineTest::TearDown();
    }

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

    static inline VQTest::TestServer* server = nullptr;
};

} // namespace vqtest
