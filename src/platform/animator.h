// The animator: plays the states of an animator controller on its object, in the Animation phase
// of the frame (after game updates, routines and tweens; see scene.h), so what it animates wins
// over a tween on the same property. Every update it writes the properties its clip animates and
// sends the clip's events it crossed as messages to the object's components.
//
// Time: a state's normalised time is seconds into the state divided by the clip's length. For a
// looping clip it keeps growing (1.5 = half way through the second loop); for a clip that does
// not loop it stops at 1 and the clip holds its last pose. The first update after Play (or the
// first update at all, which enters the default state) shows the pose at the starting time; the
// updates after it advance by the frame's time x speed x the state's speed.
//
// Events: each fires once per crossing of its time, also when one frame passes several (every
// loop a big frame jumps over is fired, up to 100 loops per update). Starting a state at time 0
// fires the events at 0; starting it anywhere else skips the events at exactly that point. An
// event handler that plays another state stops the rest of the frame's events.
//
// Tracks are bound when a state starts: each track's target object and sprite renderer are found
// once, and found again only when the tree below the animator changes (hierarchyVersion), so an
// update only samples and writes. Sprites are compared by interned id.
//
// Rest: a track is sampled again only when the clip time leaves the span its last sample holds
// for (a clip held at its end, a track past its last key, a sprite until its next key, a paused
// state), and a value is written only where the target does not already hold it to the bit. So
// a resting track writes nothing, yet whatever else changed what it animates (a tween, the game)
// is set back the same frame, as when every track was written every frame. An animator whose
// state stands still (a clip held at its end, or speed 0) with every track at rest leaves the
// frame's list altogether and watches what it holds (pose_watch.h): a write to any of it, a
// change of the tree below it, Play, SetSpeed or a new controller wake it for the next step.
//
// The controller is looked up by name in the scene's AnimationLibrary on first use. The state
// is kept when the object is deactivated and activated again (pooled items keep their pose).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/sample_span.h"
#include "platform/vec2.h"

namespace platform {

struct AnimationClip;
struct AnimatorController;
struct AnimatorState;
struct ClipTrack;
class SceneObject;
class SpriteRenderer;
class UiGraphic;
class UiImage;

struct AnimatorConfig {
    std::string controller;  // name in the animation library
    float speed = 1.0f;
    bool unscaled = false;  // runs on unscaled time (while the time scale is 0)
};

class Animator : public Component {
public:
    /// Plays `state` from `normalized_time` (clamped to [0, 1] for a clip that does not loop).
    /// An unknown state is a warning and changes nothing.
    void Play(std::string_view state, float normalized_time = 0.0f);
    float speed() const { return config_.speed; }
    /// 0 pauses; below 0 also stands still.
    void SetSpeed(float speed) {
        config_.speed = speed;
        WakeFromRest();
    }
    bool unscaledTime() const { return config_.unscaled; }
    void SetUnscaledTime(bool unscaled) {
        config_.unscaled = unscaled;
        WakeFromRest();
    }
    /// Out of the frame's list, holding a still pose (see the top of this file).
    bool resting() const { return resting_; }
    /// Back into the frame's list: something it holds may have changed.
    void WakeFromRest();

    /// The state being played; empty before the first is entered.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const;
    float normalizedTime() const;
    const AnimationClip* currentClip() const;

    /// The controller, looked up in the scene's library on first use (none if it is missing).
    const AnimatorController* controller();
    void SetController(const AnimatorController* controller);

    void Configure(const AnimatorConfig& config);
    /// Registers the "Animator" template fields: controller (required), speed, unscaled.
    static void RegisterType();
    UpdatePhase phase() const override { return UpdatePhase::Animation; }

protected:
    /// Finds the controller at once when the scene has its library, so the first frame an object
    /// made in advance plays does not look it up nor make room for its track bindings.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Enter(const AnimatorState& state, float normalized_time);
    double ClipTime() const;
    /// What a bound track writes: the property on the target object or on one of its parts.
    enum class Drives : std::uint8_t {
        Nothing,  // the target or the part is missing (warned once per state)
        RendererSprite,
        ImageSprite,
        RendererAlpha,
        GraphicAlpha,  // a UI image's or another UI graphic's opacity
        Scale,
        Position,
        Rotation,
    };
    struct TrackBinding {
        SceneObject* target = nullptr;
        SpriteRenderer* renderer = nullptr;  // a world sprite's sprite and opacity
        UiImage* image = nullptr;            // on the canvas: a UI image's sprite
        UiGraphic* graphic = nullptr;        // on the canvas: a UI image's or graphic's opacity
        Drives drives = Drives::Nothing;
        SampleSpan span;           // clip times the last sample holds for
        Vec2 value{};              // the last sample of a numeric track
        std::uint32_t sprite = 0;  // the last sample of a sprite track
    };
    void Bind(const AnimationClip& clip);
    void ApplyPose();
    void Resample(const ClipTrack& track, TrackBinding& binding, float clip_time);
    static void Hold(const TrackBinding& binding);
    bool StandsStill() const;
    void Rest();
    void Unwatch();
    void FireEvents(double from, double to);
    bool SendEvent(const std::string& function, std::uint32_t serial);

    AnimatorConfig config_;
    const AnimatorController* controller_ = nullptr;
    bool looked_up_ = false;
    const AnimatorState* state_ = nullptr;
    double time_ = 0.0;          // seconds into the state; past the length for a looping clip
    bool fresh_ = false;         // entered since the last update: show the entry pose first
    bool include_start_ = false;  // the next events window includes its start (entered at 0)
    bool warned_ = false;         // a missing track target was reported for this state
    std::uint32_t serial_ = 0;    // counts state entries, so events can tell a Play happened
    void ReserveBindings();
    std::vector<TrackBinding> bindings_;  // one per track of bound_clip_; room for the largest clip
    const AnimationClip* bound_clip_ = nullptr;
    std::uint32_t bound_version_ = 0;  // the object's hierarchyVersion when bound
    bool resting_ = false;
};

}  // namespace platform
