/*
 * Exchanges one in-game asset for another in packs of fixed size. Picking a pack stores its price
 * and yield in members and opens the dialog; confirming reads those members, so a pick has to come
 * first. Confirming then checks the balance, changes both balances in one save and, outside debug
 * mode, sends a history entry.
 */
#include "aquarium/AssetChangeDialog.h"

#include "aquarium/AquariumManager.h"
#include "aquarium/AquariumRows.h"
#include "aquarium/ShopCommit.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/PreferenceStore.h"
#include "pond/DavoRevoManager.h"

namespace {
constexpr int kHistoryAssetExchange = 13;
} // namespace

void AssetChangeDialog::ExChangeSelectButton(int i) {
    if (i < 0 || i >= static_cast<int>(exChangeNum1Array.size())) {
        Debug::LogWarning("AssetChangeDialog: no exchange pack " + std::to_string(i));
        return;
    }
    // Kept for the history entry, which reports the pack's index beside the amounts.
    num = i;
    exChangeAsset1Num = exChangeNum1Array[static_cast<size_t>(i)];
    exChangeAsset2Num = exChangeNum2Array[static_cast<size_t>(i)];
    if (auto* l = exChangeAsset1UILabel.Get()) l->text = "x" + std::to_string(exChangeAsset1Num);
    if (auto* l = exChangeAsset2UILabel.Get()) l->text = "x" + std::to_string(exChangeAsset2Num);
    if (auto* d = exChangeDialog.Get()) d->SetActive(true);
}

void AssetChangeDialog::ExChangeConfirmButton() {
    // Checked in the developer mode too.
    if (UserSave::NewUser2List.empty() || UserSave::NewUser2List[0].status_asset1 < exChangeAsset1Num) {
        // An empty user list ends here too. With a price of 100, a balance of 99 raises the flag
        // and leaves the dialog open, while exactly 100 passes.
        AquariumManager::NotEnoughAsset1Flg = true;
        return;
    }
    const int paid = exChangeAsset1Num, got = exChangeAsset2Num;
    // Both balances change in one save, or neither does.
    const bool saved = ShopCommit::Run([&] {
        Tbl_New_User_2& c = UserSave::NewUser2List[0];
        c.status_asset1 -= paid;
        c.status_asset2 = AquariumRows::SaturatingAdd(c.status_asset2, got);
        return true;
    });
    // A failed save leaves the dialog open and sends no history.
    if (!saved) return;
    // A failed write is only logged; the exchange still completes.
    if (!Platform::PreferenceStore::Save()) Debug::LogError("AssetChangeDialog: the preference store could not be written");
    if (auto* d = exChangeDialog.Get()) d->SetActive(false);
    if (DavoRevoManager::DebugMode) return;
    Morva::WebService::CommonHistory h;
    h.type = kHistoryAssetExchange;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = UserSave::DogName;
    h.int01 = num;
    h.int02 = paid;
    h.int03 = got;
    h.int30 = Utility::VersionCode();
    Morva::WebService::Service::InsertCommonHistory(h);
}

const Platform::MethodTable* AssetChangeDialog::Methods() const {
    // Static, so the returned pointer stays valid after the call.
    static const Platform::MethodTable table{
        {"ExChangeSelectButton", Platform::Method(&AssetChangeDialog::ExChangeSelectButton)},
        {"ExChangeConfirmButton", Platform::Method(&AssetChangeDialog::ExChangeConfirmButton)}};
    return &table;
}
