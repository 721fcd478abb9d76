// Presents against the test server's present application: listed per device id, granted once
// and saved with their id, then taken; a failed take is taken again but never granted again.
#include <array>

#include "progression/GiftWinodw.h"
#include "progression/LoginBonusManager.h"
#include "progression/ProgressionOnlineFixture.h"

namespace {

class Presents : public vqtest::ProgressionOnline {
protected:
    void SetUp() override {
        ProgressionOnline::SetUp();
        // No login bonus in these tests: the stored day lies ahead of the server's.
        LoginBonusManager::FirstAction.Set(1);
        LoginBonusManager::Year.Set(2999);
        LoginBonusManager::Month.Set(1);
        LoginBonusManager::Day.Set(1);
    }
    void TearDown() override {
        server->Set("present.seed", "");
        server->Set("present.refuseTake", "");
        ProgressionOnline::TearDown();
    }
    // Presents for `device`: {id, type, element, volume}.
    void Seed(const std::string& device, const std::vector<std::array<int, 4>>& presents) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& p : presents) {
            nlohmann::json j{{"presentType", p[1]}, {"elementId", p[2]}, {"elementVolume", p[3]},
                             {"userMessage", "gift " + std::to_string(p[0])}};
            if (p[0] > 0) j["id"] = p[0];
            list.push_back(j);
        }
        server->Set("present.seed", nlohmann::json{{device, list}}.dump());
    }
    GiftWinodw* W() { return engine->FindObjectOfType<GiftWinodw>(); }
    GiftIndex* Row(int presentId) {
        for (auto& r : W()->indexList)
            if (r && r->id == presentId) return r.Get();
        return nullptr;
    }
    bool Listed(size_t n) {
        return StepUntilReal([&] { return W() && W()->indexList.size() == n; });
    }
    int Granted(int presentId) {
        auto& db = *UserSave::oRMAccess->dbManager;
        return static_cast<int>(std::get<std::int64_t>(
            db.QueryScalar("SELECT count(*) FROM tbl_present_granted WHERE present_id = " + std::to_string(presentId))));
    }
    std::vector<VQTest::Request> Takes() { return server->RequestsTo("/Ulmaret/rest/user/requestPresentItem"); }
    int Drops() { return UserSave::NewUser2List.at(0).int02; }
    // Reloads the waiting tab (by way of the history tab).
    void Reload(size_t n) {
        W()->GetHistory();
        StepUntilReal([] { return false; }, 0.2);
        W()->GetList();
        ASSERT_TRUE(Listed(n));
    }
};

TEST_F(Presents, AClaimGrantsOnceSavesTheIdAndIsTaken) {
    Seed(id, {{11, 1, 1, 500}, {12, 1, 8, 2}, {13, 2, 1, 50}, {14, 1, 13, 0}, {0, 1, 1, 99}, {15, 1, 99, 5}});
    OpenPond();
    ASSERT_TRUE(Listed(6));
    EXPECT_EQ(server->Last("/Ulmaret/rest/user/requestPresentList")->Field("device_id"), id);
    EXPECT_TRUE(W()->newLabels[0]->ActiveSelf());

    const int coins = UserSave::StatusCoin;
    Row(11)->OnClick();
    EXPECT_EQ(UserSave::StatusCoin, coins + 500);
    EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user"), coins + 500);
    EXPECT_EQ(Granted(11), 1);
    ASSERT_TRUE(StepUntilReal([&] { return Row(11) == nullptr; }));
    EXPECT_EQ(Takes().back().Field("present_id"), "11");

    // Three agents of 2 each; a fish present, a volume of 0 and an unknown element give nothing
    // but are taken all the same.
    const int haste = UserSave::StatusConsumeItemHasteGrowthHave, fever = UserSave::StatusConsumeItemFeverGrowthHave;
    Row(12)->OnClick();
    EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave, haste + 2);
    EXPECT_EQ(UserSave::StatusConsumeItemFeverGrowthHave, fever + 2);
    const int coinsBefore = UserSave::StatusCoin, drops = Drops();
    for (int present : {13, 14}) Row(present)->OnClick();
    ASSERT_TRUE(Row(15) != nullptr);
    EXPECT_FALSE(Row(15)->getButton);  // no icon for element 99: nothing to claim
    Row(15)->OnClick();
    EXPECT_EQ(UserSave::StatusCoin, coinsBefore);
    EXPECT_EQ(Drops(), drops);
    ASSERT_TRUE(StepUntilReal([&] { return Takes().size() >= 4; }));
    // A present without an id has no claim button and sends no take.
    GiftIndex* noId = nullptr;
    for (auto& r : W()->indexList)
        if (r && !r->id) noId = r.Get();
    ASSERT_NE(noId, nullptr);
    EXPECT_FALSE(noId->getButton);
    noId->OnClick();
    StepUntilReal([] { return false; }, 0.2);
    for (const auto& t : Takes()) EXPECT_NE(t.Field("present_id"), "");
    EXPECT_EQ(UserSave::StatusCoin, coinsBefore);
}

TEST_F(Presents, AFailedTakeIsTakenAgainButNeverGrantedAgain) {
    Seed(id, {{21, 1, 13, 10}});
    OpenPond();
    ASSERT_TRUE(Listed(1));
    server->Set("present.refuseTake", "1");
    const int drops = Drops();
    Row(21)->OnClick();
    EXPECT_EQ(Drops(), drops + 10);
    EXPECT_EQ(Db("SELECT int02 FROM tbl_new_user_2"), drops + 10);
    ASSERT_TRUE(StepUntilReal([&] { return !Takes().empty(); }));
    StepUntilReal([] { return false; }, 0.2);
    ASSERT_NE(Row(21), nullptr);  // the server still lists it
    EXPECT_TRUE(Row(21)->getFlag);

    server->Set("present.refuseTake", "");
    server->ClearRequests();
    Reload(1);
    GiftIndex* again = Row(21);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getFlag);  // shown as claimed, taken again by itself
    ASSERT_TRUE(StepUntilReal([&] { return !Takes().empty(); }));
    again->OnClick();
    EXPECT_EQ(Drops(), drops + 10);
    EXPECT_EQ(Granted(21), 1);
    Reload(0);

    // A take done on the server whose answer is lost: the present is gone from the list and was
    // granted once.
    Seed(id, {{22, 1, 13, 4}});
    server->SetFault("/Ulmaret/rest/user/requestPresentItem", VQTest::Fault::Http500);
    Reload(1);
    Row(22)->OnClick();
    ASSERT_TRUE(StepUntilReal([&] { return Takes().size() >= 2; }));
    server->ClearFaults();
    Reload(0);
    EXPECT_EQ(Drops(), drops + 14);
}

TEST_F(Presents, AStateThatCannotBeSavedGrantsNothingAndSendsNoTake) {
    Seed(id, {{31, 1, 1, 300}});
    OpenPond();
    ASSERT_TRUE(Listed(1));
    auto& db = *UserSave::oRMAccess->dbManager;
    db.Execute("CREATE TRIGGER refuse BEFORE INSERT ON tbl_present_granted BEGIN SELECT RAISE(ABORT, 'full'); END");
    const int coins = UserSave::StatusCoin;
    Row(31)->OnClick();
    EXPECT_EQ(UserSave::StatusCoin, coins);
    EXPECT_EQ(Db("SELECT user_current_coin FROM tbl_user"), coins);
    EXPECT_FALSE(Row(31)->getFlag);
    StepUntilReal([] { return false; }, 0.2);
    EXPECT_TRUE(Takes().empty());
}

TEST_F(Presents, SlotPresentsAndTheOldIdAfterATransfer) {
    UserSave::OldGenerateId.Set("OLD-DEVICE");
    Seed("OLD-DEVICE", {{41, 1, 6, 1}, {42, 1, 7, 1}});
    DavoRevoManager* m = OpenPond();
    ASSERT_TRUE(Listed(2));
    EXPECT_EQ(server->Last("/Ulmaret/rest/user/requestPresentList")->Field("device_id"), "OLD-DEVICE");

    UserSave::StatusFishMaxBuy = 0;
    Row(41)->OnClick();
    EXPECT_EQ(UserSave::StatusFishMaxBuy, 1);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep WHERE _id IN (16, 17, 18)"), 3);
    EXPECT_TRUE(DavoRevoManager::FishAddGenerateFlg);
    DavoRevoManager::FishAddGenerateFlg = false;

    const size_t fish = m->fishList.size();
    ASSERT_EQ(fish, 15u);
    Row(42)->OnClick();
    EXPECT_EQ(m->fishList.size(), 16u);
    EXPECT_EQ(m->fishList.back()->fishNumber, 16);
    ASSERT_TRUE(WaitFor(6, 1));
    EXPECT_EQ(Events(6)[0].Field("string02"), "Pochi");
    // Takes go on their own connections: the event can reach the server before them.
    ASSERT_TRUE(StepUntilReal([&] { return Takes().size() >= 2; }));
    for (const auto& t : Takes()) EXPECT_EQ(t.Field("device_id"), "OLD-DEVICE");
}

TEST_F(Presents, ASlotPresentIsTheShopsSlotPackWithItsLimitAndAnUnsavedClaimGivesNoSlot) {
    Seed(id, {{51, 1, 6, 1}, {52, 1, 6, 0}, {53, 1, 6, 1}});
    DavoRevoManager* m = OpenPond();
    ASSERT_TRUE(Listed(3));
    // Two packs bought in the shop first.
    for (int pack = 0; pack < 2; ++pack) {
        m->TestFishPlusBuy();
        Step(2);
    }
    ASSERT_EQ(Db("SELECT user_current_param08 FROM tbl_user"), 2);
    ASSERT_EQ(m->fishList.size(), 21u);
    const int rows = Db("SELECT count(*) FROM tbl_user_sheep");
    const size_t listed = UserSave::UserSheepList.size();

    // A claim that cannot be saved: no pack, no rows, no eggs waiting.
    auto& db = *UserSave::oRMAccess->dbManager;
    db.Execute("CREATE TRIGGER refuse BEFORE INSERT ON tbl_present_granted BEGIN SELECT RAISE(ABORT, 'full'); END");
    Row(51)->OnClick();
    db.Execute("DROP TRIGGER refuse");
    EXPECT_EQ(UserSave::StatusFishMaxBuy, 2);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep"), rows);
    EXPECT_EQ(UserSave::UserSheepList.size(), listed);
    EXPECT_FALSE(DavoRevoManager::FishAddGenerateFlg);
    EXPECT_EQ(Granted(51), 0);

    // The third pack, whatever the present's volume: slot rows 22 to 24 and their eggs.
    Row(52)->OnClick();
    EXPECT_EQ(Db("SELECT user_current_param08 FROM tbl_user"), 3);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep WHERE _id IN (22, 23, 24)"), 3);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep"), rows + 3);
    Step(2);
    EXPECT_EQ(m->fishList.size(), 24u);

    // A fourth is taken on the server but gives nothing.
    Row(53)->OnClick();
    EXPECT_EQ(Db("SELECT user_current_param08 FROM tbl_user"), 3);
    EXPECT_EQ(Db("SELECT count(*) FROM tbl_user_sheep"), rows + 3);
    EXPECT_FALSE(DavoRevoManager::FishAddGenerateFlg);
    EXPECT_EQ(Granted(53), 1);
    ASSERT_TRUE(StepUntilReal([&] { return Takes().size() >= 2; }));
}

TEST_F(Presents, TheAquariumGrantsTheSameTableWithoutTheExtraSlot) {
    Seed(id, {{61, 1, 11, 3}, {62, 1, 7, 1}});
    UserSave::TutorialAquariumStatus.Set(1);
    engine->LoadSceneNow(GameScene::Aquarium);
    ASSERT_TRUE(Listed(2));
    const int golden = UserSave::NewUser2List.at(0).status_asset1;
    const size_t slots = UserSave::UserSheepList.size();
    Row(61)->OnClick();
    Row(62)->OnClick();
    EXPECT_EQ(UserSave::NewUser2List.at(0).status_asset1, golden + 3);
    EXPECT_EQ(Db("SELECT status_asset1 FROM tbl_new_user_2"), golden + 3);
    EXPECT_EQ(UserSave::UserSheepList.size(), slots);
    ASSERT_TRUE(StepUntilReal([&] { return Takes().size() >= 2; }));
    EXPECT_TRUE(Events(6).empty());
}

} // namespace
