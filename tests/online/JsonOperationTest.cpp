/*
 * Checks an untyped JSON request that is built by JsonManager::Create, sent by Start and advanced
 * by its host while frames are stepped. An operation that ends runs success or failure and then
 * finally, and Trace writes down that order. Mode tells the outcome, while Status tells a transfer
 * error or time-out apart from a reply that was merely unusable. Parsing is left to GetJson, so a
 * request can succeed with text that no type can be read from. The host belongs to the scene, and
 * an operation whose host ends calls nobody back.
 */
#include <gtest/gtest.h>

#include "online/JsonManager.h"
#include "online/OnlineFixture.h"
#include "platform/Log.h"

using Morva::FormPairs;
using Morva::JsonManager;
using Morva::JsonOperation;

namespace {

// The defaults are values the tests do not send, so a member that was skipped can be told from one
// that was read.
struct Reply {
    int int01 = -1;
    std::string string01 = "unset";
    static const Platform::FieldTable<Reply>& Fields() {
        static const Platform::FieldTable<Reply> t{Platform::F("int01", &Reply::int01),
                                                   Platform::F("string01", &Reply::string01)};
        return t;
    }
};
// Shares string01 with Reply, so one body can be read as either type.
struct OtherReply {
    std::string string01;
    static const Platform::FieldTable<OtherReply>& Fields() {
        static const Platform::FieldTable<OtherReply> t{Platform::F("string01", &OtherReply::string01)};
        return t;
    }
};

// Writes the callbacks of one operation in the order they ran.
struct Trace {
    std::vector<std::string> calls;
    // Taken inside finally, to show that IsComplete is already set when that callback runs.
    bool completeAtFinally = false;
    // The callbacks keep the address of this Trace, so it must stay in place until the operation
    // has ended or lost its host. The request is not sent yet; the caller has to call Start.
    std::shared_ptr<JsonOperation> Make(const std::string& url, std::optional<float> limit, const FormPairs& pairs) {
        auto op = JsonManager::Create(
            url, limit, [this](JsonOperation&) { calls.push_back("success"); },
            [this](JsonOperation&) { calls.push_back("failure"); },
            [this](JsonOperation& o) {
                calls.push_back("finally");
                completeAtFinally = o.IsComplete;
            },
            pairs);
        return op;
    }
};

class JsonOperationTest : public vqtest::OnlineTest {
protected:
    // Runs one request to the end and returns its trace.
    Trace Run(const std::string& path, const FormPairs& pairs = {}, std::shared_ptr<JsonOperation>* out = nullptr) {
        Trace t;
        auto op = t.Make(Url(path), std::nullopt, pairs);
        // An ASSERT cannot be used in a function that returns a value, so the null case is
        // reported here and then left by hand.
        EXPECT_TRUE(op);
        if (!op) return t;
        op->Start();
        EXPECT_TRUE(StepUntilReal([&] { return op->IsComplete; }));
        Step(3);  // nothing may run twice
        // Hands the finished operation over for checks on its status and its JSON; the trace alone
        // holds just the callbacks.
        if (out) *out = op;
        return t;
    }
};

} // namespace

TEST_F(JsonOperationTest, FormRules) {
    Platform::DateTime when{2026, 1, 2, 3, 4, 5};
    struct Case {
        const char* what;
        FormPairs pairs;
        std::string method;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // Empty text is a value and is sent, while a null text or an empty optional removes the pair.
    // One remaining pair is enough to make the request a POST, and none makes it a GET. The text
    // with blank, &, =, + and % must come back unchanged after form encoding and decoding.
    const std::vector<Case> cases = {
        {"no pairs", {}, "GET", {}},
        {"texts in order, empty text sent", {"b", "2", "a", "", "c", "x y&z=1+%"}, "POST",
         {{"b", "2"}, {"a", ""}, {"c", "x y&z=1+%"}}},
        {"null text and empty optional left out", {"a", static_cast<const char*>(nullptr), "b", std::optional<int>{}, "c", 7},
         "POST", {{"c", "7"}}},
        {"numbers and date-time as text", {"n", -12, "o", std::optional<int>(40), "t", when, "j", "日本語"}, "POST",
         {{"n", "-12"}, {"o", "40"}, {"t", "2026/01/02 03:04:05"}, {"j", "日本語"}}},
        {"dummy pair still posts", {"a", "a"}, "POST", {{"a", "a"}}},
    };
    for (const auto& c : cases) {
        // Clearing first makes sure that Last finds the request of this case.
        server->ClearRequests();
        auto t = Run("/echo", c.pairs);
        auto sent = server->Last("/echo");
        ASSERT_TRUE(sent) << c.what;
        EXPECT_EQ(sent->method, c.method) << c.what;
        EXPECT_EQ(sent->fields, c.fields) << c.what;
        if (c.method == "POST") EXPECT_EQ(sent->contentType, "application/x-www-form-urlencoded") << c.what;
        else EXPECT_TRUE(sent->body.empty()) << c.what;
    }
}

TEST_F(JsonOperationTest, OddListLogsAndGoesOutAsPlainGet) {
    Platform::LogCapture log;
    // Three items do not form pairs, and the complete pair a, 1 is dropped along with the stray b.
    // The request itself still goes out and can succeed, so the log is the only sign of it.
    auto t = Run("/echo", {"a", "1", "b"});
    EXPECT_TRUE(log.Contains("Hash requires an even number of arguments!"));
    auto sent = server->Last("/echo");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "GET");
    EXPECT_TRUE(sent->fields.empty());
    EXPECT_EQ(t.calls, (std::vector<std::string>{"success", "finally"}));
}

TEST_F(JsonOperationTest, RepeatedNameKeepsTheFirstValue) {
    Platform::LogCapture log;
    // The second a is dropped with a log entry and does not overwrite the first, so a stays 1. The
    // pair after it is still posted.
    Run("/echo", {"a", "1", "a", "2", "b", "3"});
    auto sent = server->Last("/echo");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fields, (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "3"}}));
    EXPECT_TRUE(log.Contains("field given twice"));
}

TEST_F(JsonOperationTest, AnswerShape) {
    struct Case {
        std::string body;
        bool success;
    };
    // Only the first and last characters count: "{abc}" passes though it is not JSON, while a
    // blank or newline outside the braces fails. A lone "{" has no closing brace and fails as
    // well.
    const std::vector<Case> cases = {
        {"{}", true},        {R"({"int01":3})", true}, {"{abc}", true}, {"", false},
        {" {}", false},      {"{} ", false},           {"[1]", false},  {"{", false},
        {"{}\n", false},     {"ok", false},
    };
    for (const auto& c : cases) {
        server->Set("echo.body", c.body);
        std::shared_ptr<JsonOperation> op;
        auto t = Run("/echo", {}, &op);
        ASSERT_TRUE(op);
        EXPECT_EQ(t.calls, (std::vector<std::string>{c.success ? "success" : "failure", "finally"})) << c.body;
        EXPECT_EQ(op->CurrentMode, c.success ? JsonOperation::Mode::Success : JsonOperation::Mode::Failure) << c.body;
        // The status stays Pending even for a refused body, since the transfer itself went well.
        // Code that wants the outcome has to read CurrentMode.
        EXPECT_EQ(op->CurrentStatus, JsonOperation::Status::Pending) << c.body;
        // Finally must see a finished operation after a failure as well as after a success.
        EXPECT_TRUE(t.completeAtFinally);
    }
}

TEST_F(JsonOperationTest, FaultModes) {
    struct Case {
        VQTest::Fault fault;
        JsonOperation::Status status;
        bool success;
    };
    server->Set("echo.body", R"({"eof":true,"error":""})");
    // The trailing newline and the non-JSON body fail on shape with the status still Pending. HTTP
    // 500 is the one case here that sets WWWError. The envelope faults succeed, so callers must
    // check eof and error themselves.
    const std::vector<Case> cases = {
        {VQTest::Fault::None, JsonOperation::Status::Pending, true},
        {VQTest::Fault::TrailingNewline, JsonOperation::Status::Pending, false},
        {VQTest::Fault::NotJson, JsonOperation::Status::Pending, false},
        // A transfer error fails the request even though the body is a JSON object.
        {VQTest::Fault::Http500, JsonOperation::Status::WWWError, false},
        // The envelope is not this client's business.
        {VQTest::Fault::EofFalse, JsonOperation::Status::Pending, true},
        {VQTest::Fault::ErrorSet, JsonOperation::Status::Pending, true},
    };
    for (const auto& c : cases) {
        server->SetFault("/echo", c.fault);
        std::shared_ptr<JsonOperation> op;
        auto t = Run("/echo", {"a", "a"}, &op);
        ASSERT_TRUE(op);
        EXPECT_EQ(t.calls, (std::vector<std::string>{c.success ? "success" : "failure", "finally"}))
            << static_cast<int>(c.fault);
        EXPECT_EQ(op->CurrentStatus, c.status) << static_cast<int>(c.fault);
    }
}

TEST_F(JsonOperationTest, ConnectionRefusedIsATransferError) {
    // A server that was started and stopped again leaves an address where connections are refused.
    VQTest::TestServer down;
    ASSERT_TRUE(down.Start(0));
    const std::string url = down.BaseUrl() + "/Login";
    down.Stop();
    Trace t;
    // Trace is used directly because Run would put the address of the running test server in
    // front.
    auto op = t.Make(url, std::nullopt, {"a", "a"});
    op->Start();
    ASSERT_TRUE(StepUntilReal([&] { return op->IsComplete; }));
    EXPECT_EQ(op->CurrentStatus, JsonOperation::Status::WWWError);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"failure", "finally"}));
    // No body arrived, so there is nothing to parse and the result is null instead of an object
    // with defaults.
    EXPECT_EQ(op->GetJson<Reply>(), nullptr);
}

TEST_F(JsonOperationTest, TimeOutAbortsAndALateAnswerRunsNothing) {
    server->SetFault("/echo", VQTest::Fault::Slow);
    Trace t;
    auto op = t.Make(Url("/echo"), 5.0f, {"a", "a"});
    op->Start();
    // Waits until the server holds the request, so that the time-out hits an open transfer.
    ASSERT_TRUE(UntilHeld(1));
    // 4.9 seconds must leave the request alone. The next 0.1 reaches the limit of 5 exactly, and
    // that is enough to end it.
    Platform::MonotonicClock::Advance(std::chrono::milliseconds(4900));
    Step();
    EXPECT_TRUE(t.calls.empty());
    Platform::MonotonicClock::Advance(std::chrono::milliseconds(100));
    Step();
    EXPECT_EQ(t.calls, (std::vector<std::string>{"failure", "finally"}));
    EXPECT_EQ(op->CurrentStatus, JsonOperation::Status::TimeOut);
    EXPECT_EQ(op->CurrentMode, JsonOperation::Mode::Failure);
    // The transfer is aborted along with the operation: it counts as done, and nothing stays in
    // flight.
    EXPECT_TRUE(op->www->IsDone());
    EXPECT_EQ(Platform::Http::InFlight(), 0);
    server->ReleaseSlow();
    StepUntilReal([&] { return server->HeldCount() == 0; });
    // The late answer has been released, and these frames would let it add a third call to the
    // trace.
    Step(10);
    EXPECT_EQ(t.calls.size(), 2u);
    EXPECT_EQ(op->GetJson<Reply>(), nullptr);
}

TEST_F(JsonOperationTest, AWallClockChangeNeitherFiresNorStretchesATimeLimit) {
    server->SetFault("/echo", VQTest::Fault::Slow);
    Trace t;
    auto op = t.Make(Url("/echo"), 5.0f, {"a", "a"});
    op->Start();
    ASSERT_TRUE(UntilHeld(1));
    Platform::WallClock::Advance(std::chrono::hours(2));  // the player sets the clock forward
    // Two hours on the wall clock are far more than the 5 seconds allowed, but they must not
    // count.
    Step(3);
    EXPECT_TRUE(t.calls.empty());
    Platform::WallClock::Set(Platform::WallClock::Now() - std::chrono::hours(48));  // and far back
    // The limit is measured from the start on this clock, so 5 seconds here end the request
    // although the wall clock now reads earlier than at the start.
    Platform::MonotonicClock::Advance(std::chrono::milliseconds(5000));
    Step();
    EXPECT_EQ(t.calls, (std::vector<std::string>{"failure", "finally"}));
    EXPECT_EQ(op->CurrentStatus, JsonOperation::Status::TimeOut);
    server->ReleaseSlow();
    StepUntilReal([&] { return server->HeldCount() == 0; });
}

TEST_F(JsonOperationTest, ZeroTimeLimitTimesOutAtTheFirstStep) {
    server->SetFault("/echo", VQTest::Fault::Slow);
    Trace t;
    auto op = t.Make(Url("/echo"), 0.0f, {});
    // Start runs the first step itself. With a limit of 0 both callbacks have therefore run when
    // it returns, with no frame stepped. Callers must be ready for callbacks inside Start.
    op->Start();
    EXPECT_EQ(t.calls, (std::vector<std::string>{"failure", "finally"}));
    EXPECT_EQ(op->CurrentStatus, JsonOperation::Status::TimeOut);
}

TEST_F(JsonOperationTest, NoTimeLimitWaitsAsLongAsTheTransfer) {
    server->SetFault("/echo", VQTest::Fault::Slow);
    Trace t;
    // An absent limit means no limit at all, unlike 0, which ends the request at once.
    auto op = t.Make(Url("/echo"), std::nullopt, {});
    op->Start();
    ASSERT_TRUE(UntilHeld(1));
    Platform::WallClock::Advance(std::chrono::hours(1));
    Step(5);
    EXPECT_TRUE(t.calls.empty());
    // The answer is let through late, and the operation must still take it as a normal success.
    server->ReleaseSlow();
    ASSERT_TRUE(StepUntilReal([&] { return op->IsComplete; }));
    EXPECT_EQ(t.calls, (std::vector<std::string>{"success", "finally"}));
}

TEST_F(JsonOperationTest, HostEndingDropsTheRequestSilently) {
    server->SetFault("/echo", VQTest::Fault::Slow);
    Trace t;
    auto op = t.Make(Url("/echo"), std::nullopt, {"a", "a"});
    op->Start();
    ASSERT_TRUE(UntilHeld(1));
    // Loading a scene removes the host while its request is still open.
    engine->LoadScene("Other");
    Step(2);
    EXPECT_EQ(JsonManager::Instance(), nullptr);
    EXPECT_EQ(Platform::Http::InFlight(), 0);  // the transfer went with its host
    server->ReleaseSlow();
    StepUntilReal([&] { return server->HeldCount() == 0; });
    Step(10);
    // Not even finally runs in this case, and IsComplete stays false. Cleanup that hangs on
    // finally, or a loop that waits for IsComplete, gets no signal once the host is gone.
    EXPECT_TRUE(t.calls.empty());
    EXPECT_FALSE(op->IsComplete);
}

TEST_F(JsonOperationTest, GetJsonCachesPerType) {
    // The member extra is in neither table, and reading must pass over it without failing.
    server->Set("echo.body", R"({"int01":9,"string01":"s","extra":[1,2]})");
    std::shared_ptr<JsonOperation> op;
    Run("/echo", {}, &op);
    auto a = op->GetJson<Reply>();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->int01, 9);
    EXPECT_EQ(a->string01, "s");
    // Asking again for the same type returns the same object, not just an equal one.
    EXPECT_EQ(op->GetJson<Reply>(), a);
    auto b = op->GetJson<OtherReply>();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->string01, "s");
    // The cache holds one type at a time, so reading OtherReply pushed the first object out. The
    // variable a still keeps that object alive, so the new one cannot share its address and the
    // comparison is reliable.
    EXPECT_NE(op->GetJson<Reply>(), a);  // read again for the first type

    server->Set("echo.body", "{broken}");
    // The braces let this body through as a success; the fault appears when GetJson parses it,
    // which gives null and a log entry with the type name.
    Run("/echo", {}, &op);
    Platform::LogCapture log;
    EXPECT_EQ(op->GetJson<Reply>(), nullptr);
    EXPECT_TRUE(log.Contains("Jsonキャスト失敗 : Reply"));
}

TEST_F(JsonOperationTest, MissingMembersKeepDefaults) {
    // One member is missing and the other is a number where text is expected. Both keep their
    // defaults, and the object is still returned, so a non-null result does not prove that a
    // member was read.
    server->Set("echo.body", R"({"string01":5})");
    std::shared_ptr<JsonOperation> op;
    Run("/echo", {}, &op);
    auto r = op->GetJson<Reply>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->int01, -1);
    EXPECT_EQ(r->string01, "unset");  // a member of the wrong type is passed over
}

TEST_F(JsonOperationTest, CreateNeedsAHostAndAnAddress) {
    Platform::LogCapture log;
    // The missing address is tried while a host still exists, so the null can come from the
    // address alone.
    EXPECT_EQ(JsonManager::Create("", FormPairs{}), nullptr);
    EXPECT_TRUE(log.Contains("urlが設定されていません。"));
    // The scene change takes the host away, which makes the second null come from the missing host
    // even though the address is valid.
    engine->LoadScene("Other");
    Step();
    EXPECT_EQ(JsonManager::Create(Url("/echo"), FormPairs{}), nullptr);
    EXPECT_TRUE(log.Contains("JsonManagerが見つかりませんでした。"));
}

TEST_F(JsonOperationTest, SecondHostRemovesItself) {
    auto* second = Platform::GameObject::Create("JsonManager 2")->AddComponent<JsonManager>();
    // The removal has taken effect after a frame. The pointer second is compared afterwards but
    // must not be dereferenced.
    Step();
    EXPECT_NE(JsonManager::Instance(), second);
    EXPECT_NE(JsonManager::Instance(), nullptr);
}

TEST_F(JsonOperationTest, LogsShowAddressOutcomeStatusAndLengthOnly) {
    const std::string body = R"({"string01":"reply-secret-77"})";
    server->Set("echo.body", body);
    Platform::LogCapture log;
    std::shared_ptr<JsonOperation> op;
    Run("/echo", {"generateId", "posted-secret-42"}, &op);
    // Parsing may log too, so it runs while the capture is open.
    op->GetJson<Reply>();
    server->SetFault("/echo", VQTest::Fault::Http500);
    // The failing path has its own log text and must keep the posted value out as well.
    Run("/echo", {"generateId", "posted-secret-42"}, &op);
    bool sawOutcome = false;
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find("posted-secret-42"), std::string::npos) << line;
        EXPECT_EQ(line.find("reply-secret-77"), std::string::npos) << line;
        // Address, outcome, status and length must stand in one and the same line. The length is
        // taken from the body, so changing the text above needs no change here.
        if (line.find(Url("/echo")) != std::string::npos && line.find("Success") != std::string::npos &&
            line.find("HTTP 200") != std::string::npos && line.find(std::to_string(body.size()) + " bytes") != std::string::npos)
            sawOutcome = true;
    }
    EXPECT_TRUE(sawOutcome);
    EXPECT_TRUE(log.Contains("HTTP 500"));
}

TEST_F(JsonOperationTest, AddAndRemovePairsBeforeStart) {
    auto op = JsonManager::Create(Url("/echo"), FormPairs{"a", "1"});
    // The form can be changed after Create, but it has to happen before Start sends it.
    op->AddWWWForm({"b", "2", "c", "3"});
    // An empty name and one that is not in the form are passed over, so only a is removed.
    op->RemoveAtWWWForm({"a", "", "zz"});
    // A null callback is not stored. Of the two entries one remains, which keeps finally free of
    // entries that cannot be called.
    op->AddFinally({nullptr, [](JsonOperation&) {}});
    EXPECT_EQ(op->finally.size(), 1u);
    op->Start();
    ASSERT_TRUE(StepUntilReal([&] { return op->IsComplete; }));
    auto sent = server->Last("/echo");
    ASSERT_TRUE(sent);
    // The pairs added later keep their order, and the one given at creation is gone.
    EXPECT_EQ(sent->fields, (std::vector<std::pair<std::string, std::string>>{{"b", "2"}, {"c", "3"}}));
}
