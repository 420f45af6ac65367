// Outline building: edge kinds from the filled cells on both sides, corner kinds from the four
// edges that meet at each corner.
#include "board/tile_side_data.h"

#include <algorithm>

#include "platform/log.h"

namespace nightwall {
namespace {
// Turns a set of cells into border edges and corners. Build marks the cells in their bounding box,
// classifies the horizontal and vertical edges, then derives the corners from both edge tables. An
// edge with one filled side is a border; one with two filled sides is kept in the table as type 5
// or 6 but not listed as a line. Cell centres lie on whole numbers, so borders and corners fall on
// halves.
bool IsBorder(int line_type) { return line_type >= 1 && line_type <= 4; }
}  // namespace

void TileSideData::Build(std::span<const TileSidePosition> side_lst) {
    LineLst.clear();
    PointLst.clear();
    // The box below starts from the first cell, so an empty list must leave here.
    if (side_lst.empty()) {
        platform::Log::Error("Please Inpput A Position List Length > 0 !!!");
        StartPos = {};
        width_ = height_ = 0;
        return;
    }
    int min_x = side_lst[0].X, max_x = side_lst[0].X, min_y = side_lst[0].Y, max_y = side_lst[0].Y;
    for (const TileSidePosition& p : side_lst) {
        min_x = std::min(min_x, p.X);
        max_x = std::max(max_x, p.X);
        min_y = std::min(min_y, p.Y);
        max_y = std::max(max_y, p.Y);
    }
    width_ = max_x - min_x + 1;
    height_ = max_y - min_y + 1;
    StartPos = {min_x, min_y};
    // The grid covers the whole box, gaps included: cells (2,3) and (4,3) give a 3 x 1 grid whose
    // middle stays 0. A cell listed twice just sets its mark again.
    filled_.assign(static_cast<std::size_t>(width_ * height_), 0);
    for (const TileSidePosition& p : side_lst) filled_[static_cast<std::size_t>((p.X - min_x) * height_ + (p.Y - min_y))] = 1;
    buildHorizontal(min_x, min_y);
    buildVertical(min_x, min_y);
    // Must come last, since it reads the edge types that the two calls above store.
    buildCorners(min_x, min_y);
}

// Horizontal edge (i, j) lies below cell row j of column i; rows 0..H.
void TileSideData::buildHorizontal(int min_x, int min_y) {
    hor_.assign(static_cast<std::size_t>(width_ * (height_ + 1)), 0);
    for (int i = 0; i < width_; ++i)
        for (int j = 0; j <= height_; ++j) {
            const bool below = j >= 1 && filled(i, j - 1);
            const bool above = j < height_ && filled(i, j);
            // For the single cell (2,3), j = 0 gives type 1 at (2, 2.5) and j = 1 gives type 3 at
            // (2, 3.5).
            const int type = below && above ? 5 : above ? 1 : below ? 3 : 0;
            hor_[static_cast<std::size_t>(i * (height_ + 1) + j)] = static_cast<std::uint8_t>(type);
            if (IsBorder(type))
                LineLst.push_back({{static_cast<float>(i + min_x), static_cast<float>(j + min_y) - 0.5f}, type});
        }
}

// Vertical edge (j, k) lies left of cell column j in row k; columns 0..W.
void TileSideData::buildVertical(int min_x, int min_y) {
    ver_.assign(static_cast<std::size_t>((width_ + 1) * height_), 0);
    for (int j = 0; j <= width_; ++j)
        for (int k = 0; k < height_; ++k) {
            const bool left = j >= 1 && filled(j - 1, k);
            const bool right = j < width_ && filled(j, k);
            // The same cell (2,3) gives type 2 at (1.5, 3) and type 4 at (2.5, 3).
            const int type = left && right ? 6 : right ? 2 : left ? 4 : 0;
            ver_[static_cast<std::size_t>(j * height_ + k)] = static_cast<std::uint8_t>(type);
            if (IsBorder(type))
                LineLst.push_back({{static_cast<float>(j + min_x) - 0.5f, static_cast<float>(k + min_y)}, type});
        }
}

int TileSideData::horType(int i, int j) const {
    // Corners on the rim of the box ask for edges one step outside it; those count as no edge.
    if (i < 0 || i >= width_ || j < 0 || j > height_) return 0;
    return hor_[static_cast<std::size_t>(i * (height_ + 1) + j)];
}

int TileSideData::verType(int j, int k) const {
    if (j < 0 || j > width_ || k < 0 || k >= height_) return 0;
    return ver_[static_cast<std::size_t>(j * height_ + k)];
}

int TileSideData::cornerType(int j, int k) const {
    const int left_type = horType(j - 1, k);
    const int right_type = horType(j, k);
    const bool left = IsBorder(left_type);
    const bool right = IsBorder(right_type);
    const bool below = IsBorder(verType(j, k - 1));
    const bool above = IsBorder(verType(j, k));
    // All four edges are borders only where two filled cells touch diagonally.
    if (left && right && below && above) return 11;
    // In these four cases one of the four cells around the corner differs from the other three. If
    // the opposite horizontal edge is 5, the three are filled and the corner is a notch (7 to 10);
    // otherwise the one cell stands alone (1 to 4).
    if (left && below && !right && !above) return right_type == 5 ? 7 : 1;
    if (left && above && !right && !below) return right_type == 5 ? 8 : 2;
    if (right && above && !left && !below) return left_type == 5 ? 9 : 3;
    if (right && below && !left && !above) return left_type == 5 ? 10 : 4;
    if (left && right && !below && !above) return 5;
    if (below && above && !left && !right) return 6;
    return 0;
}

void TileSideData::buildCorners(int min_x, int min_y) {
    for (int j = 0; j <= width_; ++j)
        for (int k = 0; k <= height_; ++k) {
            const int type = cornerType(j, k);
            if (type > 0)
                PointLst.push_back(
                    {{static_cast<float>(j + min_x) - 0.5f, static_cast<float>(k + min_y) - 0.5f}, type});
        }
}

}  // namespace nightwall
