// Dragons laid out by hand over a line map, for the target rules and the brood: each dragon is a
// real EnemyBase on its own scene object, placed at a world position (tile size 1) and listed on
// its line with the cell of that position, as the night driver keeps them.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "board/tile_position_calculator.h"
#include "night/enemy_base.h"
#include "night/enemy_line_map.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall::testing {

class NightLineFixture : public ::testing::Test {
protected:
    /// Makes every column of `lines` a line with an empty list.
    void SetLines(const std::vector<int>& lines) { map.Reset(lines, 64); }

    /// A dragon of `line` at the world position `pos`, with `hp` health.
    EnemyBase* PutAt(int line, platform::Vec2 pos, int hp = 6) {
        EnemyBase* e = NewEnemy();
        const float cx = TilePositionCalculator::ConverRangeToPosition(line, 0, 1.0f).x;
        e->Init({cx - 0.49f, cx + 0.49f}, 5.0f, 1.0f, pos, hp);
        map.Find(line)->emplace_back(TilePositionCalculator::ConverPositionToRange(pos, 1.0f), e);
        return e;
    }
    /// A dragon of `line` over the centre of cell (line, row), nudged by `offset`.
    EnemyBase* Put(int line, int row, platform::Vec2 offset = {}) {
        return PutAt(line, TilePositionCalculator::ConverRangeToPosition(line, row, 1.0f) + offset);
    }
    static platform::Vec2 Centre(int x, int y) { return TilePositionCalculator::ConverRangeToPosition(x, y, 1.0f); }

    EnemyBase* NewEnemy() { return scene.CreateObject("dragon")->AddComponent<EnemyBase>(); }

    platform::Scene scene;
    EnemyLineMap map;
};

}  // namespace nightwall::testing
