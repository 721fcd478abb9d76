#pragma once
// For tests that kill the game program mid-run: the run itself, and what it left on disk (the
// user database and the preference file of a data folder).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Sqlite.h"

namespace vqtest {

// One integer from the user database; -1 when the answer is no integer.
inline long long UserDbInt(const std::string& dir, const std::string& sql) {
    Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
    const auto v = db.QueryScalar(sql);
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : -1;
}

inline std::string UserDbIntegrity(const std::string& dir) {
    Platform::SqliteConnection db(dir + "/databases/UserDatabase.db");
    return std::get<std::string>(db.QueryScalar("PRAGMA integrity_check"));
}

// Runs the game in the background and kills it (SIGKILL) after `seconds` of wall time; a run
// that ends by itself first is not killed. Returns what it printed.
inline std::string RunAndKill(const std::string& args, double seconds) {
    char wait[32];
    std::snprintf(wait, sizeof wait, "%.2f", seconds);
    const std::string cmd = "(" + std::string(VQ_BINARY_DIR) + "/app/velloquin " + args + " 2>&1 & pid=$!; sleep " +
                            wait + "; kill -9 $pid 2>/dev/null; wait $pid; echo \"exit $?\")";
    std::string out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    ::pclose(p);
    return out;
}

// Runs the game and kills it (SIGKILL) as soon as `due` holds (asked every 20 ms), or once
// `timeout` seconds of wall time have passed. `killed` tells whether `due` came first; a run that
// ends by itself is not killed. Returns what it printed.
inline std::string RunAndKillWhen(const std::string& args, const std::function<bool()>& due, double timeout,
                                  bool& killed) {
    killed = false;
    char logName[] = "/tmp/vq-killed-run-XXXXXX";
    const int log = ::mkstemp(logName);
    if (log < 0) return "cannot make a log file";
    const std::string cmd = "exec " + std::string(VQ_BINARY_DIR) + "/app/velloquin " + args + " >" + logName + " 2>&1";
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    bool ended = child < 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (!ended) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        const bool now = due();
        if (now || std::chrono::steady_clock::now() >= end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            killed = now;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string out;
    if (FILE* f = ::fdopen(log, "r")) {
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, f)) out.append(buf, n);
        std::fclose(f);
    } else {
        ::close(log);
    }
    ::unlink(logName);
    return out + (ended ? "\n(the run ended by itself)" : "\n(killed)");
}

inline nlohmann::json Prefs(const std::string& dir) {
    std::ifstream in(dir + "/preferences.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// An int preference as stored; 0 when absent.
inline int PrefInt(const std::string& dir, const std::string& key) {
    const auto p = Prefs(dir);
    return p.is_object() && p.contains(key) ? p[key].value("v", 0) : 0;
}

// Writes int preferences into the file, as the program will read them at its next start.
inline bool SetPrefInts(const std::string& dir, const std::vector<std::pair<std::string, int>>& values) {
    auto p = Prefs(dir);
    if (!p.is_object()) return false;
    for (const auto& [k, v] : values) p[k] = {{"t", "i"}, {"v", v}};
    std::ofstream(dir + "/preferences.json", std::ios::trunc) << p.dump(1);
    return true;
}

} // namespace vqtest
