// The purchase server: "GetProductList", "Purchase" (judges a store receipt), "InsertHistoryPurchaseFailed".
// A receipt counts only when its signature is the HMAC-SHA256 of its payload under the receipt key:
// the setting "purchase.receiptKey", else the environment variable VELLOQUIN_RECEIPT_KEY. Without a
// key every receipt is judged Failed (-1).
//
// Settings the tests set:
//   "purchase.status"   verdict for a good, new receipt: a number (default 0, Purchased), or
//                       "absent" for a reply without a status.
// Judging is idempotent: the same receipt gets the same verdict every time it comes (the game
// itself keeps a purchase from being granted twice).
#include <cstdlib>
#include <map>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "testserver/TestServer.h"

namespace {

// Answers the shop's three requests: the product list, the judging of a receipt and the report of
// a failed purchase. Every reply starts from the same envelope, whose error text is empty unless
// the request itself is refused. A purchase passes the form checks first, then the product number
// is turned into a name, and only then is the receipt verified and compared with that name. A
// receipt that fails is still a normal reply with an empty error; the verdict stands in its
// status.
nlohmann::json Envelope(const std::string& error = "") {
    return {{"eof", true}, {"error", error}, {"serverDateTime", VQTest::TestServer::ServerDateTime()}};
}

// The store products, in the order of their product index; the catalogue id is the index + 1.
const char* const kProducts[] = {
    "brindletoft_coins_lv1",    "brindletoft_coins_lv2",    "brindletoft_coins_lv3",
    "brindletoft_coins_lv4",    "brindletoft_coins_lv5",    "brindletoft_coins_lv6",
    "brindletoft_medicine_lv1", "brindletoft_medicine_lv2", "brindletoft_medicine_lv3",
    "brindletoft_medicine_lv4", "brindletoft_medicine_lv5", "brindletoft_sheep_3",
    "brindletoft_medicine_lv6", "brindletoft_medicine_lv7", "brindletoft_goldenfish_1",
    "brindletoft_goldenfish_2", "brindletoft_goldenfish_3", "brindletoft_goldenfish_4",
    "brindletoft_goldenfish_5", "brindletoft_goldenfish_6", "brindletoft_diamond_1",
    "brindletoft_diamond_2",    "brindletoft_diamond_3",    "brindletoft_diamond_4",
    "brindletoft_diamond_5",    "brindletoft_diamond_6",
};
// Taken from the array, so the list reply and the range check on a purchase follow when a product
// is added. Append new ones at the end: an insertion shifts the number of every later product.
constexpr int kProductCount = static_cast<int>(sizeof kProducts / sizeof kProducts[0]);

bool Missing(const VQTest::Request& r, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (!r.Has(n)) return true;
    return false;
}

// Lowercase hex, high half of each byte first: 0xa7 becomes "a7", and the 32 bytes of SHA-256 give
// 64 characters. The signature is compared as text, so one in uppercase does not match.
std::string HmacHex(const std::string& key, const std::string& text) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &len))
        return "";
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        out += digits[mac[i] >> 4];
        out += digits[mac[i] & 15];
    }
    return out;
}

bool SameText(const std::string& a, const std::string& b) {
    // The sizes must be compared first, since CRYPTO_memcmp reads a.size() bytes from both. Its
    // running time does not depend on where the texts differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// When valid is false, transactionId may still be filled, but productId is empty.
struct Receipt {
    bool valid = false;
    std::string transactionId;
    std::string productId;
};

// Reads and checks a store receipt: {"Store", "TransactionID", "Payload", "Signature"}.
Receipt Check(const std::string& key, const std::string& text) {
    Receipt out;
    // With false as the last argument a malformed text gives a discarded value instead of an
    // exception.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return out;
    auto str = [](const nlohmann::json& o, const char* name) {
        auto it = o.find(name);
        // A missing field and one that is not a string both read as empty, so the checks below
        // need only one test.
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const std::string payload = str(j, "Payload");
    const std::string signature = str(j, "Signature");
    // Set before the signature check so that the reply can name the transaction even when the
    // receipt fails.
    out.transactionId = str(j, "TransactionID");
    if (key.empty() || payload.empty() || !SameText(HmacHex(key, payload), signature)) return out;
    auto p = nlohmann::json::parse(payload, nullptr, false);
    if (p.is_discarded() || !p.is_object()) return out;
    // The outer TransactionID lies outside the signed payload, so it counts only if it equals the
    // signed one.
    if (str(p, "transactionId") != out.transactionId || out.transactionId.empty()) return out;
    out.productId = str(p, "productId");
    out.valid = true;
    return out;
}

} // namespace

VQ_TESTSERVER_AREA(PurchaseServer) {
    // Shared with the handler, which keeps the counter alive after this setup returns.
    auto purchases = std::make_shared<int>(0);

    server.On(".*/GetProductList", [](const VQTest::Request&) {
        auto j = Envelope();
        j["productList"] = nlohmann::json::array();
        for (int i = 0; i < kProductCount; ++i) {
            j["productList"].push_back({{"id", i + 1},
                                        {"name", kProducts[i]},
                                        {"productId", kProducts[i]},
                                        {"productType", 0},
                                        {"weekday", 0},
                                        {"dayStart", "00:00:00"},
                                        {"dayEnd", "23:59:59"},
                                        {"start", "2020/01/01 00:00:00"},
                                        {"end", "2099/12/31 23:59:59"},
                                        {"buyCount", 0}});
        }
        return VQTest::Reply::Json(j);
    });

    server.On(".*/Purchase", [&server, purchases](const VQTest::Request& r) {
        if (Missing(r, {"generateId", "productId", "language", "receipt", "appVer", "model"}))
            return VQTest::Reply::Json(Envelope("invalid request"));
        if (r.Field("generateId").empty()) return VQTest::Reply::Json(Envelope("no user"));
        int index = 0;
        try {
            index = std::stoi(r.Field("productId"));
        } catch (...) {
            index = 0;
        }
        // The client sends the catalogue id, not the name: "12" picks kProducts[11],
        // "brindletoft_sheep_3". Text that is no number became 0 above and is refused here as
        // well.
        if (index < 1 || index > kProductCount) return VQTest::Reply::Json(Envelope("unknown product"));
        const std::string product = kProducts[index - 1];

        std::string key = server.Get("purchase.receiptKey");
        if (key.empty())
            if (const char* env = std::getenv("VELLOQUIN_RECEIPT_KEY")) key = env;
        const Receipt receipt = Check(key, r.Field("receipt"));
        const std::string statusSetting = server.Get("purchase.status", "0");

        auto j = Envelope();
        // Counts judged requests, failed ones included, so a repeated receipt gets a new id with
        // its old verdict.
        j["id"] = server.Locked([&] { return ++*purchases; });
        j["transactionId"] = receipt.transactionId;
        j["productId"] = product;
        // A genuine receipt for another product fails too. This branch comes first, so
        // "purchase.status" cannot alter or drop the -1.
        if (!receipt.valid || receipt.productId != product) {
            j["status"] = -1;
        } else if (statusSetting != "absent") {
            int status = 0;
            try {
                status = std::stoi(statusSetting);
            } catch (...) {
                status = 0;
            }
            j["status"] = status;
        }
        return VQTest::Reply::Json(j);
    });

    server.On(".*/InsertHistoryPurchaseFailed", [](const VQTest::Request& r) {
        // Only the presence of the field matters; its text is not kept.
        if (!r.Has("error")) return VQTest::Reply::Json(Envelope("invalid request"));
        return VQTest::Reply::Json(Envelope());
    });
}
