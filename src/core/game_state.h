// The run's single phase variable. Every subsystem reads it to decide whether it may act this
// frame; the numbering is fixed so logs and the headless driver's output stay comparable.
#pragma once

#include <cstdint>

namespace nightwall {

enum class GameState : std::int32_t {
    user_input = 0,      // day, the board waits for a touch
    prop_use = 1,        // a prop popup is open and reads board touches
    swap_move = 2,       // a swap (or a slide home) is animating
    tap_action = 3,      // a chest opens or a cannon turns
    merge = 4,           // merge groups are animating
    drop = 5,            // items fall and the board refills
    day_to_night = 6,    // the night is falling; no dragon moves yet
    wave = 7,            // night: dragons fly, shooters fire
    night_to_day = 8,    // the morning routine plays
    revive = 9,          // the castle has fallen; revive offer or the run is ending
    init = 10,           // no run on screen
    tutorial_input = 11, // the tutorial run waits for its scripted touch
};

/// The enumerator's name as written above ("user_input"), or "unknown" for any other value.
constexpr const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::user_input: return "user_input";
        case GameState::prop_use: return "prop_use";
        case GameState::swap_move: return "swap_move";
        case GameState::tap_action: return "tap_action";
        case GameState::merge: return "merge";
        case GameState::drop: return "drop";
        case GameState::day_to_night: return "day_to_night";
        case GameState::wave: return "wave";
        case GameState::night_to_day: return "night_to_day";
        case GameState::revive: return "revive";
        case GameState::init: return "init";
        case GameState::tutorial_input: return "tutorial_input";
    }
    return "unknown";
}

}  // namespace nightwall
