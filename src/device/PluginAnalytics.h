#pragma once
// Reports through the analytics plugin class "com.talvern.analytics.AnalyticsManager": events of
// buttons and screen views, under the tracking id analytics.pluginTrackingId (empty: nothing is
// sent). The desktop stand-in sends each report to the configured collector (analytics.collector)
// under the install's analytics client id.
#include <string>

#include "device/AndroidBase.h"

namespace Morva::Android::Analytics {

class AnalyticsManager : public AndroidBase<AnalyticsManager> {
public:
    std::string ClassName() const override { return "com.talvern.analytics.AnalyticsManager"; }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AnalyticsManager>(*this);
    }

    std::string id;  // from the setting when the bridge is created

    static std::string Id();
    static void SendEvent(const std::string& category, const std::string& action, const std::string& label);
    static void SendScreenView(const std::string& page);

    void OnCreated() override;
};

// An event when its object's button is pressed.
class AnalyticsButton : public Platform::Behaviour {
public:
    std::string category = "Title";
    std::string action = "Click";
    std::string label = "Title_Play";
    void OnClick() { AnalyticsManager::SendEvent(category, action, label); }
    void OnPointerClick() override { OnClick(); }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AnalyticsButton>(*this);
    }
};

// A screen view whenever its object becomes active.
class AnalyticsPageView : public Platform::Behaviour {
public:
    std::string page = "Title";
    void OnEnabled() override { AnalyticsManager::SendScreenView(page); }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override {
        return std::make_unique<AnalyticsPageView>(*this);
    }
};

void InstallDesktopAnalyticsPlugin();

} // namespace Morva::Android::Analytics
