// The framework's template tables behind the user-database holder.
#include <gtest/gtest.h>

#include "UserTestSupport.h"

namespace {

using Cat = ORMAccess::CategoryType;
using Use = ORMAccess::UseFlagType;

// Drives the template tables through the holder and checks the outcome either through the holder's
// own reads or by counting rows directly in the database. SetUp lets the base fixture prepare the
// database first and only then creates the holder, so every test begins with db pointing at a
// fresh one. Within a test the steps build on each other: later expectations depend on the rows
// earlier calls wrote.
class FrameworkTablesTest : public vqtest::UserDbTest {
protected:
    void SetUp() override {
        UserDbTest::SetUp();
        db = CreateHolder();
    }
    ORMAccess* db = nullptr;
};

TEST_F(FrameworkTablesTest, StageRowsInsertThenUpdate) {
    // A stage that was never written reads as data 0, not as an error.
    EXPECT_EQ(db->GetStage(1, 2).Stage_Data, 0);
    db->UpdateStage(1, 2, 5);
    db->UpdateStage(1, 2, 8);
    db->UpdateStage(1, 3, 1);
    db->UpdateStage(2, 2, 4);
    // Four writes touch three pairs of mode and stage, (1,2), (1,3) and (2,2): the second write to
    // (1,2) replaces 5 with 8 in the same row.
    EXPECT_EQ(Count("Tbl_Stage"), 3);
    const Tbl_Stage s = db->GetStage(1, 2);
    EXPECT_EQ(s.Game_Mode, 1);
    EXPECT_EQ(s.Stage_Id, 2);
    EXPECT_EQ(s.Stage_Data, 8);
    EXPECT_EQ(db->GetStageList(1).size(), 2u);
    db->DeleteStageType(1);
    EXPECT_EQ(Count("Tbl_Stage"), 1);
    db->DeleteStage();
    EXPECT_TRUE(db->GetStageList(2).empty());
}

TEST_F(FrameworkTablesTest, ValueTablesKeepOneRowPerId) {
    db->InsertDataInt2(3, 30);
    db->InsertDataInt2(1, 10);
    db->InsertDataInt2(3, 33);
    auto ints = db->GetDataInt();
    ASSERT_EQ(ints.size(), 2u);
    // Id 3 was inserted first, yet Id 1 is expected at index 0, so the list does not follow
    // insertion order.
    EXPECT_EQ(ints[0].Id, 1);
    EXPECT_EQ(ints[1].Data, 33);
    EXPECT_EQ(db->GetDataInt(3).Data, 33);
    const Tbl_Data_Int missing = db->GetDataInt(9);
    // An unknown id gives a default row; Id 0 is what tells it from a stored row whose data is 0.
    EXPECT_EQ(missing.Id, 0);
    EXPECT_EQ(missing.Data, 0);

    db->InsertDataStr2(2, "two");
    db->InsertDataStr2(2, "zwei");
    EXPECT_EQ(db->GetDataStr().size(), 1u);
    EXPECT_EQ(db->GetDataStr(2).Data, "zwei");
    EXPECT_EQ(db->GetDataStr(5).Id, 0);

    Db().Execute("INSERT INTO Tbl_Score VALUES(10, 'a', 'jp', 't'), (30, 'b', 'us', 't'), (20, 'c', 'fr', 't')");
    auto scores = db->GetDataScore();
    ASSERT_EQ(scores.size(), 3u);
    // The rows went in as 10, 30, 20, and the highest score comes first.
    EXPECT_EQ(scores[0].Score, 30);
    EXPECT_EQ(scores[0].CountryCode, "us");
    db->UpdateDataScore(99);
    EXPECT_EQ(Count("Tbl_Score"), 3);
}

TEST_F(FrameworkTablesTest, ItemRowsByCategoryNumberAndIdentity) {
    // Both beds share number 4 and differ only in state03, 77 against 78, which serves as their
    // identity. The returned value is the item number, not a count of rows.
    EXPECT_EQ(db->InsertDataItem(Cat::Bed, 4, 1, 4, 77, 0, 120, Use::Get), 4);
    EXPECT_EQ(db->InsertDataItem(Cat::Bed, 4, 0, 0, 78, 0, 0, Use::Cage1), 4);
    EXPECT_EQ(db->InsertDataItem(Cat::Toy, 1, 0, 0, 1, 0, 0, Use::Get), 1);

    auto one = db->GetDataItemOne(Cat::Bed, 4, 77);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->name, "");
    EXPECT_EQ(one->state02, 4);
    EXPECT_EQ(one->state03, 77);
    EXPECT_EQ(one->state05, 120);
    EXPECT_EQ(one->use_flag, -1);

    // state02 started at 4, so adding 3 answers the new total 7. An identity that matches no row
    // answers -1, and the bed with identity 78 keeps its 0.
    EXPECT_EQ(db->AddDataState(Cat::Bed, 4, 77, 2, 3), 7);
    EXPECT_EQ(db->AddDataState(Cat::Bed, 4, 99, 2, 3), -1);
    EXPECT_EQ(db->GetDataItemOne(Cat::Bed, 4, 78)->state02, 0);

    db->UpdateDataState(Cat::Bed, 4, 78, 4, 9);
    db->UpdateName(Cat::Bed, 4, 78, "Mimi");
    // One call sets both the time, held in state05, and the use flag.
    db->UpdateRestTime(Cat::Bed, 4, 78, 300, Use::Waiting);
    const Tbl_User_Item second = *db->GetDataItemOne(Cat::Bed, 4, 78);
    EXPECT_EQ(second.state04, 9);
    EXPECT_EQ(second.name, "Mimi");
    EXPECT_EQ(second.state05, 300);
    EXPECT_EQ(second.use_flag, -2);
    db->UpdateDataItem(Cat::Bed, 4, 78, Use::Sell);
    EXPECT_EQ(db->GetDataItemOne(Cat::Bed, 4, 78)->use_flag, -5);

    EXPECT_EQ(db->GetDataItemList(Cat::Bed).size(), 2u);
    // Bed 78 was marked Sell above, so only bed 77 still matches Get.
    EXPECT_EQ(db->GetDataItemList(Cat::Bed, Use::Get).size(), 1u);
    EXPECT_EQ(db->GetDataItemOneId(Cat::Toy, Use::Get), 1);
    EXPECT_EQ(db->GetDataItemOneId(Cat::Toy, Use::Sell), -1);
    EXPECT_EQ(db->GetDataItemList(Cat::Bed, 4)->size(), 2u);

    // Nothing found: the two "one item" reads answer none, the other lists an empty list.
    EXPECT_FALSE(db->GetDataItemOne(Cat::Bed, 5, 77));
    EXPECT_FALSE(db->GetDataItemList(Cat::Bed, 5));
    EXPECT_TRUE(db->GetDataItemList(Cat::Wall).empty());
    EXPECT_TRUE(db->GetDataItemList(Cat::Wall, Use::Get).empty());

    db->DeleteUserItem();
    EXPECT_EQ(Count("Tbl_User_Item"), 0);
}

TEST_F(FrameworkTablesTest, TemplateTableCreation) {
    db->CreateTblCreateStage();
    EXPECT_TRUE(Db().TableExists("Tbl_AAA_AAA"));
    // Creating the table again is an error, not a silent skip, so callers may do it only once per
    // database.
    EXPECT_THROW(db->CreateTblCreateStage(), Platform::SqliteError);
}

} // namespace
