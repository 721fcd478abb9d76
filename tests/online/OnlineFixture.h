#pragma once
// An engine with a scene that carries a JsonManager, and one local test server for the whole suite.
#include <string>

#include "online/JsonManager.h"
#include "platform/Http.h"
#include "support/ServerFixture.h"

namespace vqtest {

class OnlineTest : public ServerTest {
protected:
    static void SetUpTestSuite() {
        ServerTest::SetUpTestSuite();
        if (HasFatalFailure()) return;
        // Test endpoints: "/echo" answers the text of the setting "echo.body" as it stands.
        server->On("/echo", [](const VQTest::Request&) {
            return VQTest::Reply{200, server->Get("echo.body"), "application/json"};
        });
    }
    void SetUp() override {
        ServerTest::SetUp();
        server->Set("echo.body", "{}");
        engine->RegisterScene("Net", [](Platform::Scene&) {
            Platform::GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
        });
        engine->RegisterScene("Other", [](Platform::Scene&) { Platform::GameObject::Create("Nothing"); });
        engine->LoadSceneNow("Net");
    }

    std::string Url(const std::string& path) const { return server->BaseUrl() + path; }

    // Waits (stepping frames) until the server holds `n` slow replies.
    bool UntilHeld(int n) {
        return StepUntilReal([&] { return server->HeldCount() >= n; });
    }
};

} // namespace vqtest
