/*
 * Runs one ad placement from choosing a network to closing the ad. Play or Load asks AdManager to
 * judge which network to use, OnJudge turns the number it gets into a driver, and the driver's
 * answers come back through the On... handlers, which fire the stored events and lead on to
 * showing or reloading. At most one driver is held at a time, and IsLoaded tells whether it is
 * ready. Work queued by Defer runs from WatchKey in a later frame, so that method has to keep
 * being called for placements of every type.
 */
#include "device/AdController.h"

#include "device/AdDrivers.h"
#include "device/AdManager.h"
#include "framework/Debug.h"
#include "framework/Utility.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LinkOpener.h"
#include "platform/Widgets.h"
#include "ui/LocalizeData.h"

namespace Morva::Android::Ad {

using Platform::GameObject;

// With no key set, WatchesBackKey is false, so a placement ignores the back key until one is
// assigned.
AdController::AdController() { keyCode = Platform::KeyCode::None; }
AdController::~AdController() = default;

std::string AdController::Id() const { return adAndroidJavaObject ? adAndroidJavaObject->Id : ""; }

// Outside Japanese the row numbered 1000 higher is preferred: setting 5 looks for 1005 first and
// falls back to 5. The result is null without a table or a match, and otherwise points into
// AdManager's table, which keeps ownership.
const Morva::AdTable::Status* AdController::Status() const {
    if (!AdManager::AdTable || AdManager::AdTable->list.empty()) return nullptr;
    auto find = [](int id) -> const Morva::AdTable::Status* {
        for (const auto& r : AdManager::AdTable->list)
            if (r && r->id == id) return &*r;
        return nullptr;
    };
    const int id = static_cast<int>(adSetting);
    if (!Utility::Japanese())
        if (const auto* abroad = find(id + 1000)) return abroad;
    return find(id);
}

// Gives two opposite corners in screen pixels, cut down to whole numbers. A widget at 10, 20 sized
// 300 by 50 yields 10, 20, 310, 70. Without a target the result is an empty square.
AdController::Square AdController::AdSquare() const {
    GameObject* t = target.Get();
    if (!t) return {};
    if (auto* w = t->GetComponent<Platform::Widget>()) {
        const Platform::Rect r = w->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    // An object without a picture: its world position and scale through the main camera.
    const Platform::Vector3 p = t->transform().Position(), s = t->transform().LossyScale();
    // Half the scale on each side gives the corners: an object at the origin with scale 4 by 2
    // spans from (-2, 1) to (2, -1) before projection.
    const Platform::Vector2 a = Platform::WorldToScreen({p.x - s.x / 2, p.y + s.y / 2, p.z});
    const Platform::Vector2 b = Platform::WorldToScreen({p.x + s.x / 2, p.y - s.y / 2, p.z});
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)};
}

AdController::Company AdController::SelectedCompany() const {
    return adAndroidJavaObject ? adAndroidJavaObject->GetCompany() : Company::None;
}

// The order of each list has to match the company arrays in OnJudge, because adCompany indexes
// these names in the log.
const std::vector<std::string>& AdController::Networks(AdType type) {
    static const std::vector<std::string> icon{"Nend", "Aster", "GameFeat", "DirectTap"};
    static const std::vector<std::string> banner{"Mediation", "Nend", "InMobi"};
    static const std::vector<std::string> none;
    static const std::vector<std::string> interstitial{"AdMob", "GameFeat", "Nend", "Talvern", "AppliPromotion",
                                                       "Mediation", "iMobile"};
    static const std::vector<std::string> dialog{"AdMob", "Nend"};
    switch (type) {
    case AdType::Icon: return icon;
    case AdType::Banner: return banner;
    case AdType::Interstitial: return interstitial;
    case AdType::Dialog: return dialog;
    case AdType::Rectangle: break;
    }
    return none;
}

// Returns a reference to the member for the current language, so Load can overwrite that dialog
// and leave the other one alone.
AdController::AlertDialog& AdController::CurrentDialog() {
    return LocalizeData::LanguageType == 1 ? alertDialogJapanese : alertDialogEnglish;
}

// ---- engine hooks

void AdController::OnEnabled() {
    if (!onEnable) return;
    BannerShowUpdate();
}

// A loaded placement without show does nothing here; it is not loaded a second time.
void AdController::BannerShowUpdate() {
    if (IsLoaded) {
        if (show) Defer([this] { Show(); });
    } else if (load) {
        Defer([this] { Load(); });
    }
}

void AdController::OnDisabled() {
    if (onDisable && adAndroidJavaObject) CloseDriver();
}

void AdController::OnDestroyed() {
    if (adAndroidJavaObject) CloseDriver();
}

// There is a single slot, so a second call before the first has run replaces it. Work queued in
// frame 120 runs in frame 121 at the earliest.
void AdController::Defer(std::function<void()> op) {
    deferred = std::move(op);
    deferredFrame = Platform::Time::FrameCount();
}

bool AdController::WatchesBackKey() const {
    return keyCode != Platform::KeyCode::None && adType == AdType::Dialog && gameObject()->ActiveInHierarchy() &&
           AdManager::InstanceObject() && Status() && HasDriver();
}

AdController* AdController::BackKeyPlacement() {
    if (!Platform::Engine::Exists()) return nullptr;
    for (auto* c : Platform::Engine::Current().FindObjectsOfType<AdController>())
        if (c->WatchesBackKey()) return c;
    return nullptr;
}

void AdController::WatchKey() {
    // A dialog placement without its row in use leaves the key to the quit dialog.
    if (adType != AdType::Dialog || keyCode == Platform::KeyCode::None || WatchesBackKey()) AndroidButton::WatchKey();
    else execute = false;
    if (deferred && Platform::Time::FrameCount() > deferredFrame) {
        // The slot is emptied before the call, so work that defers something itself does not have
        // its new entry wiped.
        auto op = std::move(deferred);
        deferred = nullptr;
        op();
    }
}

void AdController::Execute() {
    if (adType == AdType::Dialog) Show();
}

// ---- playing

void AdController::Play(bool doLoad, bool doShow, Result judge, Result loadResult, Result showResult, Result closeResult,
                        Result fin) {
    // The caller's events are wrapped so that fin is called at most once per play. With doLoad
    // false this only arms the events and starts no load.
    AdManager::RegisterAdController(this);
    finally = std::move(fin);
    load = doLoad;
    show = doShow;
    // Cleared so that Load does not return early on the state of an earlier play.
    IsLoaded = false;
    if (!gameObject()->ActiveSelf()) gameObject()->SetActive(true);
    // One end call per play: false when nothing was drawn or the load failed, else the show's
    // (or the close's) outcome.
    auto done = std::make_shared<bool>(false);
    // The events may fire after the controller is gone; the Ref then yields null and they do
    // nothing.
    Platform::Ref<AdController> self(this);
    // Watches the steps before the show, where only a failure ends the play. A true result is just
    // progress, so a load that succeeds without a show leaves fin waiting.
    auto early = [self, done](bool r) {
        AdController* c = self.Get();
        if (!c || *done || r || !c->finally) return;
        *done = true;
        c->Finally(false);
    };
    // Show and close end the play with either result. The first to arrive wins, so a close after a
    // successful show is ignored.
    auto late = [self, done](bool r) {
        AdController* c = self.Get();
        if (!c || *done || !c->finally) return;
        *done = true;
        c->Finally(r);
    };
    // The caller's own handler runs before the watcher, so it sees the step's result before fin is
    // called.
    auto chain = [](Result first, Result watcher) -> Result {
        return [first, watcher](bool r) {
            if (first) first(r);
            watcher(r);
        };
    };
    JudgeEvent = chain(std::move(judge), early);
    LoadEvent = chain(std::move(loadResult), early);
    ShowEvent = chain(std::move(showResult), late);
    CloseEvent = chain(std::move(closeResult), late);
    if (load) Load();
}

void AdController::Load() {
    // CloseDriver also clears IsLoaded, so a placement that has a driver always starts over; the
    // early return applies only when there is none.
    if (adAndroidJavaObject) CloseDriver();
    else if (IsLoaded) return;
    if (AdManager::IsLoaded()) {
        Load(LoadEvent);
        return;
    }
    Platform::Ref<AdController> self(this);
    // Until AdManager is ready the load is parked with it, and the Ref lets the waiter do nothing
    // if the controller has been destroyed meanwhile.
    AdManager::AddStartWaiter(this, [self] {
        if (AdController* c = self.Get()) c->Load(c->LoadEvent);
    });
}

// Stores the options first, because OnJudge reads loadTimeOut and loadProgress once the judgement
// is in. IsLoaded stays false until OnLoadSuccess.
void AdController::Load(Result result, bool progress, float timeOut, const AlertDialog& alertDialog) {
    LoadEvent = std::move(result);
    loadTimeOut = timeOut;
    loadProgress = progress;
    CurrentDialog() = alertDialog;
    AdManager::RegisterAdController(this);
    IsLoaded = false;
    AdManager::Judge(adSetting, [this](int k, const Morva::AdTable::Status* row) { OnJudge(k, row); });
}

void AdController::NewDriver(Company company, const std::string& url) {
    // The old driver closes first, so its banner never stays under the new one.
    if (adAndroidJavaObject) adAndroidJavaObject->Close();
    Platform::Ref<AdController> self(this);
    adAndroidJavaObject = MakeDriver(company, adType, [self](bool r) {
        if (AdController* c = self.Get()) c->Finally(r);
    }, url);
}

void AdController::OnJudge(int k, const Morva::AdTable::Status* row) {
    // k counts from 1 and adCompany from 0: k = 3 gives 2, the third name in Networks, and k = 0
    // gives -1, which the log shows without a name.
    adCompany = k - 1;
    if (JudgeEvent) JudgeEvent(k >= 1);
    if (k < 1 && LoadEvent) LoadEvent(false);
    using C = Company;
    GameObject* manager = AdManager::InstanceObject();
    auto fail = [this] { OnLoadFailure(); };
    switch (adType) {
    case AdType::Icon: {
        static const C icons[] = {C::Nend, C::Aster, C::GameFeat, C::DirectTap};
        if (k < 1 || k > 4) return fail();
        NewDriver(icons[k - 1]);
        adAndroidJavaObject->LoadIcon(manager, AdSquare());
        return;
    }
    case AdType::Banner: {
        static const C banners[] = {C::Mediation, C::Nend, C::InMobi};
        if (k < 1 || k > 3) return fail();
        NewDriver(banners[k - 1]);
        adAndroidJavaObject->LoadBanner(manager, AdSquare());
        return;
    }
    case AdType::Interstitial: {
        static const C inters[] = {C::AdMob, C::GameFeat, C::Nend, C::Talvern, C::AppliPromotion, C::Mediation, C::iMobile};
        if (k < 1 || k > 7) return fail();
        const C company = inters[k - 1];
        // This network is not asked to load. The controller runs the load answers itself, and has
        // to call Show here because OnLoadSuccess leaves interstitials out.
        if (company == C::AppliPromotion) {
            NewDriver(company);
            OnLoadStart();
            OnLoadSuccess();
            if (show) Show();
            return;
        }
        // Only one network takes an address from the row; the others, or a null row, get an empty
        // string.
        NewDriver(company, company == C::Talvern && row ? row->string01 : "");
        adAndroidJavaObject->LoadInterstitial(manager, show && showProgress, loadProgress, loadLimit, loadTimeOut);
        return;
    }
    case AdType::Dialog: {
        // Starts from a fallback that needs no load call. It is replaced only when connected and k
        // is 1 or 2, so a dialog gets a driver even when no network was drawn.
        C company = C::Talvern;
        if (AdManager::IsConnect && k == 1) company = C::AdMob;
        if (AdManager::IsConnect && k == 2) company = C::Nend;
        NewDriver(company);
        if (company != C::Talvern) adAndroidJavaObject->LoadDialog(manager);
        return;
    }
    case AdType::Rectangle:
        if (adAndroidJavaObject) adAndroidJavaObject->LoadRectangle(manager, AdSquare());
        return;
    }
}

void AdController::Show(Result result, bool progress, float limit, float timeOut, AlertDialog& alertDialog) {
    ShowEvent = result;
    // With no driver the caller hears false at once instead of waiting for an answer that cannot
    // come.
    if (!adAndroidJavaObject) {
        if (result) result(false);
        return;
    }
    showLimit = limit;
    showTimeOut = timeOut;
    showProgress = progress;
    AdManager::RegisterAdController(this);
    switch (adType) {
    case AdType::Icon: adAndroidJavaObject->ShowIcon(); return;
    case AdType::Banner: adAndroidJavaObject->ShowBanner(); return;
    case AdType::Rectangle: adAndroidJavaObject->ShowRectangle(); return;
    case AdType::Interstitial:
        // The show and close answers are produced here in their usual order, so events and the
        // later reload work as for the other networks.
        if (adAndroidJavaObject->GetCompany() == Company::AppliPromotion) {
            adAndroidJavaObject->ShowInterstitial();
            OnShowSuccess();
            OnCloseStart();
            OnCloseSuccess();
        } else {
            adAndroidJavaObject->ShowInterstitial(progress, limit, timeOut);
        }
        return;
    case AdType::Dialog:
        if (alertDialog.neutralButton)
            if (const auto* row = Status()) {
                // The neutral label is taken from the row even when empty, while the other two
                // keep their text if the row has none. The dialog is passed by reference, so the
                // new labels stay in it.
                alertDialog.neutralButton->text = row->string02;
                if (alertDialog.positiveButton && !row->string03.empty()) alertDialog.positiveButton->text = row->string03;
                if (alertDialog.negativeButton && !row->string04.empty()) alertDialog.negativeButton->text = row->string04;
            }
        adAndroidJavaObject->ShowDialog(&alertDialog);
        return;
    }
    // Reached only if adType holds a value outside the enum, as each case above returns.
    if (ShowEvent) ShowEvent(false);
}

void AdController::CloseDriver() {
    if (!adAndroidJavaObject) return;
    adAndroidJavaObject->Close();
    IsLoaded = false;
    adAndroidJavaObject.reset();
}

void AdController::Close() { CloseDriver(); }

void AdController::OnClick() {
    if (onClick) Play();
}

void AdController::Positive(const std::string&) {
    if (applicationQuit && Platform::Engine::Exists()) Platform::Engine::Current().Quit();
}

void AdController::Neutral(const std::string&) {
    if (!openUrl) return;
    const auto* row = Status();
    if (row && !row->string01.empty()) Platform::LinkOpener::Open(row->string01);
}

// The callback is moved out before it is called, so it runs once and may start a new play whose
// own callback is not lost.
void AdController::Finally(bool result) {
    if (!finally) return;
    auto f = std::move(finally);
    finally = nullptr;
    f(result);
}

// ---- answers

void AdController::LogAnswer(const std::string& handler) {
    // Indexed by the numeric value of adType, so the order has to follow the enum.
    static const char* formats[] = {"Icon", "Banner", "Rectangle", "Interstitial", "Dialog"};
    const int f = static_cast<int>(adType);
    std::string network;
    if (adType == AdType::Dialog && !AdManager::IsConnect) {
        network = "Talvern";
    } else {
        const auto& list = Networks(adType);
        if (adCompany >= 0 && adCompany < static_cast<int>(list.size())) network = list[static_cast<size_t>(adCompany)];
    }
    Debug::Log(std::string(f >= 0 && f <= 4 ? formats[f] : "") + " : " + network + " : " + handler);
}

void AdController::OnLoadSuccess(const std::string&) {
    // Set before LoadEvent fires, so a handler that checks IsLoaded already finds it true.
    IsLoaded = true;
    LogAnswer("OnLoadSuccess");
    if (LoadEvent) LoadEvent(true);
    if (show && adType != AdType::Interstitial) Show();
}

void AdController::OnLoadFailure(const std::string&) {
    // After this Show reports false until another load has created a driver.
    adAndroidJavaObject.reset();
    LogAnswer("OnLoadFailure");
    if (LoadEvent) LoadEvent(false);
}

void AdController::OnShowSuccess(const std::string&) {
    LogAnswer("OnShowSuccess");
    if (ShowEvent) ShowEvent(true);
}

void AdController::OnShowFailure(const std::string&) {
    LogAnswer("OnShowFailure");
    if (ShowEvent) ShowEvent(false);
}

void AdController::OnCloseSuccess(const std::string&) {
    LogAnswer("OnCloseSuccess");
    if (CloseEvent) CloseEvent(true);
    // The next load waits a frame: a network that closes at once cannot loop within one call.
    if (showLaterLoad) Defer([this] { Load(); });
}

void AdController::OnCloseFailure(const std::string&) {
    LogAnswer("OnCloseFailure");
    if (CloseEvent) CloseEvent(false);
    if (showLaterLoad) Defer([this] { Load(); });
}

void AdController::OnCloseFinally() {
    if (showLaterLoad) Defer([this] { Load(); });
}

// ---- the placements list

void AdController::AddAdControllerList(AdController* c) {
    // A controller already being destroyed is not listed, as its entry would soon be dead.
    if (!c || c->gameObject()->IsDestroying()) return;
    // Walking backwards lets dead entries be erased without shifting those still to be visited.
    // The walk stops at a match, so each controller is listed once.
    for (size_t i = AdControllerList.size(); i-- > 0;) {
        AdController* e = AdControllerList[i].Get();
        if (!e) {
            AdControllerList.erase(AdControllerList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (e == c) return;
    }
    AdControllerList.emplace_back(c);
}

void AdController::CloseAd(Morva::AdSetting setting) {
    for (size_t i = AdControllerList.size(); i-- > 0;) {
        AdController* e = AdControllerList[i].Get();
        if (!e) {
            AdControllerList.erase(AdControllerList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (e->adSetting == setting) e->Close();
    }
}

// Drivers are closed before their controllers are destroyed, and dead entries go in the same pass.
void AdController::RemoveAd(Morva::AdSetting setting) {
    CloseAd(setting);
    for (size_t i = AdControllerList.size(); i-- > 0;) {
        AdController* e = AdControllerList[i].Get();
        if (!e || e->adSetting == setting) {
            if (e) Platform::Engine::Destroy(e);
            AdControllerList.erase(AdControllerList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Makes the handlers callable by name with one value, which text converts to a string. The table
// is built once and shared; the instance is passed in with each call.
const Platform::MethodTable* AdController::Methods() const {
    using M = AdController;
    auto text = [](void (M::*f)(const std::string&)) {
        return [f](Platform::Behaviour& b, const Platform::Value& v) { (static_cast<M&>(b).*f)(Platform::ValueToString(v)); };
    };
    static const Platform::MethodTable t{
        {"OnLoadStart", text(&M::OnLoadStart)},       {"OnLoadSuccess", text(&M::OnLoadSuccess)},
        {"OnLoadFailure", text(&M::OnLoadFailure)},   {"OnShowStart", text(&M::OnShowStart)},
        {"OnShowSuccess", text(&M::OnShowSuccess)},   {"OnShowFailure", text(&M::OnShowFailure)},
        {"OnCloseStart", text(&M::OnCloseStart)},     {"OnCloseSuccess", text(&M::OnCloseSuccess)},
        {"OnCloseFailure", text(&M::OnCloseFailure)}, {"OnClickAd", text(&M::OnClickAd)},
        {"OnLeaveApplication", text(&M::OnLeaveApplication)}, {"OnReturnFromAd", text(&M::OnReturnFromAd)},
        {"Positive", text(&M::Positive)},             {"Neutral", text(&M::Neutral)},
        {"OnClick", [](Platform::Behaviour& b, const Platform::Value&) { static_cast<M&>(b).OnClick(); }},
    };
    return &t;
}

// ---- the variant that plays only with a row

void AdControllerCustom::Play() {
    if (!JudgeStage()) return;
    AdController::Play();
}

void AdControllerCustom::Play(bool doLoad, bool doShow, Result judge, Result loadResult, Result showResult,
                              Result closeResult, Result fin) {
    // A play that is refused still calls fin with false, so a caller waiting for the end is
    // released; the step handlers are not called.
    if (!JudgeStage()) {
        if (fin) fin(false);
        return;
    }
    AdController::Play(doLoad, doShow, std::move(judge), std::move(loadResult), std::move(showResult),
                       std::move(closeResult), std::move(fin));
}

void AdControllerCustom::OnEnabled() {
    // The same check guards activation, so enabling the object starts no load or show while it is
    // refused.
    if (JudgeStage()) AdController::OnEnabled();
}

} // namespace Morva::Android::Ad
