// The board's timed objects that belong to one cell (slides, falls, taps, merge groups): the board
// keys them by their cell and drops them once finished, after the whole pass over them.
#pragma once

namespace nightwall::VESK {

class TilePoint;

class ITilePointTool {
public:
    virtual ~ITilePointTool() = default;
    /// The cell the tool belongs to (its key in the board's containers).
    virtual TilePoint* GetPoint() const = 0;
    virtual bool IsFinished() const = 0;
};

}  // namespace nightwall::VESK
