// velloquin-testserver: the local test server on its own, for playing against it.
//   velloquin-testserver --port 8080 [--fault MODE[:PATH]]... [--slow-seconds S]
// MODE: slow, notjson, newline, 500, eof, error. Runs until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <pthread.h>
#include <signal.h>

#include "testserver/TestServer.h"

namespace {
// Returns the exit status for bad arguments, so callers can write return Usage(). A failed bind
// exits with 1 instead.
int Usage() {
    std::fprintf(stderr,
                 "usage: velloquin-testserver [--port N] [--fault MODE[:PATH]]... [--slow-seconds S]\n"
                 "  --port N          port on 127.0.0.1 (0 or none: a free one, printed)\n"
                 "  --fault MODE      for every path, or MODE:PATH for one path;\n"
                 "                    MODE is slow, notjson, newline, 500, eof or error\n"
                 "  --slow-seconds S  how long slow replies wait (default 60)\n"
                 "  --set KEY=VALUE   a setting of an area (e.g. ranking.seed, a JSON array of rows)\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    int port = 0;
    // The server's own default of 0 would hold slow replies until a release, and nothing in this
    // program calls ReleaseSlow before shutdown.
    double slow = 60;
    VQTest::TestServer server;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the option's value by advancing i, so the loop does not read it as an option.
        // Gives nullptr when the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--port") {
            const char* v = value();
            if (!v) return Usage();
            char* end = nullptr;
            long p = std::strtol(v, &end, 10);
            // A non-zero *end means characters were left over, so "80x" is refused.
            if (*end || p < 0 || p > 65535) return Usage();
            port = static_cast<int>(p);
        } else if (a == "--fault") {
            const char* v = value();
            if (!v) return Usage();
            std::string faultArg = v, path;
            // Splits at the first colon: "500:/Login" gives the mode "500" and the path "/Login".
            // With no colon, or nothing after it, the fault applies to every path.
            if (auto colon = faultArg.find(':'); colon != std::string::npos) {
                path = faultArg.substr(colon + 1);
                faultArg = faultArg.substr(0, colon);
            }
            auto fault = VQTest::ParseFault(faultArg);
            if (!fault) return Usage();
            if (path.empty()) server.SetFault(*fault);
            else server.SetFault(path, *fault);
        } else if (a == "--slow-seconds") {
            const char* v = value();
            if (!v) return Usage();
            // A value of 0 holds slow replies until the program is stopped.
            slow = std::atof(v);
        } else if (a == "--set") {
            // An area's setting, e.g. --set 'ranking.seed=[{"generateId":"A","daily":3}]'.
            const char* v = value();
            // Only the first "=" separates, so the value may contain more of them. A missing
            // argument and one without "=" both end up as nullptr.
            const char* eq = v ? std::strchr(v, '=') : nullptr;
            if (!eq) return Usage();
            server.Set(std::string(v, eq), eq + 1);
        } else {
            return Usage();
        }
    }
    server.SetSlowSeconds(slow);
    // Blocked before the server's threads start, so they inherit the mask and the signals wait
    // for sigwait below, whenever they come.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    if (!server.Start(port)) {
        std::fprintf(stderr, "velloquin-testserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // Prints the port actually bound, which is how the user learns it when 0 was asked for.
    std::printf("velloquin-testserver: listening on %s\n", server.BaseUrl().c_str());
    // Output to a pipe or file is usually buffered, and a script waiting for this line would
    // otherwise not see it while the server runs.
    std::fflush(stdout);
    int sig = 0;
    sigwait(&stop, &sig);
    // Lets held replies go and joins the server thread before main returns.
    server.Stop();
    return 0;
}
