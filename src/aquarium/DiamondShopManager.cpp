/*
 * Sells a pack in two steps joined by chooseDetailType: UseButton remembers the pack and fills the
 * dialog, and UseConfirmButton later charges for the remembered one. The pack number indexes the
 * prices, the grant table and the dialog's sprites alike, so their orders must agree. The success
 * dialog, the balance push and the history entry follow only after ShopCommit reports a save.
 */
#include "aquarium/DiamondShopManager.h"

#include "aquarium/PurchaseGrantTable.h"
#include "aquarium/ShopCommit.h"
#include "data/UserSave.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/Service.h"
#include "platform/PreferenceStore.h"
#include "ui/DialogOpenClose.h"

using Platform::GameObject;

namespace {

constexpr int kHistoryDiamondExchange = 19;

} // namespace

DiamondShopManager::DiamondShopManager() {
    static constexpr int use[PackCount] = {10, 18, 40, 76, 135, 270, 10, 15, 20, 14,
                                           10, 30, 25, 25, 10,  20,  50, 125, 200, 360};
    static constexpr int get[PackCount] = {10000, 20000, 55000, 125000, 350000, 1000000, 3, 3, 3, 1,
                                           1,     3,     1,     1,      10,     24,      68, 185, 350, 700};
    // The position is the pack number: pack 3 costs 76 drops and shows 125000. The second figure
    // is only for the dialog; what is granted comes from PurchaseGrantTable.
    for (int k = 0; k < PackCount; ++k) diamonParameterArray[k] = {use[k], get[k], static_cast<DetailType>(k)};
}

int DiamondShopManager::Drops() { return UserSave::NewUser2List.empty() ? 0 : UserSave::NewUser2List[0].int02; }

void DiamondShopManager::UseButton(DetailType dt) {
    chooseDetailType = dt;
    if (DiamondUseDialog* d = diamondUseDialog.Get()) d->Initialize(diamonParameterArray[static_cast<int>(dt)]);
}

void DiamondShopManager::UseConfirmButton() {
    const int k = static_cast<int>(chooseDetailType);
    if (k < 0 || k >= PackCount) return;
    const DiamondParameter p = diamonParameterArray[k];
    // Also guards the list access in the transaction below: without a currency record Drops gives
    // 0, less than the cheapest price of 10.
    if (Drops() < p.useNum) {
        Failure();
        return;
    }
    if (chooseDetailType == DetailType::sheep_3 && UserSave::StatusFishMaxBuy >= SlotPack::MaxPacks) {
        // Nothing to give: not charged.
        Debug::LogWarning("DiamondShopManager: three slot packs are owned already; the pack is not sold");
        CloseDialog();
        return;
    }
    // Paid only with the goods saved: one transaction, or nothing changes.
    const bool saved = ShopCommit::Run([&] {
        UserSave::NewUser2List[0].int02 -= p.useNum;
        return PurchaseGrantTable::Apply(k);
    });
    // No success is shown, pushed or logged for an unsaved exchange, and the confirm dialog stays
    // open.
    if (!saved) return;
    Success();
    CloseDialog();
}

void DiamondShopManager::Success() {
    const int k = static_cast<int>(chooseDetailType);
    const PurchaseGrantTable::Row goods = PurchaseGrantTable::Get(k);
    if (!Platform::PreferenceStore::Save()) Debug::LogError("DiamondShopManager: the preference store could not be written");
    if (GameObject* s = successDialog.Get()) s->SetActive(true);
    // Read after the save, so it is the balance after payment: 100 drops less a pack of 40 gives
    // 60, both pushed and logged.
    const int drops = Drops();
    Morva::WebService::Service::UpdateInt10(drops, nullptr, nullptr, nullptr);
    Morva::WebService::CommonHistory h;
    h.type = kHistoryDiamondExchange;
    h.string01 = Utility::GenerateId.Get();
    h.string02 = goods.label;
    h.string03 = UserSave::DogName;
    h.int01 = 0;
    h.int02 = k;
    h.int03 = goods.amount;
    h.int04 = diamonParameterArray[k].useNum;
    h.int05 = drops;
    h.int30 = Utility::VersionCode();
    Morva::WebService::Service::InsertCommonHistory(h);
}

void DiamondShopManager::Failure() {
    if (GameObject* d = diamondNotEnumDialog.Get()) d->SetActive(true);
}

void DiamondShopManager::CloseDialog() {
    DiamondUseDialog* d = diamondUseDialog.Get();
    if (!d) return;
    // With a DialogOpenClose on the dialog, closing is left to its Tap; otherwise the object is
    // switched off at once.
    if (auto* anim = d->gameObject()->GetComponent<DialogOpenClose>()) anim->Tap();
    else d->gameObject()->SetActive(false);
}

void DiamondUseButton::OnClick() {
    if (DiamondShopManager* m = diamondShopManager.Get()) m->UseButton(detailType);
}

const Platform::MethodTable* DiamondUseButton::Methods() const {
    static const Platform::MethodTable table{{"OnClick", Platform::Method(&DiamondUseButton::OnClick)}};
    return &table;
}

std::string DiamondUseDialog::Thousands(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        // A comma follows a digit when the number of digits after it is a multiple of three, but
        // not zero: in 1234567 that is after the 1 (six left) and the 4 (three left), giving
        // 1,234,567.
        if ((n - 1 - i) % 3 == 0 && i != n - 1) out += ',';
    }
    return negative ? "-" + out : out;
}

void DiamondUseDialog::Initialize(const DiamondShopManager::DiamondParameter& dp) {
    if (auto* l = useUILabel.Get()) l->text = "x" + std::to_string(dp.useNum);
    if (auto* l = getUILabel.Get()) l->text = "x" + Thousands(dp.getNum);
    const auto k = static_cast<size_t>(dp.detailType);
    // A pack beyond the end of the list leaves the sprite as it was.
    if (auto* s = getItemUISprite.Get(); s && k < spriteList.size()) s->spriteName = spriteList[k];
    gameObject()->SetActive(true);
}
