/*
 * Sends purchase records to the billing server as form posts and lists the fields its replies are
 * read into. The three public calls differ only in their action path; each goes through Post,
 * which finds the server address, takes the form from Pairs and starts the operation. A null
 * result means that no operation was started.
 */
#include "device/BillingService.h"

#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/JsonManager.h"
#include "online/Url.h"

namespace Morva {

const Platform::FieldTable<BillingJsonObject>& BillingJsonObject::Fields() {
    // The table is built on the first call and shared by later ones, so the returned reference
    // stays good. The common fields come first, then string01.
    static const auto t = [] {
        Platform::FieldTable<BillingJsonObject> f;
        CommonJsonObject::AddFields<BillingJsonObject>(f);
        f.push_back(Platform::F<BillingJsonObject, std::string>("string01", &BillingJsonObject::string01));
        return f;
    }();
    return t;
}

const Platform::FieldTable<CommonStatusReply>& CommonStatusReply::Fields() {
    static const auto t = [] {
        // The type adds no field of its own, but a table is bound to its type, so the common
        // fields are added again for this one.
        Platform::FieldTable<CommonStatusReply> f;
        CommonJsonObject::AddFields<CommonStatusReply>(f);
        return f;
    }();
    return t;
}

} // namespace Morva

namespace Morva::Android {
namespace {

// A text field goes only when it is not empty.
FormValue Text(const std::string& s) { return s.empty() ? FormValue() : FormValue(s); }

std::shared_ptr<JsonOperation> Post(const char* action, const BillingRecord& r, BillingService::Callback success,
                                    BillingService::Callback failure, BillingService::Callback finally,
                                    std::optional<float> timeLimit) {
    const std::string base = Url::BillingBase();
    // None of the callbacks runs on this path, not even finally, so a caller that waits for one
    // must test the returned pointer.
    if (base.empty()) {
        Debug::LogWarning("BillingService: no billing server is configured");
        return nullptr;
    }
    // Create takes the time limit second, ahead of the callbacks, while Post takes it last.
    auto op = JsonManager::Create(base + action, timeLimit, std::move(success), std::move(failure),
                                  std::move(finally), BillingService::Pairs(r));
    // Callers receive the operation already started and must not start it again.
    if (op) op->Start();
    return op;
}

} // namespace

// Names and values alternate in one flat list, so each name must stay directly before its value.
// The generated id, the country code and the app version are read from Utility at the time of the
// call, not from the record, so two posts of one record can differ in them.
FormPairs BillingService::Pairs(const BillingRecord& r) {
    // An empty FormValue keeps a field out: a record without a price sends no "price". The
    // purchase time is tested for presence, not for its value, so a time of 0 is still sent.
    // string01 to string05 skip Text because their optionals already tell absent from empty.
    return FormPairs{BillingPost::UserId, r.userId,
                     BillingPost::GenerateId, Utility::GenerateId.Get(),
                     BillingPost::CountryCode, Utility::CountryCodeSimOrLanguage(),
                     BillingPost::Price, Text(r.price),
                     BillingPost::OrderId, Text(r.orderId),
                     BillingPost::PackageName, Text(r.packageName),
                     BillingPost::ProductId, Text(r.productId),
                     BillingPost::PurchaseTime,
                     r.purchaseTime ? FormValue(static_cast<long long>(*r.purchaseTime)) : FormValue(),
                     BillingPost::PurchaseToken, Text(r.purchaseToken),
                     BillingPost::AppVer, Utility::VersionCode(),
                     "int01", r.int01, "int02", r.int02, "int03", r.int03, "int04", r.int04, "int05", r.int05,
                     "string01", r.string01, "string02", r.string02, "string03", r.string03,
                     "string04", r.string04, "string05", r.string05};
}

std::shared_ptr<JsonOperation> BillingService::ReplacePurchase(const BillingRecord& r, Callback success,
                                                               Callback failure, Callback finally,
                                                               std::optional<float> timeLimit) {
    return Post(ReplaceAction, r, std::move(success), std::move(failure), std::move(finally), timeLimit);
}

std::shared_ptr<JsonOperation> BillingService::ReflectPurchase(const BillingRecord& r, Callback success,
                                                               Callback failure, Callback finally,
                                                               std::optional<float> timeLimit) {
    return Post(ReflectAction, r, std::move(success), std::move(failure), std::move(finally), timeLimit);
}

// As in the other two calls, the record is not checked first; its empty texts simply stay out of
// the form.
std::shared_ptr<JsonOperation> BillingService::InsertPurchase(const BillingRecord& r, Callback success,
                                                              Callback failure, Callback finally,
                                                              std::optional<float> timeLimit) {
    return Post(InsertAction, r, std::move(success), std::move(failure), std::move(finally), timeLimit);
}

} // namespace Morva::Android
