// One tween's record in the tween manager's pool: what it drives, its timing, and its place in a
// sequence tree. Records are reused through a free list; only the manager reads or writes them.
#pragma once

#include <cstdint>

#include "platform/ease.h"
#include "platform/tween_handle.h"

namespace platform {

class SceneObject;
class SpriteRenderer;

enum class TweenKind : std::uint8_t { Move, LocalMove, Scale, Rotate, Fade, Colour, Float, Sequence, Callback };

enum class TweenState : std::uint8_t {
    Free,      // in the free list
    Live,      // created, waiting for its delay or running
    Finished,  // completed or killed; its slot is freed at the end of the next tween step
};

struct TweenRecord {
    static constexpr std::uint32_t kNone = UINT32_MAX;

    std::uint32_t generation = 1;  // bumped when the slot is freed, so old handles go stale
    TweenKind kind = TweenKind::Float;
    TweenState state = TweenState::Free;
    Ease ease = Ease::Linear;
    LoopType loop_type = LoopType::Restart;
    int loops = 1;  // cycles to play; -1 for ever
    std::uint8_t channels = 1;
    bool unscaled = false;
    bool stamped = false;   // its start is fixed on the clock (at the first step that sees it)
    bool captured = false;  // `from` holds the start value
    bool explicit_from = false;

    SceneObject* owner = nullptr;  // killed with this object
    const void* id = nullptr;      // what KillId matches; the owner unless set
    SpriteRenderer* renderer = nullptr;

    float from[4] = {};
    float to[4] = {};
    double delay = 0.0;
    double duration = 0.0;  // one cycle of a simple tween
    // Top level: clock time of local time 0. In a sequence: offset in the parent's cycle.
    double start = 0.0;
    double position = -1.0;  // local time it was last moved to; below zero before its first step

    // Sequence tree (indices into the pool).
    std::uint32_t parent = kNone;
    std::uint32_t first_child = kNone;
    std::uint32_t last_child = kNone;
    std::uint32_t next = kNone;
    std::uint32_t prev = kNone;
    double cycle_length = 0.0;  // sequences: one cycle, grown as elements are placed
    double last_start = 0.0;    // sequences: where the last placed element starts (for Join)

    TweenCallback on_complete;  // for a Callback element: the callback itself
    TweenFloatSetter setter;
};

}  // namespace platform
