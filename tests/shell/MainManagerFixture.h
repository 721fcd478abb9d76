#pragma once
// The main manager end to end: an engine, the local test server as game server, purchase server
// and analytics collector, the desktop store with a receipt key, and "new starts" of the program
// that keep only the files of the data folder.
#include <string>

#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "device/GoogleAnalytics.h"
#include "device/PurchaseManager.h"
#include "online/JsonManager.h"
#include "online/Service.h"
#include "online/Url.h"
#include "platform/Config.h"
#include "platform/Http.h"
#include "platform/PreferenceStore.h"
#include "platform/Store.h"
#include "shell/MainManager.h"
#include "support/ServerFixture.h"
#include "ui/LocalizeData.h"

namespace vqtest {

inline constexpr const char* kShellReceiptKey = "shell-receipt-key";
inline constexpr const char* kRest = "/Ondrelle/rest/";

class MainManagerTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        server->Set("purchase.status", "0");
        server->Set("purchase.receiptKey", kShellReceiptKey);
        Platform::Config::Clear();
        Platform::Config::Set("server.game", server->BaseUrl());
        Platform::Config::Set("server.purchase", server->BaseUrl() + "/purchase");
        Platform::Config::Set("store.receiptKey", kShellReceiptKey);
        Platform::Config::Set("analytics.collector", server->BaseUrl());
        Platform::Config::Set("analytics.trackingId.android", "UA-SHELL-1");
        VQ::Url::Reload();
        ForgetMemory();
        engine->RegisterScene("Start", ComposeStart);
    }
    void TearDown() override {
        ForgetMemory();
        ServerTest::TearDown();
        Platform::Config::Clear();
        VQ::Url::Reload();
    }

    // The first scene of the purchase tests: player data, a request host and the manager.
    static void ComposeStart(Platform::Scene&) {
        Platform::GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        Platform::GameObject::Create("JsonManager")->AddComponent<Morva::JsonManager>();
        Platform::GameObject::Create("MainManager")->AddComponent<MainManager>();
    }

    // What a program start begins without.
    static void ForgetMemory() {
        Platform::Store::Reset();
        VQ::Purchase::PurchaseManager::Reset();
        VQ::GoogleAnalytics::Unload();
        MainManager::instanceS.Reset();
        Morva::WebService::Service::User.reset();
        UserSave::oRMAccess.Reset();
        ORMAccess::objCreated = false;
        UserSave::StatusCoin = -1;
        UserSave::NewUser2List.clear();
        UserSave::UserList.clear();
        LocalizeData::LanguageType = 1;
    }

    // A new start of the program: memory goes, the data folder stays.
    void Restart() {
        engine.reset();
        ForgetMemory();
        Platform::PreferenceStore::Reload();
        server->ClearRequests();
        engine = std::make_unique<Platform::Engine>();
        engine->RegisterScene("Start", ComposeStart);
    }

    // Loads "Start", loads the player state and waits until the player is signed in and the
    // purchase client has its catalogue.
    bool StartGame() {
        engine->LoadSceneNow("Start");
        UserSave::Initialize();
        return StepUntilReal([] {
            MainManager* m = MainManager::instanceS.Get();
            return m && m->productJson && server->CountTo(std::string(kRest) + "history/updateUserDailyHistory") >= 1 &&
                   VQ::Purchase::PurchaseManager::IsInitialized ==
                       VQ::Purchase::PurchaseManager::InitializeStatus::Complete &&
                   Platform::Http::InFlight() == 0;
        });
    }

    static int Drops() { return UserSave::NewUser2List.empty() ? -1 : UserSave::NewUser2List[0].int02; }
    // The rainbow drops as the database holds them.
    static int StoredDrops() {
        auto rows = UserSave::oRMAccess->GetNewUser2();
        return rows.empty() ? -1 : rows[0].int02;
    }

    // Steps until every transfer has ended, then a few frames more.
    void Settle(int frames = 10) {
        StepUntilReal([] { return Platform::Http::InFlight() == 0; }, 5);
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60.0f);
    }

    static int Count(const std::string& action) { return server->CountTo(std::string(kRest) + action); }
};

} // namespace vqtest
