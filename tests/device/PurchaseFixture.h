#pragma once
// An engine, the local test server as purchase server and analytics collector, the desktop store
// with a receipt key, and a listener that writes down what it hears.
#include <stdexcept>
#include <string>
#include <vector>

#include "device/GoogleAnalytics.h"
#include "device/PurchaseManager.h"
#include "online/Url.h"
#include "platform/Config.h"
#include "platform/Store.h"
#include "support/ServerFixture.h"

namespace vqtest {

inline constexpr const char* kReceiptKey = "test-receipt-key";

class RecordingListener : public VQ::Purchase::IPurchaseListener {
public:
    std::vector<std::string> events;
    std::vector<std::string> pendingAtSuccess;  // the store's open purchases when success came
    bool throwOnSuccess = false;

    void OnInitializeSeccess(const VQ::Purchase::ProductJson& json) override {
        events.push_back("InitOK:" + std::to_string(json.productList.size()));
    }
    void OnInitializeFailed(const std::string& error) override { events.push_back("InitFailed:" + error); }
    void OnPurchaseSeccess(const VQ::Purchase::PurchaseJson& json) override {
        pendingAtSuccess = Platform::Store::PendingTransactions();
        if (throwOnSuccess) throw std::runtime_error("listener broke");
        events.push_back("Success:" + json.productId);
    }
    void OnPurchaseFailed(const std::string& error) override { events.push_back("Failed:" + error); }
    void OnRegisterPurchaseDeferred(const Platform::StoreProductPtr&) override { events.push_back("Deferred"); }
    void OnRestoreTransactionsSuccess(bool) override { events.push_back("Restored"); }
    void OnRestoreTransactionsFailed(const std::string& error) override { events.push_back("RestoreFailed:" + error); }

    bool Has(const std::string& e) const {
        for (const auto& x : events)
            if (x == e) return true;
        return false;
    }
};

class PurchaseTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        server->Set("purchase.status", "0");
        server->Set("purchase.receiptKey", kReceiptKey);
        Platform::Config::Clear();
        Platform::Config::Set("server.purchase", server->BaseUrl() + "/purchase");
        Platform::Config::Set("store.receiptKey", kReceiptKey);
        VQ::Url::Reload();
        VQ::GoogleAnalytics::Unload();
        Platform::Store::Reset();
        VQ::Purchase::PurchaseManager::Reset();
    }
    void TearDown() override {
        Platform::Store::Reset();
        VQ::Purchase::PurchaseManager::Reset();
        ServerTest::TearDown();
        Platform::Config::Clear();
        VQ::Url::Reload();
        VQ::GoogleAnalytics::Unload();
    }

    // A clean start for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    // Steps a few frames more, so anything that would still happen has its chance.
    void Settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) {
            engine->Step(1.0f / 60.0f);
            Platform::Http::Poll();
        }
    }

    // Initialises the client and waits for its first answer.
    bool InitializeClient(RecordingListener& l, const std::string& id = "Uq-7781") {
        VQ::Purchase::PurchaseManager::Initialize(&l, id);
        return StepUntilReal([&] { return !l.events.empty(); });
    }

    // A new start of the program: the engine and everything in memory go, the files stay.
    void Restart() {
        Platform::Store::Reset();
        VQ::Purchase::PurchaseManager::Reset();
        engine.reset();
        engine = std::make_unique<Platform::Engine>();
    }
};

} // namespace vqtest
