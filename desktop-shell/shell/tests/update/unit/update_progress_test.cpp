// The progress event's payload: member order and the per-cent rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "update/update_progress.h"

namespace shell {
namespace {

TEST(UpdatePercent, Table) {
    struct Case {
        std::uint64_t received, total;
        std::int32_t percent;
    };
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    // A total of 0 is unknown and gives -1. Otherwise halves round up: 1 of 200 is 0.5 and gives
    // 1, 397 of 400 is 99.25 and gives 99. More than the total stays at 100. In the row of kMax
    // received, 100 times that number doesn't fit in 64 bits.
    for (const Case& c : {Case{0, 0, -1}, Case{5, 0, -1}, Case{0, 10, 0}, Case{1024, 4096, 25}, Case{1, 200, 1},
                          Case{1, 201, 0}, Case{199, 200, 100}, Case{397, 400, 99}, Case{10, 10, 100},
                          Case{8, 4, 100}, Case{kMax, 1, 100}, Case{1, kMax, 0}}) {
        EXPECT_EQ(update_percent(c.received, c.total), c.percent) << c.received << " of " << c.total;
    }
}

TEST(UpdateProgressJson, MembersInOrder) {
    // Compared as text, because the order is part of what is checked: a default nlohmann::json
    // object would sort its members and put percent first.
    EXPECT_EQ(update_progress_json({1024, 4096, 25}).dump(), R"({"received":1024,"total":4096,"percent":25})");
    EXPECT_EQ(update_progress_json({3, 0, -1}).dump(), R"({"received":3,"total":0,"percent":-1})");
}

}  // namespace
}  // namespace shell
