// The present application "Ulmaret": presents waiting per device id, their history, and the take
// that moves one from the first to the second.
//
// Settings a test can change: "present.refuseTake" = "1" answers every take with status 500
// before it moves anything (the generic faults act after the take is done); "present.seed", an object from device id to an array of
// present records ({"id", "presentType", "elementId", "elementVolume", "userMessage", ...}); a new
// text replaces every device's presents and history at the next request.
#include <map>
#include <memory>

#include "testserver/TestServer.h"

namespace {

struct Box {
    nlohmann::json waiting = nlohmann::json::array();
    nlohmann::json history = nlohmann::json::array();
};

struct State {
    std::string seedText;
    std::map<std::string, Box> boxes;
};

// Under the server's lock: the seed (read before taking the lock) applied when it changed.
void Reseed(const std::string& text, State& s) {
    if (text == s.seedText) return;
    s.seedText = text;
    s.boxes.clear();
    const auto seed = nlohmann::json::parse(text, nullptr, false);
    if (!seed.is_object()) return;
    for (auto it = seed.begin(); it != seed.end(); ++it) {
        if (!it.value().is_array()) continue;
        Box& b = s.boxes[it.key()];
        for (auto p : it.value()) {
            if (!p.is_object()) continue;
            if (!p.contains("userId")) p["userId"] = it.key();
            if (!p.contains("insertDatetime")) p["insertDatetime"] = "2026/05/01 10:00:00";
            b.waiting.push_back(p);
        }
    }
}

nlohmann::json ListReply(const nlohmann::json& list) { return {{"page_max", 1}, {"present_list", list}}; }

} // namespace

VQ_TESTSERVER_AREA(PresentServer) {
    auto state = std::make_shared<State>();
    const std::string rest = "/Ulmaret/rest/user/";
    // Seed after construction: the settings are read at the first request.
    server.On(rest + "requestPresentList", [&server, state](const VQTest::Request& r) {
        const std::string seed = server.Get("present.seed", "");
        return VQTest::Reply::Json(server.Locked([&] {
            Reseed(seed, *state);
            return ListReply(state->boxes[r.Field("device_id")].waiting);
        }));
    });
    server.On(rest + "requestPresentHistory", [&server, state](const VQTest::Request& r) {
        const std::string seed = server.Get("present.seed", "");
        return VQTest::Reply::Json(server.Locked([&] {
            Reseed(seed, *state);
            return ListReply(state->boxes[r.Field("device_id")].history);
        }));
    });
    // One take, atomic under the lock: a present of this device still waiting moves to the history;
    // an unknown or repeated one changes nothing and is answered all the same.
    server.On(rest + "requestPresentItem", [&server, state](const VQTest::Request& r) {
        if (server.Get("present.refuseTake", "") == "1") return VQTest::Reply::Text(500, "refused");
        const std::string seed = server.Get("present.seed", "");
        return VQTest::Reply::Json(server.Locked([&] {
            Reseed(seed, *state);
            const std::string id = r.Field("present_id");
            Box& b = state->boxes[r.Field("device_id")];
            for (auto it = b.waiting.begin(); it != b.waiting.end(); ++it) {
                if (!it->contains("id") || (*it)["id"].dump() != id) continue;
                nlohmann::json taken = *it;
                taken["presentGetTime"] = VQTest::TestServer::ServerDateTime();
                b.waiting.erase(it);
                b.history.push_back(taken);
                return nlohmann::json{{"result", true}, {"present_id", id}};
            }
            return nlohmann::json{{"result", false}, {"present_id", id}};
        }));
    });
}
