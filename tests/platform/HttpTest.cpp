/*
 * Runs the HTTP client against servers in the same process and checks the status, error text and
 * body that a request reports once it ends. The transfer tests share one pattern: start a request,
 * pump Http::Poll through PollUntil until IsDone, then read the outcome and, where it matters,
 * what the server recorded. The HttpTest cases share one server for the whole suite, so faults and
 * recorded requests are cleared before each test. The tests that need chunked or TLS replies run a
 * second server on its own thread, which must be stopped and joined before any assertion can leave
 * the test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "platform/Http.h"
#include "testserver/TestServer.h"

using Platform::FormField;
using Platform::Http;
using Platform::HttpRequest;

namespace {

// Polls (no engine here) until the condition holds or ten seconds of real time have passed.
bool PollUntil(const std::function<bool()>& cond) {
    // A steady clock keeps the limit unaffected by changes to the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline, so one that becomes true during the last poll
    // still counts as success.
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Http::Poll();
        std::this_thread::yield();
    }
    return true;
}

class HttpTest : public ::testing::Test {
protected:
    // Runs once for the suite. No port is fixed here, so tests must build addresses with Url(),
    // which asks the running server for its base. The /echo handler stays registered for all the
    // tests.
    static void SetUpTestSuite() {
        server = new VQTest::TestServer();
        ASSERT_TRUE(server->Start(0));
        server->On("/echo", [](const VQTest::Request&) { return VQTest::Reply::Json({{"eof", true}, {"error", ""}}); });
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // OutcomesOfFaults ends with its last fault still set, and ManyRequestsInFlightAllFinish
    // expects exactly 20 recorded requests, so leftovers from an earlier test would change
    // results.
    void SetUp() override {
        server->ClearFaults();
        server->ClearRequests();
    }
    // Runs even when a fatal assertion ends a test early, so replies held by the Slow fault do not
    // stay held into the next test.
    void TearDown() override { server->ReleaseSlow(); }
    std::string Url(const std::string& path) { return server->BaseUrl() + path; }

    // Static because the suite's setup is static and gtest builds a new fixture object for each
    // test.
    static inline VQTest::TestServer* server = nullptr;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

} // namespace

// Each case is checked in both directions. A space becomes a plus, so a real plus has to be sent
// as %2B or decoding would turn it into a space. Text outside ASCII is escaped byte by byte in
// UTF-8: the one character in the table gives three escapes.
TEST(FormEncoding, EncodesLikeAnHtmlForm) {
    struct Case {
        std::string in, out;
    };
    const std::vector<Case> cases = {
        {"abcXYZ019-._~*", "abcXYZ019-._~*"}, {"a b", "a+b"},   {"a+b", "a%2Bb"}, {"&=%?/#", "%26%3D%25%3F%2F%23"},
        {"日", "%E6%97%A5"},                 {"", ""},          {"\n", "%0A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::UrlEncode(c.in), c.out) << c.in;
        EXPECT_EQ(Platform::UrlDecode(c.out), c.in) << c.out;
    }
    // Repeated names and empty values have to survive, as a map from name to value would lose the
    // second "a".
    EXPECT_EQ(Platform::EncodeForm({{"a", "1"}, {"a", ""}, {"b c", "d&e"}}), "a=1&a=&b+c=d%26e");
    // The last part has no equals sign and must still come back as a field, which makes four.
    auto back = Platform::DecodeForm("a=1&a=&b+c=d%26e&flag");
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[2].name, "b c");
    EXPECT_EQ(back[2].value, "d&e");
    EXPECT_EQ(back[3].name, "flag");
}

TEST_F(HttpTest, PostSendsFieldsInOrderWithRepeatsAndAnyText) {
    const std::vector<FormField> fields = {
        {"z", "1"}, {"a", ""}, {"z", "2"}, {"text", "a b&c=d+e%f/日本語\n"}, {"名前", "値"}};
    auto req = HttpRequest::Post(Url("/echo"), fields);
    ASSERT_TRUE(PollUntil([&] { return req->IsDone(); }));
    EXPECT_EQ(req->Error(), "");
    EXPECT_EQ(req->Status(), 200);
    EXPECT_EQ(req->Text(), R"({"eof":true,"error":""})");
    auto sent = server->Last("/echo");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(sent->contentType, "application/x-www-form-urlencoded");
    // The server records name and value pairs, so the sent fields are converted to that form;
    // comparing vectors checks order and repeats too.
    Fields expected;
    for (const auto& f : fields) expected.emplace_back(f.name, f.value);
    EXPECT_EQ(sent->fields, expected);
}

TEST_F(HttpTest, GetSendsNoBody) {
    auto req = HttpRequest::Get(Url("/echo"));
    ASSERT_TRUE(PollUntil([&] { return req->IsDone(); }));
    auto sent = server->Last("/echo");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "GET");
    EXPECT_TRUE(sent->body.empty());
    EXPECT_FALSE(req->IsPost());
}

// Separates transport outcome from content: a 500 sets the error yet keeps the body, while a 200
// whose JSON says eof is false is no error at this level.
TEST_F(HttpTest, OutcomesOfFaults) {
    struct Case {
        VQTest::Fault fault;
        long status;
        std::string error;
        std::string text;
    };
    const std::string json = R"({"eof":true,"error":""})";
    const std::vector<Case> cases = {
        {VQTest::Fault::TrailingNewline, 200, "", json + "\n"},  // the body as received, no trimming
        {VQTest::Fault::Http500, 500, "HTTP 500", json},         // an error, and the body still readable
        {VQTest::Fault::EofFalse, 200, "", R"({"eof":false,"error":""})"},
    };
    for (const auto& c : cases) {
        server->SetFault(c.fault);
        auto req = HttpRequest::Post(Url("/echo"), {{"a", "a"}});
        ASSERT_TRUE(PollUntil([&] { return req->IsDone(); }));
        EXPECT_EQ(req->Status(), c.status);
        EXPECT_EQ(req->Error(), c.error);
        EXPECT_EQ(req->Text(), c.text);
    }
    // No handler is registered for this path, so the 404 comes from a real reply, unlike the
    // status 0 of a request that never got one.
    auto missing = HttpRequest::Get(Url("/no/such/path"));
    ASSERT_TRUE(PollUntil([&] { return missing->IsDone(); }));
    EXPECT_EQ(missing->Status(), 404);
    EXPECT_EQ(missing->Error(), "HTTP 404");
}

TEST_F(HttpTest, RefusedConnectionAndBadAddressEndWithAnError) {
    // Starting and then stopping a server yields a well-formed address with nothing listening
    // behind it any more.
    VQTest::TestServer down;
    ASSERT_TRUE(down.Start(0));
    const std::string url = down.BaseUrl() + "/echo";
    down.Stop();
    for (const std::string& u : {url, std::string("not a url"), std::string("ftp://127.0.0.1/x")}) {
        auto req = HttpRequest::Get(u);
        ASSERT_TRUE(PollUntil([&] { return req->IsDone(); })) << u;
        // Status 0 means that no HTTP reply arrived. Only the presence of an error text is
        // checked, since the three addresses fail for different reasons.
        EXPECT_EQ(req->Status(), 0) << u;
        EXPECT_FALSE(req->Error().empty()) << u;
    }
}

TEST_F(HttpTest, AbortAndDropStopTheTransfer) {
    server->SetFault("/echo", VQTest::Fault::Slow);
    // Counts are compared with this starting value, so the test does not depend on the client
    // being idle when it begins.
    const int before = Http::InFlight();
    auto kept = HttpRequest::Post(Url("/echo"), {{"a", "a"}});
    auto dropped = HttpRequest::Get(Url("/echo"));
    // Waits until the server holds both requests, so that the abort and the drop hit transfers
    // really under way and not ones still queued.
    ASSERT_TRUE(PollUntil([&] { return server->HeldCount() == 2; }));
    EXPECT_EQ(Http::InFlight(), before + 2);
    // Abort takes effect inside the call: the request is done with its error set before the next
    // Poll.
    kept->Abort();
    EXPECT_TRUE(kept->IsDone());
    EXPECT_EQ(kept->Error(), "Aborted");
    // Releases the test's only handle. The in-flight count must fall at once, again without a
    // Poll.
    dropped.reset();
    EXPECT_EQ(Http::InFlight(), before);
    // Lets the held replies go and polls once more, giving a late reply its chance to arrive; the
    // aborted request must still have no text.
    server->ReleaseSlow();
    ASSERT_TRUE(PollUntil([&] { return server->HeldCount() == 0; }));
    Http::Poll();
    EXPECT_EQ(kept->Text(), "");
    kept->Abort();  // no effect once done
    EXPECT_EQ(kept->Error(), "Aborted");
}

TEST_F(HttpTest, ManyRequestsInFlightAllFinish) {
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (int i = 0; i < 20; ++i) reqs.push_back(HttpRequest::Post(Url("/echo"), {{"i", std::to_string(i)}}));
    ASSERT_TRUE(PollUntil([&] {
        // One unfinished request is enough to go on polling.
        for (auto& r : reqs)
            if (!r->IsDone()) return false;
        return true;
    }));
    for (auto& r : reqs) EXPECT_EQ(r->Status(), 200);
    EXPECT_EQ(server->CountTo("/echo"), 20);
}

// Covers both ways a reply can pass the cap: with a declared length, and in chunks where the
// excess shows only as data arrives. A small reply in flight at the same time must be unaffected.
TEST_F(HttpTest, AReplyOverTheCapFailsTheTransferAndKeepsNothing) {
    const std::string big(64 * 1024, 'x');
    server->On("/big", [&](const VQTest::Request&) { return VQTest::Reply::Text(200, big); });
    // The same body in chunks, so no length is declared up front.
    httplib::Server chunked;
    chunked.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        // Called repeatedly with the bytes sent so far. 65536 bytes in pieces of 4096 take 16
        // calls, and the next call ends the stream; the cap of 16384 is passed by the fifth piece.
        res.set_chunked_content_provider("text/plain", [&](size_t offset, httplib::DataSink& sink) {
            if (offset >= big.size()) {
                sink.done();
                return true;
            }
            sink.write(big.data() + offset, std::min<size_t>(4096, big.size() - offset));
            return true;
        });
    });
    // Binding before the thread starts makes the port known here without waiting for the thread.
    const int port = chunked.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread t([&] { chunked.listen_after_bind(); });

    Http::SetMaxReplyBytes(16 * 1024);
    auto declared = HttpRequest::Post(Url("/big"), {{"a", "a"}});
    auto streamed = HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/big");
    auto under = HttpRequest::Post(Url("/echo"), {{"a", "a"}});
    // The result is kept and asserted only after the join: leaving the test with a joinable
    // std::thread would terminate the process.
    const bool done = PollUntil([&] { return declared->IsDone() && streamed->IsDone() && under->IsDone(); });
    // listen_after_bind blocks its thread until stop is called, so joining first would hang.
    chunked.stop();
    t.join();
    ASSERT_TRUE(done);
    for (const auto& over : {declared, streamed}) {
        EXPECT_NE(over->Error().find("larger than 16384 bytes"), std::string::npos) << over->Error();
        EXPECT_TRUE(over->Text().empty());
    }
    EXPECT_EQ(under->Error(), "");
    EXPECT_EQ(under->Status(), 200);
    // The cap is shared by all requests. Zero restores the default, under which the same 64 KiB
    // reply now arrives whole.
    Http::SetMaxReplyBytes(0);
    EXPECT_EQ(Http::GetMaxReplyBytes(), Http::DefaultMaxReplyBytes);
    auto fits = HttpRequest::Post(Url("/big"), {{"a", "a"}});
    ASSERT_TRUE(PollUntil([&] { return fits->IsDone(); }));
    EXPECT_EQ(fits->Text().size(), big.size());
}

namespace {
// A self-signed certificate for 127.0.0.1: right name, unknown issuer.
struct SelfSigned {
    // Both are owned by this struct and freed in its destructor.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the version that allows the
        // extension added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago to an hour ahead, so the dates give no reason to reject it.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer equals subject, which together with signing by its own key makes it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The address goes into the alternative names as an IP entry, so a name mismatch is not
        // what fails. X509_add_ext stores a copy, hence the free afterwards.
        if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers everything set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};
} // namespace

TEST(HttpsTest, UnverifiableCertificateGetsNoRequest) {
    SelfSigned id;
    ASSERT_NE(id.key, nullptr);
    httplib::SSLServer tls(id.cert, id.key);
    ASSERT_TRUE(tls.is_valid());
    // Written on the server thread and read only after the join, so a plain int is enough.
    int hits = 0;
    tls.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("{}", "application/json");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread t([&] { tls.listen_after_bind(); });
    auto req = HttpRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/");
    const bool done = PollUntil([&] { return req->IsDone(); });
    tls.stop();
    t.join();
    ASSERT_TRUE(done);
    // The handshake has to fail before the request is sent: an error reported after the handler
    // had run would not be enough.
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(req->Status(), 0);
    EXPECT_NE(req->Error().find("certificate"), std::string::npos) << req->Error();
}
