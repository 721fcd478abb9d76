// The user-database holder's table operations.
#include <gtest/gtest.h>

#include <functional>

#include "UserTestSupport.h"
#include "data/StorageStatus.h"

namespace {

using vqtest::UserDbTest;

// Tests start from the tables as Loaded() leaves them, and the counts below build on that: 15
// sheep slots, 4 items and 15 rows in tbl_ex_wool. A change to that starting data shifts the
// indexes and totals expected here.
class ORMAccessTest : public UserDbTest {
protected:
    void SetUp() override {
        UserDbTest::SetUp();
        Loaded();
    }
    // Collects the SQL text reported while the action runs, so a test can check which statements
    // were sent and in what order.
    std::vector<std::string> Trace(const std::function<void()>& action) {
        std::vector<std::string> seen;
        Db().SetTrace([&](const std::string& s) { seen.push_back(s); });
        action();
        // The hook holds a reference to the local list, so it has to be removed before the list
        // goes out of scope.
        Db().SetTrace(nullptr);
        return seen;
    }
};

// The comparison is exact, down to leading spaces and closing semicolons, and bound values still
// appear as question marks.
TEST_F(ORMAccessTest, StatementsAreTheFixedTexts) {
    struct Case {
        const char* name;
        std::function<void(ORMAccess&)> run;
        std::vector<std::string> sql;
    };
    // The cases share one database and run in this order. The number decides how many statements
    // follow a check: wool 70 is absent, so the insert is sent, while item 1 exists and its insert
    // ends after the SELECT.
    const std::vector<Case> cases = {
        {"read", [](ORMAccess& d) { d.GetUser(); }, {" SELECT * FROM tbl_user"}},
        {"insert with check", [](ORMAccess& d) { d.InsertUserWool(70); },
         {" SELECT * FROM tbl_user_wool where _id = ?", " INSERT INTO tbl_user_wool VALUES(?, ?, ?, ?, ?);"}},
        {"items check", [](ORMAccess& d) { d.InsertUserItems(1, 6, 600, "", 0, 0, 1); },
         {" SELECT * FROM tbl_user_items where _id = ? "}},
        {"emptying", [](ORMAccess& d) { d.DeleteUser(); },
         {" SELECT * FROM tbl_user where _id = ?", " DELETE FROM tbl_user;"}},
        {"stall emptying", [](ORMAccess& d) { d.DeleteAquariumSell(); }, {" DELETE FROM tbl_aquarium_sell;"}},
        {"update with presence check", [](ORMAccess& d) { d.UpdateExAchieve(0, 2, 1, 1); },
         {" SELECT * FROM tbl_ex_achieve",
          " Update tbl_ex_achieve set is_clear = ?, is_lock = ?, update_time = ? Where type_id = ? "}},
        {"increment", [](ORMAccess& d) { d.UpdateExWool(2); },
         {" SELECT * FROM tbl_ex_wool where _id = ?", " Update tbl_ex_wool set sheard_count = ? Where _id = ? "}},
    };
    for (const auto& c : cases) EXPECT_EQ(Trace([&] { c.run(*holder); }), c.sql) << c.name;
}

TEST_F(ORMAccessTest, InsertsNeverTouchExistingRows) {
    // Row 3 gets recognisable values first, so an insert that replaced or refreshed it would show
    // in the checks below.
    Db().Execute("UPDATE tbl_user_sheep SET type_id = 230, sheard_flag = 2, insert_time = 'old' WHERE _id = 3");
    holder->InsertUserSheep(2);
    auto sheep = holder->GetUserSheep();
    EXPECT_EQ(sheep.size(), 15u);
    EXPECT_EQ(sheep[2].type_id, 230);
    EXPECT_EQ(sheep[2].sheard_flag, 2);
    EXPECT_EQ(sheep[2].insert_time, "old");

    // The single-row tables take no row while they hold any, whatever its number.
    Db().Execute("UPDATE tbl_user SET _id = 5");
    // With the row renumbered to 5, a check for number 1 would miss it and let a second row in.
    // The count of 1 rules that out.
    Db().Execute("UPDATE tbl_user_dog SET _id = 5");
    holder->InsertUser();
    holder->InsertUserDog(1);
    EXPECT_EQ(Count("tbl_user"), 1);
    EXPECT_EQ(Count("tbl_user_dog"), 1);

    holder->InsertUserItems(2, 9, 901, "", 0, 0, 0);  // _id 2 exists
    EXPECT_EQ(Count("tbl_user_items"), 4);
    // Only _id decides whether an item goes in, so code 600 may stand on several rows and the
    // total goes from 4 to 5.
    holder->InsertUserItems(5, 6, 600, "", 0, 0, 0);  // same code, fresh number
    EXPECT_EQ(Count("tbl_user_items"), 5);
}

TEST_F(ORMAccessTest, AchievementUpdatesHitTheRightRows) {
    // The 99 does not pick the rows; the type 6 does. Rows 7 to 9 take the value 2, and row 10
    // staying at 0 marks the end of the group.
    holder->UpdateUserAchieve(99, 6, 2, 1);
    auto rows = holder->GetUserAchieve();
    for (int id : {7, 8, 9}) EXPECT_EQ(rows[static_cast<size_t>(id - 1)].is_clear, 2) << id;
    EXPECT_EQ(rows[9].is_clear, 0);

    // This form narrows the update to one row: type and row number must both match and is_clear
    // must still be 0. Row 11 goes from 0 to 3 and then refuses the 5, while its neighbours 10 and
    // 12 stay at 0.
    holder->UpdateUserAchieveItems(99, 7, 3, 1, 11);
    holder->UpdateUserAchieveItems(99, 7, 5, 1, 11);  // no longer 0: unchanged
    holder->UpdateUserAchieveItems(99, 6, 4, 1, 11);  // row 11 is type 7
    rows = holder->GetUserAchieve();
    EXPECT_EQ(rows[10].is_clear, 3);
    EXPECT_EQ(rows[9].is_clear, 0);
    EXPECT_EQ(rows[11].is_clear, 0);
}

TEST_F(ORMAccessTest, ItemPlacementUpdates) {
    holder->InsertUserItems(5, 7, 701, "", 0, 0, 0);
    holder->InsertUserItems(6, 7, 702, "", 0, 0, 0);
    // The Off update spares the code it is given and changes the other items of the type: 700
    // moves to 3, 4 while 701 keeps position 0. The two new items follow the four loaded ones, at
    // indexes 4 and 5.
    holder->UpdateUserItemsOff(7, 701, 3, 4, 0);
    auto items = holder->GetUserItems();
    EXPECT_EQ(items[2].item_param01, 0);  // 700
    EXPECT_EQ(items[2].position_x, 3);
    EXPECT_EQ(items[5].item_param01, 0);  // 702
    EXPECT_EQ(items[4].position_x, 0);    // 701 left alone
    holder->UpdateUserItemsOn(7, 701, 8, 9, 1);
    // Despite the similar name, this update works the other way round from UpdateUserItemsOff: it
    // changes the item it is given, so 702 moves and 700 keeps its 3.
    holder->UpdateUserDecorationOff(7, 702, 1, 2, 0);
    items = holder->GetUserItems();
    EXPECT_EQ(items[4].item_param01, 1);
    EXPECT_EQ(items[4].position_y, 9);
    EXPECT_EQ(items[5].position_x, 1);
    EXPECT_EQ(items[2].position_x, 3);  // only the named item moved
}

TEST_F(ORMAccessTest, CountIncrements) {
    Db().Execute("UPDATE tbl_user_wool SET sheard_count = 7 WHERE _id = 3");
    holder->UpdateUserWool(3);
    EXPECT_EQ(Int("SELECT sheard_count FROM tbl_user_wool WHERE _id = 3"), 8);
    // For a present row the check is followed by an UPDATE, which would make two statements. Row
    // 500 does not exist, so the count stops at one.
    auto seen = Trace([&] { holder->UpdateUserWool(500); });
    EXPECT_EQ(seen.size(), 1u);  // the check only
    // The reset stores the number it is given instead of adding to the old count.
    holder->UpdateExWoolReset(2, 40);
    EXPECT_EQ(Int("SELECT sheard_count FROM tbl_ex_wool WHERE _id = 2"), 40);
}

TEST_F(ORMAccessTest, SlotUpdateMovesOnlyTheResetTime) {
    const std::string inserted = Text("SELECT update_time FROM tbl_user_sheep WHERE _id = 2");
    // Without the jump of 30 hours both times could hold the same text, and the final comparison
    // could not tell them apart.
    Platform::WallClock::Advance(std::chrono::hours(30));
    holder->UpdateUserSheep(210, 5, -6, Platform::WallClock::LocalNow(), 100, 200, 1, 1, 2);
    Tbl_User_Sheep row = holder->GetUserSheep()[1];
    EXPECT_EQ(row.type_id, 210);
    EXPECT_EQ(row.position_y, -6);
    EXPECT_EQ(row.reset_date_time, ORMAccess::Now());
    EXPECT_EQ(row.update_time, inserted);
    EXPECT_NE(row.update_time, row.reset_date_time);
}

TEST_F(ORMAccessTest, TableReplacementForTheAccountTransfer) {
    std::vector<Tbl_User_Wool> received;
    // The numbers arrive out of order on purpose. Rows are read back as they were written, 3, 1,
    // 2, so wool[1] is number 1, and its count of 10 shows that the later duplicate with 99 lost.
    for (int id : {3, 1, 2}) received.push_back({id, id + 1000, id * 10, "i", "u"});
    received.push_back({1, 0, 99, "dup", "dup"});  // a repeated number is skipped
    holder->DeleteWool();
    for (const auto& r : received) holder->TakeoverWool(r);
    auto wool = holder->GetUserWool();
    ASSERT_EQ(wool.size(), 3u);
    EXPECT_EQ(wool[0]._id, 3);
    EXPECT_EQ(wool[1].sheard_count, 10);
    EXPECT_EQ(wool[0].insert_time, "i");

    Tbl_User user;
    user._id = 1;
    user.user_insert_time = "20200101000000";
    user.user_update_time = "20200102000000";
    // The old row has to go first, because a check for existing rows would otherwise keep the
    // received one out. The user row keeps the times it was sent with.
    holder->DeleteUser();
    holder->TakeoverUser(user);
    EXPECT_EQ(holder->GetUser().at(0).user_update_time, "20200102000000");

    Tbl_New_Fish_Picture pic;
    pic._id = 1;
    pic.aquarium_count = 6;
    // The old date shows the difference from the user row: a picture row drops the received times
    // and is stamped with the current one.
    pic.insert_time = pic.update_time = "19990101000000";
    holder->DeleteTblNewFishPicture();
    holder->TakeoverTblNewFishPicture(pic);
    auto pics = holder->GetNewFishPicture();
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].aquarium_count, 6);
    EXPECT_EQ(pics[0].insert_time, ORMAccess::Now());
    EXPECT_EQ(pics[0].update_time, ORMAccess::Now());

    // Items go in without a check.
    holder->DeleteItems();
    Tbl_User_Items item;
    item._id = 1;
    holder->TakeoverItems(item);
    // The second copy goes in as well, giving two rows with _id 1. Whoever drives the transfer
    // must therefore empty the table first and send each item once.
    holder->TakeoverItems(item);
    EXPECT_EQ(Count("tbl_user_items"), 2);

    // A table without row 1 is not emptied.
    Db().Execute("DELETE FROM tbl_ex_wool WHERE _id = 1");
    // The presence check before the delete looks for number 1. With that row gone, the other 14 of
    // the 15 stay.
    holder->DeleteExWool();
    EXPECT_EQ(Count("tbl_ex_wool"), 14);
}

TEST_F(ORMAccessTest, WholeRowUpdatesWriteEveryColumnAndStampTheTime) {
    Tbl_New_User_2 cur = holder->GetNewUser2().at(0);
    // The text is longer than a usual time stamp, so it would come back shortened if the column or
    // the binding cut it.
    cur.cat_attack_time = "2026/01/01 09:00:00 and some more text than twenty";
    cur.int02 = 77;
    cur.string03 = "s3";
    cur.insert_time = "20000101000000";
    // The row's own update_time is replaced by the clock at the time of writing, whereas
    // insert_time is stored as given.
    cur.update_time = "ignored";
    Platform::WallClock::Advance(std::chrono::minutes(5));
    holder->UpdateNewUser2(cur);
    Tbl_New_User_2 back = holder->GetNewUser2().at(0);
    EXPECT_EQ(back.cat_attack_time, cur.cat_attack_time);
    EXPECT_EQ(back.int02, 77);
    EXPECT_EQ(back.string03, "s3");
    EXPECT_EQ(back.insert_time, "20000101000000");
    EXPECT_EQ(back.update_time, ORMAccess::Now());

    // Index 4 is changed and index 3 is checked as its neighbour, so an update without a proper
    // row condition would be noticed.
    Tbl_New_Dog_Picture dog = holder->GetNewDogPicture().at(4);
    dog.motion_is_get = 3;
    dog.motion_get_time = "2026/01/01 09:00:00";
    holder->UpdateNewDogPicture(dog);
    EXPECT_EQ(holder->GetNewDogPicture().at(4).motion_is_get, 3);
    EXPECT_EQ(holder->GetNewDogPicture().at(3).motion_is_get, 0);
}

TEST_F(ORMAccessTest, SqliteErrorsReachTheCaller) {
    // Dropping the table makes the next statement on it fail, for a plain read as well as for the
    // check ahead of an insert.
    Db().Execute("DROP TABLE tbl_ex_wool");
    EXPECT_THROW(holder->GetExWool(), Platform::SqliteError);
    EXPECT_THROW(holder->InsertExWool(0), Platform::SqliteError);
    // UserSave is where the saves are driven: there the failure is logged and reported instead.
    Platform::LogCapture log;
    // The same kind of failure does not throw here. It leaves a log line and sets the storage
    // status, which is how the rest of the game learns that a save was lost.
    UserSave::UpdateFishPicture(10200);
    EXPECT_TRUE(log.Contains("Player data: counting a catch failed"));
    EXPECT_TRUE(StorageStatus::Failed());
}

} // namespace
