// An animator controller: the named states an Animator can play, each showing one clip, and the
// state it starts in. Data, like the clips (JSON under assets/, loaded by AnimationLibrary):
//
//   { "kind": "controller", "name": "dragon_normal", "default": "fly",
//     "states": [ { "name": "fly", "clip": "dragon_fly" },
//                 { "name": "die", "clip": "dragon_die", "speed": 1.0 } ] }
//
// "speed" multiplies the animator's own speed for that state (1 unless given).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct AnimationClip;

struct AnimatorState {
    std::string name;
    std::string clip_name;
    float speed = 1.0f;
    const AnimationClip* clip = nullptr;  // tied by the library once the clip is known
};

struct AnimatorController {
    std::string name;
    std::string default_state;
    std::vector<AnimatorState> states;
    std::string where;  // the file it came from, for later content errors

    const AnimatorState* FindState(std::string_view state) const;
    const AnimatorState* DefaultState() const { return FindState(default_state); }

    /// Parses and checks one controller (state names unique, the default among them).
    static AnimatorController FromJson(const nlohmann::json& node, const std::string& where);
};

}  // namespace platform
