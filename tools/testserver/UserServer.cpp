// The user and purchase server: "Register", "Login", "GetProductList", "Purchase",
// "InsertHistoryPurchaseFailed". Every reply carries the envelope eof, error, serverDateTime.
// The actions answer under any prefix ("/Register", "/user/Register", ...), since the deployment
// decides the user and purchase base addresses.
#include <map>
#include <memory>

#include "testserver/TestServer.h"

namespace {

nlohmann::json Envelope(const std::string& error = "") {
    return {{"eof", true}, {"error", error}, {"serverDateTime", VQTest::TestServer::ServerDateTime()}};
}

struct UserRecord {
    int id = 0;
    std::string generateId, language, appVer, model, insertDateTime;
};

nlohmann::json UserDto(const UserRecord& u) {
    const std::string date = u.insertDateTime.substr(0, 10);
    return {{"Id", u.id},           {"GenerateId", u.generateId},       {"PublicId", "P" + std::to_string(100000 + u.id)},
            {"GooglePlayGamesId", ""}, {"FacebookUserId", ""},          {"Language", u.language},
            {"Name", ""},           {"InsertDateTime", u.insertDateTime}, {"InsertDate", date},
            {"UpdateDateTime", VQTest::TestServer::ServerDateTime()}, {"UpdateDate", date},
            {"AppVer", u.appVer},   {"Model", u.model}};
}

// The store products, in the order of their product index.
const char* const kProducts[] = {
    "brindletoft_coins_lv1",      "brindletoft_coins_lv2",      "brindletoft_coins_lv3",
    "brindletoft_coins_lv4",      "brindletoft_coins_lv5",      "brindletoft_coins_lv6",
    "brindletoft_medicine_lv1",   "brindletoft_medicine_lv2",   "brindletoft_medicine_lv3",
    "brindletoft_medicine_lv4",   "brindletoft_medicine_lv5",   "brindletoft_sheep_3",
    "brindletoft_medicine_lv6",   "brindletoft_medicine_lv7",   "brindletoft_goldenfish_1",
    "brindletoft_goldenfish_2",   "brindletoft_goldenfish_3",   "brindletoft_goldenfish_4",
    "brindletoft_goldenfish_5",   "brindletoft_goldenfish_6",   "brindletoft_diamond_1",
    "brindletoft_diamond_2",      "brindletoft_diamond_3",      "brindletoft_diamond_4",
    "brindletoft_diamond_5",      "brindletoft_diamond_6",
};
constexpr int kProductCount = static_cast<int>(sizeof kProducts / sizeof kProducts[0]);

bool Missing(const VQTest::Request& r, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (!r.Has(n)) return true;
    return false;
}

} // namespace

VQ_TESTSERVER_AREA(UserServer) {
    auto users = std::make_shared<std::map<std::string, UserRecord>>();
    auto nextId = std::make_shared<int>(1);
    auto purchases = std::make_shared<int>(0);

    server.On(".*/Register", [&server, users, nextId](const VQTest::Request& r) {
        if (Missing(r, {"language", "appVer", "model"})) return VQTest::Reply::Json(Envelope("invalid request"));
        UserRecord u = server.Locked([&] {
            UserRecord rec;
            rec.id = (*nextId)++;
            rec.generateId = "U" + std::to_string(700000 + rec.id);
            rec.language = r.Field("language");
            rec.appVer = r.Field("appVer");
            rec.model = r.Field("model");
            rec.insertDateTime = VQTest::TestServer::ServerDateTime();
            (*users)[rec.generateId] = rec;
            return rec;
        });
        auto j = Envelope();
        j["user"] = UserDto(u);
        return VQTest::Reply::Json(j);
    });

    server.On(".*/Login", [&server, users](const VQTest::Request& r) {
        if (Missing(r, {"generateId", "appVer", "model"})) return VQTest::Reply::Json(Envelope("invalid request"));
        auto found = server.Locked([&]() -> std::optional<UserRecord> {
            auto it = users->find(r.Field("generateId"));
            if (it == users->end()) return std::nullopt;
            it->second.appVer = r.Field("appVer");
            it->second.model = r.Field("model");
            return it->second;
        });
        if (!found) return VQTest::Reply::Json(Envelope("user not found"));
        auto j = Envelope();
        j["user"] = UserDto(*found);
        return VQTest::Reply::Json(j);
    });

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

    // "purchase.status" (default 0, Purchased) is the verdict; "productId" is the catalogue id.
    server.On(".*/Purchase", [&server, users, purchases](const VQTest::Request& r) {
        if (Missing(r, {"generateId", "productId", "language", "receipt", "appVer", "model"}))
            return VQTest::Reply::Json(Envelope("invalid request"));
        int index = 0;
        try {
            index = std::stoi(r.Field("productId"));
        } catch (...) {
            index = 0;
        }
        if (index < 1 || index > kProductCount) return VQTest::Reply::Json(Envelope("unknown product"));
        const int id = server.Locked([&] { return ++*purchases; });
        auto j = Envelope();
        j["id"] = id;
        j["status"] = std::stoi(server.Get("purchase.status", "0"));
        j["transactionId"] = "T" + std::to_string(900000 + id);
        j["productId"] = kProducts[index - 1];
        return VQTest::Reply::Json(j);
    });

    server.On(".*/InsertHistoryPurchaseFailed", [](const VQTest::Request& r) {
        if (!r.Has("error")) return VQTest::Reply::Json(Envelope("invalid request"));
        return VQTest::Reply::Json(Envelope());
    });
}
