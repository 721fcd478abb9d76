// Every load of a scene with the master-data loader reloads the master data, the player state
// and the achievement tables before any object of the scene starts.
#include <gtest/gtest.h>

#include "MasterTestSupport.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "platform/PreferenceStore.h"
#include "progression/ExAchieveManager.h"
#include "progression/FishAchieveManager.h"

using namespace Platform;

namespace {

// Records what the player state looked like when its scene started.
class StartProbe : public Behaviour {
public:
    static inline int coinAtFirstFrame = -2;
    static inline size_t woolRowsAtFirstFrame = 0;
    void OnFirstFrame() override {
        coinAtFirstFrame = UserSave::StatusCoin;
        woolRowsAtFirstFrame = UserSave::UserWoolList.size();
    }
};

class MasterSceneLoad : public vqtest::MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        ResetPlayer();
        engine->RegisterScene("Boot", [](Scene&) {
            GameObject::Create("ORMAccessMst")->AddComponent<ORMAccessMst>();
            GameObject::Create("ORMAccess")->AddComponent<ORMAccess>();
        });
        engine->RegisterScene("Game", [](Scene&) {
            GameObject::Create("MasterSave")->AddComponent<MasterSave>();
            GameObject::Create("Probe")->AddComponent<StartProbe>();
        });
    }
    void TearDown() override {
        engine.reset();  // the holders end with the engine
        ResetPlayer();
        MasterTest::TearDown();
    }
    static void ResetPlayer() {
        ORMAccess::objCreated = false;
        UserSave::oRMAccess.Reset();
        UserSave::StatusCoin = -1;
        UserSave::UserWoolList.clear();
        UserSave::UserAchieveList.clear();
        StartProbe::coinAtFirstFrame = -2;
        StartProbe::woolRowsAtFirstFrame = 0;
    }
    void LoadGame() {
        engine->LoadScene("Game");
        Step(2);
    }
};

TEST_F(MasterSceneLoad, GameLoadRunsTheWholeChainBeforeTheSceneStarts) {
    engine->LoadSceneNow("Boot");
    LoadGame();
    EXPECT_EQ(MasterSave::MstFishList.size(), 63u);
    EXPECT_EQ(MasterSave::RareRateListList.size(), 21u);
    EXPECT_NE(UserSave::StatusCoin, -1);
    // The player tables were topped up to the master lists.
    EXPECT_EQ(UserSave::UserWoolList.size(), 63u);
    EXPECT_EQ(UserSave::ExWoolList.size(), 15u);
    EXPECT_EQ(UserSave::UserNewFishPictureList.size(), 63u);
    EXPECT_EQ(FishAchieveManager::QUEST_List.size(), 12u);
    EXPECT_EQ(ExAchieveManager::QUEST_List.size(), 9u);
    // The scene's other objects found the data loaded when they started.
    EXPECT_NE(StartProbe::coinAtFirstFrame, -1);
    EXPECT_EQ(StartProbe::woolRowsAtFirstFrame, 63u);
    EXPECT_EQ(PreferenceStore::GetInt("DBVer"), 18);
}

TEST_F(MasterSceneLoad, WithoutTheMasterHolderThePlayerStateStaysUnloaded) {
    engine->RegisterScene("BootUserOnly", [](Scene&) { GameObject::Create("ORMAccess")->AddComponent<ORMAccess>(); });
    engine->LoadSceneNow("BootUserOnly");
    LoadGame();
    EXPECT_EQ(UserSave::StatusCoin, -1);
    EXPECT_TRUE(MasterSave::MstFishList.empty());
    EXPECT_EQ(MasterSave::RareRateListList.size(), 21u);
    EXPECT_EQ(StartProbe::coinAtFirstFrame, -1);
}

TEST_F(MasterSceneLoad, AchievementCountersAreRebuiltFromRowsLoadedInTheSameLoad) {
    engine->LoadSceneNow("Boot");
    LoadGame();
    // An account transfer wrote cleared tiers and asked for the rebuild.
    UserSave::SaveAchieve(FishAchieveManager::QUEST_WOLF_REPULSE, 3);
    UserSave::SaveAchieve(FishAchieveManager::QUEST_DOG_ESA, 2);
    FishAchieveManager::TakeOverAchieve.Set(1);
    UserSave::UserAchieveList.clear();
    LoadGame();
    EXPECT_EQ(FishAchieveManager::AchieveRepulse.Get(), 80);
    EXPECT_EQ(FishAchieveManager::AchieveDogFood.Get(), 30);
    EXPECT_EQ(FishAchieveManager::TakeOverAchieve.Get(), 2);
}

TEST_F(MasterSceneLoad, ReloadingTheSceneInsertsNothingNew) {
    engine->LoadSceneNow("Boot");
    LoadGame();
    const size_t wool = UserSave::UserWoolList.size();
    const size_t slots = UserSave::UserSheepList.size();
    LoadGame();
    LoadGame();
    EXPECT_EQ(UserSave::UserWoolList.size(), wool);
    EXPECT_EQ(UserSave::UserSheepList.size(), slots);
    EXPECT_EQ(MasterSave::RareRateListList.size(), 21u);
    EXPECT_EQ(MasterSave::PumpSpeedListList.size(), 1u);
}

} // namespace
