// A tween being set up: what `TweenManager::Move` and the other makers return. It converts to a
// TweenHandle for keeping. Set it up at once: From is refused once the tween has been stepped,
// and delay and loops once it is placed in a sequence.
//
//   TweenHandle h = scene.tweens().Move(obj, {1, 2}, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.1f)
//                       .OnComplete([this] { Land(); });
#pragma once

#include "platform/ease.h"
#include "platform/tween_options.h"

namespace platform {

class Tween : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;

    Tween& SetEase(Ease ease);
    /// Turns it round: jumps to the given value now and tweens back to the value the target has
    /// at this moment. On a float tween it swaps the two ends.
    Tween& From();
};

}  // namespace platform
