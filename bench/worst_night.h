// The worst night's board, shared by the night frame and the drawing benchmarks: a saved run with
// no moves left at the given wave, against a full board of level-4 shooters.
#pragma once

#include "core/player_hp.h"
#include "data/player_data.h"

namespace nightwall::bench {

// Rows 1 to 6 of columns 1 to 6 hold towers, catapults and cannons in turn (a diagonal pattern, so
// every row and column has all three); the castle towers at (1, 0) and (6, 0); all at `level`.
inline nightwall::PlayerData FullBoardRecord(int wave, int level = 4) {
    nightwall::PlayerData d;
    d.step = 0;
    d.hp = nightwall::PlayerHp::MaxHp;
    d.hp_back = nightwall::PlayerHp::MaxHp;
    d.wave_count = wave;
    d.ground_item_datas.emplace();
    d.castle_shooter_datas.emplace();
    d.hit_hole_lst.emplace();
    for (int x = 1; x <= 6; ++x) {
        d.hit_hole_lst->push_back({x, 0});
        for (int y = 1; y <= 6; ++y) {
            const int type = (x + y) % 3;
            const int status = type == 2 ? (x < 4 ? 1 : -1) : 0;  // cannons face the middle
            d.ground_item_datas->push_back({x * 1000 + y, type, level, status});
        }
    }
    d.castle_shooter_datas->push_back({1000, {0, 0}, level, 0});
    d.castle_shooter_datas->push_back({6000, {0, 0}, level, 1});
    d.next_dragon_mother_line = 1;
    return d;
}

}  // namespace nightwall::bench
