/*
 * Runs an in-app billing service inside the process: it sells products from a fixed price table,
 * signs purchases with a key from the settings and keeps them in a JSON file until they are
 * consumed. Init must be given a readable public key before queries and purchases work. A purchase
 * goes from the store dialog's answer to Bought, which signs, optionally verifies and writes it.
 * Results are not returned but queued through Later, and a pump object calls the subscriber's
 * callbacks on a following frame. Subscribers, switches and queue share one state object, while
 * the owned purchases are read from disk when needed.
 */
#include "platform/BillingPlugin.h"

#include <chrono>
#include <deque>
#include <memory>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/Crypto.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Store.h"

namespace Platform {
namespace {

constexpr const char* kPrivateKeySetting = "billing.privateKey";
constexpr const char* kPackageSetting = "billing.packageName";
constexpr const char* kDefaultPackage = "com.brindletoft.velloquin";

struct Event {
    // The frame in which the event was queued; it runs in a later one.
    long long frame;
    std::function<void()> run;
};

// Everything the plugin remembers between calls, apart from the owned file. Reset assigns a fresh
// State, so the defaults here are also the state after a reset.
struct State {
    BillingEvents events;
    std::string publicKey;
    bool started = false;
    bool logging = false;
    bool autoVerify = false;
    bool failConsumes = false;
    std::deque<Event> queue;
    Ref<GameObject> pump;
};

State& S() {
    static State s;
    return s;
}

// Without an engine the frame is 0, so such events become due as soon as a pump runs in a frame
// above 0.
long long FrameNow() { return Engine::Exists() ? Engine::Current().Frame() : 0; }

class BillingPump : public Behaviour {
public:
    void OnFrame() override {
        const long long now = FrameNow();
        std::vector<Event> due;
        // Strictly earlier frames: an event queued in frame 10 runs in 11 at the earliest, so a
        // caller never gets its answer inside its own call. Entries are appended with the current
        // frame, so looking at the front is enough.
        while (!S().queue.empty() && S().queue.front().frame < now) {
            due.push_back(std::move(S().queue.front()));
            S().queue.pop_front();
        }
        // Run from a local list after the queue has been trimmed, because a callback may call back
        // into the plugin. What it queues carries this frame's number and waits for the next; even
        // a Reset inside it does not disturb this loop.
        for (auto& e : due) e.run();
    }
};

void Later(std::function<void()> run) {
    // The pump is made on first need. Without an engine the event is just stored, and a later call
    // made with an engine creates the pump that delivers the older events as well.
    if (!S().pump.Get() && Engine::Exists()) {
        GameObject* o = GameObject::Create("BillingPluginStandIn");
        o->AddComponent<BillingPump>();
        Engine::DontDestroyOnLoad(o);
        S().pump = o;
    }
    S().queue.push_back({FrameNow(), std::move(run)});
}

void Note(const std::string& line) {
    if (S().logging) Log::Message("billing plugin: " + line);
}

std::string RandomHex(size_t n) {
    std::vector<unsigned char> b(n);
    if (RAND_bytes(b.data(), static_cast<int>(n)) != 1)
        for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(std::chrono::steady_clock::now().time_since_epoch().count() >> (i % 8));
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : b) {
        // High half first, two characters per byte: 0xA7 becomes "a7", so the result has 2n
        // characters.
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// Null when the setting is empty or does not parse as PEM; Sign turns that into an empty
// signature.
KeyPtr PrivateKey() {
    const std::string pem = Config::GetString(kPrivateKeySetting);
    if (pem.empty()) return {nullptr, EVP_PKEY_free};
    // The BIO reads the string in place, so `pem` has to live until the BIO is freed.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* k = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return {k, EVP_PKEY_free};
}

KeyPtr PublicKey(const std::string& base64) {
    try {
        const Crypto::Bytes der = Crypto::Base64Decode(base64);
        // d2i_PUBKEY moves the pointer it is given past what it read, so it gets a copy and not
        // the buffer's own. Bad base64 and bad DER both end as a null key.
        const unsigned char* p = der.data();
        return {d2i_PUBKEY(nullptr, &p, static_cast<long>(der.size())), EVP_PKEY_free};
    } catch (const Crypto::CryptoError&) {
        return {nullptr, EVP_PKEY_free};
    }
}

// SHA-256 signature as base64, or an empty string on any failure, which Bought takes as "cannot
// sign".
std::string Sign(const std::string& data) {
    KeyPtr key = PrivateKey();
    if (!key) return "";
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t len = 0;
    std::string out;
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
        EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1) {
        Crypto::Bytes sig(len);
        if (EVP_DigestSign(ctx, sig.data(), &len, reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1) {
            sig.resize(len);
            out = Crypto::Base64Encode(sig);
        }
    }
    EVP_MD_CTX_free(ctx);
    return out;
}

bool Verify(const std::string& data, const std::string& signature) {
    KeyPtr key = PublicKey(S().publicKey);
    if (!key || signature.empty()) return false;
    Crypto::Bytes sig;
    try {
        sig = Crypto::Base64Decode(signature);
    } catch (const Crypto::CryptoError&) {
        return false;
    }
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Compared with 1 because OpenSSL may report errors with negative values, which would count as
    // true. The key is the one given to Init, so a private key from another pair fails here.
    const bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
                    EVP_DigestVerify(ctx, sig.data(), sig.size(), reinterpret_cast<const unsigned char*>(data.data()),
                                     data.size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
}

// ---- the file of owned purchases ----

nlohmann::json ToJson(const BillingPurchase& p) {
    return {{"orderId", p.orderId},           {"packageName", p.packageName}, {"productId", p.productId},
            {"purchaseTime", p.purchaseTime}, {"purchaseToken", p.purchaseToken}, {"originalJson", p.originalJson},
            {"signature", p.signature}};
}

std::vector<BillingPurchase> ReadOwned() {
    auto text = FileSystem::ReadFile(BillingPlugin::OwnedFile());
    if (!text) return {};
    // Exceptions are switched off for parsing; broken text comes back as a discarded value and is
    // handled below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    std::vector<BillingPurchase> out;
    if (j.is_discarded() || !j.is_array()) {
        // The damaged file is set aside before an empty list is returned, since the next
        // WriteOwned writes a new file under the same name.
        const std::string aside = FileSystem::KeepAside(BillingPlugin::OwnedFile());
        Log::Error("billing plugin: the file of owned purchases is damaged; kept aside as " + aside);
        return {};
    }
    for (const auto& e : j) {
        // Entries that are not objects are skipped, and so they vanish from the file at the next
        // write.
        if (!e.is_object()) continue;
        BillingPurchase p;
        p.orderId = e.value("orderId", "");
        p.packageName = e.value("packageName", "");
        p.productId = e.value("productId", "");
        p.purchaseTime = e.value("purchaseTime", std::int64_t{0});
        p.purchaseToken = e.value("purchaseToken", "");
        p.originalJson = e.value("originalJson", "");
        p.signature = e.value("signature", "");
        out.push_back(p);
    }
    return out;
}

// Replaces the whole file, so callers pass the complete list they got from ReadOwned with their
// one change made. They report success only when this returns true.
bool WriteOwned(const std::vector<BillingPurchase>& owned) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& p : owned) j.push_back(ToJson(p));
    return FileSystem::WriteFileAtomic(BillingPlugin::OwnedFile(), j.dump(2), true);
}

void Bought(const std::string& productId) {
    BillingPurchase p;
    // Byte counts 2, 4 and 4 make groups of 4, 8 and 8 hex digits.
    p.orderId = "GPA." + RandomHex(2) + "-" + RandomHex(4) + "-" + RandomHex(4);
    p.packageName = Config::GetString(kPackageSetting, kDefaultPackage);
    p.productId = productId;
    p.purchaseTime = std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::Now().time_since_epoch()).count();
    p.purchaseToken = RandomHex(24);
    // The signature covers this exact text, so the text itself is stored and passed on. Building
    // it again from the fields could change spacing or order and break verification; the library
    // sorts the keys by name, not as listed here.
    p.originalJson = nlohmann::json{{"orderId", p.orderId},
                                    {"packageName", p.packageName},
                                    {"productId", p.productId},
                                    {"purchaseTime", p.purchaseTime},
                                    {"purchaseState", 0},
                                    {"purchaseToken", p.purchaseToken}}
                         .dump();
    p.signature = Sign(p.originalJson);
    auto fail = [](const std::string& why, int response) {
        Later([why, response] {
            if (S().events.purchaseFailed) S().events.purchaseFailed(why, response);
        });
    };
    if (p.signature.empty()) {
        Log::Error("billing plugin: no signing key is set (" + std::string(kPrivateKeySetting) + ")");
        fail("signing unavailable", 6);
        return;
    }
    // Checked before anything is written, so a purchase that fails here leaves no trace in the
    // owned file.
    if (S().autoVerify && !Verify(p.originalJson, p.signature)) {
        fail("Signature verification failed", -1003);
        return;
    }
    // Written down before anyone hears of it.
    auto owned = ReadOwned();
    owned.push_back(p);
    if (!WriteOwned(owned)) {
        fail("cannot keep the purchase", 6);
        return;
    }
    Note("purchase " + p.orderId + " of " + productId + " made");
    // The event carries its own copy of the purchase and looks the callbacks up when it runs:
    // unsubscribing in between drops the news, but the purchase stays in the file. The raw text
    // and signature are handed out before the success callback.
    Later([p] {
        if (S().events.purchaseCompleteAwaitingVerification)
            S().events.purchaseCompleteAwaitingVerification(p.originalJson, p.signature);
        if (S().events.purchaseSucceeded) S().events.purchaseSucceeded(p);
    });
}

} // namespace

void BillingPlugin::Subscribe(BillingEvents events) { S().events = std::move(events); }
void BillingPlugin::Unsubscribe() { S().events = {}; }
void BillingPlugin::EnableLogging(bool on) { S().logging = on; }
void BillingPlugin::SetAutoVerifySignatures(bool on) { S().autoVerify = on; }
void BillingPlugin::SetFailConsumes(bool fail) { S().failConsumes = fail; }
std::string BillingPlugin::OwnedFile() { return FileSystem::Join(FileSystem::DataRoot(), "BillingOwned.json"); }

void BillingPlugin::Init(const std::string& base64PublicKey) {
    S().publicKey = base64PublicKey;
    const bool ok = PublicKey(base64PublicKey) != nullptr;
    // A bad key also stops a service that was started by an earlier Init.
    S().started = ok;
    // `ok` is captured by value, so the callback reports this call's result even if Init or
    // UnbindService runs before delivery.
    Later([ok] {
        if (ok) {
            if (S().events.billingSupported) S().events.billingSupported();
        } else if (S().events.billingNotSupported) {
            S().events.billingNotSupported("the public key is not a valid key");
        }
    });
}

// An empty string means the product does not exist; PurchaseProduct and QueryInventory rely on
// that as their catalogue check.
std::string BillingPlugin::PriceText(const std::string& productId) {
    static const std::vector<std::pair<std::string, std::string>> prices = [] {
        std::vector<std::pair<std::string, std::string>> p;
        const char* names[] = {"brindletoft_coins_lv1",    "brindletoft_coins_lv2",    "brindletoft_coins_lv3",
                               "brindletoft_coins_lv4",    "brindletoft_coins_lv5",    "brindletoft_coins_lv6",
                               "brindletoft_medicine_lv1", "brindletoft_medicine_lv2", "brindletoft_medicine_lv3",
                               "brindletoft_medicine_lv4", "brindletoft_medicine_lv5", "brindletoft_sheep_3",
                               "brindletoft_medicine_lv6", "brindletoft_medicine_lv7", "brindletoft_goldenfish_1",
                               "brindletoft_goldenfish_2", "brindletoft_goldenfish_3", "brindletoft_goldenfish_4",
                               "brindletoft_goldenfish_5", "brindletoft_goldenfish_6", "brindletoft_diamond_1",
                               "brindletoft_diamond_2",    "brindletoft_diamond_3",    "brindletoft_diamond_4",
                               "brindletoft_diamond_5",    "brindletoft_diamond_6"};
        const int yen[] = {107, 200, 480, 920, 1620, 3200, 107, 216, 320, 200, 210, 340, 320,
                           320, 120, 240, 600, 1500, 2500, 4600, 120, 480, 960, 2000, 3800, 6500};
        // Names and prices are paired by position: index 11, the sheep product, meets 340 and
        // becomes "¥340". A new product needs an entry at the same place in both arrays and a
        // higher bound here.
        for (size_t i = 0; i < 26; ++i) p.emplace_back(names[i], "¥" + std::to_string(yen[i]));
        return p;
    }();
    for (const auto& [id, price] : prices)
        if (id == productId) return price;
    return "";
}

void BillingPlugin::QueryInventory(const std::vector<std::string>& productIds) {
    if (!S().started) {
        Later([] {
            if (S().events.queryInventoryFailed) S().events.queryInventoryFailed("billing is not started");
        });
        return;
    }
    // Only purchases of the requested ids are reported. An id listed twice in the request yields
    // its purchases and its price twice.
    std::vector<BillingPurchase> owned;
    for (const auto& p : ReadOwned())
        for (const auto& id : productIds)
            if (p.productId == id) owned.push_back(p);
    std::vector<BillingSku> skus;
    // Unknown ids are left out of the answer without making the query fail. Both lists are fixed
    // now, so a purchase made before delivery is not in them.
    for (const auto& id : productIds)
        if (std::string price = PriceText(id); !price.empty()) skus.push_back({id, price});
    Later([owned, skus] {
        if (S().events.queryInventorySucceeded) S().events.queryInventorySucceeded(owned, skus);
    });
}

void BillingPlugin::PurchaseProduct(const std::string& productId) {
    auto fail = [](const std::string& why, int response) {
        Later([why, response] {
            if (S().events.purchaseFailed) S().events.purchaseFailed(why, response);
        });
    };
    if (!S().started) return fail("billing is not started", 3);
    if (PriceText(productId).empty()) return fail("Item is not available", 4);
    // A product can be held once at a time; it has to be consumed before it can be bought again.
    for (const auto& p : ReadOwned())
        if (p.productId == productId) return fail("Item is already owned", 7);
    // The product id and `fail` are captured by copy, so the answer may arrive after this method
    // has returned.
    const bool asked = Store::AskPurchase(productId, [productId, fail](StoreDialogAnswer a) {
        switch (a) {
        case StoreDialogAnswer::Buy: Bought(productId); break;
        case StoreDialogAnswer::Cancel: fail("User canceled", 1); break;
        case StoreDialogAnswer::Fail: fail("Payment declined", 6); break;
        }
    });
    if (!asked) fail("another purchase is in progress", 7);
}

void BillingPlugin::ConsumeProduct(const std::string& productId) {
    auto owned = ReadOwned();
    for (size_t i = 0; i < owned.size(); ++i) {
        if (owned[i].productId != productId) continue;
        // Copied before the erase below, which destroys or overwrites this element; the log and
        // the callback still need it.
        const BillingPurchase p = owned[i];
        // Tested only once the purchase is found, so an item that is not owned gets its own
        // message. The file is untouched and the item remains owned.
        if (S().failConsumes) {
            Later([] {
                if (S().events.consumePurchaseFailed) S().events.consumePurchaseFailed("Error consuming: connection lost");
            });
            return;
        }
        // Changes just the local list; the purchase counts as consumed once WriteOwned succeeds,
        // and success is announced after that. Every path from here returns, so the shifted
        // indexes are not used again.
        owned.erase(owned.begin() + static_cast<long>(i));
        if (!WriteOwned(owned)) {
            Later([] {
                if (S().events.consumePurchaseFailed) S().events.consumePurchaseFailed("cannot write the owned purchases");
            });
            return;
        }
        Note("purchase " + p.orderId + " consumed");
        Later([p] {
            if (S().events.consumePurchaseSucceeded) S().events.consumePurchaseSucceeded(p);
        });
        return;
    }
    Later([productId] {
        if (S().events.consumePurchaseFailed) S().events.consumePurchaseFailed("Item not owned: " + productId);
    });
}

// Subscribers and queued events stay, so answers already on their way are still delivered. A new
// Init is needed before buying or querying again.
void BillingPlugin::UnbindService() {
    S().started = false;
    Note("unbound");
}

void BillingPlugin::Reset() {
    // Destroyed before the state is replaced, because that drops the reference to the pump.
    // Undelivered events and subscribers go too, while the owned file stays on disk.
    if (GameObject* p = S().pump.Get()) Engine::Destroy(p);
    S() = State{};
}

// First the private key as unencrypted PEM, the form PrivateKey reads from the settings; second
// the public key as base64 DER, the form Init takes. Both strings are empty when no key could be
// generated.
std::pair<std::string, std::string> BillingPlugin::MakeKeyPair() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key) return {};
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // `data` points into the BIO's own memory, so the text is copied out before the BIO is freed.
    std::string pem(data, static_cast<size_t>(n));
    BIO_free(bio);
    unsigned char* der = nullptr;
    // Given a null pointer, i2d_PUBKEY allocates the buffer itself, and it must be released with
    // OPENSSL_free.
    const int len = i2d_PUBKEY(key, &der);
    Crypto::Bytes bytes(der, der + len);
    OPENSSL_free(der);
    EVP_PKEY_free(key);
    return {pem, Crypto::Base64Encode(bytes)};
}

} // namespace Platform
