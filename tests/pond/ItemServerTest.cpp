// An item use reaches the test server as its history event, after its save; an empty stock
// and the developer switch send none.
#include "data/DBManagerBasicMst.h"
#include "data/MasterTestSupport.h"
#include "data/UserTestSupport.h"
#include "online/ServiceFixture.h"
#include "pond/PondFixture.h"

using namespace Platform;

namespace {

class PondItemsOnline : public vqtest::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        vqtest::ResetUserState();
        vqtest::ResetMasterState();
        DBManagerBasicMst::objCreated = false;
        vqtest::ResetPondStatics();
        id = RegisterPlayer();
        RegisterScenes(*engine);
        engine->LoadSceneNow(BootSceneName);
        Step();
        engine->LoadSceneNow(GameScene::Game);
        Step();
        m = engine->FindObjectOfType<DavoRevoManager>();
        ASSERT_NE(m, nullptr);
    }
    void TearDown() override {
        engine.reset();
        vqtest::ResetPondStatics();
        vqtest::ResetUserState();
        vqtest::ResetMasterState();
        DBManagerBasicMst::objCreated = false;
        ServiceTest::TearDown();
    }
    std::vector<VQTest::Request> Events(int type) {
        std::vector<VQTest::Request> out;
        for (auto& r : server->RequestsTo(Rest("history/insertCommonHistory")))
            if (r.Field("type") == std::to_string(type)) out.push_back(r);
        return out;
    }
    int Db(const std::string& sql) {
        return static_cast<int>(std::get<std::int64_t>(UserSave::oRMAccess->dbManager->QueryScalar(sql)));
    }
    std::string id;
    DavoRevoManager* m = nullptr;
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
