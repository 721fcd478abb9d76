// The game in a real window on a virtual X server (Xvfb): hiding the window pauses it (the pond
// saves, no frames run), showing it again resumes it and reloads the pond. Skipped where no X
// server can be started.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/EngineFixture.h"

// Last: Xlib's macros (None, Status, ...) would clash with the headers above.
#ifdef VQ_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadText(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

bool WaitFor(const std::function<bool()>& cond, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (cond()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return cond();
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Runs argv with stdout and stderr into `log` and the environment's extra `env` entries.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& log, const std::vector<std::string>& env) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
    }
    ::unsetenv("SDL_VIDEODRIVER");  // the tests' own runs use SDL's dummy video; this one needs X
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

#ifdef VQ_HAVE_X11
// A virtual X server on a display number it picks itself.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                ::dup2(null, 1);
                ::dup2(null, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x1000x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (pid_ < 0) {
            ::close(fds[0]);
            return;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto until = Clock::now() + std::chrono::seconds(15);
        while (Clock::now() < until && ::poll(&p, 1, 200) >= 0) {
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            char c = 0;
            if (::read(fds[0], &c, 1) != 1) break;
            if (c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The top-level window of process `pid` (its _NET_WM_PID), or 0.
Window WindowOf(Display* d, pid_t pid) {
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    if (pidAtom == None) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data) {
            if (items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid)
                found = children[i];
            XFree(data);
        }
    }
    if (children) XFree(children);
    return found;
}
#endif

} // namespace

TEST(WindowPause, HidingTheWindowPausesAndSavesShowingItResumesAndReloadsThePond) {
#ifndef VQ_HAVE_X11
    GTEST_SKIP() << "built without X11";
#else
    VirtualDisplay xvfb;
    if (xvfb.Name().empty()) GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
    Display* d = XOpenDisplay(xvfb.Name().c_str());
    if (!d) GTEST_SKIP() << "the virtual X server " << xvfb.Name() << " does not answer";

    const std::string dir = vqtest::MakeTempDir("window-pause");
    const std::string log = dir + "/game.log";
    const double gameSeconds = 6, hiddenSeconds = 2;
    const auto start = Clock::now();
    const pid_t game =
        Spawn({std::string(VQ_BINARY_DIR) + "/app/velloquin", "--data-dir", dir + "/data", "--renderer", "software",
               "--window", "270x480", "--seconds", "6", "--tap", "0.5,0.5@1"},
              log, {"DISPLAY=" + xvfb.Name(), "SDL_AUDIODRIVER=dummy"});
    ASSERT_GT(game, 0);

    bool inPond = WaitFor([&] { return ReadText(log).find("scene: Game") != std::string::npos; }, 30);
    Window w = 0;
    if (inPond) WaitFor([&] { return (w = WindowOf(d, game)) != 0; }, 10);
    if (inPond && w) {
        // What a window manager does when it minimises a window without iconic support: unmaps it.
        XUnmapWindow(d, w);
        XFlush(d);
        EXPECT_TRUE(WaitFor([&] { return ReadText(log).find("window hidden: paused") != std::string::npos; }, 10))
            << ReadText(log);
        // The pause saved the pond and stored the time it began.
        EXPECT_TRUE(WaitFor([&] { return ReadText(dir + "/data/preferences.json").find("PauseTimeSave") != std::string::npos; }, 10));
        std::this_thread::sleep_for(std::chrono::duration<double>(hiddenSeconds));
        EXPECT_EQ(Count(ReadText(log), "scene: Game"), 1u);
        XMapWindow(d, w);
        XFlush(d);
        EXPECT_TRUE(WaitFor([&] { return ReadText(log).find("window shown: resumed") != std::string::npos; }, 10))
            << ReadText(log);
    }
    int status = 0;
    const bool ended = WaitFor([&] { return ::waitpid(game, &status, WNOHANG) == game; }, 60);
    if (!ended) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    XCloseDisplay(d);
    const std::string text = ReadText(log);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(inPond) << text;
    ASSERT_NE(w, 0u) << "the game's window (pid " << game << ") was not found";
    ASSERT_TRUE(ended) << text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    // The resume reloaded the pond; while hidden no frames ran, so the game's seconds ended later.
    EXPECT_EQ(Count(text, "scene: Game"), 2u) << text;
    EXPECT_GE(wall, gameSeconds + hiddenSeconds) << text;
#endif
}
