#include "progression/ExAchieveManager.h"

namespace {

using G = ExAchieveManager::GiftType;
using Dach = ExAchieveManager::Dach;
using DachList = ExAchieveManager::DachList;

struct Tier {
    int times;
    G gift;
    int num;
};

DachList Build(int achieveType, std::initializer_list<Tier> tiers) {
    DachList list;
    list.reserve(tiers.size());
    for (const Tier& t : tiers) list.push_back(Dach{achieveType, t.times, t.gift, t.num});
    return list;
}

} // namespace

void ExAchieveManager::Initialize() {
    constexpr G COIN = G::COIN, CHOU = G::MEDICINE_CHOU, HONE = G::MEDICINE_HONE, RARE = G::MEDICINE_RAREFEVER,
                HIGH = G::MEDICINE_HIGH_QUALITY, SILVER = G::SilverFish, GOLD = G::GoldenFish;

    QUEST_AQUARIUM_List = Build(QUEST_AQUARIUM, {
        {5, HIGH, 1}, {10, SILVER, 20}, {20, SILVER, 30}, {30, SILVER, 50}, {50, SILVER, 75},
        {75, SILVER, 100}, {100, SILVER, 100}, {150, SILVER, 100}, {200, SILVER, 100}, {250, SILVER, 200},
        {300, SILVER, 200}, {400, SILVER, 200}, {500, SILVER, 200}, {750, SILVER, 200}, {1000, SILVER, 200},
        {1250, SILVER, 200}, {1500, SILVER, 400}, {1750, SILVER, 400}, {2000, SILVER, 400},
        {2250, SILVER, 400}, {2500, SILVER, 400}, {2750, SILVER, 400}, {3000, SILVER, 400},
        {3250, SILVER, 1000}, {3500, SILVER, 1000}, {3750, SILVER, 1000}, {4000, SILVER, 1000},
        {4250, SILVER, 1000}, {4500, SILVER, 1000}, {4750, SILVER, 2000}, {5000, SILVER, 2000},
        {5250, SILVER, 2000}, {5500, SILVER, 2000}, {6000, SILVER, 2000}, {7000, SILVER, 2000},
        {8000, SILVER, 3000}});
    QUEST_RANKUP_S_List = Build(QUEST_RANKUP_S, {
        {2, SILVER, 100}, {5, COIN, 500}, {10, COIN, 1000}, {20, RARE, 1}, {30, COIN, 1500}, {50, COIN, 2000},
        {75, GOLD, 5}, {100, COIN, 3000}, {150, GOLD, 5}, {200, RARE, 1}, {300, SILVER, 500},
        {400, SILVER, 500}, {500, GOLD, 5}, {750, SILVER, 1000}, {1000, GOLD, 10}, {1250, GOLD, 10},
        {1500, SILVER, 1000}, {1750, SILVER, 1000}, {2000, RARE, 1}, {2250, SILVER, 1000},
        {2500, SILVER, 2000}, {2750, COIN, 20000}, {3000, SILVER, 2000}, {3250, GOLD, 10},
        {3500, COIN, 20000}, {3750, SILVER, 2000}, {4000, GOLD, 10}, {4250, COIN, 10000},
        {4500, SILVER, 1500}, {4750, SILVER, 2000}, {5000, SILVER, 3000}, {5250, RARE, 1}, {5500, GOLD, 20},
        {6000, GOLD, 20}, {7000, RARE, 1}, {8000, GOLD, 20}});
    QUEST_SHIP_TOTAL_List = Build(QUEST_SHIP_TOTAL, {
        {10, RARE, 1}, {20, COIN, 500}, {30, SILVER, 100}, {50, CHOU, 1}, {75, COIN, 1500}, {100, HIGH, 1},
        {150, SILVER, 500}, {200, GOLD, 5}, {300, RARE, 1}, {400, SILVER, 500}, {500, COIN, 5000},
        {750, SILVER, 1000}, {1000, HONE, 1}, {1250, COIN, 5000}, {1500, SILVER, 2000}, {1750, COIN, 5000},
        {2000, GOLD, 10}, {2250, SILVER, 2000}, {2500, GOLD, 15}, {2750, RARE, 1}, {3000, SILVER, 2500},
        {3250, HONE, 1}, {3500, SILVER, 2500}, {3750, COIN, 10000}, {4000, SILVER, 2500}, {4250, RARE, 1},
        {4500, GOLD, 15}, {4750, SILVER, 3000}, {5000, SILVER, 4000}, {5250, SILVER, 5000},
        {5500, GOLD, 15}, {6000, RARE, 1}, {6500, SILVER, 5000}, {7000, GOLD, 15}, {7500, GOLD, 15},
        {8000, GOLD, 15}});
    QUEST_SALE_TOTAL_List = Build(QUEST_SALE_TOTAL, {
        {500, HIGH, 1}, {1000, COIN, 500}, {3000, SILVER, 100}, {5000, CHOU, 1}, {7000, COIN, 1500},
        {10000, HONE, 1}, {12500, SILVER, 500}, {15000, GOLD, 5}, {20000, RARE, 1}, {25000, SILVER, 500},
        {30000, COIN, 5000}, {50000, SILVER, 1000}, {70000, RARE, 1}, {100000, COIN, 5000},
        {125000, SILVER, 2000}, {150000, COIN, 5000}, {200000, GOLD, 10}, {250000, SILVER, 2000},
        {300000, GOLD, 15}, {500000, RARE, 1}, {700000, SILVER, 2500}, {850000, HONE, 1},
        {1000000, SILVER, 2500}, {1200000, COIN, 10000}, {1500000, SILVER, 2500}, {1750000, RARE, 1},
        {2000000, GOLD, 15}, {2250000, SILVER, 3000}, {2500000, SILVER, 4000}, {2750000, SILVER, 5000},
        {3000000, GOLD, 15}, {3250000, RARE, 1}, {3500000, SILVER, 5000}, {3750000, GOLD, 15},
        {4000000, GOLD, 15}, {4500000, GOLD, 15}, {5000000, GOLD, 1}});
    QUEST_SALE_1_List = Build(QUEST_SALE_1, {{1, G::Decolation1, 1}});
    QUEST_SALE_2_List = Build(QUEST_SALE_2, {{1, G::Decolation2, 1}});
    QUEST_SALE_3_List = Build(QUEST_SALE_3, {{1, G::Decolation3, 1}});
    QUEST_SALE_4_List = Build(QUEST_SALE_4, {{1, G::Decolation4, 1}});
    QUEST_SALE_5_List = Build(QUEST_SALE_5, {{1, G::Decolation5, 1}});

    QUEST_List = {QUEST_AQUARIUM_List, QUEST_RANKUP_S_List, QUEST_SHIP_TOTAL_List,
                  QUEST_SALE_TOTAL_List, QUEST_SALE_1_List, QUEST_SALE_2_List,
                  QUEST_SALE_3_List, QUEST_SALE_4_List, QUEST_SALE_5_List};
}
