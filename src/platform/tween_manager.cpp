// The tween engine: the record pool, the makers, the per-frame step and the sequence timeline.
//
// Every tween is moved to a local time t and shows the value for t; nothing is accumulated
// frame by frame. A sequence moves its elements over the stretch of its own timeline that the
// frame covered, in order (backwards on the way back of a yoyo), so elements that a big frame
// jumps over still finish in order and hand their end values to the ones after them.
#include "platform/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace platform {
namespace {

// Index that stands for no record: it ends the child and sibling links, and as a parent it marks a
// top-level tween.
constexpr std::uint32_t kNone = TweenRecord::kNone;
constexpr double kBeforeStart = -1.0;   // a local time meaning "not reached yet"
constexpr long long kMaxCyclesPerStep = 1000;  // a huge frame over a tiny looping sequence
// Infinity passes through the time arithmetic unchanged: a delay plus kForever is still kForever,
// and std::min with it gives back the local time, so an endless tween needs no special case in
// Step.
constexpr double kForever = std::numeric_limits<double>::infinity();

bool IsSimple(TweenKind kind) { return kind != TweenKind::Sequence && kind != TweenKind::Callback; }

// Exact at both ends, so a finished tween lands on its value.
float Mix(float from, float to, float eased) {
    if (eased == 0.0f) return from;
    if (eased == 1.0f) return to;
    return from + (to - from) * eased;
}

}  // namespace

// --- pool --------------------------------------------------------------------------------------

std::uint32_t TweenManager::Allocate(TweenKind kind, bool top_level) {
    std::uint32_t index;
    if (free_.empty()) {
        records_.emplace_back();
        index = static_cast<std::uint32_t>(records_.size() - 1);
    } else {
        index = free_.back();
        free_.pop_back();
    }
    TweenRecord& r = records_[index];
    const std::uint32_t generation = r.generation;
    // Wipes whatever the slot's previous tween left behind but carries the generation over;
    // resetting that too could make an old handle match the new tween.
    r = TweenRecord{};
    r.generation = generation;
    r.kind = kind;
    r.state = TweenState::Live;
    // The default ease is copied when the tween is made, so a later SetDefaultEase leaves existing
    // tweens as they are.
    r.ease = default_ease_;
    if (top_level) active_.push_back(index);
    return index;
}

// Releases a record and, by recursion, the elements placed under it. It leaves active_ alone:
// Sweep drops the freed indices from there, before a maker can hand the slots out again.
void TweenManager::Free(std::uint32_t index) {
    TweenRecord& r = records_[index];
    for (std::uint32_t c = r.first_child; c != kNone;) {
        // Read before the call, because Free(c) resets the link to kNone and the walk would end
        // after one child.
        const std::uint32_t next = records_[c].next;
        Free(c);
        c = next;
    }
    r.on_complete.Reset();
    r.setter.Reset();
    r.state = TweenState::Free;
    r.parent = r.first_child = r.last_child = r.next = r.prev = kNone;
    // Raising the generation turns outstanding handles stale. On wrap-around it skips 0, which
    // TweenHandle reserves for no tween.
    if (++r.generation == 0) r.generation = 1;
    free_.push_back(index);
}

// Creates records up front and puts their indices on the free list. A negative count is taken as
// 0, and a pool that is already large enough gets no new records.
void TweenManager::Reserve(int tweens) {
    const auto wanted = static_cast<std::size_t>(std::max(tweens, 0));
    free_.reserve(wanted);
    active_.reserve(wanted);
    while (records_.size() < wanted) {
        records_.emplace_back();
        free_.push_back(static_cast<std::uint32_t>(records_.size() - 1));
    }
}

TweenRecord* TweenManager::Get(TweenHandle handle) {
    return const_cast<TweenRecord*>(static_cast<const TweenManager*>(this)->Get(handle));
}

const TweenRecord* TweenManager::Get(TweenHandle handle) const {
    if (!handle || handle.slot >= records_.size()) return nullptr;
    const TweenRecord& r = records_[handle.slot];
    // A finished record still resolves until Sweep frees it, so callers that need a running tween
    // also test for TweenState::Live.
    if (r.generation != handle.generation || r.state == TweenState::Free) return nullptr;
    return &r;
}

std::uint32_t TweenManager::RootOf(std::uint32_t index) const {
    while (records_[index].parent != kNone) index = records_[index].parent;
    return index;
}

TweenHandle TweenManager::HandleOf(std::uint32_t index) const { return {index, records_[index].generation}; }

int TweenManager::ActiveCount() const {
    int n = 0;
    for (std::uint32_t index : active_) {
        const TweenRecord& r = records_[index];
        if (r.state == TweenState::Live && r.parent == kNone) ++n;
    }
    return n;
}

// --- makers ------------------------------------------------------------------------------------

Tween TweenManager::MakeSimple(TweenKind kind, SceneObject* owner, int channels, const float* to, float duration) {
    // The returned builder holds an empty handle, so the chained setters find no record and do
    // nothing. Float is let through because it writes through its setter and needs no object.
    if (!owner && kind != TweenKind::Float) {
        Log::Warning("tween: no target object; nothing will move");
        return Tween(this, {});
    }
    const std::uint32_t index = Allocate(kind, true);
    TweenRecord& r = records_[index];
    r.owner = owner;
    // The owner doubles as the default id, so KillId with the object's address finds the tween
    // until SetId replaces it.
    r.id = owner;
    r.channels = static_cast<std::uint8_t>(channels);
    std::copy(to, to + channels, r.to);
    r.duration = std::max(0.0f, duration);
    return Tween(this, HandleOf(index));
}

Tween TweenManager::Move(SceneObject* target, Vec2 to, float duration) {
    const float v[2] = {to.x, to.y};
    return MakeSimple(TweenKind::Move, target, 2, v, duration);
}

Tween TweenManager::LocalMove(SceneObject* target, Vec2 to, float duration) {
    const float v[2] = {to.x, to.y};
    return MakeSimple(TweenKind::LocalMove, target, 2, v, duration);
}

Tween TweenManager::Scale(SceneObject* target, Vec2 to, float duration) {
    const float v[2] = {to.x, to.y};
    return MakeSimple(TweenKind::Scale, target, 2, v, duration);
}

Tween TweenManager::Scale(SceneObject* target, float uniform_to, float duration) {
    return Scale(target, Vec2{uniform_to, uniform_to}, duration);
}

Tween TweenManager::Rotate(SceneObject* target, float degrees_to, float duration) {
    return MakeSimple(TweenKind::Rotate, target, 1, &degrees_to, duration);
}

Tween TweenManager::Fade(SpriteRenderer* renderer, float alpha_to, float duration) {
    Tween t = MakeSimple(TweenKind::Fade, renderer ? &renderer->object() : nullptr, 1, &alpha_to, duration);
    // With a null renderer no record was made, so Get returns null here and there is nothing to
    // fill in.
    if (TweenRecord* r = Get(t.handle())) r->renderer = renderer;
    return t;
}

Tween TweenManager::Colour(SpriteRenderer* renderer, Color to, float duration) {
    const float v[4] = {to.r, to.g, to.b, to.a};
    Tween t = MakeSimple(TweenKind::Colour, renderer ? &renderer->object() : nullptr, 4, v, duration);
    if (TweenRecord* r = Get(t.handle())) r->renderer = renderer;
    return t;
}

Tween TweenManager::Float(SceneObject* owner, float from, float to, float duration, TweenFloatSetter setter) {
    Tween t = MakeSimple(TweenKind::Float, owner, 1, &to, duration);
    if (TweenRecord* r = Get(t.handle())) {
        r->from[0] = from;
        // Both flags are set because a float tween has no target to read: explicit_from stops
        // Capture from looking for a value, and captured lets a wind-back into the delay show
        // `from` again.
        r->explicit_from = r->captured = true;
        r->setter = std::move(setter);
    }
    return t;
}

TweenSequence TweenManager::Sequence() { return TweenSequence(this, HandleOf(Allocate(TweenKind::Sequence, true))); }

// --- options -----------------------------------------------------------------------------------

void TweenManager::SetDelay(TweenHandle h, float seconds) {
    TweenRecord* r = Get(h);
    if (!r) return;
    // Link has already added this tween's total time to the sequence's cycle length, so changing
    // the delay now would leave the layout out of step with it. SetLoops refuses for the same
    // reason.
    if (r->parent != kNone) {
        Log::Warning("tween: delay set after the tween was placed in a sequence; ignored");
        return;
    }
    r->delay = std::max(0.0f, seconds);
}

void TweenManager::SetLoops(TweenHandle h, int count, LoopType type) {
    TweenRecord* r = Get(h);
    if (!r) return;
    if (r->parent != kNone) {
        Log::Warning("tween: loops set after the tween was placed in a sequence; ignored");
        return;
    }
    // Any negative count becomes -1, meaning for ever, and 0 becomes 1, so the stored count is -1
    // or at least 1.
    r->loops = count < 0 ? -1 : std::max(1, count);
    r->loop_type = type;
}

void TweenManager::SetUnscaled(TweenHandle h, bool unscaled) {
    TweenRecord* r = Get(h);
    if (!r || r->unscaled == unscaled) return;
    r->unscaled = unscaled;
    r->stamped = false;  // re-based on the other clock at the next step, where it stands
}

void TweenManager::SetOnComplete(TweenHandle h, TweenCallback callback) {
    if (TweenRecord* r = Get(h)) r->on_complete = std::move(callback);
}

void TweenManager::SetId(TweenHandle h, const void* id) {
    if (TweenRecord* r = Get(h)) r->id = id;
}

void TweenManager::SetEase(TweenHandle h, Ease ease) {
    if (TweenRecord* r = Get(h)) r->ease = ease;
}

void TweenManager::MakeFrom(TweenHandle h) {
    TweenRecord* r = Get(h);
    if (!r || !IsSimple(r->kind)) return;
    // A position of 0 or more means the tween has been stepped; until then it is negative.
    if (r->position >= 0.0) {
        Log::Warning("tween: From after the tween started; ignored");
        return;
    }
    if (r->kind == TweenKind::Float) {
        std::swap(r->from[0], r->to[0]);
    } else {
        // The target's present value becomes the end and the given value the start. With an object
        // at x = 5, Move to x = 1 followed by From puts it at 1 now and tweens it back to 5.
        float current[4] = {};
        ReadCurrent(*r, current);
        std::copy(r->to, r->to + 4, r->from);
        std::copy(current, current + 4, r->to);
    }
    // Marks the start value as settled, so Capture will not overwrite it with a fresh reading when
    // the delay is over.
    r->explicit_from = r->captured = true;
    Write(*r, r->from);
}

// --- sequence layout ---------------------------------------------------------------------------

TweenRecord* TweenManager::Unstarted(TweenHandle sequence, const char* what) {
    TweenRecord* s = Get(sequence);
    if (!s || s->kind != TweenKind::Sequence || s->state != TweenState::Live) return nullptr;
    if (s->position >= 0.0 || s->parent != kNone) {
        Log::Warning(what);
        return nullptr;
    }
    return s;
}

void TweenManager::PlaceTween(TweenHandle sequence, TweenHandle tween, Place place, float at) {
    if (!Unstarted(sequence, "tween sequence: elements are placed before it starts and outside other sequences"))
        return;
    const TweenRecord* c = Get(tween);
    if (!c || c->state != TweenState::Live) return;
    // An element has at most one parent, and a sequence that has a parent takes no more elements.
    // Together with the self test this keeps the tree free of loops, which RootOf, Free and
    // TreeMatches need in order to end.
    if (tween == sequence || c->parent != kNone || c->position >= 0.0) {
        Log::Warning("tween sequence: only a tween that has not started and is in no sequence can be placed");
        return;
    }
    Link(sequence.slot, tween.slot, place, at);
}

void TweenManager::PlaceCallback(TweenHandle sequence, TweenCallback callback, Place place, float at) {
    if (!Unstarted(sequence, "tween sequence: callbacks are placed before it starts")) return;
    // Not top-level, so it does not enter active_; the record is run by its sequence and freed
    // along with it.
    const std::uint32_t index = Allocate(TweenKind::Callback, false);
    records_[index].on_complete = std::move(callback);
    Link(sequence.slot, index, place, at);
}

void TweenManager::AppendInterval(TweenHandle sequence, float seconds) {
    // An interval is no record, just a longer cycle: after a 0.3 s tween and a 0.2 s interval the
    // next Append starts at 0.5. last_start stays put, so a Join after the interval still starts
    // together with the 0.3 s tween.
    if (TweenRecord* s = Unstarted(sequence, "tween sequence: intervals are placed before it starts"))
        s->cycle_length += std::max(0.0f, seconds);
}

// Length of a single cycle in seconds, without the sequence's own delay or loops; 0 for a stale
// handle or a tween that is not a sequence.
float TweenManager::CycleLength(TweenHandle sequence) const {
    const TweenRecord* s = Get(sequence);
    return s && s->kind == TweenKind::Sequence ? static_cast<float>(s->cycle_length) : 0.0f;
}

void TweenManager::Link(std::uint32_t sequence, std::uint32_t child, Place place, double at) {
    TweenRecord& s = records_[sequence];
    TweenRecord& c = records_[child];
    switch (place) {
        case Place::Append: c.start = s.cycle_length; break;
        case Place::Join: c.start = s.last_start; break;
        case Place::Insert: c.start = std::max(0.0, at); break;
    }
    // Must be set before Total(c) is taken below: Loops counts an endless tween as one cycle once
    // it has a parent. Without that the cycle length would become infinite.
    c.parent = sequence;
    // Kept in start order (placing order among equal starts), so a frame that jumps over
    // several elements runs them as they come in time.
    std::uint32_t after = s.last_child;
    while (after != kNone && records_[after].start > c.start) after = records_[after].prev;
    // Splices the child in behind `after`; kNone there means it becomes the new first child. Both
    // directions are kept because MoveStretch walks prev when time runs backwards.
    c.prev = after;
    c.next = after == kNone ? s.first_child : records_[after].next;
    if (after != kNone) records_[after].next = child;
    else s.first_child = child;
    if (c.next != kNone) records_[c.next].prev = child;
    else s.last_child = child;
    // Join lines up with the element placed last, even when that one came from Insert and lies
    // earlier than others.
    s.last_start = c.start;
    // The cycle grows only if the child ends later than what is there. With a length of 0.5 and a
    // last start of 0.3, joining a 0.4 s tween gives 0.7, while a 0.1 s one leaves 0.5.
    s.cycle_length = std::max(s.cycle_length, c.start + Total(c));
}

// --- time --------------------------------------------------------------------------------------

int TweenManager::Loops(const TweenRecord& r) const {
    const double cycle = r.kind == TweenKind::Sequence ? r.cycle_length : r.duration;
    if (r.kind == TweenKind::Callback || cycle <= 0.0) return 1;
    if (r.loops < 0 && r.parent != kNone) return 1;
    return r.loops;
}

// Running time over the loops, without the delay; Total adds that.
double TweenManager::Span(const TweenRecord& r) const {
    const int loops = Loops(r);
    if (loops < 0) return kForever;
    return (r.kind == TweenKind::Sequence ? r.cycle_length : r.duration) * loops;
}

// Fills as many floats as the kind has channels. Float, Sequence and Callback have no target to
// read and leave `out` untouched.
void TweenManager::ReadCurrent(const TweenRecord& r, float* out) const {
    Vec2 v{};
    switch (r.kind) {
        case TweenKind::Move: v = r.owner->position(); break;
        case TweenKind::LocalMove: v = r.owner->localPosition(); break;
        case TweenKind::Scale: v = r.owner->localScale(); break;
        case TweenKind::Rotate: out[0] = r.owner->localRotation(); return;
        case TweenKind::Fade: out[0] = r.renderer->alpha(); return;
        case TweenKind::Colour: {
            const Color c = r.renderer->color();
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
            return;
        }
        default: return;
    }
    out[0] = v.x;
    out[1] = v.y;
}

void TweenManager::Write(TweenRecord& r, const float* v) {
    switch (r.kind) {
        case TweenKind::Move: r.owner->SetPosition({v[0], v[1]}); break;
        case TweenKind::LocalMove: r.owner->SetLocalPosition({v[0], v[1]}); break;
        case TweenKind::Scale: r.owner->SetLocalScale({v[0], v[1]}); break;
        case TweenKind::Rotate: r.owner->SetLocalRotation(v[0]); break;
        case TweenKind::Fade: r.renderer->SetAlpha(v[0]); break;
        case TweenKind::Colour: r.renderer->SetColor({v[0], v[1], v[2], v[3]}); break;
        case TweenKind::Float:
            // An empty setter is allowed: the tween then just runs out its time. A set one is
            // caller code and may make or kill tweens while the engine is in the middle of a step.
            if (r.setter) r.setter(v[0]);
            break;
        default: break;
    }
}

void TweenManager::Capture(TweenRecord& r) {
    // Runs once in a tween's life, since `captured` is not cleared again: later cycles of a
    // looping sequence start from the value read the first time.
    if (!r.explicit_from) ReadCurrent(r, r.from);
    r.captured = true;
}

// The value at `active` seconds past the delay: the whole of the interpolation.
void TweenManager::ShowAt(TweenRecord& r, double active) {
    const double d = r.duration;
    const int loops = Loops(r);
    double u = 1.0;
    long long cycle = 0;
    if (d > 0.0) {
        // Ceil minus one makes the exact end of a cycle belong to that cycle, so it shows the end
        // value and not the next start. With d = 0.5, active 0.5 gives cycle 0 and u = 1, while
        // active 0.7 gives cycle 1 and u = 0.4.
        cycle = active <= 0.0 ? 0 : static_cast<long long>(std::ceil(active / d)) - 1;
        if (loops > 0) cycle = std::min<long long>(cycle, loops - 1);
        u = std::clamp((active - static_cast<double>(cycle) * d) / d, 0.0, 1.0);
    }
    // Odd cycles run back. Flipping u before the ease makes the way back retrace the same curve:
    // 0.4 into cycle 1 shows what 0.6 showed in cycle 0.
    if (r.loop_type == LoopType::Yoyo && (cycle & 1)) u = 1.0 - u;
    const float eased = ApplyEase(r.ease, static_cast<float>(u));
    float v[4];
    for (int i = 0; i < r.channels; ++i) v[i] = Mix(r.from[i], r.to[i], eased);
    Write(r, v);
}

void TweenManager::Goto(std::uint32_t index, double t, bool fire) {
    TweenRecord& r = records_[index];
    if (r.kind == TweenKind::Sequence) {
        GotoSequence(index, t, fire);
        return;
    }
    // Kept because position is overwritten next, and whether time went backwards decides if the
    // start value is shown again.
    const double was = r.position;
    r.position = t;
    if (t < r.delay) {
        if (r.captured && t < was) ShowAt(r, 0.0);  // wound back into its delay by a yoyo
        return;
    }
    // First moment past the delay, so this is where the start value is read; an element earlier in
    // the sequence has written its end value by then if it ended before.
    if (!r.captured) Capture(r);
    ShowAt(r, std::min(t - r.delay, Span(r)));
}

// Splits the move from the last local time to `t` into stretches of single cycles of the
// sequence's timeline; a restart between cycles rewinds the elements without callbacks.
void TweenManager::GotoSequence(std::uint32_t index, double t, bool fire) {
    TweenRecord& r = records_[index];
    const double a_prev = r.position - r.delay;
    const double a_new = t - r.delay;
    r.position = t;
    // Both times lie inside the delay, so no element can have moved; the position has been stored
    // all the same.
    if (a_prev < 0.0 && a_new < 0.0) return;

    const double d = r.cycle_length;
    const int loops = Loops(r);
    const bool yoyo = r.loop_type == LoopType::Yoyo;
    auto cycle_of = [&](double a) -> long long {
        if (a <= 0.0 || d <= 0.0) return 0;
        const long long c = static_cast<long long>(std::ceil(a / d)) - 1;
        return loops > 0 ? std::min<long long>(c, loops - 1) : c;
    };
    auto reversed = [&](long long c) { return yoyo && (c & 1); };
    auto inner = [&](double a, long long c) {
        // Before the delay is over the answer is kBeforeStart, not 0. Cross takes a callback when
        // from < start, so one placed at 0 would be missed if the first move began at 0.
        if (a < 0.0) return kBeforeStart;
        const double x = std::clamp(a - static_cast<double>(c) * d, 0.0, std::max(d, 0.0));
        return reversed(c) ? d - x : x;
    };
    auto cycle_start = [&](long long c) { return reversed(c) ? d : 0.0; };
    auto cycle_end = [&](long long c) { return reversed(c) ? 0.0 : d; };

    long long c0 = cycle_of(a_prev);
    const long long c1 = cycle_of(a_new);
    if (a_new >= a_prev) {
        bool skipped = false;
        // Limits the work of one step. Cycles before the last stretch are dropped outright, and
        // the callbacks in them do not run.
        if (c1 - c0 > kMaxCyclesPerStep) {
            c0 = c1 - kMaxCyclesPerStep;
            skipped = true;
        }
        // With d = 1 and a move from 0.8 to 2.3 the cycles are 0 to 2. Restart runs 0.8 to 1,
        // rewinds, runs a whole cycle, rewinds and runs to 0.3; yoyo runs 0.8 to 1, 1 to 0 and 0
        // to 0.3 with no rewind.
        for (long long c = c0; c <= c1; ++c) {
            double from;
            if (c == c0 && !skipped) {
                from = inner(a_prev, c);
            } else if (yoyo) {
                from = cycle_start(c);
            } else {
                MoveCycle(index, d, kBeforeStart, false);
                from = kBeforeStart;
            }
            MoveCycle(index, from, c == c1 ? inner(a_new, c) : cycle_end(c), fire);
            if (!Alive()) return;
        }
    } else {
        // Time runs backwards here, as when an enclosing sequence winds this one back. Cycles are
        // taken from last to first, and for a restart the elements are first put at their ends
        // without callbacks so that the cycle can be run back from d.
        for (long long c = c0; c >= c1; --c) {
            double from;
            if (c == c0) {
                from = inner(a_prev, c);
            } else if (yoyo) {
                from = cycle_end(c);
            } else {
                MoveCycle(index, 0.0, d, false);
                from = d;
            }
            MoveCycle(index, from, c == c1 ? inner(a_new, c) : cycle_start(c), fire);
            if (!Alive()) return;
        }
    }
}

// Moves one sequence cycle from inner time `from` to `to`, stopping at every element's start and
// end on the way, so elements run in time order and each reads its start value at its own start
// however big the frame.
void TweenManager::MoveCycle(std::uint32_t index, double from, double to, bool fire) {
    const bool forward = to > from;
    double at = from;
    // Marks must lie strictly beyond `at`, so each pass advances and the loop ends at `to`. With
    // elements at 0 to 0.3 and 0.3 to 0.8, a move from -1 to 0.9 stops at 0, 0.3, 0.8 and 0.9.
    while (at != to) {
        double next = to;
        for (std::uint32_t c = records_[index].first_child; c != kNone; c = records_[c].next) {
            const TweenRecord& e = records_[c];
            for (const double mark : {e.start, e.start + Total(e)})
                if (forward ? (mark > at && mark < next) : (mark < at && mark > next)) next = mark;
        }
        MoveStretch(index, at, next, fire);
        if (!Alive()) return;
        at = next;
    }
}

// Moves every element over a stretch with no element boundary inside it: in start order going
// forward, in reverse going back.
void TweenManager::MoveStretch(std::uint32_t index, double from, double to, bool fire) {
    const TweenRecord& r = records_[index];
    // When several elements drive the same target, the last write wins: the later start going
    // forward, the earlier one going back.
    if (to > from) {
        for (std::uint32_t c = r.first_child; c != kNone; c = records_[c].next) {
            Cross(c, from, to, fire);
            if (!Alive()) return;
        }
    } else {
        for (std::uint32_t c = r.last_child; c != kNone; c = records_[c].prev) {
            Cross(c, from, to, fire);
            if (!Alive()) return;
        }
    }
}

void TweenManager::Cross(std::uint32_t child, double from, double to, bool fire) {
    TweenRecord& c = records_[child];
    const double s = c.start;
    const bool forward = to > from;
    if (c.kind == TweenKind::Callback) {
        // Open at the side the move comes from and closed at the other, so a callback on a stop
        // between two stretches fires once. The same holds at a yoyo turn: one placed at the
        // cycle's end fires on arrival and not again on leaving.
        const bool crossed = forward ? (from < s && s <= to) : (to <= s && s < from);
        if (crossed && fire && c.on_complete) c.on_complete();
        return;
    }
    const double total = Total(c);
    const double end = s + total;
    if (forward) {
        // An element that ended earlier must not be written again, or it would overwrite a later
        // tween of the same target. One starting exactly at `to` passes and shows its local time
        // 0.
        if (s > to || end <= from) return;  // not reached yet, or already at its end
        const double was = c.position;
        const double local = std::min(to - s, total);
        Goto(child, local, fire);
        // `was` ties the callback to the move that reaches the end. Alive is asked again because a
        // setter or nested callback run by Goto may have killed the whole tree.
        if (fire && was < total && local >= total && c.on_complete && Alive()) c.on_complete();
    } else {
        if (s >= from || end < to) return;  // never reached, or stays at its end
        Goto(child, std::max(to - s, kBeforeStart), fire);
    }
}

// --- running -----------------------------------------------------------------------------------

bool TweenManager::Alive() const {
    // Asked after anything that may have run caller code: once the top-level tween is no longer
    // live, the loops above stop touching its elements. With no tween running it is true.
    return running_root_ == kNone || records_[running_root_].state == TweenState::Live;
}

void TweenManager::Finish(std::uint32_t index, bool fire) {
    TweenRecord& r = records_[index];
    // Set before the callback runs, so a Kill or Complete on the same tween from inside it finds
    // nothing live and cannot fire it twice.
    r.state = TweenState::Finished;
    if (fire && r.on_complete) r.on_complete();
}

void TweenManager::CompleteRoot(std::uint32_t index) {
    TweenRecord& r = records_[index];
    if (r.state != TweenState::Live) return;
    double target = Total(r);
    // An endless tween has no end to jump to, so it goes to the end of its current cycle. With
    // delay 0.1, d = 0.5 and position 1.3, a is 1.2, the cycle is 2 and the target is 1.6.
    if (target == kForever) {
        const double d = r.kind == TweenKind::Sequence ? r.cycle_length : r.duration;
        const double a = std::max(0.0, r.position - r.delay);
        const double cycle = a <= 0.0 ? 0.0 : std::ceil(a / d) - 1.0;
        target = r.delay + (cycle + 1.0) * d;
    }
    // Completion may be asked for from a callback of another running tween, so the outer root is
    // put back afterwards for its own Alive checks.
    const std::uint32_t outer = running_root_;
    running_root_ = index;
    // Without `fire`, the completion callbacks of placed elements are skipped too; just the
    // top-level one runs, in Finish.
    Goto(index, target, false);
    running_root_ = outer;
    if (r.state == TweenState::Live) Finish(index, true);
}

bool TweenManager::IsPlaying(TweenHandle handle) const {
    if (!Get(handle)) return false;
    return records_[RootOf(handle.slot)].state == TweenState::Live;
}

void TweenManager::Kill(TweenHandle handle, bool complete) {
    if (!Get(handle)) return;
    const std::uint32_t root = RootOf(handle.slot);
    if (records_[root].state != TweenState::Live) return;
    // Either way the record is just marked finished and keeps its slot until the next Sweep, so
    // code further up the call stack can go on using its reference.
    if (complete) CompleteRoot(root);
    else records_[root].state = TweenState::Finished;
}

void TweenManager::Complete(TweenHandle handle) { Kill(handle, true); }

// Depth-first search through nested sequences, so one matching element is enough to select the
// whole tree.
template <class Match>
bool TweenManager::TreeMatches(std::uint32_t index, const Match& match) const {
    const TweenRecord& r = records_[index];
    if (match(r)) return true;
    for (std::uint32_t c = r.first_child; c != kNone; c = records_[c].next)
        if (TreeMatches(c, match)) return true;
    return false;
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    int count = 0;
    const std::size_t n = active_.size();  // tweens made by completion callbacks are spared
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t index = active_[i];
        TweenRecord& r = records_[index];
        // Elements are reached through their top-level sequence, which is therefore stopped and
        // counted once however many of its elements match.
        if (r.state != TweenState::Live || r.parent != kNone || !TreeMatches(index, match)) continue;
        ++count;
        if (complete) CompleteRoot(index);
        else r.state = TweenState::Finished;
    }
    return count;
}

int TweenManager::KillTarget(const SceneObject* target, bool complete) {
    // Float tweens may have no owner, and a null target would match those. KillId guards against
    // null likewise, as their default id is null too.
    if (!target) return 0;
    return KillMatching([target](const TweenRecord& r) { return r.owner == target; }, complete);
}

int TweenManager::KillId(const void* id, bool complete) {
    if (!id) return 0;
    return KillMatching([id](const TweenRecord& r) { return r.id == id; }, complete);
}

void TweenManager::Step(const Time& time) {
    const double scaled_now = time.time();
    const double unscaled_now = time.unscaledTime();
    // An index loop: callbacks may make tweens, which join this step at their local time 0.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        TweenRecord& r = records_[index];
        // A tween placed in a sequence stays in active_ until the next Sweep; it is passed over
        // here because its sequence moves it.
        if (r.state != TweenState::Live || r.parent != kNone) continue;
        const double now = r.unscaled ? unscaled_now : scaled_now;
        if (!r.stamped) {
            // For a top-level tween `start` is a clock reading, whereas for an element it is an
            // offset in its sequence. A new tween gets now, hence local time 0. One at position
            // 0.4 that switches to a clock reading 15.0 gets 14.6 and carries on from 0.4.
            r.start = now - std::max(r.position, 0.0);
            r.stamped = true;
        }
        const double t = now - r.start;
        const double total = Total(r);
        const double local = std::min(t, total);
        if (local == r.position) continue;  // its clock stood still (time scale 0)
        running_root_ = index;
        Goto(index, local, true);
        running_root_ = kNone;
        // Tested again because a callback or setter inside Goto may have killed or completed the
        // tween already.
        if (r.state == TweenState::Live && t >= total) Finish(index, true);
    }
    Sweep();
}

// Runs after the step's loop, so no index is removed and no slot reused while callbacks can still
// run from it. Survivors are moved down in place, which keeps creation order.
void TweenManager::Sweep() {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        TweenRecord& r = records_[index];
        if (r.state == TweenState::Free || r.parent != kNone) continue;  // freed with a tree, or run by one
        if (r.state == TweenState::Finished) {
            Free(index);
            continue;
        }
        active_[keep++] = index;
    }
    active_.resize(keep);
}

}  // namespace platform
