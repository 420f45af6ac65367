// The fixed script of the first run: the board it is played on, the refills it hands out, the
// swipes it accepts, the texts it shows and the cells its mask singles out, step by step.
// Rule: the script assumes the shipped layout, whose ground is the 6 x 6 block of columns 1 to 6
// and rows 1 to 6; nothing here is read from the layout.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <utility>

#include "board/tile_range.h"

namespace nightwall {

class TutorialScript {
public:
    /// The steps of the first run run from 0 to this.
    static constexpr int LastFirstStep = 10;
    static constexpr int WallStep = 100;
    static constexpr int TowerStep = 200;
    static constexpr int FirstNightStep = 300;
    static constexpr int FirstDayStep = 400;
    static constexpr int DayIndicatorStep = 401;
    /// The only tap of the script: the chest that the step-7 merge makes.
    static constexpr int TapStep = 8;
    static constexpr VESK::TileRange TapCell{3, 6};
    /// From this step on a scripted swipe costs a move.
    static constexpr int FirstPaidStep = 7;

    /// Item types of the scripted board, row by row from the top over the 6 x 6 ground block.
    static constexpr std::array<int, 36> ground_item_array = {
        1, 0, 3, 3, 0, 4,  //
        4, 3, 2, 0, 2, 2,  //
        0, 1, 1, 0, 1, 1,  //
        3, 1, 4, 2, 2, 4,  //
        2, 4, 0, 2, 0, 0,  //
        2, 3, 4, 1, 4, 2,  //
    };
    /// Types of the first refills, in order; random types follow.
    static constexpr std::array<int, 6> drop_item_list = {4, 2, 2, 2, 1, 3};

    /// Index into ground_item_array of ground cell (x, y): (x - 1) + 6 (y - 1); -1 off the block.
    static int GroundIndex(int x, int y);
    /// The scripted type of ground cell (x, y); 0 off the block.
    static int GroundItemType(int x, int y);

    /// The swipe a step accepts, from the first cell to the second (steps 1, 3, 4 and 7).
    static std::optional<std::pair<VESK::TileRange, VESK::TileRange>> SwapPoints(int step);
    /// The explanation key of a step, or null for a step without a text of its own.
    static const char* Desc(int step);
    /// The cells the mask singles out at a step (empty for steps that single out none, or an
    /// indicator).
    static std::span<const VESK::TileRange> RectCells(int step);
    /// Steps whose mask singles out the moves indicator.
    static bool MarksStepIndicator(int step) { return step == 6 || step == 9 || step == 10; }
    /// Steps whose mask singles out the nights-survived indicator.
    static bool MarksDayIndicator(int step) { return step == DayIndicatorStep; }
    /// Steps that accept a swipe or a tap, and show the hand until it is done.
    static bool IsActionStep(int step) { return SwapPoints(step).has_value() || step == TapStep; }
};

}  // namespace nightwall
