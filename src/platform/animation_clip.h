// An animation clip: authored keyframes over a fixed length, and named events at set times.
// Clips are data (JSON under assets/, loaded by AnimationLibrary); an Animator plays them.
//
//   { "kind": "clip", "name": "dragon_die", "length": 0.6, "loop": false,
//     "tracks": [
//       { "property": "sprite", "path": "body",
//         "keys": [ { "time": 0, "value": "dragon_die_0" }, { "time": 0.3, "value": "dragon_die_1" } ] },
//       { "property": "alpha", "keys": [ { "time": 0.4, "value": 1 }, { "time": 0.6, "value": 0 } ] }
//     ],
//     "events": [ { "time": 0.6, "function": "DieAction" } ] }
//
// Properties: "sprite" (the sprite name of the SpriteRenderer, or of a UI image; held until the next key), "alpha"
// (its opacity), "scale" (uniform local scale), "position" ([x, y], local), "rotation" (local,
// degrees); numbers are linear between keys and held before the first and after the last.
// "path" names a child below the animator's object ("wing" or "body/wing"); none means the object.
// Content is checked once at load; a broken clip is refused with the file and field named.
// A sample can also tell the span of clip times over which it stays the same to the bit (held
// before the first key and after the last, a sprite until its next key), so an animator can leave
// a track at rest without sampling it again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sample_span.h"
#include "platform/vec2.h"

namespace platform {

enum class ClipProperty { Sprite, Alpha, Scale, Position, Rotation };

/// One animated property: key times ascending, and a value per key (numbers in x, or a sprite).
struct ClipTrack {
    ClipProperty property = ClipProperty::Alpha;
    std::string path;
    std::vector<float> times;
    std::vector<Vec2> values;          // numeric properties (single numbers in x)
    std::vector<std::string> sprites;  // the sprite property
    std::vector<std::uint32_t> sprite_ids;  // the same sprites interned (SpriteNames)

    /// The numeric value at `time` seconds into the clip.
    Vec2 Sample(float time) const;
    /// The same, and in `span` the times around it that give this very value (only `time`
    /// itself while the value moves between two keys).
    Vec2 Sample(float time, SampleSpan& span) const;
    /// The sprite of the last key at or before `time` (the first key's before it).
    const std::string& SampleSprite(float time) const;
    std::uint32_t SampleSpriteId(float time) const;
    std::uint32_t SampleSpriteId(float time, SampleSpan& span) const;
};

/// Calls a function by name on the animator's object (SceneObject::SendMessage) when crossed.
struct ClipEvent {
    float time = 0.0f;
    std::string function;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // ascending by time

    /// Parses and checks one clip; `where` names the file for error messages (ContentError).
    static AnimationClip FromJson(const nlohmann::json& node, const std::string& where);
};

}  // namespace platform
