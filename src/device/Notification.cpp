#include "device/Notification.h"

#include <charconv>
#include <stdexcept>

#include "platform/Clock.h"
#include "platform/Notices.h"
#include "platform/Plugins.h"
#include "platform/PreferenceStore.h"
#include "platform/UserData.h"

namespace Morva::Android {
namespace {

// Throws when the first argument is absent or no int, so a malformed cancel never reaches the
// facility; further arguments are ignored.
int IdArg(const Platform::PluginArgs& a) {
    if (a.empty() || !std::holds_alternative<int>(a[0])) throw std::invalid_argument("expected a notice id");
    return std::get<int>(a[0]);
}

Platform::PluginClassDef NotificationStandIn() {
    Platform::PluginClassDef d;
    d.standIn = true;
    d.methods = {
        {"cancelNotificationAll",
         [](const Platform::PluginArgs&) {
             Platform::Notices::CancelAll();
             return Platform::PluginValue{};
         }},
        {"cancelNotificationSchedule",
         [](const Platform::PluginArgs& a) {
             Platform::Notices::Cancel(IdArg(a));
             return Platform::PluginValue{};
         }},
        {"cancelNotification",
         [](const Platform::PluginArgs& a) {
             Platform::Notices::Cancel(IdArg(a));
             return Platform::PluginValue{};
         }},
    };
    return d;
}

[[maybe_unused]] const bool installed = [] {
    InstallDesktopNotification();
    return true;
}();

} // namespace

void InstallDesktopNotification() {
    Platform::Plugins::Install("com.talvern.notification.Notification", NotificationStandIn());
}

long long Notification::Factor(DelayType type) {
    switch (type) {
    case DelayType::Second: return 1000LL;
    case DelayType::Minute: return 60000LL;
    case DelayType::Hour: return 3600000LL;
    case DelayType::Day: return 86400000LL;
    case DelayType::Week: return 604800000LL;
    case DelayType::Month: return 2592000000LL;
    case DelayType::Year: return 31536000000LL;
    }
    // Reached only by a number cast to the enum that matches no unit; it then counts as seconds.
    return 1000LL;
}

Notification::Parameter::Parameter(int id_, std::string ticker_, std::string title_, std::string text_, long long delayMs)
    : id(id_), ticker(std::move(ticker_)), title(std::move(title_)), text(std::move(text_)) {
    when = time = CurrentTimeMillis() + delayMs;
}

Notification::Parameter::Parameter(int id_, std::string ticker_, std::string title_, std::string text_, long long when_,
                                   long long time_)
    : id(id_), ticker(std::move(ticker_)), title(std::move(title_)), text(std::move(text_)), when(when_), time(time_) {}

// A delay of "3" in hours gives now + 3 x 3600000, that is 10800000 ms ahead. The whole text must
// parse: "3h" stops before the end and leaves both times as they were, as does a number too large
// for long long.
void Notification::Parameter::Init() {
    long long n = 0;
    const char* end = delay.data() + delay.size();
    auto [ptr, ec] = std::from_chars(delay.data(), end, n);
    if (ec != std::errc() || ptr != end || delay.empty()) return;
    when = time = CurrentTimeMillis() + n * Factor(delayType);
}

long long Notification::CurrentTimeMillis() { return Platform::Notices::NowMs(); }

// Without a live bridge the answer is false, whatever is stored. Otherwise the stored value wins,
// only 1 counts as on, and the result is copied back into the field; the field decides only while
// nothing is stored.
bool Notification::Use() {
    Notification* self = instance.Get();
    if (!self) return false;
    const int value = Platform::PreferenceStore::HasKey(UseKey) ? Platform::PreferenceStore::GetInt(UseKey)
                                                                : (self->use ? 1 : 0);
    self->use = value == 1;
    return self->use;
}

// The choice is stored even without a live bridge, when there is no list to schedule from.
void Notification::SetUse(bool on) {
    if (on) SetNotification();
    else CancelNotification();
    Platform::PreferenceStore::SetInt(UseKey, on ? 1 : 0);
    Platform::PreferenceStore::Save();
    if (Notification* self = instance.Get()) self->use = on;
}

// Null means no live bridge. Only ASCII letters are raised, so "jp" becomes "JP"; any other code,
// an empty one included, gets the usParameter list.
const std::vector<std::optional<Notification::Parameter>>* Notification::CurrentList() {
    Notification* self = instance.Get();
    if (!self) return nullptr;
    std::string code = UserData::CountryCode();
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return code == "JP" ? &self->jpParameter : &self->usParameter;
}

void Notification::RegisterChannel() {
    Platform::Notices::RegisterChannel({ChannelId, "ChannelVelloquin", "Velloquin", 4});
}

// Does not look at the switch itself: SetUse calls it before storing the new value, and the pause
// and quit handlers test Use first.
void Notification::SetNotification() {
    const auto* list = CurrentList();
    if (!list || list->empty()) return;
    RegisterChannel();
    // Entries are initialised in place, as the scene's own list.
    for (auto& entry : *const_cast<std::vector<std::optional<Parameter>>*>(list)) {
        if (!entry) continue;
        // Times are renewed on each pass; an entry whose delay does not parse is still scheduled,
        // with the time it already had.
        entry->Init();
        SetNotificationSchedule(entry->id, entry->ticker, entry->title, entry->text, entry->when, entry->time);
    }
}

// The general cancel is requested even without a live bridge; the pass by id needs the list and
// follows only when there is one.
void Notification::CancelNotification() {
    CancelNotificationAll();
    const auto* list = CurrentList();
    if (!list) return;
    for (const auto& entry : *list)
        if (entry) CancelNotificationSchedule(entry->id);
}

// Every scheduling overload ends here. The ticker and `when` are accepted but not passed on.
void Notification::SetNotificationSchedule(int id, const std::string& /*ticker*/, const std::string& title,
                                           const std::string& text, long long /*when*/, long long time) {
    if (Skip() || !ExistAndroidJavaObject()) return;
    Platform::Notices::Schedule(
        {id, title, text, time, ChannelId, false, Platform::Notices::SmallIcon, Platform::Notices::LargeIcon});
}

void Notification::SetNotificationSchedule(int id, const std::string& ticker, const std::string& title,
                                           const std::string& text, long long delayMs) {
    // The clock is read once, so both times are equal.
    const long long t = CurrentTimeMillis() + delayMs;
    SetNotificationSchedule(id, ticker, title, text, t, t);
}

void Notification::SetNotificationSchedule(const Parameter* p) {
    if (p) SetNotificationSchedule(p->id, p->ticker, p->title, p->text, p->when, p->time);
}

void Notification::CancelNotificationAll() {
    if (Skip() || !ExistAndroidJavaObject()) return;
    Call("cancelNotificationAll");
}

void Notification::CancelNotificationSchedule(int id) {
    if (Skip() || !ExistAndroidJavaObject()) return;
    Call("cancelNotificationSchedule", {id});
}

void Notification::CancelNotification(int id) {
    if (Skip() || !ExistAndroidJavaObject()) return;
    Call("cancelNotification", {id});
}

void Notification::OnCreated() {
    AndroidBase<Notification>::OnCreated();
    // Before the controller's first notice, whatever the bridge's own lists hold.
    if (instance.Get() == this) RegisterChannel();
}

void Notification::OnFirstFrame() {
    if (Use()) CancelNotification();
}

// The cancel runs on resume too, clearing what the pause had scheduled; on pausing it comes first
// so that it cannot remove the new notices.
void Notification::OnAppPause(bool paused) {
    CancelNotification();
    if (paused && Use()) SetNotification();
}

void Notification::OnAppQuit() {
    CancelNotification();
    if (Use()) SetNotification();
}

} // namespace Morva::Android
