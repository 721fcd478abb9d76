/*
 * Turns play counts into rewards through fixed tables of targets. Initialize fills QUEST_List and
 * has to run first, because until then TierList finds nothing and a judgement ends with false.
 * GetAchieveJudge compares a quest's count with its number of cleared tiers, saves the next tier
 * together with its gift and then fills the reward dialog. GenerateAchieveItem reads the same
 * tables and the same UserSave::UserAchieveList to build the panel's rows. What links them is
 * is_clear: it counts the cleared tiers of a quest and is therefore also the index of the next
 * one.
 */
#include "progression/FishAchieveManager.h"

#include <algorithm>

#include "data/UserSave.h"
#include "framework/Debug.h"
#include "pond/DavoRevoManager.h"
#include "progression/AchieveJudgement.h"
#include "progression/FishAchieve.h"
#include "ui/LocalizeData.h"

namespace {

using G = FishAchieveManager::GiftType;
using DachList = FishAchieveManager::DachList;

// Fixes the template argument once, so each table below can be passed as a plain braced list.
constexpr auto Build = &BuildAchieveTiers<G>;

// After an account transfer the counter is set to the target of the first uncleared tier, so
// the next event clears it. A completed quest keeps its stored count (lowering it would pay the
// last tier again) and its counter becomes the last target.
void RestoreCounter(const Tbl_User_Achieve& row, const DachList& list, const PrefInt& counter) {
    // With no cleared tier the counter stays as it is. An empty list has to leave here too, since
    // size() - 1 would wrap around to a huge index.
    if (row.is_clear == 0 || list.empty()) return;
    // With 3 tiers cleared in QUEST_WOLF_REPULSE_List, i is 3 and the counter becomes 80. With all
    // 16 cleared, i is held at 15 and the counter becomes 50000.
    const size_t i = std::min(static_cast<size_t>(std::max(row.is_clear, 0)), list.size() - 1);
    counter.Set(list[i].times);
}

} // namespace

// The tables come first because RestoreCounter takes its targets from QUEST_List. A repeated call
// replaces the vectors, so a pointer obtained from TierList must not be kept across it.
void FishAchieveManager::Initialize() {
    constexpr G COIN = G::COIN, SOKU = G::MEDICINE_SOKU, CHOU = G::MEDICINE_CHOU, FEVER = G::MEDICINE_FEVER,
                HONE = G::MEDICINE_HONE, DIA = G::Diamond;

    // An entry is target, gift and amount, with targets rising down the list. Progress is stored
    // as a number of cleared tiers, so 3 means that {100, HONE, 1} is next. Inserting or removing
    // an entry in the middle would shift the place of players who are already past it; adding at
    // the end does not.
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
    // NowNum measures this quest by the wool record with _id 1 alone. QUEST_WOOL_SHEAR_ALL_List is
    // measured by the sum over the records, which includes that one.
    QUEST_WOOL_SHEAR_List = Build(QUEST_WOOL_SHEAR, {
        {15, DIA, 1}, {30, COIN, 30}, {50, DIA, 1}, {100, COIN, 60}, {300, DIA, 3}, {600, COIN, 80},
        {1000, DIA, 3}, {1500, COIN, 100}, {2000, SOKU, 1}, {2500, DIA, 3}, {3000, DIA, 3}, {3500, SOKU, 1},
        {4000, CHOU, 1}, {5000, DIA, 5}, {6000, DIA, 5}, {7000, SOKU, 1}, {8000, CHOU, 1}, {9000, DIA, 5},
        {10000, DIA, 5}, {12000, DIA, 8}, {14000, DIA, 8}, {16000, FEVER, 1}, {18000, DIA, 8},
        {20000, DIA, 8}, {22000, CHOU, 1}, {24000, DIA, 8}, {26000, HONE, 1}, {28000, DIA, 8},
        {30000, CHOU, 1}, {32000, DIA, 8}});
    // NowNum gives 0 for this quest, below its first target of 5. The list is still needed as a
    // place holder at index 3, which keeps the later quests at their positions.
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
    // Each item quest has one tier with target 1, matching the fixed count of 1 that
    // GetAchieveJudge uses for it. Lists of the same quest type are told apart by sub-type.
    QUEST_ITEM_USE1_List = Build(QUEST_ITEM_USE, {{1, DIA, 3}});
    QUEST_ITEM_USE2_List = Build(QUEST_ITEM_USE, {{1, DIA, 5}});
    QUEST_ITEM_USE3_List = Build(QUEST_ITEM_USE, {{1, DIA, 8}});
    QUEST_ITEM_BUY1_List = Build(QUEST_ITEM_BUY, {{1, DIA, 3}});
    QUEST_ITEM_BUY2_List = Build(QUEST_ITEM_BUY, {{1, DIA, 3}});
    QUEST_ITEM_BUY3_List = Build(QUEST_ITEM_BUY, {{1, DIA, 3}});

    // The lists are copied, so a later change to a named list does not reach TierList, which reads
    // QUEST_List. Types 0 to 5 are used directly as an index and must stay at the position equal
    // to their value.
    QUEST_List = {QUEST_DOG_NADE_List,   QUEST_WOLF_REPULSE_List, QUEST_WOOL_SHEAR_List,
                  QUEST_WOOL_KEEP_List,  QUEST_WOOL_SHEAR_ALL_List, QUEST_DOG_ESA_List,
                  QUEST_ITEM_USE1_List,  QUEST_ITEM_USE2_List,  QUEST_ITEM_USE3_List,
                  QUEST_ITEM_BUY1_List,  QUEST_ITEM_BUY2_List,  QUEST_ITEM_BUY3_List};

    // The restore must happen once only: repeating it would throw away counts made since.
    // UserAchieveList has to be loaded by this point, as its rows supply the cleared tiers.
    if (TakeOverAchieve.Get() != 1) return;
    for (const Tbl_User_Achieve& row : UserSave::UserAchieveList) {
        if (row.type_id == QUEST_WOLF_REPULSE) RestoreCounter(row, QUEST_List[QUEST_WOLF_REPULSE], AchieveRepulse);
        else if (row.type_id == QUEST_DOG_ESA) RestoreCounter(row, QUEST_List[QUEST_DOG_ESA], AchieveDogFood);
    }
    TakeOverAchieve.Set(2);
}

// A value outside the enum, possible through a cast, matches no case and gets the empty string at
// the end.
std::string FishAchieveManager::GiftNameJp(GiftType type) {
    switch (type) {
        case GiftType::COIN: return "コイン";
        case GiftType::MEDICINE_SOKU: return "即成長剤";
        case GiftType::MEDICINE_CHOU: return "超成長剤";
        case GiftType::MEDICINE_FEVER: return "フィーバー成長剤";
        case GiftType::MEDICINE_HONE: return "骨";
        case GiftType::SHEEP: return "";
        case GiftType::Diamond: return "虹の雫";
    }
    return "";
}

// The position in the list must equal the GiftType value: Diamond is 6 and gives "gift_drop". The
// vector is static, so the returned reference stays valid.
const std::vector<std::string>& FishAchieveManager::DefaultGiftSprites() {
    static const std::vector<std::string> sprites = {"coin",      "gift_haste", "gift_super", "gift_fever",
                                                     "gift_bone", "gift_none",  "gift_drop"};
    return sprites;
}

// The type and sub-type must fit together: 6/2 gives index 7 and 7/4 gives index 9, while a mixed
// pair such as 6/4 leaves the index at -1.
const FishAchieveManager::DachList* FishAchieveManager::TierList(int achieveType, int subType) {
    int index = -1;
    if (achieveType >= QUEST_DOG_NADE && achieveType <= QUEST_DOG_ESA && subType == 0) index = achieveType;
    else if (achieveType == QUEST_ITEM_USE && subType >= 1 && subType <= 3) index = subType + 5;
    else if (achieveType == QUEST_ITEM_BUY && subType >= 4 && subType <= 6) index = subType + 5;
    // The size check also catches a call made before Initialize, when QUEST_List is still empty.
    if (index < 0 || index >= static_cast<int>(QUEST_List.size())) {
        Debug::LogWarning("FishAchieveManager: no quest " + std::to_string(achieveType) + "/" +
                          std::to_string(subType));
        return nullptr;
    }
    return &QUEST_List[static_cast<size_t>(index)];
}

int FishAchieveManager::NowNum(int type) {
    const auto& wool = UserSave::UserWoolList;
    switch (type) {
        case QUEST_DOG_NADE: return UserSave::DogStroke;
        case QUEST_WOLF_REPULSE: return AchieveRepulse.Get();
        case QUEST_WOOL_SHEAR:
            for (const auto& w : wool)
                if (w._id == 1) return w.sheard_count;
            // Without a record with _id 1 the count is 0.
            return 0;
        case QUEST_WOOL_SHEAR_ALL: {
            // The sum is kept in 64 bits because the total of many records can exceed an int;
            // SaturatedAdd brings it back to the return type.
            long long sum = 0;
            for (const auto& w : wool) sum += w.sheard_count;
            return AchieveJudgement::SaturatedAdd(0, sum);
        }
        case QUEST_DOG_ESA: return AchieveDogFood.Get();
        // The item quests have no running count, so an uncleared one is listed as 0 of 1.
        default: return 0;
    }
}

// Language type 1 selects Japanese, other values English. subType matters for types 6 and 7 only,
// and a pair without a text gives an empty title.
std::string FishAchieveManager::NumString(int num, int type, int subType) {
    const bool jp = LocalizeData::LanguageType == 1;
    const std::string n = std::to_string(num);
    switch (type) {
        case 0: return jp ? "番犬を" + n + "回なでよう！" : "Pet the guard dog " + n + " times!";
        case 1: return jp ? "ノラネコを" + n + "回追い払おう！" : "Shoo away the stray cat " + n + " times!";
        case 2: return jp ? "赤だぼれぼを" + n + "匹すくおう！" : "Scoop up " + n + " Red!";
        case 3: return UserSave::DogName + " " + n + " ";
        case 4: return jp ? "ダボレボを" + n + "匹すくおう！" : "Scoop up " + n + " davorevo!";
        case 5: return jp ? "番犬に" + n + "回餌をあげよう！" : "Feed the guard dog " + n + " times!";
        case 6:
            switch (subType) {
                case 1: return jp ? "即成長剤を" + n + "回使ってみよう！" : "Try using the instant\ngrowth agent " + n + " times!";
                case 2: return jp ? "超成長剤を" + n + "回使ってみよう！" : "Try using the super\ngrowth agent " + n + " times!";
                case 3:
                    return jp ? "フィーバー成長剤を" + n + "回使ってみよう！"
                              : "Try using the fever\ngrowth agent " + n + " times!";
                default: return "";
            }
        case 7:
            // These titles name the item and leave num out, since the target is a single purchase.
            switch (subType) {
                case 4: return jp ? "犬小屋を買ってみよう！" : "Try guying a dog house!";
                case 5: return jp ? "浄水器を買ってみよう！" : "Try buying a water purifier!";
                case 6: return jp ? "ポンプを買ってみよう！" : "Try buying a pump!";
                default: return "";
            }
        default: return "";
    }
}

namespace {

// Adds the gift to the user data without saving it. GetAchieveJudge calls SaveUserAll right
// afterwards, in the same block.
void Grant(FishAchieveManager::GiftType type, int n) {
    using AchieveJudgement::SaturatedAdd;
    switch (type) {
        case G::COIN: UserSave::StatusCoin = SaturatedAdd(UserSave::StatusCoin, n); break;
        case G::MEDICINE_SOKU:
            UserSave::StatusConsumeItemHasteGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemHasteGrowthHave, n);
            break;
        case G::MEDICINE_CHOU:
            UserSave::StatusConsumeItemSuperGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemSuperGrowthHave, n);
            break;
        case G::MEDICINE_FEVER:
            UserSave::StatusConsumeItemFeverGrowthHave = SaturatedAdd(UserSave::StatusConsumeItemFeverGrowthHave, n);
            break;
        case G::MEDICINE_HONE:
            UserSave::StatusConsumeItemDogsBoneHave = SaturatedAdd(UserSave::StatusConsumeItemDogsBoneHave, n);
            break;
        // This type has no stock to raise, and none of the tables above awards it.
        case G::SHEEP: break;
        case G::Diamond:
            // The drops are counted in int02 of the first record, so the list is checked before it
            // is indexed.
            if (UserSave::NewUser2List.empty()) Debug::LogError("FishAchieveManager: no currency record for the drops");
            else UserSave::NewUser2List[0].int02 = SaturatedAdd(UserSave::NewUser2List[0].int02, n);
            break;
    }
}

bool AnyActive(const std::vector<Platform::Ref<Platform::GameObject>>& list) {
    for (const auto& o : list)
        if (o && o->ActiveSelf()) return true;
    return false;
}

} // namespace

// Finds the tier, saves it, and only then touches the dialog and the gift history, so a failed
// save shows nothing. A count that has passed several targets needs one call for each tier.
bool FishAchieveManager::GetAchieveJudge(int achieveType, int subType) {
    if (DavoRevoManager::TutorialFlg) return false;
    const DachList* list = TierList(achieveType, subType);
    if (!list) return false;
    // Rows of item quests share a type and are told apart by _id: sub-types 1 to 6 belong to ids 7
    // to 12.
    const auto matches = [&](const Tbl_User_Achieve& r) {
        return r.type_id == achieveType && (subType == 0 || r._id == subType + 6);
    };
    // Without a matching row the quest is judged from its first tier. If several rows match, the
    // last one decides.
    int cleared = 0;
    for (const Tbl_User_Achieve& r : UserSave::UserAchieveList)
        if (matches(r)) cleared = r.is_clear;
    // For an item quest the call itself stands for the event, so the count is taken as 1.
    const int count = subType != 0 ? 1 : NowNum(achieveType);
    const Dach* tier = AchieveJudgement::TierToClear(*list, cleared, count);
    if (!tier) return false;
    const Dach t = *tier;
    const int next = cleared + 1;

    // Tier number, gift and user save belong together in this block. A tier stored without its
    // gift would not pay it later, and a gift stored without its tier could be earned again.
    const bool saved = AchieveJudgement::SaveTierWithGift("FishAchieveManager", [&] {
        if (subType == 0) {
            UserSave::SaveAchieve(achieveType, next);
            for (auto& r : UserSave::UserAchieveList)
                if (r.type_id == achieveType) r.is_clear = next;
        } else {
            UserSave::SaveAchieve2(achieveType, next, subType);
            // Only a row still at 0 moves on, so a cleared item quest keeps its value.
            for (auto& r : UserSave::UserAchieveList)
                if (matches(r) && r.is_clear == 0) r.is_clear = next;
        }
        Grant(t.giftType, t.giftNum);
        UserSave::SaveUserAll();
    });
    if (!saved) return false;
    UserSave::LoadAchieve();

    // A sprite list too short for the gift type gives an empty name instead of a read past the
    // end.
    const auto giftIndex = static_cast<size_t>(t.giftType);
    const std::string sprite = giftIndex < giftSpriteList.size() ? giftSpriteList[giftIndex] : std::string();
    if (Platform::Label* l = achieveGetTitleUILabel.Get()) l->text = NumString(t.times, t.achieveType, subType);
    if (Platform::Sprite* s = achieveGetItemUISprite.Get()) s->spriteName = sprite;
    if (Platform::Label* l = achieveGetNumUILabel.Get()) l->text = "x" + std::to_string(t.giftNum);
    DavoRevoManager* pond = davoRevoManager.Get();
    const bool newKindShowing = pond && pond->newFishGetEffect && pond->newFishGetEffect->ActiveSelf();
    // While newFishGetEffect is active the dialog is left as it is. Otherwise it opens only if
    // nothing in otherDialogList is active, and is switched off if something is. The gift is
    // already saved in either case.
    if (!newKindShowing)
        if (Platform::GameObject* d = achieveGetDialog.Get()) d->SetActive(!AnyActive(otherDialogList));

    AchieveJudgement::SendGiftHistory(GiftNameJp(t.giftType), static_cast<int>(t.giftType), t.giftNum, 0);
    return true;
}

// A quest can give two rows. With 2 tiers cleared and a count of 40, QUEST_WOOL_SHEAR is listed as
// 40 of 50 and, among the cleared ones, with its target of 30.
void FishAchieveManager::GenerateAchieveItem() {
    std::vector<AchieveJudgement::Row> now, clear;
    fishAchieveNowList.clear();
    fishAchieveClearList.clear();
    int s = 1;
    for (const Tbl_User_Achieve& row : UserSave::UserAchieveList) {
        const int t = row.type_id;
        const bool item = t == QUEST_ITEM_USE || t == QUEST_ITEM_BUY;
        // The sub-type comes from the position among the item rows, not from _id as in
        // GetAchieveJudge. The rows must therefore be in id order, or a row would get the title
        // and tier of another item.
        const int sub = item ? s++ : 0;
        // Quest 3 is never shown.
        if (t == QUEST_WOOL_KEEP) continue;
        const DachList* list = TierList(t, sub);
        if (!list || list->empty()) continue;
        const int c = row.is_clear;
        const int size = static_cast<int>(list->size());
        const auto sprite = [&](GiftType g) {
            const auto i = static_cast<size_t>(g);
            return i < giftSpriteList.size() ? giftSpriteList[i] : std::string();
        };
        // When c equals the list size the quest is complete and has no row in progress.
        if (c >= 0 && c < size) {
            const Dach& d = (*list)[static_cast<size_t>(c)];
            const int p = NowNum(t);
            // A count already at its target waits for its judgement and is not listed.
            if (p < d.times) {
                now.push_back({NumString(d.times, d.achieveType, sub), std::min(p, d.times), d.times,
                               sprite(d.giftType), d.giftNum, false, false});
                fishAchieveNowList.push_back(now.back().title);
            }
        }
        if (c > 0) {
            // The last cleared tier is at c - 1. Limiting c to the size keeps the index valid if
            // more tiers are stored than the table holds.
            const Dach& d = (*list)[static_cast<size_t>(std::min(c, size) - 1)];
            clear.push_back({NumString(d.times, d.achieveType, sub), d.times, d.times, sprite(d.giftType), d.giftNum,
                             true, false});
            fishAchieveClearList.push_back(clear.back().title);
        }
    }
    // Appending the cleared rows last puts the quests in progress at the top of the panel.
    now.insert(now.end(), clear.begin(), clear.end());
    AchieveJudgement::BuildRows(fishAchieve.Get(), fishAchieveAllList, now);
    if (Platform::ScrollView* v = scrollView.Get()) v->ResetPosition();
}
