// The board's set-up from the layout and the saved run, its queries, the per-frame loop over the
// game's phases, the idle hint's driving and the merge phase.
#include "board/tile_map.h"

#include <string>

#include "board/i_board_cannon.h"
#include "board/i_board_castle_tower.h"
#include "board/i_board_driver.h"
#include "board/i_board_tutorial.h"
#include "board/merge_check_helper.h"
#include "board/tile_ground_item.h"
#include "board/tile_map_data.h"
#include "board/tile_merge_group.h"
#include "board/tile_merger.h"
#include "board/tile_other_item.h"
#include "board/tile_position_calculator.h"
#include "core/game_sorting_layer.h"
#include "data/player_data.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "platform/time.h"

namespace nightwall::VESK {

using platform::Log;
using platform::Vec2;

namespace {
// Drives the board through the game's phases. The current phase is kept by the driver, not here:
// Update reads it each frame, advances the slides, the falls or the merger, and calls that phase's
// end step once its work is done. Slides wait in back_swap_data_ and falls in dropper_data_, while
// a finished merge leads either to a drop or to the end of the cycle. Init must come first,
// because it creates the cells that the item lists, drop lines and merge check point into.
IBoardDriver* gm() { return IBoardDriver::Get(); }

// Without a driver the change is dropped, since there is no local copy of the state.
void setState(GameState state) {
    if (IBoardDriver* g = gm()) g->SetState(state);
}

// Without a driver this reports init, which Update has no case for, so the board stands still.
GameState currentState() {
    const IBoardDriver* g = gm();
    return g ? g->CurrentState() : GameState::init;
}
}  // namespace

TileMap::TileMap() {
    // Both callbacks capture this map, so they must not be called after it is gone.
    request_swapper_ = [this](TilePoint* point, Vec2 dir) { return RequestSwapper(point, dir); };
    return_swapper_ = [this](const TileSwapper& swapper) { ReturnSwapper(swapper); };
    // A full grid is the upper limit of the cell lists, and one line per column that of the drop
    // lines.
    cells_.reserve(kBoardColumns * kBoardRows);
    groud_point_lst.reserve(kBoardColumns * kBoardRows);
    castle_point_lst.reserve(kBoardColumns * kBoardRows);
    merge_check_map_array_.reserve(kBoardColumns * kBoardRows);
    drop_line_lst_.reserve(kBoardColumns);
}

TileMap::~TileMap() = default;

// --- set-up ------------------------------------------------------------------------------------

void TileMap::Init(const TileMapData& mapData, TileSideGenerator* generator, platform::SpriteRenderer* tile_select,
                   const std::vector<GroundItemData>& ground_item_datas,
                   const std::vector<CastleShooterData>& castle_shooter_datas) {
    // Only the address is kept, so the map data must outlive its use here; Update also takes a
    // null mapData_ as "not set up yet".
    mapData_ = &mapData;
    buildPoints();
    placeGroundItems(ground_item_datas);
    placeCastleShooters(castle_shooter_datas);
    buildDropLines();
    tileMerger_ = std::make_unique<TileMerger>(kBoardColumns, kBoardRows, &object());
    buildMergeCheckMapArray();
    // The lookup reads point_array without a range check, so the helper must ask for cells inside
    // the grid only.
    merge_check_helper_ = std::make_unique<MergeCheckHelper>(
        *this, [this](int x, int y) { return point_array[x][y]; }, generator, HintWaitTime, HintSlices);
    // A restored board may already hold groups that merge. The merger keeps what it found until
    // the first user_input frame, when initToMerge plays it; with nothing found it is reset at
    // once.
    init_merge_ = tileMerger_->CheckMerge(merge_check_map_array_);
    if (!init_merge_) tileMerger_->ResetMerge();
    tile_select_ = tile_select;
    if (tile_select_) tile_select_->object().SetActive(false);
}

void TileMap::buildPoints() {
    // Clearing destroys the old points, so every list of raw cell pointers has to be rebuilt
    // afterwards, as the later steps of Init do.
    cells_.clear();
    const float t = TileSize();
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            cells_.push_back(std::make_unique<TilePoint>(mapData_->GetType(x, y), TileRange(x, y),
                                                         TilePositionCalculator::ConverRangeToPosition(x, y, t),
                                                         GetRangeOrder(x, y)));
            point_array[x][y] = cells_.back().get();
            merge_codes_.Bind(point_array[x][y]);
        }
    // Neighbours are linked in a second pass because all cells must exist first. The order is x -
    // 1, y + 1, x + 1, y - 1, and a side beyond the grid is null: cell (0, 0) gets null in the
    // first and last places.
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            point_array[x][y]->SetRangePoints(
                {GetTilePoint(x - 1, y), GetTilePoint(x, y + 1), GetTilePoint(x + 1, y), GetTilePoint(x, y - 1)});
}

// The saved lists are trusted to name cells of the grid once each; an entry that does not is
// logged and left out, so a damaged record cannot stack two items on one cell or lose one.
void TileMap::placeGroundItems(const std::vector<GroundItemData>& datas) {
    groud_point_lst.clear();
    IBoardDriver* g = gm();
    if (!g) return;
    for (const GroundItemData& data : datas) {
        TilePoint* point = GetTilePoint(TileRange::CreateByRangeId(data.RangeId));
        if (!point || point->HasItem()) {
            Log::Error("ground item at " + std::to_string(data.RangeId) + " has no free cell");
            continue;
        }
        // The item is requested only after the cell has proved free, so none is taken from the
        // driver and then left without a place.
        TileGroundItem* item = g->RequestTileGroundItem(data.Type, data.Level);
        if (!item) continue;
        item->SetPosition(point->Position);
        point->HoldItem(item, false);
        // The list records cells, not items. A cell can lose its item later, so readers of the
        // list test Item first.
        groud_point_lst.push_back(point);
        // A saved status is used as a shooting direction only for cannons above level 0, and 0
        // means that none was saved.
        if (data.Type == static_cast<int>(TileGroundItemType::Cannon) && data.Level > 0 && data.Status != 0)
            if (auto* cannon = item->object().GetComponent<IBoardCannon>()) cannon->SetShootDir(data.Status);
    }
}

void TileMap::placeCastleShooters(const std::vector<CastleShooterData>& datas) {
    castle_point_lst.clear();
    IBoardDriver* g = gm();
    if (!g) return;
    for (const CastleShooterData& data : datas) {
        TilePoint* point = GetTilePoint(TileRange::CreateByRangeId(data.RangeId));
        // Only the slot for other items is tested here; a ground item on the same cell does not
        // keep a shooter out.
        if (!point || point->HasOtherItem()) {
            Log::Error("castle shooter at " + std::to_string(data.RangeId) + " has no free cell");
            continue;
        }
        TileOtherItem* other = g->RequestTileOtherItem();
        if (!other) continue;
        if (auto* shooter = other->object().GetComponent<IBoardCastleTower>())
            shooter->Init(data, g->GetCurrentCastleTrans(data.Status));
        other->SetOrder(point->Order + GameSortingLayer::TileShowOrder);
        point->HoldOtherItem(other);
        castle_point_lst.push_back(point);
    }
}

// Builds one line per column that has ground, its cells added from the highest y down to 0.
// line_of_column_ maps a column to its line's index, or -1: if column 0 has no ground and column 1
// has, they get -1 and 0.
void TileMap::buildDropLines() {
    drop_line_lst_.clear();
    line_of_column_.fill(-1);
    for (int x = 0; x < kBoardColumns; ++x) {
        TileDropLine line(x);
        for (int y = kBoardRows - 1; y >= 0; --y)
            if (point_array[x][y]->Type == TileType::Ground) line.AddPoint(point_array[x][y]);
        if (line.GroundLst.empty()) continue;
        // Taken before the push, the size is the index the new line is about to get.
        line_of_column_[x] = static_cast<int>(drop_line_lst_.size());
        drop_line_lst_.push_back(std::move(line));
    }
}

// Lists ground cells row by row, with x running fastest, unlike cells_, which runs column by
// column.
void TileMap::buildMergeCheckMapArray() {
    merge_check_map_array_.clear();
    for (int y = 0; y < kBoardRows; ++y)
        for (int x = 0; x < kBoardColumns; ++x)
            if (point_array[x][y]->Type == TileType::Ground) merge_check_map_array_.push_back(point_array[x][y]);
}

// Falling items and an opening chest are on no cell; they go back too, or a run quit mid-cycle
// would leave them standing in the scene.
void TileMap::Recycle() {
    // Without a driver there is nobody to take the items, so nothing is released or cleared.
    IBoardDriver* g = gm();
    if (!g) return;
    if (tileMerger_) tileMerger_->ResetMerge();
    for (const auto& cell : cells_) {
        // Releasing empties the cell before the item goes back, so no cell keeps a pointer to an
        // item that may be handed out again.
        if (TileGroundItem* item = cell->ReleaseItem()) g->ReturnTileGroundItem(item);
        if (TileOtherItem* other = cell->ReleaseOtherItem()) g->ReturnTileOtherItem(other);
    }
    dropper_data_.Update([g](TileDropper& f) {
        if (f.Item) g->ReturnTileGroundItem(f.Item);
    });
    dropper_data_.Clear();
    if (tileTapper_ && tileTapper_->FinishAction && tileTapper_->Item) g->ReturnTileGroundItem(tileTapper_->Item);
    tileTapper_.reset();
    // Slides and the touch are dropped without returning anything; the loop over the cells has
    // already given back the items lying there.
    back_swap_data_.Clear();
    hitter_.reset();
}

// --- queries -----------------------------------------------------------------------------------

float TileMap::TileSize() const { return mapData_ ? mapData_->TileSize() : 1.0f; }

// Gives null outside the grid. Neighbour linking and the checks on saved cell ids rely on this.
TilePoint* TileMap::GetTilePoint(int x, int y) const {
    if (x < 0 || x >= kBoardColumns || y < 0 || y >= kBoardRows) return nullptr;
    return point_array[x][y];
}

TilePoint* TileMap::GetHitPoint(Vec2 screen_position) const {
    const TileRange r = TilePositionCalculator::ConverPositionToRange(ScreenToPosition(screen_position), TileSize());
    if (!TilePositionCalculator::IsPointRange(r)) return nullptr;
    return GetTilePoint(r);
}

std::vector<TilePoint*> TileMap::GetLevel0ItemsLst() const {
    std::vector<TilePoint*> out;
    for (TilePoint* p : groud_point_lst)
        if (p->Item && p->Item->Level() == 0) out.push_back(p);
    return out;
}

// Shifts all listed items to a new base while keeping their order among themselves: with base
// 1000, cells of order 3 and 7 give 1003 and 1007. ResetGroundItemOrder puts them back on the
// normal board layer.
void TileMap::UpGroundItemOrder(int base_order) {
    for (TilePoint* p : groud_point_lst)
        if (p->Item) p->Item->SetSortingOrder(base_order + p->Order);
}

void TileMap::ResetGroundItemOrder() {
    for (TilePoint* p : groud_point_lst)
        if (p->Item) p->Item->SetSortingOrder(p->Order + GameSortingLayer::TileShowOrder);
}

// With no active scene there is no camera to convert with, and the position comes back unchanged.
Vec2 TileMap::ScreenToPosition(Vec2 screen_position) {
    const platform::Scene* scene = platform::Scene::Active();
    return scene ? scene->camera().ScreenToWorld(screen_position) : screen_position;
}

bool TileMap::IsPointerOverUIObject() {
    const platform::Scene* scene = platform::Scene::Active();
    return scene && scene->input().IsPointerOverUi();
}

// --- the loop ----------------------------------------------------------------------------------

float TileMap::dt() const { return time().deltaTime(); }

void TileMap::Update() {
    if (!mapData_) return;
    const float frame = dt();
    switch (currentState()) {
        case GameState::tutorial_input:
            if (IBoardTutorial* tutorial = IBoardTutorial::Get()) tutorial->CheckInput();
            runSlides(frame);
            break;
        case GameState::user_input:
            // The restored board's own merge takes this frame; a touch waits for the next one.
            if (init_merge_) {
                initToMerge();
                break;
            }
            // Input is handled before the slides, so a slide handed over by this frame's touch can
            // already move in this frame.
            CheckInput();
            runSlides(frame);
            break;
        case GameState::swap_move:
            // Running the slides first lets the swap end in the very frame that leaves none. Any
            // slide still in the list holds the phase open, not just those of the swap.
            runSlides(frame);
            if (!back_swap_data_.HasValue()) swapEnd();
            break;
        case GameState::tap_action:
            if (tileTapper_) tileTapper_->Spend += frame;
            // A missing tapper counts as finished, so the phase cannot hang.
            if (!tileTapper_ || tileTapper_->IsFinished()) tapEnd();
            runSlides(frame);
            break;
        case GameState::merge:
            tileMerger_->MergeUpdate(frame);
            if (tileMerger_->MergeFinished()) mergeEnd();
            break;
        case GameState::drop:
            // As with slides, the falls run before the test, and dropEnd waits until the last one
            // is gone.
            runFalls(frame);
            if (!dropper_data_.HasValue()) dropEnd();
            break;
        default:
            break;
    }
}

// The merge and drop phases do not call this, so a slide still in the list stands still during
// them.
void TileMap::runSlides(float frame) {
    back_swap_data_.SafeUpdate([frame](TileSwapper& s) { s.Update(frame); });
}

void TileMap::runFalls(float frame) {
    // The second callback makes the target cell hold the item. Until then a falling item belongs
    // to no cell, which is why other code must look for it in dropper_data_.
    dropper_data_.SafeUpdate([frame](TileDropper& f) { f.Update(frame); }, [](TileDropper& f) { f.EndDrop(); });
}

void TileMap::runAction(BoardAction& action) {
    // The slot is emptied before the call, so the action can store a follow-up in the same slot
    // without it being wiped afterwards. An empty slot does nothing.
    BoardAction run = action;
    action = nullptr;
    if (run) (this->*run)();
}

// --- idle hint ---------------------------------------------------------------------------------

void TileMap::startMergeCheck() {
    // A check that is already playing is left alone, so repeated calls do not restart its wait.
    // Unlike the two methods below, this one needs the helper from Init to exist.
    if (!merge_check_helper_->IsPlaying()) merge_check_helper_->StartCheck();
}

// The hinted item may stand mid-hop; it slides home unless it is the one under the finger.
void TileMap::pauseMergeCheck() {
    if (!merge_check_helper_ || !merge_check_helper_->IsPlaying()) return;
    // The hinted cell and its group are read while the check is still playing, before StopCheck
    // ends it.
    TilePoint* hinted = merge_check_helper_->max_merge_map_point();
    const TileMergeGroup* group = merge_check_helper_->max_merge_group();
    const TileGroundItem* held = hitter_ ? hitter_->Item() : nullptr;
    if (hinted && hinted->Item && hinted->Item != held) {
        hinted->Item->SetSortingOrder(hinted->Order + GameSortingLayer::TileShowOrder);
        // A unit vector from the hinted cell towards the group's cell, (-1, 0) for one straight to
        // the left; zero when there is no group cell.
        const Vec2 dir = group && group->Point ? (group->Point->Position - hinted->Position).Normalized() : Vec2{};
        // The request gives the cell's running slide if it has one, else a new one; returning it
        // makes the board run it to its end.
        ReturnSwapper(RequestSwapper(hinted, dir));
    }
    merge_check_helper_->StopCheck();
}

void TileMap::resetMergeCheck() {
    if (!merge_check_helper_) return;
    merge_check_helper_->ResetCheck();
    pauseMergeCheck();
}

// --- merges ------------------------------------------------------------------------------------

void TileMap::changeToMerge() {
    setState(GameState::merge);
    // Adds to the count, so chained merges add up: from 0, a pass with 2 groups and a later one
    // with 1 give 3. initToMerge assigns instead, starting a new count.
    merge_times_single_loop += tileMerger_->MergeGroupCount();
}

void TileMap::initToMerge() {
    // Cleared first, so the next user_input frame reads touches instead of starting this merge
    // again.
    init_merge_ = false;
    setState(GameState::merge);
    merge_times_single_loop = tileMerger_->MergeGroupCount();
}

void TileMap::mergeEnd() {
    // The merger finishes before the drop check, which therefore looks at the board as the merge
    // left it.
    tileMerger_->MergeEnd();
    if (checkMapDrop())
        changeToDrop();
    else
        changeToEndCycle();
}

// --- state changes -----------------------------------------------------------------------------

void TileMap::changeToBackUserInput() { setState(GameState::user_input); }
void TileMap::changeToSwapMove() { setState(GameState::swap_move); }
void TileMap::changeToTapAction() { setState(GameState::tap_action); }
void TileMap::changeToDrop() { setState(GameState::drop); }
void TileMap::changeToTutorialInput() { setState(GameState::tutorial_input); }

void TileMap::changeToEndCycle() {
    // No state is set here; what follows the cycle is left to the driver.
    if (IBoardDriver* g = gm()) g->EndPlayerCycle();
}

}  // namespace nightwall::VESK
