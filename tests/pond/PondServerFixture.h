#pragma once
// The pond scene run in process against the local test server: a registered player, boot, then
// "Game". Events(type) lists the history events of one type that reached the server.
#include <string>
#include <vector>

#include "data/DBManagerBasicMst.h"
#include "data/MasterTestSupport.h"
#include "data/UserTestSupport.h"
#include "online/ServiceFixture.h"
#include "pond/PondFixture.h"

namespace vqtest {

class PondServerTest : public ServiceTest {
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
        engine->LoadSceneNow(GameScene::Game);
        Step();
        m = engine->FindObjectOfType<DavoRevoManager>();
        ASSERT_NE(m, nullptr);
    }
    void TearDown() override {
        engine.reset();
        ResetPondStatics();
        ResetUserState();
        ResetMasterState();
        DBManagerBasicMst::objCreated = false;
        ServiceTest::TearDown();
    }
    std::vector<VQTest::Request> Events(int type) {
        std::vector<VQTest::Request> out;
        for (auto& r : server->RequestsTo(Rest("history/insertCommonHistory")))
            if (r.Field("type") == std::to_string(type)) out.push_back(r);
        return out;
    }
    std::string id;
    DavoRevoManager* m = nullptr;
};

}  // namespace vqtest
