/*
 * Both triggers send the name and description the component holds at that moment; the flag gates
 * enabling only, while a tap reaches its handler by name through the method table.
 */
#include "device/GoogleAnalyticsEvent.h"

#include "device/GoogleAnalytics.h"

namespace VQ {

void GoogleAnalyticsEvent::OnEnabled() {
    if (_onEnable) GoogleAnalytics::LogEvent(_eventName, _description);
}

void GoogleAnalyticsEvent::OnClick() { GoogleAnalytics::LogEvent(_eventName, _description); }

const Platform::MethodTable* GoogleAnalyticsEvent::Methods() const {
    static const Platform::MethodTable table{{"OnClick", Platform::Method(&GoogleAnalyticsEvent::OnClick)}};
    return &table;
}

} // namespace VQ
