#pragma once
// Runs the game program built beside the tests, as a player's shell would, and collects what it
// printed on stdout and stderr together.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vqtest {

// `status` is the raw wait status (-1 when the program could not be started).
inline std::string RunVelloquin(const std::string& args, int& status) {
    const std::string cmd = std::string(VQ_BINARY_DIR) + "/app/velloquin " + args + " 2>&1";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = ::pclose(p);
    return out;
}

// The exit code, or -1 when the program did not exit by itself.
inline int ExitCode(int status) { return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

} // namespace vqtest
