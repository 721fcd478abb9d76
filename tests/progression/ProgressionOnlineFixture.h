/*
 * Gives each test a registered player, a named dog and a freshly booted game, then lets it open
 * the pond and check what reached the server and the database. Pond, user and master state is
 * static and outlives the engine, so it is reset before the boot and again after the engine is
 * gone.
 */
#pragma once
// The pond against the local test server, for the progression features that talk to it.
#include "data/DBManagerBasicMst.h"
#include "data/MasterTestSupport.h"
#include "data/UserTestSupport.h"
#include "online/ServiceFixture.h"
#include "pond/PondFixture.h"

namespace vqtest {

class ProgressionOnline : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ResetUserState();
        ResetMasterState();
        DBManagerBasicMst::objCreated = false;
        ResetPondStatics();
        id = RegisterPlayer();
        RegisterScenes(*engine);
        engine->LoadSceneNow(BootSceneName);
        Step();
        NameTheDog();
    }
    void TearDown() override {
        // The engine goes first, so that components shutting down cannot write into state already
        // reset.
        engine.reset();
        ResetPondStatics();
        ResetUserState();
        ResetMasterState();
        DBManagerBasicMst::objCreated = false;
        ServiceTest::TearDown();
    }
    DavoRevoManager* OpenPond() {
        engine->LoadSceneNow(GameScene::Game);
        Step();
        return engine->FindObjectOfType<DavoRevoManager>();
    }
    std::vector<VQTest::Request> Events(int type) {
        std::vector<VQTest::Request> out;
        for (auto& r : server->RequestsTo(Rest("history/insertCommonHistory")))
            if (r.Field("type") == std::to_string(type)) out.push_back(r);
        return out;
    }
    bool WaitFor(int type, size_t n) {
        return StepUntilReal([&] { return Events(type).size() >= n; });
    }
    // For queries with an integer result only: std::get throws on another type.
    int Db(const std::string& sql) {
        auto& db = *UserSave::oRMAccess->dbManager;
        return static_cast<int>(std::get<std::int64_t>(db.QueryScalar(sql)));
    }
    std::string id;
};

} // namespace vqtest
