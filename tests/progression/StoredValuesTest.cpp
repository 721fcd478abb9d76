// Values the picture book and the login bonus keep in the preference store.
#include <gtest/gtest.h>

#include "platform/PreferenceStore.h"
#include "progression/LoginBonusManager.h"
#include "progression/PictureBookManager.h"
#include "support/EngineFixture.h"

using Platform::PreferenceStore;

namespace {

class StoredValues : public vqtest::EngineTest {};

// The expected keys are a fixed prefix followed by the motion number in plain decimal without
// padding, so 12 gives "DogMotionSave12". A motion with nothing stored reads as 0 and as an empty
// date.
TEST_F(StoredValues, DogMotionKeysCarryTheMotionNumber) {
    EXPECT_EQ(PictureBookManager::DogMotionLoad(3), 0);
    EXPECT_EQ(PictureBookManager::DogLearnedLoad(3), "");
    // Writing straight to the store and reading through the class pins the exact key text. A round
    // trip through the class alone would still pass if the keys changed and old saves were lost.
    PreferenceStore::SetInt("DogMotionSave12", 4);
    PreferenceStore::SetString("DogLearnedSave12", "2026/01/01 9:30:00");
    EXPECT_EQ(PictureBookManager::DogMotionLoad(12), 4);
    EXPECT_EQ(PictureBookManager::DogLearnedLoad(12), "2026/01/01 9:30:00");
    EXPECT_EQ(PictureBookManager::DogMotionLoad(1), 0);  // "DogMotionSave1" is another key
    // The other direction: the class writes and the store is read by key. Number 0 is an ordinary
    // motion and keeps its digit in the key.
    PictureBookManager::DogMotionRecord(0, 2);
    PictureBookManager::DogLearnedRecord(0, "x");
    EXPECT_EQ(PreferenceStore::GetInt("DogMotionSave0"), 2);
    EXPECT_EQ(PreferenceStore::GetString("DogLearnedSave0"), "x");
}

TEST_F(StoredValues, EighteenDogMotionsWithNamesInBothLanguages) {
    EXPECT_EQ(PictureBookManager::dogMotionNameJpList.size(), 18u);
    EXPECT_EQ(PictureBookManager::dogMotionNameJpList[0], "寝る");
    EXPECT_EQ(PictureBookManager::dogMotionNameJpList[17], "汗をかく");
    EXPECT_EQ(PictureBookManager::dogMotionNameEnList[13], "Bouncing");
    // These values are not list positions: entry 0 holds 10 and entry 17 holds 56.
    EXPECT_EQ(PictureBookManager::dogMotionNumberList[0], 10);
    EXPECT_EQ(PictureBookManager::dogMotionNumberList[17], 56);
}

TEST_F(StoredValues, LoginBonusCountersUseTheirOwnKeysWithoutFlushing) {
    struct Case {
        const PrefInt& property;
        const char* key;
    };
    const Case cases[] = {
        {LoginBonusManager::Year, "YearBonusSave"},
        {LoginBonusManager::Month, "MonthBonusSave"},
        {LoginBonusManager::Day, "DayBonusSave"},
        {LoginBonusManager::ContinuousLogin, "ContinuousLoginSave"},
        {LoginBonusManager::TotalLogin, "TotalLoginSave"},
        {LoginBonusManager::FirstAction, "firstSave"},
        {LoginBonusManager::ContinuousLoginSub, "ContinuousLoginSubSave"},
    };
    // The seven counters get 2 to 8. Each must still read 0 before its own Set, so two counters
    // sharing a key would show at the second one.
    int v = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(c.property.Get(), 0) << c.key;
        c.property.Set(++v);
        EXPECT_EQ(PreferenceStore::GetInt(c.key), v) << c.key;
    }
    // Reload drops values that were set but not flushed, so reading 0 again shows that Set alone
    // does not save.
    PreferenceStore::Reload();
    for (const Case& c : cases) EXPECT_EQ(c.property.Get(), 0) << c.key;
}

} // namespace
