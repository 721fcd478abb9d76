// The game server's takeover group, and the statistics groups loadCommonData,
// loadHistoryCommon and minigamedata.
//
// takeover/insertTakeover keeps the upload under a new unguessable code for eight days; the row
// carries the uploader's generate_id as the server received it. takeover/loadTakeover gives the
// row by judge_id, or an empty list for an unknown or expired code.
//
// Settings a test can change:
//   "takeover.daysLater"   how many days the server's clock runs ahead (expiry tests; default 0)
//   "common.list", "historyCommon.user", "historyCommon.all", "minigame.list"
//                          the rows of the statistics loads (JSON arrays)
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <random>

#include "testserver/TestServer.h"

namespace {

const char* const kRest = "/Ondrelle/rest/";

nlohmann::json Envelope(int count) { return {{"status", true}, {"eof", true}, {"count", count}, {"result", true}}; }

struct Upload {
    nlohmann::json row;
    std::chrono::system_clock::time_point at;
};

std::string NewCode() {
    // Twelve characters of an alphabet without look-alikes, from the system's random source.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::random_device rd;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof alphabet) - 2);
    std::string code;
    for (int i = 0; i < 12; ++i) code += alphabet[pick(rd)];
    return code;
}

int DaysLater(const VQTest::TestServer& server) {
    try {
        return std::stoi(server.Get("takeover.daysLater", "0"));
    } catch (...) {
        return 0;
    }
}

VQTest::Reply Rows(const VQTest::TestServer& server, const char* key) {
    auto rows = nlohmann::json::parse(server.Get(key, "[]"), nullptr, false);
    if (!rows.is_array()) rows = nlohmann::json::array();
    auto j = Envelope(static_cast<int>(rows.size()));
    j["list"] = rows;
    return VQTest::Reply::Json(j);
}

} // namespace

VQ_TESTSERVER_AREA(TakeoverServer) {
    auto uploads = std::make_shared<std::map<std::string, Upload>>();
    auto mutex = std::make_shared<std::mutex>();
    const std::string rest = kRest;

    server.On(rest + "takeover/insertTakeover", [uploads, mutex](const VQTest::Request& r) {
        nlohmann::json row{{"generateId", r.Field("generate_id")}, {"set1", r.Field("set1")}, {"set2", r.Field("set2")}};
        for (const char* n : {"ver", "int01", "int02", "int03", "int04", "int05"}) {
            try {
                if (r.Has(n)) row[n] = std::stoi(r.Field(n));
            } catch (...) {
            }
        }
        for (int i = 1; i <= 20; ++i) {
            const std::string name = std::string("string") + static_cast<char>('0' + i / 10) + static_cast<char>('0' + i % 10);
            if (r.Has(name)) row[name] = r.Field(name);
        }
        row["insertDatetime"] = VQTest::TestServer::ServerDateTime();
        std::string code;
        {
            std::lock_guard<std::mutex> lock(*mutex);
            do code = NewCode();
            while (uploads->count(code));
            row["judgeId"] = code;
            (*uploads)[code] = Upload{row, std::chrono::system_clock::now()};
        }
        return VQTest::Reply::Json({{"status", true}, {"eof", true}, {"judgeId", code}});
    });

    server.On(rest + "takeover/loadTakeover", [&server, uploads, mutex](const VQTest::Request& r) {
        const auto now = std::chrono::system_clock::now() + std::chrono::hours(24 * DaysLater(server));
        auto list = nlohmann::json::array();
        {
            std::lock_guard<std::mutex> lock(*mutex);
            auto it = uploads->find(r.Field("judge_id"));
            if (it != uploads->end() && now - it->second.at < std::chrono::hours(24 * 8)) list.push_back(it->second.row);
        }
        auto j = Envelope(static_cast<int>(list.size()));
        j["list"] = list;
        return VQTest::Reply::Json(j);
    });

    server.On(rest + "loadCommonData/loadHistoryCommonData",
              [&server](const VQTest::Request&) { return Rows(server, "common.list"); });
    server.On(rest + "loadHistoryCommon/loadHistoryCommonUserData",
              [&server](const VQTest::Request&) { return Rows(server, "historyCommon.user"); });
    server.On(rest + "loadHistoryCommon/loadHistoryCommonAllData",
              [&server](const VQTest::Request&) { return Rows(server, "historyCommon.all"); });
    server.On(rest + "minigamedata/(replaceMiniGameData|replaceMiniGameDataUserId|updateName|updateGreeting|updateIcon)",
              [](const VQTest::Request&) { return VQTest::Reply::Json(Envelope(1)); });
    server.On(rest + "minigamedata/(loadMinigameMatchingData|loadMinigameMatchingDataUserId|loadMinigameMatchingDataUserId2|loadRankingHighMiniGame|loadRankingHighMiniGameGrade)",
              [&server](const VQTest::Request&) { return Rows(server, "minigame.list"); });
}
