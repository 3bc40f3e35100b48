#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "webview/invocation.h"
#include "webview/state.h"
#include "webview/task_pool.h"

namespace webview {
namespace {

using namespace std::chrono_literals;

TEST(ThreadPool, RunsJobsAndCarriesResultsAndErrors) {
    ThreadPool pool("test", 4);
    auto sum = spawn_on(pool, [] { return 40 + 2; });
    auto boom = spawn_on(pool, []() -> int { throw std::runtime_error("boom"); });
    EXPECT_EQ(sum.get(), 42);
    EXPECT_THROW(boom.get(), std::runtime_error);
}

// A job that waits for another job of the same full pool does not deadlock:
// the pool lends a thread while the first one waits.
TEST(ThreadPool, WaitingInsideAWorkerKeepsThePoolMoving) {
    ThreadPool pool("test", 1);
    auto outer = spawn_on(pool, [&pool] {
        auto inner = spawn_on(pool, [] { return 7; });
        return inner.get() * 6;
    });
    EXPECT_EQ(outer.get(), 42);
}

TEST(ThreadPool, KeepsToItsLimitOfBusyThreads) {
    ThreadPool pool("test", 2);
    std::atomic<int> running{0}, peak{0};
    std::vector<TaskHandle<void>> jobs;
    for (int i = 0; i < 12; ++i) {
        jobs.push_back(spawn_on(pool, [&] {
            int now = ++running;
            int seen = peak.load();
            while (now > seen && !peak.compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(10ms);
            --running;
        }));
    }
    for (auto& job : jobs) job.get();
    EXPECT_LE(peak.load(), 2);
    EXPECT_GE(peak.load(), 1);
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
