#pragma once
// The in-app purchase store, as a platform interface, and its desktop stand-in.
//
//   Platform::Store::Initialize({{"gems_1", StoreProductType::Consumable, "gems_1"}}, listener);
//   ... listener.onInitialized(controller) on a later frame ...
//   controller->InitiatePurchase("gems_1");   // the purchase dialog: buy, cancel or fail
//   ... listener.processPurchase(product) -> Pending ... later controller->ConfirmPendingPurchase(product);
//
// The stand-in shows its purchase dialog in the game's window; while it is open the game is paused
// (OnAppPause(true)), as leaving for a device's store screen would, and its answer resumes it. A bought purchase is written to
// "StorePending.json" under the data root (owner-only) before it is delivered, and stays there until
// it is confirmed, so an unconfirmed purchase is delivered again when the store is next initialised.
// Every answer reaches the listener on a later frame, on the main loop.
//
// Receipt text (what the purchase server receives unchanged), a JSON object:
//   {"Store": "VelloquinDesktopStore", "TransactionID": "<id>", "Payload": "<payload>", "Signature": "<hex>"}
// Payload is itself JSON text: {"productId", "transactionId", "purchaseToken", "purchaseTime"}.
// Signature is the lower-case hex HMAC-SHA256 of the payload text under the setting
// "store.receiptKey"; with no key set the store reports itself unavailable.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class StoreInitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class StorePurchaseFailure {
    PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
    UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown
};
// What the listener makes of a delivered purchase: done with it, or keep it open until confirmed.
enum class StoreProcessResult { Complete, Pending };
enum class StoreDialogAnswer { Buy, Cancel, Fail };

const char* ToString(StoreInitializationFailure f);
const char* ToString(StorePurchaseFailure f);

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    std::string storeSpecificId;
};

// A product of the initialised store; a delivered purchase is a copy that carries its receipt.
struct StoreProduct {
    StoreProductDefinition definition;
    bool availableToPurchase = true;
    bool hasReceipt = false;
    std::string receipt;
    std::string transactionID;
};
using StoreProductPtr = std::shared_ptr<StoreProduct>;

class StoreController {
public:
    // The catalogue product with this id, or null.
    StoreProductPtr WithID(const std::string& id) const;
    std::vector<StoreProductPtr> All() const;
    // Opens the purchase dialog; the outcome comes through processPurchase or onPurchaseFailed.
    void InitiatePurchase(const std::string& id);
    // Closes a delivered purchase for good.
    void ConfirmPendingPurchase(const StoreProductPtr& product);
};

// The listener's calls; each may be empty. A callback that outlives its owner must be cleared
// (Store::ClearListener) when the owner ends.
struct StoreListener {
    std::function<void(std::shared_ptr<StoreController>)> onInitialized;
    std::function<void(StoreInitializationFailure)> onInitializeFailed;
    std::function<StoreProcessResult(const StoreProductPtr&)> processPurchase;
    std::function<void(const StoreProductPtr&, StorePurchaseFailure)> onPurchaseFailed;
};

class Store {
public:
    // Starts (or restarts) the store with these products; the listener replaces any earlier one.
    static void Initialize(const std::vector<StoreProductDefinition>& products, StoreListener listener);
    static void ClearListener();
    // Opens the purchase dialog for another purchase path (the older billing plugin's stand-in),
    // which hears the answer instead of the store; false while a dialog is open.
    static bool AskPurchase(const std::string& productId, std::function<void(StoreDialogAnswer)> answer);
    static bool IsInitialized();

    // Whether the device reports any network reachability. The desktop always does, unless a
    // test says otherwise.
    static bool NetworkReachable();
    static void SetNetworkReachable(bool reachable);

    // The file of unconfirmed purchases.
    static std::string PendingFile();

    // ---- for tests and the headless game ----
    // Answers for the next dialogs, used in order; each applies one frame after its dialog opened.
    static void ScriptAnswers(std::vector<StoreDialogAnswer> answers);
    static bool DialogOpen();
    static std::string DialogProduct();
    // Answers the open dialog now (what its buttons do); false when none is open.
    static bool AnswerDialog(StoreDialogAnswer answer);
    // Products reported as not available to purchase from the next initialisation on.
    static void SetUnavailable(const std::string& id, bool unavailable);
    // Ignores confirmations, as if the program ended before they reached the store.
    static void SetDropConfirms(bool drop);
    // Transaction ids of the purchases waiting in the file.
    static std::vector<std::string> PendingTransactions();
    // Forgets everything held in memory (catalogue, listener, queued answers, dialog, test
    // settings), as a new start of the program would; the file stays.
    static void Reset();

    // Lower-case hex HMAC-SHA256 of `text` under `key`.
    static std::string Sign(const std::string& key, const std::string& text);
};

} // namespace Platform
