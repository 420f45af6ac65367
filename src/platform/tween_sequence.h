// A tween sequence being set up: tweens, pauses and callbacks laid out on one timeline, itself a
// tween (delay, loops, unscaled, completion callback). Elements are placed before it starts; a
// tween placed in it is run by it alone.
//
//   tw.Sequence().Append(tw.Scale(obj, 1.2f, 0.1f)).Append(tw.Scale(obj, 1.0f, 0.1f))
//       .SetLoops(2, LoopType::Yoyo);
//
// Placing: Append puts the element at the current end, Join at the start of the element placed
// before it, Insert at a given time. Callbacks placed at a time run when playback crosses it, in
// either direction (a yoyo sequence runs them on the way back too).
#pragma once

#include "platform/tween_options.h"

namespace platform {

class TweenSequence : public TweenOptions<TweenSequence> {
public:
    using TweenOptions::TweenOptions;

    TweenSequence& Append(TweenHandle tween);
    TweenSequence& Join(TweenHandle tween);
    TweenSequence& Insert(float at_seconds, TweenHandle tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(TweenCallback callback);
    TweenSequence& InsertCallback(float at_seconds, TweenCallback callback);
    /// Seconds of one cycle as laid out so far.
    float duration() const;
};

}  // namespace platform
