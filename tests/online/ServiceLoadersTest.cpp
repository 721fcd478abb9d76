/*
 * Checks how the table loaders ask for the server's lists and decode the answers. The tests put a
 * list or a dead address in place, call a loader, step until the answer is in, and then look at
 * the recorded request or the decoded rows. Row fields are optional, so a missing key can be told
 * from a stored 0.
 */
#include <gtest/gtest.h>

#include "online/ServiceFixture.h"
#include "online/TableLoaders.h"

using Morva::JsonOperation;
using namespace Morva::WebService;

namespace {
class ServiceLoaders : public vqtest::ServiceTest {};
} // namespace

TEST_F(ServiceLoaders, RouletteTablePostsAnEmptyIdAndAnswersOnceAfterTheEnd) {
    server->Set("roulette.list", R"([{"roulette_id": 1, "name": "coins", "weigth": 40, "element_category": 1,
                                     "element_id": 2, "element_volume": 300},
                                    {"roulette_id": 1, "name": "drops", "weight": 9}])");
    int calls = 0;
    std::shared_ptr<RouletteDataObject> got;
    auto op = RouletteService::LoadRoulette([&](auto table) {
        ++calls;
        got = table;
    });
    ASSERT_TRUE(op);
    // The callback must not run inside the call itself, so nothing is counted before the first
    // step.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(Finish(op));
    // Three more steps after the end give a second callback the chance to show up before the count
    // is checked.
    Step(3);
    EXPECT_EQ(calls, 1);
    auto sent = server->Last(Rest("roulette/loadRoulette"));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fields, (vqtest::Fields{{"id", ""}}));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->list.size(), 2u);
    EXPECT_EQ(got->list[0].weigth, 40);
    EXPECT_EQ(got->list[0].element_volume, 300);
    EXPECT_EQ(got->list[1].name, "drops");
    EXPECT_EQ(got->list[1].weigth, std::nullopt);  // "weight" is not the key
}

TEST_F(ServiceLoaders, EveryLoaderSendsExactlyOneIdField) {
    struct Case {
        const char* path;
        std::function<Service::Operation()> call;
        // The ids joined by "_" as the server should receive them: {4, 7} gives "4_7", no ids give
        // an empty text.
        std::string ids;
    };
    const std::vector<Case> cases{
        {"incentive/loadIncentive", [] { return IncentiveService::LoadIncentive(nullptr, nullptr, nullptr, {4, 7}); },
         "4_7"},
        {"incentive/loadIncentive", [] { return IncentiveService::LoadIncentive(); }, ""},
        {"achieve/loadAchieve", [] { return AchieveService::LoadAchieve(nullptr, nullptr, nullptr, {12}); }, "12"},
        {"achieve/loadAchieve", [] { return AchieveService::LoadAchieve(nullptr, nullptr, nullptr); }, ""},
        {"roulette/loadRoulette", [] { return RouletteService::LoadRoulette(nullptr, nullptr, nullptr, {}); }, ""},
        {"main/loadMain", [] { return Service::LoadMain(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Needed for each case, since neighbouring cases share a path and Last could otherwise
        // find the earlier request.
        server->ClearRequests();
        ASSERT_TRUE(Finish(c.call()));
        auto sent = server->Last(Rest(c.path));
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->method, "POST");
        // Compares the whole field list, so an additional field fails the case just as a wrong id
        // does.
        EXPECT_EQ(sent->fields, (vqtest::Fields{{"id", c.ids}}));
    }
}

TEST_F(ServiceLoaders, TablesAreReadByFieldName) {
    // The key "unknown" matches no field and must not spoil the row, while disp_type is left out
    // and must come back without a value.
    server->Set("incentive.list", R"([{"id": 3, "active_flg": 1, "start_datetime": "2026/01/01 00:00:00",
                                      "title_en": "Welcome", "incentive_volume": 50, "unknown": true}])");
    server->Set("achieve.list", R"([{"achieve_type": 2, "present_num": 0}])");
    server->Set("dialog.list", R"([{"id": 1, "leftText": "OK", "rightInt": 4, "titleEn": "Hi"}])");
    std::shared_ptr<IncentiveDataObject> incentive;
    std::shared_ptr<AchieveDataObject> achieve;
    std::shared_ptr<DialogJsonObject> dialog;
    int done = 0;
    IncentiveService::LoadIncentive([&](auto t) { incentive = t, ++done; });
    AchieveService::LoadAchieve([&](auto t) { achieve = t, ++done; });
    Service::LoadDialog([&](auto t) { dialog = t, ++done; });
    // The three loads run side by side and each callback adds one, so the wait ends when all have
    // answered, in whatever order.
    ASSERT_TRUE(StepUntilReal([&] { return done == 3; }));
    ASSERT_TRUE(incentive && achieve && dialog);
    ASSERT_EQ(incentive->list.size(), 1u);
    EXPECT_EQ(incentive->list[0].title_en, "Welcome");
    EXPECT_EQ(incentive->list[0].incentive_volume, 50);
    EXPECT_EQ(incentive->list[0].disp_type, std::nullopt);
    // ReadDateTime gives an optional result, so it is asserted before the year is read from it.
    ASSERT_TRUE(ReadDateTime(incentive->list[0].start_datetime));
    EXPECT_EQ(ReadDateTime(incentive->list[0].start_datetime)->year, 2026);
    ASSERT_EQ(achieve->list.size(), 1u);
    EXPECT_EQ(achieve->list[0].present_num, 0);  // 0 stays distinguishable from missing
    EXPECT_EQ(achieve->list[0].present_type, std::nullopt);
    ASSERT_EQ(dialog->list.size(), 1u);
    EXPECT_EQ(dialog->list[0].leftText, "OK");
    EXPECT_EQ(dialog->list[0].rightInt, 4);
    EXPECT_EQ(dialog->list[0].titleEn, "Hi");
}

TEST_F(ServiceLoaders, AnEmptyListIsHandedOverAndAFailureGivesNone) {
    server->Set("roulette.list", "[]");
    // The outer optional tells whether the callback has run, the inner pointer whether it brought
    // a table. That keeps "answered with none" apart from "not answered yet".
    std::optional<std::shared_ptr<RouletteDataObject>> got;
    RouletteService::LoadRoulette([&](auto t) { got = t; });
    ASSERT_TRUE(StepUntilReal([&] { return got.has_value(); }));
    ASSERT_TRUE(*got);
    EXPECT_TRUE((*got)->list.empty());

    // Started and stopped again just to get an address where nothing listens, so that the
    // connection fails.
    VQTest::TestServer gone;
    ASSERT_TRUE(gone.Start(0));
    const std::string dead = gone.BaseUrl();
    gone.Stop();
    // No Url::Reload follows: the test relies on the next loader call using the changed setting.
    Platform::Config::Set("server.game", dead);
    got.reset();
    RouletteService::LoadRoulette([&](auto t) { got = t; });
    ASSERT_TRUE(StepUntilReal([&] { return got.has_value(); }));
    EXPECT_EQ(*got, nullptr);
}
