// Fish slots: building them from the rows, laying eggs, bought slots, the slot-pack offer.
#include <algorithm>
#include <cmath>

#include "aquarium/PurchaseGrantTable.h"
#include "aquarium/ShopCommit.h"
#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/TimeCustom.h"
#include "framework/TimeCustom.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "pond/DavoRevoManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/AudioManager.h"
#include "ui/TimerDestroyObject.h"

using namespace Platform;

// Makes a visible copy beside the original at a world position. A lifetime of 0 or less adds no
// timer, so the caller must then see to its removal. Returns null without an original.
GameObject* DavoRevoManager::EffectSpawn(GameObject* original, const Vector3& world, float lifetime) {
    if (!original) return nullptr;
    GameObject* copy = GameObject::Instantiate(original);
    copy->SetParent(original->Parent(), false);
    copy->transform().localScale = original->transform().localScale;
    // Set after the parent, since the local scale and the world position depend on the parent the
    // copy hangs under.
    copy->transform().SetPosition(world);
    copy->SetActive(true);
    // A copy that already carries a timer from its original keeps that one, and the given lifetime
    // is ignored.
    if (lifetime > 0 && !copy->GetComponent<TimerDestroyObject>()) copy->AddComponent<TimerDestroyObject>()->timer = lifetime;
    return copy;
}

// Builds a fish from the template and links its parts. The caller still has to initialize it, show
// or hide it and add it to fishList. Returns null when the template is gone.
Fish* DavoRevoManager::MakeFish(int slot) {
    GameObject* original = fishOriginal.Get();
    if (!original) return nullptr;
    GameObject* g = GameObject::Instantiate(original);
    g->SetParent(original->Parent(), false);
    g->transform().localScale = original->transform().localScale;
    g->SetName("Fish " + std::to_string(slot));
    Fish* f = g->GetComponent<Fish>();
    if (!f) f = g->AddComponent<Fish>();
    f->davoRevoManager = this;
    // The sprite, collider and special mark are looked up on the copy, so each fish drives its own
    // parts and not those of the template.
    f->uiSprite = g->GetComponent<Sprite>();
    f->boxCollider = g->GetComponent<Collider>();
    f->specialGameObject = g->FindChild("Special");
    f->fishNumber = slot;
    return f;
}

// Can raise the tutorial flag but never clears it. The tutorial waits for a pond whose slots are
// all at stage -1, so one fish or egg ends the check.
void DavoRevoManager::AquariumTutorialStartJudge(bool lookAtTutorialFlg) {
    for (const Ref<Fish>& f : fishList)
        if (f && f->fishGrowth != -1) return;
    if (UserSave::TutorialAquariumStatus.Get() != 0) return;
    if (lookAtTutorialFlg && TutorialFlg) return;
    // Both fever times must be below 0; a time of exactly 0 still holds the tutorial back.
    if (!(UserSave::StatusConsumeItemFeverGrowthTime < 0 && UserSave::StatusConsumeItemRareFeverGrowthTime < 0)) return;
    if (TutorialAquariumDebug || UserSave::NewTotalPlayTimeNow > SecondTutorialStartTime)
        TutorialAquarium::TutorialAruariumFlg = true;
}

// Builds one fish for each stored row, up to MaxFishRows, and then applies the growth made while
// away. Rows that cannot be loaded give an empty pond.
void DavoRevoManager::FishGenerate() {
    // The template is hidden so that it does not show as a fish of its own.
    if (GameObject* t = fishOriginal.Get()) t->SetActive(false);
    std::vector<Tbl_User_Sheep> rows = UserSave::LoadFishList().value_or(std::vector<Tbl_User_Sheep>{});
    // Read once, so each fish is measured against the same amount of food.
    const float gauge = UserSave::StatusFishFoodGauge;
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(MaxFishRows); ++i) {
        const Tbl_User_Sheep& row = rows[i];
        // The slot number follows the row's position in the list, not its id.
        const int slot = static_cast<int>(i) + 1;
        Fish* f = MakeFish(slot);
        if (!f) return;
        // Type ids below 200 are read as 200.
        int kind = row.type_id > 200 ? row.type_id : 200;
        int stage = row.sheard_flag;
        // Stages run from -1 for empty to 4. Apart from kind 201, an occupied slot also needs a
        // master row; otherwise the slot is kept but emptied, so the slots after it do not shift.
        if (stage < -1 || stage > 4 || (stage != -1 && kind != 201 && !MasterSave::HasFishMst(kind))) {
            Debug::LogWarning("FishGenerate: slot " + std::to_string(slot) + " holds kind " +
                              std::to_string(row.type_id) + " at stage " + std::to_string(row.sheard_flag) +
                              "; kept as an empty slot");
            kind = 200;
            stage = -1;
        }
        const int special = (row.sheard_count == 1 && UserSave::TutorialAquariumStatus.Get() != 0) ? 1 : 0;
        f->Initialize(slot, kind, stage, static_cast<float>(row.position_x), static_cast<float>(row.position_y), special);
        // Written after Initialize so that the stored growth times are the ones that stand.
        f->growthRestTime = static_cast<float>(row.time_to_grow);
        f->growthMaxTime = static_cast<float>(row.time_to_grow_max);
        if (!row.reset_date_time.empty()) {
            float g = static_cast<float>(SecondsSinceDbStamp(row.reset_date_time, "reset_date_time"));
            if (!Morva::TimeCustom::ParseDbTimeStamp(row.reset_date_time)) Debug::Log("例外");
            // Fish grow only as long as the food lasted. With a gauge of 300 and 1000 seconds away
            // the growth is 300; a gauge below 0 gives none.
            if (gauge - g < 0) g = std::max(0.0f, gauge);
            if (!TutorialAquarium::TutorialAruariumFlg) f->growthRestTime -= g;
        }
        // A hidden object marks an empty slot, and EggGenerateButton looks for exactly that.
        f->gameObject()->SetActive(stage != -1);
        f->eggTimer = -1;
        Vector3& s = f->transform().localScale;
        // The sign of the x scale is the direction the fish faces. It is drawn at random while the
        // size stays, and DepthSortCheck later keeps the sign.
        s.x = (Random::Range(0, 2) == 0 ? 1.0f : -1.0f) * std::fabs(s.x);
        // When LimitJudge returns false a new place is drawn for x and y; the depth in z stays.
        if (!f->LimitJudge())
            f->transform().localPosition = {Random::Range(-140.0f, 140.0f), Random::Range(-120.0f, 120.0f),
                                            f->transform().localPosition.z};
        fishList.emplace_back(f);
    }
    // Runs after the loop because it has to see the stages of all the fish built.
    AquariumTutorialStartJudge(true);
}

// Lays an egg in each hidden slot and leaves visible fish alone. The extra lottery goes first, and
// a result of 1 or less passes the draw to the normal one.
void DavoRevoManager::EggGenerateButton() {
    for (const Ref<Fish>& ref : fishList) {
        Fish* f = ref.Get();
        if (!f || f->gameObject()->ActiveSelf()) continue;
        const float x = Random::Range(-110.0f, 110.0f);
        const float y = Random::Range(-96.0f, 96.0f);
        int a = GenerateKindEx();
        if (a <= 1) a = GenerateKindNormal();
        // A plain result of 1 becomes kind 200, while 3 becomes 202 and 10001 becomes 10200.
        const int kind = a < 2 ? 200 : a + 199;
        const int special = SpecialFishCreateJudge(*f);
        f->Initialize(f->fishNumber, kind, 0, x, y, special);
        f->gameObject()->SetActive(true);
    }
    // RateCheck stands last, so it is called only when an item, a fever or the tutorial has not
    // already ruled out the video.
    if (!eggVideoFlg && UserSave::StatusConsumeItemFeverGrowthTime <= 0 &&
        UserSave::StatusConsumeItemRareFeverGrowthTime <= 0 && !TutorialAquarium::TutorialAruariumFlg && !RateCheck())
        Invoke("VideoJudge", 0.5f);
    AudioManager::Play(Audio::se_new_egg);
}

void DavoRevoManager::FishAddGenerateCheck() {
    // Taken before the loop because fishList grows inside it. With 15 fish the new slots are 16,
    // 17 and 18.
    const int n = static_cast<int>(fishList.size());
    for (int slot = n + 1; slot <= n + 3; ++slot) {
        // Only slots that have a row, and never beyond the rows the pond builds.
        const bool hasRow = std::any_of(UserSave::UserSheepList.begin(), UserSave::UserSheepList.end(),
                                        [slot](const Tbl_User_Sheep& r) { return r._id == slot; });
        if (slot > MaxFishRows || !hasRow) {
            Debug::LogWarning("FishAddGenerateCheck: no slot row " + std::to_string(slot) + "; no fish made");
            continue;
        }
        Fish* f = MakeFish(slot);
        if (!f) return;
        f->Initialize(slot, 200, 0, Random::Range(-110.0f, 110.0f), Random::Range(-96.0f, 96.0f), 0);
        f->gameObject()->SetActive(true);
        fishList.emplace_back(f);
    }
}

// Touches the label and button only when the number of packs has changed since the last call.
void DavoRevoManager::FishPlusCheck() {
    const int packs = UserSave::StatusFishMaxBuy;
    if (packs == shownPacks) return;
    shownPacks = packs;
    // Three packs are the limit. Below that the label shows the step a pack brings: with 1 pack
    // bought it reads 18 to 21.
    if (packs > 2) {
        if (fishPlusUILabel) fishPlusUILabel->text = "(MAX)";
        if (fishPlusButton) fishPlusButton->SetActive(false);
    } else {
        if (fishPlusUILabel)
            fishPlusUILabel->text = "(" + std::to_string(15 + 3 * packs) + "→" + std::to_string(18 + 3 * packs) + ")";
        if (fishPlusButton) fishPlusButton->SetActive(true);
    }
}

void DavoRevoManager::SlotBoardRoutine(float wait) {
    // The manager and the wait are passed as parameters, not captured. The routine keeps its
    // parameters, but the lambda object is gone after this statement and captures would go with
    // it.
    StartRoutine([](DavoRevoManager* self, float w) -> Routine {
        co_await WaitSeconds{w};
        // The board is resolved after the wait, so one destroyed meanwhile is passed over.
        if (GameObject* board = self->fishBuyBoard.Get()) board->SetActive(UserSave::StatusFishMaxBuy < 3);
    }(this, wait));
}

void DavoRevoManager::OutItemShopFishBuy() { SlotBoardRoutine(0.01f); }

// Counts kinds by rows with a nonzero count and adds the counts up. Rows of 0, 4 and 2 give 2
// kinds and a total of 6.
void DavoRevoManager::FishKindCountSet() {
    int kinds = 0;
    int total = 0;
    for (const Tbl_User_Wool& row : UserSave::UserWoolList) {
        if (row.sheard_count != 0) ++kinds;
        total += row.sheard_count;
    }
    UserSave::StatusFishKind = kinds;
    UserSave::TotalFishShear = total;
}

void DavoRevoManager::TestFishPlusBuy() {
    // The shop's one slot-pack operation, saved with the player state.
    ShopCommit::Run([] { return SlotPack::Add(); });
}

void DavoRevoManager::TakeoverFish() {
    for (const Ref<Fish>& fish : fishList)
        if (fish) UserSave::TakeoverFish(*fish);
}
