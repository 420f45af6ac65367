// The bounded history stack: dropping the oldest entry, newest-first reads and enumeration,
// Pop and Peek without guard, out-of-range reads and Clear.
#include "core/drop_out_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/log_capture.h"

namespace nightwall {
namespace {

using platform::LogLevel;
using Stack = DropOutStack<std::string>;

std::vector<std::string> Contents(const Stack& s) { return {s.begin(), s.end()}; }

Stack Pushed(int capacity, const std::vector<std::string>& items) {
    Stack s(capacity);
    for (const auto& item : items) s.Push(item);
    return s;
}

TEST(DropOutStack, FullStackDropsItsOldestEntry) {
    const Stack s = Pushed(3, {"a", "b", "c", "d"});
    EXPECT_EQ(s.Count(), 3);
    EXPECT_EQ(Contents(s), (std::vector<std::string>{"d", "c", "b"}));
    EXPECT_EQ(s.Peek(), "d");
}

TEST(DropOutStack, PopGivesNewestFirstAndStopsCountingAtZero) {
    Stack s = Pushed(3, {"a", "b", "c", "d"});
    EXPECT_EQ(s.Pop(), "d");
    EXPECT_EQ(s.Pop(), "c");
    EXPECT_EQ(s.Pop(), "b");
    EXPECT_EQ(s.Count(), 0);
    // No guard: an empty pop reads whatever the slot below the top holds (slot 0: "d").
    EXPECT_EQ(s.Pop(), "d");
    EXPECT_EQ(s.Count(), 0);
    s.Push("e");
    EXPECT_EQ(Contents(s), (std::vector<std::string>{"e"}));
}

TEST(DropOutStack, GetItemOutOfRangeLogsAndYieldsDefault) {
    const Stack s = Pushed(4, {"a", "b"});
    EXPECT_EQ(s.GetItem(1), "a");
    for (int index : {2, 3, 4, -1}) {
        testing::LogCapture log;
        EXPECT_EQ(s.GetItem(index), "") << index;
        EXPECT_TRUE(log.Has(LogLevel::Error, "Index out of bounds")) << index;
    }
}

TEST(DropOutStack, ClearForgetsEntriesButKeepsTheTop) {
    Stack s = Pushed(3, {"a", "b"});
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
    EXPECT_TRUE(Contents(s).empty());
    EXPECT_EQ(s.Peek(), "b") << "slots stay";
    s.Push("c");
    EXPECT_EQ(Contents(s), (std::vector<std::string>{"c"}));
}

TEST(DropOutStack, CapacityBelowOneHoldsOneEntry) {
    const Stack s = Pushed(0, {"a", "b"});
    EXPECT_EQ(s.Capacity(), 1);
    EXPECT_EQ(Contents(s), (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace nightwall
