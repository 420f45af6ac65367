// The whoosh gate's crossing rules.
#include "board/whoosh_checker.h"

#include "platform/vec2.h"

namespace nightwall::VESK {

void WhooshChecker::Init(float current) {
    IsWhooshed = false;
    WhooshedDir = platform::math::Clamp01(current) < 0.5f ? -1 : 1;
}

bool WhooshChecker::NeedWhoosh(float current) {
    if (WhooshedDir == -1) return crossFromBelow(current);
    if (WhooshedDir == 1) return crossFromAbove(current);
    WhooshedDir = -1;
    return false;
}

// Leaving the band on the far side re-arms the gate; a crossing not yet sounded sounds now, so a
// fast drag that jumps over the band still whooshes.
bool WhooshChecker::crossFromBelow(float current) {
    if (current > RightBreak) {
        WhooshedDir = 1;
        if (!IsWhooshed) return true;
        IsWhooshed = false;
        return false;
    }
    if (current > 0.5f) {
        if (IsWhooshed) return false;
        IsWhooshed = true;
        return true;
    }
    return false;
}

bool WhooshChecker::crossFromAbove(float current) {
    if (current < LeftBreak) {
        WhooshedDir = -1;
        if (!IsWhooshed) return true;
        IsWhooshed = false;
        return false;
    }
    if (current < 0.5f) {
        if (IsWhooshed) return false;
        IsWhooshed = true;
        return true;
    }
    return false;
}

}  // namespace nightwall::VESK
