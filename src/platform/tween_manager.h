// The tween engine: makes, runs and stops tweens. One lives in each Scene (Scene::tweens()) and
// is stepped once per frame after the routines (see scene.h). Keeps two rules:
//   - a tween is a pure function of time: its value at local time t comes from its start value,
//     end value, duration, ease and loops alone, so a paused clock or a big frame never drifts;
//   - after warm-up nothing allocates: records come from a pool with a free list and callbacks
//     are held in place (TweenCallback, 48 bytes of capture).
//
// Using it:
//   auto& tw = scene.tweens();
//   TweenHandle h = tw.Move(obj, {1, 2}, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete(...);
//   tw.Sequence().Append(tw.Scale(obj, 1.2f, 0.1f)).Append(tw.Scale(obj, 1.0f, 0.1f));
//   tw.KillTarget(obj);        // stop every tween on obj where it stands
//
// Timing: the first tween step that sees a tween fixes its start on its clock (scaled game time,
// or unscaled time) and shows its local time 0 there; each later step advances it by that frame's
// time. So a tween made during a frame's updates starts in that frame's tween step and moves
// from the next frame on. Start values (the "from" of a move, fade, scale...) are read when the
// delay is over, so a tween queued behind a delay starts from wherever its target is by then.
//
// Targets: a tween keeps running while its object is inactive; when the object is destroyed the
// scene kills it (KillTarget). Rotations interpolate degrees as given (0 to 360 turns once round).
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/ease.h"
#include "platform/tween.h"
#include "platform/tween_record.h"
#include "platform/tween_sequence.h"
#include "platform/vec2.h"

namespace platform {

class Time;
class SceneObject;
class SpriteRenderer;

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- making tweens (each returns a builder; see Tween) ------------------------------------
    /// World position.
    Tween Move(SceneObject* target, Vec2 to, float duration);
    Tween LocalMove(SceneObject* target, Vec2 to, float duration);
    /// Local scale.
    Tween Scale(SceneObject* target, Vec2 to, float duration);
    Tween Scale(SceneObject* target, float uniform_to, float duration);
    /// Local rotation, degrees.
    Tween Rotate(SceneObject* target, float degrees_to, float duration);
    /// The renderer's opacity; the tween belongs to the renderer's object.
    Tween Fade(SpriteRenderer* renderer, float alpha_to, float duration);
    Tween Colour(SpriteRenderer* renderer, Color to, float duration);
    /// Any float: `setter` gets from..to. It dies with `owner` (fade groups, UI: their object);
    /// with no owner it lives until it ends or is stopped by handle or id.
    Tween Float(SceneObject* owner, float from, float to, float duration, TweenFloatSetter setter);
    TweenSequence Sequence();

    // --- controlling them by handle (a stale or empty handle does nothing) ---------------------
    /// Made and not yet completed or killed (waiting out its delay counts as playing). A tween
    /// inside a sequence reports its sequence.
    bool IsPlaying(TweenHandle handle) const;
    /// Stops it where it stands; with `complete`, as Complete first. On a tween inside a sequence
    /// it acts on the whole sequence.
    void Kill(TweenHandle handle, bool complete = false);
    /// Jumps to the end (of the current cycle when it loops for ever) and runs its completion
    /// callback. Callbacks placed inside a sequence are skipped on the jump.
    void Complete(TweenHandle handle);
    /// Stops every tween on the object, and every sequence with a tween on it, without completing
    /// them (with `complete`, completing them). Returns how many top-level tweens it stopped.
    int KillTarget(const SceneObject* target, bool complete = false);
    /// The same for tweens whose id (SetId) is `id`.
    int KillId(const void* id, bool complete = false);

    /// The tween step of a frame (called by the scene).
    void Step(const Time& time);

    /// The ease of tweens made from now on that do not set one (OutQuad, as the tween library we
    /// model is configured).
    void SetDefaultEase(Ease ease) { default_ease_ = ease; }
    Ease defaultEase() const { return default_ease_; }
    /// Grows the pool ahead of use, so the first busy frames do not allocate.
    void Reserve(int tweens);
    /// Top-level tweens and sequences not yet freed.
    int ActiveCount() const;

private:
    friend class TweenOptionsBase;
    friend class Tween;
    friend class TweenSequence;
    enum class Place { Append, Join, Insert };

    std::uint32_t Allocate(TweenKind kind, bool top_level);
    void Free(std::uint32_t index);
    TweenRecord* Get(TweenHandle handle);
    const TweenRecord* Get(TweenHandle handle) const;
    TweenRecord* Unstarted(TweenHandle handle, const char* what);
    std::uint32_t RootOf(std::uint32_t index) const;
    TweenHandle HandleOf(std::uint32_t index) const;
    Tween MakeSimple(TweenKind kind, SceneObject* owner, int channels, const float* to, float duration);

    // Setters behind the builders.
    void SetDelay(TweenHandle h, float seconds);
    void SetLoops(TweenHandle h, int count, LoopType type);
    void SetUnscaled(TweenHandle h, bool unscaled);
    void SetOnComplete(TweenHandle h, TweenCallback callback);
    void SetId(TweenHandle h, const void* id);
    void SetEase(TweenHandle h, Ease ease);
    void MakeFrom(TweenHandle h);
    void PlaceTween(TweenHandle sequence, TweenHandle tween, Place place, float at);
    void PlaceCallback(TweenHandle sequence, TweenCallback callback, Place place, float at);
    void AppendInterval(TweenHandle sequence, float seconds);
    float CycleLength(TweenHandle sequence) const;
    void Link(std::uint32_t sequence, std::uint32_t child, Place place, double at);

    // Time and values.
    int Loops(const TweenRecord& r) const;
    double Span(const TweenRecord& r) const;
    double Total(const TweenRecord& r) const { return r.delay + Span(r); }
    void Capture(TweenRecord& r);
    void ReadCurrent(const TweenRecord& r, float* out) const;
    void Write(TweenRecord& r, const float* values);
    void ShowAt(TweenRecord& r, double active_time);
    void Goto(std::uint32_t index, double t, bool fire);
    void GotoSequence(std::uint32_t index, double t, bool fire);
    void MoveCycle(std::uint32_t index, double from, double to, bool fire);
    void MoveStretch(std::uint32_t index, double from, double to, bool fire);
    void Cross(std::uint32_t child, double from, double to, bool fire);
    void Finish(std::uint32_t index, bool fire);
    void CompleteRoot(std::uint32_t index);
    bool Alive() const;
    template <class Match>
    int KillMatching(Match match, bool complete);
    template <class Match>
    bool TreeMatches(std::uint32_t index, const Match& match) const;
    void Sweep();

    std::deque<TweenRecord> records_;   // a deque: records never move while callbacks run
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // top-level records in creation order
    Ease default_ease_ = Ease::OutQuad;
    std::uint32_t running_root_ = TweenRecord::kNone;  // the top-level tween being stepped
};

}  // namespace platform
