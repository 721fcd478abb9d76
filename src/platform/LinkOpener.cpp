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

// "market://details?id=X": X when it is a package name (letters, digits, '.', '_'), else "".
std::string StorePackageId(const std::string& url) {
    const std::string key = "?id=";
    const size_t at = url.find(key);
    if (at == std::string::npos) return "";
    const std::string id = url.substr(at + key.size());
    if (id.empty() || id.size() > 255) return "";
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '.' && c != '_') return "";
    return id;
}

// The part of an address the log may show: its scheme and host, never a path, query or body.
std::string SchemeAndHost(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon > 16) return "(no scheme)";
    std::string scheme = Lower(url.substr(0, colon));
    for (unsigned char c : scheme)
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "(no scheme)";
    std::string rest = url.substr(colon + 1);
    if (scheme == "mailto") {
        const size_t atSign = rest.find('@');
        const size_t end = rest.find_first_of("?&");
        rest = atSign == std::string::npos || (end != std::string::npos && atSign > end)
                   ? ""
                   : rest.substr(atSign + 1, end == std::string::npos ? std::string::npos : end - atSign - 1);
    } else {
        if (StartsWith(rest, "//")) rest = rest.substr(2);
        rest = rest.substr(0, rest.find_first_of("/?#@"));
    }
    std::string host;
    for (unsigned char c : rest)
        if (std::isalnum(c) || c == '.' || c == '-') host += static_cast<char>(c);
    return scheme + (host.empty() ? "" : " " + host);
}

// "mailto:local@domain.tld" with an optional "?subject=...&body=..." already percent-encoded:
// one at sign, a local part, a dotted domain, nothing a launcher could read as a second argument.
bool IsSafeMailto(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string rest = url.substr(7);
    const std::string address = rest.substr(0, rest.find('?'));
    const size_t atSign = address.find('@');
    if (atSign == std::string::npos || atSign == 0 || address.find('@', atSign + 1) != std::string::npos) return false;
    const std::string domain = address.substr(atSign + 1);
    if (domain.find('.') == std::string::npos || domain.front() == '.' || domain.back() == '.') return false;
    for (unsigned char c : address)
        if (!std::isalnum(c) && std::string("@.-_+%").find(static_cast<char>(c)) == std::string::npos) return false;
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
        // The template links.storePage names the package by "{id}"; store.pageUrl is one page.
        const std::string tmpl = Config::GetString("links.storePage");
        const std::string id = StorePackageId(url);
        if (!tmpl.empty() && tmpl.find("{id}") != std::string::npos) {
            if (id.empty()) return refuse("the store link names no valid package");
            std::string page = tmpl;
            page.replace(page.find("{id}"), 4, id);
            if (!IsSafeHttps(page)) return refuse("the store page links.storePage is not an https:// address");
            return page;
        }
        const std::string page = Config::GetString(kStorePageSetting);
        if (page.empty()) return refuse("no store page is set (links.storePage or store.pageUrl)");
        if (!IsSafeHttps(page)) return refuse("the store page store.pageUrl is not an https:// address");
        return page;
    }
    if (StartsWith(Lower(url), "mailto:")) {
        if (!IsSafeMailto(url)) return refuse("the mail link is not a plain mailto: address");
        return url;
    }
    if (!IsSafeHttps(url)) return refuse("only https:// and mailto: addresses are opened");
    return url;
}

bool LinkOpener::Open(const std::string& url) {
    std::string why;
    const std::string target = Resolve(url, &why);
    if (target.empty()) {
        // Only the scheme and host are logged: links can carry ids and mail bodies.
        Log::Warning("link: not opened (" + SchemeAndHost(url) + "): " + why);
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
