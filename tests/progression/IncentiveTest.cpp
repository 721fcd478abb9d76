// Campaigns against the test server's "incentive.list": the newest campaign that passes every
// filter is shown in the player's language; an accepted one opens its link, stores its reward
// and pays it once on the return (or at the next start after a quit); a refused one ends or
// comes back after its interval.
#include <chrono>
#include <climits>
#include <thread>

#include "platform/LinkOpener.h"
#include "progression/IncentiveManager.h"
#include "progression/LoginBonusManager.h"
#include "progression/ProgressionOnlineFixture.h"
#include "ui/LocalizeData.h"

namespace {

using Campaign = IncentiveManager::Campaign;

Campaign Make(int id, int dispType = 1) {
    Campaign c;
    c.id = id;
    c.active_flg = 1;
    c.disp_type = dispType;
    c.interval_type = 0;
    c.incentive_type = 1;
    c.incentive_volume = 100;
    c.title = "キャンペーン" + std::to_string(id);
    c.title_en = "Campaign " + std::to_string(id);
    c.message = "見てね";
    c.message_en = "Have a look";
    c.url = "https://example.org/c" + std::to_string(id);
    return c;
}

class Incentive : public vqtest::ProgressionOnline {
protected:
    void SetUp() override {
        Platform::LinkOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        ProgressionOnline::SetUp();
        // No login bonus card in these tests: the stored day lies ahead of the server's.
        LoginBonusManager::FirstAction.Set(1);
        LoginBonusManager::Year.Set(2999);
        LoginBonusManager::Month.Set(1);
        LoginBonusManager::Day.Set(1);
    }
    void TearDown() override {
        server->Set("incentive.list", "");
        LocalizeData::LanguageType = 1;
        ProgressionOnline::TearDown();
        Platform::LinkOpener::SetLauncher(nullptr);
    }
    IncentiveManager* I() { return engine->FindObjectOfType<IncentiveManager>(); }
    bool Shown() { return I() && I()->incentiveDialog->ActiveSelf(); }
    // The pond started afresh, its check answered (and a little time for the dialog).
    void StartPondAndCheck() {
        server->ClearRequests();
        OpenPond();
        ASSERT_TRUE(StepUntilReal([&] { return !server->RequestsTo(Rest("incentive/loadIncentive")).empty(); }));
        // A short settle of a few game seconds: free-running frames would reach the cat's first
        // visit (300 s of play) within the wait and pay its quest on top of the campaign.
        for (int frames = 0; frames < 120; ++frames) {
            engine->Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(2500));
        }
    }
    void Serve(const std::string& list) { server->Set("incentive.list", list); }
    int Drops() { return UserSave::NewUser2List.at(0).int02; }
    std::vector<std::string> opened;
};

TEST_F(Incentive, TheNewestCampaignThatPassesEveryFilterIsShown) {
    OpenPond();
    struct Case {
        const char* what;
        std::vector<Campaign> list;
        int shown;  // -1: none
        bool shownBefore = false;
    };
    auto with = [](Campaign c, auto change) {
        change(c);
        return c;
    };
    std::vector<Case> cases = {
        {"larger id wins, in list order", {Make(3), Make(5)}, 5},
        {"a smaller id after it is skipped", {Make(5), Make(3)}, 5},
        {"shown-once campaigns: the first only", {Make(3, 0), Make(5, 0)}, 3},
        {"shown-once after another this run", {Make(3, 0)}, -1, true},
        {"no id", {with(Make(4), [](Campaign& c) { c.id.reset(); })}, -1},
        {"no url", {with(Make(4), [](Campaign& c) { c.url.clear(); })}, -1},
        {"plain http", {with(Make(4), [](Campaign& c) { c.url = "http://example.org/c"; })}, -1},
        {"a space in the url", {with(Make(4), [](Campaign& c) { c.url = "https://example.org/a b"; })}, -1},
        {"a control character", {with(Make(4), [](Campaign& c) { c.url = "https://example.org/\n--x"; })}, -1},
        {"no host", {with(Make(4), [](Campaign& c) { c.url = "https:///etc/passwd"; })}, -1},
        {"a command, not an address", {with(Make(4), [](Campaign& c) { c.url = "sh -c reboot"; })}, -1},
        {"not active", {with(Make(4), [](Campaign& c) { c.active_flg = 0; })}, -1},
        {"active missing", {with(Make(4), [](Campaign& c) { c.active_flg.reset(); })}, -1},
        {"for a newer version", {with(Make(4), [](Campaign& c) { c.state_code = INT_MAX; })}, -1},
        {"a skipped campaign does not hide the next", {with(Make(9), [](Campaign& c) { c.url.clear(); }), Make(2)}, 2},
    };
    for (const Case& c : cases) {
        IncentiveManager* m = I();
        m->usedId = -1;
        IncentiveManager::Data.reset();
        IncentiveManager::IncentiveShownFlg = c.shownBefore;
        m->incentiveDialog->SetActive(false);
        Morva::WebService::IncentiveDataObject reply;
        reply.list = c.list;
        m->Judge(&reply);
        if (c.shown < 0) {
            EXPECT_FALSE(m->incentiveDialog->ActiveSelf()) << c.what;
        } else {
            ASSERT_TRUE(IncentiveManager::Data) << c.what;
            EXPECT_EQ(IncentiveManager::Data->id, c.shown) << c.what;
            EXPECT_TRUE(m->incentiveDialog->ActiveSelf()) << c.what;
            EXPECT_TRUE(IncentiveManager::IncentiveShownFlg) << c.what;
        }
    }
    // A campaign already finished is skipped; the dialog speaks the player's language.
    IncentiveManager* m = I();
    IncentiveManager::IncentiveGetRecord(6, 2);
    Morva::WebService::IncentiveDataObject reply;
    reply.list = {Make(6), Make(1)};
    m->usedId = -1;
    LocalizeData::LanguageType = 2;
    m->Judge(&reply);
    EXPECT_EQ(IncentiveManager::Data->id, 1);
    EXPECT_EQ(m->titleUILabel->text, "Campaign 1");
    EXPECT_EQ(m->titleSubUILabel->text, "Have a look");
    EXPECT_EQ(m->yesButtonUILabel->text, "Yes");  // no button text from the server
    LocalizeData::LanguageType = 1;
    m->DialogSetOpen();
    EXPECT_EQ(m->titleUILabel->text, "キャンペーン1");
    EXPECT_EQ(m->noButtonUILabel->text, "いいえ");
}

TEST_F(Incentive, AnAcceptedCampaignOpensItsLinkAndTheReturnPaysOnce) {
    Serve(R"([{"id": 9, "active_flg": 1, "disp_type": 1, "interval_type": 1, "interval_volume": 2,
               "incentive_type": 7, "incentive_volume": 10, "title_en": "Visit us", "text_ok_en": "Go",
               "url": "https://example.org/campaign?c=9"}])");
    LocalizeData::LanguageType = 2;
    StartPondAndCheck();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(I()->yesButtonUILabel->text, "Go");
    const int drops = Drops();

    I()->YesButton();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/campaign?c=9");
    EXPECT_EQ(IncentiveManager::IncentiveGetLoad(9), 2);
    EXPECT_TRUE(DavoRevoManager::VideoFlg);  // the return does not reload the pond
    EXPECT_TRUE(IncentiveManager::ItemGetFlg);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_incentive_reward WHERE incentive_id = 9 AND paid = 0"), 1);
    EXPECT_EQ(Drops(), drops);  // nothing before the return

    Platform::Ref<IncentiveManager> before = I();
    engine->Pause(true);
    engine->Pause(false);
    EXPECT_EQ(Drops(), drops + 10);
    EXPECT_EQ(Db("SELECT int02 FROM tbl_new_user_2"), drops + 10);
    EXPECT_EQ(Db("SELECT paid FROM tbl_incentive_reward WHERE incentive_id = 9"), 1);
    ASSERT_TRUE(before);  // the pond was not reloaded
    EXPECT_TRUE(I()->itemDialog->ActiveSelf());
    EXPECT_EQ(I()->itemUISprite->spriteName, "gift_drop");
    EXPECT_EQ(I()->itemNumUILabel->text, "x10");

    // Another return, a new start: paid once, and a finished campaign is not shown again.
    engine->Pause(true);
    engine->Pause(false);
    StartPondAndCheck();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Drops(), drops + 10);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Incentive, ARefusedCampaignEndsOrComesBackAfterItsInterval) {
    Serve(R"([{"id": 11, "active_flg": 1, "disp_type": 1, "interval_type": 0, "url": "https://example.org/a"}])");
    StartPondAndCheck();
    ASSERT_TRUE(Shown());
    I()->NoButton();
    EXPECT_EQ(IncentiveManager::IncentiveGetLoad(11), 2);
    StartPondAndCheck();
    EXPECT_FALSE(Shown());

    // With an interval of 3 checks it is hidden for two and shown on the third, again and again.
    Serve(R"([{"id": 12, "active_flg": 1, "disp_type": 1, "interval_type": 1, "interval_volume": 3,
               "url": "https://example.org/b"}])");
    StartPondAndCheck();
    ASSERT_TRUE(Shown());
    I()->NoButton();
    EXPECT_EQ(IncentiveManager::IncentiveGetLoad(12), 1);
    for (int round = 0; round < 2; ++round) {
        for (int check = 1; check <= 3; ++check) {
            StartPondAndCheck();
            EXPECT_EQ(Shown(), check == 3) << "round " << round << ", check " << check;
        }
        I()->NoButton();
        EXPECT_EQ(IncentiveManager::IncentiveGetLoad(12), 1);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(Incentive, AnAcceptedRewardSurvivesAQuitAndAFailedSave) {
    Serve(R"([{"id": 21, "active_flg": 1, "disp_type": 1, "incentive_type": 1, "incentive_volume": 250,
               "url": "https://example.org/q"}])");
    StartPondAndCheck();
    ASSERT_TRUE(Shown());
    I()->YesButton();
    const int coins = UserSave::StatusCoin;
    // The game quits before the return: the run's statics are gone.
    IncentiveManager::ItemGetFlg = false;
    IncentiveManager::Data.reset();
    DavoRevoManager::VideoFlg = false;

    // The next start cannot save: nothing is paid and the reward stays.
    auto& db = *UserSave::oRMAccess->dbManager;
    db.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON tbl_incentive_reward BEGIN SELECT RAISE(ABORT, 'full'); END");
    StartPondAndCheck();
    EXPECT_EQ(UserSave::StatusCoin, coins);
    EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user"), coins);
    EXPECT_EQ(Db("SELECT paid FROM tbl_incentive_reward WHERE incentive_id = 21"), 0);

    db.Execute("DROP TRIGGER refuse");
    StartPondAndCheck();
    EXPECT_EQ(UserSave::StatusCoin, coins + 250);
    EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user"), coins + 250);
    EXPECT_TRUE(I()->itemDialog->ActiveSelf());
    StartPondAndCheck();
    EXPECT_EQ(UserSave::StatusCoin, coins + 250);

    // Accepted again after a kill left it unanswered: one reward row, paid once.
    IncentiveManager::IncentiveGetRecord(21, 0);
    StartPondAndCheck();
    ASSERT_TRUE(Shown());
    I()->YesButton();
    engine->Pause(true);
    engine->Pause(false);
    EXPECT_EQ(UserSave::StatusCoin, coins + 250);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_incentive_reward"), 1);
}

TEST_F(Incentive, RewardsByTypeAndVolume) {
    OpenPond();
    using R = IncentiveManager::Reward;
    using E = IncentiveManager::ElementType;
    struct Case {
        std::optional<int> type, volume;
        std::optional<R> want;
    } cases[] = {
        {std::nullopt, std::nullopt, R{E::Coin, 1}}, {0, 5, std::nullopt},       {-1, 5, std::nullopt},
        {9, 0, R{E::Coin, 1}},                       {7, -3, R{E::Diamond, 1}}, {6, 4, R{E::ItemRareFeverGrowth, 4}},
        {5, 2, R{E::ItemDogsBone, 2}},
    };
    for (const auto& c : cases) {
        const auto got = IncentiveManager::RewardOf(c.type, c.volume);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.type.value_or(-99);
        if (got) {
            EXPECT_EQ(got->code, c.want->code) << c.type.value_or(-99);
            EXPECT_EQ(got->amount, c.want->amount) << c.type.value_or(-99);
        }
    }
    // Sums saturate.
    UserSave::StatusCoin = INT_MAX - 5;
    IncentiveManager::Credit(R{E::Coin, 100});
    EXPECT_EQ(UserSave::StatusCoin, INT_MAX);
    UserSave::NewUser2List.at(0).rare_fever_growth_have = INT_MAX;
    IncentiveManager::Credit(R{E::ItemRareFeverGrowth, 1});
    EXPECT_EQ(UserSave::NewUser2List.at(0).rare_fever_growth_have, INT_MAX);
}

} // namespace
