/*
 * Checks a typed JSON request client whose constructor sends the request and whose callbacks run
 * while frames are stepped. A reply has to pass two stages: its text must have the shape of a JSON
 * object, or the status is JsonLack, and then its envelope must hold eof true and an empty error,
 * or the status is Failure. A time limit on the monotonic clock can end the request before that.
 * The tests count callbacks in an Outcome and keep stepping after completion, so that a second
 * callback would be noticed. Requests of one reply type share a host object that outlives scenes.
 */
#include <gtest/gtest.h>

#include "online/JsonController.h"
#include "online/OnlineFixture.h"
#include "platform/Log.h"

using VQ::Json::JsonBase;
using VQ::Json::JsonConnectionStatus;
using VQ::Json::JsonController;

namespace {

// Holds just the user members these tests compare. The table ties JSON names to members and is
// built once, on first use.
struct UserDtoView {
    int Id = 0;
    std::string GenerateId, Language, AppVer, Model;
    static const Platform::FieldTable<UserDtoView>& Fields() {
        static const Platform::FieldTable<UserDtoView> t{
            Platform::F("Id", &UserDtoView::Id), Platform::F("GenerateId", &UserDtoView::GenerateId),
            Platform::F("Language", &UserDtoView::Language), Platform::F("AppVer", &UserDtoView::AppVer),
            Platform::F("Model", &UserDtoView::Model)};
        return t;
    }
};
struct UserReply : JsonBase {
    UserDtoView user;
    static const Platform::FieldTable<UserReply>& Fields() {
        // With joins the envelope members of JsonBase to the type's own. A plain table would leave
        // out members such as serverDateTime, which a test below reads.
        static const auto t = JsonBase::With<UserReply>({Platform::F("user", &UserReply::user)});
        return t;
    }
};
// Adds no members; it exists to give the template a second reply type, and with it a second host.
struct OtherReply : JsonBase {};

struct Outcome {
    int successes = 0, failures = 0;
    // Stays empty until a success, so tests assert the success count before they dereference it.
    std::optional<UserReply> reply;
};

class JsonControllerTest : public vqtest::OnlineTest {
protected:
    // Constructing the controller starts the request. The callbacks hold the Outcome by reference,
    // so it must outlive the request, not just the returned controller.
    JsonController<UserReply> Send(const std::string& path, Outcome& o, const Morva::FormPairs& pairs = {},
                                   std::optional<float> limit = JsonController<UserReply>::DefaultTimeLimit) {
        return JsonController<UserReply>(
            Url(path), limit,
            [&o](const UserReply& r) {
                ++o.successes;
                o.reply = r;
            },
            [&o] { ++o.failures; }, pairs);
    }
    // The extra frames would expose a callback that runs twice. A failed ASSERT here leaves this
    // helper only, and the calling test goes on.
    void Finish(const JsonController<UserReply>& c) {
        ASSERT_TRUE(StepUntilReal([&] { return c.IsComplete(); }));
        Step(3);
    }
};

} // namespace

TEST_F(JsonControllerTest, EnvelopeDecidesSuccess) {
    struct Case {
        std::string body;
        JsonConnectionStatus status;
    };
    // "{not json}" passes the shape check by its braces and fails in parsing, so it is a Failure,
    // while "[]", empty text and a leading blank fail the shape check itself. The eof member must
    // be a real true: a missing one or the text "yes" does not count.
    const std::vector<Case> cases = {
        {R"({"eof":true,"error":"","user":{"GenerateId":"g1"}})", JsonConnectionStatus::Success},
        {R"({"eof":true})", JsonConnectionStatus::Success},  // a missing error counts as empty
        {R"({"eof":true,"error":null})", JsonConnectionStatus::Success},
        {R"({"eof":false,"error":""})", JsonConnectionStatus::Failure},
        {R"({"error":""})", JsonConnectionStatus::Failure},
        {R"({"eof":true,"error":"bad"})", JsonConnectionStatus::Failure},
        {R"({"eof":"yes","error":""})", JsonConnectionStatus::Failure},
        {"{not json}", JsonConnectionStatus::Failure},
        {"[]", JsonConnectionStatus::JsonLack},
        {"", JsonConnectionStatus::JsonLack},
        {" {}", JsonConnectionStatus::JsonLack},
    };
    for (const auto& c : cases) {
        server->Set("echo.body", c.body);
        Outcome o;
        auto ctl = Send("/echo", o);
        Finish(ctl);
        EXPECT_EQ(ctl.CurrentStatus(), c.status) << c.body;
        const bool ok = c.status == JsonConnectionStatus::Success;
        // Exactly one of the two callbacks runs, so both counts are checked for every body.
        EXPECT_EQ(o.successes, ok ? 1 : 0) << c.body;
        EXPECT_EQ(o.failures, ok ? 0 : 1) << c.body;
    }
}

TEST_F(JsonControllerTest, FaultModes) {
    struct Case {
        VQTest::Fault fault;
        JsonConnectionStatus status;
    };
    // A newline after the closing brace is enough to break the shape check. An HTTP 500 ends as
    // JsonLack too, so this status does not tell a transfer error from a malformed body.
    const std::vector<Case> cases = {
        {VQTest::Fault::None, JsonConnectionStatus::Success},
        {VQTest::Fault::TrailingNewline, JsonConnectionStatus::JsonLack},
        {VQTest::Fault::NotJson, JsonConnectionStatus::JsonLack},
        {VQTest::Fault::Http500, JsonConnectionStatus::JsonLack},
        {VQTest::Fault::EofFalse, JsonConnectionStatus::Failure},
        {VQTest::Fault::ErrorSet, JsonConnectionStatus::Failure},
    };
    for (const auto& c : cases) {
        server->SetFault(c.fault);
        Outcome o;
        auto ctl = Send("/Register", o, {"language", "Japanese", "appVer", "1.0.0", "model", "PC"});
        Finish(ctl);
        EXPECT_EQ(ctl.CurrentStatus(), c.status) << static_cast<int>(c.fault);
        EXPECT_EQ(o.successes + o.failures, 1);
    }
}

TEST_F(JsonControllerTest, ConnectionRefusedIsJsonLack) {
    // Starting a server and stopping it again yields an address with nothing listening on it. The
    // address has to be read before Stop.
    VQTest::TestServer down;
    ASSERT_TRUE(down.Start(0));
    const std::string url = down.BaseUrl() + "/Login";
    down.Stop();
    Outcome o;
    // The success callback is null, and no limit or pairs are given, which leaves the defaults in
    // force.
    JsonController<UserReply> ctl(url, nullptr, [&o] { ++o.failures; });
    Finish(ctl);
    EXPECT_EQ(ctl.CurrentStatus(), JsonConnectionStatus::JsonLack);
    EXPECT_EQ(o.failures, 1);
    // The prefix is matched as spelled, so correcting the spelling in the log text would fail this
    // check.
    EXPECT_NE(ctl.Log().find("erorr : "), std::string::npos);
}

TEST_F(JsonControllerTest, FormBuilding) {
    struct Case {
        const char* what;
        Morva::FormPairs pairs;
        std::string method;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // Pairs are a flat list of name, value, name, value. An odd count such as a, 1, b is logged
    // and drops the complete pair too, leaving a GET. A null differs by place: as a value it
    // removes the pair, but inside an array it is posted as an empty field. Nested arrays are
    // flattened under the outer name, so ids appears four times.
    const std::vector<Case> cases = {
        {"empty list", {}, "GET", {}},
        {"odd list", {"a", "1", "b"}, "GET", {}},
        {"array repeats its name, null element empty",
         {"x", "1", "ids", Morva::FormValue(Morva::FormPairs{"p", nullptr, Morva::FormPairs{"q", "r"}}), "y", ""},
         "POST",
         {{"x", "1"}, {"ids", "p"}, {"ids", ""}, {"ids", "q"}, {"ids", "r"}, {"y", ""}}},
        {"null value passed over", {"a", nullptr, "b", "2"}, "POST", {{"b", "2"}}},
    };
    for (const auto& c : cases) {
        Platform::LogCapture log;
        // Without this, Last could return the request of the previous case.
        server->ClearRequests();
        Outcome o;
        auto ctl = Send("/echo", o, c.pairs);
        Finish(ctl);
        auto sent = server->Last("/echo");
        ASSERT_TRUE(sent) << c.what;
        EXPECT_EQ(sent->method, c.method) << c.what;
        EXPECT_EQ(sent->fields, c.fields) << c.what;
        EXPECT_EQ(log.Contains("Postするkeyとobjectの数が一致していません"), c.pairs.size() % 2 == 1) << c.what;
    }
}

TEST_F(JsonControllerTest, AWallClockChangeNeitherFiresNorStretchesTheTimeLimit) {
    server->SetFault("/Login", VQTest::Fault::Slow);
    Outcome o;
    auto ctl = Send("/Login", o, {"generateId", "U1", "appVer", "1", "model", "m"});
    // The request must be held by the server before the clocks move; otherwise the limit would be
    // tested on a request still on its way.
    ASSERT_TRUE(UntilHeld(1));
    // One hour is far beyond the limit of 30 seconds, yet the request must stay open because the
    // limit does not read the wall clock.
    Platform::WallClock::Advance(std::chrono::hours(1));
    Step(3);
    EXPECT_FALSE(ctl.IsComplete());
    // The wall clock goes far back while the monotonic clock moves 30 seconds, and the limit must
    // still fire on time.
    Platform::WallClock::Set(Platform::WallClock::Now() - std::chrono::hours(30));
    Platform::MonotonicClock::Advance(std::chrono::seconds(30));
    Step();
    EXPECT_EQ(ctl.CurrentStatus(), JsonConnectionStatus::TimeOut);
    EXPECT_EQ(o.failures, 1);
    // The held request is let go and drained so that it does not outlast the test.
    server->ReleaseSlow();
    StepUntilReal([&] { return server->HeldCount() == 0; });
}

TEST_F(JsonControllerTest, DefaultTimeOutFailsOnceAndALateAnswerIsIgnored) {
    server->SetFault("/Login", VQTest::Fault::Slow);
    Outcome o;
    auto ctl = Send("/Login", o, {"generateId", "U1", "appVer", "1", "model", "m"});
    ASSERT_TRUE(UntilHeld(1));
    // 29.9 seconds is still inside the limit. The 0.1 added below makes exactly 30, which already
    // counts as timed out.
    Platform::MonotonicClock::Advance(std::chrono::milliseconds(29900));
    Step();
    EXPECT_FALSE(ctl.IsComplete());
    Platform::MonotonicClock::Advance(std::chrono::milliseconds(100));
    Step();
    EXPECT_TRUE(ctl.IsComplete());
    EXPECT_EQ(ctl.CurrentStatus(), JsonConnectionStatus::TimeOut);
    EXPECT_EQ(o.failures, 1);
    EXPECT_EQ(ctl.Log(), "");
    // The transfer is aborted at the time-out, not left running in the background.
    EXPECT_EQ(Platform::Http::InFlight(), 0);
    server->ReleaseSlow();
    StepUntilReal([&] { return server->HeldCount() == 0; });
    // The server has answered by now, and these frames would let a late success or a second
    // failure show up.
    Step(10);
    EXPECT_EQ(o.successes, 0);
    EXPECT_EQ(o.failures, 1);
}

TEST_F(JsonControllerTest, RequestsSurviveSceneChangesOnOneHostPerReplyType) {
    server->SetFault("/echo", VQTest::Fault::Slow);
    server->Set("echo.body", R"({"eof":true,"error":""})");
    Outcome o;
    auto ctl = Send("/echo", o);
    ASSERT_TRUE(UntilHeld(1));
    // The scene changes while the request is held. It can finish only because its host is not
    // removed with the scene.
    engine->LoadScene("Other");
    Step(2);
    server->ReleaseSlow();
    Finish(ctl);
    EXPECT_EQ(o.successes, 1);

    auto* host = JsonController<UserReply>::Host().Get();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject()->Name(), "Json Thread");
    server->ClearFaults();
    Outcome again;
    // The temporary controller lives until the end of this statement, which is long enough for
    // Finish to wait on it.
    Finish(Send("/echo", again));
    EXPECT_EQ(JsonController<UserReply>::Host().Get(), host);

    int other = 0;
    // Both reply types have a request open at once here, and the hosts must still be different
    // objects.
    JsonController<OtherReply> c2(Url("/echo"), [&](const OtherReply&) { ++other; }, nullptr);
    Finish(JsonController<UserReply>(Url("/echo"), nullptr, nullptr));
    ASSERT_TRUE(StepUntilReal([&] { return c2.IsComplete(); }));
    EXPECT_EQ(other, 1);
    EXPECT_NE(JsonController<OtherReply>::Host().Get(), host);
}

TEST_F(JsonControllerTest, EmptyUrlDoesNothing) {
    Platform::LogCapture log;
    int calls = 0;
    JsonController<UserReply> ctl("", [&](const UserReply&) { ++calls; }, [&] { ++calls; });
    // A fixed number of frames is used because IsComplete stays false for an empty address, and
    // neither callback runs to signal an end.
    Step(3);
    EXPECT_FALSE(ctl.IsComplete());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("urlが設定されていません。"));
}

TEST_F(JsonControllerTest, RegisterThenLoginWithTheIssuedId) {
    Outcome reg;
    Finish(Send("/Register", reg, {"language", "Japanese", "appVer", "1.0.0", "model", "Desktop"}));
    ASSERT_EQ(reg.successes, 1);
    // The id is issued by the server, so the test takes it from the reply instead of expecting a
    // fixed value.
    const std::string id = reg.reply->user.GenerateId;
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(reg.reply->user.Language, "Japanese");
    EXPECT_FALSE(reg.reply->serverDateTime.empty());

    Outcome login;
    Finish(Send("/Login", login, {"generateId", id, "appVer", "1.0.1", "model", "Desktop"}));
    ASSERT_EQ(login.successes, 1);
    EXPECT_EQ(login.reply->user.GenerateId, id);
    // Login posted 1.0.1 after a registration with 1.0.0, so the reply shows that the server took
    // over the new version.
    EXPECT_EQ(login.reply->user.AppVer, "1.0.1");

    Outcome unknown;
    Finish(Send("/Login", unknown, {"generateId", "nobody", "appVer", "1", "model", "m"}));
    EXPECT_EQ(unknown.failures, 1);
    auto sent = server->Last("/Login");
    ASSERT_TRUE(sent);
    // Names are compared as a list, which fixes their order as well as their presence.
    EXPECT_EQ(sent->Names(), (std::vector<std::string>{"generateId", "appVer", "model"}));
}

TEST_F(JsonControllerTest, LogHoldsTheExchangeWithoutValues) {
    server->Set("echo.body", R"({"eof":true,"error":"","serverDateTime":"reply-secret-5"})");
    Platform::LogCapture log;
    Outcome o;
    auto ctl = Send("/echo", o, {"receipt", "posted-secret-9"});
    Finish(ctl);
    // An rfind from position 0 tests for a prefix: outcome first, then the address.
    EXPECT_EQ(ctl.Log().rfind("JsonController : Success\nUrl : " + Url("/echo"), 0), 0u) << ctl.Log();
    // Every captured line is searched, not just the controller's own log, for the posted value and
    // for the one in the reply.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find("posted-secret-9"), std::string::npos) << line;
        EXPECT_EQ(line.find("reply-secret-5"), std::string::npos) << line;
    }
    // Proves that the capture did receive the log; an empty capture would pass the searches above
    // without showing anything.
    EXPECT_TRUE(log.Contains(ctl.Log()));
}
