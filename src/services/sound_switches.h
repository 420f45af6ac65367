// The player's music, sound-effect and vibration switches as the sound facade sees them: the
// player's model (a layer above) implements this and plugs itself in, so that flipping a switch
// from the sound facade writes it through the model without the facade including it.
#pragma once

#include "core/hook.h"

namespace nightwall {

class SoundSwitches : public Hook<SoundSwitches> {
public:
    /// Each flips the stored switch and returns its new state.
    virtual bool FlipMusic() = 0;
    virtual bool FlipSFX() = 0;
    virtual bool FlipVibrate() = 0;

protected:
    ~SoundSwitches() = default;
};

}  // namespace nightwall
