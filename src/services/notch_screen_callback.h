// The answer of the device's cutout library: whether the screen has a notch and where its edges
// lie, turned into the safe rectangle the game may draw in (pixels, measured from the top left as
// the cutout library reports them).
// Rule: the answer only writes the static rectangle and raises OnSafeAreaReady; nothing else.
#pragma once

#include <cmath>

#include "platform/vec2.h"
#include "core/event_slot.h"
#include "services/screen_rect.h"

namespace nightwall {

/// The cutout's edges as the cutout library reports them, in pixels.
struct NotchScreenInfo {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class NotchScreenCallback {
public:
    static inline ScreenRect SafeArea{};
    static inline bool HasNotch = false;
    static inline EventSlot<ScreenRect> OnSafeAreaReady;

    /// The screen the answer is measured against: the active scene's unless given.
    explicit NotchScreenCallback(platform::Vec2 screen_size = {});

    /// The cutout library's answer.
    void onResult(bool hasNotch, const NotchScreenInfo& screen);

    /// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float RoundHalfEven(float value);
    /// Tests start from no answer.
    static void ResetStaticsForTest();

private:
    platform::Vec2 screen_;
};

}  // namespace nightwall
