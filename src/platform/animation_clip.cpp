// Animation clips: parsing with checks, and sampling a track at a time.
#include "platform/animation_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/object_template.h"
#include "platform/sprite_names.h"

namespace platform {
namespace {

// ParseProperty's error text spells these names out by hand, so a new row needs that text extended
// too. ParseKey reads any property it has no case for as a single number.
constexpr std::array<std::pair<std::string_view, ClipProperty>, 5> kProperties{{
    {"sprite", ClipProperty::Sprite},
    {"alpha", ClipProperty::Alpha},
    {"scale", ClipProperty::Scale},
    {"position", ClipProperty::Position},
    {"rotation", ClipProperty::Rotation},
}};

ClipProperty ParseProperty(const FieldReader& r) {
    const std::string name = r.String("property");
    for (const auto& [n, p] : kProperties)
        if (n == name) return p;
    r.Fail("property", "unknown property \"" + name + "\" (sprite, alpha, scale, position, rotation)");
}

float ParseTime(const FieldReader& r, float length) {
    const float t = r.Float("time");
    if (t < 0.0f || t > length) r.Fail("time", "must lie within the clip (0 to " + std::to_string(length) + ")");
    return t;
}

// Appends one entry to the list the track's property uses, while ParseTrack appends the time. The
// lists thus stay the same length, and an index found in times is valid in values, or in both
// sprites and sprite_ids.
void ParseKey(const FieldReader& key, ClipTrack& track) {
    if (!key.Has("value")) key.Fail("value", "missing");
    switch (track.property) {
        case ClipProperty::Sprite:
            track.sprites.push_back(key.String("value"));
            track.sprite_ids.push_back(SpriteNames::Intern(track.sprites.back()));
            break;
        case ClipProperty::Position: track.values.push_back(key.Vector("value", {})); break;
        default: track.values.push_back({key.Float("value"), 0.0f}); break;
    }
}

ClipTrack ParseTrack(const FieldReader& r, float length) {
    ClipTrack track;
    track.property = ParseProperty(r);
    track.path = r.String("path", "");
    const std::vector<FieldReader> keys = r.Array("keys");
    // Sampling reads times[0] and indexes the value lists unchecked, which holds only because no
    // track gets past here without a key.
    if (keys.empty()) r.Fail("keys", "a track needs at least one key");
    for (const FieldReader& key : keys) {
        const float t = ParseTime(key, length);
        // Equal times pass: two keys at 0.3 make a jump, and from 0.3 on the later one counts.
        if (!track.times.empty() && t < track.times.back()) key.Fail("time", "keys must be in time order");
        track.times.push_back(t);
        ParseKey(key, track);
    }
    return track;
}

// Index of the last key at or before `time` (0 when time is before the first key).
std::size_t KeyAt(const std::vector<float>& times, float time) {
    // Finds the first key later than time, then steps back one. With keys at 0, 0.3 and 0.6, time
    // 0.3 finds index 2 and gives 1.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    return it == times.begin() ? 0 : static_cast<std::size_t>(it - times.begin()) - 1;
}

}  // namespace

Vec2 ClipTrack::Sample(float time) const {
    const std::size_t i = KeyAt(times, time);
    // The first test covers times before the first key or exactly on a key, the second those past
    // the last key.
    if (time <= times[i] || i + 1 >= times.size()) return values[i];
    const float span = times[i + 1] - times[i];
    if (span <= 0.0f) return values[i + 1];
    // With alpha 1 at 0.4 and 0 at 0.6, time 0.5 is half the span and gives 0.5.
    return Vec2::Lerp(values[i], values[i + 1], (time - times[i]) / span);
}

// Held before the first key and after the last; between keys the blend of even two equal values
// may differ by a rounding step from one time to the next, so there only the time itself holds.
Vec2 ClipTrack::Sample(float time, SampleSpan& span) const {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const std::size_t i = KeyAt(times, time);
    if (i + 1 >= times.size()) {
        // A lone key holds at every time, so the span is open at both ends and an animator need
        // not sample that track again.
        span = times.size() == 1 ? SampleSpan{-kInf, kInf} : SampleSpan{times[i], kInf};
        return values[i];
    }
    if (time < times[0]) {
        span = {-kInf, times[0]};
        return values[0];
    }
    // The end is the next float above time, the narrowest span that still contains it.
    span = {time, std::nextafter(time, kInf)};
    return Sample(time);
}

const std::string& ClipTrack::SampleSprite(float time) const { return sprites[KeyAt(times, time)]; }

std::uint32_t ClipTrack::SampleSpriteId(float time) const { return sprite_ids[KeyAt(times, time)]; }

// A sprite is held from its key to the next one (the first one's also before it).
std::uint32_t ClipTrack::SampleSpriteId(float time, SampleSpan& span) const {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const std::size_t i = KeyAt(times, time);
    // The span stops at the first key although its sprite stays on. Sampling past that key gives
    // the same id with a new span.
    if (time < times[0]) span = {-kInf, times[0]};
    else span = {times[i], i + 1 < times.size() ? times[i + 1] : kInf};
    return sprite_ids[i];
}

AnimationClip AnimationClip::FromJson(const nlohmann::json& node, const std::string& where) {
    const FieldReader r(node, where);
    AnimationClip clip;
    clip.name = r.String("name");
    if (clip.name.empty()) r.Fail("name", "must not be empty");
    // Read before tracks and events, whose times are checked against it.
    clip.length = r.Float("length");
    // The animator divides by the length, so zero must not pass; the negated test also refuses
    // NaN.
    if (!(clip.length > 0.0f)) r.Fail("length", "must be more than 0 seconds");
    clip.loop = r.Bool("loop", false);
    if (r.Has("tracks"))
        for (const FieldReader& t : r.Array("tracks")) clip.tracks.push_back(ParseTrack(t, clip.length));
    if (r.Has("events")) {
        for (const FieldReader& e : r.Array("events")) {
            ClipEvent event{ParseTime(e, clip.length), e.String("function")};
            if (event.function.empty()) e.Fail("function", "must not be empty");
            clip.events.push_back(std::move(event));
        }
    }
    // Unlike keys, events may be written in any order. The stable sort keeps events of equal time
    // in file order, which is the order they fire in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace platform
