// The static hub of game events: the run, the board and the night raise them, the head-up display
// listens. Rule: listeners add themselves when their screen is enabled and remove themselves (by
// token) when it is disabled; raising with no listener does nothing; every raise is synchronous
// and allocates nothing.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "core/event_slot.h"
#include "platform/vec2.h"

namespace nightwall {

class EventManager {
public:
    /// Sees every raise first: the raise operation's name ("OnHpChange") and its int arguments in
    /// order, positions left out. The headless driver prints events through it.
    using Observer = std::function<void(std::string_view event_name, std::span<const int> args)>;

    static inline EventSlot<int, int> OnHpChangeEvent;
    static inline EventSlot<int, std::optional<platform::Vec2>, int> OnMoveChangeEvent;
    static inline EventSlot<int, int> OnWaveChangeEvent;
    static inline EventSlot<> OnWaveStartEvent;
    static inline EventSlot<> OnDragonMotherShowEvent;
    static inline EventSlot<int, int> OnDragonMotherHitEvent;
    static inline EventSlot<> OnDragonMotherWaveFinishEvent;
    static inline EventSlot<platform::Vec2> OnNoTouchWarningEvent;
    static inline EventSlot<int> OnPropNumberChangeEvent;
    static inline EventSlot<int, int> OnPropNumberAddEvent;
    static inline EventSlot<int> OnCoinAddEvent;
    static inline EventSlot<> OnCoinFreshEvent;

    static inline Observer observer;

    static void OnHpChange(int hp, int hp_back);
    /// `step_change_number` is signed (−1 for a spent move); `anim_pos` is where the number flies
    /// from, none for the counter itself; `combo` is the cycle's merge count (0 when not a bonus).
    static void OnMoveChange(int step_change_number, std::optional<platform::Vec2> anim_pos,
                             int combo);
    /// `dragon_mother_x_line` is −1 when the coming wave has no mother dragon.
    static void OnWaveChange(int wave_count, int dragon_mother_x_line);
    static void OnWaveStart();
    static void OnDragonMotherShow();
    static void OnDragonMotherHit(int hp, int max_hp);
    static void OnDragonMotherWaveFinish();
    static void OnNoTouchWarning(platform::Vec2 input_pos);
    static void OnPropNumberChange(int prop_id);
    static void OnPropNumberAdd(int prop_id, int add);
    static void OnCoinAdd(int add);
    static void OnCoinFresh();

    /// Removes every handler of every event and the observer (tests start from a clean hub).
    static void ClearAll();
};

}  // namespace nightwall
