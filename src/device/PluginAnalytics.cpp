#include "device/PluginAnalytics.h"

#include <stdexcept>

#include "device/GoogleAnalytics.h"
#include "device/GoogleAnalyticsThread.h"
#include "framework/Debug.h"
#include "platform/Config.h"
#include "platform/Plugins.h"

namespace Morva::Android::Analytics {
namespace {

// Checks position and type before reading, so a call with too few or wrong arguments throws while
// its query is being built and nothing is sent.
const std::string& Text(const Platform::PluginArgs& a, size_t i) {
    if (i >= a.size() || !std::holds_alternative<std::string>(a[i])) throw std::invalid_argument("expected a text");
    return std::get<std::string>(a[i]);
}

// One measurement-protocol hit to the collector; nothing without one.
void Hit(const std::string& tid, const std::string& query) {
    std::string base = Platform::Config::GetString(VQ::GoogleAnalytics::CollectorSetting);
    if (base.empty() || tid.empty()) return;
    while (!base.empty() && base.back() == '/') base.pop_back();
    VQ::GoogleAnalyticsThread* host = VQ::GoogleAnalyticsThread::Instance();
    if (!host) return;
    // `query` must begin with "&" and have its values escaped already; only the tracking id and
    // client id are escaped here.
    const std::string url = base + "/collect?v=1&tid=" + VQ::GoogleAnalytics::Escape(tid) +
                            "&cid=" + VQ::GoogleAnalytics::Escape(VQ::GoogleAnalytics::DeviceUniqueIdentifier()) + query;
    host->StartRoutine(VQ::GoogleAnalytics::Thread(url, [](const Platform::HttpRequest& www) {
        if (!www.Error().empty()) Debug::LogWarning("plugin analytics: the report did not arrive");
    }));
}

Platform::PluginClassDef AnalyticsStandIn() {
    Platform::PluginClassDef d;
    d.standIn = true;  // creatable: the bridge tests its object before its static calls
    d.statics = {
        {"sendEvent",
         [](const Platform::PluginArgs& a) {
             // The arguments come in the order SendEvent passes them: tracking id, category,
             // action, label.
             Hit(Text(a, 0), "&t=event&ec=" + VQ::GoogleAnalytics::Escape(Text(a, 1)) +
                                 "&ea=" + VQ::GoogleAnalytics::Escape(Text(a, 2)) +
                                 "&el=" + VQ::GoogleAnalytics::Escape(Text(a, 3)));
             return Platform::PluginValue{};
         }},
        {"sendScreenView",
         [](const Platform::PluginArgs& a) {
             Hit(Text(a, 0), "&t=screenview&cd=" + VQ::GoogleAnalytics::Escape(Text(a, 1)));
             return Platform::PluginValue{};
         }},
    };
    return d;
}

[[maybe_unused]] const bool installed = [] {
    InstallDesktopAnalyticsPlugin();
    return true;
}();

} // namespace

void InstallDesktopAnalyticsPlugin() {
    Platform::Plugins::Install("com.talvern.analytics.AnalyticsManager", AnalyticsStandIn());
}

// The id is read once per creation, so a setting changed later is not seen by this bridge.
void AnalyticsManager::OnCreated() {
    AndroidBase<AnalyticsManager>::OnCreated();
    id = Platform::Config::GetString("analytics.pluginTrackingId");
}

std::string AnalyticsManager::Id() {
    AnalyticsManager* m = instance.Get();
    return m ? m->id : "";
}

void AnalyticsManager::SendEvent(const std::string& category, const std::string& action, const std::string& label) {
    // An empty id ends the call before the plugin object is even looked for.
    if (!instance.Get() || Skip() || Id().empty() || !ExistAndroidJavaObject()) return;
    CallStatic("sendEvent", {Id(), category, action, label});
}

void AnalyticsManager::SendScreenView(const std::string& page) {
    if (!instance.Get() || Skip() || Id().empty() || !ExistAndroidJavaObject()) return;
    CallStatic("sendScreenView", {Id(), page});
}

} // namespace Morva::Android::Analytics
