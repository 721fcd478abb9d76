#pragma once
#include <vector>

#include "platform/Object.h"
#include "progression/AchieveTiers.h"

// The aquarium achievements: nine quests, each a fixed list of tiers.
class ExAchieveManager : public Platform::Behaviour {
public:
    static constexpr int QUEST_AQUARIUM = 0;
    static constexpr int QUEST_RANKUP_S = 1;
    static constexpr int QUEST_SHIP_TOTAL = 2;
    static constexpr int QUEST_SALE_TOTAL = 3;
    static constexpr int QUEST_SALE_1 = 4;
    static constexpr int QUEST_SALE_2 = 5;
    static constexpr int QUEST_SALE_3 = 6;
    static constexpr int QUEST_SALE_4 = 7;
    static constexpr int QUEST_SALE_5 = 8;

    enum class GiftType : int {
        COIN = 0,
        MEDICINE_SOKU = 1,
        MEDICINE_CHOU = 2,
        MEDICINE_FEVER = 3,
        MEDICINE_HONE = 4,
        SHEEP = 5,
        MEDICINE_RAREFEVER = 6,
        MEDICINE_HIGH_QUALITY = 7,
        SilverFish = 8,
        GoldenFish = 9,
        Decolation1 = 10,
        Decolation2 = 11,
        Decolation3 = 12,
        Decolation4 = 13,
        Decolation5 = 14,
    };

    using Dach = AchieveTier<GiftType>;
    using DachList = std::vector<Dach>;

    // The registered manager of the current scene.
    static inline Platform::Ref<ExAchieveManager> instance;

    static inline DachList QUEST_AQUARIUM_List;
    static inline DachList QUEST_RANKUP_S_List;
    static inline DachList QUEST_SHIP_TOTAL_List;
    static inline DachList QUEST_SALE_TOTAL_List;
    static inline DachList QUEST_SALE_1_List;
    static inline DachList QUEST_SALE_2_List;
    static inline DachList QUEST_SALE_3_List;
    static inline DachList QUEST_SALE_4_List;
    static inline DachList QUEST_SALE_5_List;
    // The nine lists above; the index is the quest type.
    static inline std::vector<DachList> QUEST_List;

    // The normal picture-book positions of the kinds the five sale quests name.
    static constexpr int SaleKindPositions[5] = {16, 42, 28, 45, 56};

    static void Initialize();
    void InstanceSet() { instance = this; }
    // Judges one aquarium quest; the quests' judging is not built yet, so the callers' steps
    // stand here and change nothing.
    static void GetAchieveJudge(int /*type*/, int /*subType*/) {}
};
