#pragma once
// A few worker threads for the pixel work of drawn frames: a job is split into chunks that this
// thread and the workers take in turn, so it finishes even when no worker gets a core.
#include <type_traits>

namespace Platform {

class Workers {
public:
    // Runs job(from, to) over [begin, end) in chunks of `grain` (the last one shorter), on this
    // thread and the workers; returns when every chunk is done. Chunks must not depend on each
    // other. A job started from inside a chunk, or in a forked child, runs on the calling thread.
    template <class F>
    static void For(int begin, int end, int grain, F&& job) {
        Run(begin, end, grain, [](void* f, int from, int to) { (*static_cast<std::remove_reference_t<F>*>(f))(from, to); },
            const_cast<void*>(static_cast<const void*>(&job)));
    }
    // Threads a job may use, this one included (at least 1). 0 chooses from the machine's cores.
    static void SetThreads(int n);
    static int Threads();

private:
    static void Run(int begin, int end, int grain, void (*call)(void*, int, int), void* job);
};

} // namespace Platform
