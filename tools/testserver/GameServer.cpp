// The game server's main application "Ondrelle": main, dialog, user and history groups and the
// campaign tables (roulette, incentive, achieve). Every reply carries the envelope status, eof,
// count and result.
//
// Settings a test can change, each a JSON text:
//   "main.data"        the rows of main/loadMain (default: the game's own defaults, 14 rows)
//   "main.serverTime"  the clock text of main/loadServerTime (default: now)
//   "dialog.list", "roulette.list", "incentive.list", "achieve.list"   the table rows
//   "roulette.shape"   "1": the roulette reply's list is an object, not an array
#include <map>
#include <memory>

#include "testserver/TestServer.h"

namespace {

const char* const kRest = "/Ondrelle/rest/";

nlohmann::json Envelope(int count = 0, bool result = true) {
    return {{"status", true}, {"eof", true}, {"count", count}, {"result", result}};
}

// "int01" .. "int99".
std::string IntName(int n) { return std::string("int") + static_cast<char>('0' + n / 10 % 10) + static_cast<char>('0' + n % 10); }

struct Player {
    int userId = 0;
    std::string generateId, countryCode, userName, appVer, model;
    int ints[10] = {};
};

nlohmann::json UserReply(const Player& p) {
    auto j = Envelope(1);
    j["userId"] = p.userId;
    j["generateId"] = p.generateId;
    j["publicId"] = "P" + std::to_string(500000 + p.userId);
    j["countryCode"] = p.countryCode;
    j["userName"] = p.userName;
    for (int i = 0; i < 10; ++i) {
        j[IntName(i + 1)] = p.ints[i];
    }
    j["resisteredId"] = "";
    return j;
}

// The rows the game writes as its first-run defaults, so that a refresh changes nothing.
nlohmann::json DefaultMainRows() {
    const std::vector<std::vector<int>> cells{
        {10, 30, 30, 30}, {10, 30, 30, 30}, {900, 10}, {10}, {1, 1, 1, 2, 2, 2, 5}, {100}, {7, 5, 3},
        {10, 10, 9, 9, 9, 10, 7, 10}, {30, 30, 30}, {600, 30, 5, 5}, {0, 1, 1, 0}, {0}, {10, 30, 30, 30}, {1, 20}};
    auto rows = nlohmann::json::array();
    for (size_t r = 0; r < cells.size(); ++r) {
        nlohmann::json row{{"id", static_cast<int>(r) + 1}};
        for (size_t c = 0; c < cells[r].size(); ++c) {
            row[IntName(static_cast<int>(c) + 1)] = cells[r][c];
        }
        rows.push_back(row);
    }
    return rows;
}

// Two wheels of eight rows (weights 100 per wheel), then rows a reader must pass over or read
// with care: one without a name, one with a null wheel number, one with null fields.
nlohmann::json DefaultRouletteRows() {
    auto rows = nlohmann::json::array();
    // {wheel, weight, category, amount}
    const int prizes[][4] = {{1, 20, 1, 100}, {1, 20, 2, 1}, {1, 10, 1, 200}, {1, 10, 3, 1},
                             {1, 10, 1, 300}, {1, 10, 4, 1}, {1, 10, 1, 400}, {1, 10, 5, 1},
                             {2, 25, 1, 500}, {2, 15, 6, 1}, {2, 15, 7, 1}, {2, 15, 8, 3},
                             {2, 10, 9, 5},   {2, 10, 1, 1000}, {2, 5, 10, 2}, {2, 5, 1, 2000}};
    int n = 0;
    for (const auto& p : prizes) {
        ++n;
        rows.push_back({{"roulette_id", p[0]},
                        {"name", "prize " + std::to_string(n)},
                        {"weigth", p[1]},
                        {"element_category", p[2]},
                        {"element_id", n},
                        {"element_volume", p[3]}});
    }
    rows.push_back({{"roulette_id", 1}, {"weigth", 50}, {"element_category", 10}, {"element_id", 0}, {"element_volume", 99}});
    rows.push_back({{"roulette_id", nullptr}, {"name", "no wheel"}, {"weigth", 50}, {"element_category", 10},
                    {"element_id", 0}, {"element_volume", 99}});
    rows.push_back({{"roulette_id", 3}, {"name", "nulls"}, {"weigth", nullptr}, {"element_category", nullptr},
                    {"element_id", nullptr}, {"element_volume", nullptr}});
    return rows;
}

// A setting read as JSON, or the fallback when it is unset or not JSON.
nlohmann::json Setting(const VQTest::TestServer& server, const std::string& key, const nlohmann::json& fallback) {
    const std::string text = server.Get(key);
    if (text.empty()) return fallback;
    auto j = nlohmann::json::parse(text, nullptr, false);
    return j.is_discarded() ? fallback : j;
}

VQTest::Reply Table(const VQTest::TestServer& server, const char* key, const nlohmann::json& fallback) {
    auto rows = Setting(server, key, fallback);
    auto j = Envelope(rows.is_array() ? static_cast<int>(rows.size()) : 0);
    j["list"] = rows;
    return VQTest::Reply::Json(j);
}

int ToInt(const std::string& s) {
    try {
        return std::stoi(s);
    } catch (...) {
        return 0;
    }
}

} // namespace

VQ_TESTSERVER_AREA(GameServer) {
    auto players = std::make_shared<std::map<std::string, Player>>();
    auto nextId = std::make_shared<int>(1);
    const std::string rest = kRest;

    // Looks the player up; none for a missing or unknown id.
    auto find = [&server, players](const VQTest::Request& r) {
        return server.Locked([&]() -> std::optional<Player> {
            auto it = players->find(r.Field("generateId"));
            if (it == players->end()) return std::nullopt;
            return it->second;
        });
    };
    auto unknown = [] { return VQTest::Reply::Json(Envelope(0, false)); };

    server.On(rest + "main/loadMain", [&server](const VQTest::Request&) {
        auto rows = Setting(server, "main.data", DefaultMainRows());
        auto j = Envelope(rows.is_array() ? static_cast<int>(rows.size()) : 0);
        j["data"] = rows;
        return VQTest::Reply::Json(j);
    });
    server.On(rest + "main/loadServerTime", [&server](const VQTest::Request&) {
        auto j = Envelope(1);
        j["serverTime"] = server.Get("main.serverTime", VQTest::TestServer::ServerDateTime());
        return VQTest::Reply::Json(j);
    });
    server.On(rest + "dialog/loadDialog",
              [&server](const VQTest::Request&) { return Table(server, "dialog.list", nlohmann::json::array()); });

    server.On(rest + "user/register", [&server, players, nextId](const VQTest::Request& r) {
        Player p = server.Locked([&] {
            Player np;
            np.userId = (*nextId)++;
            np.generateId = "G" + std::to_string(31000000 + np.userId);
            np.countryCode = r.Field("countryCode");
            np.userName = r.Field("userName");
            np.appVer = r.Field("appVer");
            np.model = r.Field("model");
            (*players)[np.generateId] = np;
            return np;
        });
        return VQTest::Reply::Json(UserReply(p));
    });
    server.On(rest + "user/(login|loadStatus)", [find, unknown](const VQTest::Request& r) {
        auto p = find(r);
        return p ? VQTest::Reply::Json(UserReply(*p)) : unknown();
    });
    server.On(rest + "user/(updateUserName|updateCountryCode)", [&server, players, unknown](const VQTest::Request& r) {
        auto p = server.Locked([&]() -> std::optional<Player> {
            auto it = players->find(r.Field("generateId"));
            if (it == players->end()) return std::nullopt;
            if (r.Has("userName")) it->second.userName = r.Field("userName");
            if (r.Has("countryCode")) it->second.countryCode = r.Field("countryCode");
            return it->second;
        });
        return p ? VQTest::Reply::Json(UserReply(*p)) : unknown();
    });
    server.On(rest + "user/updateInt(0[1-9]|10)", [&server, players, unknown](const VQTest::Request& r) {
        const int index = ToInt(r.path.substr(r.path.size() - 2));
        const std::string field = IntName(index);
        const bool known = server.Locked([&] {
            auto it = players->find(r.Field("generateId"));
            if (it == players->end()) return false;
            it->second.ints[index - 1] = ToInt(r.Field(field));
            return true;
        });
        return known ? VQTest::Reply::Json(Envelope(1)) : unknown();
    });

    server.On(rest + "history/(insertCommonHistory|addStageHistoryPlay|updateStageHistoryContinue|updateUserDailyHistory)",
              [](const VQTest::Request&) { return VQTest::Reply::Json(Envelope(1)); });

    server.On(rest + "roulette/loadRoulette", [&server](const VQTest::Request&) {
        VQTest::Reply reply = Table(server, "roulette.list", DefaultRouletteRows());
        if (server.Get("roulette.shape") == "1") {
            auto j = nlohmann::json::parse(reply.body);
            j["list"] = nlohmann::json{{"rows", j["list"]}};
            reply = VQTest::Reply::Json(j);
        }
        return reply;
    });
    server.On(rest + "incentive/loadIncentive",
              [&server](const VQTest::Request&) { return Table(server, "incentive.list", nlohmann::json::array()); });
    server.On(rest + "achieve/loadAchieve",
              [&server](const VQTest::Request&) { return Table(server, "achieve.list", nlohmann::json::array()); });
}
