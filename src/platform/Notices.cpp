/*
 * Keeps scheduled reminders in memory, mirrors them to a file in the data folder and delivers them
 * through a replaceable backend. Load fills the shared state on first use, and Schedule and Cancel
 * change it and mark it dirty. Poll shows what is due and writes the file if anything changed.
 * AtStart stops timers left by an earlier run; AtQuit polls once more, then hands the remaining
 * reminders to systemd user timers, so they can appear after the process has ended.
 */
#include "platform/Notices.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Config.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"

// Passed on to the started programs, which need the session's variables to reach the user's
// service manager.
extern char** environ;

namespace Platform {
namespace {

// Starts argv; the pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv) {
    // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn
    // returns, and it must hold at least the program name. No shell is involved: spaces and quotes
    // in a title arrive as they are.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return pid;
}

// Waits for the programs, `waitMs` at most in all; those still running are left to finish alone.
void WaitAll(std::vector<pid_t> pids, int waitMs) {
    // One deadline for the whole group, on a clock that doesn't jump when the system time is
    // changed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!pids.empty()) {
        std::erase_if(pids, [](pid_t p) {
            int status = 0;
            // Zero means still running. A finished child gives its pid and an error gives -1, and
            // both leave the list. The exit status isn't examined.
            return waitpid(p, &status, WNOHANG) != 0;
        });
        if (pids.empty() || std::chrono::steady_clock::now() >= until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!pids.empty()) Log::Warning("notices: the user service manager did not answer within the time allowed");
}

std::string IconPath(const std::string& name) {
    // Refusing slashes and ".." keeps the name inside the notices folder. A refused name and a
    // missing picture both give an empty string, which callers treat as no icon.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return "";
    const std::string path = FileSystem::Join(FileSystem::Join(FileSystem::AssetRoot(), "notices"), std::string(name) + ".png");
    return FileSystem::Exists(path) ? path : std::string();
}

class DesktopNoticeBackend : public NoticeBackend {
public:
    bool ShowNow(const Notice& n) override {
        // Must be null before each GLib call that may fill it, and is freed on the failure paths.
        GError* error = nullptr;
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (!bus) {
            if (error) g_error_free(error);
            LogOnce("notices: no session bus: reminders are not shown");
            return false;
        }
        // Neither builder needs clearing: g_variant_new below ends both and takes over their
        // contents.
        GVariantBuilder hints;
        g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
        const std::string large = IconPath(n.largeIcon);
        if (!large.empty()) g_variant_builder_add(&hints, "{sv}", "image-path", g_variant_new_string(large.c_str()));
        GVariantBuilder actions;
        g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
        const std::string small = IconPath(n.smallIcon);
        // Blocks the caller for up to 1000 ms. The 0 asks for a new notification instead of
        // replacing one, and -1 leaves the display time to the service.
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
            "Notify",
            g_variant_new("(susssasa{sv}i)", "Velloquin", 0u, small.c_str(), n.title.c_str(), n.text.c_str(), &actions,
                          &hints, -1),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, &error);
        // Gives up this call's reference to the shared session connection; it doesn't close the
        // bus for other users.
        g_object_unref(bus);
        if (!reply) {
            if (error) g_error_free(error);
            LogOnce("notices: the session has no notification service: reminders are not shown");
            return false;
        }
        g_variant_unref(reply);
        return true;
    }
    bool HasUserManager() override {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        // Looks for the manager's socket without connecting to it, so the answer is quick but
        // doesn't prove that the manager responds.
        return runtime && *runtime && FileSystem::Exists(FileSystem::Join(FileSystem::Join(runtime, "systemd"), "private"));
    }
    // Delays are matched to timers by position, so both lists need the same length. The programs
    // run side by side under one waitMs limit, and one that fails to start doesn't hold back the
    // rest.
    void StartTimers(const std::vector<std::pair<std::string, Notice>>& timers, const std::vector<long long>& delays,
                     int waitMs) override {
        std::vector<pid_t> pids;
        for (size_t i = 0; i < timers.size(); ++i) {
            if (pid_t p = Spawn(Notices::TimerCommand(timers[i].first, timers[i].second, delays[i])); p > 0)
                pids.push_back(p);
            else Log::Warning("notices: systemd-run could not be started");
        }
        WaitAll(std::move(pids), waitMs);
    }
    void StopUnits(const std::vector<std::string>& units) override {
        if (units.empty() || !HasUserManager()) return;
        std::vector<std::string> argv{"systemctl", "--user", "stop", "--quiet"};
        // The suffix goes on patterns too: a name ending in "-*" becomes "-*.timer", which
        // systemctl matches itself, as no shell expands it.
        for (const auto& u : units) argv.push_back(u + ".timer");
        if (pid_t p = Spawn(argv); p > 0) WaitAll({p}, 1000);
    }

private:
    void LogOnce(const char* line) {
        // One flag serves both messages, so whichever problem comes first is the one reported by
        // this backend object.
        if (logged_) return;
        logged_ = true;
        Log::Warning(line);
    }
    bool logged_ = false;
};

class SessionShowingBackend : public RecordingNoticeBackend {
public:
    // Recorded before showing, so the record holds the notice even when the desktop call fails;
    // the result is the desktop's.
    bool ShowNow(const Notice& n) override {
        RecordingNoticeBackend::ShowNow(n);
        return desktop_.ShowNow(n);
    }

private:
    DesktopNoticeBackend desktop_;
};

// The entries are saved to the file, while channels and the backend live only in memory.
struct State {
    std::unique_ptr<NoticeBackend> backend;
    std::string root;  // the data folder the entries belong to
    bool loaded = false;
    bool dirty = false;
    std::map<int, Notice> entries;
    std::map<std::string, NoticeChannel> channels;
};

State& S() {
    static State s;
    return s;
}

std::string FilePath() { return FileSystem::Join(FileSystem::DataRoot(), Notices::FileName); }

void Load() {
    State& s = S();
    // A changed data folder forces a fresh load, which drops the old folder's entries along with
    // any unsaved changes.
    if (s.loaded && s.root == FileSystem::DataRoot()) return;
    s.loaded = true;
    s.root = FileSystem::DataRoot();
    s.entries.clear();
    s.dirty = false;
    const auto bytes = FileSystem::ReadFile(FilePath());
    if (!bytes) return;
    try {
        const auto j = nlohmann::json::parse(*bytes);
        for (const auto& e : j.at("notices")) {
            Notice n;
            // The id, title, text and time are required, and a missing one throws and rejects the
            // whole file. The later fields have defaults, so entries without them still load.
            n.id = e.at("id").get<int>();
            n.title = e.at("title").get<std::string>();
            n.text = e.at("text").get<std::string>();
            n.fireAtMs = e.at("fireAtMs").get<long long>();
            n.channel = e.value("channel", std::string());
            n.shown = e.value("shown", false);
            n.smallIcon = e.value("smallIcon", std::string());
            n.largeIcon = e.value("largeIcon", std::string());
            s.entries[n.id] = n;
        }
    } catch (const std::exception&) {
        // Entries read before the error are dropped too, so a damaged file never leaves half a
        // schedule.
        s.entries.clear();
        const std::string aside = FileSystem::KeepAside(FilePath());
        Log::Warning("notices: the schedule file was damaged and was set aside" +
                     (aside.empty() ? std::string() : " as " + aside));
    }
}

// Replaced whole (a temporary file renamed over it, owner-only) but not flushed to the disk: the
// pause writes it, and waiting for the disk there would cost more than the pause's own work. A
// power loss may lose the last schedule, which is harmless: the next start cancels every notice
// and its timers by name, and a damaged file is set aside.
void ReplaceUnflushed(const std::string& path, const std::string& bytes) {
    // In the target's own folder, because rename can't cross file systems. The name is fixed, so a
    // leftover from an interrupted write is truncated and reused.
    const std::string tmp = FileSystem::Join(FileSystem::Parent(path), std::string(".") + Notices::FileName +
                                                                            AtomicFile::Marker + "notice");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The mode given to open applies only when the file is created; this also narrows a leftover
    // with wider permissions.
    bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        // A write may take fewer bytes than asked, so the loop continues from done. An interrupted
        // call is repeated, and any other error or a zero result ends it as a failure.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // Close stands first in the expression so that the descriptor is released even after a failed
    // write.
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    // The old schedule stays in place until this step, so a failure before it leaves the earlier
    // file intact.
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Warning("notices: the schedule file could not be written");
    }
}

void Write() {
    State& s = S();
    if (!s.dirty) return;
    s.dirty = false;
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, n] : s.entries)
        list.push_back({{"id", n.id}, {"title", n.title}, {"text", n.text}, {"fireAtMs", n.fireAtMs},
                        {"channel", n.channel}, {"shown", n.shown},
                        {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}});
    ReplaceUnflushed(FilePath(), nlohmann::json{{"notices", list}}.dump(1));
}

// The same folder gives the same tag on each run, which lets a later start find earlier timers;
// other folders normally get other tags. Eight hex digits and the terminator fill the nine bytes.
std::string FolderTag() {
    std::uint32_t h = 2166136261u;  // FNV-1a over the data folder's path
    for (unsigned char c : FileSystem::DataRoot()) h = (h ^ c) * 16777619u;
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

} // namespace

// Wall-clock milliseconds since the epoch keep their meaning across restarts, as the saved
// fireAtMs values need.
long long Notices::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::Now().time_since_epoch()).count();
}

void Notices::RegisterChannel(const NoticeChannel& channel) { S().channels[channel.id] = channel; }
bool Notices::HasChannel(const std::string& id) { return S().channels.count(id) > 0; }

// An existing entry with the same id is replaced, and clearing shown lets it fire again. The file
// isn't touched until the next Poll or AtQuit. An unregistered channel brings a warning, but the
// notice is kept.
void Notices::Schedule(const Notice& n) {
    Load();
    if (!n.channel.empty() && !HasChannel(n.channel)) Log::Warning("notices: channel " + n.channel + " is not registered");
    Notice kept = n;
    kept.shown = false;
    S().entries[n.id] = kept;
    S().dirty = true;
}

void Notices::Cancel(int id) {
    Load();
    // Cancelling an unknown id leaves the state unmarked, so it causes no file write.
    if (S().entries.erase(id)) S().dirty = true;
}

void Notices::CancelAll() {
    Load();
    if (!S().entries.empty()) S().dirty = true;
    S().entries.clear();
}

// Includes entries already shown, because Poll marks them without removing them.
std::vector<Notice> Notices::Pending() {
    Load();
    std::vector<Notice> out;
    for (const auto& [id, n] : S().entries) out.push_back(n);
    return out;
}

bool Notices::Has(int id) {
    Load();
    return S().entries.count(id) > 0;
}

void Notices::Poll(long long nowMs) {
    Load();
    for (auto& [id, n] : S().entries) {
        // A notice is due at its exact time: fireAtMs 5000 fires at nowMs 5000 but not at 4999.
        if (n.shown || n.fireAtMs > nowMs) continue;
        n.shown = true;  // once, whether or not a service answered
        S().dirty = true;
        Backend().ShowNow(n);
    }
    // Also saves changes made by Schedule and Cancel since the last poll, and returns at once when
    // nothing is dirty.
    Write();
}

void Notices::AtStart() {
    Load();
    // By name, not by the file: a damaged or lost file still reaches every earlier timer.
    Backend().StopUnits({UnitPattern()});
}

// The poll also saves the schedule, so the early returns below leave a current file behind even
// when no timers are started.
void Notices::AtQuit(long long nowMs) {
    // What came due by now (a delay of zero or less among them) is shown before the player goes.
    Poll(nowMs);
    std::vector<std::pair<std::string, Notice>> timers;
    std::vector<long long> delays;
    for (const auto& [id, n] : S().entries) {
        if (n.shown || n.fireAtMs <= nowMs) continue;
        timers.push_back({UnitName(id), n});
        // Rounds up to whole seconds so that a timer isn't set early: 1 ms gives 1 s, 1500 ms
        // gives 2 s and 2000 ms stays 2 s.
        delays.push_back((n.fireAtMs - nowMs + 999) / 1000);
    }
    if (timers.empty()) return;
    if (!Config::GetBool("notices.afterQuit", true)) {
        Log::Message("notices: reminders after quit are turned off (notices.afterQuit)");
        return;
    }
    if (!Backend().HasUserManager()) {
        Log::Message("notices: no user service manager: " + std::to_string(timers.size()) +
                     " reminder(s) come only while the game runs");
        return;
    }
    Backend().StartTimers(timers, delays, 1000);
    Log::Message("notices: " + std::to_string(timers.size()) + " reminder(s) handed to the user service manager");
}

std::vector<std::string> Notices::TimerCommand(const std::string& unit, const Notice& n, long long delaySeconds) {
    std::vector<std::string> argv{"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
                                  "--on-active=" + std::to_string(delaySeconds) + "s", "--timer-property=AccuracySec=1s",
                                  "notify-send", "--app-name=Velloquin"};
    if (const std::string small = IconPath(n.smallIcon); !small.empty()) argv.push_back("--icon=" + small);
    if (const std::string large = IconPath(n.largeIcon); !large.empty())
        argv.push_back("--hint=string:image-path:" + large);
    // The "--" ends notify-send's options, so a title that begins with a dash is still read as
    // text.
    argv.insert(argv.end(), {"--", n.title, n.text});
    return argv;
}

std::string Notices::IconFile(const std::string& name) { return IconPath(name); }

std::string Notices::UnitName(int id) { return "velloquin-notice-" + FolderTag() + "-" + std::to_string(id); }
// Must share its prefix with UnitName, or AtStart would miss earlier timers. The star stands for
// the id, so one pattern reaches every reminder of this data folder.
std::string Notices::UnitPattern() { return "velloquin-notice-" + FolderTag() + "-*"; }

NoticeBackend& Notices::Backend() {
    if (!S().backend) S().backend = std::make_unique<DesktopNoticeBackend>();
    return *S().backend;
}

// Destroys the previous backend, so pointers to it end here. Null brings back the desktop backend
// at the next use.
void Notices::UseBackend(std::unique_ptr<NoticeBackend> backend) { S().backend = std::move(backend); }

RecordingNoticeBackend* Notices::UseRecordingBackend(bool showOnSessionBus) {
    std::unique_ptr<RecordingNoticeBackend> b;
    if (showOnSessionBus) b = std::make_unique<SessionShowingBackend>();
    else b = std::make_unique<RecordingNoticeBackend>();
    // Taken before ownership moves into the state; valid until another backend is installed.
    auto* raw = b.get();
    S().backend = std::move(b);
    return raw;
}

// Drops unsaved changes and makes the next access read the file again. The backend and the
// registered channels stay.
void Notices::Reset() {
    S().loaded = false;
    S().entries.clear();
    S().dirty = false;
}

} // namespace Platform
