#pragma once
// Who hears the outcome of the purchase client's work; every call comes on the main loop.
#include <string>

#include "device/PurchaseJson.h"
#include "platform/Store.h"

namespace VQ::Purchase {

class IPurchaseListener {
public:
    virtual ~IPurchaseListener() = default;
    // The catalogue has arrived and the store is ready.
    virtual void OnInitializeSeccess(const ProductJson& json) = 0;
    virtual void OnInitializeFailed(const std::string& error) = 0;
    // The purchase server accepted a receipt. The purchase is confirmed with the store only after
    // this returns; throwing leaves it open, to be delivered again.
    virtual void OnPurchaseSeccess(const PurchaseJson& purchaseJson) = 0;
    virtual void OnPurchaseFailed(const std::string& error) = 0;
    virtual void OnRegisterPurchaseDeferred(const Platform::StoreProductPtr& product) = 0;
    virtual void OnRestoreTransactionsSuccess(bool result) = 0;
    virtual void OnRestoreTransactionsFailed(const std::string& error) = 0;
    // Whether a purchase of this store product can be granted. One that cannot is not sold, and
    // a delivered purchase of it stays open with the store, unconfirmed, until it can.
    virtual bool CanGrant(const std::string& productId) const {
        (void)productId;
        return true;
    }
};

} // namespace VQ::Purchase
