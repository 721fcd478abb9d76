#pragma once
// The one persistent manager of the game. On its first frame it signs the player in (registering a
// new player when no id is stored), sets the language, initialises the purchase client and
// publishes itself in instanceS. From then on it is the purchase client's listener: it grants every
// bought product (PurchaseGrantTable), saves it, reports it, and runs the callbacks a shop screen
// left.
//
// Sign-in requests run on a request host of its own that survives scene loads, so a reply that
// arrives after the title has replaced the boot scene is still taken.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "device/AdController.h"
#include "device/BillingProductId.h"
#include "device/IPurchaseListener.h"
#include "device/RewardManager.h"
#include "framework/PrefProperty.h"
#include "shell/MainManagerBase.h"

namespace Morva { class JsonManager; }

class MainManager : public MainManagerBase, public VQ::Purchase::IPurchaseListener {
public:
    static constexpr const char* GenerateIdKeySave = "GenerateIdKeySave";
    static constexpr int LoginLimit = 5;
    // The player's user id; the same stored value as Utility::GenerateId.
    static inline const PrefString GenerateIdKey{GenerateIdKeySave};

    // This manager once its first frame has run; empty before.
    static inline Platform::Ref<MainManager> instanceS;

    // Scene data.
    Platform::Ref<Morva::Android::Ad::AdController> interstitial;
    // The banner of the scene on show (the pond's or the tank's), the exit dialog and the menu dialog.
    Platform::Ref<Morva::Android::Ad::AdController> banner, adEscapeDialog, adMenuDialog;
    Platform::Ref<RewardManager> rewardManager;

    // Failed login attempts in this run.
    int loginCount = 0;
    // Runs once when the catalogue arrives.
    std::function<void()> purchaseAction;
    // Set by the shop screens; run after every granted purchase and after every failure.
    std::function<void()> purchaseSuccessAction;
    std::function<void()> purchaseFailedAction;
    std::optional<VQ::Purchase::ProductJson> productJson;
    // A product that waits for the catalogue.
    std::string productIdWork;
    // Yen price by product index (the table the product buttons use too).
    static constexpr const std::array<int, 29>& priceJpArray = Morva::Android::PriceJpArray;

    void Initialize() override;
    void OnFrame() override;
    void RegisterAndLogin();
    // Initialises the purchase client with the stored id; `action` (may be empty) runs once the
    // catalogue has arrived.
    void InitPurchase(std::function<void()> action);
    void Purchase(const std::string& productId, bool init);
    void Purchase();

    // The purchase client's listener.
    void OnInitializeSeccess(const VQ::Purchase::ProductJson& json) override;
    void OnInitializeFailed(const std::string& error) override;
    void OnPurchaseSeccess(const VQ::Purchase::PurchaseJson& purchaseJson) override;
    void OnPurchaseFailed(const std::string& error) override;
    void OnRegisterPurchaseDeferred(const Platform::StoreProductPtr& product) override;
    void OnRestoreTransactionsSuccess(bool result) override;
    void OnRestoreTransactionsFailed(const std::string& error) override;
    // Every product but a fourth slot pack.
    bool CanGrant(const std::string& productId) const override;

    static Morva::Android::Ad::AdController* GetInterstitial();
    static void LoadInterstitial();
    static void ShowInterstitial(std::function<void(bool)> result);

    void OnDestroyed() override;

private:
    void Register();
    void Login();
    // Runs a sign-in call on this manager's own persistent request host.
    template <class F> void OnSignInHost(F&& call);
    // Writes the grant, the rest of the player state and the purchase's transaction id in one
    // transaction. False when that transaction was granted before; throws when it cannot save.
    bool SaveGrant(const std::string& transactionId, const std::string& productId, int value);
    static std::string StoreTransactionId(const VQ::Purchase::PurchaseJson& purchaseJson);
    void Report(Morva::Android::BillingProductId product, int amount, const std::string& label,
                const std::string& transactionId);

    Platform::Ref<Morva::JsonManager> signInHost_;
    // A delivered purchase was refused while the player state was not loaded (the boot or
    // title scene): once a scene has loaded it, the open purchases are verified again.
    bool grantWaitsForLoad_ = false;
};
