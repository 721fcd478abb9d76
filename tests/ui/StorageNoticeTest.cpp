// The pond's message about the save, from the shipped text table.
#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "data/StorageStatus.h"
#include "platform/Widgets.h"
#include "ui/StorageNotice.h"

namespace {

// StorageStatus is static and outlives a test, so it is reset before the notice is created and
// again afterwards; otherwise one test's failure would show in the next.
class StorageNoticeTest : public vqtest::LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        StorageStatus::Reset();
        notice = StorageNotice::Create(Platform::CreateUIRoot());
    }
    void TearDown() override {
        StorageStatus::Reset();
        LocalizationTest::TearDown();
    }
    StorageNotice* notice = nullptr;
};

TEST_F(StorageNoticeTest, SaysInThePlayersLanguageThatNothingCanBeSaved) {
    Step(5);
    EXPECT_EQ(notice->Shown(), "");
    struct Case {
        int language;
        const char* text;
    };
    for (const Case& c : {Case{1, "データを保存できません"}, Case{2, "Your progress cannot be saved"}}) {
        // Set before the notice is created and the failure reported, so the text comes up in this
        // language. The failure from the first round is not cleared, so the second notice is
        // created with it already in place.
        LocalizeData::LanguageType = c.language;
        auto* other = StorageNotice::Create(Platform::CreateUIRoot());
        StorageStatus::Fail("saving", "disk full");
        Step();
        EXPECT_EQ(other->Shown(), c.text);
        // It stays while the run lasts, however long.
        Step(600);
        EXPECT_EQ(other->Shown(), c.text);
    }
}

TEST_F(StorageNoticeTest, TellsOnceThatADamagedSaveWasRepaired) {
    LocalizeData::LanguageType = 2;
    StorageStatus::MarkRepaired();
    Step();
    EXPECT_EQ(notice->Shown(), "Your save data was damaged and has been repaired");
    // Showing the message uses up the flag, which is why a later notice stays empty.
    EXPECT_FALSE(StorageStatus::Repaired());
    // Counts 60 steps to the second; the two extra make up for the cast cutting off a fraction.
    Step(static_cast<int>(StorageNotice::RepairedSeconds * 60) + 2);
    EXPECT_EQ(notice->Shown(), "");
    // The next scene's notice does not say it again.
    auto* next = StorageNotice::Create(Platform::CreateUIRoot());
    Step(3);
    EXPECT_EQ(next->Shown(), "");
}

} // namespace
