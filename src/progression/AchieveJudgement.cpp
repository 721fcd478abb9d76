/*
 * Saves achievement gifts as all-or-nothing steps and rebuilds the visible rows. SaveTierWithGift
 * copies the player state, runs the caller's change inside a save scope, and puts the copy back if
 * a write or the commit reports a failure. The other functions stand apart from it: one sends the
 * reward event, one adds without overflow, and one replaces the list's rows.
 */
#include "progression/AchieveJudgement.h"

#include <limits>

#include "data/StorageStatus.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/Engine.h"
#include "platform/Sqlite.h"
#include "pond/DavoRevoManager.h"
#include "progression/FishAchieve.h"

namespace AchieveJudgement {

namespace {

// What a gift or a tier may change in memory, to put back when its save fails.
struct StateCopy {
    // The initialisers read the live state, so constructing a StateCopy takes the snapshot.
    int coin = UserSave::StatusCoin;
    int haste = UserSave::StatusConsumeItemHasteGrowthHave;
    int super = UserSave::StatusConsumeItemSuperGrowthHave;
    int fever = UserSave::StatusConsumeItemFeverGrowthHave;
    int bone = UserSave::StatusConsumeItemDogsBoneHave;
    std::vector<Tbl_New_User_2> currency = UserSave::NewUser2List;
    std::vector<Tbl_User_Achieve> achieve = UserSave::UserAchieveList;
    std::vector<Tbl_Ex_Achieve> exAchieve = UserSave::ExAchieveList;
    std::vector<Tbl_User_Items> items = UserSave::UserItemsList;
    std::vector<Tbl_User_Sheep> slots = UserSave::UserSheepList;
    int packs = UserSave::StatusFishMaxBuy;
    bool slotsToFill = DavoRevoManager::FishAddGenerateFlg;

    // Restores memory only. A field that an `apply` newly changes has to be added both above and
    // here, or it keeps its changed value after a failed save.
    void Restore() const {
        UserSave::StatusCoin = coin;
        UserSave::StatusConsumeItemHasteGrowthHave = haste;
        UserSave::StatusConsumeItemSuperGrowthHave = super;
        UserSave::StatusConsumeItemFeverGrowthHave = fever;
        UserSave::StatusConsumeItemDogsBoneHave = bone;
        UserSave::NewUser2List = currency;
        UserSave::UserAchieveList = achieve;
        UserSave::ExAchieveList = exAchieve;
        UserSave::UserItemsList = items;
        UserSave::UserSheepList = slots;
        UserSave::StatusFishMaxBuy = packs;
        DavoRevoManager::FishAddGenerateFlg = slotsToFill;
    }
};

} // namespace

bool SaveTierWithGift(const char* what, const std::function<void()>& apply) {
    // Refused before `apply` runs, so there is nothing to put back.
    if (UserSave::SavesHeld) {
        Debug::LogWarning(std::string(what) + ": saves are held; nothing cleared");
        return false;
    }
    // Without a database the saves write nothing and the game plays on in memory.
    if (!UserSave::oRMAccess) {
        apply();
        return true;
    }
    // A coin count of -1 marks a player state that is not loaded. This is tested after the
    // database check, so play without a database does not depend on it.
    if (UserSave::StatusCoin == -1) {
        Debug::LogWarning(std::string(what) + ": the player state is not loaded; nothing cleared");
        return false;
    }
    // The snapshot and the failure count are both taken before `apply`, since they are what its
    // result is compared with and undone to.
    const StateCopy before;
    const int failures = StorageStatus::FailureCount();
    bool ok = false;
    {
        UserSave::SaveScope scope;
        try {
            apply();
        } catch (const Platform::SqliteError& e) {
            StorageStatus::Fail(what, e.what());
        }
        // Commit is reached only if `apply` added no failure. The count is read again afterwards
        // because the commit may report one of its own.
        ok = StorageStatus::FailureCount() == failures && scope.Commit() && StorageStatus::FailureCount() == failures;
    }
    // The save scope has closed by now, so the state is put back outside it.
    if (!ok) {
        before.Restore();
        Debug::LogWarning(std::string(what) + ": not saved; nothing cleared");
    }
    return ok;
}

void SendGiftHistory(const std::string& giftNameJp, int giftType, int giftNum, int int04) {
    if (DavoRevoManager::DebugMode) return;
    Morva::WebService::CommonHistory h;
    h.type = 3;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = giftNameJp;
    h.int01 = 0;
    h.int02 = giftType;
    h.int03 = giftNum;
    h.int04 = int04;
    h.int30 = Utility::VersionCode();
    Morva::WebService::Service::InsertCommonHistory(h);
}

int SaturatedAdd(int value, long long add) {
    // The sum is made in 64 bits: 2147483000 + 1000 gives 2147484000, which is cut to 2147483647
    // instead of wrapping to a negative amount.
    const long long sum = static_cast<long long>(value) + add;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void BuildRows(Platform::GameObject* rowTemplate, std::vector<Platform::Ref<FishAchieve>>& all,
               const std::vector<Row>& rows) {
    for (auto& r : all)
        if (FishAchieve* a = r.Get()) Platform::Engine::Destroy(a->gameObject());
    // Cleared before the template is checked, so a null template still leaves an empty list.
    all.clear();
    if (!rowTemplate) return;
    rowTemplate->SetActive(false);
    const Platform::Vector3 origin = rowTemplate->transform().localPosition;
    int slot = 0;
    for (const Row& row : rows) {
        Platform::GameObject* copy = Platform::GameObject::Instantiate(rowTemplate);
        copy->SetParent(rowTemplate->Parent(), false);
        copy->transform().localScale = rowTemplate->transform().localScale;
        // Rows keep the order of `rows`: the first sits on the template's position, the third 184
        // units below it.
        copy->transform().localPosition = {origin.x, origin.y - 92.0f * static_cast<float>(slot++), origin.z};
        FishAchieve* a = copy->GetComponent<FishAchieve>();
        if (!a) {
            Platform::Engine::Destroy(copy);
            continue;
        }
        // The copy is bound and filled while still hidden, and shown only when its contents are
        // complete.
        a->Bind();
        a->Initialize(row.title, row.now, row.max, row.giftSprite, row.giftNum, row.release, row.ex);
        copy->SetActive(true);
        all.emplace_back(a);
    }
}

} // namespace AchieveJudgement
