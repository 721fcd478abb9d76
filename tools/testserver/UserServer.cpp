// The user server: "Register" and "Login" (the purchase actions are in PurchaseServer.cpp).
// Every reply carries the envelope eof, error, serverDateTime. The actions answer under any
// prefix ("/Register", "/user/Register", ...), since the deployment decides the base address.
#include <map>
#include <memory>

#include "testserver/TestServer.h"

namespace {

// An empty error marks success. Failures use the same envelope with a text in "error", and the
// HTTP status stays 200.
nlohmann::json Envelope(const std::string& error = "") {
    return {{"eof", true}, {"error", error}, {"serverDateTime", VQTest::TestServer::ServerDateTime()}};
}

struct UserRecord {
    int id = 0;
    std::string generateId, language, appVer, model, insertDateTime;
};

// PublicId is derived from the id, so user 1 gets "P100001". The date is the first ten characters
// of the stored time: "2030/01/02 03:04:05" gives "2030/01/02".
nlohmann::json UserDto(const UserRecord& u) {
    const std::string date = u.insertDateTime.substr(0, 10);
    return {{"Id", u.id},           {"GenerateId", u.generateId},       {"PublicId", "P" + std::to_string(100000 + u.id)},
            {"GooglePlayGamesId", ""}, {"FacebookUserId", ""},          {"Language", u.language},
            {"Name", ""},           {"InsertDateTime", u.insertDateTime}, {"InsertDate", date},
            {"UpdateDateTime", VQTest::TestServer::ServerDateTime()}, {"UpdateDate", date},
            {"AppVer", u.appVer},   {"Model", u.model}};
}

// Checks presence only; a field sent with an empty value counts as given.
bool Missing(const VQTest::Request& r, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (!r.Has(n)) return true;
    return false;
}

} // namespace

VQ_TESTSERVER_AREA(UserServer) {
    // Shared pointers, because the handlers outlive this function and both need the same map. Each
    // server instance gets its own, so users do not carry over between instances, but they do
    // survive Stop and Start.
    auto users = std::make_shared<std::map<std::string, UserRecord>>();
    auto nextId = std::make_shared<int>(1);

    server.On(".*/Register", [&server, users, nextId](const VQTest::Request& r) {
        if (Missing(r, {"language", "appVer", "model"})) return VQTest::Reply::Json(Envelope("invalid request"));
        // Taking the id and storing the record under one lock keeps ids distinct when
        // registrations arrive together. A copy is returned so the reply can be built after the
        // lock is released.
        UserRecord u = server.Locked([&] {
            UserRecord rec;
            rec.id = (*nextId)++;
            // The first user gets "U700001", the key that Login looks up.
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
            // A login overwrites the stored version and model with those of the client, while
            // language and registration time stay as registered. Changing the entry in place and
            // returning a copy keeps the map access inside the lock.
            it->second.appVer = r.Field("appVer");
            it->second.model = r.Field("model");
            return it->second;
        });
        if (!found) return VQTest::Reply::Json(Envelope("user not found"));
        auto j = Envelope();
        j["user"] = UserDto(*found);
        return VQTest::Reply::Json(j);
    });
}
