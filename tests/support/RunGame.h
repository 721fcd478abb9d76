#pragma once
// Runs the game program built beside the tests, as a player's shell would, and collects what it
// printed on stdout and stderr together.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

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

// Starts the game with `args` without waiting, its stdout and stderr going to `log` (appended to,
// or written afresh). The process id, or -1 when it could not be started.
inline pid_t SpawnVelloquin(const std::vector<std::string>& args, const std::string& log, bool append) {
    const std::string game = std::string(VQ_BINARY_DIR) + "/app/velloquin";
    std::vector<std::string> all{game};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, game.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// The exit code, or -1 when the program did not exit by itself.
inline int ExitCode(int status) { return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

} // namespace vqtest
