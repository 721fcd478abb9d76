#pragma once
// The purchase server's replies and the store registration of a catalogue row.
#include <string>
#include <vector>

#include "online/JsonController.h"
#include "platform/Fields.h"
#include "platform/Store.h"

namespace VQ::Purchase {

// One row of the catalogue ("GetProductList").
struct ProductDto {
    int id = 0;             // the purchase server's id, sent back with a receipt
    std::string name;
    std::string productId;  // the store product id, a Morva::Android::BillingProductId name
    int productType = 0;    // 0 consumable, 1 non-consumable, 2 subscription
    int weekday = 0;
    std::string dayStart, dayEnd;
    std::string start, end;
    int buyCount = 0;

    static const Platform::FieldTable<ProductDto>& Fields() {
        using R = ProductDto;
        static const Platform::FieldTable<R> t{
            Platform::F("id", &R::id),           Platform::F("name", &R::name),
            Platform::F("productId", &R::productId), Platform::F("productType", &R::productType),
            Platform::F("weekday", &R::weekday), Platform::F("dayStart", &R::dayStart),
            Platform::F("dayEnd", &R::dayEnd),   Platform::F("start", &R::start),
            Platform::F("end", &R::end),         Platform::F("buyCount", &R::buyCount)};
        return t;
    }
};

struct ProductJson : VQ::Json::JsonBase {
    std::vector<ProductDto> productList;

    static const Platform::FieldTable<ProductJson>& Fields() {
        static const auto t = JsonBase::With<ProductJson>({Platform::F("productList", &ProductJson::productList)});
        return t;
    }
};

// The purchase server's verdict on one receipt.
enum class PurchaseStatus : int { Failed = -1, Purchased = 0, Canceled = 1, Refunded = 2, Consumed = 3, Tester = 4 };

// The status's name, or the number as text when it is none of them.
inline std::string ToString(int status) {
    switch (status) {
    case -1: return "Failed";
    case 0: return "Purchased";
    case 1: return "Canceled";
    case 2: return "Refunded";
    case 3: return "Consumed";
    case 4: return "Tester";
    default: return std::to_string(status);
    }
}

// The answer for one receipt ("Purchase").
struct PurchaseJson : VQ::Json::JsonBase {
    int id = 0;
    int status = -1;  // -1 also when the reply carries none
    std::string transactionId;
    std::string productId;

    static const Platform::FieldTable<PurchaseJson>& Fields() {
        using R = PurchaseJson;
        static const auto t = JsonBase::With<R>({Platform::F("id", &R::id), Platform::F("status", &R::status),
                                                 Platform::F("transactionId", &R::transactionId),
                                                 Platform::F("productId", &R::productId)});
        return t;
    }
};

// The store registration of one catalogue row.
struct ProductParameter {
    std::string Name;
    Platform::StoreProductType ProductType = Platform::StoreProductType::Consumable;
    std::string IDs;

    static std::vector<ProductParameter> ToProductParameter(const std::vector<ProductDto>& rows) {
        std::vector<ProductParameter> out;
        for (const auto& r : rows) {
            const int type = r.productType >= 0 && r.productType <= 2 ? r.productType : 0;
            out.push_back({r.productId, static_cast<Platform::StoreProductType>(type), r.productId});
        }
        return out;
    }
};

} // namespace VQ::Purchase
