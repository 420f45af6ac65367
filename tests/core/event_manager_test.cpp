// The game's event hub: adding and removing by token, changes to the list during a raise, the
// observer hook and the move-change warning.
#include "core/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/log_capture.h"

namespace nightwall {
namespace {

// Exercises EventManager, whose listener lists and observer are static and so shared by every
// test; that is why the lists are cleared both before and after each one. A listener is added to
// one of the Event members and gets a token for removing it later. Calling the matching On
// function raises the event: the observer is told first, then the handlers run in the order they
// were added. Most handlers here capture locals by reference, so one left registered past its test
// would refer to dead variables.
class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::ClearAll(); }
    void TearDown() override { EventManager::ClearAll(); }
};

// One raise as the observer reports it. The defaulted comparison lets a test check name and
// arguments in one go.
struct Seen {
    std::string name;
    std::vector<int> args;
    bool operator==(const Seen&) const = default;
};

TEST_F(EventManagerTest, RaisingWithoutListenersDoesNothing) {
    EventManager::OnHpChange(3, 5);
    EventManager::OnMoveChange(-1, std::nullopt, 0);
    EventManager::OnCoinFresh();
    EXPECT_TRUE(EventManager::OnHpChangeEvent.Empty());
}

TEST_F(EventManagerTest, HandlersRunInOrderAndRemoveByToken) {
    std::vector<std::string> calls;
    const EventToken a = EventManager::OnHpChangeEvent.Add(
        [&](int hp, int back) { calls.push_back("a" + std::to_string(hp) + "/" + std::to_string(back)); });
    EventManager::OnHpChangeEvent.Add([&](int hp, int) { calls.push_back("b" + std::to_string(hp)); });
    EventManager::OnHpChange(4, 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"a4/6", "b4"}));

    EXPECT_TRUE(EventManager::OnHpChangeEvent.Remove(a));
    // A token works once: removing it again reports false and leaves the other handlers alone.
    // Token 0 is refused too, and it is what Add returns for a null handler, so it stands for no
    // registration.
    EXPECT_FALSE(EventManager::OnHpChangeEvent.Remove(a));
    EXPECT_FALSE(EventManager::OnHpChangeEvent.Remove(0));
    calls.clear();
    EventManager::OnHpChange(2, 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2"}));
    EXPECT_EQ(EventManager::OnHpChangeEvent.Add(nullptr), 0u);
}

TEST_F(EventManagerTest, HandlersMayChangeTheListWhileItIsRaised) {
    std::vector<std::string> calls;
    // Declared ahead of the handlers because each token is known only after its Add returns. The
    // first handler captures both by reference and reads them when the event is raised, by which
    // time they are set.
    EventToken self = 0, later = 0;
    // A screen that disables itself on the event, and takes a later listener with it.
    self = EventManager::OnCoinAddEvent.Add([&](int add) {
        calls.push_back("self" + std::to_string(add));
        // The handler goes on using its captures after removing itself, so the list has to keep
        // the running callable alive until it returns.
        EventManager::OnCoinAddEvent.Remove(self);
        EventManager::OnCoinAddEvent.Remove(later);
        // A handler added during a raise waits for the next one: the first raise records self1 and
        // kept1, the second kept2 and new2.
        EventManager::OnCoinAddEvent.Add([&](int a) { calls.push_back("new" + std::to_string(a)); });
    });
    EventManager::OnCoinAddEvent.Add([&](int add) { calls.push_back("kept" + std::to_string(add)); });
    later = EventManager::OnCoinAddEvent.Add([&](int) { calls.push_back("removed"); });

    EventManager::OnCoinAdd(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "kept1"}));
    calls.clear();
    EventManager::OnCoinAdd(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept2", "new2"}));
    // Four were added over the test; self and later were removed, which leaves kept and new.
    EXPECT_EQ(EventManager::OnCoinAddEvent.Count(), 2u);
}

TEST_F(EventManagerTest, NestedRaiseAndClearDuringARaise) {
    int outer = 0, inner = 0;
    EventManager::OnWaveStartEvent.Add([&] {
        // The count lets only the first call raise again, which stops the recursion. The nested
        // raise runs both handlers in full, then the outer one carries on with the second handler,
        // so each ends at 2.
        if (++outer == 1) EventManager::OnWaveStart();
    });
    EventManager::OnWaveStartEvent.Add([&] { ++inner; });
    EventManager::OnWaveStart();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 2);

    // The list is emptied while it is being walked: the handler after this one must be skipped,
    // and the other events lose their handlers as well.
    EventManager::OnCoinFreshEvent.Add([&] { EventManager::ClearAll(); });
    EventManager::OnCoinFreshEvent.Add([&] { ADD_FAILURE() << "cleared handler was called"; });
    EventManager::OnCoinFresh();
    EXPECT_TRUE(EventManager::OnCoinFreshEvent.Empty());
    EXPECT_TRUE(EventManager::OnWaveStartEvent.Empty());
}

TEST_F(EventManagerTest, MoveChangePassesItsPositionAndWritesTheWarning) {
    testing::LogCapture log;
    std::optional<platform::Vec2> seen_pos;
    // The starting values differ from what the first raise passes, so a handler that was not
    // called cannot pass the checks.
    int seen_step = 0, seen_combo = -1;
    EventManager::OnMoveChangeEvent.Add([&](int step, std::optional<platform::Vec2> pos, int combo) {
        seen_step = step;
        seen_pos = pos;
        seen_combo = combo;
    });
    EventManager::OnMoveChange(400, platform::Vec2{1.5f, -2.0f}, 3);
    EXPECT_EQ(seen_step, 400);
    ASSERT_TRUE(seen_pos.has_value());
    EXPECT_EQ(*seen_pos, (platform::Vec2{1.5f, -2.0f}));
    EXPECT_EQ(seen_combo, 3);
    // An absent position must reach the handler as an empty optional, replacing the one kept from
    // the previous raise.
    EventManager::OnMoveChange(-1, std::nullopt, 0);
    EXPECT_FALSE(seen_pos.has_value());
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "OnMoveChange 400"));
    EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "OnMoveChange -1"));
}

TEST_F(EventManagerTest, ObserverSeesEveryRaiseWithItsIntArguments) {
    std::vector<Seen> seen;
    EventManager::observer = [&](std::string_view name, std::span<const int> args) {
        // The span only views the arguments, so they are copied into the vector before the raise
        // ends.
        seen.push_back({std::string(name), {args.begin(), args.end()}});
    };
    // Arguments that are not ints are left out of the report: OnMoveChange with step -1, a
    // position and combo 2 gives {-1, 2}, and OnNoTouchWarning, which takes only a position, gives
    // an empty list. No handlers are added here, so the observer is called even when nobody
    // listens.
    const std::vector<std::pair<std::function<void()>, Seen>> cases = {
        {[] { EventManager::OnHpChange(3, 5); }, {"OnHpChange", {3, 5}}},
        {[] { EventManager::OnMoveChange(-1, platform::Vec2{}, 2); }, {"OnMoveChange", {-1, 2}}},
        {[] { EventManager::OnWaveChange(10, 4); }, {"OnWaveChange", {10, 4}}},
        {[] { EventManager::OnWaveStart(); }, {"OnWaveStart", {}}},
        {[] { EventManager::OnDragonMotherShow(); }, {"OnDragonMotherShow", {}}},
        {[] { EventManager::OnDragonMotherHit(90, 97); }, {"OnDragonMotherHit", {90, 97}}},
        {[] { EventManager::OnDragonMotherWaveFinish(); }, {"OnDragonMotherWaveFinish", {}}},
        {[] { EventManager::OnNoTouchWarning({2, 3}); }, {"OnNoTouchWarning", {}}},
        {[] { EventManager::OnPropNumberChange(1); }, {"OnPropNumberChange", {1}}},
        {[] { EventManager::OnPropNumberAdd(0, 3); }, {"OnPropNumberAdd", {0, 3}}},
        {[] { EventManager::OnCoinAdd(25); }, {"OnCoinAdd", {25}}},
        {[] { EventManager::OnCoinFresh(); }, {"OnCoinFresh", {}}},
    };
    for (const auto& [raise, want] : cases) {
        seen.clear();
        raise();
        // Exactly one report per raise; the assertion also guards the read of seen[0] below.
        ASSERT_EQ(seen.size(), 1u) << want.name;
        EXPECT_EQ(seen[0], want) << want.name;
    }
}

TEST_F(EventManagerTest, ObserverRunsBeforeTheHandlers) {
    std::vector<std::string> order;
    EventManager::observer = [&](std::string_view name, std::span<const int>) {
        order.emplace_back(name);
    };
    // Handler and observer append to the same vector, so its order is the order in which they ran.
    EventManager::OnPropNumberChangeEvent.Add([&](int) { order.emplace_back("handler"); });
    EventManager::OnPropNumberChange(0);
    EXPECT_EQ(order, (std::vector<std::string>{"OnPropNumberChange", "handler"}));
}

}  // namespace
}  // namespace nightwall
