#pragma once
// The older purchase path's records on the billing server ("/Ostravin/rest/billing/..."): one form
// post per record, fields in a fixed order, each present only when it has a value.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "online/JsonOperation.h"
#include "online/Replies.h"
#include "platform/Fields.h"

namespace Morva {

// The billing server's reply.
struct BillingJsonObject : CommonJsonObject {
    std::string string01;
    static const Platform::FieldTable<BillingJsonObject>& Fields();
};

// The common reply read as its status alone.
struct CommonStatusReply : CommonJsonObject {
    static const Platform::FieldTable<CommonStatusReply>& Fields();
};

} // namespace Morva

namespace Morva::Android {

// The record's field names.
struct BillingPost {
    static constexpr const char* UserId = "userId";
    static constexpr const char* GenerateId = "generateId";
    static constexpr const char* CountryCode = "countryCode";
    static constexpr const char* Price = "price";
    static constexpr const char* OrderId = "orderId";
    static constexpr const char* PackageName = "packageName";
    static constexpr const char* ProductId = "productId";
    static constexpr const char* PurchaseTime = "purchaseTime";
    static constexpr const char* PurchaseToken = "purchaseToken";
    static constexpr const char* AppVer = "appVer";
};

// One purchase record's values.
struct BillingRecord {
    std::optional<int> userId;
    std::string price, orderId, packageName, productId;
    std::optional<std::int64_t> purchaseTime;
    std::string purchaseToken;
    std::optional<int> int01, int02, int03, int04, int05;
    std::optional<std::string> string01, string02, string03, string04, string05;
};

class BillingService {
public:
    using Callback = JsonOperation::Callback;
    static constexpr const char* ReplaceAction = "/Ostravin/rest/billing/replacePurchase";
    static constexpr const char* ReflectAction = "/Ostravin/rest/billing/reflectPurchase";
    static constexpr const char* InsertAction = "/Ostravin/rest/billing/insertPurchase";

    // Each posts the record and returns the started operation (none without a request host or a
    // billing server address). `timeLimit` in seconds; none waits for ever.
    static std::shared_ptr<JsonOperation> ReplacePurchase(const BillingRecord& r, Callback success, Callback failure,
                                                          Callback finally, std::optional<float> timeLimit = {});
    static std::shared_ptr<JsonOperation> ReflectPurchase(const BillingRecord& r, Callback success, Callback failure,
                                                          Callback finally, std::optional<float> timeLimit = {});
    static std::shared_ptr<JsonOperation> InsertPurchase(const BillingRecord& r, Callback success, Callback failure,
                                                         Callback finally, std::optional<float> timeLimit = {});
    // The form pairs of a record, in order.
    static FormPairs Pairs(const BillingRecord& r);
};

} // namespace Morva::Android
