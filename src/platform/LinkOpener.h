#pragma once
// Opens a web address with the desktop's browser, or a mail link with the mail client. Only
// https:// and plain mailto: addresses are opened, with the launcher started from an argument
// vector (never a shell); anything else is refused with one log line that shows only the scheme
// and host. The game's store page ("market://details?id=X") opens the template "links.storePage"
// with "{id}" replaced by X, else the configured page "store.pageUrl" (https:// only either way);
// none set is a log line.
//
//   Platform::LinkOpener::Open("https://example.org/page");   // true: handed to the browser
//
// Opening leaves the game: the host hears of it (SetOnOpened) and pauses the game until the window
// is focused, restored or clicked again. Tests replace the launcher to see what would be opened.
#include <functional>
#include <string>
#include <vector>

namespace Platform {

class LinkOpener {
public:
    // Starts the program of argv[0] with these arguments; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // True when the address was handed to the browser.
    static bool Open(const std::string& url);
    // The address Open would hand over: itself, the store page for a market:// address, or "" when
    // it is refused (the reason in `why`).
    static std::string Resolve(const std::string& url, std::string* why = nullptr);

    // Null puts the desktop's launcher back ("xdg-open <url>").
    static void SetLauncher(Launcher launcher);
    // Run after every address handed over (the host pauses the game).
    static void SetOnOpened(std::function<void()> onOpened);
};

} // namespace Platform
