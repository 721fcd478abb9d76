/*
 * Turns a placement's load, show and close requests into calls on a plugin object, with one
 * subclass per network supplying the class suffix and the ids to send. MakeDriver picks the
 * subclass. A load override reads its ids from AdManager::AdInfomationData, hands them to a base
 * helper that joins them into one text, and ends in Call, which creates the plugin object on first
 * use. The helpers send the manager object's name and the driver's Id along with the load, so
 * later answers can be matched to the request. Call reports only whether the method could be
 * invoked; the ad's own outcome comes separately as a message.
 */
#include "device/AdDrivers.h"

#include <random>

#include "device/AdManager.h"
#include "framework/Debug.h"
#include "platform/Object.h"

namespace Morva::Android::Ad {

using Driver = AdController::AdAndroidJavaObject;
using Type = AdController::AdType;
using Platform::GameObject;
using Platform::PluginArgs;
using Platform::PluginValue;

// The plugin object cannot be created here: ClassName asks virtual functions for the suffix, and
// during this constructor those calls would not reach the network's subclass. AJO does it on the
// first Call instead.
Driver::AdAndroidJavaObject(AdType type, std::function<void(bool)> finally)
    : Id(NewGuid()), adType(type), Finally(std::move(finally)) {}

std::string Driver::NewGuid() {
    // Its own generator: request ids must not take draws from the game's seeded randomness.
    static std::mt19937_64 gen{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::uniform_int_distribution<int> d(0, 15);
    std::string g;
    for (int i = 0; i < 32; ++i) {
        // Hyphens go in before digits 8, 12, 16 and 20, giving groups of 8, 4, 4, 4 and 12: 32
        // digits and 4 hyphens.
        if (i == 8 || i == 12 || i == 16 || i == 20) g += '-';
        int v = d(gen);
        if (i == 12) v = 4;                    // version 4
        // Keeps the two low bits of the draw and forces the high ones, so the digit is 8, 9, a or
        // b. A draw of 13 has low bits 1 and becomes 9.
        if (i == 16) v = 8 + (v & 3);          // the variant bits
        g += hex[v];
    }
    return g;
}

// The format chosen at construction selects which virtual is asked. A subclass that overrides one
// of them returns its fixed name, so a suffix stored by the matching setter counts only where the
// base version is still in place.
std::string Driver::ClassName() const {
    std::optional<std::string> suffix;
    switch (adType) {
    case Type::Icon: suffix = Icon(); break;
    case Type::Banner: suffix = Banner(); break;
    case Type::Rectangle: suffix = Rectangle(); break;
    case Type::Interstitial: suffix = Interstitial(); break;
    case Type::Dialog: suffix = Dialog(); break;
    }
    return std::string(PackageName) + "." + suffix.value_or("");
}

// Creates the plugin object once and keeps it for later calls, so load, show and close reach the
// same object. A failed creation is not remembered: the next call tries, and logs, again. The
// driver keeps ownership of the returned pointer.
Platform::PluginObject* Driver::AJO() {
    if (!ajo) {
        const std::string name = ClassName();
        ajo = Platform::PluginObject::New(name);
        if (!ajo) Debug::Log("Morva.Android.Ad.AdController.AdAndroidJavaObject.AJO : \"" + name + "\" not exist.");
    }
    return ajo.get();
}

// Returns true when the plugin accepted the method call, which says nothing yet about an ad being
// loaded or shown. A missing object and a missing method both fall through to Finally(false).
bool Driver::Call(const std::string& methodName, const PluginArgs& args) {
    Platform::PluginObject* o = AJO();
    if (o) {
        if (o->Call(methodName, args)) return true;
        Debug::Log("Morva.Android.Ad.AdController.AdAndroidJavaObject.Call : \"" + std::string(PackageName) + "." +
                   methodName + "\" not exist.");
    }
    if (Finally) {
        // The callback runs from a local copy because it may replace Finally or destroy this
        // driver. No member may be touched after it returns.
        auto f = Finally;
        f(false);
    }
    return false;
}

// For example, "a", absent, "b" gives "a__b": the absent value adds one separator and "b" brings
// its own. A leading absent value followed by "x" gives "__x". The gap keeps the later values in
// their positions.
std::string Driver::JoinExtras(const std::vector<Value>& values) {
    std::string t;
    for (const Value& v : values) {
        if (!v) {
            t += Split;
            continue;
        }
        if (!t.empty()) t += Split;
        t += *v;
    }
    return t;
}

namespace {

std::string ManagerName(GameObject* manager) { return manager ? manager->Name() : ""; }

} // namespace

// The arguments are matched by position, so their order and number are a contract with the
// plugin's "load". Extras of any count travel as the single last text, which keeps the number of
// arguments the same for all networks.
void Driver::LoadInterstitial(GameObject* manager, bool show, bool progress, float limit, float timeOut,
                              const std::vector<Value>& extras) {
    Call("load", {ManagerName(manager), Id, show, progress, limit, timeOut, JoinExtras(extras)});
}

// Shared by the icon and banner loads. The area goes as edges, not as a size: 0, 100, 320, 150
// describes a strip 320 wide and 50 high.
void Driver::LoadSquare(GameObject* manager, Square s, const std::vector<Value>& extras) {
    Call("load", {ManagerName(manager), Id, s.left, s.top, s.right, s.bottom, JoinExtras(extras)});
}

void Driver::LoadDialog(GameObject* manager, const std::vector<Value>& extras) {
    Call("load", {ManagerName(manager), Id, JoinExtras(extras)});
}

// A null dialog returns before Call, so nothing is shown and Finally is not told.
void Driver::ShowDialog(const AlertDialog* a) {
    if (!a) return;
    PluginArgs args{a->icon, a->title, a->message};
    // Absent buttons are sent as four empty texts so that the positions never move. There are
    // always 15 arguments: icon, title and message at 0 to 2, then the positive button from 3, the
    // neutral from 7 and the negative from 11.
    for (const auto* b : {&a->positiveButton, &a->neutralButton, &a->negativeButton}) {
        const AlertDialog::Button none;
        const AlertDialog::Button& x = *b ? **b : none;
        args.insert(args.end(), {x.text, x.gameObject, x.method, x.value});
    }
    Call("show", args);
}

namespace {

using Info = AdManager::AdInfomation;
using V = Driver::Value;
using Square = AdController::Square;
using Company = AdController::Company;

// Numeric ids become text here because the extras are joined into one string.
V Num(int n) { return std::to_string(n); }
V Spot(const Info::Nend& n) { return Num(n.spotID); }

// The network subclasses: the formats each serves and what its "load" carries.
class Mediation : public Driver {
public:
    using Driver::Driver;
    // Suffixes are resolved by name at run time. A changed spelling still compiles and shows up
    // only as the "not exist" log and a Finally(false).
    std::optional<std::string> Banner() const override { return "MediationBunnerManager"; }
    std::optional<std::string> Interstitial() const override { return "MediationInterstitialManager"; }
    void LoadBanner(GameObject* m, Square s) override {
        // Without a live ad manager there are no ids to send, so the load is dropped before Call
        // and Finally stays silent. The other overrides that test AdInfomationData behave the same
        // way.
        if (auto* i = AdManager::AdInfomationData()) LoadSquare(m, s, {i->mediationBannerAdUnitId});
    }
    void LoadInterstitial(GameObject* m, bool show, bool p, float l, float t) override {
        // The Driver:: prefix is needed: this override hides the base overload of the same name
        // that takes the extras. LoadSquare has a name of its own and needs no prefix.
        if (auto* i = AdManager::AdInfomationData()) Driver::LoadInterstitial(m, show, p, l, t, {i->mediationInterstitialAdUnitId});
    }
    Company GetCompany() const override { return Company::Mediation; }
};

class AdMob : public Driver {
public:
    using Driver::Driver;
    std::optional<std::string> Interstitial() const override { return "AdMobInterstitial"; }
    std::optional<std::string> Dialog() const override { return "AdMobDialog"; }
    void LoadInterstitial(GameObject* m, bool show, bool p, float l, float t) override {
        if (auto* i = AdManager::AdInfomationData()) Driver::LoadInterstitial(m, show, p, l, t, {i->adMobInterstitialAdUnitId});
    }
    void LoadDialog(GameObject* m) override {
        // The size follows the unit id as its enum number, so id "x" with size 1 is sent as "x_1".
        if (auto* i = AdManager::AdInfomationData())
            Driver::LoadDialog(m, {i->adMobDialogAdUnitId, Num(static_cast<int>(i->adMobDialogSize))});
    }
    Company GetCompany() const override { return Company::AdMob; }
};

// Serves four formats, and each has its own spot and key pair in the settings. Spot 7 with key "k"
// is sent as "7_k"; with the key absent it becomes "7_".
class Nend : public Driver {
public:
    using Driver::Driver;
    std::optional<std::string> Banner() const override { return "NendBanner"; }
    std::optional<std::string> Interstitial() const override { return "NendInterstitial"; }
    std::optional<std::string> Icon() const override { return "NendIcon"; }
    std::optional<std::string> Dialog() const override { return "NendDialog"; }
    void LoadBanner(GameObject* m, Square s) override {
        if (auto* i = AdManager::AdInfomationData()) LoadSquare(m, s, {Spot(i->nendBanner), i->nendBanner.apiKey});
    }
    void LoadIcon(GameObject* m, Square s) override {
        if (auto* i = AdManager::AdInfomationData()) LoadSquare(m, s, {Spot(i->nendIcon), i->nendIcon.apiKey});
    }
    void LoadInterstitial(GameObject* m, bool show, bool p, float l, float t) override {
        if (auto* i = AdManager::AdInfomationData())
            Driver::LoadInterstitial(m, show, p, l, t, {Spot(i->nendInterstitial), i->nendInterstitial.apiKey});
    }
    void LoadDialog(GameObject* m) override {
        if (auto* i = AdManager::AdInfomationData()) Driver::LoadDialog(m, {Spot(i->nendDialog), i->nendDialog.apiKey});
    }
    Company GetCompany() const override { return Company::Nend; }
};

// Serves icons only. The loads inherited for the other formats have empty bodies, so they send
// nothing and report nothing.
class Aster : public Driver {
public:
    using Driver::Driver;
    std::optional<std::string> Icon() const override { return "AsterIcon"; }
    void LoadIcon(GameObject* m, Square s) override {
        if (auto* i = AdManager::AdInfomationData()) LoadSquare(m, s, {i->asterIconMediaCode});
    }
    Company GetCompany() const override { return Company::Aster; }
};

class GameFeat : public Driver {
public:
    using Driver::Driver;
    std::optional<std::string> Interstitial() const override { return "GameFeatInterstitial"; }
    std::optional<std::string> Icon() const override { return "GameFeatIcon"; }
    void LoadInterstitial(GameObject* m, bool show, bool p, float l, float t) override {
        // The settings are tested only for being there; no id is sent, and the joined extras are
        // an empty text.
        if (AdManager::AdInfomationData()) Driver::LoadInterstitial(m, show, p, l, t, {});
    }
    void LoadIcon(GameObject* m, Square s) override {
        if (auto* i = AdManager::AdInfomationData()) LoadSquare(m, s, {Num(i->gameFeatIconSpan)});
    }
    Company GetCompany() const override { return Company::GameFeat; }
};

class DirectTap : public Driver {
public:
    using Driver::Driver;
    std::optional<std::string> Icon() const override { return "DirectTapIcon"; }
    void LoadIcon(GameObject* m, Square s) override {
        if (auto* i = AdManager::AdInfomationData()) LoadSquare(m, s, {i->directTapIconAppCode});
    }
    Company GetCompany() const override { return Company::DirectTap; }
};

// The maker's own ads: its interstitial carries the page to show; its dialog is shown directly.
class Talvern : public Driver {
public:
    // The only driver with a constructor of its own, since it must also carry the page address
    // that MakeDriver receives.
    Talvern(Type type, std::function<void(bool)> finally, std::string url = "")
        : Driver(type, std::move(finally)), Url(std::move(url)) {}
    std::string Url;
    std::optional<std::string> Interstitial() const override { return "TalvernInterstitial"; }
    std::optional<std::string> Dialog() const override { return "AdDialogNormal"; }
    void LoadInterstitial(GameObject* m, bool show, bool p, float l, float t) override {
        // The page comes from the driver itself, so this load does not depend on the manager's
        // settings and is sent even when there are none.
        Driver::LoadInterstitial(m, show, p, l, t, {Url});
    }
    Company GetCompany() const override { return Company::Talvern; }
};

class AppliPromotion : public Driver {
public:
    using Driver::Driver;
    // This driver names no plugin class for any format. The empty body keeps a plain show from
    // looking one up and ending in Finally(false).
    void ShowInterstitial() override {}
    Company GetCompany() const override { return Company::AppliPromotion; }
};

class InMobi : public Driver {
public:
    using Driver::Driver;
    std::optional<std::string> Banner() const override { return "InMobiBanner"; }
    void LoadBanner(GameObject* m, Square s) override {
        if (auto* i = AdManager::AdInfomationData()) LoadSquare(m, s, {i->inMobiBannerAppId});
    }
    Company GetCompany() const override { return Company::InMobi; }
};

class iMobile : public Driver {
public:
    using Driver::Driver;
    std::optional<std::string> Interstitial() const override { return "iMobileInterstitial"; }
    void LoadInterstitial(GameObject* m, bool show, bool p, float l, float t) override {
        // The order publisher, media, spot is fixed. If only the media id is absent, "p" and "s"
        // are sent as "p__s", so the spot id stays third.
        if (auto* i = AdManager::AdInfomationData())
            Driver::LoadInterstitial(m, show, p, l, t, {i->imobilePublisherID, i->imobileMediaId, i->imobileSpotId});
    }
    Company GetCompany() const override { return Company::iMobile; }
};

} // namespace

// The caller owns the result and must be ready for nullptr, which also comes back for a number
// cast to Company that matches no case. The url matters to one driver and is ignored for the rest.
std::unique_ptr<Driver> MakeDriver(AdController::Company company, Type type, std::function<void(bool)> finally,
                                   const std::string& url) {
    using C = AdController::Company;
    switch (company) {
    case C::Mediation: return std::make_unique<Mediation>(type, std::move(finally));
    case C::AdMob: return std::make_unique<AdMob>(type, std::move(finally));
    case C::Nend: return std::make_unique<Nend>(type, std::move(finally));
    case C::Aster: return std::make_unique<Aster>(type, std::move(finally));
    case C::GameFeat: return std::make_unique<GameFeat>(type, std::move(finally));
    case C::DirectTap: return std::make_unique<DirectTap>(type, std::move(finally));
    case C::Talvern: return std::make_unique<Talvern>(type, std::move(finally), url);
    case C::AppliPromotion: return std::make_unique<AppliPromotion>(type, std::move(finally));
    case C::InMobi: return std::make_unique<InMobi>(type, std::move(finally));
    case C::iMobile: return std::make_unique<iMobile>(type, std::move(finally));
    case C::None: break;
    }
    return nullptr;
}

} // namespace Morva::Android::Ad
