#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/StartTrace.h"

using engine::StartTrace;

// Off, a step is dropped; on, steps keep their order, each with its time since
// the process started (which began before this test), and print one a line.
TEST(StartTrace, KeepsStepsOnlyOnceOnInOrderWithTheirTimeSinceTheProcessStarted) {
    ASSERT_FALSE(StartTrace::Enabled()) << "nothing in the engine's tests switches it on";
    StartTrace::Mark("before");
    EXPECT_TRUE(StartTrace::Steps().empty());

    StartTrace::Enable();
    StartTrace::Mark("one");
    StartTrace::Mark("two\twith a tab");
    const auto steps = StartTrace::Steps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].name, "one");
    EXPECT_EQ(steps[1].name, "two\twith a tab");
    EXPECT_GT(steps[0].seconds, 0.0) << "the process started before its first step";
    EXPECT_LE(steps[0].seconds, steps[1].seconds);
    EXPECT_LE(steps[1].seconds, StartTrace::SinceProcessStart());

    const std::string table = StartTrace::Table();
    EXPECT_EQ(table.rfind("one\t", 0), 0u) << table;
    // A reader splits a line at its last tab: the name keeps its own.
    const size_t second = table.find('\n') + 1;
    const std::string line = table.substr(second, table.find('\n', second) - second);
    EXPECT_EQ(line.substr(0, line.rfind('\t')), "two\twith a tab");
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2);
}
