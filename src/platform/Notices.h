#pragma once
// Local notices: the facility keeps each scheduled notice (one entry per id, a new schedule
// replaces it) in the owner-only file "notices.json" of the data folder until it is cancelled.
// While the game runs, minimised too, a due notice goes to the session's notification service
// and is marked shown. At quit every later one becomes a transient timer of the user's service
// manager (one unit per id and data folder); the next start stops them by name, so a reminder
// never reaches a player who is already back.
//
//   Platform::Notices::Schedule({.id = 0, .title = "Velloquin", .text = "...", .fireAtMs = t, .channel = "channelId"});
//   Platform::Notices::Cancel(0);
//
// Two backends (the Renderer shape): the desktop one (the notification service over D-Bus, timers
// by `systemd-run --user` running `notify-send`), and a recording one for tests and headless runs.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct Notice {
    int id = 0;
    std::string title;
    std::string text;
    long long fireAtMs = 0;  // UTC milliseconds since 1970
    std::string channel;
    bool shown = false;
    // Icon resources by name ("icon_0", "icon_large"); "" goes without.
    std::string smallIcon;
    std::string largeIcon;
};

struct NoticeChannel {
    std::string id, name, description;
    int importance = 0;  // 4: high
};

class NoticeBackend {
public:
    virtual ~NoticeBackend() = default;
    // Shows the notice now; false when no notification service answered.
    virtual bool ShowNow(const Notice& n) = 0;
    // Whether the player's session has a user service manager for timers after quit.
    virtual bool HasUserManager() = 0;
    // Starts a transient timer named `unit` that shows `n` `delaySeconds` from now (no waiting
    // beyond `waitMs` in all for the starts of one quit).
    virtual void StartTimers(const std::vector<std::pair<std::string, Notice>>& timers,
                             const std::vector<long long>& delaySeconds, int waitMs) = 0;
    // Stops units by name or by a glob pattern.
    virtual void StopUnits(const std::vector<std::string>& unitsOrPatterns) = 0;
};

class RecordingNoticeBackend : public NoticeBackend {
public:
    bool ShowNow(const Notice& n) override {
        shown.push_back(n);
        return true;
    }
    bool HasUserManager() override { return userManager; }
    void StartTimers(const std::vector<std::pair<std::string, Notice>>& timers, const std::vector<long long>& delays,
                     int) override {
        for (size_t i = 0; i < timers.size(); ++i) started.push_back({timers[i].first, timers[i].second, delays[i]});
    }
    void StopUnits(const std::vector<std::string>& units) override {
        stopped.insert(stopped.end(), units.begin(), units.end());
    }
    struct Timer {
        std::string unit;
        Notice notice;
        long long delaySeconds;
    };
    bool userManager = true;
    std::vector<Notice> shown;
    std::vector<Timer> started;
    std::vector<std::string> stopped;
};

class Notices {
public:
    static constexpr const char* FileName = "notices.json";
    // The app's icons every notice carries: PNG files in the assets' notices/ folder.
    static constexpr const char* SmallIcon = "icon_0";
    static constexpr const char* LargeIcon = "icon_large";
    // The icon's file, or "" (and the notice goes without it) for no name or one the assets lack.
    static std::string IconFile(const std::string& name);

    static void RegisterChannel(const NoticeChannel& channel);
    static bool HasChannel(const std::string& id);
    // Replaces any entry with the same id. A notice without a registered channel is kept as well,
    // with one log line: the channel is the bridge's business.
    static void Schedule(const Notice& n);
    static void Cancel(int id);
    static void CancelAll();
    static std::vector<Notice> Pending();
    static bool Has(int id);

    // Shows every due entry not yet shown (the main loop calls it, paused too) and writes the
    // file when entries changed.
    static void Poll(long long nowMs);
    // The start of a run: reads the file (a damaged one is set aside) and stops the timers of
    // earlier runs of this data folder by name.
    static void AtStart();
    // The quit: every later entry becomes a timer (unless notices.afterQuit is false), or one
    // log line without a user manager.
    static void AtQuit(long long nowMs);

    // The program a timer after quit starts: notify-send with the two icons, by argument vector.
    static std::vector<std::string> TimerCommand(const std::string& unit, const Notice& n, long long delaySeconds);

    // "velloquin-notice-<data folder tag>-<id>".
    static std::string UnitName(int id);
    static std::string UnitPattern();

    static NoticeBackend& Backend();
    static void UseBackend(std::unique_ptr<NoticeBackend> backend);  // null: the desktop one
    // Records everything; with `showOnSessionBus` a due notice also goes to the session's
    // notification service (a headless run on a private bus), while timers stay recorded.
    static RecordingNoticeBackend* UseRecordingBackend(bool showOnSessionBus = false);
    // Forgets the entries in memory (tests; the next use reads the file again).
    static void Reset();

    static long long NowMs();
};

} // namespace Platform
