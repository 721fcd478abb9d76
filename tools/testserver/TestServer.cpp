/*
 * Runs an HTTP server on a background thread of the calling process, records what arrives and can
 * spoil the replies on request. A request goes from a library worker into the dispatch lambda,
 * which decodes its fields and picks the first matching route, then through Serve, which logs it,
 * runs the handler and applies the fault. Routes, the request log, faults, settings and the hold
 * counters share one non-recursive mutex, so handlers run outside it and may take it themselves.
 * Areas register during static initialisation and add their routes when a server is constructed,
 * before Start.
 */
#include "testserver/TestServer.h"

#include <chrono>
#include <ctime>
#include <regex>
#include <thread>

#include <httplib.h>
#include <sys/socket.h>

namespace VQTest {

namespace {

// The list is a function-local static so that registrars in other source files can append to it
// during static initialisation, whichever file is initialised first.
std::vector<std::pair<const char*, TestServer::Area>>& Areas() {
    static std::vector<std::pair<const char*, TestServer::Area>> areas;
    return areas;
}

// Returns -1 for a character that is no hex digit, which Decode uses to recognise a malformed
// escape.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes form encoding: "a+b%4A" becomes "a bJ", since 4 * 16 + 10 is 74. A percent sign without
// two hex digits after it stays as it is, so "100%" comes through unchanged.
std::string Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') out += ' ';
        else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
            out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
            i += 2;
        } else out += s[i];
    }
    return out;
}

// Splits first and decodes afterwards, so an encoded %26 or %3D inside a value does not act as a
// separator. "a=1&&b=x%20y&c" gives (a, 1), (b, "x y") and (c, ""): empty parts are dropped, a
// part without "=" gets an empty value, and repeated names are all kept in order.
std::vector<std::pair<std::string, std::string>> DecodeFields(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t amp = text.find('&', pos);
        if (amp == std::string::npos) amp = text.size();
        const std::string part = text.substr(pos, amp - pos);
        if (!part.empty()) {
            const size_t eq = part.find('=');
            if (eq == std::string::npos) out.emplace_back(Decode(part), "");
            else out.emplace_back(Decode(part.substr(0, eq)), Decode(part.substr(eq + 1)));
        }
        // For the last part amp is text.size(), so pos moves past the end and the loop finishes.
        pos = amp + 1;
    }
    return out;
}

// Sets a member of a JSON object reply; other replies stay as they are.
std::string Patch(const std::string& body, const char* key, const nlohmann::json& value) {
    // With exceptions turned off, invalid text gives a discarded value instead of a throw, which
    // the next check catches.
    auto j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return body;
    j[key] = value;
    return j.dump();
}

} // namespace

// The expression is compiled once, when the route is added, and reused for each request.
struct Route {
    std::string pattern;
    std::regex re;
    Handler handler;
};

// Keeps the httplib types out of the header, so files that include it do not need the library.
struct TestServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::vector<Route> routes;
};

bool Request::Has(const std::string& name) const {
    for (const auto& f : fields)
        if (f.first == name) return true;
    return false;
}

// A field sent empty and a missing one both give ""; use Has to tell them apart.
std::string Request::Field(const std::string& name) const {
    for (const auto& f : fields)
        if (f.first == name) return f.second;
    return "";
}

std::vector<std::string> Request::All(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& f : fields)
        if (f.first == name) out.push_back(f.second);
    return out;
}

std::vector<std::string> Request::Names() const {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.first);
    return out;
}

// "none" is accepted too. Set for a path, it exempts that path from the global fault, because
// FaultFor prefers the path's entry.
std::optional<Fault> ParseFault(const std::string& name) {
    if (name == "none") return Fault::None;
    if (name == "slow") return Fault::Slow;
    if (name == "notjson") return Fault::NotJson;
    if (name == "newline") return Fault::TrailingNewline;
    if (name == "500") return Fault::Http500;
    if (name == "eof") return Fault::EofFalse;
    if (name == "error") return Fault::ErrorSet;
    return std::nullopt;
}

TestServer::AreaRegistrar::AreaRegistrar(const char* name, Area area) { Areas().emplace_back(name, area); }

// Each area's function runs here and calls On, so routes a test adds later come after the areas'
// routes and lose to them where both match.
TestServer::TestServer() : impl_(std::make_unique<Impl>()) {
    for (const auto& a : Areas()) a.second(*this);
}

// The server thread and its workers use this object, so they have to be finished before the
// members are destroyed.
TestServer::~TestServer() { Stop(); }

// Uses localtime_r because handlers on several workers may call this at once, and localtime shares
// one static buffer.
std::string TestServer::ServerDateTime() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    return buf;
}

// Routes are tried in the order they were added. A malformed pattern makes std::regex throw to the
// caller. The call takes the lock, so it must not be made from inside Locked.
void TestServer::On(const std::string& pattern, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    impl_->routes.push_back({pattern, std::regex(pattern), std::move(handler)});
}

// Does nothing and reports success if already running, even when another port is asked for.
// Returns false when the port cannot be bound.
bool TestServer::Start(int port) {
    if (Running()) return true;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stop() leaves this flag set; without the reset, slow replies would pass straight through
        // after a restart.
        stopping_ = false;
    }
    // Stays local until the bind succeeds, so a failed Start leaves no server behind.
    auto server = std::make_unique<httplib::Server>();
    // Held replies each keep a worker; leave room for many requests in flight.
    server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    // One request per connection: Stop() then never waits on an idle keep-alive connection.
    server->set_keep_alive_max_count(1);
    server->set_tcp_nodelay(true);
    auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        r.contentType = req.get_header_value("Content-Type");
        r.body = req.body;
        const size_t q = req.target.find('?');
        if (q != std::string::npos) r.fields = DecodeFields(req.target.substr(q + 1));
        // Form fields replace those of the query string rather than adding to them. The search is
        // for a substring because the header may also carry a charset.
        if (req.method == "POST" && r.contentType.find("application/x-www-form-urlencoded") != std::string::npos)
            r.fields = DecodeFields(req.body);
        // The handler is copied out under the lock, since On may reallocate the route list while
        // other requests are served, and it is then called after the lock is released.
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const auto& route : impl_->routes)
                if (std::regex_match(r.path, route.re)) {
                    handler = route.handler;
                    break;
                }
        }
        Reply reply = Serve(handler, std::move(r));
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    };
    // The library is built with a listen backlog of 5 (a define here cannot change it): a burst of
    // connects, such as the pond's pushes in one frame, would wait a second for a SYN retry.
    // Keep the socket and widen the backlog once bound.
    auto listenSocket = std::make_shared<int>(-1);
    server->set_socket_options([listenSocket](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listenSocket = sock;
    });
    server->Get(".*", dispatch);
    // Posts read their bodies themselves: the library's own form reading stops at 8 KiB, and a
    // whole account travels in one form.
    server->Post(".*", [dispatch](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& content) {
        httplib::Request whole = req;
        content([&whole](const char* data, size_t length) {
            whole.body.append(data, length);
            return true;
        });
        dispatch(whole, res);
    });
    const int bound = port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return false;
    if (*listenSocket >= 0) ::listen(*listenSocket, 256);
    port_ = bound;
    impl_->server = std::move(server);
    httplib::Server* s = impl_->server.get();
    impl_->thread = std::thread([s] { s->listen_after_bind(); });
    // The socket already listens; wait only until the accept loop runs, so Running() is true at once.
    while (!s->is_running()) std::this_thread::yield();
    return true;
}

// The order matters: held replies occupy workers, and the join waits for those workers, so they
// must be woken before the server is stopped. Without a started server only the flags change.
void TestServer::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        ++releaseGeneration_;
    }
    released_.notify_all();
    if (impl_->server) {
        impl_->server->stop();
        if (impl_->thread.joinable()) impl_->thread.join();
        impl_->server.reset();
    }
}

bool TestServer::Running() const { return impl_->server && impl_->server->is_running(); }

std::string TestServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Takes no lock itself; the caller must already hold mutex_, as Serve does.
Fault TestServer::FaultFor(const std::string& path) const {
    auto it = pathFaults_.find(path);
    return it != pathFaults_.end() ? it->second : globalFault_;
}

Reply TestServer::Serve(const Handler& handler, Request request) {
    Fault fault;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Logged before the handler runs, so a test can see a request while its reply is still
        // held. The fault is fixed here as well: later SetFault calls do not affect this request.
        requests_.push_back(request);
        fault = FaultFor(request.path);
    }
    Reply reply = handler ? handler(request) : Reply::Text(404, "Not Found");
    switch (fault) {
    case Fault::None: break;
    case Fault::Slow: {
        std::unique_lock<std::mutex> lock(mutex_);
        // The wait ends when the counter differs from this snapshot. If it is 3 now, ReleaseSlow
        // makes it 4 and this reply goes out, while a slow request arriving afterwards snapshots 4
        // and waits for the next release.
        const long long generation = releaseGeneration_;
        ++held_;
        auto released = [&] { return stopping_ || releaseGeneration_ != generation; };
        if (slowSeconds_ > 0) released_.wait_for(lock, std::chrono::duration<double>(slowSeconds_), released);
        else released_.wait(lock, released);
        --held_;
        break;
    }
    case Fault::NotJson:
        reply.body = "<html><body>503 Service Temporarily Unavailable</body></html>";
        reply.contentType = "text/html";
        break;
    case Fault::TrailingNewline: reply.body += "\n"; break;
    case Fault::Http500: reply.status = 500; break;
    case Fault::EofFalse: reply.body = Patch(reply.body, "eof", false); break;
    case Fault::ErrorSet: reply.body = Patch(reply.body, "error", "test error"); break;
    }
    return reply;
}

void TestServer::SetFault(Fault fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    globalFault_ = fault;
}

void TestServer::SetFault(const std::string& path, Fault fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    pathFaults_[path] = fault;
}

// Replies already held stay held; ReleaseSlow lets them go.
void TestServer::ClearFaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    pathFaults_.clear();
    globalFault_ = Fault::None;
}

void TestServer::SetSlowSeconds(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    slowSeconds_ = seconds;
}

void TestServer::ReleaseSlow() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Changed under the lock so that a reply between testing its condition and going to sleep
        // cannot miss the wake-up.
        ++releaseGeneration_;
    }
    released_.notify_all();
}

// A release does not cover replies held later, so a test can poll this until its request is held
// before calling ReleaseSlow.
int TestServer::HeldCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

std::vector<Request> TestServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<Request> TestServer::RequestsTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Request> out;
    for (const auto& r : requests_)
        if (r.path == path) out.push_back(r);
    return out;
}

// Searches from the newest request backwards, giving nullopt if the path was not requested since
// the log was last cleared.
std::optional<Request> TestServer::Last(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->path == path) return *it;
    return std::nullopt;
}

int TestServer::CountTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& r : requests_) n += r.path == path;
    return n;
}

void TestServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

void TestServer::Set(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_[key] = value;
}

// Takes the lock, so a handler must call it outside Locked or it would deadlock.
std::string TestServer::Get(const std::string& key, const std::string& fallback) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = settings_.find(key);
    return it == settings_.end() ? fallback : it->second;
}

} // namespace VQTest
