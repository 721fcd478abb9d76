/*
 * Product buttons turn a tap into a store purchase and show the outcome on optional panels.
 * OnClick leads through the virtual OnClickExecute and Purchase to PurchaseManager, which gets the
 * product's string id. The outcome arrives later, through the two actions left on MainManager or
 * through Success, Failure and Finally; the actions switch panels only, while Success also grants
 * and reports the goods. Callbacks hold a Ref and test it, because their object may be gone when
 * they run.
 */
#include "aquarium/ProductButtons.h"

#include <exception>

#include "aquarium/PurchaseGrantTable.h"
#include "data/UserSave.h"
#include "device/GoogleAnalytics.h"
#include "device/PurchaseManager.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/JsonOperation.h"
#include "device/BillingService.h"
#include "online/Service.h"
#include "pond/DavoRevoManager.h"
#include "shell/MainManager.h"

using Platform::GameObject;
using Platform::Ref;
using VQ::Purchase::PurchaseManager;

namespace {

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

constexpr int kHistoryItemPurchase = 2;

} // namespace

namespace Morva::Android {

// A null or unreadable reply leaves IdKeep as it was, so an id from an earlier reply can still be
// there.
void BillingController::SuccessInsert(JsonOperation* jo) {
    if (jo) {
        if (auto reply = jo->GetJson<Morva::BillingJsonObject>()) IdKeep = reply->string01;
    }
    Debug::Log("");
}

void BillingController::OnClick() {
    if (!onClick) return;
    OnClickExecute();
}

// The call is virtual: for a BillingControllerCustom it reaches the override that reports a
// missing user id as a failure.
void BillingController::OnClickExecute() { Purchase(); }

void BillingController::Purchase() {
    // Tested before BillingFlg is set, so a tap that opens no store screen does not leave the flag
    // raised.
    if (Utility::GenerateId.Get().empty()) return;
    // Returning from the store's screen is not a pause that reloads the scene.
    DavoRevoManager::BillingFlg = true;
    PurchaseManager::Purchase(ToString(billingProductId));
}

const Platform::MethodTable* BillingController::Methods() const {
    static const Platform::MethodTable table{{"OnClick", Platform::Method(&BillingController::OnClick)}};
    return &table;
}

} // namespace Morva::Android

void BillingControllerCustom::OnClickExecute() {
    if (MainManager* m = MainManager::instanceS.Get()) {
        Ref<BillingControllerCustom> self = this;
        // Shared: the last button tapped receives the outcome.
        m->purchaseSuccessAction = [self] {
            if (auto* b = self.Get()) b->SuccessAction();
        };
        m->purchaseFailedAction = [self] {
            if (auto* b = self.Get()) b->FailedAction();
        };
    }
    // Panels are set before the base call because Purchase can fail inside it: with no user id
    // FailedAction runs at once and must find the running panel already shown to hide it.
    Show(success, false);
    Show(failure, false);
    Show(finally, true);
    BillingController::OnClickExecute();
}

void BillingControllerCustom::Purchase() {
    if (Utility::GenerateId.Get().empty()) {
        // Not registered: nothing can be bought, and the running panel must not hang.
        Debug::LogWarning("BillingControllerCustom: no user id; the purchase does not start");
        FailedAction();
        return;
    }
    BillingController::Purchase();
}

void BillingControllerCustom::SuccessAction() {
    Show(finally, false);
    Show(success, true);
}

void BillingControllerCustom::FailedAction() {
    Show(finally, false);
    Show(failure, true);
}

void BillingControllerCustom::Success(Morva::JsonOperation*) {
    const int value = static_cast<int>(billingProductId);
    const PurchaseGrantTable::Row row = PurchaseGrantTable::Get(value);
    const std::string orderId = CompletedOrderId;
    const std::string name = Morva::Android::ToString(billingProductId);
    // A refused grant throws here, so neither the reports nor the success panel follow.
    // GrantedBefore skips both reports, which keeps a repeated delivery from being counted twice,
    // but still shows the panel.
    if (PurchaseGrantTable::Grant(value, orderId, name) == PurchaseGrantTable::Result::Granted) {
        const bool known = value >= 0 && value < Morva::Android::BillingProductCount;
        // The goods are already committed, so a failed hit is only logged and the history event
        // still goes out.
        try {
            VQ::GoogleAnalytics::LogPurchase(value, name, name, name, std::to_string(known ? priceJpArray[value] : 0),
                                             "1", "", "JPY");
        } catch (const std::exception& e) {
            Debug::LogError(std::string("BillingControllerCustom: the purchase hit was not sent : ") + e.what());
        }
        Morva::WebService::CommonHistory h;
        h.type = kHistoryItemPurchase;
        h.string01 = Utility::GenerateId.Get();
        h.string02 = row.label;
        h.string03 = UserSave::DogName;
        // For product 14 this records the label 金の魚, int02 14 and int03 10.
        h.int01 = 0;
        h.int02 = value;
        h.int03 = row.amount;
        h.int30 = Utility::VersionCode();
        Morva::WebService::Service::InsertCommonHistory(h);
    }
    Show(success, true);
}

void BillingControllerCustom::Failure(Morva::JsonOperation*) { Show(failure, true); }

void BillingControllerCustom::Finally(Morva::JsonOperation*) { Show(finally, false); }

void OpenBilling::OnEnabled() {
    if (PurchaseManager::IsInitialized == PurchaseManager::InitializeStatus::Complete) {
        Show(unavailable, false);
        return;
    }
    // Hidden before the manager is looked up, so without a manager the notice still replaces the
    // panel.
    gameObject()->SetActive(false);
    Show(unavailable, true);
    MainManager* m = MainManager::instanceS.Get();
    if (!m) return;  // the main manager starts the client on its own first frame
    Ref<OpenBilling> self = this;
    m->InitPurchase([self] {
        if (auto* o = self.Get()) o->Open();
    });
}

void OpenBilling::Open() {
    Show(unavailable, false);
    gameObject()->SetActive(true);
}
