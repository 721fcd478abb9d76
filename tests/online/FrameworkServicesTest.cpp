/*
 * Drives the online services, record managers and stage reporting against a scripted server,
 * checking both the form fields that go out and what the replies change. A test stores reply
 * bodies under keys with server->Set, starts a call or component, then steps frames until the
 * request or its effect shows up. Only after that does it read the recorded request with
 * server->Last, so the waits are part of each check. The generate id is shared state: the service
 * calls here read it from Utility::GenerateId, and a test that needs one sets it first.
 */
#include <gtest/gtest.h>

#include "online/CommonLoaders.h"
#include "online/MiniGameDataManager.h"
#include "online/MiniGameDataService.h"
#include "online/ServiceFixture.h"
#include "online/StagePlayStatus.h"

using Morva::JsonOperation;
using namespace Morva::WebService;

namespace {

class FrameworkServices : public vqtest::ServiceTest {
protected:
    // The base set-up runs first because server is used right after it. The list replies start as
    // empty arrays, so a request that a test does not script gets no entries.
    void SetUp() override {
        vqtest::ServiceTest::SetUp();
        for (const char* k : {"common.list", "historyCommon.user", "historyCommon.all", "minigame.list"})
            server->Set(k, "[]");
    }
    // The starting text serves as a marker: a label that still shows it was not written to.
    Platform::Label* NewLabel(const std::string& text) {
        auto* l = Platform::AddWidget<Platform::Label>(Platform::GameObject::Create("L"), "Label", 10, 10, 0);
        l->text = text;
        return l;
    }
};

} // namespace

TEST_F(FrameworkServices, StatisticsLoadsPostTheirPairsAndTheManagersFillOnlyWhatTheReplyHolds) {
    server->Set("common.list", R"([{"excellent":7,"great":3}])");
    auto* common = Platform::GameObject::Create("Common")->AddComponent<LoadCommonManager>();
    common->excellentText = NewLabel("E");
    common->greatText = NewLabel("G");
    // The component is not told to load here; adding it and stepping frames is enough to bring the
    // reply in.
    ASSERT_TRUE(StepUntilReal([&] { return common->excellentText->text != "E"; }));
    EXPECT_EQ(common->excellentText->text, "Excellent : 7");
    // The great value of 3 in the reply does not reach this label, which keeps its text.
    EXPECT_EQ(common->greatText->text, "G");
    // The id was not set in this test, and it is still posted as an empty field instead of being
    // left out.
    EXPECT_EQ(server->Last(Rest("loadCommonData/loadHistoryCommonData"))->fields,
              (vqtest::Fields{{"generate_id", ""}, {"stageNum", "0"}}));

    server->Set("historyCommon.user", R"([{"avgScore":120,"failureRate":25}])");
    server->Set("historyCommon.all", R"([{"failureRate":10}])");  // no average: unchanged
    auto* history = Platform::GameObject::Create("History")->AddComponent<LoadHistoryCommonManager>();
    history->loadHistoryCommonUserAvgScoreText = NewLabel("u");
    history->loadHistoryCommonUserFailureRateText = NewLabel("u%");
    history->loadHistoryCommonAllAvgScoreText = NewLabel("a");
    history->loadHistoryCommonAllFailureRateText = NewLabel("a%");
    history->AvgScoreText = NewLabel("");
    history->FailureRateText = NewLabel("");
    history->LoadSeverData();
    // Two requests run here. The wait covers the arrival of the second one and the handling of the
    // first, but not the handling of the second reply.
    ASSERT_TRUE(StepUntilReal([&] {
        return server->CountTo(Rest("loadHistoryCommon/loadHistoryCommonAllData")) == 1 &&
               history->loadHistoryCommonUserAvgScoreText->text != "u";
    }));
    // Extra frames let the second reply be handled, so that the unchanged labels below mean
    // something.
    Step(5);
    // The device reports "JP": Japanese captions and prefixes.
    EXPECT_EQ(history->loadHistoryCommonUserAvgScoreText->text, "あなた  120");
    // The server sends a failure rate and the label shows the success rate: 100 - 25 = 75.
    EXPECT_EQ(history->loadHistoryCommonUserFailureRateText->text, "あなた  75 %");
    EXPECT_EQ(history->AvgScoreText->text, "平均スコア");
    EXPECT_EQ(history->FailureRateText->text, "成功率");
    EXPECT_EQ(history->loadHistoryCommonAllAvgScoreText->text, "a");
    // The reply did hold failureRate 10, yet the label does not become 90 %: without an average
    // score the whole entry is passed over.
    EXPECT_EQ(history->loadHistoryCommonAllFailureRateText->text, "a%");
}

TEST_F(FrameworkServices, MiniGameRecordWritesNeedTheIdAndLeaveOutValuesWithoutOne) {
    std::vector<std::string> calls;
    auto f = [&](JsonOperation&) { calls.push_back("failure"); };
    auto fin = [&](JsonOperation&) { calls.push_back("finally"); };
    // With no generate id set, the call returns null and has already run failure and then finally
    // before it returns, which is why the order can be checked before any frame is stepped.
    EXPECT_EQ(MiniGameDataService::UpdateIcon(3, nullptr, f, fin), nullptr);
    EXPECT_EQ(MiniGameDataService::InsertMiniGameData("a", {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, nullptr, f,
                                                      fin),
              nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"failure", "finally", "failure", "finally"}));
    // A few frames give a wrongly queued request the chance to reach the server before the list is
    // checked for being empty.
    Step(3);
    EXPECT_TRUE(server->Requests().empty());

    Utility::GenerateId.Set("G9");
    ASSERT_TRUE(Finish(MiniGameDataService::InsertMiniGameData(std::nullopt, "hi", std::nullopt, 2, std::nullopt,
                                                               std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                               std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                               nullptr, nullptr, nullptr)));
    // Arguments passed as nullopt leave no field behind, not even an empty one. "hi" arrives as
    // string02 and 2 as level, while the id, country code, app_ver and model are added by the
    // service. The comparison also fixes their order.
    EXPECT_EQ(server->Last(Rest("minigamedata/replaceMiniGameData"))->fields,
              (vqtest::Fields{{"generate_id", "G9"},
                              {"country_code", "JP"},
                              {"string02", "hi"},
                              {"level", "2"},
                              {"app_ver", "123"},
                              {"model", "TestPhone"}}));
    server->Set("minigame.list", R"([{"generateId":"X","grade":4}])");
    std::shared_ptr<MiniGameData> got;
    // A separate flag marks the end of the load, because got could also be null after the callback
    // has run.
    bool done = false;
    MiniGameDataService::LoadMinigameMatchingDataUserId2("OPP", 1, 2, 3, [&](auto r) {
        got = r;
        done = true;
    });
    ASSERT_TRUE(StepUntilReal([&] { return done; }));
    ASSERT_TRUE(got && got->list && (*got->list)[0]);
    EXPECT_EQ((*got->list)[0]->grade, 4);
    // The player's own id goes out next to the opponent's, although the caller passed only the
    // latter.
    EXPECT_EQ(server->Last(Rest("minigamedata/loadMinigameMatchingDataUserId2"))->fields,
              (vqtest::Fields{{"generate_id", "G9"}, {"generate_id_opp", "OPP"}, {"type", "1"}, {"level", "2"}, {"grade", "3"}}));
}

TEST_F(FrameworkServices, MiniGameValuesLiveUnderTheirKeys) {
    MiniGameDataManager::BestRecord(3, 12.5f);
    EXPECT_FLOAT_EQ(MiniGameDataManager::BestLoad(3), 12.5f);
    // Nothing was stored for number 4, so the load gives 0 and does not pick up the record of
    // number 3.
    EXPECT_FLOAT_EQ(MiniGameDataManager::BestLoad(4), 0.0f);
    // The number is appended to the key, 3 giving BestSave3. Changing that form would orphan
    // records already stored.
    EXPECT_FLOAT_EQ(Platform::PreferenceStore::GetFloat("BestSave3"), 12.5f);
    MiniGameDataManager::RockTimeRecord(2, "t");
    EXPECT_EQ(MiniGameDataManager::RockTimeLoad(2), "t");
    MiniGameDataManager::First.Set(1);
    EXPECT_EQ(Platform::PreferenceStore::GetInt("firstSave"), 0);  // the login bonus's own key
}

TEST_F(FrameworkServices, AStagePlayIsReportedOnceWithThePuzzleValues) {
    Utility::GenerateId.Set("G1");
    auto* stage = Platform::GameObject::Create("Stage")->AddComponent<StagePlayStatusPuzzleLine>();
    stage->Play(5, 2);
    stage->Resume();
    // A second Resume must not make the time run twice as fast: 127 frames of 0.1 s have to give
    // 12.7, not double that.
    stage->Resume();
    for (int i = 0; i < 127; ++i) Step(1, 0.1f);
    EXPECT_NEAR(stage->time, 12.7f, 0.01f);
    stage->Finish(Morva::WebService::Service::StageResultType::Failure, 900, 2, 30, 12, 1, nullptr, nullptr, nullptr);
    // The first Finish uses up the report of this play. The repeated Finish and the Interruption
    // after it must send nothing.
    stage->Finish(Morva::WebService::Service::StageResultType::Failure, 900, 2, 30, 12, 1, nullptr, nullptr, nullptr);
    stage->Interruption();
    ASSERT_TRUE(StepUntilReal([&] {
        return server->CountTo(Rest("history/addStageHistoryPlay")) == 1 &&
               server->CountTo(Rest("history/insertCommonHistory")) == 1;
    }));
    // Duplicates would arrive late, so more frames pass before the count is checked again.
    Step(5);
    EXPECT_EQ(server->CountTo(Rest("history/addStageHistoryPlay")), 1);
    // The time is cut to whole seconds, 12.7 becoming 12, and a failure is sent as result type 2.
    EXPECT_EQ(server->Last(Rest("history/addStageHistoryPlay"))->fields,
              (vqtest::Fields{{"stageId", "5"}, {"stageVer", "2"}, {"playTime", "12"}, {"resultType", "2"},
                              {"int01", "0"}, {"int02", "1"}, {"int03", "0"}}));
    auto ev = server->Last(Rest("history/insertCommonHistory"));
    // Stage 5 and version 2 from Play lead the integers, and 900 and 30 from Finish land in int10
    // and int15. Values that are not used are sent as 0 up to int16, after which the fields stop.
    const std::pair<const char*, const char*> expect[] = {
        {"type", "1"}, {"string01", "G1"}, {"int01", "5"}, {"int02", "2"}, {"int03", "0"}, {"int04", "1"},
        {"int05", "0"}, {"int06", "12"}, {"int07", "0"}, {"int08", "12"}, {"int09", "0"}, {"int10", "900"},
        {"int11", "0"}, {"int12", "1"}, {"int13", "0"}, {"int14", "1"}, {"int15", "30"}, {"int16", "12"}};
    for (const auto& [k, v] : expect) EXPECT_EQ(ev->Field(k), v) << k;
    EXPECT_FALSE(ev->Has("int17"));

    // An interruption: one record with int01 .. int05 present as 0, also when disabled then destroyed.
    server->ClearRequests();
    // Play on the same component opens a new report, even though the previous play has been
    // closed.
    stage->Play(6, 1);
    Step(3);
    // Disabling and destroying both end a running play. Whichever comes first sends the
    // interruption, and the second must find nothing left to report.
    stage->SetEnabled(false);
    Platform::Engine::DestroyImmediate(stage->gameObject());
    ASSERT_TRUE(StepUntilReal([&] { return server->CountTo(Rest("history/addStageHistoryPlay")) == 1; }));
    Step(5);
    EXPECT_EQ(server->CountTo(Rest("history/addStageHistoryPlay")), 1);
    EXPECT_EQ(server->Last(Rest("history/addStageHistoryPlay"))->Field("resultType"), "3");
    EXPECT_EQ(server->Last(Rest("history/addStageHistoryPlay"))->Field("int05"), "0");
    // An interrupted play leaves the stage record only; the common history entry belongs to a
    // finished one.
    EXPECT_EQ(server->CountTo(Rest("history/insertCommonHistory")), 0);
}
