#pragma once
// The notification bridge over "com.talvern.notification.Notification": it sends notices through
// the local-notification facility (platform/Notices.h) and cancels them through the plugin, and
// keeps a list of notices of its own per language (empty in our scenes) behind its own switch.
// Put its object before the NotificationController's: its cancel on pause and quit then runs
// before the controller schedules, never after.
#include <optional>
#include <string>
#include <vector>

#include "device/AndroidBase.h"

namespace Morva::Android {

class Notification : public AndroidBase<Notification> {
public:
    std::string ClassName() const override { return "com.talvern.notification.Notification"; }
    std::unique_ptr<Platform::Behaviour> CloneBehaviour() const override { return std::make_unique<Notification>(*this); }

    enum class DelayType { Second = 0, Minute = 1, Hour = 2, Day = 3, Week = 4, Month = 5, Year = 6 };
    // Milliseconds per unit; a month counts 30 days and a year 365.
    static long long Factor(DelayType type);

    struct Parameter {
        int id = 0;
        std::string ticker, title, text;
        std::string delay;  // a decimal integer in units of delayType
        DelayType delayType = DelayType::Second;
        long long when = 0, time = 0;  // UTC ms since 1970; only `time` decides the firing

        Parameter() = default;
        Parameter(int id_, std::string ticker_, std::string title_, std::string text_, long long delayMs);
        Parameter(int id_, std::string ticker_, std::string title_, std::string text_, long long when_, long long time_);
        // `when` = `time` = now + delay x factor; a delay that is no number changes nothing.
        void Init();
    };

    static inline std::string ChannelId = "channelId";
    static constexpr const char* UseKey = "Notification.UseKey";

    std::vector<std::optional<Parameter>> jpParameter;
    std::vector<std::optional<Parameter>> usParameter;
    bool use = true;

    static long long CurrentTimeMillis();
    static bool Use();
    static void SetUse(bool on);
    static void SetNotification();
    static void CancelNotification();
    static void SetNotificationSchedule(int id, const std::string& ticker, const std::string& title,
                                        const std::string& text, long long when, long long time);
    static void SetNotificationSchedule(int id, const std::string& ticker, const std::string& title,
                                        const std::string& text, long long delayMs);
    static void SetNotificationSchedule(const Parameter* p);
    static void CancelNotificationAll();
    static void CancelNotificationSchedule(int id);
    static void CancelNotification(int id);
    // The channel every notice goes to; registered when the bridge is created.
    static void RegisterChannel();

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    // The list of the device's language: Japanese when the country code is "JP" in any case.
    static const std::vector<std::optional<Parameter>>* CurrentList();
};

// Puts the desktop stand-in of the plugin class back (after a test replaced it).
void InstallDesktopNotification();

} // namespace Morva::Android
