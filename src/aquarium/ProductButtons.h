#pragma once
// The shop's in-app product buttons: one per product. A tap starts a purchase with the purchase
// client; the main manager grants what was bought and then runs the button's success or failure
// action. OpenBilling keeps a shop panel hidden until the purchase client is ready.
#include <array>
#include <optional>
#include <string>

#include "device/BillingProductId.h"
#include "platform/Object.h"

namespace Morva { class JsonOperation; }

namespace Morva::Android {

class BillingController : public Platform::Behaviour {
public:
    BillingProductId billingProductId = BillingProductId::brindletoft_coins_lv1;
    // The button acts on a tap only when set.
    bool onClick = false;
    std::optional<int> int01, int02, int03, int04, int05;
    std::string string01, string02, string03, string04, string05;

    static inline int UserId = 0;
    // The id the billing server returned for the record in progress (the older purchase path).
    static inline std::optional<std::string> IdKeep;
    // The order id of the older path's purchase whose completion is being reported; empty
    // otherwise.
    static inline std::string CompletedOrderId;

    static void Initialize(int userId) { UserId = userId; }
    static void SuccessInsert(JsonOperation* jo);

    BillingProductId BillingProduct() const { return billingProductId; }

    // The tap handler.
    void OnClick();
    virtual void Success(JsonOperation* jo) = 0;
    virtual void Failure(JsonOperation* jo) = 0;
    virtual void Finally(JsonOperation* jo) = 0;
    virtual void Purchase();
    virtual void Purchase(std::optional<int>, std::optional<int>, std::optional<int>, std::optional<int>,
                          std::optional<int>, const std::string&, const std::string&, const std::string&,
                          const std::string&, const std::string&) {}
    virtual void OnClickExecute();

    const Platform::MethodTable* Methods() const override;
};

} // namespace Morva::Android

class BillingControllerCustom : public Morva::Android::BillingController {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<BillingControllerCustom>(*this);
    }
    using ObjRef = Platform::Ref<Platform::GameObject>;
    // The success panel, the failure panel and the panel shown while the purchase runs; each may
    // be absent.
    ObjRef success, failure, finally;
    static constexpr const std::array<int, 29>& priceJpArray = Morva::Android::PriceJpArray;

    void OnClickExecute() override;
    void Purchase() override;
    // The live path's outcomes.
    void SuccessAction();
    void FailedAction();
    // The older path's completion: grants the product's row (once per order id), saves, sends the
    // purchase hit and history event 2, shows the success panel. Throws when the grant cannot be
    // written (PurchaseGrantTable::Refused); nothing is then given.
    void Success(Morva::JsonOperation* jo) override;
    void Failure(Morva::JsonOperation* jo) override;
    void Finally(Morva::JsonOperation* jo) override;
};

// Put on a shop panel: while the purchase client is not ready the panel hides and asks the main
// manager to start it; the panel shows again once the catalogue has come.
class OpenBilling : public Platform::Behaviour {
public:
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<OpenBilling>(*this); }
    void OnEnabled() override;
    void Open();
    // Shown in the panel's place while it is hidden (may be absent): the store is unavailable.
    Platform::Ref<Platform::GameObject> unavailable;
};
