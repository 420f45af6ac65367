// Reads the run off the live objects, never through anything the game would not show a player.
#include "run/state_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "board/merge_check_helper.h"
#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_merge_group.h"
#include "board/tile_other_item.h"
#include "board/tile_point.h"
#include "core/player_hp.h"
#include "core/player_step.h"
#include "data/application_model.h"
#include "data/player_data_convert.h"
#include "data/prop_catalog.h"
#include "night/cannon_shooter.h"
#include "night/castle_shooter.h"
#include "night/wave_controller.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "tutorial/tutorial.h"

namespace nightwall {
namespace {

// Turns the live board and the game's counters into text: cells become short tokens, tokens a row,
// and the rows join the run's figures in one JSON object. StateReport asks the game manager for
// each part and writes 0 or null where a step counter, hit points or a board is absent, so a
// report can be made before a board exists. It checks for the tile map before asking for rows,
// because BoardRowText dereferences it at once.
std::string CellToken(const VESK::TilePoint& p) {
    using VESK::TileType;
    switch (p.Type) {
        case TileType::None: return "--";
        case TileType::Water: return "~~";
        case TileType::Wall: return "##";
        case TileType::CastleTower: {
            // The shooter's level wins when the tower has one, the item's own level is the
            // fallback, and a tower cell without an item prints C0.
            int level = 0;
            if (p.OtherItem) {
                const auto* castle = p.OtherItem->object().GetComponent<CastleShooter>();
                level = castle ? castle->Level() : p.OtherItem->Level();
            }
            return "C" + std::to_string(level);
        }
        case TileType::Ground: break;
    }
    if (!p.Item) return "..";
    // Type number, then level, with nothing between: type 2 at level 3 gives "23".
    std::string token = std::to_string(p.Item->Type()) + std::to_string(p.Item->Level());
    // A cannon above level 0 gets one more character for its side: a negative ShootDir gives "<",
    // while zero, a positive value or a missing shooter gives ">".
    if (p.Item->Type() == static_cast<int>(VESK::TileGroundItemType::Cannon) && p.Item->Level() > 0) {
        const auto* cannon = p.Item->object().GetComponent<CannonShooter>();
        token += cannon && cannon->ShootDir() < 0 ? "<" : ">";
    }
    return token;
}

nlohmann::json HintJson(VESK::TileMap* map) {
    const VESK::MergeCheckHelper* hint = map ? map->merge_check_helper() : nullptr;
    // A hint is reported only while the helper plays, stands at check step 2, has waited out its
    // delay and knows both a group and a point; otherwise the result is JSON null.
    if (!hint || !hint->IsPlaying() || hint->check_step() != 2 || hint->wait_spend() < hint->check_delay_need() ||
        !hint->max_merge_group() ||
        !hint->max_merge_point())
        return nullptr;
    const VESK::TilePoint* from = hint->max_merge_point();
    const VESK::TilePoint* centre = hint->max_merge_group()->Point;
    // Column and row of the starting point, then of the group's centre: (2, 3) and (2, 4) give
    // [2,3,2,4].
    return nlohmann::json::array({from->Range.X, from->Range.Y, centre->Range.X, centre->Range.Y});
}

}  // namespace

std::string BoardRowText(HeadlessGame& game, int y) {
    VESK::TileMap* map = game.manager().GetTileMap();
    std::string row;
    for (int x = 0; x < VESK::kBoardColumns; ++x) {
        if (x) row += ' ';
        row += CellToken(*map->GetTilePoint(x, y));
    }
    return row;
}

std::string StateReport(HeadlessGame& game) {
    GameManager& gm = game.manager();
    // The ordered kind keeps keys in the order they are added; the plain one would sort them by
    // name.
    nlohmann::ordered_json j;
    j["state"] = GameStateName(gm.State);
    j["step"] = gm.Step() ? gm.Step()->Current() : 0;
    j["hp"] = gm.HP() ? gm.HP()->Hp() : 0;
    j["hp_back"] = gm.HP() ? gm.HP()->HpBack() : 0;
    j["wave"] = gm.WaveCount();
    // Keeps four decimals: 1.23456 becomes 12345.6, rounds to 12346 and is reported as 1.2346.
    j["time"] = std::round(game.scene().time().time() * 10000.0) / 10000.0;
    if (gm.GetTileMap()) {
        nlohmann::json rows = nlohmann::json::array();
        for (int y = 0; y < VESK::kBoardRows; ++y) rows.push_back(BoardRowText(game, y));
        j["board"] = rows;
    } else {
        j["board"] = nullptr;
    }
    j["hint"] = HintJson(gm.GetTileMap());
    j["coins"] = ApplicationModel::GetCurrentCoin();
    j["props"] = nlohmann::json::array({ApplicationModel::GetPropNumber(PropCatalog::SwapId),
                                        ApplicationModel::GetPropNumber(PropCatalog::BombId)});
    j["best"] = ApplicationModel::GetBest();
    j["level"] = ApplicationModel::GetLevel();
    j["revive_count"] = gm.DataConvert() ? gm.DataConvert()->ReviveCount() : 0;
    const Tutorial* tutorial = Tutorial::Instance();
    j["tutorial_step"] = tutorial && tutorial->IsShowing() ? tutorial->TutorialStep() : -1;
    j["time_scale"] = game.scene().time().timeScale();
    // Outside these two states the keys "dragons" and "projectiles" are left out altogether, so a
    // reader must not expect them.
    const bool night = gm.State == GameState::day_to_night || gm.State == GameState::wave;
    if (const WaveController* waves = gm.GetWaveController(); waves && night) {
        j["dragons"] = waves->EnemyCount();
        j["projectiles"] = waves->ProjectileCount();
    }
    return j.dump();
}

}  // namespace nightwall
