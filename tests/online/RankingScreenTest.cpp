/*
 * Drives the ranking screen against the test server and reads its labels and cards. The usual
 * order is to seed the server's rows, open the screen, wait for the cards and then check them.
 * Opening uploads the player's own record first and asks for the daily list after it; the tab
 * buttons ask for further lists. Replies arrive over several frames, so the tests step the engine
 * until a condition holds before they look.
 */
#include <gtest/gtest.h>

#include "data/UserSave.h"
#include "online/FlagArt.h"
#include "online/RankingItem.h"
#include "online/RankingManager.h"
#include "online/ServiceFixture.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "shell/OnlineScreens.h"
#include "ui/LocalizeData.h"

namespace {

class RankingScreenTest : public vqtest::ServiceTest {
protected:
    void SetUp() override {
        vqtest::ServiceTest::SetUp();
        // The running test's name serves as the epoch, so no two tests of this fixture share one.
        server->Set("ranking.epoch", ::testing::UnitTest::GetInstance()->current_test_info()->name());
        server->Set("ranking.seed", "[]");
        // The same id that Seed writes into the row at `meAt`, which is how the screen finds the
        // player's own rank.
        Utility::GenerateId.Set("G-ME");
        UserSave::DogName = "Pochi";
        UserSave::DogStroke = 40;
        // With 2 the tests expect English text and bare numbers, with 1 Japanese text and units.
        // TearDown puts it back to 1.
        LocalizeData::LanguageType = 2;
        ui = Platform::CreateUIRoot();
        // Built here but not opened, so a test can still seed rows and change settings before the
        // first request.
        screen = OnlineScreens::BuildRanking(ui, 0, 0);
    }
    void TearDown() override {
        UserSave::DogName.clear();
        UserSave::DogStroke = 0;
        LocalizeData::LanguageType = 1;
        // DebugMode is static and holds back the upload, so a test that sets it must not pass it
        // on to the next.
        DavoRevoManager::DebugMode = false;
        vqtest::ServiceTest::TearDown();
    }
    // Opens the screen and waits for the first list to be shown (or for `frames`).
    void Open() {
        // The wait ends once the server has received the daily list request. The reply may still
        // be on its way, so tests call UntilCards before they read a card.
        screen->gameObject()->SetActive(true);
        ASSERT_TRUE(StepUntilReal([&] { return server->CountTo(Rest("ranking/loadRankingDaily")) >= 1; }));
    }
    // The number of cards alone cannot tell a new list from an old one of the same length; the
    // hidden loading label shows that the reply has been taken in.
    bool UntilCards(size_t n) {
        return StepUntilReal([&] { return screen->Items().size() == n && !screen->loadingLabel->ActiveSelf(); });
    }
    // Builds rows already in rank order: row i has daily 1000 - i and score 5000 - i. Row 1 has
    // country ZZ and daily 999, row 2 "usa" and an empty name, row 3 "jp", and the countries
    // repeat from there. A `meAt` outside 1 to `rows` leaves the player out.
    static std::string Seed(int rows, int meAt) {
        std::string s = "[";
        for (int i = 1; i <= rows; ++i) {
            if (i > 1) s += ",";
            const std::string id = i == meAt ? "G-ME" : "P" + std::to_string(i);
            const std::string country = i % 3 == 0 ? "jp" : i % 3 == 1 ? "ZZ" : "usa";
            s += R"({"generateId":")" + id + R"(","countryCode":")" + country + R"(","userName":")" +
                 (i == 2 ? "" : "N" + std::to_string(i)) + R"(","daily":)" + std::to_string(1000 - i) +
                 R"(,"score":)" + std::to_string(5000 - i) + "}";
        }
        return s + "]";
    }
    // Counts from zero, so Card(0) is the first rank. There is no range check: wait for the cards
    // first.
    RankingItem* Card(size_t i) { return screen->Items()[i].Get(); }

    Platform::GameObject* ui = nullptr;
    RankingManager* screen = nullptr;
};

} // namespace

TEST(RankingOrdinal, EnglishOrdinals) {
    // 11, 12 and 13 take "th" in spite of their last digit, and so do 111 and 112, while 21 and
    // 101 follow the last digit.
    const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                 {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                 {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"},
                                                 {112, "112th"}, {130, "130th"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(RankingManager::Ordinal(n), text);
}

TEST_F(RankingScreenTest, OpeningUploadsThenShowsTheFirstHundredAndFindsTheOwnRankBeyondThem) {
    // Row 130 has daily 1000 - 130 = 870, so uploading 870 for the same player keeps the rank at
    // 130.
    server->Set("ranking.seed", Seed(150, 130));
    RankingManager::RankingFishCatchDaily.Set(870);  // the uploaded row replaces the seeded one
    Open();
    // The upload came first, 0.4 s after the opening.
    auto all = server->Requests();
    // The list's size stands for "not found". Walking backwards leaves each index at the first
    // request of its kind, and a missing upload would fail the comparison below.
    size_t upload = all.size(), list = all.size();
    for (size_t i = all.size(); i-- > 0;) {
        if (all[i].path == Rest("ranking/replaceRanking")) upload = i;
        if (all[i].path == Rest("ranking/loadRankingDaily")) list = i;
    }
    EXPECT_LT(upload, list);
    // Only 100 of the 150 rows become cards, so the own rank checked next cannot come from a card.
    ASSERT_TRUE(UntilCards(100));
    EXPECT_EQ(screen->myRankLabel->text, "130th");
    EXPECT_EQ(screen->myValueLabel->text, "870");
    EXPECT_EQ(screen->myNameLabel->text, "Pochi");
    EXPECT_EQ(screen->myCountryLabel->text, "JP");
    EXPECT_EQ(Card(0)->rankLabel->text, "1st");
    EXPECT_EQ(Card(21)->rankLabel->text, "22nd");
    EXPECT_EQ(Card(0)->valueLabel->text, "999");
    EXPECT_EQ(Card(1)->nameLabel->text, "NO NAME");
    // Flags: a held code gets its flag; an unknown or malformed one the neutral flag, with the label kept.
    EXPECT_EQ(Card(2)->countryLabel->text, "JP");
    EXPECT_EQ(Card(2)->flagSprite->spriteName, "JP");
    EXPECT_EQ(Card(0)->countryLabel->text, "ZZ");
    EXPECT_EQ(Card(0)->flagSprite->spriteName, FlagArt::Neutral);
    EXPECT_EQ(Card(1)->countryLabel->text, "USA");
    EXPECT_EQ(Card(1)->flagSprite->spriteName, FlagArt::Neutral);
    // Only cards near the visible band draw their content (from the next frame on).
    Step(1);
    EXPECT_TRUE(Card(0)->content->ActiveSelf());
    EXPECT_FALSE(Card(99)->content->ActiveSelf()) << Card(99)->transform().Position().y;
    // Cards are placed one step apart under the template.
    EXPECT_FLOAT_EQ(Card(0)->transform().localPosition.y - Card(1)->transform().localPosition.y,
                    RankingManager::CardStep);
}

TEST_F(RankingScreenTest, ARowWithoutItsTabsValueShowsADashAndTheListGoesOn) {
    // The first row has a total but no daily value and the second has neither, so both start with
    // a dash and only the first gets a number on the total tab.
    server->Set("ranking.seed", R"([{"generateId":"A","userName":"Rex","total":9,"int02":3},
                                    {"generateId":"B","userName":"Mugi","countryCode":"fr"}])");
    DavoRevoManager::DebugMode = true;  // no upload: the seeded rows stand alone
    Open();
    ASSERT_TRUE(UntilCards(2));
    EXPECT_EQ(Card(0)->valueLabel->text, "-");
    EXPECT_EQ(Card(1)->valueLabel->text, "-");
    EXPECT_EQ(Card(1)->flagSprite->spriteName, "FR");
    screen->TotalButton();
    ASSERT_TRUE(UntilCards(2));
    EXPECT_EQ(Card(0)->valueLabel->text, "9");
    EXPECT_EQ(Card(1)->valueLabel->text, "-");
    // The player's id is in neither row, so there is no rank to show.
    EXPECT_EQ(screen->myRankLabel->text, "-");
}

TEST_F(RankingScreenTest, ALateReplyToAnEarlierTabIsDropped) {
    server->Set("ranking.seed", R"([{"generateId":"G-ME","userName":"Pochi","daily":5,"score":50,"int02":7},
                                    {"generateId":"B","userName":"Mugi","daily":4,"score":60}])");
    DavoRevoManager::DebugMode = true;
    Open();
    ASSERT_TRUE(UntilCards(2));
    EXPECT_EQ(screen->myRankLabel->text, "1st");
    // Set before the button is pressed, so that the request it sends is the one held back.
    server->SetFault(Rest("ranking/loadRankingInt02"), VQTest::Fault::Slow);
    screen->DogButton();  // the dog's daily list is held by the server
    // Makes sure the dog's daily request is at the server before the week tab is chosen; otherwise
    // the two could arrive in either order.
    ASSERT_TRUE(UntilHeld(1));
    screen->WeekButton();  // and the week list is asked for meanwhile
    ASSERT_TRUE(UntilCards(2));
    EXPECT_EQ(Card(0)->valueLabel->text, "-");  // dog week values: none seeded
    server->ReleaseSlow();
    ASSERT_TRUE(StepUntilReal([&] { return server->HeldCount() == 0; }));
    // Leaves the released reply time to be handled. Had it been shown, the first card would read
    // 7, the seeded int02, instead of the dash.
    Step(30);
    ASSERT_EQ(screen->Items().size(), 2u);
    EXPECT_EQ(Card(0)->valueLabel->text, "-");
    EXPECT_EQ(screen->dayType, RankingManager::DayType::Week);
}

TEST_F(RankingScreenTest, WithoutAPlayerIdTheListIsStillAskedForAndJapaneseShowsUnits) {
    // An empty id stops the upload but not the list request.
    Utility::GenerateId.Set("");
    LocalizeData::LanguageType = 1;
    server->Set("ranking.seed", R"([{"generateId":"A","userName":"Rex","daily":3}])");
    RankingManager::RankingFishCatchDaily.Set(2);
    Open();
    ASSERT_TRUE(UntilCards(1));
    EXPECT_EQ(server->CountTo(Rest("ranking/replaceRanking")), 0);
    EXPECT_EQ(Card(0)->valueLabel->text, "3匹");
    // The own value comes from the local counter, since the player is not in the list.
    EXPECT_EQ(screen->myValueLabel->text, "2匹");
    // A failed list stops the loading label and says the rankings could not be loaded; the next
    // tab that loads takes the message away again.
    server->SetFault(Rest("ranking/loadRankingInt02"), VQTest::Fault::NotJson);
    screen->DogButton();
    ASSERT_TRUE(StepUntilReal([&] { return screen->unavailableLabel->ActiveSelf(); }));
    EXPECT_TRUE(screen->Items().empty());
    EXPECT_FALSE(screen->loadingLabel->ActiveSelf());
    EXPECT_EQ(screen->myValueLabel->text, "");
    // The dog tab is still chosen, so the week button asks for int01 and the new row needs that
    // value.
    server->Set("ranking.seed", R"([{"generateId":"A","userName":"Rex","int01":5}])");
    screen->WeekButton();
    // Checked straight after the press, before a reply can arrive: the message goes when the
    // request starts. The second check makes sure that the reply does not bring it back.
    EXPECT_FALSE(screen->unavailableLabel->ActiveSelf());
    ASSERT_TRUE(UntilCards(1));
    EXPECT_FALSE(screen->unavailableLabel->ActiveSelf());
}

TEST_F(RankingScreenTest, OfflineTheScreenSaysTheRankingsCouldNotBeLoadedInEitherLanguage) {
    Platform::Config::Clear();  // no server configured, as shipped
    for (int language : {2, 1}) {
        SCOPED_TRACE(language);
        LocalizeData::LanguageType = language;
        // Removes the screen of the round before, and in the first round the one from SetUp, so
        // that just one screen is alive.
        if (ui) Platform::Engine::Destroy(ui);
        ui = Platform::CreateUIRoot();
        screen = OnlineScreens::BuildRanking(ui, 0, 0);
        screen->gameObject()->SetActive(true);
        Step(40);  // past the 0.4 s before the upload and the list request
        EXPECT_TRUE(screen->unavailableLabel->ActiveSelf());
        EXPECT_FALSE(screen->loadingLabel->ActiveSelf());
        EXPECT_TRUE(screen->Items().empty());
        const auto* text = screen->unavailableLabel->GetComponent<Platform::Label>();
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text.find(language == 2 ? "could not be loaded" : "読み込めません"), std::string::npos)
            << text->text;
        // Reopening starts again from the loading label.
        screen->gameObject()->SetActive(false);
        screen->gameObject()->SetActive(true);
        EXPECT_TRUE(screen->loadingLabel->ActiveSelf());
        EXPECT_FALSE(screen->unavailableLabel->ActiveSelf());
    }
    // Covers both languages and the reopenings: none of them reached the server.
    EXPECT_TRUE(server->Requests().empty());
}
