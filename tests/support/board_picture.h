// Saved runs drawn as pictures, in the headless driver's board format: ten rows of eight tokens.
// "23" is a cannon of level 3 (">" or "<" after it gives its facing), "C2" a castle tower of level
// 2; water, wall and empty cells ("~~", "##", "--") only say what the layout already holds.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "board/tile_range.h"
#include "data/player_data.h"

namespace nightwall::testing {

/// Level-0 items only, without a line of three and where swapping (1,1) and (2,1) makes none:
/// nothing shoots at night and nothing merges by day.
inline const std::vector<std::string> kQuietBoard = {
    "-- C0 ## ## ## ## C0 --",
    "~~ 00 10 20 30 40 00 ~~",
    "~~ 10 20 30 40 00 10 ~~",
    "~~ 20 30 40 00 10 20 ~~",
    "~~ 30 40 00 10 20 30 ~~",
    "~~ 40 00 10 20 30 40 ~~",
    "~~ 00 10 20 30 40 00 ~~",
    "-- -- -- -- -- -- -- --",
    "-- -- -- -- -- -- -- --",
    "-- -- -- -- -- -- -- --",
};

/// A record of a run in progress whose board is `rows` (y = 0..9), with the given moves and
/// health; the lines are the columns holding ground, the mother dragon comes up the first.
inline PlayerData RecordFromPicture(const std::vector<std::string>& rows, int step = 5, int hp = 5, int wave = 1) {
    PlayerData d;
    d.step = step;
    d.hp = hp;
    d.hp_back = hp;
    d.wave_count = wave;
    d.ground_item_datas.emplace();
    d.castle_shooter_datas.emplace();
    d.hit_hole_lst.emplace();
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> tokens;
        std::string t;
        while (in >> t) tokens.push_back(t);
        cells.push_back(tokens);
    }
    for (int x = 0; x < VESK::kBoardColumns; ++x) {
        bool line = false;
        for (int y = 0; y < VESK::kBoardRows; ++y) {
            const std::string& t = cells.at(y).at(x);
            const int id = VESK::TileRange(x, y).GetRangeId();
            if (t[0] == 'C') {
                d.castle_shooter_datas->push_back({id, {0, 0}, t[1] - '0', x > 3 ? 1 : 0});
            } else if (t[0] >= '0' && t[0] <= '9') {
                if (!line) d.hit_hole_lst->push_back({x, 0});
                line = true;
                const int type = t[0] - '0', level = t[1] - '0';
                const int status = type == 2 && level > 0 ? (t.size() > 2 && t[2] == '<' ? -1 : 1) : 0;
                d.ground_item_datas->push_back({id, type, level, status});
            }
        }
    }
    d.next_dragon_mother_line = d.hit_hole_lst->empty() ? 0 : d.hit_hole_lst->front().x;
    return d;
}

}  // namespace nightwall::testing
