/*
 * Simulates ad loads and full-screen ads on timers. The settings, the queued answers and the
 * single panel sit in one State object reached through S(). Later and After queue an answer,
 * OpenPanel starts a countdown, and PumpStep, run each frame by an AdSimPump object, counts both
 * down and fires their callbacks. Settings are loaded on first use and again once Reset or
 * ApplyOption has cleared the loaded flag. ClosePanel reports a panel's end to its owner, while
 * Reset drops the panel without a word.
 */
#include "platform/AdSimulator.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace Platform {
namespace {

constexpr int kPanelDepth = 9500;
constexpr double kMaxSeconds = 3600;

struct Pending {
    double left;
    std::function<void()> run;
};

struct Panel {
    bool open = false;
    AdPanelKind kind = AdPanelKind::Video;
    double left = 0;
    double total = 0;
    std::function<void(bool)> onEnd;
    Ref<GameObject> root;
    Ref<Label> countdown;
    float timeScale = 1;
};

struct State {
    bool loaded = false;
    bool announced = false;
    AdSimSettings settings;
    std::vector<Pending> pending;
    Panel panel;
    Ref<GameObject> pump;
};

State& S() {
    static State s;
    return s;
}

double ReadSeconds(const std::string& key, double fallback) {
    if (!Config::Has(key)) return fallback;
    const std::string text = Config::GetString(key);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "5s" and "" fall back, and so do "inf" and "nan", which
    // strtod accepts. Exactly 0 and 3600 are allowed.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxSeconds) {
        Log::Warning("adsim: " + key + " is not a number of seconds from 0 to 3600; " + std::to_string(fallback) +
                     " is used");
        return fallback;
    }
    return v;
}

void LoadSettings() {
    AdSimSettings s;
    s.delay = ReadSeconds("adsim.delay", s.delay);
    s.length = ReadSeconds("adsim.length", s.length);
    s.fail = Config::GetBool("adsim.fail", false);
    s.earlyClose = Config::GetBool("adsim.earlyClose", false);
    s.neverReady = Config::GetBool("adsim.neverReady", false);
    S().settings = s;
    S().loaded = true;
}

void Announce() {
    if (S().announced) return;
    S().announced = true;
    Log::Message("adsim: the ads and videos are a desktop stand-in; nothing goes over the network");
}

void ClosePanel(bool finished);

void PumpStep() {
    auto& s = S();
    // Unscaled, because OpenPanel sets the time scale to 0 and a countdown on scaled time would
    // never move.
    const double dt = Time::UnscaledDeltaTime();
    // Due answers leave the queue before any of them runs, since an answer may call After, and
    // growing the vector inside the loop would invalidate the iterator. An answer queued that way
    // waits for a later frame.
    std::vector<std::function<void()>> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        it->left -= dt;
        if (it->left <= 0) {
            due.push_back(std::move(it->run));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& run : due) run();
    Panel& p = s.panel;
    if (!p.open) return;
    p.left -= dt;
    if (Label* l = p.countdown.Get()) l->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0, p.left))));
    // With earlyClose a 5 second panel ends once 2.5 seconds or less are left. This test comes
    // before the one for the end, so earlyClose wins even when one long frame passes both marks.
    if (s.settings.earlyClose && p.left <= p.total / 2) ClosePanel(false);
    else if (p.left <= 0) ClosePanel(true);
}

class AdSimPump : public Behaviour {
public:
    void OnFrame() override { PumpStep(); }
};

void EnsurePump() {
    if (S().pump.Get() || !Engine::Exists()) return;
    GameObject* o = GameObject::Create("AdSimulator");
    o->AddComponent<AdSimPump>();
    Engine::DontDestroyOnLoad(o);
    S().pump = o;
}

void ClosePanel(bool finished) {
    Panel& p = S().panel;
    if (!p.open) return;
    // Cleared before the callback runs, so a PressClose from inside it finds no open panel and
    // cannot end the same one twice.
    p.open = false;
    if (GameObject* r = p.root.Get()) {
        r->SetActive(false);
        Engine::Destroy(r);
    }
    p.root.Reset();
    auto onEnd = std::move(p.onEnd);
    p.onEnd = nullptr;
    if (onEnd) onEnd(finished);
    Time::SetTimeScale(p.timeScale);
    if (Engine::Exists()) Engine::Current().Pause(false);
}

GameObject* BuildPanel(AdPanelKind kind, const std::string& caption) {
    GameObject* root = CreateUIRoot("AdSimPanel");
    Engine::DontDestroyOnLoad(root);
    auto* dim = root->AddComponent<ScreenTint>();
    dim->color = {0.04f, 0.06f, 0.1f, 1};
    dim->depth = kPanelDepth;
    auto* blocker = root->AddComponent<Collider>();
    blocker->size = {Engine::DesignWidth, Engine::DesignHeight};
    blocker->depth = kPanelDepth;
    Sprite* art = AddWidget<Sprite>(root, "HouseAd", 400, 400, kPanelDepth + 1, {0, 40, 0});
    art->spriteName = kind == AdPanelKind::Video ? "adsim_video" : "adsim_interstitial";
    Label* mark = AddWidget<Label>(root, "Simulated", 420, 40, kPanelDepth + 2, {0, 275, 0});
    mark->text = "[ffd24a]シミュレーション広告 / Simulated ad[-]";
    mark->fontSize = 22;
    Label* cap = AddWidget<Label>(root, "Caption", 420, 60, kPanelDepth + 2, {0, -215, 0});
    // Tags in the caption are stripped so they cannot break the colour tag wrapped around it.
    cap->text = "[e8eef8]" + Label::StripTags(caption) + "[-]";
    cap->fontSize = 18;
    Label* count = AddWidget<Label>(root, "Countdown", 80, 40, kPanelDepth + 2, {-180, 340, 0});
    count->fontSize = 24;
    S().panel.countdown = count;
    Sprite* close = AddWidget<Sprite>(root, "AdSimClose", 64, 64, kPanelDepth + 3, {180, 340, 0});
    close->spriteName = "adsim_close";
    auto* col = close->gameObject()->AddComponent<Collider>();
    col->depth = kPanelDepth + 3;
    auto* button = close->gameObject()->AddComponent<Button>();
    button->onClick = [] { AdSimulator::PressClose(); };
    return root;
}

} // namespace

AdSimSettings& AdSimulator::Settings() {
    if (!S().loaded) LoadSettings();
    return S().settings;
}

void AdSimulator::Reset() {
    auto& s = S();
    if (s.panel.open) {
        s.panel.onEnd = nullptr;
        s.panel.open = false;
        Time::SetTimeScale(s.panel.timeScale);
        if (GameObject* r = s.panel.root.Get()) Engine::Destroy(r);
    }
    s.panel = Panel{};
    s.pending.clear();
    s.loaded = false;
}

bool AdSimulator::ApplyOption(const std::string& list) {
    std::stringstream in(list);
    std::string item;
    // Pairs are gathered first and set only when the whole list is good: "delay=1,fail" returns
    // false and leaves delay as it was. The first = splits an item, so a value may hold another
    // one.
    std::vector<std::pair<std::string, std::string>> pairs;
    while (std::getline(in, item, ',')) {
        const size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        pairs.emplace_back("adsim." + item.substr(0, eq), item.substr(eq + 1));
    }
    for (auto& [k, v] : pairs) Config::Set(k, v);
    S().loaded = false;
    return true;
}

bool AdSimulator::Fills(const std::string& adClass) {
    Announce();
    auto& s = Settings();
    if (s.fail) return false;
    auto it = s.fill.find(adClass);
    if (it == s.fill.end()) {
        // Read from the configuration at its class's first load.
        const double f = std::min(1.0, ReadSeconds("adsim.fill." + adClass, 1));
        it = Settings().fill.emplace(adClass, f).first;
    }
    // Chances of 1 and 0 are settled without a draw, so they leave the random sequence untouched.
    // At 0.3, a draw of 0.25 fills and one of 0.3 does not.
    if (it->second >= 1) return true;
    if (it->second <= 0) return false;
    return Random::ValueBelowOne() < it->second;
}

void AdSimulator::Later(std::function<void()> answer) { After(Settings().delay, std::move(answer)); }

void AdSimulator::After(double seconds, std::function<void()> answer) {
    EnsurePump();
    // At least one frame later, as a device's answer is.
    S().pending.push_back({seconds > 0 ? seconds : 1e-9, std::move(answer)});
}

void AdSimulator::OpenPanel(AdPanelKind kind, const std::string& caption, double seconds,
                            std::function<void(bool finished)> onEnd) {
    Announce();
    auto& p = S().panel;
    // One panel at a time: a second request hears false before OpenPanel returns, and the open
    // panel carries on.
    if (p.open) {
        if (onEnd) onEnd(false);
        return;
    }
    EnsurePump();
    p.open = true;
    p.kind = kind;
    p.left = p.total = seconds;
    p.onEnd = std::move(onEnd);
    // Has to be read before the scale is set to 0 below, since ClosePanel and Reset restore this
    // value.
    p.timeScale = Time::TimeScale();
    if (Engine::Exists()) {
        p.root = BuildPanel(kind, caption);
        Engine::Current().Pause(true);
    }
    Time::SetTimeScale(0);
}

bool AdSimulator::PanelOpen() { return S().panel.open; }
double AdSimulator::PanelSecondsLeft() { return S().panel.open ? S().panel.left : 0; }

void AdSimulator::PressClose() {
    Panel& p = S().panel;
    // Pressing with 1.2 seconds left reports false; a panel opened with 0 seconds and pressed
    // before its first tick reports true.
    if (p.open) ClosePanel(p.left <= 0);
}

} // namespace Platform
