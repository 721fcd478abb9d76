// The billing server's application "Ostravin": billing/replacePurchase, billing/reflectPurchase and
// billing/insertPurchase. Every post is recorded (as all requests are); a post with an order id
// keeps one record per order id, the latest post's fields replacing the earlier ones.
//
// Settings a test can change:
//   "billing.status"    the reply's status, "true" (default) or "false"
//   "billing.eof"       the reply's eof, "true" (default) or "false"
//   "billing.string01"  the reply's string01 (default "BK-0001")
//   "billing.records"   read-only: the kept records as a JSON object by order id (the area writes it)
#include <map>
#include <memory>

#include "testserver/TestServer.h"

VQ_TESTSERVER_AREA(BillingServer) {
    auto records = std::make_shared<std::map<std::string, nlohmann::json>>();
    for (const char* action : {"replacePurchase", "reflectPurchase", "insertPurchase"}) {
        server.On(std::string("/Ostravin/rest/billing/") + action, [&server, records](const VQTest::Request& r) {
            const std::string order = r.Field("orderId");
            if (!order.empty()) {
                nlohmann::json fields = nlohmann::json::object();
                for (const auto& [name, value] : r.fields) fields[name] = value;
                const std::string all = server.Locked([&] {
                    (*records)[order] = fields;
                    nlohmann::json out = nlohmann::json::object();
                    for (const auto& [id, f] : *records) out[id] = f;
                    return out.dump();
                });
                server.Set("billing.records", all);
            }
            return VQTest::Reply::Json({{"status", server.Get("billing.status", "true") == "true"},
                                        {"eof", server.Get("billing.eof", "true") == "true"},
                                        {"string01", server.Get("billing.string01", "BK-0001")}});
        });
    }
}
