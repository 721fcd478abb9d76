// The player state: loading, top-ups, saves and their guards, queries.
#include <gtest/gtest.h>

#include <cmath>

#include "UserTestSupport.h"
#include "data/StorageStatus.h"
#include "aquarium/AquariumFish.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "pond/Fish.h"

namespace {

using Platform::PreferenceStore;
using vqtest::UserDbTest;

class UserSaveTest : public UserDbTest {
protected:
    // Slots count from 1, while the lists read back count from 0: slot 4 is found at index 3.
    Fish* MakeFish(int slot, int kind, float x, float y) {
        auto* f = Platform::GameObject::Create("Fish")->AddComponent<Fish>();
        f->fishNumber = slot;
        f->kindNumber = kind;
        f->transform().localPosition = {x, y, 0};
        return f;
    }
};

TEST_F(UserSaveTest, BeforeTheFirstLoadNothingIsWritten) {
    EXPECT_EQ(UserSave::StatusCoin, -1);
    EXPECT_FLOAT_EQ(UserSave::StatusFishFoodGauge, 600);
    EXPECT_EQ(UserSave::StatusConsumeItemHasteGrowthHave, 1);
    EXPECT_EQ(UserSave::LastLoginTime, "201601020304");

    CreateHolder();
    // Builds the tables and rows by hand without Initialize, so the saves below would find rows to
    // overwrite; that they stay untouched is then due to the unloaded state, not to an empty file.
    holder->TblItemAddNew();
    holder->InsertUser();
    holder->InsertUserDog(28800);
    holder->InsertUserSheep(0);
    holder->InsertTblNewUser2(0);
    Fish* fish = MakeFish(1, 230, 10, 10);
    UserSave::StatusFishFoodGauge = 5;
    UserSave::DogName = "Pochi";
    std::vector<std::string> seen;
    Db().SetTrace([&](const std::string& s) { seen.push_back(s); });
    UserSave::SaveUserAll();
    UserSave::SaveFish(*fish);
    UserSave::SaveDog();
    UserSave::TakeoverFish(*fish);
    // Not a single statement may reach the database, not even a read. The gauge column keeps its
    // inserted 0 although 5 was set in memory.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Int("SELECT user_current_param05 FROM tbl_user"), 0);
}

TEST_F(UserSaveTest, FloatsAreStoredTruncatedAndFoodTypeRepaired) {
    Loaded();
    struct Case {
        float gauge;
        int stored;
    };
    // Fractions are cut towards zero, so -3.7 gives -3 and not -4. NaN becomes 0 and 1e12 is held
    // at the largest int, 2147483647; a bare cast of either from float to int is undefined in C++.
    for (const Case& c : {Case{599.7f, 599}, Case{-3.7f, -3}, Case{0.99f, 0}, Case{NAN, 0}, Case{1e12f, 2147483647}}) {
        UserSave::StatusFishFoodGauge = c.gauge;
        UserSave::SaveUserAll();
        EXPECT_EQ(Int("SELECT user_current_param05 FROM tbl_user"), c.stored) << c.gauge;
    }
    UserSave::StatusFishFoodGauge = 599.7f;
    UserSave::StatusConsumeItemRareFeverGrowthTime = 12.9f;
    // 9 is not accepted as a food type. The save puts 1 both into the row and back into the live
    // value.
    UserSave::StatusFishFoodType = 9;
    UserSave::SaveUserAll();
    EXPECT_EQ(UserSave::StatusFishFoodType, 1);
    EXPECT_EQ(Int("SELECT user_current_param07 FROM tbl_user"), 1);
    EXPECT_EQ(Int("SELECT rare_fever_growth_time FROM tbl_new_user_2"), 12);
    // Zeroed first so that the 599 can only come from the row: the .7 was lost in the save and
    // does not return.
    UserSave::StatusFishFoodGauge = 0;
    UserSave::LoadUser();
    EXPECT_FLOAT_EQ(UserSave::StatusFishFoodGauge, 599.0f);
    EXPECT_FLOAT_EQ(UserSave::StatusConsumeItemRareFeverGrowthTime, 12.0f);

    // Writes the bad value straight into the row, past the repair at save time, to show that
    // loading repairs it as well.
    Db().Execute("UPDATE tbl_user SET user_current_param07 = 9");
    UserSave::LoadUser();
    EXPECT_EQ(UserSave::StatusFishFoodType, 1);
}

TEST_F(UserSaveTest, SaveUserAllWritesEveryStatusValue) {
    Loaded();
    UserSave::StatusCoin = 1234;
    UserSave::StatusFishFoodGaugeMax = 7200.5f;
    UserSave::StatusFishFoodType = 3;
    UserSave::StatusFishMaxBuy = 2;
    UserSave::StatusConsumeItemHasteGrowthHave = 4;
    UserSave::StatusConsumeItemSuperGrowthHave = 5;
    UserSave::StatusConsumeItemFeverGrowthHave = 6;
    UserSave::StatusConsumeItemDogsBoneHave = 7;
    UserSave::StatusConsumeItemDogsBoneTime = 80.2f;
    UserSave::StatusConsumeItemFeverGrowthTime = 9.9f;
    UserSave::StatusFishKind = 11;
    UserSave::StatusPlayTime = 3600.8f;
    UserSave::NewUser2List[0].int02 = 55;  // rainbow drops, changed in memory
    // Moves the clock on so that the update stamp differs from the insert stamp; without it the
    // EXPECT_NE below could not tell the two apart.
    Platform::WallClock::Advance(std::chrono::seconds(90));
    UserSave::SaveUserAll();
    const Tbl_User u = holder->GetUser().at(0);
    // expected and got run in parallel and must keep the same order; a mismatch is reported by its
    // index k. Fractions are cut here too: 7200.5 gives 7200 and 3600.8 gives 3600.
    const int expected[] = {1234, 7200, 3, 2, 4, 5, 6, 7, 80, 9, 11, 3600};
    const int got[] = {u.user_current_coin,    u.user_current_param06, u.user_current_param07, u.user_current_param08,
                       u.user_current_param09, u.user_current_param10, u.user_current_param11, u.user_current_param12,
                       u.user_current_param13, u.user_current_param14, u.user_current_wool_num,
                       u.user_total_play_time};
    for (size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(got[k], expected[k]) << k;
    EXPECT_EQ(u.user_update_time, ORMAccess::Now());
    EXPECT_NE(u.user_insert_time, u.user_update_time);
    EXPECT_EQ(holder->GetNewUser2().at(0).int02, 55);
}

TEST_F(UserSaveTest, SeedKeysFillOnlyNewRows) {
    // The keys are set before the first load, because that is when the new rows are made and take
    // their starting values from them.
    PreferenceStore::SetInt("StatusAsset1Save", 25);
    PreferenceStore::SetFloat("StatusConsumeItemRareFeverGrowthTimeSave", 12.9f);
    PreferenceStore::SetString("LastCatAttackTimeSave", "2025/12/31 23:00:00");
    PreferenceStore::SetInt("StatusAquariumMaxBuySave", 2);
    // The fish count keys carry the row number from 1 and without padding: Save3 fills index 2
    // with 4, and the 9 under Save03 is ignored. The dog keys count from 0, so DogLearnedSave17
    // fills index 17.
    PreferenceStore::SetInt("AquariumFishCountSave3", 4);
    PreferenceStore::SetInt("AquariumFishCountSave03", 9);
    PreferenceStore::SetInt("SellFishCountSave12", 6);
    PreferenceStore::SetInt("DogMotionSave0", 2);
    PreferenceStore::SetString("DogLearnedSave17", "2025/11/30 10:00:00");
    Loaded();
    const Tbl_New_User_2& cur = UserSave::NewUser2List.at(0);
    EXPECT_EQ(cur.status_asset1, 25);
    EXPECT_EQ(cur.rare_fever_growth_time, 12);
    EXPECT_EQ(cur.cat_attack_time, "2025/12/31 23:00:00");
    EXPECT_EQ(Count("tbl_aquarium_fish"), 12);  // 10 + the two bought slots
    EXPECT_EQ(UserSave::UserNewFishPictureList.at(2).aquarium_count, 4);
    EXPECT_EQ(UserSave::UserNewFishPictureList.at(0).aquarium_count, 0);
    EXPECT_EQ(UserSave::UserNewFishPictureList.at(11).sell_count, 6);
    EXPECT_EQ(UserSave::UserNewDogPictureList.at(0).motion_is_get, 2);
    EXPECT_EQ(UserSave::UserNewDogPictureList.at(17).motion_get_time, "2025/11/30 10:00:00");

    // Existing rows ignore the keys.
    PreferenceStore::SetInt("StatusAsset1Save", 99);
    UserSave::Initialize();
    EXPECT_EQ(UserSave::NewUser2List.at(0).status_asset1, 25);
}

TEST_F(UserSaveTest, TopUpsGrowButNeverShrink) {
    Loaded();
    // Two purchases give 15 + 2 * 3 = 21 slots, three for each one on top of the 15 of a fresh
    // install.
    UserSave::StatusFishMaxBuy = 2;
    UserSave::SaveUserAll();
    UserSave::Initialize();
    EXPECT_EQ(UserSave::UserSheepList.size(), 21u);
    UserSave::StatusFishMaxBuy = 0;
    UserSave::SaveUserAll();
    UserSave::Initialize();
    EXPECT_EQ(Count("tbl_user_sheep"), 21);

    // An achievement table that holds some rows gets no defaults.
    Db().Execute("DELETE FROM tbl_user_achieve WHERE _id > 3");
    UserSave::Initialize();
    EXPECT_EQ(UserSave::UserAchieveList.size(), 3u);
}

TEST_F(UserSaveTest, RowSaves) {
    Loaded();
    Fish* fish = MakeFish(4, 233, 120.9f, -45.5f);
    // Some values land in columns of another name: fishGrowth goes into sheard_flag and special
    // into sheard_count. Positions and times are cut towards zero, so 120.9 and -45.5 become 120
    // and -45.
    fish->growthRestTime = 30.7f;
    fish->growthMaxTime = 850.2f;
    fish->fishGrowth = 2;
    fish->special = 1;
    UserSave::SaveFish(*fish);
    const Tbl_User_Sheep slot = holder->GetUserSheep().at(3);
    EXPECT_EQ(slot.type_id, 233);
    EXPECT_EQ(slot.position_x, 120);
    EXPECT_EQ(slot.position_y, -45);
    EXPECT_EQ(slot.time_to_grow, 30);
    EXPECT_EQ(slot.time_to_grow_max, 850);
    EXPECT_EQ(slot.sheard_flag, 2);
    EXPECT_EQ(slot.sheard_count, 1);

    auto* tank = Platform::GameObject::Create("Tank")->AddComponent<AquariumFish>();
    tank->fishNumber = 2;
    tank->kindNumber = 10203;
    tank->zScale = 0.85f;
    tank->rank = 2;
    tank->timeHungry = 599.9f;
    tank->foodNow = 3;
    tank->foodMax = 8;
    tank->transform().localPosition = {-1.5f, 2.5f, 0};
    UserSave::SaveAquariumFish(*tank);
    const Tbl_Aquarium_Fish row = holder->GetAquariumFish().at(1);
    EXPECT_EQ(row.type_id, 10203);
    // The scale is kept as text, so its fraction survives where the integer columns drop theirs.
    EXPECT_EQ(row.scale_z, "0.85");
    EXPECT_EQ(row.rank, 2);
    EXPECT_EQ(row.time_to_hungry, 599);
    EXPECT_EQ(row.position_x, -1);
    EXPECT_EQ(row.food_max, 8);

    Tbl_Aquarium_Sell sell = holder->GetAquariumSell().at(0);
    sell.status = 0;
    sell.time_to_sell = 120;
    UserSave::SaveAquariumSell(sell);
    EXPECT_EQ(holder->GetAquariumSell().at(0).time_to_sell, 120);

    UserSave::DogName = "Pochi";
    UserSave::DogLove = 1000.6f;
    UserSave::DogStroke = 4;
    UserSave::DogPosition = {3.9f, -2.2f, 0};
    UserSave::SaveDog();
    const Tbl_User_Dog dog = holder->GetUserDog().at(0);
    EXPECT_EQ(dog.dog_name, "Pochi");
    EXPECT_EQ(dog.aizyuo_do, 1000);
    EXPECT_EQ(dog.position_x, 3);
    EXPECT_EQ(dog.position_y, -2);

    Tbl_New_Fish_Picture pic = UserSave::UserNewFishPictureList.at(5);
    pic.aquarium_count = 3;
    pic.int03 = 2;
    UserSave::SaveNewFishPicture(pic);
    Tbl_Ex_New_Fish_Picture exPic = UserSave::ExNewFishPictureList.at(1);
    exPic.int02 = 4;
    UserSave::SaveExNewFishPicture(exPic);
    Tbl_New_Dog_Picture motion = UserSave::UserNewDogPictureList.at(2);
    motion.motion_is_get = 1;
    UserSave::SaveNewDogPicture(motion);
    EXPECT_EQ(holder->GetNewFishPicture().at(5).aquarium_count, 3);
    EXPECT_EQ(holder->GetNewFishPicture().at(5).int03, 2);
    EXPECT_EQ(holder->GetExNewFishPicture().at(1).int02, 4);
    EXPECT_EQ(holder->GetNewDogPicture().at(2).motion_is_get, 1);

    UserSave::SaveAchieve2(7, 1, 1);  // row 7 is type 6, so nothing
    // Type 6 does own row 7, so index 6 is marked and its neighbour of the same type, index 7, is
    // left alone.
    UserSave::SaveAchieve2(6, 1, 1);
    UserSave::SaveExAchieve(4, 3);
    // Addressed by type, not by row: type 1 sits in the third row, hence the check of index 2
    // below.
    UserSave::SaveAchieve(1, 2);
    auto ach = holder->GetUserAchieve();
    EXPECT_EQ(ach[6].is_clear, 1);
    EXPECT_EQ(ach[7].is_clear, 0);
    EXPECT_EQ(ach[2].is_clear, 2);
    EXPECT_EQ(holder->GetExAchieve().at(4).is_clear, 3);
}

TEST_F(UserSaveTest, CatchCountsByKind) {
    Loaded();
    UserSave::UpdateFishPicture(10200);
    UserSave::UpdateFishPicture(200);
    UserSave::UpdateFishPicture(200);
    // Kind 10200 counts in the extra list and kind 200 in the base list, each being the first row,
    // index 0.
    EXPECT_EQ(UserSave::ExWoolList.at(0).sheard_count, 1);
    EXPECT_EQ(UserSave::UserWoolList.at(0).sheard_count, 2);
    // Both lists now hold one caught kind, yet the result is 1: the two are not added up, and
    // catching kind 200 twice does not count as two kinds.
    EXPECT_EQ(UserSave::MyFishKind(), 1);

    // Kinds without a row are logged and skipped.
    Platform::LogCapture log;
    // The numbers lie around the edges: 63 base rows cover 200 to 262, so 199 and 263 miss on
    // either side, and 15 extra rows from 10200 end at 10214, just before 10215.
    for (int kind : {199, 263, 5000, 10215}) UserSave::UpdateFishPicture(kind);
    EXPECT_EQ(log.Count("has no catch-count row"), 4);
    EXPECT_EQ(Int("SELECT sum(sheard_count) FROM tbl_user_wool"), 2);
    EXPECT_EQ(Int("SELECT sum(sheard_count) FROM tbl_ex_wool"), 1);
}

TEST_F(UserSaveTest, BoughtItemTakesTheNextFreeNumber) {
    Loaded();
    // Rows 1-4 and 6: counting rows would give 6 again and the item would be dropped.
    holder->InsertUserItems(6, 9, 902, "", 0, 0, 0);
    // Reloads the list so that the purchase sees row 6 as the highest number and takes 7.
    UserSave::LoadItems();
    UserSave::BuyItems(7, 705);
    ASSERT_EQ(UserSave::UserItemsList.size(), 6u);
    EXPECT_EQ(UserSave::UserItemsList.back()._id, 7);
    EXPECT_EQ(UserSave::UserItemsList.back().item_id, 705);
    EXPECT_EQ(UserSave::UserItemsList.back().item_param01, 0);

    EXPECT_EQ(UserSave::MyWaterFilterType(), 0);  // 700 is level 0
    UserSave::BuyItems(7, 703);
    // Switching use on and then off still leaves 703 counted as the filter; it takes
    // UpdateDecorationOff to fall back to level 0. The level is the item number less 700, so 703
    // gives 3, just as 824 later gives 24 for the pump.
    UserSave::UpdateItemUseOn(7, 703, 0, 0);
    UserSave::UpdateItemUseOff(7, 703, 0, 0);
    UserSave::LoadItems();
    EXPECT_EQ(UserSave::MyWaterFilterType(), 3);
    UserSave::UpdateDecorationOff(7, 703, 0, 0);
    UserSave::LoadItems();
    EXPECT_EQ(UserSave::MyWaterFilterType(), 0);
    EXPECT_EQ(UserSave::MyHouseType(), 0);
    EXPECT_EQ(UserSave::MyPumpType(), 0);
    UserSave::BuyItems(8, 824);
    UserSave::UpdateItemUseOn(8, 824, 0, 0);
    UserSave::LoadItems();
    EXPECT_EQ(UserSave::MyPumpType(), 24);
}

TEST_F(UserSaveTest, AFailedSaveLeavesThePreviousSaveWhole) {
    Loaded();
    UserSave::StatusCoin = 100;
    UserSave::SaveUserAll();
    // Renaming one of the two tables SaveUserAll writes makes the save fail as a whole: the coin
    // must stay at 100, not show 200 beside an old currency record.
    Db().Execute("ALTER TABLE tbl_new_user_2 RENAME TO gone");
    UserSave::StatusCoin = 200;
    {
        // Logged and reported, not thrown: the game goes on.
        Platform::LogCapture log;
        UserSave::SaveUserAll();
        EXPECT_EQ(log.Count("Player data: saving the player record failed"), 1);
    }
    EXPECT_TRUE(StorageStatus::Failed());
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), 100);
    EXPECT_FALSE(Db().InTransaction());

    // A group of saves is one transaction too.
    Db().Execute("ALTER TABLE gone RENAME TO tbl_new_user_2");
    Fish* fish = MakeFish(1, 240, 0, 0);
    // The exception leaves the block before Commit is reached, so the scope is destroyed
    // uncommitted and the fish's write is undone with it.
    EXPECT_THROW(
        {
            UserSave::SaveScope scope;
            UserSave::SaveFish(*fish);
            UserSave::SaveUserAll();
            Db().Execute("SELECT * FROM no_such_table");
            scope.Commit();
        },
        Platform::SqliteError);
    // A save inside the group that fails costs the whole group, and the group says so.
    Db().Execute("ALTER TABLE tbl_new_user_2 RENAME TO gone");
    {
        UserSave::SaveScope scope;
        UserSave::SaveFish(*fish);
        UserSave::SaveUserAll();
        // SaveUserAll handles its own error without throwing, so the result of Commit is where the
        // caller learns that the fish's write was dropped as well.
        EXPECT_FALSE(scope.Commit());
    }
    EXPECT_EQ(Int("SELECT type_id FROM tbl_user_sheep WHERE _id = 1"), 200);
    EXPECT_FALSE(Db().InTransaction());
    Db().Execute("ALTER TABLE gone RENAME TO tbl_new_user_2");
    EXPECT_EQ(Int("SELECT type_id FROM tbl_user_sheep WHERE _id = 1"), 200);
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), 100);
}

TEST_F(UserSaveTest, MissingCurrencyRecordIsLoggedNotACrash) {
    Loaded();
    // An empty list stands for a missing currency record: the save reports it and still writes the
    // player row, so the coin reaches 42.
    UserSave::NewUser2List.clear();
    UserSave::StatusCoin = 42;
    Platform::LogCapture log;
    UserSave::SaveUserAll();
    EXPECT_TRUE(log.Contains("no currency record"));
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), 42);

    // A currency table whose rows are all unreadable leaves the list empty on load.
    Db().Execute("DROP TABLE tbl_new_user_2");
    // The table is made anew and the trigger below deletes each inserted row at once, so the
    // top-up on load leaves it empty although its insert succeeds.
    holder->CreateTblNewUser2();
    Db().Execute("CREATE TRIGGER keep_empty AFTER INSERT ON tbl_new_user_2 BEGIN DELETE FROM tbl_new_user_2; END");
    log.Clear();
    UserSave::Initialize();
    EXPECT_TRUE(UserSave::NewUser2List.empty());
    EXPECT_TRUE(log.Contains("no currency record"));
    EXPECT_EQ(UserSave::UserAquariumSellList.size(), 8u);  // from the previous load
}

TEST_F(UserSaveTest, TakeoverCopiesLiveValuesInMemoryOnly) {
    Loaded();
    UserSave::StatusCoin = 777;
    UserSave::StatusFishFoodGauge = 12.5f;
    UserSave::InstallTime = "20240101000000";
    UserSave::DogName = "Koro";
    UserSave::DogPosition = {5.5f, 6.5f, 0};
    Platform::WallClock::Advance(std::chrono::hours(1));
    UserSave::TakeoverSelect();
    EXPECT_EQ(UserSave::UserList[0].user_current_coin, 777);
    EXPECT_EQ(UserSave::UserList[0].user_current_param05, 12);
    EXPECT_EQ(UserSave::UserList[0].user_insert_time, "20240101000000");
    EXPECT_EQ(UserSave::UserList[0].user_update_time, ORMAccess::Now());
    EXPECT_EQ(UserSave::UserDogList[0].dog_name, "Koro");
    EXPECT_EQ(UserSave::UserDogList[0].position_y, 6);

    Fish* fish = MakeFish(3, 250, 7.9f, 8.1f);
    fish->fishGrowth = 3;
    UserSave::TakeoverFish(*fish);
    EXPECT_EQ(UserSave::UserSheepList[2].type_id, 250);
    EXPECT_EQ(UserSave::UserSheepList[2].position_x, 7);
    EXPECT_EQ(UserSave::UserSheepList[2].sheard_flag, 3);
    EXPECT_EQ(UserSave::UserSheepList[2].reset_date_time, ORMAccess::Now());
    // The file still has the fresh install's 0 and 200: both takeovers changed the lists in memory
    // and wrote neither value to the database.
    EXPECT_EQ(Int("SELECT user_current_coin FROM tbl_user"), 0);
    EXPECT_EQ(Int("SELECT type_id FROM tbl_user_sheep WHERE _id = 3"), 200);
}

TEST_F(UserSaveTest, LiveKeysReadZeroOnAFreshInstallAndSurviveAFlush) {
    EXPECT_EQ(UserSave::SoundVolume.Get(), 0);
    EXPECT_EQ(UserSave::KeyFishFoodNotice.Get(), 0);
    EXPECT_EQ(UserSave::TutorialAquariumStatus.Get(), 0);
    EXPECT_EQ(UserSave::OldGenerateId.Get(), "");
    EXPECT_EQ(UserSave::PauseTime.Get(), "");
    UserSave::SoundVolume.Set(1);
    UserSave::AquariumFishCountRecord(3, 4);
    EXPECT_EQ(UserSave::AquariumFishCountLoad(3), 4);
    ASSERT_TRUE(PreferenceStore::Save());
    // Reloading drops the values in memory, so what is read next must come from the file Save has
    // just written.
    PreferenceStore::Reload();
    EXPECT_EQ(UserSave::SoundVolume.Get(), 1);
    EXPECT_EQ(PreferenceStore::GetInt("AquariumFishCountSave3"), 4);
}

} // namespace
