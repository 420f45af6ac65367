// Test helper for the live board: a resumed run on the shipped map whose 6 x 6 ground (columns 1-6,
// rows 1-6) is laid out from a picture, played through the real game with a finger that can be
// put down, moved and lifted frame by frame. A case then reads as the board and the gesture it is
// about.
//
//   BoardRun run({"00 10 20 30 40 00",   // rows 1..6, columns 1..6: "<type><level>"
//                 ...});                 // a trailing '<' or '>' gives a cannon its facing
//   run.Press(3, 4);  run.MoveBy({0.6f, 0});  run.Release();
//
// Without a picture the ground holds the pattern type = (x + 2y) % 5, level 0, which has no two
// equal neighbours anywhere, so nothing merges unless a case makes it.
#pragma once

#include <string>
#include <vector>

#include "../support/game_harness.h"
#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_point.h"
#include "core/player_hp.h"
#include "core/player_step.h"
#include "data/player_data.h"

namespace nightwall::testing {

struct BoardPut {
    int x;
    int y;
    const char* token;
};

struct BoardRunSetup {
    std::vector<std::string> rows;
    /// Single cells laid over the picture (or the pattern).
    std::vector<BoardPut> put;
    int step = 5;
    int hp = 5;
    int hp_back = 5;
    int castle_left = 0;   // the seat at (1,0)
    int castle_right = 0;  // the seat at (6,0)
};

class BoardRun {
public:
    static constexpr int kFirst = 1;  // ground columns and rows 1..6
    static constexpr int kLast = 6;

    explicit BoardRun(const BoardRunSetup& setup = {}, std::uint64_t seed = 1) : harness(seed) {
        harness.SaveRun(Record(setup));
        harness.StartRun();
    }
    explicit BoardRun(const std::vector<std::string>& rows) : BoardRun(WithRows(rows)) {}

    static BoardRunSetup WithRows(const std::vector<std::string>& rows) {
        BoardRunSetup setup;
        setup.rows = rows;
        return setup;
    }

    static int PatternType(int x, int y) { return (x + 2 * y) % 5; }

    static PlayerData Record(const BoardRunSetup& setup) {
        PlayerData d;
        d.step = setup.step;
        d.hp = setup.hp;
        d.hp_back = setup.hp_back;
        d.wave_count = 1;
        d.map_data_id = 1;
        d.init_seed = 7;
        d.next_dragon_mother_line = 1;
        d.ground_item_datas.emplace();
        for (int x = kFirst; x <= kLast; ++x)
            for (int y = kFirst; y <= kLast; ++y) d.ground_item_datas->push_back(Item(setup, x, y));
        d.castle_shooter_datas = std::vector<CastleShooterData>{{1000, {}, setup.castle_left, 0},
                                                                {6000, {}, setup.castle_right, 1}};
        d.hit_hole_lst.emplace();
        for (int x = kFirst; x <= kLast; ++x) d.hit_hole_lst->push_back({x, 0});
        return d;
    }

    static GroundItemData Item(const BoardRunSetup& setup, int x, int y) {
        GroundItemData g{x * 1000 + y, PatternType(x, y), 0, 0};
        std::string token = setup.rows.empty() ? "" : Token(setup.rows.at(y - kFirst), x - kFirst);
        for (const BoardPut& p : setup.put)
            if (p.x == x && p.y == y) token = p.token;
        if (token.empty()) return g;
        g.Type = token[0] - '0';
        g.Level = token[1] - '0';
        if (token.size() > 2) g.Status = token[2] == '<' ? -1 : 1;
        return g;
    }

    static std::string Token(const std::string& row, int index) {
        std::size_t pos = 0;
        for (int i = 0; i < index; ++i) pos = row.find(' ', pos) + 1;
        return row.substr(pos, row.find(' ', pos) - pos);
    }

    // --- the finger, in board-cell coordinates ((3, 4) is the centre of cell (3,4)) ----------
    void Press(float x, float y) {
        finger_ = {x, y};
        harness.game().PointerDown(finger_);
        harness.game().Frame();
    }
    /// Moves the finger by `delta` cells (+y is down the board) and runs one frame.
    void MoveBy(platform::Vec2 delta) {
        finger_ = finger_ + delta;
        harness.game().PointerMove(finger_);
        harness.game().Frame();
    }
    void Hold(int frames) { harness.game().Frames(frames); }
    void Release() {
        harness.game().PointerUp();
        harness.game().Frame();
    }
    /// Press on the cell's centre, move `delta` over `frames` frames, hold until selected, release.
    void Drag(int x, int y, platform::Vec2 delta, int frames = 4) {
        Press(static_cast<float>(x), static_cast<float>(y));
        for (int i = 0; i < frames; ++i) MoveBy(delta * (1.0f / static_cast<float>(frames)));
        Release();
    }
    void Frame(int n = 1) { harness.game().Frames(n); }
    void Settle() { harness.game().Settle(); }

    // --- reading the run --------------------------------------------------------------------
    VESK::TileMap& board() { return harness.board(); }
    VESK::TilePoint* Cell(int x, int y) { return board().GetTilePoint(x, y); }
    VESK::TileGroundItem* ItemAt(int x, int y) { return Cell(x, y)->Item; }
    GameState state() { return harness.state(); }
    int Step() { return harness.manager().Step()->Current(); }
    int Hp() { return harness.manager().HP()->Hp(); }
    std::string Row(int y) { return harness.Row(y); }
    /// Every ground cell holds an item standing on its cell.
    bool GroundFull() {
        for (int x = kFirst; x <= kLast; ++x)
            for (int y = kFirst; y <= kLast; ++y) {
                const VESK::TilePoint* p = Cell(x, y);
                if (!p->Item || p->Item->Position() != p->Position) return false;
            }
        return true;
    }

    GameHarness harness;

private:
    platform::Vec2 finger_{};
};

}  // namespace nightwall::testing
