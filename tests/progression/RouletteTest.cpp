// The prize roulette: its rows, draws and grants as rules, and a whole wheel in the pond against
// the test server (the reward, the fall-in, the spin, the stop, the saved and reported prize).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "ProgressionOnlineFixture.h"
#include "data/ServerKeyGet.h"
#include "online/TableReplies.h"
#include "platform/Log.h"
#include "support/ButtonOverlap.h"
#include "progression/RouletteManager.h"
#include "ui/LocalizeData.h"

using namespace Platform;
using RM = RouletteManager;

namespace {

// Builds one reply row; an empty optional stands for a null from the server. The element id is
// fixed because no expectation here reads it.
Morva::WebService::RouletteDataObject::Status Row(std::optional<int> wheel, std::string name, std::optional<int> weight,
                                                  std::optional<int> category, std::optional<int> volume) {
    Morva::WebService::RouletteDataObject::Status s;
    s.roulette_id = wheel;
    s.name = std::move(name);
    s.weigth = weight;
    s.element_category = category;
    s.element_id = 7;
    s.element_volume = volume;
    return s;
}

std::vector<RM::Category> Segments(const std::vector<int>& weights) {
    std::vector<RM::Category> out;
    for (int w : weights) {
        RM::Category c;
        c.percentage = static_cast<float>(w);
        out.push_back(c);
    }
    return out;
}

} // namespace

TEST(RouletteRows, ServerRowsAreReadWithCareAndUnusableRepliesKeepTheRowsInUse) {
    Morva::WebService::RouletteDataObject reply;
    // Rows two and three are dropped, one for its empty name and one for its missing wheel. The
    // fourth is kept with id 4, though it ends up second in the result.
    reply.list = {Row(1, "a", 30, 2, 5), Row(1, "", 50, 10, 99), Row(std::nullopt, "lost", 50, 10, 99),
                  Row(2, "nulls", std::nullopt, std::nullopt, std::nullopt)};
    auto rows = RM::RowsOf(&reply);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // Ids keep the reply's positions; a null weight counts 0, a null category is coins, a null amount 0.
    EXPECT_EQ((*rows)[0].id, 1);
    EXPECT_EQ((*rows)[0].weight, 30);
    EXPECT_EQ((*rows)[0].e_cat, 2);
    EXPECT_EQ((*rows)[0].e_vol, 5);
    EXPECT_EQ((*rows)[1].id, 4);
    EXPECT_EQ((*rows)[1].r_id, 2);
    EXPECT_EQ((*rows)[1].weight, 0);
    EXPECT_EQ((*rows)[1].e_cat, 1);
    EXPECT_EQ((*rows)[1].e_vol, 0);

    Morva::WebService::RouletteDataObject nameless;
    nameless.list = {Row(1, "", 10, 1, 1), Row(1, "", 10, 1, 1)};
    // When nothing usable is left the result is an empty optional rather than an empty list, so a
    // caller can tell it apart and keep the rows it has.
    EXPECT_FALSE(RM::RowsOf(&nameless));
    Morva::WebService::RouletteDataObject empty;
    EXPECT_FALSE(RM::RowsOf(&empty));
    EXPECT_FALSE(RM::RowsOf(nullptr));
}

TEST(RouletteRows, AWheelWithoutRowsFallsBackOnWheelOneThenTheBuiltInRows) {
    std::vector<RM::RouletteList> rows{{1, 1, "a", 50, 1, 1, 10}, {2, 1, "b", 50, 1, 1, 20}, {3, 2, "c", 100, 8, 1, 3}};
    // Wheel 2 has one row of its own. Wheel 5 has none and gets the two of wheel 1, while a list
    // without wheel 1 does not lend its wheel 2 rows and gives the eight built-in ones.
    EXPECT_EQ(RM::WheelRows(rows, 2).size(), 1u);
    EXPECT_EQ(RM::WheelRows(rows, 2)[0].e_cat, 8);
    EXPECT_EQ(RM::WheelRows(rows, 5).size(), 2u);  // wheel 1's
    const std::vector<RM::RouletteList> onlyTwo{{1, 2, "c", 100, 8, 1, 3}};
    EXPECT_EQ(RM::WheelRows(onlyTwo, 1).size(), 8u);  // the built-in wheel
    EXPECT_EQ(RM::WheelRows({}, 1)[0].e_vol, 100);
}

TEST(RouletteDraw, TicketsFallByRunningTotalsAndTheLastSegmentTakesWhatIsLeft) {
    struct Case {
        const char* what;
        std::vector<int> weights;
        int ticket, segment;
    };
    const Case cases[] = {
        {"first of 20", {20, 20, 10, 10, 10, 10, 10, 10}, 0, 0},
        {"end of the first", {20, 20, 10, 10, 10, 10, 10, 10}, 19, 0},
        {"start of the second", {20, 20, 10, 10, 10, 10, 10, 10}, 20, 1},
        {"end of the second", {20, 20, 10, 10, 10, 10, 10, 10}, 39, 1},
        {"the last", {20, 20, 10, 10, 10, 10, 10, 10}, 90, 7},
        {"the top ticket", {20, 20, 10, 10, 10, 10, 10, 10}, 99, 7},
        {"a short sum leaves the rest to the last", {10, 10, 10}, 25, 2},
        {"weights past 100 starve the later ones", {60, 60, 10}, 99, 1},
        {"zero and negative weights never win", {0, -5, 0}, 0, 2},
        {"huge weights do not wrap", {INT_MAX, INT_MAX, 1}, 99, 0},
        {"one segment", {0}, 50, 0},
    };
    // A ticket wins the first segment whose running total is above it. With 20, 20 and six tens
    // the totals are 20, 40, 50 and so on to 100: ticket 19 is below 20 and wins segment 0, ticket
    // 20 wins segment 1, and ticket 90 is not below 90, so segment 7 takes it. Weights of 0 or
    // less add nothing, so with 0, -5, 0 no total passes ticket 0 and the last segment wins.
    for (const Case& c : cases) EXPECT_EQ(RM::WinningSegment(Segments(c.weights), c.ticket), c.segment) << c.what;
    EXPECT_EQ(RM::WinningSegment({}, 10), -1);

    // Over every ticket, the built-in weights win 20, 20 and 10 each.
    std::vector<int> wins(8, 0);
    for (int t = 0; t < 100; ++t) ++wins[static_cast<size_t>(RM::WinningSegment(Segments({20, 20, 10, 10, 10, 10, 10, 10}), t))];
    EXPECT_EQ(wins, (std::vector<int>{20, 20, 10, 10, 10, 10, 10, 10}));
}

TEST(RouletteDraw, WheelsTakeTurnsOnePerEightRows) {
    struct Case {
        int count;
        size_t rows;
        int next;
    };
    const Case cases[] = {{0, 16, 1}, {1, 16, 2}, {2, 16, 1}, {0, 8, 1}, {1, 8, 1}, {1, 12, 1},
                          {-7, 16, 1}, {INT_MAX, 24, 1}, {2, 24, 3}, {1, 0, 1}};
    // The count is the wheel used last, not a running total. The next wheel is one higher, or 1
    // when that is past the last whole group of eight rows: 24 rows make three wheels, so 2 leads
    // to 3, and 12 rows make one, so 1 leads back to 1. A count out of range, such as -7 or
    // INT_MAX, also gives 1.
    for (const Case& c : cases) EXPECT_EQ(RM::NextWheel(c.count, c.rows), c.next) << c.count << " of " << c.rows;
}

TEST(RouletteGrant, EachCategoryFillsItsCounterAndBadAmountsGiveNothing) {
    vqtest::ResetUserState();
    UserSave::NewUser2List = {Tbl_New_User_2{}};
    // The cases point into this row, so the list must not be replaced or resized while they run.
    Tbl_New_User_2& c = UserSave::NewUser2List[0];
    struct Case {
        int type;
        int* field;
        int granted;
        const char* sprite;
    };
    UserSave::StatusCoin = 0;
    const Case cases[] = {
        {1, &UserSave::StatusCoin, 1, "coin_image"},
        {0, &UserSave::StatusCoin, 1, "coin_image"},
        {11, &UserSave::StatusCoin, 1, "coin_image"},
        {2, &UserSave::StatusConsumeItemHasteGrowthHave, 2, "item_1"},
        {3, &UserSave::StatusConsumeItemSuperGrowthHave, 3, "item_2"},
        {4, &UserSave::StatusConsumeItemFeverGrowthHave, 4, "item_3"},
        {5, &UserSave::StatusConsumeItemDogsBoneHave, 5, "item_4"},
        {6, &c.rare_fever_growth_have, 6, "item_5"},
        {7, &c.high_quality_growth_have, 7, "item_6"},
        {8, &c.status_asset1, 8, "assets_1"},
        {9, &c.status_asset2, 9, "assets_2"},
        {10, &c.int02, 10, "diamond_1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        // The counter is read afresh for each case because the first three share the coins, which
        // go from 0 to 3, 6 and 9. Categories 0 and 11 are out of range and are granted as coins,
        // category 1.
        const int before = *k.field;
        EXPECT_EQ(RM::GetItem(k.type, 3), k.granted);
        EXPECT_EQ(*k.field, before + 3);
        EXPECT_EQ(RM::SetSpriteName(k.type), k.sprite);
        // Amounts below 1 give nothing; sums stop at the int range.
        EXPECT_EQ(RM::GetItem(k.type, 0), k.granted);
        // The return value names the category, not the amount, so it is the same when nothing is
        // granted.
        EXPECT_EQ(RM::GetItem(k.type, -50), k.granted);
        EXPECT_EQ(*k.field, before + 3);
        *k.field = INT_MAX - 1;
        RM::GetItem(k.type, 1000);
        EXPECT_EQ(*k.field, INT_MAX);
        *k.field = before + 3;
    }
    vqtest::ResetUserState();
}

TEST(RouletteCoolTime, TheWaitEndsOnceItsWholeSecondsAreNegativeAndShowsAtMostOneCoolTime) {
    struct Case {
        double remaining;
        bool over;
        const char* text;
    };
    const Case cases[] = {{-0.5, false, "00:00"}, {-1, true, ""},      {-3600, true, ""}, {0, false, "00:00"},
                          {65, false, "01:05"},   {3725, false, "1:02:05"}, {599.9, false, "09:59"}};
    for (const Case& c : cases) {
        // The remaining time is cut to whole seconds toward zero: -0.5 becomes 0 and still waits,
        // -1 is over, and 599.9 shows as 09:59. Hours appear only when there are some, as 3725 s
        // is 1:02:05.
        EXPECT_EQ(RM::CoolTimeOver(c.remaining), c.over) << c.remaining;
        if (!c.over) {
            EXPECT_EQ(RM::CoolTimeText(c.remaining), c.text) << c.remaining;
        }
    }
    EXPECT_DOUBLE_EQ(RM::ToRoundDown(359.97, 1), 359.9);
    // Digits past the first decimal are cut toward zero, so -0.06 gives 0; rounding down would
    // give -0.1.
    EXPECT_DOUBLE_EQ(RM::ToRoundDown(-0.06, 1), 0.0);
}

namespace {

class RouletteInPond : public vqtest::ProgressionOnline {
protected:
    void SetUp() override {
        ProgressionOnline::SetUp();
        RM::board3DFlag = true;
        // A first day has no roulette videos; the day's refill gives them.
        UserSave::RouletteWatchLimit.Set(5);
    }
    RM* Open() {
        OpenPond();
        RM* m = engine->FindObjectOfType<RM>();
        if (m) {
            // The built-in wheel has eight rows, so more than eight means the server's reply is
            // in. Without the wait a test could draw from the built-in rows.
            EXPECT_TRUE(StepUntilReal([&] { return m->roulette_list.size() > 8; }));
        }
        return m;
    }
    // The reward of a watched video, then the wheel falls in.
    bool Reward(RM* m) {
        m->GetItem();
        return StepUntil([&] { return m->rouletteOkFlag; }, 600);
    }
    // Starts the wheel and steps it to its stop.
    bool Spin(RM* m) {
        m->CatStart();
        // A start that was refused leaves the flag down, which the wait below would take for a
        // wheel that has already stopped.
        if (!m->RouletteFlag) return false;
        return StepUntil([&] { return !m->RouletteFlag; }, 2000);
    }
};

TEST_F(RouletteInPond, AWatchedVideosWheelStopsOnTheDrawnSegmentAndPaysItOnceSavedAndReported) {
    RM* m = Open();
    ASSERT_NE(m, nullptr);
    // Two wheels of eight rows, the row with nulls on wheel 3; no nameless or wheel-less row.
    EXPECT_EQ(m->roulette_list.size(), 17u);
    const int limit = UserSave::RouletteWatchLimit.Get();
    ASSERT_GT(limit, 0);

    for (int wheel = 1; wheel <= 2; ++wheel) {
        SCOPED_TRACE(wheel);
        ASSERT_TRUE(Reward(m));
        EXPECT_EQ(UserSave::RouletteCount.Get(), wheel);
        // The wheel is owed from the reward until its prize is saved.
        EXPECT_TRUE(RM::SpinOwed());
        ASSERT_EQ(m->categoryList.size(), 8u);
        EXPECT_EQ(m->categoryList[0].r_id, wheel);
        EXPECT_TRUE(m->activeFalseObject->ActiveSelf());

        const int coins = UserSave::StatusCoin;
        const auto events = Events(16).size();
        ASSERT_TRUE(Spin(m));
        // The winner is worked out again from the ticket the wheel drew, as the draw itself is
        // random.
        const int drawn = RM::WinningSegment(m->categoryList, static_cast<int>(m->randomPercentage));
        EXPECT_EQ(m->targetNo, drawn);
        // The board rests where the drawn point lies under the pointer.
        const float P = (m->rotPrizeZ - 230) / 3.6f;
        // One percent of the wheel is 3.6 degrees. If rotPrizeZ is 320, P is (320 - 230) / 3.6 =
        // 25, and the board should rest at 270, since 270 + 3.6 * 25 is a full turn. A remainder
        // just under 360 is as close as one just over 0, so the shorter way round is compared.
        const float rest = m->board->transform().localEulerAngles.z;
        const float off = std::fmod(rest + 3.6f * P, 360.0f);
        EXPECT_LT(std::min(off, 360.0f - off), 0.15f) << rest << " for " << P;
        EXPECT_TRUE(m->getItemWindow->ActiveSelf());
        EXPECT_FALSE(RM::SpinOwed());

        const RM::Category& won = m->categoryList[static_cast<size_t>(drawn)];
        ASSERT_TRUE(WaitFor(16, events + 1));
        const auto sent = Events(16).back();
        EXPECT_EQ(sent.Field("int02"), std::to_string(won.itemNum));
        EXPECT_EQ(sent.Field("int03"), std::to_string(wheel));
        EXPECT_EQ(sent.Field("string01"), id);
        // The random draw may give another category, so the coins are checked only when coins were
        // won.
        if (won.presentId == 1) {
            EXPECT_EQ(UserSave::StatusCoin, coins + won.itemNum);
            EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user"), coins + won.itemNum);
        }
        // A category outside 1 to 10 is paid as coins and so reported as 1.
        EXPECT_EQ(sent.Field("int01"), std::to_string(won.presentId < 1 || won.presentId > 10 ? 1 : won.presentId));

        // The close grants nothing more.
        m->EndAnime();
        Step(60);
        EXPECT_FALSE(m->activeFalseObject->ActiveSelf());
        Step(30);
        EXPECT_EQ(Events(16).size(), events + 1);
    }
    EXPECT_EQ(UserSave::RouletteWatchLimit.Get(), limit - 2);
}

TEST_F(RouletteInPond, ARefusedSaveGrantsAndSendsNothingAndTheWheelIsStillOwedAfterAReload) {
    RM* m = Open();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(Reward(m));
    const int coins = UserSave::StatusCoin;
    const auto stocks = UserSave::StatusConsumeItemHasteGrowthHave + UserSave::StatusConsumeItemSuperGrowthHave +
                        UserSave::StatusConsumeItemFeverGrowthHave + UserSave::StatusConsumeItemDogsBoneHave;
    // With saves held the prize cannot be stored, so the wheel must turn and close without
    // changing the coins or stocks.
    UserSave::SavesHeld = true;
    ASSERT_TRUE(Spin(m));
    m->EndAnime();
    Step(60);
    UserSave::SavesHeld = false;
    EXPECT_EQ(UserSave::StatusCoin, coins);
    EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave + UserSave::StatusConsumeItemSuperGrowthHave +
                  UserSave::StatusConsumeItemFeverGrowthHave + UserSave::StatusConsumeItemDogsBoneHave,
              stocks);
    // The condition is never true, so this waits the full half second of real time. An event that
    // was wrongly sent needs that time to reach the server.
    StepUntilReal([] { return false; }, 0.5);
    EXPECT_TRUE(Events(16).empty());
    EXPECT_TRUE(RM::SpinOwed());

    // The next start prepares the owed wheel again, without spending another video.
    const int limit = UserSave::RouletteWatchLimit.Get();
    // Opening the pond loads the scene again, so the earlier manager is gone and the pointer must
    // be replaced. The owed wheel falls in without a call to Reward.
    m = Open();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->activeFalseObject->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return m->rouletteOkFlag; }, 600));
    ASSERT_TRUE(Spin(m));
    EXPECT_FALSE(RM::SpinOwed());
    EXPECT_TRUE(WaitFor(16, 1));
    EXPECT_EQ(UserSave::RouletteWatchLimit.Get(), limit);

    // Paid: a later start prepares nothing.
    m = Open();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->activeFalseObject->ActiveSelf());
}

TEST_F(RouletteInPond, BadRepliesHideTheButtonKeepTheRowsAndSayWhy) {
    struct Case {
        const char* what;
        std::function<void()> fault;
    };
    const Case cases[] = {
        {"list is not an array", [this] { server->Set("roulette.shape", "1"); }},
        {"no rows", [this] { server->Set("roulette.list", "[]"); }},
        {"only nameless rows", [this] { server->Set("roulette.list", R"([{"roulette_id":1,"weigth":100}])"); }},
        {"not JSON", [this] { server->SetFault(Rest("roulette/loadRoulette"), VQTest::Fault::NotJson); }},
        {"server error", [this] { server->SetFault(Rest("roulette/loadRoulette"), VQTest::Fault::Http500); }},
    };
    Platform::LogCapture logs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server->Set("roulette.shape", "");
        server->Set("roulette.list", "");
        server->ClearFaults();
        c.fault();
        logs.Clear();
        // Open is not used here: it waits for more than eight rows, which never come in these
        // cases.
        OpenPond();
        RM* m = engine->FindObjectOfType<RM>();
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(StepUntilReal([&] { return !m->rouletteButtonParent->ActiveSelf(); }));
        EXPECT_TRUE(logs.Contains("no roulette rows from the server"));
        EXPECT_EQ(m->roulette_list.size(), 8u);  // the built-in wheel stays
        // A video still earns a wheel of the rows in use.
        ASSERT_TRUE(Reward(m));
        EXPECT_EQ(m->categoryList.size(), 8u);
        EXPECT_EQ(m->categoryList[1].presentId, 2);
    }
    server->Set("roulette.shape", "");
    server->Set("roulette.list", "");
}

// The button shows beside every other pond button, clear of their rectangles.
TEST_F(RouletteInPond, TheShownButtonOverlapsNoOtherButton) {
    RM* m = Open();
    ASSERT_NE(m, nullptr);
    Step(5);
    // The button must be on screen first, or the overlap check would pass without looking at it.
    ASSERT_TRUE(m->rouletteButtonObject && m->rouletteButtonObject->ActiveInHierarchy());
    // More than eight shown buttons are required, so the check cannot pass on an almost empty
    // screen.
    EXPECT_GT(vqtest::ExpectNoTwoShownButtonsOverlap(*engine), 8u);
}

TEST_F(RouletteInPond, TheCountAndTheWaitShowInTheGamesLanguageAndAClockSetBackWaitsOneCoolTimeAtMost) {
    RM* m = Open();
    ASSERT_NE(m, nullptr);
    // A fresh install may watch at once. The texts live in the video dialog.
    EXPECT_EQ(UserSave::RouletteTime.Get(), "0001/01/01 00:00:00");
    m->videoDialog->SetActive(true);
    LocalizeData::LanguageType = 1;
    Step();
    EXPECT_EQ(m->videoRestNumUILabel->text, "[000000]本日あと" + std::to_string(UserSave::RouletteWatchLimit.Get()) + "回！[-]");
    EXPECT_FALSE(m->videoButtonGuarud->ActiveSelf());
    ASSERT_TRUE(Reward(m));
    Step();
    // The reward starts a cool time of 600 s, shown as 10:00.
    EXPECT_TRUE(m->videoButtonGuarud->ActiveSelf());
    EXPECT_EQ(m->videoRestNumUILabel->text, "[ff0000]10:00[-]");
    LocalizeData::LanguageType = 2;
    WallClock::Advance(std::chrono::seconds(61));
    Step();
    // 600 s less the 61 s that passed leaves 539 s, which is 08:59.
    EXPECT_EQ(m->videoShowMessageUILabel->text, "[603718FF]Wait a minute.[-]\n[ff0000]08:59[-]");
    // The clock set back a day: still one cool time, not a day and more.
    WallClock::Advance(std::chrono::hours(-24));
    // The wait would now be 539 s and a whole day, but it is cut to 600 s.
    Step();
    EXPECT_EQ(m->videoRestNumUILabel->text, "[ff0000]10:00[-]");
    WallClock::Advance(std::chrono::hours(25));
    Step();
    EXPECT_FALSE(m->videoButtonGuarud->ActiveSelf());
    EXPECT_EQ(m->videoShowMessageUILabel->text, "[603718FF]Watch videos to roulette![-]");
    LocalizeData::LanguageType = 1;
}

} // namespace
