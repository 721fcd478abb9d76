// The picture book in the pond: known kinds and motions in colour and named, unknown ones as
// silhouettes that do not open, new marks shown once, the details with their counts and dates.
#include "pond/PondFixture.h"
#include "progression/PictureBookManager.h"
#include "ui/LocalizeData.h"

using namespace Platform;

namespace {

class Book : public vqtest::PondTest {
protected:
    // The language is static, so English (2) is set here for the texts checked below and 1 is put
    // back in TearDown. It is set before the pond opens so that labels built on the way are
    // English too.
    void SetUp() override {
        PondTest::SetUp();
        LocalizeData::LanguageType = 2;
        m = OpenPond();
        ASSERT_NE(m, nullptr);
        book = engine->FindObjectOfType<PictureBookManager>();
    }
    void TearDown() override {
        LocalizeData::LanguageType = 1;
        PondTest::TearDown();
    }
    // Call this after filling the save lists: the entries take colour, name and new mark from them
    // as the book opens. The manager is looked up again after the click.
    PictureBookManager* Open() {
        Click("PictureBookOpen");
        book = engine->FindObjectOfType<PictureBookManager>();
        EXPECT_TRUE(book && book->gameObject()->ActiveSelf());
        return book;
    }
    // An entry pointer holds only until the next rebuild, since BookChangeButton empties the list.
    PictureBook* Entry(size_t i) { return book->pictureBookList.at(i).Get(); }
    DavoRevoManager* m = nullptr;
    PictureBookManager* book = nullptr;
};

TEST_F(Book, EntriesFollowTheCountsAndOnlyKnownOnesOpen) {
    UserSave::UserWoolList.at(0).sheard_count = 1;             // caught, never in the tank
    UserSave::UserNewFishPictureList.at(3).aquarium_count = 2;  // in the tank, never caught
    UserSave::ExWoolList.at(1).sheard_count = 4;
    Open();
    // The list holds the normal kinds first and the Ex kinds after them, so Ex row 1 is entry
    // normal + 1, which is 64 with 63 normal kinds.
    ASSERT_EQ(book->pictureBookList.size(), MasterSave::MstFishList.size() + MasterSave::MstExFishList.size());
    struct Case {
        size_t entry;
        const char* sprite;
        bool black, named, opens;
        const char* number;
    };
    const size_t normal = MasterSave::MstFishList.size();
    const Case cases[] = {
        {0, "fish1_3", false, true, true, "No.1"},
        {1, "fish0_3", true, false, false, "No.2"},  // the spoiled kind's picture
        {3, "fish4_3", false, true, true, "No.4"},
        {14, "fish15_3_black", true, false, false, "No.15"},
        {normal, "fish10001_3_black", true, false, false, "No.1"},  // Ex entries count from 1
        {normal + 1, "fish10002_3", false, true, true, "No.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        PictureBook* e = Entry(c.entry);
        EXPECT_EQ(e->uiSprite->spriteName, c.sprite);
        EXPECT_EQ(e->uiSprite->color.r == 0 && e->uiSprite->color.g == 0, c.black);
        EXPECT_EQ(e->nameUILabel->text != "???", c.named);
        EXPECT_EQ(e->numberUILabel->text, c.number);
        // The dialog is closed before each click, or one left open by the previous entry would
        // make a locked entry look as if it opened.
        book->detailDialog->SetActive(false);
        e->OnClick();
        EXPECT_EQ(book->detailDialog->ActiveSelf(), c.opens);
    }
    EXPECT_EQ(Entry(normal)->bookBackUISprite->spriteName, "book_back_ex");
    EXPECT_EQ(Entry(0)->bookBackUISprite->spriteName, "book_back");
    // Two columns, rows 185 apart; 63 normal kinds put the Ex kinds on a row of their own.
    const float top = book->pictureBook->transform().localPosition.y;
    EXPECT_EQ(Entry(1)->transform().localPosition.x, 100);
    EXPECT_EQ(Entry(2)->transform().localPosition.y, top - 185);
    EXPECT_EQ(Entry(normal)->transform().localPosition.x, -100);
    // Integer division rounds the row up: (63 + 1) / 2 is 32, so the first Ex entry lies 5920
    // below the top. Normal entry 62 sits alone in row 31, and the Ex kinds start again in the
    // left column.
    EXPECT_EQ(Entry(normal)->transform().localPosition.y, top - 185.0f * static_cast<float>((normal + 1) / 2));

    // The kind in the tank only: its counts in the detail.
    book->detailDialog->SetActive(false);
    Entry(3)->OnClick();
    EXPECT_EQ(book->detailCatchUILabel->text, "0");
    EXPECT_EQ(book->detailAquariumUILabel->text, "2");
    EXPECT_EQ(book->detailCoinUILabel->text, std::to_string(MasterSave::MstFishList[3].coin));
    EXPECT_EQ(book->detailBackUISprite->spriteName, "book_back_0");
}

TEST_F(Book, NewMarksShowOnceAndRebuildsLeaveNoCopies) {
    const int kind = MasterSave::MstFishList.at(5).number;
    UserSave::UserWoolList.at(5).sheard_count = 1;
    // The list holds kind numbers, not positions. Opening the book uses it up and leaves -1, so
    // the rebuild after two page changes shows no mark.
    DavoRevoManager::NewNumberList = {kind};
    Open();
    EXPECT_TRUE(Entry(5)->newIcon->ActiveSelf());
    EXPECT_FALSE(Entry(4)->newIcon->ActiveSelf());
    EXPECT_EQ(DavoRevoManager::NewNumberList, std::vector<int>{-1});
    book->BookChangeButton();
    EXPECT_EQ(book->pictureBookList.size(), 0u);
    EXPECT_EQ(book->pictureBook2List.size(), 18u);
    book->BookChangeButton();
    EXPECT_FALSE(Entry(5)->newIcon->ActiveSelf());
    // The step lets objects that were marked for destruction go; the count skips those still
    // marked.
    Step();
    int copies = 0;
    for (auto* o : engine->AllObjects())
        if ((o->Name() == "pictureBook" || o->Name() == "pictureBook2") && !o->IsDestroying()) ++copies;
    EXPECT_EQ(copies, static_cast<int>(book->pictureBookList.size()) + 2);  // the entries and the two templates
}

TEST_F(Book, TheDogDetailShowsTheMotionLargerAndStampsAMissingDate) {
    auto& rows = UserSave::UserNewDogPictureList;
    ASSERT_GE(rows.size(), 18u);
    rows[2].motion_is_get = 1;
    rows[2].motion_get_time = "2026/03/04 05:06:07";
    // A count above 1 also makes the motion known. An empty date and an unreadable one must both
    // be replaced when the detail opens.
    rows[7].motion_is_get = 3;
    rows[7].motion_get_time = "";
    rows[9].motion_is_get = 1;
    rows[9].motion_get_time = "not a time";
    Open();
    book->DogButton();
    EXPECT_EQ(book->pictureBook2List.at(2).Get()->nameUILabel->text, "Turn down");
    EXPECT_EQ(book->pictureBook2List.at(3).Get()->nameUILabel->text, "???");
    book->pictureBook2List.at(3).Get()->OnClick();
    EXPECT_FALSE(book->detailDialog2->ActiveSelf());

    book->pictureBook2List.at(2).Get()->OnClick();
    ASSERT_TRUE(book->detailDialog2->ActiveSelf());
    EXPECT_EQ(book->detailLearnedUILabel->text, "Learned on \n3/4/2026!");
    GameObject* shown = book->shownMotion.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->transform().localScale.x,
                    1.5f * book->detailDogMotionList[2]->transform().localScale.x);

    for (int k : {7, 9}) {
        SCOPED_TRACE(k);
        book->pictureBook2List.at(static_cast<size_t>(k)).Get()->OnClick();
        // The stamp is read after the click, so it is the new date. LearnedText returns an empty
        // text for one it cannot read, so a non-empty result shows that the stamp parses, and the
        // query shows that the same text reached the database.
        const std::string stamp = rows[static_cast<size_t>(k)].motion_get_time;
        EXPECT_FALSE(PictureBookManager::LearnedText(stamp).empty());
        auto& db = *UserSave::oRMAccess->dbManager;
        const auto stored = db.QueryScalar("SELECT motion_get_time FROM tbl_new_dog_picture WHERE _id = " +
                                           std::to_string(rows[static_cast<size_t>(k)]._id));
        EXPECT_EQ(std::get<std::string>(stored), stamp);
    }
    EXPECT_TRUE(logs->Contains("unreadable learned time of motion 9"));
    // The previous view goes when another opens.
    Step();
    // Three details were opened (2, 7 and 9), but only the last view may remain under the parent.
    int views = 0;
    for (GameObject* c : book->detailDogMotionParent->Children())
        if (!c->IsDestroying()) ++views;
    EXPECT_EQ(views, 1);
}

TEST(BookTexts, LineBreaksAndLearnedDates) {
    EXPECT_EQ(PictureBookManager::LineBreaks("one\\ntwo\\n"), "one\ntwo\n");
    // Only a backslash followed by n becomes a line break; other pairs and a single backslash at
    // the end stay as they are.
    EXPECT_EQ(PictureBookManager::LineBreaks("a\\b\\"), "a\\b\\");
    EXPECT_EQ(PictureBookManager::LineBreaks(""), "");
    LocalizeData::LanguageType = 1;
    EXPECT_EQ(PictureBookManager::LearnedText("2026/12/31 23:59:59"), "2026年12月31日\nに覚えたよ！");
    LocalizeData::LanguageType = 2;
    EXPECT_EQ(PictureBookManager::LearnedText("2026/12/31 23:59:59"), "Learned on \n12/31/2026!");
    EXPECT_EQ(PictureBookManager::LearnedText(""), "");
    EXPECT_EQ(PictureBookManager::LearnedText("yesterday"), "");
    LocalizeData::LanguageType = 1;
}

} // namespace
