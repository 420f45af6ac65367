// Test helper for the board's plain tools: a full 8 x 10 grid of linked cells at the board's
// positions, and items made on bare scene objects (no pool, no templates).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/merge_code_grid.h"
#include "board/tile_ground_item.h"
#include "board/tile_point.h"
#include "board/tile_position_calculator.h"
#include "board/tile_range.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall::testing {

class BoardTestGrid {
public:
    explicit BoardTestGrid(float tile_size = 1.0f, VESK::TileType type = VESK::TileType::Ground) : tile(tile_size) {
        for (int x = 0; x < VESK::kBoardColumns; ++x)
            for (int y = 0; y < VESK::kBoardRows; ++y) {
                cells[x][y] = std::make_unique<VESK::TilePoint>(
                    type, VESK::TileRange(x, y), TilePositionCalculator::ConverRangeToPosition(x, y, tile_size),
                    x * 10 + y * 80);
                codes.Bind(cells[x][y].get());
            }
        for (int x = 0; x < VESK::kBoardColumns; ++x)
            for (int y = 0; y < VESK::kBoardRows; ++y)
                cells[x][y]->SetRangePoints({at(x - 1, y), at(x, y + 1), at(x + 1, y), at(x, y - 1)});
    }

    VESK::TilePoint* at(int x, int y) const {
        if (x < 0 || x >= VESK::kBoardColumns || y < 0 || y >= VESK::kBoardRows) return nullptr;
        return cells[x][y].get();
    }

    /// A fresh item of that type and level, lying on the cell.
    VESK::TileGroundItem* Put(int x, int y, int type, int level = 0) {
        platform::SceneObject* o = scene.CreateObject(std::to_string(type) + "_" + std::to_string(level));
        auto* item = o->AddComponent<VESK::TileGroundItem>();
        item->Configure({type, level});
        VESK::TilePoint* p = at(x, y);
        item->SetPosition(p->Position);
        p->HoldItem(item);
        return item;
    }

    platform::Scene scene;
    float tile;
    VESK::MergeCodeGrid codes;  // the cells keep their merge codes here
    std::array<std::array<std::unique_ptr<VESK::TilePoint>, VESK::kBoardRows>, VESK::kBoardColumns> cells;
};

}  // namespace nightwall::testing
