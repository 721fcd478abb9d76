// A cleared tier reaches the game server as a reward event, its gift named in Japanese.
#include "progression/ExAchieveManager.h"
#include "progression/FishAchieveManager.h"
#include "progression/ProgressionOnlineFixture.h"
#include "ui/LocalizeData.h"

namespace {

// Clears achievement tiers through the two judge methods and reads back what the test server
// received: pond quests as event 3, aquarium quests as event 17. Sending is asynchronous, so the
// tests wait in real time, and where several events are due they find one by its fields. The
// display language is set to 2 to show that the gift's name goes out in Japanese regardless.
class AchieveEvents : public vqtest::ProgressionOnline {
protected:
    // Reward events of quests (the login bonus sends its own with int04 1).
    std::vector<VQTest::Request> QuestRewards() {
        std::vector<VQTest::Request> out;
        for (auto& r : Events(3))
            if (r.Field("int04") == "0") out.push_back(r);
        return out;
    }
    void TearDown() override {
        // The language is static, so a test's 2 would otherwise carry over into the next one.
        LocalizeData::LanguageType = 1;
        ProgressionOnline::TearDown();
    }
};

TEST_F(AchieveEvents, AClearedTierSendsEventThreeWithTheJapaneseGiftName) {
    LocalizeData::LanguageType = 2;
    DavoRevoManager* m = OpenPond();
    ASSERT_NE(m, nullptr);
    FishAchieveManager* a = m->fishAchieveManager.Get();
    UserSave::DogStroke = 120;
    // One call clears at most one tier. A count of 120 covers the first four targets, 5 up to 100,
    // so four calls send four events and a fifth clears nothing.
    for (int i = 0; i < 4; ++i) a->GetAchieveJudge(0, 0);  // the fourth tier pays a bone
    ASSERT_TRUE(StepUntilReal([&] { return QuestRewards().size() >= 4; }));
    // The requests may arrive in any order.
    const auto events = QuestRewards();
    const auto bone = std::find_if(events.begin(), events.end(), [](const auto& r) { return r.Field("int02") == "4"; });
    ASSERT_NE(bone, events.end());
    const auto& e = *bone;
    EXPECT_EQ(e.Field("string01"), id);
    EXPECT_EQ(e.Field("string02"), "骨");
    EXPECT_EQ(e.Field("int01"), "0");
    EXPECT_EQ(e.Field("int02"), "4");
    EXPECT_EQ(e.Field("int03"), "1");
    EXPECT_EQ(e.Field("int04"), "0");
    EXPECT_TRUE(e.Has("int30"));
    EXPECT_FALSE(e.Has("string03"));
    EXPECT_FALSE(e.Has("int05"));
    // Nothing cleared, nothing sent.
    a->GetAchieveJudge(0, 0);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(QuestRewards().size(), 4u);
}

TEST_F(AchieveEvents, AnAquariumQuestSendsEventSeventeenWithTheClearedTier) {
    LocalizeData::LanguageType = 2;
    ASSERT_NE(OpenPond(), nullptr);
    // Quest 4 has a single tier with a target of 1, so this one value is enough to clear it.
    UserSave::UserNewFishPictureList.at(16).int02 = 1;
    ASSERT_TRUE(ExAchieveManager::GetAchieveJudge(4, 0));
    ASSERT_TRUE(WaitFor(17, 1));
    const auto e = Events(17)[0];
    EXPECT_EQ(e.Field("string01"), id);
    EXPECT_EQ(e.Field("string02"), "EXデコレーション1");
    const std::pair<const char*, const char*> ints[] = {{"int01", "4"}, {"int02", "0"}, {"int03", "1"},
                                                        {"int04", "10"}, {"int05", "1"}, {"int06", "1"}};
    for (const auto& [name, value] : ints) EXPECT_EQ(e.Field(name), value) << name;
    EXPECT_FALSE(e.Has("int07"));
    // The tier is already cleared, so the same progress cannot pay twice.
    EXPECT_FALSE(ExAchieveManager::GetAchieveJudge(4, 0));
}

} // namespace
