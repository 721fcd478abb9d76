#pragma once
// The local test server: speaks the game's server protocols on 127.0.0.1 (form posts in, JSON out),
// records what it receives and can be told to misbehave. Tests start it in-process:
//
//   VQTest::TestServer server;
//   server.Start();                       // port 0: a free one, see Port()
//   ... point the client at server.BaseUrl() ...
//   server.SetFault("/Login", VQTest::Fault::Http500);
//   auto sent = server.RequestsTo("/Login");
//
// Endpoints come in areas, one .cpp per server (UserServer.cpp, ...), each registering itself with
//   VQ_TESTSERVER_AREA(MyArea) { server.On("/path", [](const VQTest::Request& r) { return ...; }); }
// Every area is added to every server instance.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace VQTest {

struct Request {
    std::string method;   // "GET" or "POST"
    std::string path;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> fields;  // form (or query) fields, in order

    bool Has(const std::string& name) const;
    // The first value of the field ("" when missing).
    std::string Field(const std::string& name) const;
    std::vector<std::string> All(const std::string& name) const;
    std::vector<std::string> Names() const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";

    static Reply Json(const nlohmann::json& j) { return Reply{200, j.dump(), "application/json; charset=utf-8"}; }
    static Reply Text(int status, std::string body) { return Reply{status, std::move(body), "text/plain; charset=utf-8"}; }
};

using Handler = std::function<Reply(const Request&)>;

enum class Fault {
    None,
    Slow,             // the reply is held until ReleaseSlow(), Stop() or the slow delay has passed
    NotJson,          // an HTML error page instead of JSON
    TrailingNewline,  // the JSON reply followed by "\n"
    Http500,          // status 500, body unchanged
    EofFalse,         // "eof": false in the JSON reply
    ErrorSet,         // "error": "test error" in the JSON reply
};
// "slow", "notjson", "newline", "500", "eof", "error"; nullopt for anything else.
std::optional<Fault> ParseFault(const std::string& name);

class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and serves on a background thread.
    bool Start(int port = 0);
    // Releases held replies, stops serving; later requests are refused. Start may be called again.
    void Stop();
    bool Running() const;
    int Port() const { return port_; }
    std::string BaseUrl() const;  // "http://127.0.0.1:<port>"

    // pattern: a regular expression over the whole path, e.g. "/Ondrelle/rest/user/updateInt01".
    // Handlers run on the server's threads; keep shared state behind the server's lock (Locked).
    void On(const std::string& pattern, Handler handler);

    // Faults: one for every path, or one for an exact path (a path's own fault wins).
    void SetFault(Fault fault);
    void SetFault(const std::string& path, Fault fault);
    void ClearFaults();
    // Slow replies wait this long (0: until released).
    void SetSlowSeconds(double seconds);
    void ReleaseSlow();
    int HeldCount() const;

    // What was received, in arrival order.
    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;
    std::optional<Request> Last(const std::string& path) const;
    int CountTo(const std::string& path) const;
    void ClearRequests();

    // Free-form settings the areas read (e.g. "purchase.status"); tests set them.
    void Set(const std::string& key, const std::string& value);
    std::string Get(const std::string& key, const std::string& fallback = "") const;

    // Runs f under the server's lock, for state an area keeps across requests.
    template <class F> auto Locked(F&& f) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return f();
    }

    // "yyyy/MM/dd HH:mm:ss", the servers' clock text.
    static std::string ServerDateTime();

    using Area = void (*)(TestServer&);
    struct AreaRegistrar {
        AreaRegistrar(const char* name, Area area);
    };

private:
    struct Impl;
    Reply Serve(const Handler& handler, Request request);
    Fault FaultFor(const std::string& path) const;

    std::unique_ptr<Impl> impl_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    int port_ = 0;
    std::vector<std::pair<std::string, Handler>> routes_;
    std::vector<Request> requests_;
    std::map<std::string, Fault> pathFaults_;
    Fault globalFault_ = Fault::None;
    double slowSeconds_ = 0;
    long long releaseGeneration_ = 0;
    int held_ = 0;
    bool stopping_ = false;
    std::map<std::string, std::string> settings_;
};

} // namespace VQTest

#define VQ_TESTSERVER_AREA(name)                                                                         \
    static void name(::VQTest::TestServer& server);                                                   \
    static const ::VQTest::TestServer::AreaRegistrar name##Registrar{#name, &name};                    \
    static void name([[maybe_unused]] ::VQTest::TestServer& server)
