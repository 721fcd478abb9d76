/*
 * Runs in-app purchases from catalogue download to confirmation with the store. Initialize fetches
 * the product list, registers it with the store and, once the store is ready, retries open
 * purchases. Purchase and the store's own deliveries meet in OnInitializedProcessPurchase, which
 * posts the receipt; the server's answer then grants and confirms the purchase or leaves it open.
 * IsLoading and _jsonController mark the attempt in progress, and CleanUp must release both before
 * VerifyNext can take the next queued transaction. Listener, catalogue and open list are static,
 * so they are shared by the callbacks of the component.
 */
#include "device/PurchaseManager.h"

#include <exception>

#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Url.h"
#include "online/UserManager.h"
#include "platform/Engine.h"
#include "platform/Locale.h"

namespace VQ::Purchase {
namespace {

using Platform::StoreProductPtr;

// Runs a listener call; what it throws is logged here, so it never reaches the engine.
template <class F>
void Guarded(const char* what, F&& f) {
    // The second handler matters because a listener may throw something not derived from
    // std::exception, which has no what() to log.
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PurchaseManager: ") + what + " : " + e.what());
    } catch (...) {
        Debug::LogError(std::string("PurchaseManager: ") + what + " failed");
    }
}

} // namespace

// A tracked listener counts as gone when its life token has expired or is marked not alive, and
// callers then get null. An untracked one is returned as stored, so its owner must keep it valid
// until another Initialize or Reset replaces it.
IPurchaseListener* PurchaseListenerRef::Get() const {
    if (tracked && life.expired()) return nullptr;
    if (tracked) {
        auto l = life.lock();
        if (!l || !l->alive) return nullptr;
    }
    return listener;
}

PurchaseManager* PurchaseManager::Instance() {
    // An object already being destroyed is passed over and a new one made, since callbacks bound
    // to it would soon find nothing. Without an engine the result is null, so callers must check
    // it.
    if (PurchaseManager* p = _purchaseManager.Get(); p && !p->gameObject()->IsDestroying()) return p;
    if (!Platform::Engine::Exists()) return nullptr;
    Platform::GameObject* o = Platform::GameObject::Create("PurchaseManager");
    Platform::Engine::DontDestroyOnLoad(o);
    _purchaseManager = o->AddComponent<PurchaseManager>();
    return _purchaseManager.Get();
}

bool PurchaseManager::HasNetworkConnection() { return Platform::Store::NetworkReachable(); }

void PurchaseManager::Reset() {
    IsInitialized = InitializeStatus::Idle;
    IsLoading = false;
    ProductId.clear();
    CurrenrtProduct.reset();
    CurrenrtProductDto.reset();
    StoreController.reset();
    _purchaseListener = {};
    _productJson.reset();
    _jsonController.reset();
    _purchasedProductList.clear();
    _verifyQueue.clear();
    _generateId.clear();
    // The object goes before the reference is cleared, because the reference is the way to reach
    // it. Clearing the store's listener last drops the callbacks that InitializeStore registered.
    if (PurchaseManager* p = _purchaseManager.Get()) Platform::Engine::Destroy(p->gameObject());
    _purchaseManager.Reset();
    Platform::Store::ClearListener();
}

// ---- initialisation ----

void PurchaseManager::Initialize(IPurchaseListener* purchaseListener, const std::string& generateId) {
    if (!HasNetworkConnection()) {
        if (auto* l = _purchaseListener.Get()) Guarded("OnInitializeFailed", [&] { l->OnInitializeFailed("通信ができません"); });
        return;
    }
    // Refused during an attempt, because the steps below replace the listener and clear the
    // current product, both of which the pending server answer still needs.
    if (IsLoading) {
        if (auto* l = _purchaseListener.Get())
            Guarded("OnInitializeFailed", [&] { l->OnInitializeFailed("他の課金処理が実行中です"); });
        return;
    }
    _generateId = generateId;
    _purchaseListener = {};
    _purchaseListener.listener = purchaseListener;
    // Only a listener that is also an engine object has a life token to watch; any other stays
    // untracked and Get() returns its plain pointer.
    if (auto* obj = dynamic_cast<Platform::Object*>(purchaseListener)) {
        _purchaseListener.life = obj->Life();
        _purchaseListener.tracked = true;
    }
    CurrenrtProduct.reset();
    CurrenrtProductDto.reset();
    if (!purchaseListener) {
        Debug::LogError("IPurchaseListenerが登録されていません");
        return;
    }
    _productJson.reset();
    // Both callbacks carry this number by value and compare it with the static counter when they
    // run. If one call gets 4 and a second gets 5 before the first answer arrives, the answer for
    // 4 finds 5 in the counter and is ignored.
    const int generation = ++initGeneration_;
    auto failed = [generation] {
        if (generation != initGeneration_) return;
        if (auto* l = _purchaseListener.Get())
            Guarded("OnInitializeFailed", [&] { l->OnInitializeFailed("商品リストの取得に失敗しまいした"); });
    };
    const std::string url = VQ::Url::Purchase("GetProductList");
    if (url.empty()) {
        // No purchase server configured: offline.
        Debug::LogWarning("PurchaseManager: no purchase server is configured");
        failed();
        return;
    }
    Json::JsonController<ProductJson>(
        url, [generation](const ProductJson& json) { OnGetProductListSuccess(json, generation); }, failed);
}

void PurchaseManager::Initialize(IPurchaseListener* purchaseListener) {
    Initialize(purchaseListener, VQ::User::UserManager::GenerateId());
}

void PurchaseManager::OnGetProductListSuccess(const ProductJson& json, int generation) {
    if (generation != initGeneration_) return;
    // Stored before the store starts: InitializeStore builds its definitions from it, and
    // OnInitialized later hands it to the listener.
    _productJson = json;
    InitializeStore(generation);
}

void PurchaseManager::InitializeStore(int generation) {
    std::vector<Platform::StoreProductDefinition> products;
    for (const auto& p : ProductParameter::ToProductParameter(_productJson ? _productJson->productList
                                                                            : std::vector<ProductDto>{}))
        products.push_back({p.Name, p.ProductType, p.IDs});
    // The callbacks hold a reference they resolve at call time, so one that arrives after the
    // component is destroyed finds null and does nothing.
    Platform::Ref<PurchaseManager> self = Instance();
    Platform::StoreListener listener;
    listener.onInitialized = [self, generation](std::shared_ptr<Platform::StoreController> c) {
        if (generation != initGeneration_) return;
        if (auto* p = self.Get()) p->OnInitialized(std::move(c));
    };
    listener.onInitializeFailed = [self, generation](Platform::StoreInitializationFailure f) {
        if (generation != initGeneration_) return;
        if (auto* p = self.Get()) p->OnInitializeFailed(f);
    };
    // Not tied to a generation, unlike the two callbacks above: a paid purchase matters whichever
    // initialisation registered the callback. With the component gone the answer is Pending, so
    // the store keeps the purchase open.
    listener.processPurchase = [self](const StoreProductPtr& e) {
        auto* p = self.Get();
        return p ? p->ProcessPurchase(e) : Platform::StoreProcessResult::Pending;
    };
    listener.onPurchaseFailed = [self](const StoreProductPtr& product, Platform::StorePurchaseFailure f) {
        if (auto* p = self.Get()) p->OnPurchaseFailed(product, f);
    };
    Platform::Store::Initialize(products, std::move(listener));
}

void PurchaseManager::OnInitialized(std::shared_ptr<Platform::StoreController> controller) {
    // Checked again because the connection may have dropped between the catalogue request and the
    // store's answer. Neither the controller nor the Complete status is set in that case.
    if (!HasNetworkConnection()) {
        OnInitializeFailed(Platform::StoreInitializationFailure::PurchasingUnavailable);
        return;
    }
    StoreController = std::move(controller);
    // Set before the listener is told, so that it can already call Purchase from inside its
    // callback. If the callback throws a standard exception the status returns to Idle, and
    // Purchase then refuses until a later initialisation succeeds.
    IsInitialized = InitializeStatus::Complete;
    IPurchaseListener* l = _purchaseListener.Get();
    if (!l) return;
    try {
        l->OnInitializeSeccess(_productJson ? *_productJson : ProductJson{});
    } catch (const std::exception& e) {
        IsInitialized = InitializeStatus::Idle;
        Debug::LogError(e.what());
        return;
    }
    // A verification that failed before (server down, time-out, bad reply) is tried again.
    StartVerifyRound();
}

bool PurchaseManager::Grantable(const std::string& productId) {
    IPurchaseListener* l = _purchaseListener.Get();
    return l && l->CanGrant(productId);
}

// Queues transaction ids and not list positions, because confirming a purchase removes it from the
// list while the round is still going on. A new round discards what was left of the previous one.
void PurchaseManager::StartVerifyRound() {
    _verifyQueue.clear();
    for (const auto& p : _purchasedProductList) _verifyQueue.push_back(p->transactionID);
    VerifyNext();
}

// Works through the queue one request at a time. With A and B queued, A is taken and posted, which
// leaves IsLoading set and ends the loop; the answer to A runs CleanUp and calls this again, and B
// goes out. The loop moves on by itself only when an entry is skipped or ends without a request.
void PurchaseManager::VerifyNext() {
    // Without the player's id no receipt goes out; the initialisation that brings it starts a round.
    while (!_verifyQueue.empty() && !IsLoading && !_jsonController && !_generateId.empty() &&
           IsInitialized == InitializeStatus::Complete) {
        const std::string transaction = _verifyQueue.front();
        // Taken out before the attempt starts. CheckReceipt can fail at once and re-enter this
        // method through OnPurchaseServerFailed; since each entry is used up first, that recursion
        // ends and no transaction is tried twice in a round.
        _verifyQueue.erase(_verifyQueue.begin());
        StoreProductPtr open;
        for (const auto& p : _purchasedProductList)
            if (p->transactionID == transaction) open = p;
        if (!open) continue;  // confirmed meanwhile
        // The row is needed because CheckReceipt sends its id to the server, while the match here
        // is made on productId, the identifier the store knows. If several rows match, the last
        // one wins.
        std::optional<ProductDto> dto;
        if (_productJson)
            for (const auto& row : _productJson->productList)
                if (row.productId == open->definition.id) dto = row;
        if (!dto) continue;  // not in this catalogue: stays open
        Debug::Log("PurchaseManager: the open purchase " + transaction + " of " + open->definition.id +
                   " is verified again");
        // Claims the single attempt slot, so a Purchase call made from a listener callback is
        // refused while this receipt is out.
        IsLoading = true;
        ProductId = open->definition.id;
        CurrenrtProductDto = dto;
        OnInitializedProcessPurchase(open);
    }
}

void PurchaseManager::OnInitializeFailed(Platform::StoreInitializationFailure reason) {
    IPurchaseListener* l = _purchaseListener.Get();
    if (!l) return;
    // One failure reaches the listener as two calls, a general message and then the reason, so it
    // must cope with both. They share a guard: if the first throws, the second is not made.
    Guarded("OnInitializeFailed", [&] {
        l->OnInitializeFailed("初期化処理に失敗しました");
        l->OnInitializeFailed(Platform::ToString(reason));
    });
}

// ---- purchases ----

void PurchaseManager::OnPurchaseFailed(const std::string& error) {
    Debug::LogError("PurchaseManager.OnPurchaseFailed(error:" + (error.empty() ? std::string("null") : error) + ")");
    if (auto* l = _purchaseListener.Get()) l->OnPurchaseFailed(error);
}

// The checks up to the grant test come before IsLoading is set, so a refused call leaves the state
// of a running attempt untouched. An exception from the listener ends the call and is logged by
// the guard.
void PurchaseManager::Purchase(const std::string& productId) {
    Guarded("Purchase", [&] {
        if (!HasNetworkConnection()) {
            OnPurchaseFailed("通信ができません");
            return;
        }
        if (IsInitialized != InitializeStatus::Complete) {
            OnPurchaseFailed("初期化処理が終わっていません");
            return;
        }
        if (IsLoading) {
            OnPurchaseFailed("他の課金処理が実行中です");
            return;
        }
        if (!Grantable(productId)) {
            // Sold only once the game can give what it costs: no money for nothing.
            Debug::LogError("PurchaseManager: " + productId + " cannot be granted yet; it is not sold");
            // Calls the listener directly, since the reason is already logged. The null check is
            // needed because Grantable is also false when there is no listener.
            if (auto* l = _purchaseListener.Get())
                l->OnPurchaseFailed("この商品はまだ購入できません");
            return;
        }
        IsLoading = true;
        CurrenrtProduct.reset();
        if (_productJson)
            for (const auto& row : _productJson->productList)
                if (row.productId == productId) CurrenrtProductDto = row;
        ProductId = productId;
        StoreProductPtr product = StoreController ? StoreController->WithID(ProductId) : nullptr;
        if (!product) {
            // Released before the report, so a listener that throws cannot leave the client
            // locked, and one that retries inside its callback is not refused as busy.
            IsLoading = false;
            OnPurchaseFailed("商品が存在しません");
            return;
        }
        // Looked up before InitiatePurchase, so the product is not bought a second time while an
        // earlier payment for it is still unconfirmed.
        if (StoreProductPtr pending = GetPurchasedProduct(product)) {
            // An open purchase of this product: its receipt goes to the server again.
            OnInitializedProcessPurchase(pending);
            return;
        }
        if (product->availableToPurchase) {
            // IsLoading stays set on return. The store's answer ends the attempt later, through
            // ProcessPurchase and the server's verdict or through OnPurchaseFailed.
            StoreController->InitiatePurchase(ProductId);
            return;
        }
        IsLoading = false;
        OnPurchaseFailed("商品が課金できる状態ではありません");
    });
}

// Every path returns Pending, so the return value does not close a purchase; that is left to
// Confirm after the server's verdict.
Platform::StoreProcessResult PurchaseManager::ProcessPurchase(const StoreProductPtr& purchase) {
    if (!purchase) return Platform::StoreProcessResult::Pending;
    if (!Grantable(purchase->definition.id)) {
        Debug::LogWarning("PurchaseManager: the purchase " + purchase->transactionID + " of " + purchase->definition.id +
                          " cannot be granted yet; it stays open");
        return Platform::StoreProcessResult::Pending;
    }
    // A catalogue row set by Purchase or VerifyNext means an attempt is under way, and the receipt
    // can go out now. Initialize clears the row, so purchases delivered while the store starts are
    // only listed, and the round begun in OnInitialized picks them up.
    if (CurrenrtProductDto) Guarded("ProcessPurchase", [&] { OnInitializedProcessPurchase(purchase); });
    else AddPurchasedProduct(purchase);
    // Open until the server's answer confirms it.
    return Platform::StoreProcessResult::Pending;
}

void PurchaseManager::OnInitializedProcessPurchase(const StoreProductPtr& product) {
    if (!product || !product->hasReceipt || product->receipt.empty()) {
        IsLoading = false;
        OnPurchaseFailed("有効な商品ではありません");
        return;
    }
    // Open until confirmed: kept for a later attempt whatever this one comes to.
    AddPurchasedProduct(product);
    // IsLoading is left alone here because it belongs to the request in flight, whose answer will
    // clear it. This purchase is already on the list and waits for a later round.
    if (_jsonController) {
        OnPurchaseFailed("通信中です");
        return;
    }
    // Asked here as well because VerifyNext arrives without having checked, and a purchase listed
    // earlier may not be grantable at this moment.
    if (!Grantable(product->definition.id)) {
        IsLoading = false;
        Debug::LogWarning("PurchaseManager: " + product->definition.id + " cannot be granted yet; the purchase stays open");
        return;
    }
    // Set before the receipt goes out, since Confirm reads it to know which purchase to close.
    CurrenrtProduct = product;
    CheckReceipt(product->receipt);
}

// Each early exit goes through OnPurchaseServerFailed, which frees the attempt and lets the queue
// continue; a bare return would leave IsLoading set and block later purchases.
void PurchaseManager::CheckReceipt(const std::string& receipt) {
    if (!CurrenrtProductDto) {
        OnPurchaseServerFailed();
        return;
    }
    const std::string url = VQ::Url::Purchase("Purchase");
    if (url.empty()) {
        Debug::LogWarning("PurchaseManager: no purchase server is configured");
        OnPurchaseServerFailed();
        return;
    }
    if (_generateId.empty()) {
        // A receipt is only ever judged for a known player; the purchase stays open.
        Debug::LogWarning("PurchaseManager: no user id yet; the receipt is not sent");
        OnPurchaseServerFailed();
        return;
    }
    // Holding the controller marks the request as in flight until CleanUp drops it. The form
    // alternates names and values; its "productId" is the catalogue row's id, not the store
    // identifier kept in ProductId.
    _jsonController = std::make_shared<Json::JsonController<PurchaseJson>>(
        url, [](const PurchaseJson& json) { OnPurchaseServerSeccess(json); }, [] { OnPurchaseServerFailed(); },
        Morva::FormPairs{"generateId", _generateId, "productId", CurrenrtProductDto->id, "language",
                         Platform::Locale::SystemLanguageName(), "receipt", receipt, "appVer",
                         Utility::VersionName(), "model", Utility::DeviceModel()});
}

// Must run before CleanUp, which clears CurrenrtProduct. Without a controller the store is not
// told, but the purchase still leaves the local list; with no current product nothing happens.
void PurchaseManager::Confirm() {
    if (StoreController && CurrenrtProduct) StoreController->ConfirmPendingPurchase(CurrenrtProduct);
    RemovePurchasedProduct(CurrenrtProduct);
}

void PurchaseManager::OnPurchaseServerSeccess(const PurchaseJson& purchaseJson) {
    try {
        IPurchaseListener* l = _purchaseListener.Get();
        if (!l) {
            OnPurchaseFailed("OnPurchaseServerSeccess(_purchaseListener : null)");
        } else {
            Debug::Log("OnPurchaseServerSeccess.StoreController.ConfirmPendingPurchase : " + ToString(purchaseJson.status));
            switch (purchaseJson.status) {
            case static_cast<int>(PurchaseStatus::Purchased):
            case static_cast<int>(PurchaseStatus::Tester):
                // The grant comes before the confirmation. If the listener throws, Confirm is
                // skipped, so the purchase stays on the list and open with the store, and a later
                // round can grant it.
                l->OnPurchaseSeccess(purchaseJson);
                Confirm();
                break;
            case static_cast<int>(PurchaseStatus::Canceled):
            case static_cast<int>(PurchaseStatus::Refunded):
            case static_cast<int>(PurchaseStatus::Consumed):
                // These verdicts are final: the listener hears a failure and nothing is granted,
                // yet the purchase is confirmed so that it is not sent again in every round.
                OnPurchaseFailed("OnPurchaseServerSeccess.PurchaseStatus : " + ToString(purchaseJson.status));
                Confirm();
                break;
            default:
                // Not judged: the purchase stays open with the store.
                OnPurchaseFailed("OnPurchaseServerSeccess.PurchaseStatus : " + ToString(-1));
                break;
            }
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("OnPurchaseServerSeccess error : ") + e.what());
        Guarded("OnPurchaseFailed", [&] { OnPurchaseFailed(std::string("OnPurchaseServerSeccess error : ") + e.what()); });
    }
    // Reached after success, refusal and a caught exception alike. The order counts: VerifyNext
    // does nothing while IsLoading or _jsonController is still set.
    CleanUp();
    VerifyNext();
}

// The purchase is not confirmed or removed from the list, so a failed request costs only this
// attempt and the receipt can be sent again.
void PurchaseManager::OnPurchaseServerFailed() {
    Debug::LogError("PurchaseManager.OnPurchaseServerFailed()");
    if (auto* l = _purchaseListener.Get())
        Guarded("OnPurchaseFailed", [&] { l->OnPurchaseFailed("サーバーでの処理が失敗しました"); });
    CleanUp();
    VerifyNext();
}

void PurchaseManager::CleanUp() {
    IsLoading = false;
    _jsonController.reset();
    CurrenrtProduct.reset();
    CurrenrtProductDto.reset();
    ProductId.clear();
}

// The listener gets two calls, a general message and then the product with the reason. Each has
// its own guard, so a throw in one stops neither the other nor the release of IsLoading below.
void PurchaseManager::OnPurchaseFailed(const StoreProductPtr& product, Platform::StorePurchaseFailure reason) {
    if (auto* l = _purchaseListener.Get())
        Guarded("OnPurchaseFailed", [&] { l->OnPurchaseFailed("課金処理が失敗しました"); });
    // The product, not its receipt: receipts stay out of the log.
    Guarded("OnPurchaseFailed", [&] {
        OnPurchaseFailed("Product:" + (product ? product->definition.id : std::string("null")) +
                         ", PurchaseFailureReason:" + Platform::ToString(reason));
    });
    IsLoading = false;
    VerifyNext();
}

// ---- the pending list ----

void PurchaseManager::AddPurchasedProduct(const StoreProductPtr& product) {
    // The store may deliver a transaction again and each retry passes through here, so the
    // transaction id keeps one entry per purchase. The product must not be null.
    for (const auto& p : _purchasedProductList)
        if (p->transactionID == product->transactionID) return;
    _purchasedProductList.push_back(product);
}

void PurchaseManager::RemovePurchasedProduct(const StoreProductPtr& product) {
    if (!product) return;
    for (auto it = _purchasedProductList.rbegin(); it != _purchasedProductList.rend(); ++it)
        if ((*it)->transactionID == product->transactionID) {
            // A reverse iterator's base() points one element past the one it refers to, hence the
            // step forward first. With three entries and a match at index 1, it.base() is index 2
            // and next(it).base() is index 1, the one to erase. The return follows at once because
            // erasing invalidates the iterators.
            _purchasedProductList.erase(std::next(it).base());
            return;
        }
}

// Compares the store-specific id and not the transaction id, because the caller holds a catalogue
// product and wants any open purchase of it. The entry added first wins; null means none is open.
StoreProductPtr PurchaseManager::GetPurchasedProduct(const StoreProductPtr& product) {
    for (const auto& p : _purchasedProductList)
        if (p->definition.storeSpecificId == product->definition.storeSpecificId) return p;
    return nullptr;
}

// ---- Apple platforms ----

void PurchaseManager::OnRegisterPurchaseDeferred(const StoreProductPtr& product) {
    // A null product is logged as an empty id and still passed on, so the listener has to accept
    // null.
    Debug::Log("OnRegisterPurchaseDeferred(Product product : " + (product ? product->definition.id : std::string()) + ")");
    if (auto* l = _purchaseListener.Get()) Guarded("OnRegisterPurchaseDeferred", [&] { l->OnRegisterPurchaseDeferred(product); });
}

void PurchaseManager::RestoreNonConsumableIOS() {
    // The desktop is no Apple platform.
    OnRestoreTransactionsFailed("iOS環境ではありません");
}

void PurchaseManager::OnRestoreTransactionsSuccess(bool result) {
    Debug::Log(std::string("OnRestoreTransactionsSuccess(bool ") + (result ? "True" : "False") + ")");
    if (auto* l = _purchaseListener.Get())
        Guarded("OnRestoreTransactionsSuccess", [&] { l->OnRestoreTransactionsSuccess(result); });
}

void PurchaseManager::OnRestoreTransactionsFailed(const std::string& error) {
    Debug::LogError("OnRestoreTransactionsFailed(string error : " + error + ")");
    if (auto* l = _purchaseListener.Get())
        Guarded("OnRestoreTransactionsFailed", [&] { l->OnRestoreTransactionsFailed(error); });
    IsLoading = false;
}

// ---- failure reports to the server ----

Json::JsonController<Json::JsonBase> PurchaseManager::InsertHistoryPurchaseFailed(const std::string& error) {
    return Json::JsonController<Json::JsonBase>(VQ::Url::Purchase("InsertHistoryPurchaseFailed"), nullptr, nullptr,
                                                Morva::FormPairs{"error", error});
}

Json::JsonController<Json::JsonBase> PurchaseManager::InsertHistoryPurchaseFailed(
    int status, int userId, int productId, const std::string& language, const std::string& store,
    const std::string& transactionId, const std::string& payload, const std::string& receipt,
    const std::string& appVer, const std::string& model, const std::string& error) {
    // Posts to the same endpoint as the short form, with the purchase's details as further name
    // and value pairs, and likewise without callbacks.
    return Json::JsonController<Json::JsonBase>(
        VQ::Url::Purchase("InsertHistoryPurchaseFailed"), nullptr, nullptr,
        Morva::FormPairs{"status", status, "userId", userId, "productId", productId, "language", language, "store",
                         store, "transactionId", transactionId, "payload", payload, "receipt", receipt, "appVer",
                         appVer, "model", model, "error", error});
}

} // namespace VQ::Purchase
