// The geometry overloads that take the tile size from the run driver.
#include "board/tile_position_calculator.h"

#include "board/i_board_driver.h"

namespace nightwall {
namespace {
// Asks for the driver on every call and keeps no copy, so results follow the driver's present tile
// size.
float CurrentTileSize() {
    const IBoardDriver* gm = IBoardDriver::Get();
    // With no driver a tile is one unit, putting cell (0,0) at (-3.5, 4.5).
    return gm ? gm->TileSize() : 1.0f;
}
}  // namespace

platform::Vec2 TilePositionCalculator::ConverRangeToPosition(int x, int y) { return ConverRangeToPosition(x, y, CurrentTileSize()); }
platform::Vec2 TilePositionCalculator::ConverRangeToPosition(VESK::TileRange r) { return ConverRangeToPosition(r, CurrentTileSize()); }
// At tile size 1 the origin, a border point, gives cell (4,5).
VESK::TileRange TilePositionCalculator::ConverPositionToRange(platform::Vec2 p) { return ConverPositionToRange(p, CurrentTileSize()); }
// Whole numbers are row centres: at tile size 1, 4.5 gives 0 and 4.0 gives 0.5.
float TilePositionCalculator::GetUnitY(float pos_y) { return GetUnitY(pos_y, CurrentTileSize()); }
float TilePositionCalculator::GetWorldY(float unit_y) { return GetWorldY(unit_y, CurrentTileSize()); }

}  // namespace nightwall
