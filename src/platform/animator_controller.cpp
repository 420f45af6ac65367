// Animator controllers: parsing with checks and state lookup by name.
#include "platform/animator_controller.h"

#include "platform/object_template.h"

namespace platform {

// Finds states by exact name and builds a controller from JSON, using the same lookup to refuse
// duplicate names and to confirm the default state. Clip names are only stored here; the clip
// pointers stay null until the library ties them.
const AnimatorState* AnimatorController::FindState(std::string_view state) const {
    for (const AnimatorState& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

AnimatorController AnimatorController::FromJson(const nlohmann::json& node, const std::string& where) {
    const FieldReader r(node, where);
    AnimatorController c;
    c.where = where;
    c.name = r.String("name");
    if (c.name.empty()) r.Fail("name", "must not be empty");
    for (const FieldReader& s : r.Array("states")) {
        AnimatorState state{s.String("name"), s.String("clip"), s.Float("speed", 1.0f), nullptr};
        if (state.name.empty()) s.Fail("name", "must not be empty");
        // Runs before the push, so the state is compared only with those already read and not with
        // itself.
        if (c.FindState(state.name)) s.Fail("name", "state \"" + state.name + "\" is defined twice");
        if (state.speed < 0.0f) s.Fail("speed", "must not be negative");
        c.states.push_back(std::move(state));
    }
    // Has to come before the next step, whose fallback calls front() on the list. With states
    // "fly" and "die" and no "default" given, the controller starts in "fly".
    if (c.states.empty()) r.Fail("states", "a controller needs at least one state");
    c.default_state = r.String("default", c.states.front().name);
    if (!c.DefaultState()) r.Fail("default", "no state named \"" + c.default_state + "\"");
    return c;
}

}  // namespace platform
