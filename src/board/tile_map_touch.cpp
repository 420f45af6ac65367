// The board's touch: picking an item up, the drag, and what a release means (a swap, a throw into
// the water, a castle repair or upgrade, a tap on a chest or a cannon, or nothing); the slides that
// settle it, the tap actions, and the board's side of the props and the tutorial's scripted moves.
#include <cmath>
#include <string>

#include "board/i_board_cannon.h"
#include "board/i_board_castle_tower.h"
#include "board/i_board_driver.h"
#include "board/item_animator.h"
#include "board/merge_check_helper.h"
#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_merger.h"
#include "board/tile_other_item.h"
#include "board/tile_position_calculator.h"
#include "core/game_sorting_layer.h"
#include "data/application_model.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "services/audio_player.h"

namespace nightwall::VESK {

using platform::Log;
using platform::Vec2;

namespace {
IBoardDriver* gm() { return IBoardDriver::Get(); }

// A plain function rather than a closure, so openChest can pass its address to the tapper as the
// action that ends a chest. With no driver nothing is returned.
void returnToPool(TileGroundItem* item) {
    if (IBoardDriver* g = gm()) g->ReturnTileGroundItem(item);
}

int showOrder(const TilePoint* p) { return p->Order + GameSortingLayer::TileShowOrder; }
}  // namespace

// --- the player-input frame --------------------------------------------------------------------

void TileMap::CheckInput() {
    const platform::Input& input = scene().input();
    // Only the press is refused over the user interface: a drag begun on the board goes on, and
    // its release counts, wherever the pointer ends up.
    if (input.GetPointerDown() && !input.IsPointerOverUi())
        checkHitCast(scene().camera().ScreenToWorld(input.pointerPosition()));
    if (input.GetPointer() && hitter_) checkMouseUpdate(input.pointerPosition());
    if (input.GetPointerUp()) {
        // A release frame neither pauses nor starts the hint; the next input frame with nothing
        // held starts it.
        if (hitter_) checkHitEnd();
    } else if (hitter_) {
        pauseMergeCheck();
    } else {
        startMergeCheck();
    }
    merge_check_helper_->CheckUpdate(dt());
}

// Drops any earlier hold, then picks up the item under the pointer if the press is near enough to
// the cell's centre. With 1-unit tiles and a centre at (2, 3), a press at (2.4, 3.4) holds the
// item and one at (2.5, 3) does not, which leaves a dead strip of about 0.1 tile between
// neighbours.
void TileMap::checkHitCast(Vec2 world_position) {
    hitter_.reset();
    const float t = TileSize();
    const TileRange range = TilePositionCalculator::ConverPositionToRange(world_position, t);
    TilePoint* point = TilePositionCalculator::IsPointRange(range) ? GetTilePoint(range) : nullptr;
    if (point && point->HasItem()) {
        const Vec2 off = world_position - point->Position;
        if (std::fabs(off.x) < HitCenterRange * t && std::fabs(off.y) < HitCenterRange * t) {
            hitter_.emplace(point, world_position, t, tile_select_);
            point->Item->SetUp(GameSortingLayer::TileHoldOrder);
        }
    }
    // Cleared even when the press holds nothing, so a follow-up left by an earlier touch cannot
    // run after the slides of this one.
    swap_end_action_ = nullptr;
}

void TileMap::checkMouseUpdate(Vec2 screen_position) {
    if (!hitter_) return;
    // The hitter gets the board's request and return functions, so during the drag it can take
    // slides out of the board and hand them back without knowing the board.
    hitter_->Update(scene().camera().ScreenToWorld(screen_position), dt(), request_swapper_, return_swapper_);
}

void TileMap::checkHitEnd() {
    if (!hitter_) return;
    TileHitter& h = *hitter_;
    // The item is put down while it still belongs to h.Point; the release below may move it to
    // another cell or return it to its pool.
    if (TileGroundItem* item = h.Item()) item->SetDown(showOrder(h.Point));
    h.HideSelect();
    if (!h.IsSelect) {
        // An item that was not moved at all needs no slide, so the board simply stays in input.
        if (h.SwapRate > 0.0f) backReturn(h);
    } else {
        releaseSelected(h);
        // Each touch of a selected item starts a new merge count, even one that only slides the
        // item back.
        merge_times_single_loop = 0;
    }
    // Emptied last because h refers into it and the release methods above still use it.
    hitter_.reset();
}

void TileMap::releaseSelected(TileHitter& h) {
    // The limit is strict: a drag of exactly 0.5 goes to releaseTap, like any shorter one.
    if (h.SwapRate > SwapMinRate)
        releaseSwap(h);
    else
        releaseTap(h);
}

// Picks the first meaning that fits the drag. Each accepted move changes the cells, names what
// follows the slides and then enters the slide phase; a refused one slides back and costs no step.
void TileMap::releaseSwap(TileHitter& h) {
    IBoardDriver* g = gm();
    if (h.IsSwapedSameItem()) {
        backReturn(h);
        AudioPlayer::PlayWarning();
    } else if (h.IsSwapedItem()) {
        // The items change cells before the merge check, which must see them in their new places;
        // what the player sees catches up through the slides.
        SwapPoints(h.Point, h.SwapPoint);
        h.SwapReturn(request_swapper_, return_swapper_);
        swapToMergeAction(h.Point, h.SwapPoint);
        // Water asks for a longer drag than a swap: a level-0 item released at 0.7 is not thrown,
        // at 0.9 it is.
        afterUse();
    } else if (h.IsSwapedWatter() && h.IsOwnerLevel0() && h.SwapRate > WaterThrowRate) {
        swapPointToWater(h.Point);
        swapToDropAction(h.Point);
        // At full health this branch is closed, so a wall item is not spent on a repair that has
        // nothing to mend.
        afterUse();
    } else if (g && !g->IsFullHp() && (h.IsSwapedWall() || h.IsSwapedCastleTower()) && h.IsOwnerWall()) {
        swapPointToWall(h.Point);
        swapToDropAction(h.Point);
        // Only a strictly higher item upgrades: a level 2 item raises a level 1 tower but slides
        // back from a level 2 or 3 one.
        afterUse();
    } else if (h.IsSwapedCastleTower() && h.IsOwnerTower() && castleTowerBelow(h.SwapPoint, h.Item()->Level())) {
        swapPointToCastleTower(h.Point, h.SwapPoint);
        swapToDropAction(h.Point);
        afterUse();
    } else {
        backReturn(h);
    }
}

// A tap is short, never dragged half a tile and ends near the cell. A turned cannon also slides
// the last bit of the tap's wobble home, so it does not stay off its cell.
void TileMap::releaseTap(TileHitter& h) {
    // MaxSwapRate remembers the farthest point of the drag: an item pulled out to 0.6 and brought
    // back to 0.1 is therefore no tap and slides home.
    const bool tap = h.SwapRate < TileHitter::TapMaxSwapRate && h.MaxSwapRate < SwapMinRate &&
                     h.Spend < TileHitter::TapMaxTime;
    if (tap && h.IsOwnerChest()) {
        // Opening the chest must come before tapToDropAction, because a refill starts only for a
        // cell that is already empty. Neither a chest tap nor a cannon tap calls UseStep.
        tapChestOpen(h.Point);
        h.ReturnSwapper(return_swapper_);
        tapToDropAction(h.Point);
        changeToTapAction();
        resetMergeCheck();
    } else if (tap && h.IsOwnerCannon()) {
        tapCannonReverse(h.Point);
        h.ReturnPoint(request_swapper_, return_swapper_);
        h.ReturnSwapper(return_swapper_);
        tapToSwapAction(h.Point);
        changeToTapAction();
        resetMergeCheck();
    } else {
        backReturn(h);
    }
}

void TileMap::backReturn(TileHitter& h) {
    h.BackReturn(request_swapper_, return_swapper_);
    swap_end_action_ = &TileMap::changeToBackUserInput;
    changeToSwapMove();
}

// Called last in a successful release, when the follow-up is already named. The hint starts over
// because the board it was looking at has changed.
void TileMap::afterUse() {
    changeToSwapMove();
    resetMergeCheck();
}

// Takes the level from the castle shooter when the seat has one, else from the cell's own item,
// the same two places swapPointToCastleTower writes to. A tower cell without an item is refused.
bool TileMap::castleTowerBelow(const TilePoint* castle_tower_point, int level) const {
    if (!castle_tower_point || !castle_tower_point->OtherItem) return false;
    const TileOtherItem* other = castle_tower_point->OtherItem;
    const auto* shooter = other->object().GetComponent<IBoardCastleTower>();
    return (shooter ? shooter->Level() : other->Level()) < level;
}

// --- slides ------------------------------------------------------------------------------------

TileSwapper TileMap::RequestSwapper(TilePoint* point, Vec2 dir) {
    // A cell already sliding goes on from where it is instead of starting a second slide. The
    // slide leaves the table here, so the caller has to give it back through ReturnSwapper for the
    // board to run it again.
    if (std::optional<TileSwapper> running = back_swap_data_.PopValue(point)) return *running;
    return TileSwapper(point, dir, TileSize());
}

void TileMap::ReturnSwapper(const TileSwapper& swapper) { back_swap_data_.Add(swapper.Point, swapper); }

void TileMap::SwapPoints(TilePoint* point, TilePoint* other) {
    // Both cells let go before either takes hold, so neither item is overwritten or owned by two
    // cells.
    TileGroundItem* a = point->ReleaseItem();
    TileGroundItem* b = other->ReleaseItem();
    point->HoldItem(b, false);
    other->HoldItem(a, false);
}

// The step is spent whether or not a merge is found: a swap without one stands and ends the cycle.
// The items must already be exchanged, and only these two cells are checked.
void TileMap::swapToMergeAction(TilePoint* h_point, TilePoint* s_point) {
    if (IBoardDriver* g = gm()) g->UseStep();
    if (tileMerger_->CheckMerge({h_point, s_point})) {
        swap_end_action_ = &TileMap::changeToMerge;
    } else {
        tileMerger_->ResetMerge();
        swap_end_action_ = &TileMap::changeToEndCycle;
    }
}

void TileMap::swapToDropAction(TilePoint* h_point) {
    if (IBoardDriver* g = gm()) g->UseStep();
    // checkPointDrop does more than test: it sets up the column's falls now, though the drop phase
    // starts only after the slides. With no fall to wait for, the board returns to input without
    // ending the cycle.
    swap_end_action_ = checkPointDrop(h_point) ? &TileMap::changeToDrop : &TileMap::changeToBackUserInput;
}

void TileMap::swapToBackAction() { swap_end_action_ = &TileMap::changeToBackUserInput; }

// Every way into the slide phase names what follows it; should none be named, the board goes back
// to input rather than waiting in the slide phase for ever.
void TileMap::swapEnd() {
    if (!swap_end_action_) {
        Log::Warning("swap end without an action");
        swap_end_action_ = &TileMap::changeToBackUserInput;
    }
    runAction(swap_end_action_);
}

// The scripted slide back spends no step and leaves through changeToTutorialInput instead of the
// player's input.
void TileMap::TutorialSwapBack() {
    changeToSwapMove();
    swap_end_action_ = &TileMap::changeToTutorialInput;
}

// Decides like swapToMergeAction but spends no step. It does not exchange the items itself, so the
// check sees whatever the two cells hold at the call.
void TileMap::TutorialSwapMerge(TilePoint* p1, TilePoint* p2) {
    changeToSwapMove();
    if (tileMerger_->CheckMerge({p1, p2})) {
        swap_end_action_ = &TileMap::changeToMerge;
    } else {
        tileMerger_->ResetMerge();
        swap_end_action_ = &TileMap::changeToEndCycle;
    }
}

// --- taps --------------------------------------------------------------------------------------

void TileMap::warnUnfinishedTap() const {
    // tapEnd empties the tapper, so one still present here means the previous tap phase never
    // reached its end.
    if (tileTapper_)
        Log::Error("Last tapper at " + tileTapper_->Point->Range.ToString() + " do not complete!!!");
}

void TileMap::openChest(TilePoint* point) {
    // The cell is empty from here on, so its refill can be worked out at once, while the chest
    // lives on in the tapper until its opening is over and returnToPool takes it.
    TileGroundItem* chest = point->ReleaseItem();
    if (!chest) return;
    if (IBoardDriver* g = gm()) g->AddStepByChest(chest->Level(), chest->Position());
    if (chest->animator()) chest->animator()->PlayShoot(0, 0.0f);
    tileTapper_.emplace(point, chest, TileTapper::ChestDuration, &returnToPool);
    AudioPlayer::PlayChestOpen();
}

void TileMap::tapChestOpen(TilePoint* point) {
    warnUnfinishedTap();
    openChest(point);
}

void TileMap::tapCannonReverse(TilePoint* point) {
    warnUnfinishedTap();
    TileGroundItem* cannon = point->Item;
    if (!cannon) return;
    if (auto* shooter = cannon->object().GetComponent<IBoardCannon>()) shooter->TapToReverse();
    // The cannon stays in its cell, so there is nothing to hand to the pool and no refill follows.
    tileTapper_.emplace(point, cannon, TileTapper::CannonDuration, nullptr);
}

void TileMap::tapToDropAction(TilePoint* h_point) {
    // Example: a column of six full ground cells loses a chest at index 2. The items at 3, 4 and 5
    // each fall one cell and one new item drops into index 5, so the tap leads to the drop phase.
    tap_end_action_ = checkPointDrop(h_point) ? &TileMap::changeToDrop : &TileMap::changeToBackUserInput;
}

// Names two follow-ups at once: the tap leads into the slide phase, where the cannon settles on
// its cell, and those slides lead back to input.
void TileMap::tapToSwapAction(TilePoint*) {
    tap_end_action_ = &TileMap::changeToSwapMove;
    swap_end_action_ = &TileMap::changeToBackUserInput;
}

// As with the slides: a tap that names no next phase returns the board to input.
void TileMap::tapEnd() {
    // The tap's own finish runs before the next phase is entered.
    if (tileTapper_) tileTapper_->RunFinish();
    if (!tap_end_action_) {
        Log::Warning("tap end without an action");
        tap_end_action_ = &TileMap::changeToBackUserInput;
    }
    runAction(tap_end_action_);
    tileTapper_.reset();
}

// The player's chest tap without a held item, so there is no slide to hand back.
void TileMap::TutorialOpendChest(TilePoint* point) {
    openChest(point);
    tapToDropAction(point);
    changeToTapAction();
    resetMergeCheck();
}

// --- hits --------------------------------------------------------------------------------------

void TileMap::swapPointToWater(TilePoint* point) {
    TileGroundItem* item = point->ReleaseItem();
    if (!item) return;
    // Read before the item goes back to the pool, after which it is no longer the board's to ask.
    const Vec2 pos = item->Position();
    returnToPool(item);
    if (IBoardDriver* g = gm()) g->PlayDropWater(pos);
    AudioPlayer::PlayDropWater();
    AudioPlayer::PlayVibrate(1);
    ApplicationModel::MarkTipsFinish(ApplicationModel::Pref_Tutorial_Tips_Drop_Water);
}

void TileMap::swapPointToWall(TilePoint* point) {
    TileGroundItem* item = point->ReleaseItem();
    if (!item) return;
    const Vec2 pos = item->Position();
    returnToPool(item);
    if (IBoardDriver* g = gm()) g->RepairHole(pos);
    ApplicationModel::MarkTipsFinish(ApplicationModel::Pref_Tutorial_Tips_Repair_Castle);
}

// Spends the item and gives its level to the tower. The level is read before the item returns to
// the pool, and an empty source cell changes nothing.
void TileMap::swapPointToCastleTower(TilePoint* point, TilePoint* castle_tower_point) {
    TileGroundItem* item = point->ReleaseItem();
    if (!item) return;
    const int level = item->Level();
    returnToPool(item);
    if (castle_tower_point && castle_tower_point->OtherItem) {
        platform::SceneObject& seat = castle_tower_point->OtherItem->object();
        if (auto* shooter = seat.GetComponent<IBoardCastleTower>()) {
            shooter->ChangeLevel(level);
            if (IBoardDriver* g = gm()) g->PlayEffect(shooter->LevelUpEffectName(), seat.position());
        } else {
            castle_tower_point->OtherItem->SetLevel(level);
        }
    }
    AudioPlayer::PlayCastleLevelup();
    AudioPlayer::PlayVibrate(0);
    ApplicationModel::MarkTipsFinish(ApplicationModel::Pref_Tutorial_Tips_Castle_Tower);
}

// --- props -------------------------------------------------------------------------------------

void TileMap::InputChangeToProUse() {
    if (merge_check_helper_->IsPlaying()) {
        // Fetched before the reset, which ends the hint that names this cell.
        TilePoint* hinted = merge_check_helper_->max_merge_map_point();
        resetMergeCheck();
        if (hinted && hinted->Item) {
            // The hint's slide is dropped first; left in the table, it would go on moving the item
            // away from the place set below.
            back_swap_data_.PopValue(hinted);
            hinted->Item->SetPosition(hinted->Position);
            hinted->Item->SetSortingOrder(showOrder(hinted));
        }
    }
    if (IBoardDriver* g = gm()) g->SetState(GameState::prop_use);
}

// Leaves the prop phase for the state the prop asks for, spending no step. A merge request that
// finds nothing returns to input, while a drop request with nothing to fall ends the cycle. The
// merge count and the hint start over only when a merge or a fall really follows.
void TileMap::PropUseBack(GameState next_state, std::span<TilePoint* const> merge_array) {
    switch (next_state) {
        case GameState::user_input:
            changeToBackUserInput();
            break;
        case GameState::merge: {
            const std::span<TilePoint* const> cells = merge_array.empty()
                                                          ? std::span<TilePoint* const>(merge_check_map_array_)
                                                          : merge_array;
            if (tileMerger_->CheckMerge(cells)) {
                resetMergeCheck();
                merge_times_single_loop = 0;
                changeToMerge();
            } else {
                tileMerger_->ResetMerge();
                changeToBackUserInput();
            }
            break;
        }
        case GameState::drop:
            // The test itself starts the falls of every column, so it must run once, after the
            // prop has emptied its cells.
            if (checkMapDrop()) {
                resetMergeCheck();
                merge_times_single_loop = 0;
                changeToDrop();
            } else {
                changeToEndCycle();
            }
            break;
        // Any other state is ignored and the board stays in the phase it was in.
        default:
            break;
    }
}

}  // namespace nightwall::VESK
