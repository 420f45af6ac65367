// The bot's choices. It judges a swap by the lines the two moved items would stand in, which is
// a player's reading of the board, not the game's merge rule (that stays the board's).
#include "headless/bot.h"

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_other_item.h"
#include "board/tile_point.h"
#include "night/castle_shooter.h"
#include "platform/prefs_store.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "run/player_hp.h"
#include "run/player_step.h"
#include "ui/popup_manager.h"

namespace nightwall {
namespace {

using VESK::TilePoint;
using VESK::TileType;

// Item types as `Type()` gives them and as the hundreds of a merge code: LineWorth splits 402 into
// type 4, level 2.
constexpr int kChest = 4;
constexpr int kTower = 0;

// Directions as the driver names them: left, right, towards row y-1, towards row y+1.
constexpr std::array<platform::Vec2, 4> kDirs = {platform::Vec2{-1, 0}, platform::Vec2{1, 0}, platform::Vec2{0, -1},
                                                 platform::Vec2{0, 1}};

// Gives -1 for a null point, a point that is not ground, or an empty one, so callers can pass a
// lookup's result unchecked and test only for a negative code.
int Code(const TilePoint* p) {
    if (!p || p->Type != TileType::Ground || !p->Item) return -1;
    return p->Item->MergeId();
}

// Prefers the level of the shooter component, then that of the item itself; a point without an
// item counts as 0. `p` must not be null.
int CastleLevel(const TilePoint* p) {
    const auto* castle = p->OtherItem ? p->OtherItem->object().GetComponent<CastleShooter>() : nullptr;
    return castle ? castle->Level() : (p->OtherItem ? p->OtherItem->Level() : 0);
}

// Length of the run of `code` through (x, y) along one axis, the cell itself counted as `code`.
int RunLength(const VESK::TileMap& map, int x, int y, int dx, int dy, int code, const TilePoint* moved_from,
              int moved_code) {
    // The swap is judged without touching the map, so the cell the item left must read as the item
    // that replaces it. Otherwise an item moved from (2, y) to (3, y) would find its old self on
    // the left and count twice.
    auto code_at = [&](int cx, int cy) {
        const TilePoint* p = map.GetTilePoint(cx, cy);
        if (!p) return -1;
        if (p == moved_from) return moved_code;
        return Code(p);
    };
    int n = 1;
    // Cells off the map read as -1, which ends the run at the edge. This needs `code` to be
    // non-negative: with -1 the scan would go on matching beyond the edge. LineWorth turns
    // negative codes away first.
    for (int s = 1; code_at(x + dx * s, y + dy * s) == code; ++s) ++n;
    for (int s = 1; code_at(x - dx * s, y - dy * s) == code; ++s) ++n;
    return n;
}

// The worth of an item of `code` standing at (x, y) after a swap with `from` (which then holds `from_code`).
int LineWorth(const VESK::TileMap& map, int x, int y, int code, const TilePoint* from, int from_code) {
    // Items of level 4 and above earn nothing for lining up, and the negative test also protects
    // the scans in RunLength.
    if (code < 0 || code % 100 >= 4) return 0;
    const int h = RunLength(map, x, y, 1, 0, code, from, from_code);
    const int v = RunLength(map, x, y, 0, 1, code, from, from_code);
    int cells = (h >= 3 ? h : 0) + (v >= 3 ? v : 0);
    // The cell where both lines cross is in each run, so it is taken off once: 3 across and 3 down
    // make 5 cells.
    if (h >= 3 && v >= 3) --cells;
    if (cells == 0) return 0;
    // A level weighs as much as five cells. Three level 0 chests score 100 + 60 + 30 = 190, while
    // three level 1 items of type 0 score 200 + 60 = 260.
    const int level = code % 100, type = code / 100;
    // Higher levels first (they make the night's defence), bigger groups next; chests pay moves.
    return 100 * (level + 1) + 20 * cells + (type == kChest ? 30 : 0) + (type == 3 ? -10 : 0);
}

}  // namespace

// One touch on the board: the cell it starts from and, for a swipe, the step towards the target
// cell. A tap leaves `dir` unused.
struct Bot::Move {
    enum class Kind { Tap, Swipe } kind = Kind::Swipe;
    int x = 0, y = 0;
    platform::Vec2 dir{};
};

// Takes the first chest above level 0 in the map's list order, without ranking them. The Find
// methods fill `move` only when they have a candidate.
bool Bot::FindChest(Move& move) const {
    for (const TilePoint* p : game_.manager().GetTileMap()->GetGroundPointLst()) {
        if (p->Item && p->Item->Type() == kChest && p->Item->Level() > 0 && p->Range.X >= 1 && p->Range.Y >= 1) {
            move = {Move::Kind::Tap, p->Range.X, p->Range.Y, {}};
            return true;
        }
    }
    return false;
}

bool Bot::FindCastleUpgrade(Move& move) const {
    const VESK::TileMap& map = *game_.manager().GetTileMap();
    for (const TilePoint* seat : map.GetCastleShootPointLst()) {
        // Works from the seat outwards, so the swipe is the seat's position minus the tower's: a
        // tower at (5, 4) beside a seat at (5, 3) is swiped by (0, -1).
        for (int d = 0; d < 4; ++d) {
            const TilePoint* p = seat->RangePoints[d];
            // The tower must be strictly higher than what the seat holds, so an equal one is not
            // spent. An empty seat counts as level 0 and therefore needs at least level 1.
            if (!p || !p->Item || p->Item->Type() != kTower || p->Item->Level() <= CastleLevel(seat)) continue;
            move = {Move::Kind::Swipe, p->Range.X, p->Range.Y, {float(seat->Range.X - p->Range.X), float(seat->Range.Y - p->Range.Y)}};
            return true;
        }
    }
    return false;
}

bool Bot::FindRepair(Move& move) const {
    const GameManager& gm = game_.manager();
    if (!gm.HP() || gm.HP()->Hp() >= gm.HP()->HpBack()) return false;  // only a hurt castle
    const VESK::TileMap& map = *gm.GetTileMap();
    for (const TilePoint* p : map.GetGroundPointLst()) {
        // Only level 0 towers are spent on repairs; higher ones are left for merges and castle
        // upgrades.
        if (!p->Item || p->Item->Type() != kTower || p->Item->Level() != 0) continue;
        for (int d = 0; d < 4; ++d) {
            const TilePoint* n = p->RangePoints[d];
            if (n && (n->Type == TileType::Wall || n->Type == TileType::CastleTower)) {
                move = {Move::Kind::Swipe, p->Range.X, p->Range.Y, {float(n->Range.X - p->Range.X), float(n->Range.Y - p->Range.Y)}};
                return true;
            }
        }
    }
    return false;
}

bool Bot::FindBestSwap(Move& move) const {
    const VESK::TileMap& map = *game_.manager().GetTileMap();
    // Starting from 0 with a strict comparison means a swap that lines nothing up is never chosen,
    // and the first of equal swaps wins.
    int best = 0;
    for (const TilePoint* p : map.GetGroundPointLst()) {
        if (!p->Range.X || !p->Range.Y) continue;  // the finger cannot pick these up
        const int a = Code(p);
        for (const auto& dir : kDirs) {
            const TilePoint* n = map.GetTilePoint(p->Range.X + int(dir.x), p->Range.Y + int(dir.y));
            const int b = Code(n);
            // `n` may be null at the map's edge. Its code is then -1, so this test also guards the
            // uses of `n` below. Swapping equal codes would change nothing.
            if (a < 0 || b < 0 || a == b) continue;
            // Both items move, so both ends are scored: `a` standing at `n` with `b` left behind,
            // and `b` standing at `p` with `a` gone over. A swap that makes two lines gets the
            // sum.
            const int worth = LineWorth(map, n->Range.X, n->Range.Y, a, p, b) + LineWorth(map, p->Range.X, p->Range.Y, b, n, a);
            if (worth > best) {
                best = worth;
                move = {Move::Kind::Swipe, p->Range.X, p->Range.Y, dir};
            }
        }
    }
    return best > 0;
}

// The last resort in PlayOneTouch: with no better touch, a level 0 item next to water is swiped
// into it.
bool Bot::FindThrow(Move& move) const {
    const VESK::TileMap& map = *game_.manager().GetTileMap();
    for (const TilePoint* p : map.GetGroundPointLst()) {
        if (!p->Item || p->Item->Level() != 0 || !p->Range.X || !p->Range.Y) continue;
        for (const auto& dir : kDirs) {
            const TilePoint* n = map.GetTilePoint(p->Range.X + int(dir.x), p->Range.Y + int(dir.y));
            if (n && n->Type == TileType::Water) {
                move = {Move::Kind::Swipe, p->Range.X, p->Range.Y, dir};
                return true;
            }
        }
    }
    return false;
}

void Bot::Perform(const Move& move) {
    if (move.kind == Move::Kind::Tap) {
        game_.Tap(move.x, move.y);
    } else {
        game_.Swipe(move.x, move.y, move.dir, 1.0f);
    }
    game_.Settle();
}

bool Bot::PlayOneTouch() {
    GameManager& gm = game_.manager();
    const int steps_before = gm.Step() ? gm.Step()->Current() : 0;
    Move move;
    // The order is the bot's priority, since `||` stops at the first finder that succeeds and
    // `move` then holds its choice.
    if (FindChest(move) || FindCastleUpgrade(move) || FindRepair(move) || FindBestSwap(move) || FindThrow(move)) {
        Perform(move);
        const int steps_after = gm.Step() ? gm.Step()->Current() : 0;
        // Counts a move only if the step counter fell or the game left user input. The return
        // value is true for any touch made, counted or not.
        if (steps_after < steps_before || gm.State != GameState::user_input) ++moves_;
        return true;
    }
    return false;
}

// Declines the revive and leaves the game-over popup; true when the run is over.
bool Bot::HandlePopups() {
    if (const auto* revive = PopupManager::Find("RevivePopup")) {
        // The action is copied out before the popup closes, so calling it does not depend on the
        // popup's record. The cast needs exactly this function type and throws on another.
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
    // The cap is measured from this run's first frame, as the scene's clock carries on between
    // runs. A run that reaches it is reported with `ended` false.
    while (game_.scene().time().frameCount() - start_frame_ < kFrameCap) {
        PopupManager::ClosePop("StartGameTipsPopup");
        if (HandlePopups()) {
            result.ended = true;
            break;
        }
        if (gm.State == GameState::user_input) {
            // The first three misses of a run only retry; from the fourth on, each miss lets 60
            // frames pass. That also moves the clock towards the cap, which a board without a
            // touch would otherwise never reach.
            if (!PlayOneTouch() && ++idle_touches > 3) game_.Frames(60);
        } else {
            game_.Settle();
            // If Settle returns in a state that is still not settled, one more frame keeps the
            // loop moving.
            if (!HeadlessGame::IsSettled(gm.State)) game_.Frame();
        }
    }
    // One less than the wave count: 5 gives 4 nights, and the clamp keeps a count of 0 from giving
    // -1.
    result.nights = std::max(0, gm.WaveCount() - 1);
    result.moves = moves_;
    // Read before the cleanup below, whose frame is not part of the run.
    result.frames = game_.scene().time().frameCount() - start_frame_;
    PopupManager::Reset();
    gm.GameInit();  // the game-over popup's back button
    game_.Frame();
    return result;
}

int RunBot(platform::PrefsStore& store, int runs, std::ostream& out) {
    // The bot plays ordinary runs: no scripted first run, and no lesson stopping the game.
    for (const char* lesson : {"VESK_Pref_Tutorial_First", "VESK_Pref_Tutorial_Wall", "VESK_Pref_Tutorial_Tower",
                               "VESK_Pref_Tutorial_First_Night", "VESK_Pref_Tutorial_First_Day"})
        store.SetInt(lesson, 1);
    // Made after the lessons are marked in the store, and shared by all runs, so PlayRun has to
    // leave it ready for the next start.
    HeadlessGame game(store, GameContent::DefaultAssetsDir());
    game.Boot();
    Bot bot(game);
    std::vector<int> nights;
    for (int i = 0; i < runs; ++i) {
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
    // With no runs there is no front or back to read, so the summary holds only the run count.
    if (!sorted.empty()) {
        summary["min"] = sorted.front();
        // For an even count this is the upper of the two middle values: 3, 5, 8, 9 gives 8.
        summary["median"] = sorted[sorted.size() / 2];
        summary["max"] = sorted.back();
        summary["past_night_10"] = std::count_if(sorted.begin(), sorted.end(), [](int n) { return n >= 10; });
    }
    out << summary.dump() << '\n';
    return 0;
}

}  // namespace nightwall
