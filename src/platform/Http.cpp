/*
 * Runs HTTP transfers on one shared curl multi handle and holds the form encoding they use. Begin
 * configures an easy handle and adds it to that handle; later calls to Poll feed socket events and
 * the due timer to curl, which calls WriteBody as data arrives, and Finish then turns curl's
 * result into status, error and the done flag. Nothing advances between polls, so the caller has
 * to keep polling. The running list holds plain pointers that own nothing: dropping the last
 * shared_ptr to a request aborts its transfer.
 */
#include "platform/Http.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unordered_map>

#include <curl/curl.h>
#include <poll.h>

#include "platform/Clock.h"

namespace Platform {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '*';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The one multi handle of the process and the transfers it runs. Curl tells us which sockets it
// waits on and when its next timer is due, so a frame in which nothing happened costs one poll().
struct MultiState {
    using Clock = std::chrono::steady_clock;
    CURLM* multi = nullptr;
    // Not owned. Finish and Abort both erase the request from here, so no pointer outlives its
    // object.
    std::vector<HttpRequest*> running;
    std::unordered_map<curl_socket_t, short> sockets;  // what curl waits for on each socket
    // OnTimer writes this pair. A negative time from curl means no timer is wanted, while 0 means
    // due at the next poll.
    bool timerSet = false;
    Clock::time_point timerDue{};
    long long lastPolledFrame = -1;
    std::vector<pollfd> scratch;

    static int OnSocket(CURL*, curl_socket_t s, int what, void* user, void*) {
        auto* self = static_cast<MultiState*>(user);
        if (what == CURL_POLL_REMOVE) {
            self->sockets.erase(s);
        } else {
            short events = 0;
            // CURL_POLL_INOUT carries both bits, so such a socket ends up with POLLIN and POLLOUT
            // together.
            if (what & CURL_POLL_IN) events |= POLLIN;
            if (what & CURL_POLL_OUT) events |= POLLOUT;
            self->sockets[s] = events;
        }
        return 0;
    }
    static int OnTimer(CURLM*, long ms, void* user) {
        auto* self = static_cast<MultiState*>(user);
        self->timerSet = ms >= 0;
        if (ms >= 0) self->timerDue = Clock::now() + std::chrono::milliseconds(ms);
        return 0;
    }

    MultiState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        if (multi) {
            curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &MultiState::OnSocket);
            // Curl keeps this raw address for its callbacks, so the object must not move; the
            // function-local static in Multi() guarantees that.
            curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
            curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &MultiState::OnTimer);
            curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
        }
    }
    ~MultiState() {
        // Requests still alive at exit keep their easy handles; the process is ending.
        if (multi) curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
};

MultiState& Multi() {
    static MultiState m;
    return m;
}

// Returned by reference so that SetMaxReplyBytes can write through it. WriteBody reads it for each
// chunk, so a new cap also applies to transfers already running.
size_t& MaxReplyBytes() {
    static size_t max = Http::DefaultMaxReplyBytes;
    return max;
}

} // namespace

// Kept to the reply cap: a larger answer stops the transfer instead of filling memory.
size_t HttpRequest::WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<HttpRequest*>(user);
    const size_t n = size * count;
    // Tested before appending, so the body never exceeds the cap: with a cap of 10 and 8 bytes
    // held, a chunk of 2 is accepted and a chunk of 3 stops the transfer.
    if (self->body_.size() + n > MaxReplyBytes()) {
        self->tooLarge_ = true;
        self->body_.clear();
        self->body_.shrink_to_fit();
        return 0;  // curl ends the transfer with a write error
    }
    self->body_.append(data, n);
    return n;
}

std::string UrlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    // The unsigned type matters: byte 0xE3 gives the indexes 14 and 3, hence "%E3", where a
    // negative char would index outside the table. A literal "+" becomes "%2B", which keeps it
    // distinct from an encoded blank.
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string EncodeForm(const std::vector<FormField>& fields) {
    std::string out;
    for (const auto& f : fields) {
        // Even a field with an empty name and value writes "=", so an empty result reliably means
        // that no field came before.
        if (!out.empty()) out += '&';
        out += UrlEncode(f.name);
        out += '=';
        out += UrlEncode(f.value);
    }
    return out;
}

std::string UrlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<FormField> DecodeForm(const std::string& body) {
    std::vector<FormField> out;
    size_t pos = 0;
    // Splitting comes before decoding, so an encoded "%26" or "%3D" stays inside its value.
    // "a=1&&b" gives {a, 1} and {b, ""}: the empty part is skipped and a part without "=" gets an
    // empty value. Only the first "=" separates, so "a=b=c" has the value "b=c".
    while (pos <= body.size() && !body.empty()) {
        size_t amp = body.find('&', pos);
        if (amp == std::string::npos) amp = body.size();
        std::string part = body.substr(pos, amp - pos);
        if (!part.empty()) {
            size_t eq = part.find('=');
            if (eq == std::string::npos) out.push_back({UrlDecode(part), ""});
            else out.push_back({UrlDecode(part.substr(0, eq)), UrlDecode(part.substr(eq + 1))});
        }
        pos = amp + 1;
    }
    return out;
}

struct HttpRequest::Private {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    bool added = false;
    // Curl writes into this buffer during the transfer, so it must live as long as the easy
    // handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

HttpRequest::HttpRequest(std::string url, bool post)
    : url_(std::move(url)), post_(post), p_(std::make_unique<Private>()) {}

HttpRequest::~HttpRequest() {
    Abort();
}

std::shared_ptr<HttpRequest> HttpRequest::Get(const std::string& url) {
    std::shared_ptr<HttpRequest> r(new HttpRequest(url, false));
    r->Begin(nullptr);
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::Post(const std::string& url, const std::vector<FormField>& fields) {
    std::shared_ptr<HttpRequest> r(new HttpRequest(url, true));
    const std::string body = EncodeForm(fields);
    r->Begin(&body);
    return r;
}

// On failure the request ends up done with an error and is never put in the running list, so
// Finish will not be called for it. A null body selects GET.
void HttpRequest::Begin(const std::string* body) {
    auto& m = Multi();
    CURL* e = curl_easy_init();
    if (!e || !m.multi) {
        done_ = true;
        error_ = "Cannot start a transfer";
        if (e) curl_easy_cleanup(e);
        return;
    }
    p_->easy = e;
    curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
    // Lets Poll get from a finished easy handle back to its request.
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    // A declared length over the cap is refused before any byte is read.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxReplyBytes()));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, p_->errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A request that began over HTTPS is never redirected out of it.
    const bool secure = url_.rfind("https://", 0) == 0;
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Never configurable: a server that cannot prove who it is gets no request.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (body) {
        p_->headers = curl_slist_append(p_->headers, "Content-Type: application/x-www-form-urlencoded");
        // An empty value removes the header, so curl does not wait for a "100 Continue" before it
        // sends a larger body.
        p_->headers = curl_slist_append(p_->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, p_->headers);
        // The size must be set before COPYPOSTFIELDS, which uses it to know how much to copy. The
        // copy is needed because the string belongs to Post and is gone once that returns.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body->c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    CURLMcode rc = curl_multi_add_handle(m.multi, e);
    if (rc != CURLM_OK) {
        error_ = curl_multi_strerror(rc);
        done_ = true;
        curl_easy_cleanup(e);
        p_->easy = nullptr;
        return;
    }
    p_->added = true;
    m.running.push_back(this);
}

// Called from Poll with curl's result code. Status and error text are read first, since both need
// the handle that is released further down.
void HttpRequest::Finish(int code) {
    auto& m = Multi();
    CURL* e = p_->easy;
    if (!e) return;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status_);
    // Checked ahead of the general case because a stop by WriteBody reaches us as a plain write
    // error, which would hide the real reason.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        error_ = "Reply larger than " + std::to_string(MaxReplyBytes()) + " bytes; transfer stopped";
        body_.clear();
    } else if (code != CURLE_OK) {
        error_ = p_->errorBuffer[0] ? p_->errorBuffer : curl_easy_strerror(static_cast<CURLcode>(code));
    } else if (status_ >= 400) {
        error_ = "HTTP " + std::to_string(status_);
    }
    // The handle leaves the multi handle before its cleanup, and the header list is freed last
    // because curl refers to it without copying.
    if (p_->added) curl_multi_remove_handle(m.multi, e);
    curl_easy_cleanup(e);
    curl_slist_free_all(p_->headers);
    p_->headers = nullptr;
    p_->easy = nullptr;
    p_->added = false;
    std::erase(m.running, this);
    done_ = true;
}

// Also run by the destructor, where it detaches the request from curl and the running list. For a
// finished request it returns early, leaving its result and error untouched.
void HttpRequest::Abort() {
    if (done_ || !p_ || !p_->easy) return;
    auto& m = Multi();
    if (p_->added) curl_multi_remove_handle(m.multi, p_->easy);
    curl_easy_cleanup(p_->easy);
    curl_slist_free_all(p_->headers);
    p_->headers = nullptr;
    p_->easy = nullptr;
    p_->added = false;
    std::erase(m.running, this);
    error_ = "Aborted";
    done_ = true;
}

void Http::Poll() {
    auto& m = Multi();
    if (m.running.empty() || !m.multi) return;
    int still = 0;
    m.scratch.clear();
    // Polls a copy, because curl_multi_socket_action can call OnSocket, which changes the map and
    // would upset a loop over it. The vector is a member so its memory is reused between polls.
    for (const auto& [fd, events] : m.sockets) m.scratch.push_back(pollfd{fd, events, 0});
    if (!m.scratch.empty() && ::poll(m.scratch.data(), m.scratch.size(), 0) > 0) {
        for (const auto& p : m.scratch) {
            if (!p.revents) continue;
            int mask = 0;
            // A hang-up counts as readable so that curl reads what is left and notices the end of
            // the stream.
            if (p.revents & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
            if (p.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
            if (p.revents & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
            curl_multi_socket_action(m.multi, p.fd, mask, &still);
        }
    }
    if (m.timerSet && MultiState::Clock::now() >= m.timerDue) {
        // Cleared before the call, since curl may set a new timer through OnTimer during it;
        // clearing afterwards would lose that one.
        m.timerSet = false;
        curl_multi_socket_action(m.multi, CURL_SOCKET_TIMEOUT, 0, &still);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* req = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &req);
        // The result is read from the message before Finish runs; removing the handle there makes
        // the message invalid.
        if (req) req->Finish(msg->data.result);
    }
}

void Http::PollOncePerFrame() {
    auto& m = Multi();
    long long frame = Time::FrameCount();
    // Only this method records the frame, so a direct Poll() does not use up the frame's turn.
    if (frame == m.lastPolledFrame) return;
    m.lastPolledFrame = frame;
    Poll();
}

int Http::InFlight() { return static_cast<int>(Multi().running.size()); }

int Http::InFlightToFinish() {
    int n = 0;
    for (const HttpRequest* r : Multi().running) n += r->FinishesBeforeExit() ? 1 : 0;
    return n;
}

void Http::SetMaxReplyBytes(size_t bytes) { MaxReplyBytes() = bytes > 0 ? bytes : DefaultMaxReplyBytes; }

size_t Http::GetMaxReplyBytes() { return MaxReplyBytes(); }

} // namespace Platform
