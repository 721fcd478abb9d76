// The test server as its own program: velloquin-testserver --port N --fault MODE[:PATH].
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Http.h"

extern char** environ;

namespace {

const std::string kProgram = std::string(VQ_BINARY_DIR) + "/tools/velloquin-testserver";

struct Child {
    // -1 marks that there is no process to kill or reap. Start fills this in and Wait resets it.
    pid_t pid = -1;
    int out = -1;
    // An ASSERT that fails leaves the test early, so the process is killed and reaped here. After
    // Wait pid is -1, and no signal goes to an id the system may have reused.
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
    }
    // Starts the program with its standard output on a pipe.
    bool Start(std::vector<std::string> args) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The program's path becomes argv[0]. args is the function's own copy, so the pointers
        // taken from it below stay valid through the spawn.
        args.insert(args.begin(), kProgram);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held this write end open, ReadLine would never see end of file after
        // the child exits.
        close(fds[1]);
        out = fds[0];
        if (rc != 0) pid = -1;
        return rc == 0;
    }
    // Blocks until a newline, end of file or a read error. Reading one byte at a time leaves the
    // text after the newline in the pipe for the next call.
    std::string ReadLine() {
        std::string line;
        char c;
        while (read(out, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Gives the exit code, or -1 when a signal ended the process.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Drives the request by polling for at most 10 seconds. On timeout it comes back unfinished, and
// the caller's status check has to catch that.
std::shared_ptr<Platform::HttpRequest> Finish(std::shared_ptr<Platform::HttpRequest> r) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r->IsDone() && std::chrono::steady_clock::now() < end) {
        Platform::Http::Poll();
        std::this_thread::yield();
    }
    return r;
}

} // namespace

TEST(TestServerProgram, ServesOnTheChosenPortWithFaultsAndStopsOnSignal) {
    Child child;
    // Port 0 lets the system pick a free port, so the real address has to be read from the
    // program's first line of output.
    ASSERT_TRUE(child.Start({"--port", "0", "--fault", "500:/Login"}));
    const std::string line = child.ReadLine();
    const std::string mark = "listening on ";
    ASSERT_NE(line.find(mark), std::string::npos) << line;
    const std::string base = line.substr(line.find(mark) + mark.size());
    EXPECT_EQ(base.rfind("http://127.0.0.1:", 0), 0u) << base;

    auto reg = Finish(Platform::HttpRequest::Post(base + "/Register",
                                                  {{"language", "English"}, {"appVer", "1.0.0"}, {"model", "PC"}}));
    EXPECT_EQ(reg->Status(), 200);
    EXPECT_NE(reg->Text().find("\"GenerateId\""), std::string::npos);
    auto login = Finish(Platform::HttpRequest::Post(base + "/Login", {{"generateId", "x"}}));
    EXPECT_EQ(login->Status(), 500);

    // A process killed by the signal itself would give -1 from Wait, so 0 shows that the program
    // handled SIGTERM and exited normally.
    kill(child.pid, SIGTERM);
    EXPECT_EQ(child.Wait(), 0);
}

TEST(TestServerProgram, RefusesUnknownOptions) {
    // 70000 lies above 65535, the highest TCP port.
    for (std::vector<std::string> args : {std::vector<std::string>{"--port", "70000"},
                                          std::vector<std::string>{"--fault", "sideways"},
                                          std::vector<std::string>{"--bogus"}}) {
        Child child;
        ASSERT_TRUE(child.Start(args));
        EXPECT_EQ(child.Wait(), 2) << args[0];
    }
}
