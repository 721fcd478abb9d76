// The life budget, the life repair time and the template's coin counter.
#include <gtest/gtest.h>

#include "aquarium/ItemManager.h"
#include "aquarium/LifeManager.h"
#include "aquarium/NGUILifeRepairManager.h"
#include "platform/PreferenceStore.h"
#include "support/EngineFixture.h"

using Platform::PreferenceStore;

namespace {

// Pins which values live in the preference store and which only in static memory. The watch limit
// goes through its key on read and write, while the coin counter never creates a key.
class AquariumValues : public vqtest::EngineTest {};

TEST_F(AquariumValues, VideoBudgetReadsItsKeyAndWritesWithoutFlushing) {
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 0);
    NGUILifeRepairManager::LifeWatchLimit.Set(5);
    EXPECT_EQ(PreferenceStore::GetInt("LifeWatchLimitSave"), 5);
    PreferenceStore::SetInt("LifeWatchLimitSave", 3);
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 3);
    // The Set and SetInt above were not flushed, so reloading drops them and Get falls back to 0.
    PreferenceStore::Reload();
    EXPECT_EQ(NGUILifeRepairManager::LifeWatchLimit.Get(), 0);
}

TEST_F(AquariumValues, StartValuesOfTheRunAreInMemoryOnly) {
    EXPECT_EQ(LifeManager::CureTime, 900);
    EXPECT_EQ(ItemManager::Coin(), 5000);
    ItemManager::Coin(4200);
    EXPECT_EQ(ItemManager::Coin(), 4200);
    EXPECT_EQ(ItemManager::DebugCoin, 4200);
    EXPECT_FALSE(PreferenceStore::HasKey("CoinSave"));
    // The counter is static and outlives this test, so the starting 5000 is put back.
    ItemManager::Coin(5000);
}

} // namespace
