/*
 * Makes a shop purchase all or nothing, in memory as well as in storage. Run copies the player
 * values, lets the change edit them in place and writes everything in one save scope; a refusal,
 * an exception or a failed commit puts the copy back. Only values held in Snapshot are rolled
 * back, so a change must not alter others and rely on Run to undo it.
 */
#include "aquarium/ShopCommit.h"

#include <exception>

#include "data/StorageStatus.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "pond/DavoRevoManager.h"

// A value added to the snapshot has to appear both here and in Restore.
ShopCommit::Snapshot ShopCommit::Snapshot::Take() {
    Snapshot s;
    s.coin = UserSave::StatusCoin;
    s.haste = UserSave::StatusConsumeItemHasteGrowthHave;
    s.super = UserSave::StatusConsumeItemSuperGrowthHave;
    s.fever = UserSave::StatusConsumeItemFeverGrowthHave;
    s.bone = UserSave::StatusConsumeItemDogsBoneHave;
    s.maxBuy = UserSave::StatusFishMaxBuy;
    s.currency = UserSave::NewUser2List;
    s.sheep = UserSave::UserSheepList;
    s.items = UserSave::UserItemsList;
    s.fishAddFlg = DavoRevoManager::FishAddGenerateFlg;
    return s;
}

void ShopCommit::Snapshot::Restore() const {
    UserSave::StatusCoin = coin;
    UserSave::StatusConsumeItemHasteGrowthHave = haste;
    UserSave::StatusConsumeItemSuperGrowthHave = super;
    UserSave::StatusConsumeItemFeverGrowthHave = fever;
    UserSave::StatusConsumeItemDogsBoneHave = bone;
    UserSave::StatusFishMaxBuy = maxBuy;
    UserSave::NewUser2List = currency;
    UserSave::UserSheepList = sheep;
    UserSave::UserItemsList = items;
    DavoRevoManager::FishAddGenerateFlg = fishAddFlg;
}

bool ShopCommit::Saveable() {
    ORMAccess* db = UserSave::oRMAccess.Get();
    // A coin count of -1 or an empty currency list means the player data is not loaded, and saving
    // then could store those placeholders.
    return db && db->dbManager && UserSave::StatusCoin != -1 && !UserSave::NewUser2List.empty() &&
           !UserSave::SavesHeld;
}

// Returns true only once the purchase is stored. A change that returns false is a plain refusal
// and logs no error; an empty function counts as accepted.
bool ShopCommit::Run(const std::function<bool()>& change) {
    if (!Saveable()) {
        StorageStatus::Fail("a shop purchase", "the player data is not loaded or saves are held");
        return false;
    }
    const Snapshot before = Snapshot::Take();
    bool written = false;
    {
        UserSave::SaveScope scope;
        try {
            if (change && !change()) {
                before.Restore();
                return false;  // the scope ends unwritten
            }
            UserSave::SaveUserAll();
            written = scope.Commit();
        } catch (const std::exception& e) {
            StorageStatus::Fail("a shop purchase", e.what());
            written = false;
        }
    }
    if (!written) {
        before.Restore();
        Debug::LogError("ShopCommit: the purchase was not saved; nothing was paid or given");
        return false;
    }
    return true;
}
