// A cleared tier reaches the game server as a reward event, its gift named in Japanese.
#include "progression/FishAchieveManager.h"
#include "progression/ProgressionOnlineFixture.h"
#include "ui/LocalizeData.h"

namespace {

class AchieveEvents : public vqtest::ProgressionOnline {
protected:
    void TearDown() override {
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
    for (int i = 0; i < 4; ++i) a->GetAchieveJudge(0, 0);  // the fourth tier pays a bone
    ASSERT_TRUE(WaitFor(3, 4));
    // The requests may arrive in any order.
    const auto events = Events(3);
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
    EXPECT_EQ(Events(3).size(), 4u);
}

} // namespace
