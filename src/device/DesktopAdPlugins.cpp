/*
 * Answers ad plugin calls by keeping a list of requests per class and sending the messages a
 * network would send. A load appends a request and schedules its answers through the simulator; a
 * show picks a request with ToShow and opens a full-screen panel or draws widgets, while a dialog
 * show works from its arguments alone. The map behind Requests() is the state that load, show,
 * close and the reset share. For squares and interstitials a load has to come before a show, which
 * otherwise throws.
 */
#include "device/DesktopAdPlugins.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/AdSimulator.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ModalDialog.h"
#include "platform/Plugins.h"
#include "platform/Widgets.h"

namespace Morva::Android::Ad {
namespace {

using Platform::AdSimulator;
using Platform::GameObject;
using Platform::PluginArgs;
using Platform::PluginValue;

constexpr int kBannerDepth = 9400;

enum class Shape { Square, Interstitial, Dialog };

// One remembered load. The sides are filled for squares only and stay 0 for the other shapes;
// drawn refers to the widget root while a square is on screen.
struct Request {
    std::string manager;
    std::string id;
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string extras;
    Platform::Ref<GameObject> drawn;
    bool shown = false;
};

// Per class, its requests in load order.
std::map<std::string, std::vector<Request>>& Requests() {
    // A function-local static is built on first use, so the map does not depend on the order in
    // which static objects are initialised.
    static std::map<std::string, std::vector<Request>> r;
    return r;
}

// The pointer goes into the vector, so it is good only until a load or close of this class changes
// the list. With duplicate ids the first loaded one is found.
Request* Find(const std::string& cls, const std::string& id) {
    for (auto& r : Requests()[cls])
        if (r.id == id) return &r;
    return nullptr;
}

// The request a show acts on: the first loaded one not shown yet, else the last one.
Request* ToShow(const std::string& cls) {
    auto& list = Requests()[cls];
    for (auto& r : list)
        if (!r.shown) return &r;
    // With A shown and B and C waiting, B is taken; once all three are shown, C is shown again.
    return list.empty() ? nullptr : &list.back();
}

const std::string& Text(const PluginArgs& a, size_t i) {
    if (i >= a.size() || !std::holds_alternative<std::string>(a[i])) throw std::invalid_argument("expected a text argument");
    return std::get<std::string>(a[i]);
}
int Int(const PluginArgs& a, size_t i) {
    if (i >= a.size() || !std::holds_alternative<int>(a[i])) throw std::invalid_argument("expected a whole number");
    return std::get<int>(a[i]);
}
bool Bool(const PluginArgs& a, size_t i) {
    if (i >= a.size() || !std::holds_alternative<bool>(a[i])) throw std::invalid_argument("expected true or false");
    return std::get<bool>(a[i]);
}

// An answer to the manager named in the load; an object that is gone hears nothing.
void Answer(const std::string& manager, const std::string& method, const std::string& id) {
    if (!Platform::Engine::Exists()) return;
    GameObject* o = Platform::Engine::Current().Find(manager);
    if (!o) {
        Platform::Log::Warning("adsim: no object named " + manager + " to hear " + method);
        return;
    }
    o->SendMessage(method, Platform::Value(id));
}

// Sends the messages in the given order within one simulator callback. Names and id are captured
// by value because the request may be closed before it runs.
void Later(const std::string& manager, const std::vector<std::string>& methods, const std::string& id) {
    AdSimulator::Later([manager, methods, id] {
        for (const auto& m : methods) Answer(manager, m, id);
    });
}

void RemoveDrawn(Request& r) {
    if (GameObject* d = r.drawn.Get()) Platform::Engine::Destroy(d);
    r.drawn.Reset();
}

void ShowFullScreen(const std::string& cls, const Request& r) {
    const std::string caption = cls == "TalvernInterstitial" && !r.extras.empty() ? r.extras : cls;
    // Copied out because the panel's callback runs at the end of the ad, when the request may
    // already have left the list.
    const std::string manager = r.manager, id = r.id;
    Answer(manager, "OnShowStart", id);
    Answer(manager, "OnShowSuccess", id);
    AdSimulator::OpenPanel(Platform::AdPanelKind::Interstitial, caption, AdSimulator::Settings().length,
                           [manager, id](bool) {
                               Answer(manager, "OnCloseStart", id);
                               Answer(manager, "OnCloseSuccess", id);
                           });
}

// House-ad art inside the square (screen pixels, origin top left).
void DrawInSquare(const std::string& cls, Request& r) {
    RemoveDrawn(r);
    // An empty or inverted square draws nothing and leaves shown as it was.
    if (!Platform::Engine::Exists() || r.right <= r.left || r.bottom <= r.top) return;
    const float sw = Platform::Engine::ScreenWidth(), sh = Platform::Engine::ScreenHeight();
    const float scale = Platform::Engine::DesignHeight / sh;  // screen pixels to design pixels
    GameObject* root = Platform::CreateUIRoot("AdSimBanner " + cls);
    r.shown = true;
    Platform::Engine::DontDestroyOnLoad(root);
    // The square's centre moves from a top-left origin with y down to a screen-centre origin with
    // y up. On a 1080 by 1920 screen, left 0, top 0, right 1080, bottom 200 has its centre at 540,
    // 100, which gives cx 0 and cy 860 before scaling.
    const float cx = (static_cast<float>(r.left + r.right) / 2 - sw / 2) * scale;
    const float cy = (sh / 2 - static_cast<float>(r.top + r.bottom) / 2) * scale;
    const int w = static_cast<int>(static_cast<float>(r.right - r.left) * scale);
    const int h = static_cast<int>(static_cast<float>(r.bottom - r.top) * scale);
    auto* art = Platform::AddWidget<Platform::Sprite>(root, "Art", w, h, kBannerDepth, {cx, cy, 0});
    // Banners and icons share Shape::Square, so the class name tells them apart; a new icon class
    // needs Icon in its name to be clickable.
    const bool icon = cls.find("Icon") != std::string::npos;
    art->spriteName = icon ? "adsim_icon" : "adsim_banner";
    if (icon) {
        // A tap on an icon is the ad's click: it answers, opens nothing and never reaches the game.
        auto* col = art->gameObject()->AddComponent<Platform::Collider>();
        col->size = {static_cast<float>(w), static_cast<float>(h)};
        col->depth = kBannerDepth;
        const std::string manager = r.manager, id = r.id;
        art->gameObject()->AddComponent<Platform::Button>()->onClick = [manager, id] {
            Platform::Log::Message("adsim: icon " + id + " clicked (no page is opened)");
            Answer(manager, "OnClickAd", id);
        };
    }
    // For h 100 the strip is 40 high and centred 27 below the middle, so it covers 7 to 47 of the
    // 50 below it and stops 3 short of the edge.
    if (icon) {
        // An icon is too narrow for the mark on one line: two lines on a dark strip at its foot.
        auto* strip = Platform::AddWidget<Platform::Sprite>(root, "Strip", w - 12, h * 2 / 5, kBannerDepth + 1,
                                                            {cx, cy - static_cast<float>(h) * 0.27f, 0});
        strip->color = {0.1f, 0.05f, 0.15f, 0.55f};
        auto* mark = Platform::AddWidget<Platform::Label>(root, "Simulated", w - 12, h * 2 / 5 - 4, kBannerDepth + 2,
                                                          {cx, cy - static_cast<float>(h) * 0.27f, 0});
        mark->text = "[ffffff]シミュレーション\nSimulated[-]";
        mark->fontSize = std::max(8, h / 7);
        mark->shrinkToFit = true;
        r.drawn = root;
        return;
    }
    auto* mark = Platform::AddWidget<Platform::Label>(root, "Simulated", w, h / 2, kBannerDepth + 1, {cx, cy, 0});
    mark->text = "[ffffff]シミュレーション / Simulated[-]";
    // A third of the height, held between 10 and 16: height 24 gives 10, 40 gives 13, 90 gives 16.
    mark->fontSize = std::max(10, std::min(16, h / 3));
    r.drawn = root;
}

void ShowDialog(const PluginArgs& a) {
    Platform::DialogContent content;
    content.icon = "device_icon_alert";
    content.title = Text(a, 1);
    content.message = Text(a, 2) + "\n(シミュレーション / Simulated)";
    // Each button takes four values, so the three start at 3, 7 and 11 and the last value read is
    // 14. The four are read before the empty text is tested, so a missing one throws even for a
    // button that is not shown.
    for (size_t b = 0; b < 3; ++b) {
        const size_t at = 3 + b * 4;
        const std::string text = Text(a, at), object = Text(a, at + 1), method = Text(a, at + 2), value = Text(a, at + 3);
        if (text.empty()) continue;
        content.buttons.push_back({text, [object, method, value] {
                                    if (object.empty() || method.empty() || !Platform::Engine::Exists()) return;
                                    if (GameObject* o = Platform::Engine::Current().Find(object))
                                        o->SendMessage(method, Platform::Value(value));
                                }});
    }
    Platform::ModalDialog::Show(content);
}

Platform::PluginClassDef AdClass(const std::string& cls, Shape shape) {
    Platform::PluginClassDef d;
    d.standIn = true;
    d.methods["load"] = [cls, shape](const PluginArgs& a) {
        Request r;
        r.manager = Text(a, 0);
        r.id = Text(a, 1);
        bool showNow = false;
        // After the object name and the id the layout depends on the shape. A missing or wrongly
        // typed argument throws here, before the request is remembered.
        if (shape == Shape::Interstitial) {
            showNow = Bool(a, 2);
            r.extras = Text(a, 6);
        } else if (shape == Shape::Square) {
            r.left = Int(a, 2);
            r.top = Int(a, 3);
            r.right = Int(a, 4);
            r.bottom = Int(a, 5);
            r.extras = Text(a, 6);
        } else {
            r.extras = Text(a, 2);
        }
        Requests()[cls].push_back(r);
        // The outcome is settled at load time; the later callback just reports it.
        const bool fills = AdSimulator::Fills(cls);
        const std::string manager = r.manager, id = r.id;
        AdSimulator::Later([cls, manager, id, fills, showNow] {
            Answer(manager, "OnLoadStart", id);
            Answer(manager, fills ? "OnLoadSuccess" : "OnLoadFailure", id);
            // The request is looked up again by id because a close may have removed it since the
            // load, and a kept pointer would then dangle.
            if (Request* q = Find(cls, id); fills && showNow && q) {
                q->shown = true;
                ShowFullScreen(cls, *q);
            }
        });
        return PluginValue{};
    };
    d.methods["show"] = [cls, shape](const PluginArgs& a) {
        if (shape == Shape::Dialog) {
            ShowDialog(a);
            return PluginValue{};
        }
        Request* q = ToShow(cls);
        if (!q) throw std::runtime_error("nothing was loaded");
        Request& r = *q;
        if (shape == Shape::Interstitial) {
            r.shown = true;
            ShowFullScreen(cls, r);
        } else {
            DrawInSquare(cls, r);
            Later(r.manager, {"OnShowStart", "OnShowSuccess"}, r.id);
        }
        return PluginValue{};
    };
    // Closes the class's oldest request.
    d.methods["close"] = [cls](const PluginArgs&) {
        auto& list = Requests()[cls];
        if (list.empty()) return PluginValue{};
        RemoveDrawn(list.front());
        list.erase(list.begin());
        return PluginValue{};
    };
    return d;
}

// Runs the installation during static initialisation; the value itself is not read.
[[maybe_unused]] const bool installed = [] {
    InstallDesktopAdPlugins();
    return true;
}();

} // namespace

void InstallDesktopAdPlugins() {
    const std::pair<const char*, Shape> classes[] = {
        {"MediationBunnerManager", Shape::Square}, {"MediationInterstitialManager", Shape::Interstitial},
        {"AdMobInterstitial", Shape::Interstitial}, {"AdMobDialog", Shape::Dialog},
        {"NendBanner", Shape::Square},           {"NendInterstitial", Shape::Interstitial},
        {"NendIcon", Shape::Square},             {"NendDialog", Shape::Dialog},
        {"AsterIcon", Shape::Square},            {"GameFeatInterstitial", Shape::Interstitial},
        {"GameFeatIcon", Shape::Square},         {"DirectTapIcon", Shape::Square},
        {"TalvernInterstitial", Shape::Interstitial}, {"AdDialogNormal", Shape::Dialog},
        {"InMobiBanner", Shape::Square},         {"iMobileInterstitial", Shape::Interstitial},
    };
    for (const auto& [suffix, shape] : classes)
        Platform::Plugins::Install(std::string("com.talvern.ad.") + suffix, AdClass(suffix, shape));
}

void ResetDesktopAdPlugins() {
    // The drawn objects have to be destroyed while the requests still refer to them; clearing the
    // map first would leave them on screen.
    for (auto& [cls, list] : Requests())
        for (auto& r : list) RemoveDrawn(r);
    Requests().clear();
}

} // namespace Morva::Android::Ad
