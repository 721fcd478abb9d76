#pragma once
#include <string>
#include <vector>

#include "framework/PrefProperty.h"
#include "platform/Object.h"
#include "platform/ScrollView.h"
#include "platform/Widgets.h"
#include "progression/AchieveTiers.h"

class DavoRevoManager;
class FishAchieve;

// The pond achievements: twelve quests, each a fixed list of tiers.
class FishAchieveManager : public Platform::Behaviour {
public:
    // Quest types.
    static constexpr int QUEST_DOG_NADE = 0;
    static constexpr int QUEST_WOLF_REPULSE = 1;
    static constexpr int QUEST_WOOL_SHEAR = 2;
    static constexpr int QUEST_WOOL_KEEP = 3;
    static constexpr int QUEST_WOOL_SHEAR_ALL = 4;
    static constexpr int QUEST_DOG_ESA = 5;
    static constexpr int QUEST_ITEM_USE = 6;
    static constexpr int QUEST_ITEM_BUY = 7;

    enum class GiftType : int {
        COIN = 0,
        MEDICINE_SOKU = 1,
        MEDICINE_CHOU = 2,
        MEDICINE_FEVER = 3,
        MEDICINE_HONE = 4,
        SHEEP = 5,
        Diamond = 6,
    };

    using Dach = AchieveTier<GiftType>;
    using DachList = std::vector<Dach>;

    static inline DachList QUEST_DOG_NADE_List;
    static inline DachList QUEST_WOLF_REPULSE_List;
    static inline DachList QUEST_WOOL_SHEAR_List;
    static inline DachList QUEST_WOOL_KEEP_List;
    static inline DachList QUEST_WOOL_SHEAR_ALL_List;
    static inline DachList QUEST_DOG_ESA_List;
    static inline DachList QUEST_ITEM_USE1_List;
    static inline DachList QUEST_ITEM_USE2_List;
    static inline DachList QUEST_ITEM_USE3_List;
    static inline DachList QUEST_ITEM_BUY1_List;
    static inline DachList QUEST_ITEM_BUY2_List;
    static inline DachList QUEST_ITEM_BUY3_List;
    // The twelve lists above in that order; quest types 6 and 7 use index sub-type + 5.
    static inline std::vector<DachList> QUEST_List;

    static constexpr const char* AchieveRepulseSave = "AchieveRepulseSave";
    static constexpr const char* AchieveDogFoodSave = "AchieveDogFoodSave";
    static constexpr const char* TakeOverAchieveSave = "TakeOverAchieveSave";
    // Times the dog kept the cat away (quest 1).
    static inline const PrefInt AchieveRepulse{AchieveRepulseSave};
    // Times the dog ate (quest 5).
    static inline const PrefInt AchieveDogFood{AchieveDogFoodSave};
    // 1: rebuild the two counters above from the cleared tiers at the next Initialize, which stores 2.
    static inline const PrefInt TakeOverAchieve{TakeOverAchieveSave};

    // Rebuilds the tier lists; after an account transfer also the two counters.
    static void Initialize();

    // Gift names in the reward event (always Japanese) and the gift sprites, by gift type.
    static std::string GiftNameJp(GiftType type);
    static const std::vector<std::string>& DefaultGiftSprites();

    // ---- scene references
    Platform::Ref<DavoRevoManager> davoRevoManager;
    Platform::Ref<Platform::GameObject> fishAchieve;  // the row template
    std::vector<std::string> giftSpriteList;         // by gift type
    Platform::Ref<Platform::GameObject> achieveGetDialog;
    Platform::Ref<Platform::Label> achieveGetTitleUILabel, achieveGetNumUILabel;
    Platform::Ref<Platform::Sprite> achieveGetItemUISprite;
    std::vector<Platform::Ref<Platform::GameObject>> otherDialogList;
    std::vector<Platform::Ref<FishAchieve>> fishAchieveAllList;
    Platform::Ref<Platform::ScrollView> scrollView;  // back to the top at each build
    // Rows of the last build, in progress and cleared (the titles, for tests and the panel).
    std::vector<std::string> fishAchieveNowList, fishAchieveClearList;

    void OnEnabled() override { GenerateAchieveItem(); }

    // Judges one quest: subType 0 for quest types 0 to 5, 1 to 6 for types 6 and 7. Clears at
    // most one tier; true when it did.
    bool GetAchieveJudge(int achieveType, int subType);
    // The title of a tier in the current language.
    static std::string NumString(int num, int type, int subType);
    // The progress count of a quest type.
    static int NowNum(int type);
    // Rebuilds the rows: the current tier of each quest still in progress, then the last
    // cleared tier of each.
    void GenerateAchieveItem();

    // The tier list of a quest, or null for a type or sub-type outside the tables (logged).
    static const DachList* TierList(int achieveType, int subType);
};
