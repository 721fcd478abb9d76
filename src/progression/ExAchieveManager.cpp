/*
 * Runs the aquarium achievements: the tier tables, the progress counts, the payout of a cleared
 * tier and the rows of the list panel. Initialize has to run first, since judging and row building
 * both look tiers up in the static QUEST_List. GetAchieveJudge compares the saved count of cleared
 * tiers with NowNum, saves the new count together with the gift from Grant, then fills the gift
 * dialog of the registered manager. GenerateAchieveItem reads the same UserSave::ExAchieveList
 * rows and tables to show open and cleared tiers.
 */
#include "progression/ExAchieveManager.h"

#include <algorithm>
#include <iterator>

#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "pond/DavoRevoManager.h"
#include "progression/AchieveJudgement.h"
#include "progression/FishAchieve.h"
#include "progression/TutorialAquarium.h"
#include "ui/LocalizeData.h"

namespace {

using G = ExAchieveManager::GiftType;
using DachList = ExAchieveManager::DachList;

constexpr auto Build = &BuildAchieveTiers<G>;

} // namespace

// Assigns whole lists, so a second call replaces the tables instead of adding to them. Before the
// first call QUEST_List is empty, and both judging and the panel find no quest.
void ExAchieveManager::Initialize() {
    constexpr G COIN = G::COIN, CHOU = G::MEDICINE_CHOU, HONE = G::MEDICINE_HONE, RARE = G::MEDICINE_RAREFEVER,
                HIGH = G::MEDICINE_HIGH_QUALITY, SILVER = G::SilverFish, GOLD = G::GoldenFish;

    // Saved is_clear values are used as indexes into these lists, so their order is tied to the
    // save data: with 1 saved here, the next tier is {10, SILVER, 20}. Inserting or removing a
    // tier in the middle shifts what existing saves point at.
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
    // The targets here are coins earned, not a number of fish; the progress comes from int01 of
    // the user record.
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

    // The lists are copied in, so a later change to a single list does not reach QUEST_List, which
    // is the one that judging and the panel read. The order has to match the QUEST_ constants 0 to
    // 8.
    QUEST_List = {QUEST_AQUARIUM_List, QUEST_RANKUP_S_List, QUEST_SHIP_TOTAL_List,
                  QUEST_SALE_TOTAL_List, QUEST_SALE_1_List, QUEST_SALE_2_List,
                  QUEST_SALE_3_List, QUEST_SALE_4_List, QUEST_SALE_5_List};
}

namespace {

// Adds up one counter over both picture lists; the member pointers pick the column in each. The
// sum is a long long because many int counters together could overflow an int before NowNum passes
// the total to SaturatedAdd.
long long SumPictures(int Tbl_New_Fish_Picture::*normal, int Tbl_Ex_New_Fish_Picture::*ex) {
    long long sum = 0;
    for (const auto& r : UserSave::UserNewFishPictureList) sum += r.*normal;
    for (const auto& r : UserSave::ExNewFishPictureList) sum += r.*ex;
    return sum;
}

// Adds the gift to the player's counts but does not save those counts itself, so it belongs inside
// the save step of GetAchieveJudge, where SaveUserAll follows it.
void Grant(G type, int n) {
    using AchieveJudgement::SaturatedAdd;
    Tbl_New_User_2* c = UserSave::NewUser2List.empty() ? nullptr : &UserSave::NewUser2List[0];
    auto currency = [&](int Tbl_New_User_2::*field) {
        if (c) c->*field = SaturatedAdd(c->*field, n);
        else Debug::LogError("ExAchieveManager: no currency record for the gift");
    };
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
        case G::SHEEP: break;
        case G::MEDICINE_RAREFEVER: currency(&Tbl_New_User_2::rare_fever_growth_have); break;
        case G::MEDICINE_HIGH_QUALITY: currency(&Tbl_New_User_2::high_quality_growth_have); break;
        case G::SilverFish: currency(&Tbl_New_User_2::status_asset2); break;
        case G::GoldenFish: currency(&Tbl_New_User_2::status_asset1); break;
        case G::Decolation1:
        case G::Decolation2:
        case G::Decolation3:
        case G::Decolation4:
        case G::Decolation5:
            // The second argument follows from the enum: Decolation1 is 10 and gives 3000,
            // Decolation5 is 14 and gives 3004, so the five values must stay consecutive. The
            // amount n is not used here; the tables list 1 for each of these gifts.
            UserSave::BuyItems(30, 3000 + static_cast<int>(type) - 10);
            UserSave::LoadItems();
            break;
    }
}

bool AnyActive(const std::vector<Platform::Ref<Platform::GameObject>>& list) {
    for (const auto& o : list)
        if (o && o->ActiveSelf()) return true;
    return false;
}

} // namespace

// The table is indexed by the enum value, so its order must follow GiftType, with an empty entry
// holding the place of SHEEP. A negative value becomes a huge size_t in the cast and gets the
// empty string like any other value out of range.
std::string ExAchieveManager::GiftNameJp(GiftType type) {
    static const char* const names[] = {"コイン",           "即成長剤",         "超成長剤",        "フィーバー成長剤",
                                        "骨",               "",                 "レアフィーバー剤", "高品質成長剤",
                                        "銀の魚",           "金の魚",           "EXデコレーション1", "EXデコレーション2",
                                        "EXデコレーション3", "EXデコレーション4", "EXデコレーション5"};
    const auto i = static_cast<size_t>(type);
    return i < std::size(names) ? names[i] : "";
}

const std::vector<std::string>& ExAchieveManager::DefaultGiftSprites() {
    static const std::vector<std::string> sprites = {
        "coin",          "gift_haste",    "gift_super",    "gift_fever",    "gift_bone",
        "gift_none",     "gift_rarefever", "gift_quality", "aquarium_icon_silver_fish", "aquarium_icon_golden_fish",
        "gift_exdeco_1", "gift_exdeco_2", "gift_exdeco_3", "gift_exdeco_4", "gift_exdeco_5"};
    return sprites;
}

int ExAchieveManager::NowNum(int type) {
    using AchieveJudgement::SaturatedAdd;
    switch (type) {
        case QUEST_AQUARIUM: return SaturatedAdd(0, SumPictures(&Tbl_New_Fish_Picture::int03, &Tbl_Ex_New_Fish_Picture::int03));
        case QUEST_RANKUP_S: return SaturatedAdd(0, SumPictures(&Tbl_New_Fish_Picture::int01, &Tbl_Ex_New_Fish_Picture::int01));
        case QUEST_SHIP_TOTAL:
            return SaturatedAdd(0, SumPictures(&Tbl_New_Fish_Picture::sell_count, &Tbl_Ex_New_Fish_Picture::sell_count));
        case QUEST_SALE_TOTAL: return UserSave::NewUser2List.empty() ? 0 : UserSave::NewUser2List[0].int01;
        case QUEST_SALE_1:
        case QUEST_SALE_2:
        case QUEST_SALE_3:
        case QUEST_SALE_4:
        case QUEST_SALE_5: {
            // The sale quests find their kind by its position in the picture list, not by an id:
            // type 5 takes SaleKindPositions[1], which is row 42. The rows must therefore keep
            // their order, and a list too short for the position counts as 0.
            const auto pos = static_cast<size_t>(SaleKindPositions[type - QUEST_SALE_1]);
            const auto& rows = UserSave::UserNewFishPictureList;
            return pos < rows.size() ? rows[pos].int02 : 0;
        }
        default: return -1;
    }
}

// Japanese is used when LanguageType is 1, English otherwise. The case numbers are the QUEST_
// constants, so both must change together. The English texts carry their own line breaks, and
// FishAchieve::Initialize does not wrap a title that already has one.
std::string ExAchieveManager::NumString(int num, int type, int /*subType*/) {
    const bool jp = LocalizeData::LanguageType == 1;
    const std::string n = std::to_string(num);
    const std::string stand = " \n at the vendor's stand.";
    switch (type) {
        case 0: return jp ? "ダボレボを" + n + "匹水槽に入れよう！" : "Transfer " + n + " davorevo \n to the tank.";
        case 1: return jp ? "ダボレボを" + n + "匹ランクSにしよう！" : "Make " + n + " davorevo \n into S-rank.";
        case 2: return jp ? "ダボレボを" + n + "匹出荷しよう！" : "Ship " + n + " davorevo \n to the market.";
        case 3: return jp ? "出荷で累計" + n + "コイン手に入れよう！" : "Earn " + n + " COIN" + stand;
        case 4: return jp ? "あわだぼれぼを" + n + "匹屋台で売却しよう！" : "Sell Bubble " + n + stand;
        case 5: return jp ? "冬だぼれぼを" + n + "匹屋台で売却しよう！" : "Sell Winter friendly " + n + stand;
        case 6: return jp ? "提灯だぼれぼを" + n + "匹屋台で売却しよう！" : "Sell Lantern " + n + stand;
        case 7: return jp ? "ドラゴンだぼれぼを" + n + "匹屋台で売却しよう！" : "Sell Dragon " + n + stand;
        case 8: return jp ? "トリケラだぼれぼを" + n + "匹屋台で売却しよう！" : "Sell Triceratofish " + n + stand;
        default: return "";
    }
}

// Picks the tier that is due, saves the count and the gift in one step, and only then shows and
// logs the result. The count rises by one per call, so progress that has passed two targets needs
// two calls.
bool ExAchieveManager::GetAchieveJudge(int achieveType, int /*subType*/) {
    ExAchieveManager* self = instance.Get();
    if (!self || DavoRevoManager::TutorialFlg || TutorialAquarium::TutorialAruariumFlg) return false;
    if (achieveType < 0 || achieveType >= static_cast<int>(QUEST_List.size())) {
        Debug::LogWarning("ExAchieveManager: no quest " + std::to_string(achieveType));
        return false;
    }
    // A quest with no saved row counts as having 0 tiers cleared; if a type had several rows, the
    // last would win.
    int cleared = 0;
    for (const Tbl_Ex_Achieve& r : UserSave::ExAchieveList)
        if (r.type_id == achieveType) cleared = r.is_clear;
    const DachList& list = QUEST_List[static_cast<size_t>(achieveType)];
    const Dach* tier = AchieveJudgement::TierToClear(list, cleared, NowNum(achieveType));
    if (!tier) return false;
    const Dach t = *tier;
    // The raised count and the gift go through one call, so they are handled together. When it
    // reports false, neither dialog nor history follows.
    const bool saved = AchieveJudgement::SaveTierWithGift("ExAchieveManager", [&] {
        UserSave::SaveExAchieve(achieveType, cleared + 1);
        // Keeps the loaded rows in step with the saved count, since the next judgement and the
        // panel read them from memory.
        for (auto& r : UserSave::ExAchieveList)
            if (r.type_id == achieveType) r.is_clear = cleared + 1;
        Grant(t.giftType, t.giftNum);
        UserSave::SaveUserAll();
    });
    if (!saved) return false;
    UserSave::LoadExAchieve();

    const auto g = static_cast<size_t>(t.giftType);
    if (Platform::Label* l = self->achieveGetTitleUILabel.Get()) l->text = NumString(t.times, t.achieveType, 0);
    if (Platform::Sprite* s = self->achieveGetItemUISprite.Get())
        s->spriteName = g < self->giftSpriteList.size() ? self->giftSpriteList[g] : std::string();
    if (Platform::Label* l = self->achieveGetNumUILabel.Get()) l->text = "x" + std::to_string(t.giftNum);
    // The gift is already saved at this point, so another open dialog only keeps the popup from
    // showing; it does not hold back the gift.
    if (Platform::GameObject* d = self->achieveGetDialog.Get()) d->SetActive(!AnyActive(self->otherDialogList));

    if (!DavoRevoManager::DebugMode) {
        Morva::WebService::CommonHistory h;
        h.type = 17;
        h.string01 = Utility::GenerateId.Get();
        h.string02 = GiftNameJp(t.giftType);
        h.int01 = achieveType;
        // This is the count before the clear, so the first tier of a quest is logged as 0.
        h.int02 = cleared;
        h.int03 = t.times;
        h.int04 = static_cast<int>(t.giftType);
        h.int05 = t.giftNum;
        h.int06 = 1;
        h.int30 = Utility::VersionCode();
        Morva::WebService::Service::InsertCommonHistory(h);
    }
    return true;
}

// Each saved row gives at most two panel rows, the open tier and the latest cleared one. With
// is_clear 1 and a progress of 7, the aquarium quest shows 7 of 10 with 20 silver fish, and a
// cleared row of 5 of 5 with its single gift. Open rows are placed before the cleared ones.
void ExAchieveManager::GenerateAchieveItem() {
    std::vector<AchieveJudgement::Row> now, clear;
    fishAchieveNowList.clear();
    fishAchieveClearList.clear();
    const auto sprite = [&](GiftType g) {
        const auto i = static_cast<size_t>(g);
        return i < giftSpriteList.size() ? giftSpriteList[i] : std::string();
    };
    for (const Tbl_Ex_Achieve& row : UserSave::ExAchieveList) {
        if (row.type_id < 0 || row.type_id >= static_cast<int>(QUEST_List.size())) continue;
        const DachList& list = QUEST_List[static_cast<size_t>(row.type_id)];
        const int size = static_cast<int>(list.size());
        const int c = row.is_clear;
        // An empty list has to be left here: with c above 0, the index further down would be
        // min(c, 0) - 1 = -1.
        if (size == 0) continue;
        if (c >= 0 && c < size) {
            const Dach& d = list[static_cast<size_t>(c)];
            const int p = NowNum(row.type_id);
            // A tier whose target is reached but not yet judged gets no open row; it appears as
            // cleared once GetAchieveJudge has raised is_clear.
            if (p < d.times) {
                now.push_back({NumString(d.times, d.achieveType, 0), std::max(0, p), d.times, sprite(d.giftType),
                               d.giftNum, false, static_cast<int>(d.giftType) > 9});
                fishAchieveNowList.push_back(now.back().title);
            }
        }
        // The min keeps a saved count larger than the list on its last tier: 40 saved against the
        // 36 aquarium tiers gives index 35.
        if (c > 0) {
            const Dach& d = list[static_cast<size_t>(std::min(c, size) - 1)];
            clear.push_back({NumString(d.times, d.achieveType, 0), d.times, d.times, sprite(d.giftType), d.giftNum,
                             true, static_cast<int>(d.giftType) > 9});
            fishAchieveClearList.push_back(clear.back().title);
        }
    }
    now.insert(now.end(), clear.begin(), clear.end());
    AchieveJudgement::BuildRows(fishAchieve.Get(), fishAchieveAllList, now);
    if (Platform::ScrollView* v = scrollView.Get()) v->ResetPosition();
}
