#pragma once
// Web transfers: non-blocking form POST and GET over libcurl's multi interface, on the main loop.
//
//   auto req = Platform::HttpRequest::Post(url, {{"generateId", id}, {"int01", "12"}});
//   ... once a frame: Platform::Http::PollOncePerFrame(); if (req->IsDone()) use req->Text();
//
// No threads of our own: Poll() moves every transfer along as far as it can without waiting.
// HTTPS always verifies the peer certificate and the host name; there is no switch to turn it off.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// One field of a URL-encoded form; names may repeat and keep their order.
struct FormField {
    std::string name;
    std::string value;
};

// application/x-www-form-urlencoded: unreserved bytes stay, a blank becomes "+", the rest %XX.
std::string UrlEncode(const std::string& text);
std::string EncodeForm(const std::vector<FormField>& fields);
// The reverse ("+" and %XX); used by the local test server and tests.
std::string UrlDecode(const std::string& text);
std::vector<FormField> DecodeForm(const std::string& body);

class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Both start at once; a request that cannot start is done at once with an error text.
    static std::shared_ptr<HttpRequest> Get(const std::string& url);
    static std::shared_ptr<HttpRequest> Post(const std::string& url, const std::vector<FormField>& fields);

    const std::string& Url() const { return url_; }
    bool IsPost() const { return post_; }
    // True once the transfer has ended: answered, failed or aborted.
    bool IsDone() const { return done_; }
    // HTTP status of the answer; 0 while running or when no answer came.
    long Status() const { return status_; }
    // The answer body as received (no trimming).
    const std::string& Text() const { return body_; }
    // "" on success; otherwise what went wrong (transport error, an HTTP status of 400 or more, abort).
    const std::string& Error() const { return error_; }
    // Stops the transfer now; it is done with the error "Aborted". No effect once done.
    void Abort();
    // Marks a request that writes the player's record or identity: the program, when it quits,
    // gives such requests a short while to finish (Http::InFlightToFinish).
    void FinishBeforeExit() { finishBeforeExit_ = true; }
    bool FinishesBeforeExit() const { return finishBeforeExit_; }

private:
    friend class Http;
    struct Private;
    HttpRequest(std::string url, bool post);
    void Begin(const std::string* body);
    void Finish(int curlCode);
    static size_t WriteBody(char* data, size_t size, size_t count, void* user);

    std::string url_;
    bool post_ = false;
    bool done_ = false;
    bool tooLarge_ = false;
    bool finishBeforeExit_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
    std::unique_ptr<Private> p_;
};

class Http {
public:
    // Moves every running transfer along without blocking and marks finished ones done.
    static void Poll();
    // Polls at most once per engine frame, so several request hosts can share one frame's poll.
    static void PollOncePerFrame();
    // Transfers started and not yet done.
    static int InFlight();
    // Of those, the ones marked to finish before the program exits.
    static int InFlightToFinish();
    // A reply body may be this long at most; a longer one fails the transfer (the setting
    // "http.maxReplyBytes" at start; 0 restores the default).
    static constexpr size_t DefaultMaxReplyBytes = 4u * 1024u * 1024u;
    static void SetMaxReplyBytes(size_t bytes);
    static size_t GetMaxReplyBytes();
};

} // namespace Platform
