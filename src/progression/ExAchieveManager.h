#pragma once
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "progression/AchieveTiers.h"

class FishAchieve;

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

    // ---- scene references
    Platform::Ref<Platform::GameObject> fishAchieve;  // the row template
    std::vector<std::string> giftSpriteList;         // by gift type 0 to 14
    Platform::Ref<Platform::GameObject> achieveGetDialog;
    Platform::Ref<Platform::Label> achieveGetTitleUILabel, achieveGetNumUILabel;
    Platform::Ref<Platform::Sprite> achieveGetItemUISprite;
    std::vector<Platform::Ref<Platform::GameObject>> otherDialogList;
    std::vector<Platform::Ref<FishAchieve>> fishAchieveAllList;
    std::vector<std::string> fishAchieveNowList, fishAchieveClearList;  // titles of the last build
    Platform::Ref<Platform::ScrollView> scrollView;

    void OnEnabled() override { GenerateAchieveItem(); }

    // Judges one aquarium quest on the registered manager: clears at most one tier; true when it
    // did. Nothing without a registered manager or while a tutorial runs.
    static bool GetAchieveJudge(int achieveType, int subType);
    static std::string NumString(int num, int type, int subType);
    // The progress count; -1 for a type outside the quests.
    static int NowNum(int type);
    static std::string GiftNameJp(GiftType type);
    static const std::vector<std::string>& DefaultGiftSprites();
    void GenerateAchieveItem();
};
