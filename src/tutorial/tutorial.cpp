// The first run's script, its touch, its hand and its "next" button, and the later lessons.
#include "tutorial/tutorial.h"

#include <string>

#include "board/i_board_driver.h"
#include "board/map_skin.h"
#include "board/tile_ground_item.h"
#include "board/tile_map_data.h"
#include "board/tile_point.h"
#include "board/tile_position_calculator.h"
#include "core/game_sorting_layer.h"
#include "core/player_hp.h"
#include "core/random_core.h"
#include "data/application_model.h"
#include "data/player_data.h"
#include "data/player_data_convert.h"
#include "platform/fade_group.h"
#include "platform/global_random.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "tutorial/arrow_eff_group.h"
#include "tutorial/desc_show_animation.h"
#include "ui/mask_group.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_next_button.h"
#include "tutorial/tutorial_panel.h"
#include "tutorial/tutorial_script.h"

namespace nightwall {

using platform::Log;
using platform::Vec2;
using VESK::TilePoint;
using VESK::TileRange;

namespace {

// Runs the lessons as a machine whose one state number, tutorial_step, selects the text, mask,
// arrows, allowed touch and what "next" leads to. ShowFirst builds the step tables and opens the
// first run; CheckInput turns the finger into the one swap or tap a step permits and passes it to
// the tile map; SetNextStep moves on or ends the lesson. Later lessons enter through CheckTrigger
// or ShowDay, may stop time, and chain from wall to tower to first night. Recycle drops
// everything. The panel, its parts and the board driver may all be absent, so they are tested
// before use.
constexpr float kFreeTime = 1.0f;
constexpr float kStopTime = 0.0f;
constexpr int kFirstRunMoves = 5;

IBoardDriver* gm() { return IBoardDriver::Get(); }

// The order an item returns to when put down, after being raised to TileHoldOrder while held.
int showOrder(const TilePoint* p) { return p->Order + GameSortingLayer::TileShowOrder; }

void setState(GameState state) {
    if (IBoardDriver* g = gm()) g->SetState(state);
}

}  // namespace

Tutorial::Tutorial() = default;
// Also done in OnDestroy; repeated here so that the board is not left with a pointer to a dead
// object if only the destructor runs.
Tutorial::~Tutorial() { IBoardTutorial::Unplug(this); }

// --- the panel ---------------------------------------------------------------------------------

// A second one destroys its own object: the first stays in charge.
void Tutorial::Awake() {
    ComponentSingleton::Awake();
    // A second one leaves before plugging itself in, so the board keeps talking to the first.
    if (Instance() != this) return;
    IBoardTutorial::Plug(this);
    panel_ = object().GetComponent<TutorialPanel>();
    if (panel_) {
        if (panel_->canvas_group()) panel_->canvas_group()->SetAlpha(1.0f);
        // The typewriter exists only when the panel has a text, which is why its later uses test
        // for it.
        if (panel_->desc_text()) descShowAnimation = std::make_unique<DescShowAnimation>(panel_->desc_text());
        if (panel_->next_button()) panel_->next_button()->SetOnClick([this] { OnBtnClick(); });
        panel_->HideHeadArrow();
    }
    hidePanel();
}

void Tutorial::OnDestroy() {
    ComponentSingleton::OnDestroy();
    IBoardTutorial::Unplug(this);
}

TutorialPanel* Tutorial::panel() const { return panel_; }
MaskGroup* Tutorial::mask() const { return panel_ ? panel_->mask_group() : nullptr; }
ArrowEffGroup* Tutorial::arrows() const { return panel_ ? panel_->arrow_group() : nullptr; }
TutorialHand* Tutorial::hand() const { return panel_ ? panel_->tutorial_hand() : nullptr; }

bool Tutorial::IsShowing() const { return panel_ ? panel_->IsShowing() : object().activeInHierarchy(); }

void Tutorial::showPanel() {
    if (panel_)
        panel_->Show();
    else
        object().SetActive(true);
}

void Tutorial::hidePanel() {
    // Also resets the hand's waiting time, so the next step starts its countdown afresh.
    checkHandHide(0.0f);
    // Undoes the block that showLesson sets; without this the board would stay blocked after the
    // lesson.
    if (panel_) panel_->SetBlockBoard(false);
    if (panel_)
        panel_->Hide();
    else
        object().SetActive(false);
}

void Tutorial::setTimeScale(float scale) { scene().time().setTimeScale(scale); }

Rect Tutorial::cellRect(TileRange range) const {
    // Without a board driver a tile counts as one unit wide.
    const float t = gm() ? gm()->TileSize() : 1.0f;
    return {TilePositionCalculator::ConverRangeToPosition(range, t), cube_tile_size};
}

const std::vector<Rect>& Tutorial::StepRects(int step) const {
    // An empty list that outlives the call, so a step without rectangles can still return a
    // reference. A returned reference lasts only until the table is next cleared or its step
    // replaced.
    static const std::vector<Rect> none;
    auto it = tutorial_rect_dic.find(step);
    return it == tutorial_rect_dic.end() ? none : it->second;
}

// --- the first run's record --------------------------------------------------------------------

// Built as a fresh run is, cell by cell of the layout, with the script's types in place of draws.
PlayerData Tutorial::GenerateTutorialPlayerData(const VESK::TileMapData& map) {
    PlayerData d;
    d.step = kFirstRunMoves;
    d.hp = PlayerHp::DefaultHp;
    d.hp_back = PlayerHp::DefaultHp;
    d.wave_count = 0;
    d.revive_count = 0;
    d.map_data_id = map.Id();
    d.init_seed = RandomCore::GenerateSeed();
    // The generator starts from the seed kept in the record, so the draw below can be repeated
    // from that record.
    RandomCore random(d.init_seed);
    // Makes the optional lists present though still empty; layOutColumn writes into them without
    // testing.
    d.ground_item_datas.emplace();
    d.castle_shooter_datas.emplace();
    d.hit_hole_lst.emplace();
    d.spend = 0.0f;
    d.last_save_time = static_cast<float>(PlayerDataConvert::RealtimeSinceStartup());
    // The columns must be laid out before the draw below, which picks among the holes they add.
    for (int x = 0; x < VESK::kBoardColumns; ++x) layOutColumn(d, map, x);
    const auto& holes = *d.hit_hole_lst;
    // Takes the column of one random hole: with holes in columns 1 and 4 the result is 1 or 4. A
    // map without ground gives 0.
    d.next_dragon_mother_line = holes.empty() ? 0 : holes[random.Range(0, static_cast<int>(holes.size()))].x;
    Log::Warning("generateDefultPlayerData");
    return d;
}

void Tutorial::layOutColumn(PlayerData& d, const VESK::TileMapData& map, int x) {
    MapSkin* skin = gm() ? gm()->GetMapSkin() : nullptr;
    // Set anew for each column, so each one with ground gets exactly one hole, always at row 0,
    // however many ground cells it has.
    bool first_ground = true;
    for (int y = 0; y < VESK::kBoardRows; ++y) {
        const VESK::TileType type = map.GetType(x, y);
        const int range_id = TileRange(x, y).GetRangeId();
        if (type == VESK::TileType::CastleTower) {
            // Chooses the castle side by column: column 3 gives 0 and column 4 gives 1. The side
            // selects the position and is stored with the shooter.
            const int status = x > 3 ? 1 : 0;
            const Vec2 p = skin ? skin->GetCastlePosition(status) : Vec2{};
            d.castle_shooter_datas->push_back({range_id, {p.x, p.y}, 0, status});
        } else if (type == VESK::TileType::Ground) {
            if (first_ground) d.hit_hole_lst->push_back({x, 0});
            first_ground = false;
            // Tested first, so that the text is not put together for every cell when logging is
            // off.
            if (Log::Enabled())
                Log::Info("(" + std::to_string(x) + "," + std::to_string(y) + ")->" +
                          std::to_string(TutorialScript::GroundIndex(x, y)));
            d.ground_item_datas->push_back({range_id, TutorialScript::GroundItemType(x, y), 0, 0});
        }
    }
}

// --- the first run -----------------------------------------------------------------------------

void Tutorial::ShowFirst(VESK::TileMap* map, platform::SpriteRenderer* tileSelect, int first_step) {
    tile_map = map;
    tile_select = tileSelect;
    // A touch left from an earlier run points at cells of the earlier map, so it is dropped before
    // the new tables are built.
    hitter.reset();
    eight_point = nullptr;
    // The tables come first because setStepMask reads them, and the step number is set before both
    // it and showDesc.
    buildTables();
    // The scripted refills start from their beginning whatever `first_step` is.
    drop_queue.assign(TutorialScript::drop_item_list.begin(), TutorialScript::drop_item_list.end());
    tutorial_step = first_step;
    showPanel();
    setStepMask();
    showDesc();
    Log::Info("ShowFirst");
}

void Tutorial::buildTables() {
    swap_point_tupple_dic.clear();
    tutorial_rect_dic.clear();
    for (int step = 0; step <= TutorialScript::LastFirstStep; ++step) {
        // A step without a swap gets no entry, and that absence is what the touch and the hand
        // test for.
        if (auto pair = TutorialScript::SwapPoints(step); pair && tile_map)
            swap_point_tupple_dic[step] = {tile_map->GetTilePoint(pair->first), tile_map->GetTilePoint(pair->second)};
        std::vector<Rect> rects;
        for (TileRange cell : TutorialScript::RectCells(step)) rects.push_back(cellRect(cell));
        // Added after the cells, so the indicator is the last rectangle and the cell indices used
        // by setStepMask stay put.
        if (TutorialScript::MarksStepIndicator(step)) rects.push_back(panel_ ? panel_->StepIndicatorRect() : Rect{});
        if (!rects.empty()) tutorial_rect_dic[step] = std::move(rects);
    }
    // This step lies beyond the range of the loop, so it is added on its own.
    tutorial_rect_dic[TutorialScript::DayIndicatorStep] = {panel_ ? panel_->DayIndicatorRect() : Rect{}};
}

void Tutorial::OnBtnClick() { SetNextStep(); }

void Tutorial::SetNextStep() {
    // The step advances before anything else, so the code below sees the new number.
    ++tutorial_step;
    if (tutorial_step <= TutorialScript::LastFirstStep) {
        setState(GameState::tutorial_input);
        setStepMask();
        showDesc();
        Log::Info("SetNextStep " + std::to_string(tutorial_step));
        return;
    }
    // Past the first run, the step just finished decides, hence the minus one. The later lessons'
    // numbers must lie above LastFirstStep, or the branch above would take them for steps of the
    // first run.
    switch (tutorial_step - 1) {
        case TutorialScript::LastFirstStep: return endFirstRun();
        case TutorialScript::WallStep: return endWallLesson();
        case TutorialScript::TowerStep: return endTowerLesson();
        case TutorialScript::FirstNightStep: return endLesson(&ApplicationModel::MarkTutorialFirstNightFinish);
        // tutorial_step is already one past FirstDayStep here, and the mask is looked up by that
        // number, so DayIndicatorStep must follow directly.
        case TutorialScript::FirstDayStep: return showDayIndicator();
        case TutorialScript::DayIndicatorStep: return endLesson(&ApplicationModel::MarkTutorialFirstDayFinish);
        default: return;
    }
}

// Gives input back to the player and leaves the time scale alone, unlike endLesson.
void Tutorial::endFirstRun() {
    setState(GameState::user_input);
    ApplicationModel::MarkTutorialFirstFinish();
    hidePanel();
}

// Common end of the later lessons: `mark` records the finish, time runs again, and hiding the
// panel unblocks the board. A caller that chains another lesson must do so afterwards, or this
// would undo its pause and hide it.
void Tutorial::endLesson(void (*mark)()) {
    mark();
    setTimeScale(kFreeTime);
    hidePanel();
}

void Tutorial::endWallLesson() {
    endLesson(&ApplicationModel::MarkTutorialWallFinish);
    // A waiting tower lesson follows at once, with checkNight left set so that endTowerLesson can
    // still reach the night lesson. Otherwise the night lesson gets its turn here.
    if (!ApplicationModel::IsTutorialTowerFinished() && tower_item)
        showTower();
    else
        checkNightLesson();
}

void Tutorial::endTowerLesson() {
    endLesson(&ApplicationModel::MarkTutorialTowerFinish);
    checkNightLesson();
}

void Tutorial::showDayIndicator() {
    // Time is stopped again because this is a second step of the same day lesson, which ends only
    // at its own "next".
    setTimeScale(kStopTime);
    showDesc();
    setStepMask();
    Log::Info("SetNextStep " + std::to_string(tutorial_step));
}

// --- what a step shows -------------------------------------------------------------------------

void Tutorial::setStepMask() {
    const int step = tutorial_step;
    if (step == 0) {
        clearMask();
    } else if ((step >= 1 && step <= TutorialScript::LastFirstStep) || step == TutorialScript::DayIndicatorStep) {
        clearMask();
        showMask(StepRects(step));
    }
    ArrowEffGroup* arrow_group = arrows();
    if (!arrow_group) return;
    const std::vector<Rect>& rects = StepRects(step);
    // The arrow stands on the fourth rectangle, index 3, so at least four are needed; step 5 below
    // uses the third in the same way. With fewer the arrows are hidden.
    if (step == 2 && rects.size() > 3) {
        arrow_group->Show(rects[3].position, ArrowEffGroup::kCannon);
    } else if (step == 5 && rects.size() > 2) {
        arrow_group->Show(rects[2].position, ArrowEffGroup::kCatapult);
    } else {
        arrow_group->Hide();
    }
}

void Tutorial::showMask(const std::vector<Rect>& rects) {
    // An empty list shows no mask at all.
    if (MaskGroup* mask_group = mask(); mask_group && !rects.empty()) mask_group->ShowCube(rects);
}

void Tutorial::clearMask() {
    if (MaskGroup* mask_group = mask()) mask_group->Recycle();
}

// Action steps keep the text up and take the finger; the others wait for "next", which cannot be
// pressed until it has fully come in.
void Tutorial::showDesc() {
    if (panel_ && panel_->canvas_group()) panel_->canvas_group()->SetInteractable(false);
    if (panel_) panel_->HideHeadArrow();
    const int step = tutorial_step;
    // Step 4 keeps the previous step's text and button as they are and only restarts the hand's
    // countdown.
    if (step == 4) {
        checkHandHide(0.0f);
        return;
    }
    if (TutorialScript::IsActionStep(step)) {
        typeDesc();
        // An action step moves on by the player's swap or tap, so "next" must not offer a way past
        // it.
        if (panel_ && panel_->next_button()) panel_->next_button()->Hide();
        checkHandHide(0.0f);
        return;
    }
    if (panel_ && TutorialScript::MarksStepIndicator(step)) panel_->ShowHeadArrowAt(panel_->step_rect_trans());
    if (panel_ && TutorialScript::MarksDayIndicator(step)) panel_->ShowHeadArrowAt(panel_->day_rect_trans());
    typeDesc();
    if (panel_) panel_->ShowNextTrans(nullptr);
    checkHandHide(0.0f);
}

void Tutorial::typeDesc() {
    if (panel_) panel_->PlayExplanation();
    if (!descShowAnimation) return;
    // A step may have no text; the null is replaced because a std::string cannot be made from one.
    const char* desc = TutorialScript::Desc(tutorial_step);
    descShowAnimation->Init(desc ? desc : "");
    descShowAnimation->Show();
}

// --- the touch ---------------------------------------------------------------------------------

void Tutorial::CheckInput() {
    const platform::Input& input = scene().input();
    const Vec2 world = VESK::TileMap::ScreenToPosition(input.pointerPosition());
    if (input.GetPointerDown()) {
        // Both are called on each press and sort themselves out: one needs a swap pair for the
        // step, the other needs TapStep.
        checkMouseDown(world);
        checkTapDown(world);
    }
    if (input.GetPointer()) checkMouseUpdate(world);
    // The release comes after the update, so that the finger's last movement counts when the swap
    // is judged.
    if (input.GetPointerUp()) {
        checkMouseUp();
        checkTapUp(world);
    }
    // While a touch is held, the hand stays away and its wait is set to HandReleaseWait every
    // frame. After the release it therefore counts on from that value instead of from zero.
    if (hitter || eight_point)
        checkHandHide(HandReleaseWait);
    else
        checkHandShow();
}

TilePoint* Tutorial::cellAt(Vec2 world) const {
    // Null without a map, and callers also test the result for a place that has no cell.
    if (!tile_map) return nullptr;
    const TileRange range = TilePositionCalculator::ConverPositionToRange(world, tile_map->TileSize());
    return tile_map->GetTilePoint(range);
}

void Tutorial::checkMouseDown(Vec2 world) {
    auto it = swap_point_tupple_dic.find(tutorial_step);
    if (it == swap_point_tupple_dic.end()) return;
    hitter.reset();
    TilePoint* point = cellAt(world);
    auto [from, to] = it->second;
    // Only the first cell of the pair can be picked up, and only with an item on it, so the swap
    // works in the scripted direction alone.
    if (!point || point != from || !point->HasItem()) return;
    // `to` becomes the aim that checkMouseUp compares with the cell actually reached.
    hitter.emplace(point, world, to, tile_map->TileSize(), tile_select);
    point->Item->SetUp(GameSortingLayer::TileHoldOrder);
    Log::Info("hited at " + point->Range.ToString());
}

void Tutorial::checkTapDown(Vec2 world) {
    if (tutorial_step != TutorialScript::TapStep) return;
    TilePoint* point = cellAt(world);
    // Any other cell, or the right one without an item, ignores the press.
    if (!point || point->Range != TutorialScript::TapCell || !point->HasItem()) return;
    eight_point = point;
    point->Item->SetUp(GameSortingLayer::TileHoldOrder);
    if (tile_select) {
        tile_select->object().SetPosition(point->Position);
        tile_select->object().SetActive(true);
        tile_select->SetColor(platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    Log::Info("hited at " + point->Range.ToString());
}

void Tutorial::checkMouseUpdate(Vec2 world) {
    if (!hitter || !tile_map) return;
    hitter->Update(world, time().deltaTime(), tile_map->SwapperRequestFunc(), tile_map->SwapperReturnFunc());
}

void Tutorial::checkMouseUp() {
    if (!hitter || !tile_map) return;
    TutorialHitter& h = *hitter;
    // The item goes back to its normal order first, since each outcome below needs that.
    if (VESK::TileGroundItem* item = h.Item()) item->SetDown(showOrder(h.Point));
    h.HideSelect();
    // The swap counts only when a direction was chosen, the pull passed SwapMinRate, the partner
    // holds an item and that partner is the scripted aim. A full pull towards another neighbour
    // therefore fails.
    const bool made = h.IsSelect && h.SwapRate > VESK::TileMap::SwapMinRate && h.SwapPoint &&
                      h.SwapPoint->HasItem() && h.SwapPoint == h.AimPoint;
    // A press that never moved anything has nothing to take back.
    const bool untouched = !h.IsSelect && h.SwapRate <= 0.0f;
    if (made) {
        // The cells are exchanged first, so that settling the pieces and then merging both work on
        // the new arrangement.
        tile_map->SwapPoints(h.Point, h.SwapPoint);
        h.SwapReturn(tile_map->SwapperRequestFunc(), tile_map->SwapperReturnFunc());
        swapToMerge(h.Point, h.SwapPoint);
    } else if (!untouched) {
        h.BackReturn(tile_map->SwapperRequestFunc(), tile_map->SwapperReturnFunc());
        tile_map->TutorialSwapBack();
    }
    // Ends the life of what `h` refers to, so nothing after this line may use it.
    hitter.reset();
    tile_map->InitLoopMergeTimes();
}

void Tutorial::swapToMerge(TilePoint* from, TilePoint* to) {
    // Swaps before FirstPaidStep are free; from that step on each one uses up a move, taken before
    // the merge starts.
    if (tutorial_step >= TutorialScript::FirstPaidStep)
        if (IBoardDriver* g = gm()) g->UseStep();
    tile_map->TutorialSwapMerge(from, to);
    if (MaskGroup* mask_group = mask()) mask_group->DOHide();
}

void Tutorial::checkTapUp(Vec2 world) {
    if (!eight_point) return;
    TilePoint* pressed = eight_point;
    // Cleared before acting, so the press is over whichever way it ends and CheckInput sees none
    // held.
    eight_point = nullptr;
    if (tile_select) tile_select->object().SetActive(false);
    // The finger must lift over the cell it pressed; sliding off cancels the tap and the item is
    // put back down.
    if (cellAt(world) == pressed && tutorial_step == TutorialScript::TapStep && tile_map) {
        tile_map->TutorialOpendChest(pressed);
        if (MaskGroup* mask_group = mask()) mask_group->DOHide();
    } else if (pressed->Item) {
        pressed->Item->SetDown(showOrder(pressed));
    }
}

// --- the hand ----------------------------------------------------------------------------------

void Tutorial::checkHandShow() {
    // Only steps that expect a swap or tap get a hand, and it is started once until checkHandHide
    // clears the flag.
    if (!TutorialScript::IsActionStep(tutorial_step) || hand_showed) return;
    // Unscaled time, so the hint still comes while the game is stopped.
    hand_wait += time().unscaledDeltaTime();
    if (hand_wait <= HandShowWait) return;
    // Set even if there is no hand, which ends the counting for this step.
    hand_showed = true;
    TutorialHand* tutorial_hand = hand();
    if (!tutorial_hand) return;
    const Vec2 down{0.0f, -HandDrop};
    // A step with a swap pair shows a drag from its first cell to its second; an action step
    // without one shows a tap. Both are lowered by HandDrop from the cell's position.
    if (auto it = swap_point_tupple_dic.find(tutorial_step); it != swap_point_tupple_dic.end()) {
        tutorial_hand->Drag(it->second.first->Position + down, it->second.second->Position + down);
    } else if (tile_map) {
        // TapCell must exist on the map, as its point is used directly.
        tutorial_hand->Tap(tile_map->GetTilePoint(TutorialScript::TapCell)->Position + down);
    }
}

void Tutorial::checkHandHide(float wait) {
    // The wait is set even when no hand is showing, because CheckInput relies on it throughout a
    // touch.
    hand_wait = wait;
    if (!hand_showed) return;
    hand_showed = false;
    if (TutorialHand* tutorial_hand = hand()) tutorial_hand->Hide();
}

// --- refills -----------------------------------------------------------------------------------

int Tutorial::GetDropItemType() {
    // Once the scripted types are used up, refills become random. Until then each call consumes
    // one, so it must be made once per refilled item.
    if (drop_queue.empty()) return platform::GlobalRandom::Range(0, item_type_count);
    const int type = drop_queue.front();
    drop_queue.pop_front();
    return type;
}

// --- the later lessons -------------------------------------------------------------------------

void Tutorial::InitWall(VESK::TileGroundItem* item) { wall_item = item; }
// Only remembers the item; the lesson starts at a later CheckTrigger or after the wall lesson, and
// a newer item replaces an older one.
void Tutorial::InitTower(VESK::TileGroundItem* item) { tower_item = item; }

TilePoint* Tutorial::findItemCell(const VESK::TileGroundItem* item) {
    const VESK::TileMap* board = gm() ? gm()->GetTileMap() : nullptr;
    if (!board || !item) return nullptr;
    // The item is found by comparing pointers and is not itself read, as it may have left the
    // board.
    for (const auto& column : board->GetTilePointArray())
        for (TilePoint* p : column)
            if (p && p->Item == item) return p;
    return nullptr;
}

void Tutorial::CheckTrigger(bool night) {
    Log::Info("CheckTrigger");
    // Kept as a member because a wall or tower lesson may come first; their endings then read it
    // to continue with the night lesson.
    checkNight = night;
    // A remembered item that has since left the board (merged on, or its run ended) has nothing
    // left to point at: its lesson waits for the next one.
    if (wall_item && !findItemCell(wall_item)) wall_item = nullptr;
    // Both items are checked before either lesson is chosen, since the end of the wall lesson may
    // start the tower lesson without coming back here.
    if (tower_item && !findItemCell(tower_item)) tower_item = nullptr;
    if (!ApplicationModel::IsTutorialWallFinished() && wall_item) {
        showWall();
    } else if (!ApplicationModel::IsTutorialTowerFinished() && tower_item) {
        showTower();
    } else if (checkNight) {
        // The request is used up even if the night lesson was already finished.
        checkNight = false;
        if (!ApplicationModel::IsTutorialFirstNightFinished()) showFirstNight();
    }
}

void Tutorial::checkNightLesson() {
    if (!checkNight) return;
    checkNight = false;
    if (!ApplicationModel::IsTutorialFirstNightFinished()) showFirstNight();
}

void Tutorial::showWall() {
    // The cell is looked up before the item is forgotten, and forgetting it keeps the same item
    // from starting a second lesson.
    TilePoint* cell = findItemCell(wall_item);
    wall_item = nullptr;
    // Time stops only if a night is waiting; otherwise the lesson leaves the time scale as it is.
    if (checkNight) setTimeScale(kStopTime);
    tutorial_step = TutorialScript::WallStep;
    clearMask();
    if (cell) showMask({{cell->Position, cube_tile_size}});
    if (ArrowEffGroup* arrow_group = arrows()) arrow_group->Hide();
    showLesson(TutorialScript::WallStep);
}

void Tutorial::showTower() {
    TilePoint* cell = findItemCell(tower_item);
    tower_item = nullptr;
    if (checkNight) setTimeScale(kStopTime);
    tutorial_step = TutorialScript::TowerStep;
    clearMask();
    if (cell) {
        std::vector<Rect> square;
        const float t = gm() ? gm()->TileSize() : 1.0f;
        // A tower at (2,3) gives columns 1 to 3 and rows 2 to 4, nine squares. Positions are
        // calculated and not looked up, so a tower at the edge also marks squares beyond the
        // board.
        for (int x = cell->Range.X - 1; x <= cell->Range.X + 1; ++x)
            for (int y = cell->Range.Y - 1; y <= cell->Range.Y + 1; ++y)
                square.push_back({TilePositionCalculator::ConverRangeToPosition(x, y, t), cube_tile_size});
        showMask(square);
        if (ArrowEffGroup* arrow_group = arrows()) arrow_group->Show(cell->Position, ArrowEffGroup::kTower);
    } else if (ArrowEffGroup* arrow_group = arrows()) {
        arrow_group->Hide();
    }
    showLesson(TutorialScript::TowerStep);
}

void Tutorial::showFirstNight() {
    // Stops time in every case, unlike the wall and tower lessons; endLesson starts it again.
    setTimeScale(kStopTime);
    tutorial_step = TutorialScript::FirstNightStep;
    clearMask();
    if (ArrowEffGroup* arrow_group = arrows()) arrow_group->Hide();
    showLesson(TutorialScript::FirstNightStep);
}

void Tutorial::ShowDay() {
    setTimeScale(kStopTime);
    // Leaves only the rectangle needed by the step after this one, measured now. The day lesson
    // itself shows no mask.
    tutorial_rect_dic.clear();
    tutorial_rect_dic[TutorialScript::DayIndicatorStep] = {panel_ ? panel_->DayIndicatorRect() : Rect{}};
    clearMask();
    if (ArrowEffGroup* arrow_group = arrows()) arrow_group->Hide();
    showLesson(TutorialScript::FirstDayStep);
}

// A lesson holds the board until its "next" is pressed: a press meant for the panel must not
// move an item under it.
void Tutorial::showLesson(int step) {
    // Set before showDesc, which takes the text and button from this number.
    tutorial_step = step;
    if (panel_) {
        panel_->HideHeadArrow();
        // Stays in force until hidePanel, which each lesson's end goes through.
        panel_->SetBlockBoard(true);
    }
    showPanel();
    showDesc();
}

void Tutorial::Recycle() {
    // Read first, so that the later choice rests on the state before the clearing.
    const bool showing = IsShowing();
    tutorial_step = -1;
    wall_item = nullptr;
    tower_item = nullptr;
    checkNight = false;
    // Stops a running writing, which would otherwise go on into the cleared text.
    if (descShowAnimation) descShowAnimation->Reset();
    clearMask();
    if (ArrowEffGroup* arrow_group = arrows()) arrow_group->Hide();
    if (showing) hidePanel();
    // Done even when nothing was showing, so that no lesson's pause outlasts the run.
    setTimeScale(kFreeTime);
}

}  // namespace nightwall
