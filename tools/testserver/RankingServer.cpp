// The game server's ranking group: one row per player id, written by ranking/replaceRanking, and
// six lists in rank order (highest value first; rows without the value last).
//
// Settings a test can change:
//   "ranking.seed"   a JSON array of extra rows (generateId, countryCode, userName, score, daily,
//                    total, int01, int02, int03, updateDatetime); a stored row of the same id wins
//   "ranking.clock"  the clock text rows are stamped with (default: now), "yyyy/MM/dd HH:mm:ss"
//   "ranking.epoch"  any text; when it changes, the stored rows are forgotten (a fresh table per test)
// The week and day lists hold the rows stamped at or after the "date" the client sends.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "testserver/TestServer.h"

namespace {

const char* const kRest = "/Ondrelle/rest/";
const char* const kValues[] = {"score", "daily", "total", "int01", "int02", "int03"};

nlohmann::json Envelope(int count) { return {{"status", true}, {"eof", true}, {"count", count}, {"result", true}}; }

bool IsInt(const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return s.size() < 10;
}

struct ListDef {
    const char* path;
    const char* value;
    bool dated;
};
const ListDef kLists[] = {
    {"ranking/loadRankingHigh", "score", true},  {"ranking/loadRankingDaily", "daily", true},
    {"ranking/loadRankingTotal", "total", false}, {"ranking/loadRankingInt01", "int01", true},
    {"ranking/loadRankingInt02", "int02", true},  {"ranking/loadRankingInt03", "int03", false},
};

} // namespace

VQ_TESTSERVER_AREA(RankingServer) {
    // Rows by player id, in first-upload order.
    auto rows = std::make_shared<std::vector<nlohmann::json>>();
    auto epoch = std::make_shared<std::string>();
    auto mutex = std::make_shared<std::mutex>();
    // Under the area's lock (server.Get takes the server's own): the rows of the current epoch.
    auto current = [&server, rows, epoch]() -> std::vector<nlohmann::json>& {
        const std::string now = server.Get("ranking.epoch");
        if (now != *epoch) {
            *epoch = now;
            rows->clear();
        }
        return *rows;
    };
    const std::string rest = kRest;

    server.On(rest + "ranking/replaceRanking", [&server, current, mutex](const VQTest::Request& r) {
        nlohmann::json row{{"generateId", r.Field("generate_id")},
                           {"countryCode", r.Field("country_code")},
                           {"userName", r.Field("user_name")}};
        for (const char* v : kValues)
            if (r.Has(v) && IsInt(r.Field(v))) row[v] = std::stoi(r.Field(v));
        const std::string clock = server.Get("ranking.clock", VQTest::TestServer::ServerDateTime());
        row["updateDatetime"] = clock;
        std::lock_guard<std::mutex> lock(*mutex);
        auto& all = current();
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const nlohmann::json& x) { return x["generateId"] == row["generateId"]; });
        if (it == all.end()) all.push_back(row);
        else *it = row;
        return VQTest::Reply::Json(Envelope(1));
    });

    for (const ListDef& def : kLists) {
        server.On(rest + def.path, [&server, current, mutex, def](const VQTest::Request& r) {
            std::vector<nlohmann::json> all;
            {
                std::lock_guard<std::mutex> lock(*mutex);
                all = current();
            }
            auto seed = nlohmann::json::parse(server.Get("ranking.seed", "[]"), nullptr, false);
            if (seed.is_array()) {
                for (const auto& s : seed) {
                    if (!s.is_object()) continue;
                    const bool stored = std::any_of(all.begin(), all.end(), [&](const nlohmann::json& x) {
                        return s.contains("generateId") && x["generateId"] == s["generateId"];
                    });
                    if (!stored) all.push_back(s);
                }
            }
            const std::string since = def.dated ? r.Field("date") : "";
            std::vector<nlohmann::json> list;
            for (const auto& row : all) {
                const std::string stamp = row.value("updateDatetime", std::string());
                // A seeded row without a stamp belongs to every period.
                if (def.dated && !since.empty() && !stamp.empty() && stamp < since) continue;
                list.push_back(row);
            }
            std::stable_sort(list.begin(), list.end(), [&](const nlohmann::json& a, const nlohmann::json& b) {
                const bool ha = a.contains(def.value) && a[def.value].is_number();
                const bool hb = b.contains(def.value) && b[def.value].is_number();
                if (ha != hb) return ha;
                return ha && a[def.value].get<long long>() > b[def.value].get<long long>();
            });
            auto j = Envelope(static_cast<int>(list.size()));
            j["list"] = list;
            return VQTest::Reply::Json(j);
        });
    }
}
