#include "progression/FishAchieveManager.h"

#include "data/UserSave.h"

namespace {

using G = FishAchieveManager::GiftType;
using DachList = FishAchieveManager::DachList;

constexpr auto Build = &BuildAchieveTiers<G>;

// After an account transfer the counter is set to the target of the first uncleared tier
// (the last tier once all are cleared), so the next event clears it.
void RestoreCounter(Tbl_User_Achieve& row, const DachList& list, const PrefInt& counter) {
    if (row.is_clear == 0 || list.empty()) return;
    if (row.is_clear >= static_cast<int>(list.size())) row.is_clear = static_cast<int>(list.size()) - 1;
    counter.Set(list[row.is_clear].times);
}

} // namespace

void FishAchieveManager::Initialize() {
    constexpr G COIN = G::COIN, SOKU = G::MEDICINE_SOKU, CHOU = G::MEDICINE_CHOU, FEVER = G::MEDICINE_FEVER,
                HONE = G::MEDICINE_HONE, DIA = G::Diamond;

    QUEST_DOG_NADE_List = Build(QUEST_DOG_NADE, {
        {5, COIN, 200}, {10, COIN, 200}, {30, COIN, 200}, {100, HONE, 1}, {300, DIA, 1}, {500, DIA, 2},
        {1000, DIA, 3}, {1500, SOKU, 1}, {3000, DIA, 5}, {5000, DIA, 5}, {7500, DIA, 5}, {10000, CHOU, 1},
        {15000, DIA, 5}, {25000, FEVER, 1}, {40000, HONE, 1}, {60000, DIA, 5}, {85000, SOKU, 1},
        {115000, DIA, 10}, {150000, FEVER, 1}, {200000, HONE, 1}, {250000, SOKU, 1}, {300000, CHOU, 1},
        {350000, DIA, 10}, {400000, HONE, 1}, {450000, DIA, 10}, {500000, CHOU, 1}, {550000, FEVER, 1},
        {600000, DIA, 10}, {650000, SOKU, 1}, {700000, DIA, 10}, {750000, DIA, 15}, {800000, DIA, 15},
        {850000, DIA, 15}, {900000, DIA, 20}, {950000, DIA, 20}, {1000000, DIA, 20}});
    QUEST_WOLF_REPULSE_List = Build(QUEST_WOLF_REPULSE, {
        {10, COIN, 100}, {20, COIN, 200}, {50, COIN, 300}, {80, DIA, 1}, {150, DIA, 3}, {300, DIA, 3},
        {500, DIA, 5}, {1000, SOKU, 1}, {2000, CHOU, 1}, {3500, DIA, 5}, {5000, DIA, 10}, {7000, SOKU, 1},
        {10000, CHOU, 1}, {15000, DIA, 20}, {30000, DIA, 20}, {50000, DIA, 20}});
    QUEST_WOOL_SHEAR_List = Build(QUEST_WOOL_SHEAR, {
        {15, DIA, 1}, {30, COIN, 30}, {50, DIA, 1}, {100, COIN, 60}, {300, DIA, 3}, {600, COIN, 80},
        {1000, DIA, 3}, {1500, COIN, 100}, {2000, SOKU, 1}, {2500, DIA, 3}, {3000, DIA, 3}, {3500, SOKU, 1},
        {4000, CHOU, 1}, {5000, DIA, 5}, {6000, DIA, 5}, {7000, SOKU, 1}, {8000, CHOU, 1}, {9000, DIA, 5},
        {10000, DIA, 5}, {12000, DIA, 8}, {14000, DIA, 8}, {16000, FEVER, 1}, {18000, DIA, 8},
        {20000, DIA, 8}, {22000, CHOU, 1}, {24000, DIA, 8}, {26000, HONE, 1}, {28000, DIA, 8},
        {30000, CHOU, 1}, {32000, DIA, 8}});
    QUEST_WOOL_KEEP_List = Build(QUEST_WOOL_KEEP, {{5, COIN, 30}, {10, COIN, 50}, {15, COIN, 100}});
    QUEST_WOOL_SHEAR_ALL_List = Build(QUEST_WOOL_SHEAR_ALL, {
        {10, COIN, 100}, {20, COIN, 200}, {50, COIN, 200}, {100, DIA, 1}, {300, SOKU, 1}, {600, CHOU, 1},
        {1000, DIA, 3}, {1500, DIA, 3}, {2000, DIA, 3}, {2500, CHOU, 1}, {3000, FEVER, 1}, {3500, HONE, 1},
        {4000, DIA, 5}, {5000, SOKU, 1}, {6000, DIA, 5}, {7000, HONE, 1}, {8000, DIA, 5}, {9000, SOKU, 1},
        {10000, CHOU, 1}, {15000, DIA, 5}, {18000, DIA, 5}, {21000, SOKU, 1}, {24000, CHOU, 1},
        {27000, DIA, 5}, {30000, DIA, 10}, {33000, DIA, 10}, {36000, DIA, 10}, {39000, FEVER, 1},
        {42000, HONE, 1}, {45000, DIA, 10}, {48000, CHOU, 1}, {51000, DIA, 10}, {54000, HONE, 1},
        {57000, DIA, 10}, {60000, CHOU, 1}, {63000, FEVER, 1}});
    QUEST_DOG_ESA_List = Build(QUEST_DOG_ESA, {
        {3, COIN, 100}, {10, DIA, 1}, {30, COIN, 200}, {50, COIN, 200}, {100, DIA, 1}, {300, COIN, 500},
        {500, DIA, 3}, {1200, SOKU, 1}, {2000, CHOU, 1}, {3000, DIA, 5}, {5000, DIA, 5}, {7500, SOKU, 1},
        {10000, CHOU, 1}, {15000, DIA, 5}, {30000, DIA, 10}, {50000, DIA, 10}});
    QUEST_ITEM_USE1_List = Build(QUEST_ITEM_USE, {{1, DIA, 3}});
    QUEST_ITEM_USE2_List = Build(QUEST_ITEM_USE, {{1, DIA, 5}});
    QUEST_ITEM_USE3_List = Build(QUEST_ITEM_USE, {{1, DIA, 8}});
    QUEST_ITEM_BUY1_List = Build(QUEST_ITEM_BUY, {{1, DIA, 3}});
    QUEST_ITEM_BUY2_List = Build(QUEST_ITEM_BUY, {{1, DIA, 3}});
    QUEST_ITEM_BUY3_List = Build(QUEST_ITEM_BUY, {{1, DIA, 3}});

    QUEST_List = {QUEST_DOG_NADE_List,   QUEST_WOLF_REPULSE_List, QUEST_WOOL_SHEAR_List,
                  QUEST_WOOL_KEEP_List,  QUEST_WOOL_SHEAR_ALL_List, QUEST_DOG_ESA_List,
                  QUEST_ITEM_USE1_List,  QUEST_ITEM_USE2_List,  QUEST_ITEM_USE3_List,
                  QUEST_ITEM_BUY1_List,  QUEST_ITEM_BUY2_List,  QUEST_ITEM_BUY3_List};

    if (TakeOverAchieve.Get() != 1) return;
    for (Tbl_User_Achieve& row : UserSave::UserAchieveList) {
        if (row.type_id == QUEST_WOLF_REPULSE) RestoreCounter(row, QUEST_List[QUEST_WOLF_REPULSE], AchieveRepulse);
        else if (row.type_id == QUEST_DOG_ESA) RestoreCounter(row, QUEST_List[QUEST_DOG_ESA], AchieveDogFood);
    }
    TakeOverAchieve.Set(2);
}
