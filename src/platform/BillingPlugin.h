#pragma once
// The older in-app billing plugin, as a platform interface, and its desktop stand-in beside Store.
//
//   BillingPlugin::Init(publicKey);            // -> billingSupported / billingNotSupported
//   BillingPlugin::QueryInventory({"gems"});   // -> queryInventorySucceeded(owned, skus)
//   BillingPlugin::PurchaseProduct("gems");    // the store's purchase dialog -> purchaseSucceeded
//   BillingPlugin::ConsumeProduct("gems");     // -> consumePurchaseSucceeded
//
// Every event comes on a later frame, on the main loop. A bought purchase (order id, package name,
// product id, 64-bit purchase time, token) is signed (RSA, SHA-256) with the stand-in's private key,
// the setting "billing.privateKey" (PEM), and checked against the key Init was given (base64 of
// the DER public key) while automatic verification is on. Owned purchases stay in the owner-only
// file "BillingOwned.json" under the data root until consumed. Prices are yen texts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

struct BillingPurchase {
    std::string orderId, packageName, productId;
    std::int64_t purchaseTime = 0;
    std::string purchaseToken;
    std::string originalJson, signature;
};

struct BillingSku {
    std::string productId, price;
};

// The plugin's nine events; each may be empty.
struct BillingEvents {
    std::function<void()> billingSupported;
    std::function<void(const std::string&)> billingNotSupported;
    std::function<void(const std::vector<BillingPurchase>&, const std::vector<BillingSku>&)> queryInventorySucceeded;
    std::function<void(const std::string&)> queryInventoryFailed;
    std::function<void(const std::string&, const std::string&)> purchaseCompleteAwaitingVerification;
    std::function<void(const BillingPurchase&)> purchaseSucceeded;
    std::function<void(const std::string&, int)> purchaseFailed;
    std::function<void(const BillingPurchase&)> consumePurchaseSucceeded;
    std::function<void(const std::string&)> consumePurchaseFailed;
};

class BillingPlugin {
public:
    // Subscribes (replaces) the events; Unsubscribe clears them.
    static void Subscribe(BillingEvents events);
    static void Unsubscribe();
    static void Init(const std::string& base64PublicKey);
    static void EnableLogging(bool on);
    static void SetAutoVerifySignatures(bool on);
    static void QueryInventory(const std::vector<std::string>& productIds);
    static void PurchaseProduct(const std::string& productId);
    static void ConsumeProduct(const std::string& productId);
    static void UnbindService();

    // Yen price text of a product by its store id ("¥120"); "" for an unknown product.
    static std::string PriceText(const std::string& productId);
    static std::string OwnedFile();
    // Everything in memory back to program start (the file stays), for tests.
    static void Reset();
    // Makes a key pair: the PEM private key and the base64 DER public key (tests; nothing ships one).
    static std::pair<std::string, std::string> MakeKeyPair();
    // Consumes fail from now on (tests: a consume lost to a dead connection).
    static void SetFailConsumes(bool fail);
};

} // namespace Platform
