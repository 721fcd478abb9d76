#pragma once
// The older purchase path: buys one product at a time through the older billing plugin, records
// the purchase on the billing server, grants it once the server accepted the record, and only then
// consumes it with the store. A purchase the store still holds (a refused record, a lost consume)
// is found again by the next purchase of its product, recorded again and consumed; its grant is
// kept by order id, so it is never given twice. Nothing in the game starts a purchase here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/BillingProductId.h"
#include "device/BillingService.h"
#include "framework/Singleton.h"
#include "platform/BillingPlugin.h"

namespace Morva {
class JsonOperation;
class JsonManager;
} // namespace Morva

namespace Morva::Android {

class BillingManager : public Morva::Singleton<BillingManager> {
public:
    // One per scene at most, never copied from a template.
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }
    using Callback = std::function<void(JsonOperation*)>;

    // The progress dialog's icon, title and message in one language.
    struct Paramater {
        int icon = 0;
        std::string title;
        std::string message;
    };

    struct Task {
        int id = 0;  // which task a reply belongs to
        std::optional<int> userId;
        std::string productId, price;
        std::optional<int> int01, int02, int03, int04, int05;
        std::optional<std::string> string01, string02, string03, string04, string05;
        Callback success, failure, finally;
    };

    std::optional<Platform::BillingPurchase> googlePurchase;
    // The store's public key (base64); the setting "billing.publicKey", empty by default.
    std::string base64EncodedPublicKey;
    Paramater progressJapanese{0, "", "しばらくお待ち下さい。"};
    Paramater progressEnglish{0, "", "Loading..."};
    std::unique_ptr<Task> task;
    std::shared_ptr<JsonOperation> jsonOperation;
    // How the progress dialog is shown and closed (the native progress dialog of the device
    // services); none set, nothing is shown.
    std::function<void(const Paramater&)> progressShow;
    std::function<void()> progressClose;

    static inline bool TaskRelease = false;
    static inline bool SendData = false;
    static inline float LimitTimer = 10;
    static inline bool FirstTapFlg = false;
    // Seconds a record post may take (the setting "billing.recordTimeLimit").
    static constexpr float DefaultRecordTimeLimit = 30;
    // How many times in a row a failure record is posted again after its own post failed.
    static constexpr int FailureRecordRetries = 0;

    BillingManager();
    const Paramater& Progress() const;
    static std::string Base64EncodedPublicKey();

    static void Purchase(std::optional<int> userId, BillingProductId billingProductId, Callback success,
                         Callback failure, Callback finally);
    static void Purchase(std::optional<int> userId, BillingProductId billingProductId, std::optional<int> int01,
                         std::optional<int> int02, std::optional<int> int03, std::optional<int> int04,
                         std::optional<int> int05, const std::optional<std::string>& string01,
                         const std::optional<std::string>& string02, const std::optional<std::string>& string03,
                         const std::optional<std::string>& string04, const std::optional<std::string>& string05,
                         Callback success, Callback failure, Callback finally);

    // The plugin's events.
    void BillingSupportedEvent();
    void BillingNotSupportedEvent(const std::string& error);
    void QueryInventorySucceededEvent(const std::vector<Platform::BillingPurchase>& purchases,
                                      const std::vector<Platform::BillingSku>& skus);
    void QueryInventoryFailedEvent(const std::string& error);
    void PurchaseCompleteAwaitingVerificationEvent(const std::string& purchaseData, const std::string& signature);
    void PurchaseSucceededEvent(const Platform::BillingPurchase& purchase);
    void PurchaseFailedEvent(const std::string& error, int response);
    void ConsumePurchaseSucceededEvent(const Platform::BillingPurchase& purchase);
    void ConsumePurchaseFailedEvent(const std::string& error);

    // The record's outcomes, for the task they were posted for.
    void Success(JsonOperation* jo, int taskId);
    void Failure(JsonOperation* jo, int taskId);
    void Failure(const std::string& error);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    void ShowProgress();
    void CloseProgress();
    // Posts a record on the persistent record host.
    std::shared_ptr<JsonOperation> Post(const BillingRecord& record, std::function<void(JsonOperation&)> success,
                                        std::function<void(JsonOperation&)> failure);
    void PostFailureRecord(const Task* from);
    static inline int taskCounter_ = 0;
    Platform::Ref<Morva::JsonManager> recordHost_;
};

} // namespace Morva::Android
