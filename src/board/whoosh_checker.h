// The gate that decides when a drag makes its whoosh: once each time the dragged item crosses the
// middle of its tile, with a band of 0.42 to 0.58 around the middle so a finger resting near it
// does not make the sound flicker.
#pragma once

namespace nightwall::VESK {

class WhooshChecker {
public:
    static constexpr float LeftBreak = 0.42f;
    static constexpr float RightBreak = 0.58f;

    /// Whether the sound has played since the drag last left the band on its far side.
    bool IsWhooshed = false;
    /// The side of the middle the drag is on: -1 below it, 1 above it.
    int WhooshedDir = -1;

    /// Starts a new neighbour: nothing has whooshed yet, the side follows `current`.
    void Init(float current);
    /// True on the frame the drag rate `current` crosses the middle.
    bool NeedWhoosh(float current);

private:
    bool crossFromBelow(float current);
    bool crossFromAbove(float current);
};

}  // namespace nightwall::VESK
