/*
 * Signs the player in, carries purchases from request to grant, and gives access to the
 * interstitial ad. Initialize sends the sign-in request and starts the purchase client; server
 * replies come back through callbacks that hold a Ref, so they do nothing once the manager is
 * gone. A purchase asked for before the catalogue exists waits for it. A delivered purchase is
 * granted first, then reported, then announced to the shop screen, and one that came before the
 * player data was loaded is verified again from OnFrame.
 */
#include "shell/MainManager.h"

#include <exception>
#include <stdexcept>

#include "aquarium/PurchaseGrantTable.h"
#include "aquarium/ShopCommit.h"
#include "data/ORMAccess.h"
#include "data/UserSave.h"
#include "device/GoogleAnalytics.h"
#include "device/PurchaseManager.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "online/JsonManager.h"
#include "online/Service.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Sqlite.h"
#include "ui/LocalizeData.h"

using Morva::Android::BillingProductId;
using Morva::WebService::Service;

namespace {

// A request host that belongs to the main manager and so survives scene loads. It never takes the
// scene's place as the registered JsonManager; it only stands in while a sign-in call is made.
class SignInHost : public Morva::JsonManager {
public:
    // Empty on purpose, so that creating the host does not register it.
    void OnCreated() override {}

    // The swap lasts only for the call itself, not until the reply. A reply handler that sends
    // another request has to come through here again, as Login does.
    template <class F>
    void Run(F&& call) {
        // Restoring in a destructor puts the scene's host back even when the call throws.
        struct Restore {
            Platform::Ref<Morva::JsonManager> saved;
            ~Restore() { instance = saved; }
        } restore{instance};
        instance = this;
        call();
    }
};

constexpr int kHistoryPurchase = 20;

} // namespace

void MainManager::OnFrame() {
    MainManagerBase::OnFrame();
    if (grantWaitsForLoad_ && ShopCommit::Saveable()) {
        // Cleared before the verification, because a grant refused during it may set the flag
        // again.
        grantWaitsForLoad_ = false;
        Debug::Log("MainManager: the player data is loaded; open purchases are verified again");
        VQ::Purchase::PurchaseManager::VerifyOpenPurchases();
    }
}

void MainManager::OnDestroyed() {
    if (instanceS.Get() == this) instanceS.Reset();
}

// For a new player the purchase client starts here with an empty id, and Register starts it again
// once the server has assigned one. instanceS is set last, so whoever finds it filled finds the
// steps above already run.
void MainManager::Initialize() {
    RegisterAndLogin();
    LocalizeData::SetLanguage();
    InitPurchase(nullptr);
    instanceS = this;
}

// ---- sign-in ----

template <class F>
void MainManager::OnSignInHost(F&& call) {
    // Created on first use as a child of this manager, so it lives as long as the manager does.
    // Nothing but a SignInHost is ever stored here, which is what the static_cast below relies on.
    if (!signInHost_) {
        Platform::GameObject* o = Platform::GameObject::Create("SignInHost", gameObject());
        signInHost_ = o->AddComponent<SignInHost>();
    }
    static_cast<SignInHost*>(signInHost_.Get())->Run(std::forward<F>(call));
}

void MainManager::RegisterAndLogin() {
    if (Utility::GenerateId.Get().empty()) Register();
    else Login();
}

void MainManager::Register() {
    Platform::Ref<MainManager> self = this;
    OnSignInHost([self] {
        Service::UserRegister([self](std::shared_ptr<Morva::WebService::User> user) {
            MainManager* m = self.Get();
            // No reply or no id: no second try in this run; the next run registers again.
            if (!m || !user || user->generateId.empty()) return;
            Utility::GenerateId.Set(user->generateId);
            // Written out before anything uses the id, so that a run that ends early still logs in
            // next time instead of registering a second player.
            Platform::PreferenceStore::Save();
            // The client was started with the empty id; receipts must carry this one.
            VQ::Purchase::PurchaseManager::Initialize(m, Utility::GenerateId.Get());
            m->Login();
        });
    });
}

// A failed reply calls this again at once, without a delay. loginCount goes from 0 to 5 over five
// failures, and 5 < LoginLimit is false, so at most five requests are sent.
void MainManager::Login() {
    Platform::Ref<MainManager> self = this;
    OnSignInHost([self] {
        Service::UserLogin([self](std::shared_ptr<Morva::WebService::User> user) {
            MainManager* m = self.Get();
            if (!m) return;
            if (user && !user->generateId.empty()) {
                // The first call's host swap has ended by the time a reply arrives, so these two
                // requests need their own.
                m->OnSignInHost([] {
                    Service::UpdateUserDailyHistory(nullptr, nullptr, nullptr);
                    Service::UpdateCountryCode(Utility::CountryCodeSimOrLanguage(), Service::UserResult{});
                });
                return;
            }
            Debug::Log("!!!!! Loginできない : " + std::to_string(m->loginCount));
            ++m->loginCount;
            if (m->loginCount < LoginLimit) m->Login();
        });
    });
}

// ---- purchases ----

void MainManager::InitPurchase(std::function<void()> action) {
    // Replaces an action that is still waiting. Register calls the client directly instead, which
    // leaves such an action in place.
    purchaseAction = std::move(action);
    VQ::Purchase::PurchaseManager::Initialize(this, Utility::GenerateId.Get());
}

// With a catalogue, only a listed product is passed to the client. Without one, the id is parked
// in productIdWork, the client is initialised, and the purchase is tried once more when the
// catalogue arrives. That second try passes mayInit as false, so an empty catalogue cannot start
// an endless round of initialisations. There is one slot: a later request replaces the parked id.
void MainManager::Purchase(const std::string& productId, bool mayInit) {
    if (productJson && !productJson->productList.empty()) {
        for (const auto& row : productJson->productList)
            if (row.productId == productId) {
                VQ::Purchase::PurchaseManager::Purchase(productId);
                return;
            }
        return;
    }
    if (!mayInit) return;
    productIdWork = productId;
    Platform::Ref<MainManager> self = this;
    InitPurchase([self] {
        if (MainManager* m = self.Get()) m->Purchase();
    });
}

void MainManager::Purchase() { Purchase(productIdWork, false); }

void MainManager::OnInitializeSeccess(const VQ::Purchase::ProductJson& json) {
    productJson = json;
    if (purchaseAction) {
        // Moved out and cleared before the call, so it runs once and may itself leave a new
        // action.
        auto action = std::move(purchaseAction);
        purchaseAction = nullptr;
        action();
    }
}

void MainManager::OnInitializeFailed(const std::string&) {}

bool MainManager::SaveGrant(const std::string& transactionId, const std::string& productId, int value) {
    // Set before the grant is attempted, because a refusal leaves this method by exception.
    if (!ShopCommit::Saveable()) grantWaitsForLoad_ = true;
    // Throws (PurchaseGrantTable::Refused) when it cannot be written: the purchase stays open.
    return PurchaseGrantTable::Grant(value, transactionId, productId) == PurchaseGrantTable::Result::Granted;
}

// The current product's own transaction id wins when it has one; otherwise the id from the
// purchase data is used. The grant and the report share the result, so both name the same
// transaction.
std::string MainManager::StoreTransactionId(const VQ::Purchase::PurchaseJson& purchaseJson) {
    if (const auto& current = VQ::Purchase::PurchaseManager::CurrenrtProduct; current && !current->transactionID.empty())
        return current->transactionID;
    return purchaseJson.transactionId;
}

// The grant is already saved when this runs, so no std::exception may escape to the purchase
// client. Each report has its own try block, so a failure of the first does not stop the second.
void MainManager::Report(BillingProductId product, int amount, const std::string& label,
                         const std::string& transactionId) {
    // The enum value doubles as the index into priceJpArray, which has 29 entries, so a product
    // must lie between 0 and 28.
    const int index = static_cast<int>(product);
    const std::string name = Morva::Android::ToString(product);
    try {
        VQ::GoogleAnalytics::LogPurchase(index, name, name, name, std::to_string(priceJpArray[index]), "1",
                                         transactionId, "JPY");
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MainManager: the purchase hit was not sent : ") + e.what());
    }
    try {
        Morva::WebService::CommonHistory h;
        h.type = kHistoryPurchase;
        h.string01 = Utility::GenerateId.Get();
        h.string02 = label;
        h.string03 = UserSave::DogName;
        h.int01 = 0;
        h.int02 = index;
        h.int03 = amount;
        h.int30 = Utility::VersionCode();
        Service::InsertCommonHistory(h);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("MainManager: the purchase history event was not sent : ") + e.what());
    }
}

// Leaving by exception tells the client that the purchase is not finished. The product, its row
// and the transaction id are therefore all settled before the grant; after it, failures are only
// logged.
void MainManager::OnPurchaseSeccess(const VQ::Purchase::PurchaseJson& purchaseJson) {
    const auto product = Morva::Android::ParseBillingProductId(purchaseJson.productId);
    if (!product) throw std::runtime_error("no such product : " + purchaseJson.productId);
    const int value = static_cast<int>(*product);
    const PurchaseGrantTable::Row row = PurchaseGrantTable::Get(value);
    const std::string transactionId = StoreTransactionId(purchaseJson);
    // Throws when the grant cannot be saved: the purchase then stays open and nothing is reported.
    if (SaveGrant(transactionId, purchaseJson.productId, value)) {
        // From here on the grant stands; the reports cannot undo or repeat it.
        Report(*product, row.amount, row.label, transactionId);
    }
    // Also runs when the transaction had been granted before, since the shop screen still waits
    // for an answer. The callback is kept, not cleared, and serves later purchases too.
    if (purchaseSuccessAction) {
        try {
            purchaseSuccessAction();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("MainManager: purchaseSuccessAction failed : ") + e.what());
        }
    }
}

void MainManager::OnPurchaseFailed(const std::string&) {
    if (purchaseFailedAction) purchaseFailedAction();
}

bool MainManager::CanGrant(const std::string& productId) const {
    const auto product = Morva::Android::ParseBillingProductId(productId);
    // An unknown id gives false here, whereas OnPurchaseSeccess throws for it.
    return product && PurchaseGrantTable::CanGrant(*product);
}

void MainManager::OnRegisterPurchaseDeferred(const Platform::StoreProductPtr&) {}
void MainManager::OnRestoreTransactionsSuccess(bool) {}
void MainManager::OnRestoreTransactionsFailed(const std::string&) {}

// ---- the interstitial placement ----

Morva::Android::Ad::AdController* MainManager::GetInterstitial() {
    // Goes through the singleton and not instanceS, which stays empty until Initialize has
    // finished. The cast gives null if the singleton is some other kind of manager.
    MainManagerBase* base = Morva::Singleton<MainManagerBase>::Instance();
    if (!base) return nullptr;
    auto* m = dynamic_cast<MainManager*>(base);
    return m ? m->interstitial.Get() : nullptr;
}

void MainManager::LoadInterstitial() {
    if (auto* ad = GetInterstitial()) ad->Load();
}

void MainManager::ShowInterstitial(std::function<void(bool)> result) {
    // Without a controller nothing is shown and the callback is not called.
    if (auto* ad = GetInterstitial()) ad->Show(std::move(result));
}
