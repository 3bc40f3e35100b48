#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "webview/invocation.h"
#include "webview/state.h"
#include "webview/task_pool.h"

namespace webview {
namespace {

using namespace std::chrono_literals;

TEST(ThreadPool, RunsJobsAndCarriesResultsAndErrors) {
    ThreadPool pool("test", {4, 16});
    auto sum = spawn_on(pool, [] { return 40 + 2; });
    auto boom = spawn_on(pool, []() -> int { throw std::runtime_error("boom"); });
    EXPECT_EQ(sum.get(), 42);
    EXPECT_THROW(boom.get(), std::runtime_error);
}

// Counts the threads a pool starts; fails from the `fail_from`-th start on.
struct CountingStarter {
    std::atomic<int> started{0};
    int fail_from = 1 << 30;
    ThreadStarter starter() {
        return [this](const std::string&, std::function<void()> body) {
            if (started.load() >= fail_from) throw std::system_error(EAGAIN, std::generic_category(), "no thread");
            ++started;
            std::thread(std::move(body)).detach();
        };
    }
};

// Records whether each job ran or was refused.
struct Tally {
    std::mutex mutex;
    std::condition_variable changed;
    int ran = 0, refused = 0;
    int running = 0, peak = 0;

    PoolJob job(std::chrono::milliseconds work = 0ms) {
        return [this, work](bool run) {
            if (!run) return count(refused);
            {
                std::lock_guard lock(mutex);
                peak = std::max(peak, ++running);
            }
            std::this_thread::sleep_for(work);
            {
                std::lock_guard lock(mutex);
                --running;
            }
            count(ran);
        };
    }
    void count(int& what) {
        std::lock_guard lock(mutex);
        ++what;
        changed.notify_all();
    }
    bool wait_for_total(int total) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 30s, [&] { return ran + refused >= total; });
    }
};

// A flood far larger than the pool runs through its few threads, one job
// after another, and every job runs.
TEST(ThreadPool, AFloodWaitsInTheQueueAndEveryJobRuns) {
    CountingStarter threads;
    Tally tally;
    ThreadPool pool("test", {4, 5000}, threads.starter());
    for (int i = 0; i < 3000; ++i) pool.submit(tally.job(i % 100 == 0 ? 2ms : 0ms));
    ASSERT_TRUE(tally.wait_for_total(3000));
    EXPECT_EQ(tally.ran, 3000);
    EXPECT_EQ(tally.refused, 0);
    EXPECT_LE(threads.started.load(), 4);
    EXPECT_LE(tally.peak, 4);
    EXPECT_LE(pool.thread_count(), 4u);
}

// Jobs that wait (as a blocking job on a lock does) hold their worker; the
// others wait in the queue, and no thread is added for them.
TEST(ThreadPool, WaitingJobsAddNoThreads) {
    CountingStarter threads;
    Tally tally;
    ThreadPool pool("test", {2, 64}, threads.starter());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    for (int i = 0; i < 2; ++i) {
        pool.submit([&tally, released](bool run) {
            if (run) released.wait();
            tally.count(run ? tally.ran : tally.refused);
        });
    }
    for (int i = 0; i < 20; ++i) pool.submit(tally.job());
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(pool.queued(), 20u);
    EXPECT_EQ(threads.started.load(), 2);
    release.set_value();
    ASSERT_TRUE(tally.wait_for_total(22));
    EXPECT_EQ(tally.ran, 22);
}

// Past the queue's bound a job is refused at once, on the caller's thread.
TEST(ThreadPool, AFullQueueRefusesAtOnce) {
    Tally tally;
    ThreadPool pool("test", {1, 3});
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    pool.submit([released](bool run) {
        if (run) released.wait();
    });
    while (pool.queued() != 0) std::this_thread::yield();  // the worker holds it
    for (int i = 0; i < 3; ++i) pool.submit(tally.job());
    const auto caller = std::this_thread::get_id();
    std::thread::id refused_on;
    pool.submit([&](bool run) {
        EXPECT_FALSE(run);
        refused_on = std::this_thread::get_id();
    });
    EXPECT_EQ(refused_on, caller);
    release.set_value();
    ASSERT_TRUE(tally.wait_for_total(3));
    EXPECT_EQ(tally.ran, 3);
}

// No thread can be started: the job is refused, and the program goes on.
TEST(ThreadPool, AThreadThatCannotStartRefusesTheJob) {
    CountingStarter threads;
    threads.fail_from = 0;
    Tally tally;
    ThreadPool pool("test", {4, 64}, threads.starter());
    pool.submit(tally.job());
    pool.submit(tally.job());
    ASSERT_TRUE(tally.wait_for_total(2));
    EXPECT_EQ(tally.refused, 2);
    EXPECT_EQ(pool.thread_count(), 0u);
    auto handle = spawn_on(pool, [] { return 1; });
    EXPECT_THROW(handle.get(), std::future_error);
}

// Some threads started, later ones cannot: the workers that exist run the
// whole queue.
TEST(ThreadPool, TheThreadsThatStartedRunTheRest) {
    CountingStarter threads;
    threads.fail_from = 2;
    Tally tally;
    ThreadPool pool("test", {8, 1000}, threads.starter());
    for (int i = 0; i < 500; ++i) pool.submit(tally.job(i < 8 ? 5ms : 0ms));
    ASSERT_TRUE(tally.wait_for_total(500));
    EXPECT_EQ(tally.ran, 500);
    EXPECT_EQ(threads.started.load(), 2);
}

// The real starter under a limit of no further processes (RLIMIT_NPROC, in
// a child of its own, as an ordinary user since root is not held to it):
// std::thread fails with std::system_error, which the pool turns into
// refused jobs instead of ending the program.
TEST(ThreadPool, SurvivesTheSystemRefusingThreads) {
    constexpr uid_t kNobody = 65534;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_NPROC, &none) != 0) _exit(3);
        try {
            std::thread([] {}).join();
            _exit(4);  // the limit does not hold here
        } catch (const std::system_error&) {
        }
        Tally tally;
        {
            ThreadPool pool("test", {4, 64});
            for (int i = 0; i < 10; ++i) pool.submit(tally.job());
        }
        _exit(tally.refused == 10 ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended with signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "RLIMIT_NPROC does not hold on this machine";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Jobs still queued when the pool goes away are told that they will not run.
TEST(ThreadPool, QueuedJobsAreRefusedWhenThePoolEnds) {
    Tally tally;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    {
        ThreadPool pool("test", {1, 16});
        pool.submit([released](bool run) {
            if (run) released.wait();
        });
        while (pool.queued() != 0) std::this_thread::yield();
        for (int i = 0; i < 5; ++i) pool.submit(tally.job());
    }
    EXPECT_EQ(tally.refused, 5);
    release.set_value();
}

// A job that throws is dropped; the worker keeps taking jobs.
TEST(ThreadPool, AThrowingJobLeavesThePoolWorking) {
    CountingStarter threads;
    Tally tally;
    ThreadPool pool("test", {1, 16}, threads.starter());
    pool.submit([](bool) { throw std::runtime_error("boom"); });
    pool.submit(tally.job());
    ASSERT_TRUE(tally.wait_for_total(1));
    EXPECT_EQ(tally.ran, 1);
    EXPECT_EQ(threads.started.load(), 1);
}

TEST(PoolJob, RunsOnceAndReleasesItsCapturesAfter) {
    auto owned = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owned;
    int calls = 0;
    PoolJob job([owned = std::move(owned), &calls](bool) { ++calls; });
    job(true);
    job(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(job);
}

struct Counter {
    explicit Counter(int start) : value(start) {}
    int value;
};

TEST(StateRegistry, InsertsOnlyWhenAbsent) {
    StateRegistry registry;
    EXPECT_EQ(registry.try_get<Counter>(), nullptr);
    EXPECT_TRUE(registry.manage<Counter>(1));
    EXPECT_FALSE(registry.manage<Counter>(2));
    ASSERT_NE(registry.try_get<Counter>(), nullptr);
    EXPECT_EQ(registry.try_get<Counter>()->value, 1);
}

// Records what a responder sends.
class RecordingSink : public detail::ResponseSink {
public:
    void send(InvokeResponse response) override { answers.push_back(std::move(response)); }
    std::vector<InvokeResponse> answers;
};

TEST(Responder, AnswersOnce) {
    auto sink = std::make_shared<RecordingSink>();
    {
        Responder responder(sink, "cmd");
        Responder moved = std::move(responder);
        std::move(moved).resolve(5);
        EXPECT_FALSE(moved.pending());
        std::move(moved).reject("second");  // dropped
        std::move(responder).reject("moved-from");  // dropped
    }
    ASSERT_EQ(sink->answers.size(), 1u);
    EXPECT_EQ(sink->answers[0].value, 5);
}

TEST(Responder, DroppedUnansweredRejects) {
    auto sink = std::make_shared<RecordingSink>();
    { Responder responder(sink, "cmd"); }
    ASSERT_EQ(sink->answers.size(), 1u);
    EXPECT_EQ(sink->answers[0].kind, InvokeResponse::Kind::Error);
    EXPECT_EQ(sink->answers[0].error, "command cmd ended without an answer");
}

TEST(Responder, AnswersFromAnotherThread) {
    auto sink = std::make_shared<RecordingSink>();
    Responder responder(sink, "cmd");
    std::thread([r = std::move(responder)]() mutable { std::move(r).resolve_bytes({1, 2}); }).join();
    ASSERT_EQ(sink->answers.size(), 1u);
    EXPECT_EQ(sink->answers[0].bytes, (std::vector<std::uint8_t>{1, 2}));
}

}  // namespace
}  // namespace webview
