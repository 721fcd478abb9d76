/*
 * Runs a desktop app store in one process-wide state: purchases pass through an on-screen dialog,
 * get a signed receipt and are reported to a listener. Initialize comes first and builds the
 * catalogue; InitiatePurchase then opens the dialog, and AnswerDialog, reached from a button or a
 * scripted answer, leads to Buy or Fail. Buy writes the purchase to a file before queuing its
 * delivery, and the record stays there until the listener answers Complete or
 * ConfirmPendingPurchase removes it. Results reach the listener through a queue drained once a
 * frame, not from inside the call that caused them.
 */
#include "platform/Store.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace Platform {
namespace {

constexpr const char* kStoreName = "VelloquinDesktopStore";
// Name of the setting that holds the signing key. While the setting is empty, Initialize reports
// failure and Buy makes no purchase.
constexpr const char* kKeySetting = "store.receiptKey";
// Base of the dialog's layers: tint and tap blocker at 9000, panel at 9001, texts and button faces
// at 9002, button labels at 9003.
constexpr int kDialogDepth = 9000;

// One unconfirmed purchase as kept on disk. The receipt is stored as finished text, so a repeated
// delivery carries the same payload and signature as the first.
struct PendingRecord {
    std::string productId;
    std::string transactionId;
    std::string receipt;
};

// A queued callback and the frame in which it was queued; Pump runs it only in a later frame.
struct Event {
    long long frame = 0;
    std::function<void()> run;
};

struct State {
    bool initialized = false;
    std::vector<StoreProductPtr> catalogue;
    StoreListener listener;
    std::deque<Event> events;
    // Only stored and handed back by NetworkReachable; the purchase steps here do not consult it.
    bool reachable = true;
    // Answers waiting to be given in place of button presses, taken from the front.
    std::deque<StoreDialogAnswer> script;
    // Product ids to mark as not purchasable; read while Initialize builds the catalogue.
    std::set<std::string> unavailable;
    bool dropConfirms = false;
    bool dialogOpen = false;
    std::string dialogProduct;
    // Frame in which the dialog opened; a scripted answer waits until this frame has passed.
    long long dialogFrame = 0;
    Ref<GameObject> dialog;
    Ref<GameObject> pump;
    // The dialog stands for the store's own screen: the game underneath is paused meanwhile.
    bool pausedGame = false;
    // Set when another purchase path asked the dialog (Store::AskPurchase): it hears the answer.
    std::function<void(StoreDialogAnswer)> asker;
};

// The state is built on first use and stays at one address, so a reference taken from here remains
// valid across Store::Reset, which assigns over it.
State& S() {
    static State s;
    return s;
}

// Without an engine the frame is 0, so queued events stay queued: 0 < 0 is false in Pump.
long long FrameNow() { return Engine::Exists() ? Engine::Current().Frame() : 0; }

void Pump();

// Runs the store's queued answers once a frame; lives on a hidden persistent object.
class StorePump : public Behaviour {
public:
    void OnFrame() override { Pump(); }
};

// Called wherever something may need the pump, and does nothing if one is held. Without an engine
// no pump is made, so events wait in the queue until a later call finds an engine.
void EnsurePump() {
    if (S().pump.Get() || !Engine::Exists()) return;
    GameObject* o = GameObject::Create("StoreStandIn");
    o->AddComponent<StorePump>();
    Engine::DontDestroyOnLoad(o);
    S().pump = o;
}

// Queued for a later frame, as a device's store answers.
void Later(std::function<void()> run) {
    EnsurePump();
    S().events.push_back({FrameNow(), std::move(run)});
}

// Two lowercase digits per byte, high half first: 0xA7 gives digits[10] and digits[7], so "a7".
std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), static_cast<int>(buf.size())) != 1) {
        // Ids only need to be unique here; the clock and a counter keep them so.
        static unsigned long long counter = 0;
        const auto t = std::chrono::steady_clock::now().time_since_epoch().count();
        for (size_t i = 0; i < bytes; ++i) buf[i] = static_cast<unsigned char>((t >> (8 * (i % 8))) ^ (counter + i));
        ++counter;
    }
    return Hex(buf.data(), buf.size());
}

// ---- the file of unconfirmed purchases ----

std::vector<PendingRecord> ReadPending() {
    const std::string path = Store::PendingFile();
    auto text = FileSystem::ReadFile(path);
    if (!text) return {};
    // With exceptions turned off, bad JSON comes back as a discarded value, which the damage check
    // below tests first.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    std::vector<PendingRecord> out;
    bool damaged = j.is_discarded() || !j.is_object() || !j.contains("purchases") || !j["purchases"].is_array();
    if (!damaged) {
        for (const auto& e : j["purchases"]) {
            // A missing key yields the null default, which is not a string, so the get calls below
            // only meet strings.
            if (!e.is_object() || !e.value("productId", nlohmann::json()).is_string() ||
                !e.value("transactionId", nlohmann::json()).is_string() ||
                !e.value("receipt", nlohmann::json()).is_string()) {
                damaged = true;
                break;
            }
            out.push_back({e["productId"].get<std::string>(), e["transactionId"].get<std::string>(),
                           e["receipt"].get<std::string>()});
        }
    }
    if (damaged) {
        const std::string aside = FileSystem::KeepAside(path);
        Log::Error("store: the file of unconfirmed purchases is damaged; kept aside as " +
                   (aside.empty() ? std::string("(could not move it)") : aside));
        return {};
    }
    return out;
}

// Replaces the whole file with the given list, so a caller must pass the records it wants to keep
// as well as the new ones.
bool WritePending(const std::vector<PendingRecord>& records) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : records)
        list.push_back({{"productId", r.productId}, {"transactionId", r.transactionId}, {"receipt", r.receipt}});
    nlohmann::json j = {{"purchases", list}};
    if (!FileSystem::WriteFileAtomic(Store::PendingFile(), j.dump(2), true)) {
        Log::Error("store: cannot write " + Store::PendingFile());
        return false;
    }
    return true;
}

// Reads the file afresh, drops the record with this id and writes the rest back. False means that
// the id was not there or that the write failed.
bool RemovePending(const std::string& transactionId) {
    auto records = ReadPending();
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const PendingRecord& r) { return r.transactionId == transactionId; });
    if (it == records.end()) return false;
    records.erase(it);
    return WritePending(records);
}

// Null when the id is not in the catalogue, which is also the case for every id before Initialize
// has done its work.
StoreProductPtr CatalogueProduct(const std::string& id) {
    for (const auto& p : S().catalogue)
        if (p->definition.id == id) return p;
    return nullptr;
}

// Puts the purchase on a copy, so the shared catalogue entry stays free of receipt and transaction
// id and two purchases of one product cannot overwrite each other.
StoreProductPtr Delivered(const StoreProductPtr& product, const PendingRecord& r) {
    auto copy = std::make_shared<StoreProduct>(*product);
    copy->hasReceipt = true;
    copy->receipt = r.receipt;
    copy->transactionID = r.transactionId;
    return copy;
}

// Hands a purchase to the listener; a Complete answer closes it at once.
void Deliver(const StoreProductPtr& purchase) {
    auto& l = S().listener;
    // With no listener the record stays in the file, and the next successful Initialize delivers
    // it again.
    if (!l.processPurchase) return;
    if (l.processPurchase(purchase) == StoreProcessResult::Complete) {
        RemovePending(purchase->transactionID);
        Log::Message("store: purchase " + purchase->transactionID + " completed by the listener");
    }
}

// Queues the failure rather than calling the listener now, so a caller of InitiatePurchase never
// gets the callback before its own call returns. The listener is looked up when the event runs, so
// one cleared or replaced meanwhile is not called. The product may be null, for an id outside the
// catalogue.
void Fail(const StoreProductPtr& product, StorePurchaseFailure why) {
    Later([product, why] {
        if (S().listener.onPurchaseFailed) S().listener.onPurchaseFailed(product, why);
    });
}

// ---- the purchase dialog ----

void CloseDialog() {
    S().dialogOpen = false;
    S().dialogProduct.clear();
    if (GameObject* d = S().dialog.Get()) {
        d->SetActive(false);
        Engine::Destroy(d);
    }
    S().dialog.Reset();
}

void AddButton(GameObject* parent, const std::string& name, const std::string& text, Color color, Vector3 pos,
               StoreDialogAnswer answer) {
    Sprite* face = AddWidget<Sprite>(parent, name, 100, 46, kDialogDepth + 2, pos);
    face->color = color;
    Label* label = AddWidget<Label>(face->gameObject(), "Label", 100, 46, kDialogDepth + 3, {});
    label->text = text;
    label->fontSize = 18;
    // The button takes taps through its own collider, two layers above the one that blocks the
    // rest of the screen.
    auto* col = face->gameObject()->AddComponent<Collider>();
    col->depth = kDialogDepth + 2;
    auto* button = face->gameObject()->AddComponent<Button>();
    // A press takes the same route as a scripted answer, so both behave alike from here on.
    button->onClick = [answer] { Store::AnswerDialog(answer); };
}

// Callers must have checked that no dialog is open. Without an engine only the state is set:
// nothing is drawn or paused, and AnswerDialog can still settle the purchase.
void OpenDialog(const std::string& productId) {
    S().dialogOpen = true;
    S().dialogProduct = productId;
    S().dialogFrame = FrameNow();
    EnsurePump();
    if (!Engine::Exists()) return;
    // As leaving the app for the store's screen: the scene pauses (and saves); the dialog and
    // the store's pump still run.
    S().pausedGame = true;
    Engine::Current().Pause(true);
    GameObject* root = CreateUIRoot("StorePurchaseDialog");
    Engine::DontDestroyOnLoad(root);
    S().dialog = root;
    auto* dim = root->AddComponent<ScreenTint>();
    dim->color = {0, 0, 0, 0.55f};
    dim->depth = kDialogDepth;
    // Swallows taps meant for the game underneath.
    auto* blocker = root->AddComponent<Collider>();
    blocker->size = {Engine::DesignWidth, Engine::DesignHeight};
    blocker->depth = kDialogDepth;
    Sprite* panel = AddWidget<Sprite>(root, "Panel", 375, 258, kDialogDepth + 1, {0, 0, 0});
    panel->color = {0.96f, 0.96f, 0.98f, 1};
    Label* title = AddWidget<Label>(root, "Title", 358, 38, kDialogDepth + 2, {0, 88, 0});
    title->text = "[303040]Desktop store (stand-in)[-]";
    title->fontSize = 20;
    Label* product = AddWidget<Label>(root, "Product", 358, 38, kDialogDepth + 2, {0, 38, 0});
    product->text = "[303040]" + productId + "[-]";
    product->fontSize = 17;
    AddButton(root, "Buy", "Buy", {0.25f, 0.65f, 0.35f, 1}, {-117, -62, 0}, StoreDialogAnswer::Buy);
    AddButton(root, "Cancel", "Cancel", {0.55f, 0.55f, 0.6f, 1}, {0, -62, 0}, StoreDialogAnswer::Cancel);
    AddButton(root, "Fail", "Fail", {0.8f, 0.3f, 0.3f, 1}, {117, -62, 0}, StoreDialogAnswer::Fail);
}

// Makes the purchase after the dialog was answered with Buy: builds the signed receipt, records
// it, then queues the delivery. If the record cannot be written, nothing is delivered and the
// listener hears Unknown instead.
void Buy(const std::string& productId) {
    StoreProductPtr product = CatalogueProduct(productId);
    const std::string key = Config::GetString(kKeySetting);
    if (!product || key.empty()) {
        Fail(product, StorePurchaseFailure::PurchasingUnavailable);
        return;
    }
    PendingRecord r;
    r.productId = productId;
    // Ten random bytes become 20 hex digits, so an id is 23 characters long with its prefix.
    r.transactionId = "DS-" + RandomHex(10);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::Now().time_since_epoch()).count();
    // Serialised once, and this exact text is both signed and embedded in the receipt as a string.
    // A check of the signature must use that string as it stands, since parsing and writing it
    // again could change its bytes.
    const std::string payload = nlohmann::json{{"productId", productId},
                                               {"transactionId", r.transactionId},
                                               {"purchaseToken", RandomHex(16)},
                                               {"purchaseTime", ms}}
                                    .dump();
    r.receipt = nlohmann::json{{"Store", kStoreName},
                               {"TransactionID", r.transactionId},
                               {"Payload", payload},
                               {"Signature", Store::Sign(key, payload)}}
                    .dump();
    // Written down before anyone hears of it: a purchase is never lost to a crash.
    auto records = ReadPending();
    records.push_back(r);
    if (!WritePending(records)) {
        Fail(product, StorePurchaseFailure::Unknown);
        return;
    }
    Log::Message("store: purchase " + r.transactionId + " of " + productId + " made; waiting for its confirmation");
    StoreProductPtr purchase = Delivered(product, r);
    Later([purchase] { Deliver(purchase); });
}

// Runs the events of earlier frames, then gives at most one scripted answer. An event queued in
// frame 41 is left alone by a pump in frame 41, as 41 < 41 is false, and runs in frame 42.
void Pump() {
    auto& s = S();
    const long long now = FrameNow();
    // Due events leave the queue before any of them runs, because a callback may queue new ones or
    // reset the store. What they add carries the current frame and so waits for the next.
    std::vector<Event> due;
    while (!s.events.empty() && s.events.front().frame < now) {
        due.push_back(std::move(s.events.front()));
        s.events.pop_front();
    }
    for (auto& e : due) e.run();
    // The dialog stays open past the frame it opened in, so even a scripted purchase shows it for
    // a moment.
    if (s.dialogOpen && !s.script.empty() && now > s.dialogFrame) {
        const StoreDialogAnswer a = s.script.front();
        s.script.pop_front();
        Store::AnswerDialog(a);
    }
}

} // namespace

const char* ToString(StoreInitializationFailure f) {
    switch (f) {
    case StoreInitializationFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StoreInitializationFailure::NoProductsAvailable: return "NoProductsAvailable";
    case StoreInitializationFailure::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enumeration.
    return "Unknown";
}

const char* ToString(StorePurchaseFailure f) {
    switch (f) {
    case StorePurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
    case StorePurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
    case StorePurchaseFailure::ProductUnavailable: return "ProductUnavailable";
    case StorePurchaseFailure::SignatureInvalid: return "SignatureInvalid";
    case StorePurchaseFailure::UserCancelled: return "UserCancelled";
    case StorePurchaseFailure::PaymentDeclined: return "PaymentDeclined";
    case StorePurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
    case StorePurchaseFailure::Unknown: return "Unknown";
    }
    return "Unknown";
}

StoreProductPtr StoreController::WithID(const std::string& id) const { return CatalogueProduct(id); }

// The list is a copy, but its entries are shared with the catalogue.
std::vector<StoreProductPtr> StoreController::All() const { return S().catalogue; }

// Refusals are tested in this order: store not initialised, dialog already open, product unknown
// or not for sale, earlier purchase still open. Each one goes through Fail; when none applies, the
// outcome depends on the answer to the dialog.
void StoreController::InitiatePurchase(const std::string& id) {
    auto& s = S();
    StoreProductPtr product = CatalogueProduct(id);
    if (!s.initialized) {
        Fail(product, StorePurchaseFailure::PurchasingUnavailable);
        return;
    }
    if (s.dialogOpen) {
        Fail(product, StorePurchaseFailure::ExistingPurchasePending);
        return;
    }
    if (!product || !product->availableToPurchase) {
        Fail(product, StorePurchaseFailure::ProductUnavailable);
        return;
    }
    // A consumable that was bought and not yet confirmed cannot be bought again.
    for (const auto& r : ReadPending())
        if (r.productId == id) {
            Fail(product, StorePurchaseFailure::ExistingPurchasePending);
            return;
        }
    Log::Message("store: purchase dialog for " + id);
    OpenDialog(id);
}

// Needs the product object handed to processPurchase: that copy carries the transaction id, while
// entries taken from the catalogue are not given one.
void StoreController::ConfirmPendingPurchase(const StoreProductPtr& product) {
    if (!product || product->transactionID.empty()) {
        Log::Warning("store: nothing to confirm");
        return;
    }
    // The record stays in the file, so the purchase keeps blocking a new one of that product and
    // is delivered again by the next Initialize.
    if (S().dropConfirms) {
        Log::Message("store: confirmation of " + product->transactionID + " dropped");
        return;
    }
    if (RemovePending(product->transactionID)) Log::Message("store: purchase " + product->transactionID + " confirmed");
    else Log::Warning("store: no open purchase " + product->transactionID + " to confirm");
}

// The listener is replaced at once, but the catalogue and the result follow in a later frame. The
// product list is captured by value because the caller's may be gone by then.
void Store::Initialize(const std::vector<StoreProductDefinition>& products, StoreListener listener) {
    S().listener = std::move(listener);
    static bool told = false;
    if (!told) Log::Message("store: the store is a desktop stand-in");
    told = true;
    Later([products] {
        auto& s = S();
        if (Config::GetString(kKeySetting).empty()) {
            Log::Error(std::string("store: no receipt key is set (") + kKeySetting + "); purchasing is unavailable");
            if (s.listener.onInitializeFailed) s.listener.onInitializeFailed(StoreInitializationFailure::PurchasingUnavailable);
            return;
        }
        if (products.empty()) {
            if (s.listener.onInitializeFailed) s.listener.onInitializeFailed(StoreInitializationFailure::NoProductsAvailable);
            return;
        }
        s.catalogue.clear();
        for (const auto& d : products) {
            // The first definition of an id wins; later duplicates are skipped.
            if (CatalogueProduct(d.id)) continue;
            auto p = std::make_shared<StoreProduct>();
            p->definition = d;
            // Fixed at this point: a later SetUnavailable shows only after another Initialize.
            p->availableToPurchase = s.unavailable.count(d.id) == 0;
            s.catalogue.push_back(p);
        }
        s.initialized = true;
        Log::Message("store: initialised with " + std::to_string(s.catalogue.size()) + " products");
        // Every purchase still open is delivered again, before anyone can start a new one.
        for (const auto& r : ReadPending()) {
            StoreProductPtr product = CatalogueProduct(r.productId);
            // A purchase whose product is no longer in the list stays in the file, to be delivered
            // once the product is listed again.
            if (!product) continue;
            Log::Message("store: delivering the open purchase " + r.transactionId + " again");
            Deliver(Delivered(product, r));
        }
        // Comes after the repeated deliveries, so the listener must be able to process a purchase
        // before it has received its controller.
        if (s.listener.onInitialized) s.listener.onInitialized(std::make_shared<StoreController>());
    });
}

// Queued events look the listener up when they run, so those still waiting find no callbacks and
// pass silently.
void Store::ClearListener() { S().listener = {}; }

// Borrows only the dialog: no catalogue lookup, pending record or listener is involved when the
// caller supplies an answer function. Returns false, without touching the earlier asker, while
// another dialog is open.
bool Store::AskPurchase(const std::string& productId, std::function<void(StoreDialogAnswer)> answer) {
    if (S().dialogOpen) return false;
    S().asker = std::move(answer);
    Log::Message("store: purchase dialog for " + productId);
    OpenDialog(productId);
    return true;
}

bool Store::IsInitialized() { return S().initialized; }

bool Store::NetworkReachable() { return S().reachable; }

void Store::SetNetworkReachable(bool reachable) { S().reachable = reachable; }

std::string Store::PendingFile() { return FileSystem::Join(FileSystem::DataRoot(), "StorePending.json"); }

// Replaces any answers not yet used. They are kept until a dialog opens, so they may be set before
// the purchase starts.
void Store::ScriptAnswers(std::vector<StoreDialogAnswer> answers) {
    S().script.assign(answers.begin(), answers.end());
    EnsurePump();
}

bool Store::DialogOpen() { return S().dialogOpen; }

std::string Store::DialogProduct() { return S().dialogProduct; }

// Settles the open dialog and returns false if there is none. An asker from AskPurchase is called
// directly and ends the matter; otherwise the answer becomes a purchase or a queued failure.
bool Store::AnswerDialog(StoreDialogAnswer answer) {
    auto& s = S();
    if (!s.dialogOpen) return false;
    // Copied because CloseDialog empties the stored id.
    const std::string productId = s.dialogProduct;
    CloseDialog();
    // The game resumes before the answer is acted on, so an asker runs with this pause already
    // lifted.
    if (s.pausedGame) {
        s.pausedGame = false;
        if (Engine::Exists()) Engine::Current().Pause(false);
    }
    if (auto asker = std::move(s.asker)) {
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        // This happens before the call because the asker may open another dialog and set a new
        // asker.
        s.asker = nullptr;
        asker(answer);
        return true;
    }
    switch (answer) {
    case StoreDialogAnswer::Buy: Buy(productId); break;
    case StoreDialogAnswer::Cancel:
        Log::Message("store: purchase of " + productId + " cancelled");
        Fail(CatalogueProduct(productId), StorePurchaseFailure::UserCancelled);
        break;
    case StoreDialogAnswer::Fail:
        Log::Message("store: purchase of " + productId + " declined");
        Fail(CatalogueProduct(productId), StorePurchaseFailure::PaymentDeclined);
        break;
    }
    return true;
}

void Store::SetUnavailable(const std::string& id, bool unavailable) {
    if (unavailable) S().unavailable.insert(id);
    else S().unavailable.erase(id);
}

void Store::SetDropConfirms(bool drop) { S().dropConfirms = drop; }

std::vector<std::string> Store::PendingTransactions() {
    std::vector<std::string> out;
    for (const auto& r : ReadPending()) out.push_back(r.transactionId);
    return out;
}

// Drops the listener, catalogue, queued events and test settings. The file of unconfirmed
// purchases is left alone, so they are delivered again after the next Initialize.
void Store::Reset() {
    // The dialog and the pump must go first, since the assignment below discards the references to
    // them.
    CloseDialog();
    if (GameObject* p = S().pump.Get()) Engine::Destroy(p);
    S() = State{};
}

// HMAC-SHA256 of the text as lowercase hex: 32 bytes give 64 characters. The result is empty if
// the computation fails.
std::string Store::Sign(const std::string& key, const std::string& text) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), mac, &len))
        return "";
    return Hex(mac, len);
}

} // namespace Platform
