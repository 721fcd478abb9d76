// Catching: coins and counts for a normal fish, the aquarium for a special one.
#include "data/MasterSave.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "pond/CatchDummyFish.h"
#include "pond/DavoRevoManager.h"
#include "online/RankingManager.h"
#include "progression/TutorialAquarium.h"
#include "shell/AudioManager.h"

using namespace Platform;

namespace {

// Hidden, then shown in the same frame: replays its appear animation.
void Restart(GameObject* o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

// Gives null for an index outside the list, including the -1 that an id of 0 produces, so callers
// can skip a kind that has no loaded row.
template <class Rows>
auto* RowAt(Rows& rows, int index) {
    return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(index)] : nullptr;
}

} // namespace

// Holds the open save scope from the first catch until CommitCatches, and remembers whether a
// preference changed in between.
struct DavoRevoManager::CatchBatch {
    UserSave::SaveScope scope;
    bool flushPreferences = false;
};

// The first catch creates the batch and later ones join it, so several catches share one commit.
// The reference must not be kept past CommitCatches, which destroys the batch.
DavoRevoManager::CatchBatch& DavoRevoManager::OpenCatchBatch() {
    if (!catchBatch_) catchBatch_ = std::make_shared<CatchBatch>();
    return *catchBatch_;
}

void DavoRevoManager::CommitCatches() {
    if (!catchBatch_) return;
    // Taken out of the member before the commit, so a catch opened from then on starts a batch of
    // its own.
    const std::shared_ptr<CatchBatch> batch = std::move(catchBatch_);
    catchBatch_.reset();
    batch->scope.Commit();
    // The preferences are written after the rows are committed, and not at all when no catch
    // touched them.
    if (batch->flushPreferences) PreferenceStore::Save();
}

// Draws a rank by weight and returns 4 for C, 3 for B, 2 for A and 1 for S. Negative weights count
// as zero.
int DavoRevoManager::AquariumRank(const Mst_Aquarium_Fish& a) {
    // Summed as long long because four large int weights could overflow an int; the total is
    // capped again for the int argument of the draw.
    const long long c = std::max(0, a.rank_c), b = std::max(0, a.rank_b), ra = std::max(0, a.rank_a),
                    s = std::max(0, a.rank_s);
    const long long total = c + b + ra + s;
    if (total <= 0) return 4;  // nothing to draw: C
    const long long i = Random::Range(0, static_cast<int>(std::min<long long>(total, INT32_MAX)));
    // Each test adds the next weight to the bound. With C 70, B 20, A 8 and S 2, a draw of 75 is
    // past 70 but below 90 and gives B.
    if (i < c) return 4;
    if (i < c + b) return 3;
    if (i < c + b + ra) return 2;
    return 1;
}

void DavoRevoManager::FishCatch(int /*fishNum*/, int /*typeNum*/, Fish* fish) {
    // A growth of -1 marks an emptied slot, so a second catch of the same fish in one frame does
    // nothing.
    if (!fish || fish->fishGrowth == -1) return;
    // Counts, the aquarium row, the emptied slot and the player row go in the frame's catch
    // transaction: after a kill a catch is whole or absent.
    CatchBatch& batch = OpenCatchBatch();
    GameObject* fishObject = fish->gameObject();
    const std::string spriteName = fish->uiSprite ? fish->uiSprite->spriteName : std::string();
    const Vector3 world = fish->transform().Position();
    GameObject* flyTemplate = nullptr;
    const bool special = fish->special == 1;
    if (special) {
        // The aquarium side is settled before the pond is touched. Without a free slot the fish
        // stays where it is, the full message plays and nothing is counted.
        if (!SpecialFishSetJudge(fish)) {
            Restart(aquariumMaxMessage.Get());
            return;
        }
        flyTemplate = catchDummyFishAquarium.Get();
    } else {
        flyTemplate = catchDummyFish.Get();
        EffectSpawn(poi.Get(), world);
    }
    if (flyTemplate) {
        GameObject* copy = GameObject::Instantiate(flyTemplate);
        // The copy joins the parent of the pond's fish before it gets its scale and position, so
        // the fish's local scale means the same size and the world position is not shifted by a
        // later change of parent.
        copy->SetParent(fishOriginal ? fishOriginal->Parent() : flyTemplate->Parent(), false);
        copy->transform().localScale = fish->transform().localScale;
        copy->transform().SetPosition(world);
        if (Sprite* s = copy->GetComponent<Sprite>()) s->spriteName = spriteName;
        copy->SetActive(true);
    }
    fishObject->SetActive(false);
    // Marks the slot as empty before SaveFish at the end, which therefore gets the emptied fish
    // and not the caught one.
    fish->fishGrowth = -1;

    const int kind = fish->kindNumber;
    const Mst_Fish m = MasterSave::LoadSelectFishMst(kind);
    const bool ex = MasterSave::ExJudge(kind);
    // Master ids count from 1 and the lists from 0, so id 1 reads row 0.
    const int index = m.id - 1;
    int catchCount = 0, aquariumCount = 0;
    if (ex) {
        if (auto* w = RowAt(UserSave::ExWoolList, index)) catchCount = w->sheard_count;
        if (auto* p = RowAt(UserSave::ExNewFishPictureList, index)) aquariumCount = p->aquarium_count;
    } else {
        if (auto* w = RowAt(UserSave::UserWoolList, index)) catchCount = w->sheard_count;
        if (auto* p = RowAt(UserSave::UserNewFishPictureList, index)) aquariumCount = p->aquarium_count;
    }
    // A kind counts as new when it was neither sheared nor put in the aquarium before. A missing
    // row leaves both counts at zero and so also counts as new.
    if (catchCount == 0 && aquariumCount == 0) {
        NewNumberList.push_back(m.number);
        if (newFishEffect) newFishEffect->SetActive(true);
        if (newFishGetSprite) newFishGetSprite->spriteName = spriteName;
        Restart(newFishGetEffect.Get());
        if (!DebugMode) {
            Morva::WebService::CommonHistory h;
            h.type = 5;
            h.string01 = Utility::GenerateId.Get();
            h.string02 = UserSave::DogName;
            h.string03 = m.name_jp;
            h.int01 = m.id - 1;
            h.int02 = static_cast<int>(SecondsSinceDbStamp(UserSave::InstallTime, "InstallTime"));
            h.int03 = UserSave::Truncate(UserSave::StatusPlayTime);
            h.int04 = UserSave::Truncate(UserSave::NewTotalPlayTimeNow);
            h.int05 = m.number;
            h.int30 = Utility::VersionCode();
            Morva::WebService::Service::InsertCommonHistory(h);
        }
    }
    // A special fish earns no coins here; its picture row was already updated in
    // SpecialFishSetJudge.
    if (!special && UserSave::IsDataBaseHave()) {
        UserSave::StatusCoin += m.coin;
        UserSave::UpdateFishPicture(kind);
    }
    AchieveJudge(2, 0);
    AchieveJudge(4, 0);
    AquariumTutorialStartJudge(false);
    // While the aquarium tutorial runs, catching a normal fish does not move it on.
    if (TutorialAquarium::TutorialAruariumFlg && special) {
        TutorialAquarium::TutorialNext();
        UserSave::TutorialAquariumStatus.Set(1);
    }
    if (!DebugMode) {
        RankingManager::RankingFishCatchWeek.Set(RankingManager::RankingFishCatchWeek.Get() + 1);
        RankingManager::RankingFishCatchDaily.Set(RankingManager::RankingFishCatchDaily.Get() + 1);
        // Asks CommitCatches to write the ranking counters, so they are not flushed to the store
        // once per fish.
        batch.flushPreferences = true;
    }
    AudioManager::Play(Audio::se_shear1);
    fishTutorialIconFlg = false;

    // Both saves run inside the open batch, so the emptied slot and the new coin total are
    // committed together with the counts.
    UserSave::SaveFish(*fish);
    UserSave::SaveUserAll();
}

// Puts the fish in the first free aquarium row and returns false, with nothing changed, when there
// is none.
bool DavoRevoManager::SpecialFishSetJudge(Fish* fish) {
    auto& rows = UserSave::UserAquariumFishList;
    if (rows.empty()) return false;
    int slot = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].sheard_flag == -1) {
            // Slots count from 1, so 0 can mean that none was found; a free row at index 2 gives
            // slot 3.
            slot = static_cast<int>(i) + 1;
            // Marked as taken in memory at once, so a later search passes over this row even when
            // there is no database to reload from.
            rows[i].sheard_flag = 0;
            break;
        }
    }
    if (slot == 0) return false;
    const int kind = fish->kindNumber;
    const Mst_Aquarium_Fish a = MasterSave::LoadSelectAquariumFishMst(kind);
    int rank = AquariumRank(a);
    // The tutorial replaces the drawn rank with C, whatever the weights say.
    if (TutorialAquarium::TutorialAruariumFlg) rank = 4;
    if (MasterSave::ExJudge(kind)) {
        if (auto* p = RowAt(UserSave::ExNewFishPictureList, a.id - 1)) {
            p->aquarium_count += 1;
            p->int03 += 1;
            UserSave::SaveExNewFishPicture(*p);
        }
    } else if (auto* p = RowAt(UserSave::UserNewFishPictureList, a.id - 1)) {
        p->aquarium_count += 1;
        p->int03 += 1;
        UserSave::SaveNewFishPicture(*p);
    }
    ExAchieveJudge(0, 0);
    // The counter rises with each fish stored, so a newer fish gets a higher sort value. It is a
    // preference, hence the flush request that follows.
    UserSave::AquariumSort.Set(UserSave::AquariumSort.Get() + 1);
    OpenCatchBatch().flushPreferences = true;
    if (ORMAccess* db = UserSave::oRMAccess.Get()) {
        db->UpdateAquariumFish(kind, Random::Range(-100, 100), Random::Range(-100, 100), WallClock::LocalNow(),
                               a.sell_time, a.sell_time, 0, UserSave::AquariumSort.Get(), "1", rank, 1000, 1000, 0, 0,
                               0, 0, 5, slot);
        // Reloaded after the update so the lists match the stored rows; a load that yields nothing
        // keeps the list already in memory.
        if (auto list = UserSave::LoadAquariumFishList()) UserSave::UserAquariumFishList = *list;
        if (auto list = UserSave::LoadAquariumSellList()) UserSave::UserAquariumSellList = *list;
    }
    Restart(aquariumSendMessage.Get());
    // Must follow the reload, or the local countdown would still treat this slot as empty.
    AquariumRestFirstJudge();
    if (!DebugMode) {
        Morva::WebService::CommonHistory h;
        h.type = 8;
        h.string01 = Utility::GenerateId.Get();
        h.string02 = UserSave::DogName;
        h.string03 = a.name_jp;
        h.int01 = kind;
        h.int02 = rank;
        h.int30 = Utility::VersionCode();
        Morva::WebService::Service::InsertCommonHistory(h);
    }
    return true;
}
