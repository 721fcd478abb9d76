#pragma once
// A development screen of the purchase flow: it signs in on the user server, takes the purchase
// client's listener, makes one button per catalogue row and logs every listener call on screen.
// Only a developer build places one (Create); it would take the listener from the main manager.
#include <string>
#include <vector>

#include "device/IPurchaseListener.h"
#include "platform/Object.h"
#include "platform/Widgets.h"

class PurchaseSample : public Platform::Behaviour, public VQ::Purchase::IPurchaseListener {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }
    static constexpr size_t EntryLimit = 512;
    static constexpr size_t LogLimit = 4096;

    // Scene data: the template product button (with a Label child "Label") and the log text.
    Platform::Ref<Platform::GameObject> productButton;
    Platform::Ref<Platform::Label> logText;

    // The screen under a UI root in a developer build; null otherwise.
    static PurchaseSample* Create(Platform::GameObject* uiRoot);

    void OnFirstFrame() override;
    void OnFrame() override;
    // A catalogue button's tap: the number before the comma of its label (-1 when none).
    static int ButtonNumber(const std::string& label);

    void OnInitializeSeccess(const VQ::Purchase::ProductJson& json) override;
    void OnInitializeFailed(const std::string& error) override;
    void OnPurchaseSeccess(const VQ::Purchase::PurchaseJson& purchaseJson) override;
    void OnPurchaseFailed(const std::string& error) override;
    void OnRegisterPurchaseDeferred(const Platform::StoreProductPtr& product) override;
    void OnRestoreTransactionsSuccess(bool result) override;
    void OnRestoreTransactionsFailed(const std::string& error) override;

    // The log as shown.
    const std::string& Shown() const { return shown_; }
    std::vector<Platform::Ref<Platform::GameObject>> buttons;

private:
    void Append(const std::string& name);
    int count_ = 0;
    std::vector<std::string> pending_;
    std::string shown_;
};
