#pragma once
// One ad placement: asks the ad manager which network fills it, creates that network's driver
// (AdDrivers.h), loads, shows and closes the ad and reports each step through callbacks. The back
// key reaches it (AndroidButton): a dialog-format placement then shows its dialog ad.
//
// Beside the system's own rules: a driver is told to close before a new one replaces it (so
// banners never stack), answers never swap the driver (a dialog drawn from the device's copy
// still hears its answers), and the reload after a close runs on the next frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/AdTable.h"
#include "device/AndroidButton.h"
#include "platform/Object.h"

namespace Platform { class Camera; }

namespace Morva::Android::Ad {

class AdController : public AndroidButton {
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
    using Result = std::function<void(bool)>;

    AdController();
    ~AdController() override;

    // ---- settings (scene data)
    Morva::AdSetting adSetting = Morva::AdSetting::None;
    AdType adType = AdType::Banner;
    int adCompany = 0;
    // The area an icon, banner or rectangle covers: its widget's rectangle on the screen.
    Platform::Ref<Platform::GameObject> target;
    bool onEnable = true, onDisable = true, onClick = true;
    bool loadProgress = true;
    float loadLimit = 0.5f, loadTimeOut = 5;
    bool showProgress = true;
    float showLimit = 0.5f, showTimeOut = 5;
    bool load = false, show = false, showLaterLoad = false, applicationQuit = false, openUrl = false;
    AlertDialog alertDialogJapanese, alertDialogEnglish;

    // ---- state
    std::unique_ptr<AdAndroidJavaObject> adAndroidJavaObject;
    Result finally, JudgeEvent, LoadEvent, ShowEvent, CloseEvent;
    bool IsLoaded = false;

    // ---- derived
    std::string Id() const;
    const Morva::AdTable::Status* Status() const;
    Square AdSquare() const;
    Company SelectedCompany() const;
    static bool Skip() { return false; }

    // ---- engine hooks
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // ---- playing
    virtual void Play() { Play(Result{}); }
    virtual void Play(Result fin) { Play(load, show, nullptr, nullptr, nullptr, nullptr, std::move(fin)); }
    virtual void Play(Result judge, Result loadResult, Result showResult, Result closeResult) {
        Play(load, show, std::move(judge), std::move(loadResult), std::move(showResult), std::move(closeResult));
    }
    virtual void Play(bool doLoad, bool doShow, Result judge, Result loadResult, Result showResult, Result closeResult) {
        Play(doLoad, doShow, std::move(judge), std::move(loadResult), std::move(showResult), std::move(closeResult), nullptr);
    }
    virtual void Play(bool doLoad, bool doShow, Result judge, Result loadResult, Result showResult, Result closeResult,
                      Result fin);
    virtual void Load();
    void Load(Result result) { Load(std::move(result), loadProgress, loadTimeOut, CurrentDialog()); }
    void Load(Result result, bool progress, float timeOut) { Load(std::move(result), progress, timeOut, CurrentDialog()); }
    void Load(Result result, bool progress, float timeOut, const AlertDialog& alertDialog);
    // The forms without a result keep the current show callback (a play's end watcher stays).
    void Show() { Show(ShowEvent); }
    void Show(Result result) { Show(std::move(result), showProgress, showLimit, showTimeOut, CurrentDialog()); }
    void Show(Result result, bool progress, float limit, float timeOut) {
        Show(std::move(result), progress, limit, timeOut, CurrentDialog());
    }
    void Show(AlertDialog& alertDialog) { Show(ShowEvent, showProgress, showLimit, showTimeOut, alertDialog); }
    void Show(Result result, bool progress, float limit, float timeOut, AlertDialog& alertDialog);
    void Close();
    void Close(Result result) {
        CloseEvent = std::move(result);
        Close();
    }
    virtual void OnClick();
    virtual void Positive(const std::string& value);
    virtual void Neutral(const std::string& value);
    void Finally(bool result);
    void BannerShowUpdate();

    // ---- the plugin's answers (routed by the ad manager)
    void OnLoadStart(const std::string& = "") { LogAnswer("OnLoadStart"); }
    void OnLoadSuccess(const std::string& = "");
    void OnLoadFailure(const std::string& = "");
    void OnShowStart(const std::string& = "") { LogAnswer("OnShowStart"); }
    void OnShowSuccess(const std::string& = "");
    void OnShowFailure(const std::string& = "");
    void OnCloseStart(const std::string& = "") { LogAnswer("OnCloseStart"); }
    void OnCloseSuccess(const std::string& = "");
    void OnCloseFailure(const std::string& = "");
    void OnCloseFinally();
    void OnClickAd(const std::string& = "") { LogAnswer("OnClickAd"); }
    void OnLeaveApplication(const std::string& = "") { LogAnswer("OnLeaveApplication"); }
    void OnReturnFromAd(const std::string& = "") { LogAnswer("OnReturnFromAd"); }

    // What the ad manager uses.
    std::string RequestId() const { return Id(); }
    bool HasDriver() const { return adAndroidJavaObject != nullptr; }
    void CloseDriver();
    bool IsInterstitial() const { return adType == AdType::Interstitial; }
    // Compatibility with the main manager's preload test.
    bool IsPrepared() const { return IsLoaded; }

    // ---- the placements list
    static inline std::vector<Platform::Ref<AdController>> AdControllerList;
    static void AddAdControllerList(AdController* c);
    static void CloseAd(Morva::AdSetting setting);
    static void RemoveAd(Morva::AdSetting setting);

    // Whether the back key reaches this placement now: a dialog placement bound to the key, in a
    // scene with an ad manager, whose row is in use (a row in the table and a driver drawn for it).
    bool WatchesBackKey() const;
    // The placement holding the back key now, if any; the quit dialog stands aside while one does,
    // so one press never opens two dialogs.
    static AdController* BackKeyPlacement();

    // The network names of a format, in draw order.
    static const std::vector<std::string>& Networks(AdType type);

    const Platform::MethodTable* Methods() const override;
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return nullptr; }

protected:
    void Execute() override;
    void WatchKey() override;
    AlertDialog& CurrentDialog();
    void OnJudge(int k, const Morva::AdTable::Status* row);
    void NewDriver(Company company, const std::string& url = "");
    void LogAnswer(const std::string& handler);
    // Runs once after the regular work of the frame after this one.
    void Defer(std::function<void()> op);

    std::function<void()> deferred;
    long long deferredFrame = 0;
};

// A placement that plays and wakes only while its placement has a row in the table.
class AdControllerCustom : public AdController {
public:
    using AdController::Play;
    bool JudgeStage() const { return Status() != nullptr; }
    void Play() override;
    void Play(bool doLoad, bool doShow, Result judge, Result loadResult, Result showResult, Result closeResult,
              Result fin) override;
    void OnEnabled() override;
};

} // namespace Morva::Android::Ad
