#include "platform/LinkOpener.h"

#include <cctype>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/Config.h"
#include "platform/Log.h"

extern char** environ;

namespace Platform {
namespace {

constexpr const char* kStorePageSetting = "store.pageUrl";

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An https:// address with a host and nothing a browser launcher could read as an option or a
// second argument.
bool IsSafeHttps(const std::string& url) {
    if (!StartsWith(Lower(url), "https://") || url.size() <= 8) return false;
    if (url[8] == '/' || url[8] == '?' || url[8] == '#') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
    return true;
}

bool DesktopLaunch(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Launchers started earlier are reaped without waiting for them.
    static std::vector<pid_t> started;
    std::erase_if(started, [](pid_t p) {
        int status = 0;
        return waitpid(p, &status, WNOHANG) != 0;
    });
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    started.push_back(pid);
    return true;
}

struct State {
    LinkOpener::Launcher launcher;
    std::function<void()> onOpened;
};

State& S() {
    static State s;
    return s;
}

} // namespace

std::string LinkOpener::Resolve(const std::string& url, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return std::string();
    };
    if (StartsWith(Lower(url), "market://")) {
        const std::string page = Config::GetString(kStorePageSetting);
        if (page.empty()) return refuse("no store page is set (store.pageUrl)");
        if (!IsSafeHttps(page)) return refuse("the store page store.pageUrl is not an https:// address");
        return page;
    }
    if (!IsSafeHttps(url)) return refuse("only https:// addresses are opened");
    return url;
}

bool LinkOpener::Open(const std::string& url) {
    std::string why;
    const std::string target = Resolve(url, &why);
    if (target.empty()) {
        // The address itself is not logged: links can carry ids.
        Log::Warning("link: not opened: " + why);
        return false;
    }
    const std::vector<std::string> argv{"xdg-open", target};
    const bool started = S().launcher ? S().launcher(argv) : DesktopLaunch(argv);
    if (!started) {
        Log::Warning("link: the browser could not be started");
        return false;
    }
    Log::Message("link: handed to the browser");
    if (S().onOpened) S().onOpened();
    return true;
}

void LinkOpener::SetLauncher(Launcher launcher) { S().launcher = std::move(launcher); }
void LinkOpener::SetOnOpened(std::function<void()> onOpened) { S().onOpened = std::move(onOpened); }

} // namespace Platform
