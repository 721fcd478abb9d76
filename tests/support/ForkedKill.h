#pragma once
// For in-process tests that kill a forked copy of themselves (SIGKILL) in the middle of some work,
// then check what that copy left behind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace vqtest {

// Forks; the child runs work(mark), each mark() telling the parent it got that far, then waits to
// be killed. The parent waits for the child's start and for `marks` marks after it, sleeps
// `delayUs`, kills the child and reaps it. Returns the child's wait status, or -1 when it could
// not be started or ended before the marks came.
inline int ForkAndKill(const std::function<void(const std::function<void()>& mark)>& work, int marks, int delayUs) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return -1;
    }
    if (child == 0) {
        ::close(ready[0]);
        (void)!::write(ready[1], "s", 1);
        work([fd = ready[1]] { (void)!::write(fd, "m", 1); });
        for (;;) ::pause();
    }
    ::close(ready[1]);
    bool reached = true;
    for (int k = 0; k <= marks && reached; ++k) {
        char c = 0;
        reached = ::read(ready[0], &c, 1) == 1;
    }
    if (reached && delayUs > 0) ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    return reached ? status : -1;
}

} // namespace vqtest
