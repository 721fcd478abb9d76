/*
 * Checks the ranking web calls one layer below the screen: the dates they compute, the form fields
 * they post, the callbacks they run and the replies they turn into rows. Tests with traffic set
 * the player id and clock first, start a call, step until it has finished and then read the last
 * request from the server. The rows for list replies come from the "ranking.seed" setting. The
 * reply parser is also tested alone, on fixed JSON without a server.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/TimeCustom.h"
#include "online/RankingService.h"
#include "online/ServiceFixture.h"
#include "platform/Json.h"

using Morva::JsonOperation;
using Morva::WebService::Ranking;
using Morva::WebService::RankingService;

namespace {

class RankingServiceTest : public vqtest::ServiceTest {
protected:
    void SetUp() override {
        vqtest::ServiceTest::SetUp();
        server->Set("ranking.seed", "[]");
        server->Set("ranking.epoch", ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // The clock's seconds are 7, so a date that ends in :01 was built by the service and not
    // copied from the clock.
    void SetLocal(int y, int mo, int d, int h = 15, int mi = 20) {
        Platform::WallClock::Set(Platform::WallClock::FromLocal({y, mo, d, h, mi, 7, 0}));
    }
};

// Turns a date into text such as "2026/12/21 00:00:01", so that a failed comparison is readable.
std::string Text(const Platform::DateTime& d) { return Morva::TimeCustom::DefaultTimeText(d); }

} // namespace

TEST_F(RankingServiceTest, WeekStartsOnTheMondayOnOrBeforeTodayAtOneSecondPastMidnight) {
    struct Case {
        int day;  // December 2026: the 21st and 28th are Mondays
        const char* week;
    };
    const Case cases[] = {{27, "2026/12/21 00:00:01"},  // Sunday: six days back
                          {28, "2026/12/28 00:00:01"},  // Monday: that day
                          {30, "2026/12/28 00:00:01"},  // Wednesday: two days back
                          {21, "2026/12/21 00:00:01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // Seven seconds past midnight: the new day must count from its very start.
        SetLocal(2026, 12, c.day, 0, 0);
        EXPECT_EQ(Text(RankingService::LastWeekDate()), c.week);
        // The days in the table have two digits, so the number needs no leading zero.
        EXPECT_EQ(Text(RankingService::TodayDate()), "2026/12/" + std::to_string(c.day) + " 00:00:01");
    }
    SetLocal(2027, 1, 2);  // Saturday, across the year's turn
    // From Saturday the 2nd it is five days back to Monday the 28th, in the old month and year.
    EXPECT_EQ(Text(RankingService::LastWeekDate()), "2026/12/28 00:00:01");
}

TEST_F(RankingServiceTest, UploadPostsItsFormInOrderAndLeavesOutValuesWithoutOne) {
    Utility::GenerateId.Set("G42");
    // The missing third argument is the daily value: no "daily" field stands between "score" and
    // "total" below. The 0 for int02 is a value and is sent.
    auto op = RankingService::InsertRanking("Pochi", 3, std::nullopt, 40, 5, 0, 77);
    ASSERT_TRUE(Finish(op));
    auto sent = server->Last(Rest("ranking/replaceRanking"));
    ASSERT_TRUE(sent);
    // Compares the whole form, so an extra, missing or moved field fails, not just a wrong value.
    EXPECT_EQ(sent->fields, (vqtest::Fields{{"generate_id", "G42"},
                                            {"country_code", "JP"},
                                            {"user_name", "Pochi"},
                                            {"score", "3"},
                                            {"total", "40"},
                                            {"int01", "5"},
                                            {"int02", "0"},
                                            {"int03", "77"},
                                            {"app_ver", "123"},
                                            {"model", "TestPhone"},
                                            {"order", "1"}}));
    // An empty name is an empty field, not a missing one.
    ASSERT_TRUE(Finish(RankingService::InsertRankingDebug("", 1, 1, 1, 1, 1, 1)));
    EXPECT_EQ(server->Last(Rest("ranking/replaceRanking"))->Field("user_name"), "");
    EXPECT_TRUE(server->Last(Rest("ranking/replaceRanking"))->Has("user_name"));
}

// No player id is set in this test; that is what makes the four writes fail.
TEST_F(RankingServiceTest, PlayerRecordWritesWithoutAnIdFailAtOnceAndSendNothing) {
    std::vector<std::string> calls;
    auto s = [&](JsonOperation&) { calls.push_back("success"); };
    auto f = [&](JsonOperation&) { calls.push_back("failure"); };
    auto fin = [&](JsonOperation&) { calls.push_back("finally"); };
    // Kept as functions so that each write starts inside the loop, after the record of calls has
    // been cleared.
    const std::vector<std::function<RankingService::Operation()>> writes{
        [&] { return RankingService::InsertRanking("Pochi", 1, 1, 1, 1, 1, 1, s, f, fin); },
        [&] { return RankingService::UpdateScore(4, s, f, fin); },
        [&] { return RankingService::UpdateTotal(4, s, f, fin); },
        [&] { return RankingService::UpdateName("Pochi", s, f, fin); },
    };
    for (const auto& w : writes) {
        calls.clear();
        // A null result means there is no operation to wait for. The callbacks have run by the
        // time the call returns, so no frame is stepped before they are checked.
        EXPECT_EQ(w(), nullptr);
        EXPECT_EQ(calls, (std::vector<std::string>{"failure", "finally"}));
    }
    calls.clear();
    // This call is handed an id, so it is the index that stops it. Unlike the writes above, it
    // does not even run the finally callback.
    EXPECT_EQ(RankingService::UpdateInt(2, "G42", 4, s, f, fin), nullptr);  // index 2: nothing at all
    EXPECT_TRUE(calls.empty());
    // Gives a request that was sent after all time to arrive before the server is asked.
    Step(5);
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(RankingServiceTest, ListsAndUpdatesPostTheirFields) {
    Utility::GenerateId.Set("G42");
    // A Wednesday, so that week and day dates differ: week lists must post the 28th and day lists
    // the 30th.
    SetLocal(2026, 12, 30);
    using Op = RankingService::Operation;
    // Int01 is asked for by week and Int02 by day, while the total and Int03 lists take ids
    // instead of a date. Ids are joined with an underscore, {4, 9} giving "4_9", and no ids give
    // an empty field. The week list posts only its date, even when ids are passed.
    const struct {
        const char* path;
        std::function<Op()> call;
        vqtest::Fields fields;
    } cases[] = {
        {"ranking/loadRankingHigh", [] { return RankingService::LoadRankingWeek(nullptr, nullptr, nullptr, {4, 9}); },
         {{"date", "2026/12/28 00:00:01"}}},
        {"ranking/loadRankingDaily", [] { return RankingService::LoadRankingDaily(); },
         {{"date", "2026/12/30 00:00:01"}}},
        {"ranking/loadRankingTotal", [] { return RankingService::LoadRankingTotal(); }, {{"id", ""}}},
        {"ranking/loadRankingTotal", [] { return RankingService::LoadRankingTotal(nullptr, nullptr, nullptr, {4, 9}); },
         {{"id", "4_9"}}},
        {"ranking/loadRankingInt01", [] { return RankingService::LoadRankingInt01(); },
         {{"date", "2026/12/28 00:00:01"}}},
        {"ranking/loadRankingInt02", [] { return RankingService::LoadRankingInt02(); },
         {{"date", "2026/12/30 00:00:01"}}},
        {"ranking/loadRankingInt03", [] { return RankingService::LoadRankingInt03(nullptr, nullptr, nullptr, {7}); },
         {{"id", "7"}}},
        {"ranking/updateScore", [] { return RankingService::UpdateScore(12, nullptr, nullptr, nullptr); },
         {{"generateId", "G42"}, {"score", "12"}}},
        {"ranking/updateTotal", [] { return RankingService::UpdateTotal(13, nullptr, nullptr, nullptr); },
         {{"generateId", "G42"}, {"total", "13"}}},
        {"ranking/updateRankingName", [] { return RankingService::UpdateName("Hachi", nullptr, nullptr, nullptr); },
         {{"generateId", "G42"}, {"userName", "Hachi"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Two cases share the total list's path; clearing makes sure that Last finds this case's
        // request.
        server->ClearRequests();
        ASSERT_TRUE(Finish(c.call()));
        auto sent = server->Last(Rest(c.path));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->fields, c.fields);
    }
}

TEST(RankingReply, ValuesAbsentStayApartFromZeroAndNullRowsStayInPlace) {
    Ranking got;
    // The three rows are a normal one with score 0 and no total, a null, and one with an unknown
    // key and no values. The null must keep its place, or the rows after it would move up a rank.
    ASSERT_TRUE(Platform::Json::Read(R"({"status":true,"eof":true,"count":2,"result":true,"list":[
        {"generateId":"A","countryCode":"us","userName":"Rex","score":0,"daily":4,"updateDatetime":"2026/12/30 10:00:00"},
        null,
        {"generateId":"B","userName":"","extra":1}]})", got));
    ASSERT_TRUE(got.list);
    ASSERT_EQ(got.list->size(), 3u);
    // Two steps of unwrapping: the list itself is optional, and so is each row in it.
    const auto& a = *(*got.list)[0];
    // An optional without a value does not equal 0, so this also proves that the score was
    // present.
    EXPECT_EQ(a.score, 0);
    EXPECT_EQ(a.daily, 4);
    EXPECT_FALSE(a.total.has_value());
    EXPECT_FALSE((*got.list)[1].has_value());
    EXPECT_EQ((*got.list)[2]->generateId, "B");
    Ranking none;
    ASSERT_TRUE(Platform::Json::Read(R"({"status":true})", none));
    // A reply without a list leaves it unset, which differs from the empty list of a ranking
    // without rows.
    EXPECT_FALSE(none.list.has_value());
}

TEST_F(RankingServiceTest, ResultFormHandsOnTheListInRankOrderOrNoneAfterAFailure) {
    // Seeded out of order: 9 must come before 5, and the row without a total goes last.
    server->Set("ranking.seed", R"([{"generateId":"A","userName":"Rex","total":5},
                                    {"generateId":"B","userName":"Hana","total":9},
                                    {"generateId":"C","userName":"Mugi"}])");
    std::shared_ptr<Ranking> got;
    // A failure hands on a null result, which looks the same as no answer yet, so a separate flag
    // tells when the callback has run.
    bool done = false;
    auto keep = [&](std::shared_ptr<Ranking> r) {
        got = r;
        done = true;
    };
    RankingService::LoadRankingTotal(keep);
    ASSERT_TRUE(StepUntilReal([&] { return done; }));
    ASSERT_TRUE(got && got->list);
    ASSERT_EQ(got->list->size(), 3u);
    EXPECT_EQ((*got->list)[0]->generateId, "B");
    EXPECT_EQ((*got->list)[1]->generateId, "A");
    EXPECT_FALSE((*got->list)[2]->total.has_value());

    for (auto fault : {VQTest::Fault::NotJson, VQTest::Fault::Http500}) {
        server->SetFault(Rest("ranking/loadRankingTotal"), fault);
        done = false;
        RankingService::LoadRankingTotal(keep);
        ASSERT_TRUE(StepUntilReal([&] { return done; }));
        // On the first fault `got` still holds the list from the good reply, so null shows that
        // the failure replaced it.
        EXPECT_EQ(got, nullptr);
    }
    server->ClearFaults();
    server->Set("ranking.seed", "[]");
    done = false;
    RankingService::LoadRankingTotal(keep);
    ASSERT_TRUE(StepUntilReal([&] { return done; }));
    // No rows is still a success: the result is there with an empty list, not null as after a
    // failure.
    ASSERT_TRUE(got && got->list);
    EXPECT_TRUE(got->list->empty());
}
