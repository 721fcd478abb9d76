// The six consumable items, their stock labels and the two fevers.
#include <string>

#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Clock.h"
#include "pond/DavoRevoManager.h"
#include "shell/AudioManager.h"

using namespace Platform;

namespace {

// A reference that no longer resolves is passed over, so callers need no null check for scene
// parts that may be absent.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

// The off step is needed for an effect still active from the use before; switching on what is
// already on would not start it again.
void Restart(const Ref<GameObject>& o) {
    if (GameObject* g = o.Get()) {
        g->SetActive(false);
        g->SetActive(true);
    }
}

// Asks for the state in the hierarchy, so an object switched on under a hidden parent counts as
// not showing.
bool Showing(const Ref<GameObject>& o) {
    GameObject* g = o.Get();
    return g && g->ActiveInHierarchy();
}

// What a use may change, taken before it so a use that cannot be saved is taken back whole.
struct ItemUndo {
    struct FishState {
        // Kept as a reference and resolved again in Restore, so a fish destroyed in between is
        // skipped.
        Ref<Fish> fish;
        int kind, growth, special;
        float rest, max, egg;
        Vector3 position;
        bool shown;
    };
    int haste, super, fever, bone, rare, high;
    float feverTime, rareTime, boneTime, dogLove;
    std::vector<FishState> fish;

    explicit ItemUndo(const std::vector<Ref<Fish>>& list) {
        haste = UserSave::StatusConsumeItemHasteGrowthHave;
        super = UserSave::StatusConsumeItemSuperGrowthHave;
        fever = UserSave::StatusConsumeItemFeverGrowthHave;
        bone = UserSave::StatusConsumeItemDogsBoneHave;
        // The last two stocks live in the currency record, which may not be loaded. The 0 taken
        // then is never written back, as Restore tests the list again.
        const Tbl_New_User_2* c = UserSave::NewUser2List.empty() ? nullptr : &UserSave::NewUser2List[0];
        rare = c ? c->rare_fever_growth_have : 0;
        high = c ? c->high_quality_growth_have : 0;
        feverTime = UserSave::StatusConsumeItemFeverGrowthTime;
        rareTime = UserSave::StatusConsumeItemRareFeverGrowthTime;
        boneTime = UserSave::StatusConsumeItemDogsBoneTime;
        dogLove = UserSave::DogLove;
        for (const Ref<Fish>& r : list)
            if (Fish* f = r.Get())
                fish.push_back({r, f->kindNumber, f->fishGrowth, f->special, f->growthRestTime, f->growthMaxTime,
                                f->eggTimer, f->transform().localPosition, f->gameObject()->ActiveSelf()});
    }
    // Puts the values back in memory and writes no save itself. Stocks and timers go back as plain
    // values; a fish has to be initialized again because its kind and stage may have changed.
    void Restore() const {
        UserSave::StatusConsumeItemHasteGrowthHave = haste;
        UserSave::StatusConsumeItemSuperGrowthHave = super;
        UserSave::StatusConsumeItemFeverGrowthHave = fever;
        UserSave::StatusConsumeItemDogsBoneHave = bone;
        if (!UserSave::NewUser2List.empty()) {
            UserSave::NewUser2List[0].rare_fever_growth_have = rare;
            UserSave::NewUser2List[0].high_quality_growth_have = high;
        }
        UserSave::StatusConsumeItemFeverGrowthTime = feverTime;
        UserSave::StatusConsumeItemRareFeverGrowthTime = rareTime;
        UserSave::StatusConsumeItemDogsBoneTime = boneTime;
        UserSave::DogLove = dogLove;
        for (const FishState& s : fish) {
            Fish* f = s.fish.Get();
            if (!f) continue;
            // Initialize comes first and the direct writes follow, so the old timers stand
            // whatever Initialize sets. It takes x and y alone, hence the full position, with its
            // z, is written after it.
            f->Initialize(f->fishNumber, s.kind, s.growth, s.position.x, s.position.y, s.special);
            f->transform().localPosition = s.position;
            f->growthRestTime = s.rest;
            f->growthMaxTime = s.max;
            f->eggTimer = s.egg;
            f->gameObject()->SetActive(s.shown);
        }
    }
};

} // namespace

// Types count from 1, so type 4 reads names[3]. A type outside 1 to 6 gives an empty text, never
// null.
const char* DavoRevoManager::ConsumeItemNameJp(int type) {
    static const char* const names[] = {"即成長剤", "超成長剤", "フィーバー成長剤", "犬ガム", "レアフィーバー剤", "高品質成長剤"};
    return type >= 1 && type <= 6 ? names[type - 1] : "";
}

// Hands out the live counter, so a write through the pointer changes the player's stock directly.
// For types 5 and 6 it points into the first currency record and holds only while that list is not
// rebuilt. Null means an unknown type or no record.
int* DavoRevoManager::ConsumeItemStock(int type) {
    switch (type) {
    case 1: return &UserSave::StatusConsumeItemHasteGrowthHave;
    case 2: return &UserSave::StatusConsumeItemSuperGrowthHave;
    case 3: return &UserSave::StatusConsumeItemFeverGrowthHave;
    case 4: return &UserSave::StatusConsumeItemDogsBoneHave;
    case 5:
    case 6:
        if (UserSave::NewUser2List.empty()) return nullptr;
        return type == 5 ? &UserSave::NewUser2List[0].rare_fever_growth_have
                         : &UserSave::NewUser2List[0].high_quality_growth_have;
    default: return nullptr;
    }
}

// Works in a fixed order: checks, snapshot, effect, stock cut, save, and only then the visible
// result. A failed save restores the snapshot and returns before any dialog closes, sound plays or
// achievement is judged.
void DavoRevoManager::ConsumeItemUse(int type) {
    if (type < 1 || type > 6) {
        Debug::LogWarning("ConsumeItemUse: unknown item type " + std::to_string(type) + "; nothing used");
        return;
    }
    int* stock = ConsumeItemStock(type);
    if (!stock) {
        Debug::LogWarning("ConsumeItemUse: no currency record loaded; item " + std::to_string(type) + " not used");
        return;
    }
    // DebugMode passes this check and also skips the cut below, so the stock stays as it was, even
    // at 0.
    if (!DebugMode && *stock <= 0) {
        Show(outItemShopDialog, true);
        return;
    }
    // The use is saved at once with the pond's state; one that could not be kept is not made.
    if (UserSave::SavesHeld || !UserSave::IsDataBaseHave() || UserSave::StatusCoin == -1) {
        Debug::LogWarning("ConsumeItemUse: the player's state cannot be saved now; item " + std::to_string(type) +
                          " not used");
        return;
    }
    // Must be taken before the switch, since laying eggs already overwrites the kind, stage and
    // place of hidden fish.
    const ItemUndo undo(fishList);
    // While this is set, EggGenerateButton does not schedule VideoJudge. It is cleared after the
    // switch so that ordinary egg laying can schedule it again.
    eggVideoFlg = true;
    // Does not advance the stage here; it only puts the remaining growth time below zero.
    auto growAll = [this] {
        for (const Ref<Fish>& f : fishList)
            if (f) f->growthRestTime = -1;
    };
    switch (type) {
    case 1:
        // Eggs are laid first so that the newly filled slots also get the -1 from growAll. In the
        // other order Initialize would run after it.
        EggGenerateButton();
        growAll();
        break;
    case 2:
        // Both lotteries read their second rate tables while this is set, so it has to enclose the
        // egg laying and the redraw in SuperGrowthFish, and be cleared before later draws.
        rareItemFlg = true;
        EggGenerateButton();
        SuperGrowthFish();
        rareItemFlg = false;
        growAll();
        break;
    case 3:
        UserSave::StatusConsumeItemFeverGrowthTime = FeverTime;
        // The two fevers exclude each other: starting one ends the other by setting its time to
        // -1. Case 5 does the reverse.
        UserSave::StatusConsumeItemRareFeverGrowthTime = -1;
        break;
    case 4: DogGumStart(); break;
    case 5:
        UserSave::StatusConsumeItemRareFeverGrowthTime = RareFeverTime;
        UserSave::StatusConsumeItemFeverGrowthTime = -1;
        break;
    case 6:
        // Empty slots are filled first, so the new eggs become special and get the -1 too. special
        // is set directly here, whatever SpecialFishCreateJudge decided for them.
        EggGenerateButton();
        for (const Ref<Fish>& r : fishList)
            if (Fish* f = r.Get()) {
                f->growthRestTime = -1;
                f->special = 1;
                if (f->specialGameObject && f->gameObject()->ActiveSelf()) f->specialGameObject->SetActive(true);
            }
        break;
    }
    eggVideoFlg = false;
    // The check above and this cut read the same count, so it never goes below 0.
    if (!DebugMode) *stock -= 1;

    bool saved;
    {
        // Player, dog and fish go through one scope, and its single Commit result decides whether
        // the use stands. The stock was cut before this, so the saved count already includes the
        // use.
        UserSave::SaveScope scope;
        UserSave::SaveUserAll();
        UserSave::SaveDog();
        for (const Ref<Fish>& f : fishList)
            if (f) UserSave::SaveFish(*f);
        saved = scope.Commit();
    }
    if (!saved) {
        undo.Restore();
        Debug::LogWarning("ConsumeItemUse: the save failed; item " + std::to_string(type) + " not used");
        return;
    }

    ConsumeItemSet(type);
    // Items 1 to 3 are judged as achievement 6 with their own type number. Item 3 restarts no
    // effect, item 6 has an effect but no achievement, and items 4 and 5 have neither here.
    switch (type) {
    case 1:
        Restart(effectItemHaste);
        AchieveJudge(6, 1);
        break;
    case 2:
        Restart(effectItemSuper);
        AchieveJudge(6, 2);
        break;
    case 3: AchieveJudge(6, 3); break;
    case 6: Restart(effectItemHighQuality); break;
    default: break;
    }
    AudioManager::Play(Audio::se_new_iem_use);
    // Uses in DebugMode cost no stock, so they are not reported to the service either.
    if (DebugMode) return;
    Morva::WebService::CommonHistory h;
    h.type = 4;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = ConsumeItemNameJp(type);
    h.int01 = 0;
    h.int02 = type;
    h.int03 = 1;
    h.int30 = Utility::VersionCode();
    Morva::WebService::Service::InsertCommonHistory(h);
}

// Draws a new kind for fish at stage 0 or 1 and keeps their slot, stage and special mark. Other
// stages, including the empty -1, are left alone.
void DavoRevoManager::SuperGrowthFish() {
    for (const Ref<Fish>& r : fishList) {
        Fish* f = r.Get();
        if (!f || (f->fishGrowth != 0 && f->fishGrowth != 1)) continue;
        int a = GenerateKindEx();
        // A result of 1 from the extra lottery means no extra kind was drawn, so the normal
        // lottery decides.
        if (a <= 1) a = GenerateKindNormal();
        const Vector3 p = f->transform().localPosition;
        // Lottery values are 199 below the kind number: 1 becomes kind 200, 3 becomes 202 and
        // 10001 becomes 10200.
        f->Initialize(f->fishNumber, a + 199, f->fishGrowth, p.x, p.y, f->special);
        f->transform().localPosition = p;
        f->gameObject()->SetActive(true);
    }
}

// The type is not read; the dialog closes the same way for each item.
void DavoRevoManager::ConsumeItemSet(int /*type*/) {
    for (const ObjRef& o : consumeItemDialogCloseList) Show(o, false);
    Show(consumeItemDialog, false);
}

// Rewrites a label only when its count differs from the one last shown, so calling it often costs
// little text work. Index i belongs to item type i + 1, and a missing currency record shows as 0.
void DavoRevoManager::ConsumeItemNumCheck() {
    for (int i = 0; i < 6; ++i) {
        // Skipping before shownItemStock is touched means a label that appears later is still
        // compared with the old count.
        if (static_cast<size_t>(i) >= consumeItemNumInnerList.size() || !consumeItemNumInnerList[i]) continue;
        const int* stock = ConsumeItemStock(i + 1);
        const int n = stock ? *stock : 0;
        if (n == shownItemStock[i]) continue;
        shownItemStock[i] = n;
        consumeItemNumInnerList[i]->text = std::to_string(n);
        if (static_cast<size_t>(i) < consumeItemNumOuterList.size() && consumeItemNumOuterList[i])
            consumeItemNumOuterList[i]->text = "x " + std::to_string(n);
    }
}

void DavoRevoManager::FeverGageCheck() {
    float& fever = UserSave::StatusConsumeItemFeverGrowthTime;
    float& rare = UserSave::StatusConsumeItemRareFeverGrowthTime;
    // Paused while the achievement dialog or the new-kind effect is up. The frame time is the
    // pond's capped one, so a stall never ends a fever in one frame.
    if (!Showing(achieveGetDialog) && !Showing(newFishGetEffect)) {
        const float dt = TimerStep();
        // Both times run on below 0 and are not clamped. The tests here ask for more than 0, while
        // AquariumTutorialStartJudge asks for less than 0.
        fever -= dt;
        rare -= dt;
    }
    if (fever > 0) {
        // The gauge shows the share left: full when the time equals FeverTime, half at half of it.
        if (feverGaugeUISprite) feverGaugeUISprite->fillAmount = fever / FeverTime;
        Show(feverGaugeParent, true);
        Show(effectItemFever, true);
        // A running fever hides the no-food effect; its end does not bring that effect back here.
        Show(noneFoodEffect, false);
    } else {
        Show(feverGaugeParent, false);
        Show(effectItemFever, false);
    }
    if (rare > 0) {
        if (rareFeverGaugeUISprite) rareFeverGaugeUISprite->fillAmount = rare / RareFeverTime;
        Show(rareFeverGaugeParent, true);
        Show(effectItemRareFever, true);
        Show(noneFoodEffect, false);
    } else {
        Show(rareFeverGaugeParent, false);
        Show(effectItemRareFever, false);
    }
}
