/*
 * Points the online code at the local test server, gives device queries fixed answers, and puts
 * the shared state back afterwards. SetUp runs the base fixture first, because the server address
 * comes from it, and TearDown undoes the changes before handing over to the base. The helpers step
 * until an operation or a callback has ended, so a test can check results right after they return.
 */
#pragma once
// The online fixture with every server base pointed at the local test server and no player id.
#include <string>
#include <utility>
#include <vector>

#include "framework/Utility.h"
#include "online/OnlineFixture.h"
#include "online/Service.h"
#include "online/Url.h"
#include "platform/Config.h"
#include "platform/Plugins.h"
#include "platform/UserData.h"
#include "pond/DavoRevoManager.h"

namespace vqtest {

using Fields = std::vector<std::pair<std::string, std::string>>;

class ServiceTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        Platform::Config::Clear();
        ASSERT_TRUE(Platform::Config::PointServersAt(server->BaseUrl()));
        // Has to follow PointServersAt, so that the reload sees the test server's address and not
        // the cleared configuration.
        VQ::Url::Reload();
        Morva::WebService::Service::User.reset();
        DavoRevoManager::DataNotSend = false;
        Utility::GenerateId.Set("");
        // Known device answers, whatever the machine's locale.
        Platform::PluginClassDef device;
        device.constructible = false;
        device.statics = {
            {"getCountryCode", [](const Platform::PluginArgs&) { return Platform::PluginValue{std::string("JP")}; }},
            {"getCountryCodeSim", [](const Platform::PluginArgs&) { return Platform::PluginValue{std::string("JP")}; }},
            {"getVersionCode", [](const Platform::PluginArgs&) { return Platform::PluginValue{123}; }},
            {"getVersionName", [](const Platform::PluginArgs&) { return Platform::PluginValue{std::string("1.2.3")}; }},
            {"getDeviceModel", [](const Platform::PluginArgs&) { return Platform::PluginValue{std::string("TestPhone")}; }},
        };
        // Empty when no such class was installed, which is how TearDown chooses between putting it
        // back and uninstalling.
        savedDevice = Platform::Plugins::Definition(Morva::Android::UserData::ClassName());
        Platform::Plugins::Install(Morva::Android::UserData::ClassName(), device);
        // Reset after the class is swapped, here and in TearDown, so that no object from the other
        // definition stays in use.
        Morva::Android::UserData::AJC.reset();
    }
    void TearDown() override {
        if (savedDevice) Platform::Plugins::Install(Morva::Android::UserData::ClassName(), *savedDevice);
        else Platform::Plugins::Uninstall(Morva::Android::UserData::ClassName());
        Morva::Android::UserData::AJC.reset();
        DavoRevoManager::DataNotSend = false;
        Platform::Config::Clear();
        VQ::Url::Reload();
        OnlineTest::TearDown();
    }

    std::optional<Platform::PluginClassDef> savedDevice;

    static std::string Rest(const std::string& path) { return "/Ondrelle/rest/" + path; }

    // Steps until the operation has ended.
    bool Finish(const Morva::WebService::Service::Operation& op) {
        // A null operation gives false at once instead of being dereferenced.
        return op && StepUntilReal([&] { return op->IsComplete; });
    }
    // Registers a player on the test server and stores its id as the game does.
    std::string RegisterPlayer() {
        std::string id;
        bool done = false;
        Morva::WebService::Service::UserRegister([&](auto user) {
            if (user) id = user->generateId;
            done = true;
        });
        EXPECT_TRUE(StepUntilReal([&] { return done; }));
        // Without a user in the answer the id is still empty, and that empty text is stored and
        // returned.
        Utility::GenerateId.Set(id);
        // Drops the registration's own request, so tests that count requests afterwards start from
        // zero.
        server->ClearRequests();
        return id;
    }
};

} // namespace vqtest
