/*
 * Each enabling reports the current title again, unless the flag is off.
 */
#include "device/GoogleAnalyticsScreen.h"

#include "device/GoogleAnalytics.h"

namespace VQ {

void GoogleAnalyticsScreen::OnEnabled() {
    if (onEnable) GoogleAnalytics::LogScreen(title);
}

} // namespace VQ
