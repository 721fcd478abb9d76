#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/Workers.h"

using namespace Platform;

namespace {
struct Threads {
    explicit Threads(int n) { Workers::SetThreads(n); }
    ~Threads() { Workers::SetThreads(0); }
};

// Runs a job over [begin, end) and checks that every index was covered exactly once, by chunks of
// the asked size that start where they should.
void ExpectEachIndexOnce(int begin, int end, int grain) {
    std::vector<std::atomic<int>> seen(static_cast<size_t>(end - begin));
    std::atomic<int> badChunks{0};
    Workers::For(begin, end, grain, [&](int from, int to) {
        if ((from - begin) % grain != 0 || to <= from || to - from > grain || (to - from < grain && to != end)) ++badChunks;
        for (int i = from; i < to; ++i) ++seen[static_cast<size_t>(i - begin)];
    });
    EXPECT_EQ(badChunks.load(), 0);
    for (int i = begin; i < end; ++i) ASSERT_EQ(seen[static_cast<size_t>(i - begin)].load(), 1) << "index " << i;
}
} // namespace

TEST(Workers, EveryIndexRunsExactlyOnceInChunksOfTheAskedSize) {
    struct Case {
        int threads, begin, end, grain;
    };
    for (const Case& c : {Case{8, 0, 1000, 7}, Case{8, -10, 10, 3}, Case{8, 5, 6, 1}, Case{8, 0, 100, 100}, Case{8, 0, 100, 500},
                          Case{3, 0, 1024, 171}, Case{1, 0, 1000, 7}, Case{8, 0, 20000, 1}}) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads over [" << c.begin << ", " << c.end << ") by " << c.grain);
        Threads t(c.threads);
        ExpectEachIndexOnce(c.begin, c.end, c.grain);
    }
    Threads t(8);
    int calls = 0;
    Workers::For(3, 3, 1, [&](int, int) { ++calls; });
    Workers::For(3, 1, 1, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);  // an empty range runs nothing
}

// The first chunk waits (at most a few seconds) for a chunk on another thread: with workers the
// job really runs side by side; with one thread everything runs on the caller.
TEST(Workers, ChunksRunSideBySideOnlyWhenMoreThanOneThreadIsAllowed) {
    for (int threads : {4, 1}) {
        Threads t(threads);
        std::mutex m;
        std::set<std::thread::id> ids;
        std::atomic<int> entered{0};
        Workers::For(0, 8, 1, [&](int, int) {
            {
                std::lock_guard lock(m);
                ids.insert(std::this_thread::get_id());
            }
            ++entered;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (threads > 1 && entered.load() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        });
        if (threads > 1)
            EXPECT_GT(ids.size(), 1u);
        else
            EXPECT_EQ(ids, std::set<std::thread::id>{std::this_thread::get_id()});
    }
}

TEST(Workers, AJobInsideAChunkAndAJobFromAnotherThreadBothFinish) {
    Threads t(4);
    std::atomic<int> inner{0};
    Workers::For(0, 16, 1, [&](int, int) { Workers::For(0, 10, 2, [&](int from, int to) { inner += to - from; }); });
    EXPECT_EQ(inner.load(), 160);
    // Two callers at once: one of them gets the workers, the other runs alone; both cover everything.
    std::atomic<long> sums[2] = {0, 0};
    auto caller = [&](int k) {
        for (int round = 0; round < 200; ++round)
            Workers::For(0, 100, 10, [&](int from, int to) {
                for (int i = from; i < to; ++i) sums[k] += i;
            });
    };
    std::thread other(caller, 1);
    caller(0);
    other.join();
    EXPECT_EQ(sums[0].load(), 200L * 4950);
    EXPECT_EQ(sums[1].load(), 200L * 4950);
}

// A forked child has none of the parent's workers: its jobs run on its one thread and finish.
TEST(Workers, AForkedChildFinishesItsJobsAlone) {
    Threads t(4);
    ExpectEachIndexOnce(0, 1000, 10);  // the pool exists before the fork
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);  // a hang fails the test instead of stopping the run
        long sum = 0;
        std::thread::id only = std::this_thread::get_id();
        bool alone = true;
        Workers::For(0, 1000, 10, [&](int from, int to) {
            alone = alone && std::this_thread::get_id() == only;
            for (int i = from; i < to; ++i) sum += i;
        });
        ::_exit(sum == 499500 && alone ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
