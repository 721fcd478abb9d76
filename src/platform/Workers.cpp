/*
 * Splits a range into chunks that the calling thread and a pool of sleeping workers claim from one
 * shared counter. Run publishes a job under the pool's mutex, wakes the workers, takes chunks
 * itself, then waits until the chunks are done and the workers have left. Single-chunk, nested,
 * forked or competing jobs run on the caller alone.
 */
#include "platform/Workers.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VQ_PAUSE() _mm_pause()
#else
#define VQ_PAUSE() ((void)0)
#endif

namespace Platform {
namespace {

constexpr int kMaxThreads = 8;

std::atomic<bool> forked{false};
thread_local bool inJob = false;

int DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1.
    return std::clamp(static_cast<int>(cores), 1, kMaxThreads);
}
std::atomic<int> wanted{0};  // 0: not chosen yet

struct Job {
    void (*call)(void*, int, int) = nullptr;
    void* data = nullptr;
    int begin = 0, end = 0, grain = 1, chunks = 0;
};

// Never destroyed: its threads sleep until the process ends, and a forked child (which has none of
// them) must not try to join them.
struct Pool {
    std::mutex m;
    std::condition_variable wake;
    std::vector<std::thread> threads;
    std::uint64_t generation = 0;
    bool open = false;
    int joinable = 0;  // workers below this index take part in the open job
    Job job;
    std::atomic<int> next{0}, done{0}, inside{0};
    std::mutex busy;  // one job at a time; a second caller meanwhile runs its own alone

    void Take(const Job& j) {
        for (int k; (k = next.fetch_add(1, std::memory_order_relaxed)) < j.chunks;) {
            const int from = j.begin + k * j.grain;
            j.call(j.data, from, std::min(j.end, from + j.grain));
            done.fetch_add(1, std::memory_order_release);
        }
    }

    void Work(int index) {
        inJob = true;
        std::uint64_t seen = 0;
        std::unique_lock lock(m);
        for (;;) {
            // `seen` keeps a worker from joining the same job twice; `open` keeps a late waker out
            // of a finished one.
            wake.wait(lock, [&] { return open && generation != seen && index < joinable; });
            seen = generation;
            // Counted while m is still held, so once Run has closed the job under m, `inside` can
            // only fall.
            inside.fetch_add(1, std::memory_order_acquire);
            const Job j = job;
            lock.unlock();
            Take(j);
            inside.fetch_sub(1, std::memory_order_release);
            lock.lock();
        }
    }

    void Start(int workers) {
        // The pool only grows; after a lower SetThreads the extra workers sleep on, shut out by
        // `joinable`.
        while (static_cast<int>(threads.size()) < workers) {
            const int index = static_cast<int>(threads.size());
            threads.emplace_back([this, index] { Work(index); });
        }
    }
};

Pool& ThePool() {
    static Pool* pool = [] {
        pthread_atfork(nullptr, nullptr, [] { forked.store(true); });
        return new Pool;
    }();
    return *pool;
}

template <class Done>
void SpinUntil(Done isDone) {
    for (int i = 0; !isDone(); ++i) {
        if (i < 2000)
            VQ_PAUSE();
        else
            std::this_thread::yield();
    }
}

void Alone(const Job& j) {
    for (int from = j.begin; from < j.end; from += j.grain) j.call(j.data, from, std::min(j.end, from + j.grain));
}

} // namespace

void Workers::SetThreads(int n) { wanted.store(n <= 0 ? DefaultThreads() : std::min(n, kMaxThreads)); }

int Workers::Threads() {
    const int n = wanted.load();
    return n > 0 ? n : DefaultThreads();
}

void Workers::Run(int begin, int end, int grain, void (*call)(void*, int, int), void* data) {
    if (end <= begin) return;
    Job j{call, data, begin, end, std::max(1, grain), 0};
    // Rounds up: 0 to 10 by 4 gives (10 + 3) / 4 = 3 chunks, the last being 8 to 10. The sum is
    // long long because end - begin can overflow int.
    j.chunks = static_cast<int>((static_cast<long long>(end) - begin + j.grain - 1) / j.grain);
    const int threads = Threads();
    if (j.chunks == 1 || threads <= 1 || inJob || forked.load()) return Alone(j);
    Pool& p = ThePool();
    std::unique_lock busy(p.busy, std::try_to_lock);
    if (!busy.owns_lock()) return Alone(j);
    {
        std::lock_guard lock(p.m);
        p.Start(threads - 1);
        p.job = j;
        p.next.store(0, std::memory_order_relaxed);
        p.done.store(0, std::memory_order_relaxed);
        // The caller takes chunks too, so 3 chunks need at most 2 workers.
        p.joinable = std::min(threads - 1, j.chunks - 1);
        p.open = true;
        ++p.generation;
    }
    p.wake.notify_all();
    // A nested Run on this thread must go to Alone before it tries `busy`, which this thread
    // already holds.
    inJob = true;
    p.Take(j);
    inJob = false;
    // Chunks taken by workers that lost their core finish before this returns.
    SpinUntil([&] { return p.done.load(std::memory_order_acquire) == j.chunks; });
    {
        std::lock_guard lock(p.m);
        p.open = false;
    }
    // A worker that found no chunk left may still be about to touch `next`; resetting the counter
    // for another job before it leaves would let it claim a chunk with the old job's data.
    SpinUntil([&] { return p.inside.load(std::memory_order_acquire) == 0; });
}

} // namespace Platform
