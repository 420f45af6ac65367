// Test helper for merge and hint cases: an 8 x 10 board of linked cells at the board's world
// positions, read from a picture, so a case reads as the board it is about.
//
//   MergeBoard b({"00 00 00 .. .. .. .. ..",   // one row per line, row 0 first (the top)
//                 ...});                       // ten rows of eight cells
//
// A cell is two characters: "<type><level>" is ground holding that item ("12" = catapult level 2),
// ".." empty ground, "~~" water, "##" wall, "TT" castle-tower seat, "  " or "xx" no cell. Items are
// TileGroundItem components on bare scene objects (no pool, no templates) unless an item maker is
// given (then the items come from it, e.g. the running game's pool). Missing rows are empty ground.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "board/merge_code_grid.h"
#include "board/tile_ground_item.h"
#include "board/tile_merge_group.h"
#include "board/tile_point.h"
#include "board/tile_position_calculator.h"
#include "board/tile_range.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall::testing {

class MergeBoard {
public:
    using Rows = std::vector<std::string>;
    /// Makes an item of (type, level); a maker's items are never destroyed by the board.
    using ItemMaker = std::function<VESK::TileGroundItem*(int type, int level)>;

    explicit MergeBoard(const Rows& rows = {}, float tile_size = 1.0f, ItemMaker maker = nullptr)
        : tile(tile_size), make_item_(std::move(maker)) {
        for (int x = 0; x < VESK::kBoardColumns; ++x)
            for (int y = 0; y < VESK::kBoardRows; ++y) {
                cells[x][y] = std::make_unique<VESK::TilePoint>(
                    VESK::TileType::Ground, VESK::TileRange(x, y),
                    TilePositionCalculator::ConverRangeToPosition(x, y, tile_size), x * 10 + y * 80);
                codes.Bind(cells[x][y].get());
            }
        for (int x = 0; x < VESK::kBoardColumns; ++x)
            for (int y = 0; y < VESK::kBoardRows; ++y)
                cells[x][y]->SetRangePoints({at(x - 1, y), at(x, y + 1), at(x + 1, y), at(x, y - 1)});
        Load(rows);
    }

    /// Replaces every cell's kind and item by the picture.
    void Load(const Rows& rows) {
        if (rows.size() > static_cast<std::size_t>(VESK::kBoardRows)) throw std::invalid_argument("too many rows");
        for (std::size_t y = 0; y < rows.size(); ++y) {
            const std::string& row = rows[y];
            for (int x = 0; x < VESK::kBoardColumns; ++x) {
                const std::size_t at_char = static_cast<std::size_t>(x) * 3;
                if (at_char + 2 > row.size()) throw std::invalid_argument("short row " + std::to_string(y));
                SetCell(x, static_cast<int>(y), row.substr(at_char, 2));
            }
        }
    }

    VESK::TilePoint* at(int x, int y) const {
        if (x < 0 || x >= VESK::kBoardColumns || y < 0 || y >= VESK::kBoardRows) return nullptr;
        return cells[x][y].get();
    }
    VESK::TilePoint* at(VESK::TileRange r) const { return at(r.X, r.Y); }

    /// A fresh item lying on the cell (whatever the cell's kind).
    VESK::TileGroundItem* Put(int x, int y, int type, int level = 0) {
        VESK::TileGroundItem* item = make_item_ ? make_item_(type, level) : nullptr;
        if (!item) {
            platform::SceneObject* o = scene.CreateObject(std::to_string(type) + "_" + std::to_string(level));
            item = o->AddComponent<VESK::TileGroundItem>();
            item->Configure({type, level});
        }
        VESK::TilePoint* p = at(x, y);
        item->SetPosition(p->Position);
        p->HoldItem(item);
        return item;
    }

    /// Every ground cell by row from the top and, within a row, from the left: the board's
    /// full-board check order.
    std::vector<VESK::TilePoint*> ReadingOrder() const {
        std::vector<VESK::TilePoint*> out;
        for (int y = 0; y < VESK::kBoardRows; ++y)
            for (int x = 0; x < VESK::kBoardColumns; ++x)
                if (at(x, y)->Type == VESK::TileType::Ground) out.push_back(at(x, y));
        return out;
    }

    /// The items as a picture in the same notation (kinds without items as in the input).
    std::string Picture() const {
        std::ostringstream out;
        for (int y = 0; y < VESK::kBoardRows; ++y) {
            for (int x = 0; x < VESK::kBoardColumns; ++x) out << (x ? " " : "") << Token(at(x, y));
            out << "\n";
        }
        return out.str();
    }

    platform::Scene scene;
    float tile;
    VESK::MergeCodeGrid codes;  // the cells keep their merge codes here
    std::array<std::array<std::unique_ptr<VESK::TilePoint>, VESK::kBoardRows>, VESK::kBoardColumns> cells;

private:
    ItemMaker make_item_;

    void SetCell(int x, int y, const std::string& token) {
        VESK::TilePoint* p = at(x, y);
        if (p->Item && !make_item_) scene.Destroy(&p->ReleaseItem()->object());
        p->ReleaseItem();
        if (token == "..") p->SetType(VESK::TileType::Ground);
        else if (token == "~~") p->SetType(VESK::TileType::Water);
        else if (token == "##") p->SetType(VESK::TileType::Wall);
        else if (token == "TT") p->SetType(VESK::TileType::CastleTower);
        else if (token == "  " || token == "xx") p->SetType(VESK::TileType::None);
        else if (token[0] >= '0' && token[0] <= '4' && token[1] >= '0' && token[1] <= '4') {
            p->SetType(VESK::TileType::Ground);
            Put(x, y, token[0] - '0', token[1] - '0');
        } else {
            throw std::invalid_argument("unknown cell \"" + token + "\"");
        }
    }

    static std::string Token(const VESK::TilePoint* p) {
        if (p->Item) return std::to_string(p->Item->Type()) + std::to_string(p->Item->Level());
        switch (p->Type) {
            case VESK::TileType::Ground: return "..";
            case VESK::TileType::Water: return "~~";
            case VESK::TileType::Wall: return "##";
            case VESK::TileType::CastleTower: return "TT";
            case VESK::TileType::None: return "xx";
        }
        return "??";
    }
};

/// A cell list as a sorted, readable set: "(1,2) (2,2) (3,2)".
inline std::string Cells(const std::vector<VESK::TilePoint*>& cells) {
    std::set<std::pair<int, int>> sorted;
    for (const VESK::TilePoint* p : cells) sorted.insert({p->Range.Y, p->Range.X});
    std::string out;
    for (const auto& [y, x] : sorted) out += (out.empty() ? "" : " ") + VESK::TileRange(x, y).ToString();
    return out;
}

/// A group as "centre: cells".
inline std::string Describe(const VESK::TileMergeGroup& g) {
    return (g.Point ? g.Point->Range.ToString() : std::string("none")) + ": " + Cells(g.merge_lst);
}

}  // namespace nightwall::testing
