// An item use reaches the test server as its history event, after its save; an empty stock
// and the developer switch send none.
#include "pond/PondServerFixture.h"

using namespace Platform;

namespace {

class PondItemsOnline : public vqtest::PondServerTest {
protected:
    int Db(const std::string& sql) {
        return static_cast<int>(std::get<std::int64_t>(UserSave::oRMAccess->dbManager->QueryScalar(sql)));
    }
};

TEST_F(PondItemsOnline, AUseSendsItsEventWithTheJapaneseNameAfterItIsSaved) {
    struct Case {
        int type;
        const char* name;
    };
    const Case cases[] = {{1, "即成長剤"}, {4, "犬ガム"}, {6, "高品質成長剤"}};
    UserSave::StatusConsumeItemHasteGrowthHave = UserSave::StatusConsumeItemDogsBoneHave = 1;
    UserSave::NewUser2List[0].high_quality_growth_have = 1;
    size_t seen = 0;
    for (const Case& c : cases) {
        m->ConsumeItemUse(c.type);
        ASSERT_TRUE(StepUntilReal([&] { return Events(4).size() > seen; })) << c.type;
        const auto e = Events(4)[seen++];
        EXPECT_EQ(e.Field("string01"), id);
        EXPECT_EQ(e.Field("string02"), c.name);
        EXPECT_EQ(e.Field("int01"), "0");
        EXPECT_EQ(e.Field("int02"), std::to_string(c.type));
        EXPECT_EQ(e.Field("int03"), "1");
        EXPECT_TRUE(e.Has("int30"));
        EXPECT_FALSE(e.Has("string03"));
        EXPECT_FALSE(e.Has("int04"));
    }
    EXPECT_EQ(Db("SELECT user_current_param09 + user_current_param12 FROM tbl_user"), 0);

    // Out of stock: the item shop, and no event. Under the developer switch: used, no event.
    m->ConsumeItemUse(1);
    EXPECT_TRUE(m->outItemShopDialog->ActiveSelf());
    DavoRevoManager::DebugMode = true;
    m->ConsumeItemUse(3);
    EXPECT_GT(UserSave::StatusConsumeItemFeverGrowthTime, 0);
    DavoRevoManager::DebugMode = false;
    UserSave::StatusConsumeItemFeverGrowthHave = 1;
    m->ConsumeItemUse(3);
    ASSERT_TRUE(StepUntilReal([&] { return Events(4).size() > seen; }));
    const auto all = Events(4);
    ASSERT_EQ(all.size(), seen + 1);
    EXPECT_EQ(all.back().Field("int02"), "3");
    EXPECT_EQ(all.back().Field("string02"), "フィーバー成長剤");
}

} // namespace
