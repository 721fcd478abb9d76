// The game server's ad table, "ad/loadAdTable": one row per placement (ids 1 .. 8) and the rows
// for devices outside Japan (ids 1001 .. 1008), weights in percent per network of the format.
//
// Settings a test can change:
//   "adtable.list"    a JSON array of rows instead of the authored ones
//   "adtable.shape"   "1": the reply's list is an object, not an array
#include "testserver/TestServer.h"

namespace {

nlohmann::json Row(int id, int active, std::vector<int> states, std::vector<std::string> strings = {}) {
    nlohmann::json r{{"id", id}, {"active", active}};
    for (size_t k = 0; k < 10; ++k) {
        const std::string name = std::string("state") + (k + 1 < 10 ? "0" : "") + std::to_string(k + 1);
        r[name] = k < states.size() ? states[k] : 0;
    }
    strings.resize(5);
    for (size_t k = 0; k < 5; ++k) r["string0" + std::to_string(k + 1)] = strings[k];
    return r;
}

nlohmann::json AuthoredRows() {
    auto rows = nlohmann::json::array();
    const std::string page = "https://velloquin.example.org/more";
    rows.push_back(Row(1, 1, {60, 40}));                                   // BannerMediation
    rows.push_back(Row(2, 1, {50, 30, 0, 20}));                            // InitializeInterstitial
    rows.push_back(Row(3, 1, {100}));                                      // ReslutInterstitial
    rows.push_back(Row(4, 1, {100}, {page, "その他のアプリ", "はい", "いいえ", ""}));  // ExitDialog
    rows.push_back(Row(5, 1, {100}));                                      // IconLeft
    rows.push_back(Row(6, 1, {70, 30}));                                   // IconCenter
    rows.push_back(Row(7, 0, {100}));                                      // IconRight, switched off
    rows.push_back(Row(8, 1, {100}, {page, "", "", "", ""}));              // TitleMore
    rows.push_back(Row(1001, 1, {100}));
    rows.push_back(Row(1002, 1, {0, 100}));
    rows.push_back(Row(1003, 1, {100}));
    rows.push_back(Row(1004, 1, {100}, {page, "More apps", "Yes", "No", ""}));
    rows.push_back(Row(1005, 1, {100}));
    rows.push_back(Row(1006, 1, {100}));
    rows.push_back(Row(1007, 1, {100}));
    rows.push_back(Row(1008, 1, {100}, {page, "", "", "", ""}));
    return rows;
}

} // namespace

VQ_TESTSERVER_AREA(AdServer) {
    server.On("/Ondrelle/rest/ad/loadAdTable", [&server](const VQTest::Request&) {
        nlohmann::json rows = AuthoredRows();
        const std::string seeded = server.Get("adtable.list");
        if (!seeded.empty()) {
            auto j = nlohmann::json::parse(seeded, nullptr, false);
            if (!j.is_discarded()) rows = j;
        }
        nlohmann::json reply{{"status", true}, {"eof", true}, {"count", rows.is_array() ? rows.size() : 0}};
        reply["list"] = server.Get("adtable.shape") == "1" ? nlohmann::json{{"rows", rows}} : rows;
        return VQTest::Reply::Json(reply);
    });
}
