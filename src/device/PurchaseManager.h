#pragma once
// The purchase client: sells the store's products and has every receipt judged by the purchase
// server before the purchase is confirmed with the store. One attempt runs at a time. It grants
// nothing itself: the listener does, and a purchase is confirmed only after the listener returned.
//
// All state is static and lives for the run; the component, on a hidden object "PurchaseManager"
// that survives scene loads, only receives the store's callbacks.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/IPurchaseListener.h"
#include "device/PurchaseJson.h"
#include "online/JsonController.h"
#include "platform/Object.h"
#include "platform/Store.h"

namespace VQ::Purchase {

// The listener and whether it is still alive (when it is a scene object).
struct PurchaseListenerRef {
    IPurchaseListener* listener = nullptr;
    std::weak_ptr<Platform::LifeToken> life;
    bool tracked = false;
    IPurchaseListener* Get() const;
};

class PurchaseManager : public Platform::Behaviour {
public:
    enum class InitializeStatus { Idle = 0, Loading = 1, Complete = 2 };

    // Store readiness: Idle until the store reports itself ready, then Complete.
    static inline InitializeStatus IsInitialized = InitializeStatus::Idle;
    // A purchase attempt runs.
    static inline bool IsLoading = false;
    static inline std::string ProductId;
    static inline Platform::StoreProductPtr CurrenrtProduct;
    static inline std::optional<ProductDto> CurrenrtProductDto;
    static inline std::shared_ptr<Platform::StoreController> StoreController;

    static PurchaseManager* Instance();

    // Starts or restarts the client; the outcome reaches the listener. `generateId` goes out with
    // every later receipt.
    static void Initialize(IPurchaseListener* purchaseListener, const std::string& generateId);
    // The same with the id of the user server's id file.
    static void Initialize(IPurchaseListener* purchaseListener);
    // Buys the store product `productId`; the listener hears the outcome.
    static void Purchase(const std::string& productId);
    static void RestoreNonConsumableIOS();
    // Sends the receipts of the open purchases again (one round), e.g. once a grant that was
    // refused can be written.
    static void VerifyOpenPurchases() { StartVerifyRound(); }
    static Json::JsonController<Json::JsonBase> InsertHistoryPurchaseFailed(const std::string& error);
    static Json::JsonController<Json::JsonBase> InsertHistoryPurchaseFailed(
        int status, int userId, int productId, const std::string& language, const std::string& store,
        const std::string& transactionId, const std::string& payload, const std::string& receipt,
        const std::string& appVer, const std::string& model, const std::string& error);
    static bool HasNetworkConnection();

    // The purchases the store delivered while no attempt ran, not yet confirmed.
    static const std::vector<Platform::StoreProductPtr>& PurchasedProducts() { return _purchasedProductList; }
    // Everything back to its state at program start (a new run, in tests).
    static void Reset();

    // Store callbacks.
    void OnInitialized(std::shared_ptr<Platform::StoreController> controller);
    void OnInitializeFailed(Platform::StoreInitializationFailure reason);
    Platform::StoreProcessResult ProcessPurchase(const Platform::StoreProductPtr& purchase);
    void OnPurchaseFailed(const Platform::StoreProductPtr& product, Platform::StorePurchaseFailure reason);
    void OnRegisterPurchaseDeferred(const Platform::StoreProductPtr& product);
    void OnRestoreTransactionsSuccess(bool result);

private:
    // A failure report: logged, then handed to the listener.
    static void OnPurchaseFailed(const std::string& error);
    static void OnGetProductListSuccess(const ProductJson& json, int generation);
    static void OnInitializedProcessPurchase(const Platform::StoreProductPtr& product);
    static void CheckReceipt(const std::string& receipt);
    static void OnPurchaseServerSeccess(const PurchaseJson& purchaseJson);
    static void OnPurchaseServerFailed();
    static void OnRestoreTransactionsFailed(const std::string& error);
    static void CleanUp();
    static void Confirm();
    static void AddPurchasedProduct(const Platform::StoreProductPtr& product);
    static void RemovePurchasedProduct(const Platform::StoreProductPtr& product);
    static Platform::StoreProductPtr GetPurchasedProduct(const Platform::StoreProductPtr& product);
    static void InitializeStore(int generation);
    // Whether the listener can grant this product (false without a listener).
    static bool Grantable(const std::string& productId);
    // Sends the receipts of the open purchases again, one after the other, once per
    // initialisation; each goes only while no other attempt runs.
    static void StartVerifyRound();
    static void VerifyNext();

    static inline PurchaseListenerRef _purchaseListener;
    static inline std::optional<ProductJson> _productJson;
    // Bumped by every initialisation; answers of a superseded one are dropped, or a late store
    // answer would hand the listener an empty catalogue.
    static inline int initGeneration_ = 0;
    static inline std::shared_ptr<Json::JsonController<PurchaseJson>> _jsonController;
    static inline std::vector<Platform::StoreProductPtr> _purchasedProductList;
    // Transaction ids still to be verified again in this round.
    static inline std::vector<std::string> _verifyQueue;
    static inline std::string _generateId;
    static inline Platform::Ref<PurchaseManager> _purchaseManager;
};

} // namespace VQ::Purchase
