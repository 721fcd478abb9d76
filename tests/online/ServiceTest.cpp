/*
 * Runs the player service calls against the local test server and checks what is sent, which
 * callbacks run and what state remains. Calls come in two forms: with plain callbacks on the
 * operation, which Trace records in order, and with typed callbacks that receive a decoded object
 * or none. The player id in Utility::GenerateId and the user in Service::User are global, so tests
 * set or reset them before they rely on them. A null operation means that nothing was sent, yet
 * callbacks may already have run by then.
 */
#include <gtest/gtest.h>

#include <functional>

#include "online/ServiceFixture.h"
#include "platform/Log.h"

using Morva::JsonOperation;
using Morva::WebService::CommonHistory;
using Morva::WebService::Service;

namespace {

// Writes the plain callbacks of one call in the order they ran.
struct Trace {
    std::vector<std::string> calls;
    // The three callbacks hold a pointer to this object, so a Trace must outlive the operation
    // that got them. They share one list, which keeps the order between the kinds.
    Service::Callback S() {
        return [this](JsonOperation&) { calls.push_back("success"); };
    }
    Service::Callback F() {
        return [this](JsonOperation&) { calls.push_back("failure"); };
    }
    Service::Callback Fin() {
        return [this](JsonOperation&) { calls.push_back("finally"); };
    }
};

// One row of the operation table: the call to make, then the path and fields the server should
// have recorded. The fields are compared as a list, so their order counts.
struct OperationCase {
    const char* name;
    std::function<Service::Operation(Trace&)> call;
    std::string path;
    vqtest::Fields fields;
};

// Builds the table without calling the service; each call is made when its lambda runs. The
// expected fields assume that "G42" is stored as the player id by then, and that the device gives
// the fixture's answers, such as version code 123.
std::vector<OperationCase> OperationCases() {
    using SR = Service::StageResultType;
    std::vector<OperationCase> cases{
        {"LoadMain", [](Trace& t) { return Service::LoadMain(t.S(), t.F(), t.Fin()); }, "main/loadMain", {{"id", ""}}},
        {"LoadMain ids", [](Trace& t) { return Service::LoadMain(t.S(), t.F(), t.Fin(), {3, 5, 12}); },
         "main/loadMain", {{"id", "3_5_12"}}},
        {"LoadServerTime", [](Trace& t) { return Service::LoadServerTime(t.S(), t.F(), nullptr); },
         "main/loadServerTime", {{"a", "a"}}},
        {"LoadDialog", [](Trace& t) { return Service::LoadDialog(t.S(), t.F(), t.Fin()); }, "dialog/loadDialog",
         {{"a", "a"}}},
        {"UserRegister", [](Trace& t) { return Service::UserRegister(t.S(), t.F(), t.Fin()); }, "user/register",
         {{"countryCode", "JP"}, {"userName", ""}, {"appVer", "123"}, {"model", "TestPhone"}}},
        {"UserRegister given",
         [](Trace& t) { return Service::UserRegister("US", "Pochi", 7, "M1", t.S(), t.F(), t.Fin()); },
         "user/register", {{"countryCode", "US"}, {"userName", "Pochi"}, {"appVer", "7"}, {"model", "M1"}}},
        {"UserLogin", [](Trace& t) { return Service::UserLogin(t.S(), t.F(), t.Fin()); }, "user/login",
         {{"generateId", "G42"}, {"appVer", "123"}}},
        {"LoadUserStatus", [](Trace& t) { return Service::LoadUserStatus("G42", t.S(), t.F(), t.Fin()); },
         "user/loadStatus", {{"generateId", "G42"}}},
        {"UpdateUserName", [](Trace& t) { return Service::UpdateUserName("Pochi", t.S(), t.F(), t.Fin()); },
         "user/updateUserName", {{"generateId", "G42"}, {"userName", "Pochi"}}},
        {"UpdateCountryCode", [](Trace& t) { return Service::UpdateCountryCode("jp", t.S(), t.F(), t.Fin()); },
         "user/updateCountryCode", {{"generateId", "G42"}, {"countryCode", "jp"}}},
        {"UpdateUserDailyHistory", [](Trace& t) { return Service::UpdateUserDailyHistory(t.S(), t.F(), t.Fin()); },
         "history/updateUserDailyHistory", {{"generateId", "G42"}}},
        {"AddStageHistoryPlay",
         [](Trace& t) {
             // Empty arguments are left out and the others keep their number: int02 and int04 are
             // missing from the post, while int03 still goes out as "3". The result SR::Failure
             // travels as "2".
             return Service::AddStageHistoryPlay(3, 2, 65, SR::Failure, 1, std::nullopt, 3, std::nullopt, 5, t.S(), t.F(),
                                                 t.Fin());
         },
         "history/addStageHistoryPlay",
         {{"stageId", "3"}, {"stageVer", "2"}, {"playTime", "65"}, {"resultType", "2"}, {"int01", "1"},
          {"int03", "3"}, {"int05", "5"}}},
        {"UpdateStageHistoryContinue",
         [](Trace& t) { return Service::UpdateStageHistoryContinue(3, 2, t.S(), t.F(), t.Fin()); },
         "history/updateStageHistoryContinue", {{"stageId", "3"}, {"stageVer", "2"}}},
    };
    using Update = Service::Operation (*)(int, Service::Callback, Service::Callback, Service::Callback);
    // Must stay in the same order as the names below, because one index picks the function and
    // also the text in its path and field name.
    const Update updates[] = {Service::UpdateInt01, Service::UpdateInt02, Service::UpdateInt03, Service::UpdateInt04,
                              Service::UpdateInt05, Service::UpdateInt06, Service::UpdateInt07, Service::UpdateInt08,
                              Service::UpdateInt09, Service::UpdateInt10};
    // Written out with two digits, since std::to_string(1) would give "1" and not the "01" used in
    // the path and the field.
    static const char* const names[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};
    for (int i = 0; i < 10; ++i) {
        Update u = updates[i];
        // A different value for each field, so that two swapped functions would show. For i = 4
        // the call goes to user/updateInt05 with int05 = "1004".
        const int value = 1000 + i;
        cases.push_back({names[i], [u, value](Trace& t) { return u(value, t.S(), t.F(), t.Fin()); },
                         std::string("user/updateInt") + names[i],
                         {{"generateId", "G42"}, {std::string("int") + names[i], std::to_string(value)}}});
    }
    return cases;
}

class ServiceOperations : public vqtest::ServiceTest {};

} // namespace

TEST_F(ServiceOperations, EveryOperationPostsItsFieldsInOrderToItsAddress) {
    // Stored before the loop because several calls, such as UserLogin, take the id from here and
    // not from an argument.
    Utility::GenerateId.Set("G42");
    for (const auto& c : OperationCases()) {
        SCOPED_TRACE(c.name);
        server->ClearRequests();
        Trace t;
        auto op = c.call(t);
        ASSERT_TRUE(Finish(op));
        auto sent = server->Last(Rest(c.path));
        ASSERT_TRUE(sent) << "nothing arrived at " << c.path;
        EXPECT_EQ(sent->method, "POST");
        EXPECT_EQ(sent->fields, c.fields);
        // Last looks at one path only, so the total is checked too: a further request to another
        // address would fail here.
        EXPECT_EQ(server->Requests().size(), 1u);
        ASSERT_FALSE(t.calls.empty());
        // Looks at the first entry alone, because the LoadServerTime case passes no plain finally
        // callback and the lists therefore differ in length.
        EXPECT_EQ(t.calls.front(), "success");
    }
}

TEST_F(ServiceOperations, WithoutAPlayerIdTheIdBoundCallsFailAtOnceAndSendNothing) {
    // The fixture leaves the stored id empty, which is the state under test. LoadUserStatus takes
    // the id as an argument here and so gets the empty text directly.
    const std::vector<std::pair<const char*, std::function<Service::Operation(Trace&)>>> cases{
        {"UserLogin", [](Trace& t) { return Service::UserLogin(t.S(), t.F(), t.Fin()); }},
        {"LoadUserStatus", [](Trace& t) { return Service::LoadUserStatus("", t.S(), t.F(), t.Fin()); }},
        {"UpdateUserName", [](Trace& t) { return Service::UpdateUserName("Pochi", t.S(), t.F(), t.Fin()); }},
        {"UpdateCountryCode", [](Trace& t) { return Service::UpdateCountryCode("jp", t.S(), t.F(), t.Fin()); }},
        {"UpdateInt01", [](Trace& t) { return Service::UpdateInt01(5, t.S(), t.F(), t.Fin()); }},
        {"UpdateInt10", [](Trace& t) { return Service::UpdateInt10(5, t.S(), t.F(), t.Fin()); }},
        {"UpdateUserDailyHistory", [](Trace& t) { return Service::UpdateUserDailyHistory(t.S(), t.F(), t.Fin()); }},
        // A history event is a row of the player's log: not sent without the player's id either.
        {"InsertCommonHistory",
         [](Trace& t) {
             // For a history event string01 is the player id, so an empty text there counts the
             // same as a missing one in the next case.
             return Service::InsertCommonHistory({.type = 5, .string01 = "", .int30 = 100}, t.S(), t.F(), t.Fin());
         }},
        {"InsertCommonHistory no id",
         [](Trace& t) { return Service::InsertCommonHistory({.type = 5, .int30 = 100}, t.S(), t.F(), t.Fin()); }},
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        Trace t;
        EXPECT_EQ(call(t), nullptr);
        EXPECT_EQ(t.calls, (std::vector<std::string>{"failure", "finally"}));  // before the call returned
    }
    // The callbacks are done by now; these steps would let a request that was queued all the same
    // reach the server.
    Step(5);
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ServiceOperations, TypedLoginWithoutIdClearsTheUserAndAnswersNoneBeforeReturning) {
    // The stored user and the local one below both start non-null, so the test can tell that the
    // call cleared them and did not just leave them alone.
    Service::User = std::make_shared<Morva::WebService::User>();
    bool called = false;
    std::shared_ptr<Morva::WebService::User> got = std::make_shared<Morva::WebService::User>();
    EXPECT_EQ(Service::UserLogin([&](auto user) {
                  called = true;
                  got = user;
              }),
              nullptr);
    // No step has been made since the call, so the callback must have run inside UserLogin.
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(Service::User, nullptr);
    Step(3);
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ServiceOperations, RegisterThenLoginKeepTheUserTheServerAnswered) {
    std::shared_ptr<Morva::WebService::User> registered;
    bool done = false;
    Service::UserRegister([&](auto user) {
        registered = user;
        done = true;
    });
    ASSERT_TRUE(StepUntilReal([&] { return done; }));
    ASSERT_TRUE(registered);
    EXPECT_FALSE(registered->generateId.empty());
    // Compares pointers: the stored user is the very object handed to the callback, not an equal
    // copy.
    EXPECT_EQ(Service::User, registered);

    // The login reads its id from this setting, so the registered one has to be stored first.
    Utility::GenerateId.Set(registered->generateId);
    done = false;
    std::shared_ptr<Morva::WebService::User> loggedIn;
    Service::UserLogin([&](auto user) {
        loggedIn = user;
        done = true;
    });
    ASSERT_TRUE(StepUntilReal([&] { return done; }));
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(loggedIn->generateId, registered->generateId);
    // This is the fixture's device answer, sent with the registration and returned by the server
    // at login.
    EXPECT_EQ(loggedIn->countryCode, "JP");

    done = false;
    Service::UpdateUserName("Pochi", [&](auto user) {
        EXPECT_TRUE(user);
        // EXPECT_TRUE goes on after a failure, so the pointer is tested again before it is used.
        if (user) {
            EXPECT_EQ(user->userName, "Pochi");
        }
        done = true;
    });
    ASSERT_TRUE(StepUntilReal([&] { return done; }));
    ASSERT_TRUE(Service::User);
    EXPECT_EQ(Service::User->userName, "Pochi");
}

TEST_F(ServiceOperations, ALoginAnswerWithoutGenerateIdStillCompletes) {
    Utility::GenerateId.Set("nobody");  // unknown to the server: an envelope without user fields
    bool done = false;
    std::shared_ptr<Morva::WebService::User> got;
    Service::UserLogin([&](auto user) {
        got = user;
        done = true;
    });
    ASSERT_TRUE(StepUntilReal([&] { return done; }));
    ASSERT_TRUE(got);
    // The answer still counts as a login: the callback gets a user whose id is empty, not a null
    // pointer as it does when no id is stored.
    EXPECT_EQ(got->generateId, "");
}

TEST_F(ServiceOperations, LoadUserStatusSetsTheUserOnlyOnSuccess) {
    const std::string id = RegisterPlayer();
    // RegisterPlayer has already filled the stored user, so it is emptied to show that the load
    // sets it.
    Service::User.reset();
    std::vector<std::string> calls;
    Service::LoadUserStatus(
        [&](auto user) {
            calls.push_back("success");
            EXPECT_TRUE(user);
        },
        [&](auto) { calls.push_back("failure"); });
    ASSERT_TRUE(StepUntilReal([&] { return !calls.empty(); }));
    ASSERT_TRUE(Service::User);
    EXPECT_EQ(Service::User->generateId, id);

    // Kept to compare pointers after the failed load. A failure here must leave the stored user
    // alone, whereas a login without an id clears it.
    auto before = Service::User;
    server->SetFault(Rest("user/loadStatus"), VQTest::Fault::Http500);
    calls.clear();
    // Starts non-null, so that the null pointer handed to the failure callback can be noticed.
    std::shared_ptr<Morva::WebService::User> failed = std::make_shared<Morva::WebService::User>();
    Service::LoadUserStatus([&](auto) { calls.push_back("success"); },
                            [&](auto user) {
                                calls.push_back("failure");
                                failed = user;
                            });
    ASSERT_TRUE(StepUntilReal([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"failure"}));
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(Service::User, before);

    // Without an id: failure(none) at once.
    Utility::GenerateId.Set("");
    calls.clear();
    // The success callback is null here, and the recorded text also tells whether the failure
    // callback was given a user.
    EXPECT_EQ(Service::LoadUserStatus(nullptr, [&](auto user) {
                  calls.push_back(user ? "failure with a user" : "failure");
              }),
              nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"failure"}));
}

TEST_F(ServiceOperations, ServerTimeIsReadOrZero) {
    std::optional<Platform::DateTime> got;
    auto ask = [&] {
        // Without this the previous answer would end the wait at once, and the old time would be
        // checked again.
        got.reset();
        Service::LoadServerTime(nullptr, nullptr, [&](Platform::DateTime d) { got = d; });
        return StepUntilReal([&] { return got.has_value(); });
    };
    server->Set("main.serverTime", "2026/03/04 05:06:07");
    ASSERT_TRUE(ask());
    EXPECT_EQ((std::vector<int>{got->year, got->month, got->day, got->hour, got->minute, got->second}),
              (std::vector<int>{2026, 3, 4, 5, 6, 7}));

    // The zero time is the first day of year 1 at midnight, since months and days count from 1. An
    // unreadable answer and a failed connection both give this value through the same callback.
    const auto zero = std::vector<int>{1, 1, 1, 0, 0, 0};
    server->SetFault(Rest("main/loadServerTime"), VQTest::Fault::NotJson);
    ASSERT_TRUE(ask());
    EXPECT_EQ((std::vector<int>{got->year, got->month, got->day, got->hour, got->minute, got->second}), zero);

    // Unreachable: nothing listens on the address any more.
    VQTest::TestServer gone;
    ASSERT_TRUE(gone.Start(0));
    const std::string dead = gone.BaseUrl();
    gone.Stop();
    // The address of a server that has been stopped; the next call uses it without a Url::Reload.
    Platform::Config::Set("server.game", dead);
    ASSERT_TRUE(ask());
    EXPECT_EQ((std::vector<int>{got->year, got->month, got->day, got->hour, got->minute, got->second}), zero);
}

TEST_F(ServiceOperations, LoadMainHandsOverTheRowsOrNone) {
    // One filled row, one null and one row that holds just a zero, so the last check needs the
    // null to stay in the list at index 1.
    server->Set("main.data", R"([{"id": 9, "int01": 7, "string01": "x"}, null, {"int02": 0}])");
    std::shared_ptr<Morva::WebService::Main> got;
    bool done = false;
    Service::LoadMain([&](auto reply) {
        got = reply;
        done = true;
    });
    ASSERT_TRUE(StepUntilReal([&] { return done; }));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->data.size(), 3u);  // the null row keeps its place
    EXPECT_EQ(got->data[0]->id, 9);
    EXPECT_EQ(got->data[0]->int01, 7);
    // Row 0 has no int02 and gives no value, while the 0 stored in the last row is a value.
    EXPECT_EQ(got->data[0]->int02, std::nullopt);
    EXPECT_FALSE(got->data[1]);
    EXPECT_EQ(got->data[2]->int02, 0);

    // TrailingNewline stands beside the other two faults because it must also end in none and not
    // in rows.
    for (auto fault : {VQTest::Fault::NotJson, VQTest::Fault::TrailingNewline, VQTest::Fault::Http500}) {
        server->SetFault(fault);
        done = false;
        // A new object for each fault, so that the null checked below must come from this pass's
        // callback and not from the one before.
        got = std::make_shared<Morva::WebService::Main>();
        Service::LoadMain([&](auto reply) {
            got = reply;
            done = true;
        });
        ASSERT_TRUE(StepUntilReal([&] { return done; }));
        EXPECT_EQ(got, nullptr);
    }
}

TEST_F(ServiceOperations, UpdateIntOutsideOneToTenSendsNothingAndCallsNothing) {
    Utility::GenerateId.Set("G42");
    // 0 and 11 are the nearest values outside the range, -1 a negative one. No callback runs,
    // unlike a call without a player id, which ends in failure and finally.
    for (int index : {0, 11, -1}) {
        Trace t;
        EXPECT_EQ(Service::UpdateInt(index, "G42", 1, t.S(), t.F(), t.Fin()), nullptr);
        EXPECT_TRUE(t.calls.empty());
    }
    Utility::GenerateId.Set("");
    Trace t;
    // Both the index and the id are unusable here. The callbacks stay silent, so the range decides
    // before the missing id does.
    EXPECT_EQ(Service::UpdateInt(11, "", 1, t.S(), t.F(), t.Fin()), nullptr);
    EXPECT_TRUE(t.calls.empty());
    Step(3);
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ServiceOperations, AHistoryEventSendsOnlyItsFilledFieldsInRecordOrder) {
    // The stored player id is still empty, and the event leaves all the same because string01
    // carries the id.
    auto op = Service::InsertCommonHistory(
        {.type = 5, .string01 = "G42", .string02 = "Pochi", .int01 = 11, .int02 = 0, .int30 = 123});
    ASSERT_TRUE(Finish(op));
    auto sent = server->Last(Rest("history/insertCommonHistory"));
    ASSERT_TRUE(sent);
    // int02 is 0 and is sent, since a field counts as filled when it has a value, whatever the
    // value is.
    EXPECT_EQ(sent->fields, (vqtest::Fields{{"type", "5"}, {"string01", "G42"}, {"string02", "Pochi"},
                                           {"int01", "11"}, {"int02", "0"}, {"int30", "123"}}));

    // The positional form; an empty text is sent, a missing one is not.
    server->ClearRequests();
    // Each {} leaves one int without a value: int06 to int29 are passed over this way so that 123
    // lands in int30. With one {} too few it would go out as int29.
    op = Service::InsertCommonHistory(2, std::string("G42"), std::string(""), std::nullopt, 1, 6, 1, 0, 603, {}, {}, {},
                                      {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                      {}, 123, nullptr, nullptr, nullptr);
    ASSERT_TRUE(Finish(op));
    sent = server->Last(Rest("history/insertCommonHistory"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Names(), (std::vector<std::string>{"type", "string01", "string02", "int01", "int02", "int03",
                                                       "int04", "int05", "int30"}));
    EXPECT_EQ(sent->Field("string02"), "");
    EXPECT_EQ(sent->Field("int05"), "603");
}

TEST_F(ServiceOperations, NoHistoryEventLeavesWhileDataNotSendIsSet) {
    DavoRevoManager::DataNotSend = true;
    Trace t;
    // The event has an id in string01, so the flag alone holds it back. It does so silently, while
    // a missing id would run failure and finally.
    EXPECT_EQ(Service::InsertCommonHistory({.type = 5, .string01 = "G42", .int30 = 1}, t.S(), t.F(), t.Fin()), nullptr);
    EXPECT_TRUE(t.calls.empty());
    Step(5);
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ServiceOperations, WithoutARequestHostNothingIsSentAndNothingCalled) {
    // After the change of scene and one step, the calls find nothing to send from. The player id
    // is set below so that its absence cannot be what stops UpdateInt01.
    engine->LoadScene("Other");
    Step();
    Trace t;
    Utility::GenerateId.Set("G42");
    EXPECT_EQ(Service::LoadMain(t.S(), t.F(), t.Fin()), nullptr);
    EXPECT_EQ(Service::UpdateInt01(1, t.S(), t.F(), t.Fin()), nullptr);
    EXPECT_TRUE(t.calls.empty());
    Step(3);
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ServiceOperations, OfflineEveryCallEndsInItsFailureCallbacksAtOnce) {
    Platform::Config::Clear();  // no server configured, as shipped
    Utility::GenerateId.Set("G42");
    Trace t;
    EXPECT_EQ(Service::LoadMain(t.S(), t.F(), t.Fin()), nullptr);
    EXPECT_EQ(Service::UpdateInt05(1, t.S(), t.F(), t.Fin()), nullptr);
    // Two calls with two entries each, checked before any step, so the callbacks ran inside the
    // calls and one call was done before the next began.
    EXPECT_EQ(t.calls, (std::vector<std::string>{"failure", "finally", "failure", "finally"}));
    // Turns true only if the callback runs and gets no user, so one check covers both.
    bool none = false;
    Service::UserLogin([&](auto user) { none = user == nullptr; });
    EXPECT_TRUE(none);
    Step(3);
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(ServiceOperations, ThePondsElevenPushesLeaveInOneFrameAndAllEnd) {
    const std::string id = RegisterPlayer();
    std::vector<Service::Operation> ops;
    // With null callbacks the operations themselves are the one sign of the end, so they are kept.
    ops.push_back(Service::UpdateUserName("Pochi", nullptr, nullptr, nullptr));
    // No step is made between the calls, which puts all of them in the same frame. The values run
    // from 10 to 100.
    for (int i = 1; i <= 10; ++i) ops.push_back(Service::UpdateInt(i, id, i * 10, nullptr, nullptr, nullptr));
    // Ends the test on a null operation, because the wait below dereferences each of them.
    for (auto& op : ops) ASSERT_TRUE(op);
    ASSERT_TRUE(StepUntilReal([&] {
        for (auto& op : ops)
            if (!op->IsComplete) return false;
        return true;
    }));
    // One name and ten ints. The registration is not counted, since RegisterPlayer clears its own
    // request.
    EXPECT_EQ(server->Requests().size(), 11u);
    for (auto& op : ops) EXPECT_EQ(op->CurrentMode, JsonOperation::Mode::Success);
}

TEST_F(ServiceOperations, LogsShowNeitherThePlayerIdNorPostedValuesNorReplies) {
    // Starts before the registration, so that the lines written during that call are searched as
    // well.
    Platform::LogCapture logs;
    const std::string id = RegisterPlayer();
    Service::UpdateUserName("SecretDogName", nullptr, nullptr, nullptr);
    // The name and the number are unusual enough that finding them in a log line cannot be chance.
    auto op = Service::InsertCommonHistory({.type = 5, .string01 = id, .string02 = "SecretDogName", .int01 = 98765});
    ASSERT_TRUE(Finish(op));
    bool done = false;
    // Both callbacks end the wait, since the log is what matters here and not how the load turns
    // out.
    Service::LoadUserStatus([&](auto) { done = true; }, [&](auto) { done = true; });
    ASSERT_TRUE(StepUntilReal([&] { return done; }));
    // With no lines captured, the loop below would pass without having checked anything.
    ASSERT_FALSE(logs.Lines().empty());
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.find(id), std::string::npos) << line;
        EXPECT_EQ(line.find("SecretDogName"), std::string::npos) << line;
        EXPECT_EQ(line.find("98765"), std::string::npos) << line;
        // This test posts no such name, so finding it would point to a reply written into the log.
        EXPECT_EQ(line.find("publicId"), std::string::npos) << line;
    }
}
