// The authored grid of cell kinds inside the map data: rows and columns are edit-time notes only;
// the board reads enabledArray row-major, eight entries per row, whatever they say.
#pragma once

#include <vector>

namespace nightwall {

struct InspectorIntGrid {
    int rows = 0;
    int columns = 0;
    /// Row-major cell kinds (TileType values): entry y * 8 + x.
    std::vector<int> enabledArray;
};

}  // namespace nightwall
