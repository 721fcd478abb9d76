#pragma once
// One ad placement, and the types its drivers share (AdDrivers.h has the drivers). Until the
// placement chain is wired, a placement never has an ad prepared: Load only says so, and Show
// answers false at once.
#include <functional>
#include <optional>
#include <string>

#include "platform/Object.h"

namespace Morva::Android::Ad {

class AdController : public Platform::Behaviour {
public:
    enum class AdType { Icon = 0, Banner = 1, Rectangle = 2, Interstitial = 3, Dialog = 4 };
    enum class Company {
        None = 0, Mediation = 1, AdMob = 2, Nend = 3, Aster = 4, GameFeat = 5, DirectTap = 6,
        Talvern = 7, AppliPromotion = 8, InMobi = 9, iMobile = 10,
    };
    // An area in screen pixels, origin at the top left.
    struct Square {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // A dialog ad's texts and buttons; a button answers with `method(value)` to the named object.
    struct AlertDialog {
        struct Button {
            std::string text;
            std::string gameObject;  // the object's name; "" for none
            std::string method;
            std::string value;
        };
        static constexpr int ic_dialog_alert = 17301543;
        int icon = ic_dialog_alert;
        std::string title, message;
        std::optional<Button> positiveButton, neutralButton, negativeButton;
    };
    class AdAndroidJavaObject;

    // Prepares the placement's ad.
    void Load();
    // Shows the prepared ad; `result` hears the outcome (false at once when none is prepared).
    void Show(std::function<void(bool)> result);
    bool IsPrepared() const { return prepared_; }
    // What the ad manager routes by: the request id of the placement's current plugin object ("" with
    // none), whether it has one, and whether its format is the interstitial.
    std::string RequestId() const { return ""; }
    bool HasDriver() const { return false; }
    void CloseDriver() { prepared_ = false; }
    bool IsInterstitial() const { return interstitial; }
    bool interstitial = false;

    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<AdController>(*this); }

private:
    bool prepared_ = false;
};

} // namespace Morva::Android::Ad
