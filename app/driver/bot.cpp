// The bot's choices. It judges a swap on a copy of the board's merge codes, by the lines the two
// moved items would stand in: a player's reading of the board, not the game's merge rule (that
// stays the board's). It reads the game to choose and acts only through the pointer.
#include "driver/bot.h"

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_other_item.h"
#include "board/tile_point.h"
#include "core/player_hp.h"
#include "core/player_step.h"
#include "night/castle_shooter.h"
#include "platform/prefs_store.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "ui/popup_manager.h"

namespace nightwall {
namespace {

using VESK::TilePoint;
using VESK::TileType;

constexpr int kTower = 0;
constexpr int kWall = 3;
constexpr int kChest = 4;
constexpr int kMaxMergeLevel = 3;  // level-4 items do not merge any more

// Directions as the driver names them: left, right, towards row y-1, towards row y+1.
constexpr std::array<platform::Vec2, 4> kDirs = {platform::Vec2{-1, 0}, platform::Vec2{1, 0}, platform::Vec2{0, -1},
                                                 platform::Vec2{0, 1}};

int Code(const TilePoint* p) {
    if (!p || p->Type != TileType::Ground || !p->Item) return -1;
    return p->Item->MergeId();
}

int CastleLevel(const TilePoint* p) {
    const auto* castle = p->OtherItem ? p->OtherItem->object().GetComponent<CastleShooter>() : nullptr;
    return castle ? castle->Level() : (p->OtherItem ? p->OtherItem->Level() : 0);
}

bool Pickable(const TilePoint* p) { return p && p->Range.X >= 1 && p->Range.Y >= 1; }

platform::Vec2 DirTo(const TilePoint* from, const TilePoint* to) {
    return {float(to->Range.X - from->Range.X), float(to->Range.Y - from->Range.Y)};
}

// The board's merge codes (-1 for no item), which the bot swaps in its head to judge a move.
class CodeGrid {
public:
    explicit CodeGrid(const VESK::TileMap& map) {
        for (int x = 0; x < VESK::kBoardColumns; ++x)
            for (int y = 0; y < VESK::kBoardRows; ++y) codes_[x][y] = Code(map.GetTilePoint(x, y));
    }
    int At(int x, int y) const {
        return (x < 0 || y < 0 || x >= VESK::kBoardColumns || y >= VESK::kBoardRows) ? -1 : codes_[x][y];
    }
    void Swap(int x1, int y1, int x2, int y2) { std::swap(codes_[x1][y1], codes_[x2][y2]); }

    // The worth of the item standing at (x, y): nothing unless it completes a line of three.
    int LineWorth(int x, int y) const {
        const int code = At(x, y);
        if (code < 0 || code % 100 > kMaxMergeLevel) return 0;
        const int h = Run(x, y, 1, 0, code), v = Run(x, y, 0, 1, code);
        int cells = (h >= 3 ? h : 0) + (v >= 3 ? v : 0);
        if (h >= 3 && v >= 3) --cells;
        if (cells == 0) return 0;
        const int level = code % 100, type = code / 100;
        // Higher levels first (they make the night's defence), bigger groups next (four or more
        // pay moves); chests pay moves when opened.
        return 100 * (level + 1) + 40 * (cells - 3) + 20 + (type == kChest ? 30 : 0) + (type == kWall ? -10 : 0);
    }
    // The worth of swapping (x1, y1) with (x2, y2), or -1 when the game would refuse the swap.
    int SwapWorth(int x1, int y1, int x2, int y2) {
        const int a = At(x1, y1), b = At(x2, y2);
        if (a < 0 || b < 0 || a == b) return -1;
        Swap(x1, y1, x2, y2);
        const int worth = LineWorth(x1, y1) + LineWorth(x2, y2);
        Swap(x1, y1, x2, y2);
        return worth;
    }
    // The best swap's worth.
    int BestWorth() {
        int best = 0;
        for (int x = 1; x < VESK::kBoardColumns; ++x)
            for (int y = 1; y < VESK::kBoardRows; ++y)
                for (int d = 1; d < 4; d += 2) {  // right and down: every pair once
                    const int nx = x + int(kDirs[d].x), ny = y + int(kDirs[d].y);
                    best = std::max(best, SwapWorth(x, y, nx, ny));
                }
        return best;
    }

private:
    int Run(int x, int y, int dx, int dy, int code) const {
        int n = 1;
        for (int s = 1; At(x + dx * s, y + dy * s) == code; ++s) ++n;
        for (int s = 1; At(x - dx * s, y - dy * s) == code; ++s) ++n;
        return n;
    }
    std::array<std::array<int, VESK::kBoardRows>, VESK::kBoardColumns> codes_{};
};

bool NextToCastle(const TilePoint* p) {
    return std::any_of(p->RangePoints.begin(), p->RangePoints.end(), [](const TilePoint* n) {
        return n && (n->Type == TileType::Wall || n->Type == TileType::CastleTower);
    });
}

bool IsRepairStone(const TilePoint* p) { return p->Item && p->Item->Type() == kTower && p->Item->Level() == 0; }

}  // namespace

struct Bot::Move {
    enum class Kind { Tap, Swipe } kind = Kind::Swipe;
    int x = 0, y = 0;
    platform::Vec2 dir{};
};

// Chests of level 2 and up pay well at once; a level-1 chest is kept to merge with two more,
// unless the day's last move is near (it pays two moves and the day goes on).
bool Bot::FindChest(Move& move) const {
    const GameManager& gm = game_.manager();
    const int steps = gm.Step() ? gm.Step()->Current() : 0;
    for (const TilePoint* p : gm.GetTileMap()->GetGroundPointLst()) {
        if (!p->Item || p->Item->Type() != kChest || p->Item->Level() == 0 || !Pickable(p)) continue;
        if (p->Item->Level() >= 2 || steps <= 1) {
            move = {Move::Kind::Tap, p->Range.X, p->Range.Y, {}};
            return true;
        }
    }
    return false;
}

bool Bot::FindCastleUpgrade(Move& move) const {
    const VESK::TileMap& map = *game_.manager().GetTileMap();
    for (const TilePoint* seat : map.GetCastleShootPointLst()) {
        for (const TilePoint* p : seat->RangePoints) {
            if (!p || !p->Item || p->Item->Type() != kTower || p->Item->Level() <= CastleLevel(seat)) continue;
            move = {Move::Kind::Swipe, p->Range.X, p->Range.Y, DirTo(p, seat)};
            return true;
        }
    }
    return false;
}

// `below` is the health under which a repair is worth a move.
bool Bot::FindRepair(Move& move, int below) const {
    const GameManager& gm = game_.manager();
    if (!gm.HP() || gm.HP()->Hp() >= std::min(below, PlayerHp::MaxHp)) return false;
    for (const TilePoint* p : gm.GetTileMap()->GetGroundPointLst()) {
        if (!IsRepairStone(p) || !Pickable(p)) continue;
        for (const TilePoint* n : p->RangePoints) {
            if (n && (n->Type == TileType::Wall || n->Type == TileType::CastleTower)) {
                move = {Move::Kind::Swipe, p->Range.X, p->Range.Y, DirTo(p, n)};
                return true;
            }
        }
    }
    return false;
}

bool Bot::FindBestSwap(Move& move) const {
    const VESK::TileMap& map = *game_.manager().GetTileMap();
    CodeGrid grid(map);
    int best = 0;
    for (const TilePoint* p : map.GetGroundPointLst()) {
        if (!Pickable(p)) continue;
        for (const auto& dir : kDirs) {
            const int worth = grid.SwapWorth(p->Range.X, p->Range.Y, p->Range.X + int(dir.x), p->Range.Y + int(dir.y));
            if (worth > best) {
                best = worth;
                move = {Move::Kind::Swipe, p->Range.X, p->Range.Y, dir};
            }
        }
    }
    return best > 0;
}

// No swap merges now: the swap after which the best swap is worth most (two moves for a merge,
// where a throw only hopes for a good refill).
bool Bot::FindSetupSwap(Move& move) const {
    const VESK::TileMap& map = *game_.manager().GetTileMap();
    CodeGrid grid(map);
    int best = 0;
    for (const TilePoint* p : map.GetGroundPointLst()) {
        if (!Pickable(p)) continue;
        for (int d = 1; d < 4; d += 2) {
            const int x = p->Range.X, y = p->Range.Y, nx = x + int(kDirs[d].x), ny = y + int(kDirs[d].y);
            if (grid.SwapWorth(x, y, nx, ny) < 0) continue;
            grid.Swap(x, y, nx, ny);
            const int worth = grid.BestWorth();
            grid.Swap(x, y, nx, ny);
            if (worth > best) {
                best = worth;
                move = {Move::Kind::Swipe, x, y, kDirs[d]};
            }
        }
    }
    return best > 0;
}

// A level-0 item into the water; repair stones next to the castle are kept for mending.
bool Bot::FindThrow(Move& move) const {
    const VESK::TileMap& map = *game_.manager().GetTileMap();
    bool found = false;
    for (const TilePoint* p : map.GetGroundPointLst()) {
        if (!p->Item || p->Item->Level() != 0 || !Pickable(p)) continue;
        for (const TilePoint* n : p->RangePoints) {
            if (!n || n->Type != TileType::Water) continue;
            move = {Move::Kind::Swipe, p->Range.X, p->Range.Y, DirTo(p, n)};
            if (!(IsRepairStone(p) && NextToCastle(p))) return true;
            found = true;
        }
    }
    return found;
}

void Bot::Perform(const Move& move) {
    if (move.kind == Move::Kind::Tap) {
        game_.Tap(move.x, move.y);
    } else {
        game_.Swipe(move.x, move.y, move.dir, 1.0f);
    }
    game_.Settle();
}

// In order: moves from chests, a stronger castle tower, a mend when the castle was hit, the best
// merge, a mend towards full health, a swap that sets up a merge, and last a throw.
bool Bot::PlayOneTouch() {
    GameManager& gm = game_.manager();
    const int steps_before = gm.Step() ? gm.Step()->Current() : 0;
    const int hp_back = gm.HP() ? gm.HP()->HpBack() : 0;
    Move move;
    if (FindChest(move) || FindCastleUpgrade(move) || FindRepair(move, hp_back) || FindBestSwap(move) ||
        FindRepair(move, PlayerHp::MaxHp) || FindSetupSwap(move) || FindThrow(move)) {
        Perform(move);
        const int steps_after = gm.Step() ? gm.Step()->Current() : 0;
        if (steps_after < steps_before || gm.State != GameState::user_input) ++moves_;
        return true;
    }
    return false;
}

// Declines the revive and leaves the game-over popup; true when the run is over.
bool Bot::HandlePopups() {
    if (const auto* revive = PopupManager::Find("RevivePopup")) {
        auto action = std::any_cast<std::function<void()>>(revive->parameters.at("end_action"));
        PopupManager::ClosePop("RevivePopup");
        action();
        game_.Frame();
    }
    return PopupManager::Find("GameFinishPopup") != nullptr;
}

BotRunResult Bot::PlayRun() {
    GameManager& gm = game_.manager();
    PopupManager::Reset();
    start_frame_ = game_.scene().time().frameCount();
    moves_ = 0;
    gm.GameStart();
    game_.Frame();
    BotRunResult result;
    int idle_touches = 0;
    while (game_.scene().time().frameCount() - start_frame_ < kFrameCap) {
        PopupManager::ClosePop("StartGameTipsPopup");
        if (HandlePopups()) {
            result.ended = true;
            break;
        }
        if (gm.State == GameState::user_input) {
            if (!PlayOneTouch() && ++idle_touches > 3) game_.Frames(60);
        } else {
            game_.Settle();
            if (!HeadlessGame::IsSettled(gm.State)) game_.Frame();
        }
    }
    result.nights = std::max(0, gm.WaveCount() - 1);
    result.moves = moves_;
    result.frames = game_.scene().time().frameCount() - start_frame_;
    PopupManager::Reset();
    gm.GameInit();  // the game-over popup's back button
    game_.Frame();
    return result;
}

int RunBot(platform::PrefsStore& store, int runs, std::ostream& out, const std::function<void(HeadlessGame&)>& setup,
           const std::function<bool()>& stop) {
    // The bot plays ordinary runs: no scripted first run, and no lesson stopping the game.
    for (const char* lesson : {"VESK_Pref_Tutorial_First", "VESK_Pref_Tutorial_Wall", "VESK_Pref_Tutorial_Tower",
                               "VESK_Pref_Tutorial_First_Night", "VESK_Pref_Tutorial_First_Day"})
        store.SetInt(lesson, 1);
    HeadlessGame game(store, GameContent::DefaultAssetsDir());
    if (setup) setup(game);
    game.Boot();
    Bot bot(game);
    std::vector<int> nights;
    for (int i = 0; i < runs && !(stop && stop()); ++i) {
        const BotRunResult r = bot.PlayRun();
        nights.push_back(r.nights);
        out << nlohmann::ordered_json{{"run", i + 1}, {"nights", r.nights}, {"moves", r.moves}, {"frames", r.frames},
                                      {"ended", r.ended}}
                   .dump()
            << '\n';
    }
    std::vector<int> sorted = nights;
    std::sort(sorted.begin(), sorted.end());
    nlohmann::ordered_json summary{{"runs", runs}};
    if (!sorted.empty()) {
        summary["min"] = sorted.front();
        summary["median"] = sorted[sorted.size() / 2];
        summary["max"] = sorted.back();
        summary["past_night_10"] = std::count_if(sorted.begin(), sorted.end(), [](int n) { return n >= 10; });
    }
    out << summary.dump() << '\n';
    return 0;
}

}  // namespace nightwall
