// The live board of one run: the 8 x 10 cells built from the layout and the saved run, and the
// board's share of the game's phases (touch, swap, tap, merge, drop) driven from its per-frame
// update by the run driver's State (read through IBoardDriver). One touch runs one player cycle
// here, from the release through the merges and refills it causes, until the board is still and
// the cycle is handed to the run driver's EndPlayerCycle().
// Rule: after warm-up a board frame allocates nothing: the held item, the tap action, the slides
// and the falls live in fixed storage, and the actions that follow a slide or a tap are member
// function pointers, not closures.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/merge_code_grid.h"
#include "board/tile_drop_line.h"
#include "board/tile_dropper.h"
#include "board/tile_hitter.h"
#include "board/tile_point.h"
#include "board/tile_point_tool_memory_data.h"
#include "board/tile_range.h"
#include "board/tile_swapper.h"
#include "board/tile_tapper.h"
#include "core/game_state.h"
#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class SpriteRenderer;
}

namespace nightwall {
class TileSideGenerator;
struct CastleShooterData;
struct GroundItemData;
}  // namespace nightwall

namespace nightwall::VESK {

class MergeCheckHelper;
class TileMapData;
class TileMerger;

class TileMap : public platform::Component {
public:
    /// What runs when the slides (or the tap action) are over: a state change of the board.
    using BoardAction = void (TileMap::*)();
    /// The 8 x 10 cells, indexed [X][Y].
    using TilePointArray = std::array<std::array<TilePoint*, kBoardRows>, kBoardColumns>;

    /// A touch picks an item up only this close to its cell's centre, in tiles, on both axes.
    static constexpr float HitCenterRange = 0.45f;
    /// Past this a drag onto a neighbour is a swap (or a throw, repair, upgrade) on release.
    static constexpr float SwapMinRate = 0.5f;
    /// A level-0 item is thrown into the water only past this.
    static constexpr float WaterThrowRate = 0.8f;
    static constexpr float HintWaitTime = 3.0f;
    static constexpr int HintSlices = 4;

    TileMap();
    ~TileMap() override;

    // --- set-up and queries ---------------------------------------------------------------
    /// Builds the live board: cells, saved items and castle towers, drop lines, merge finder,
    /// idle hint, and whether the restored board already holds a merge.
    void Init(const TileMapData& mapData, TileSideGenerator* generator, platform::SpriteRenderer* tile_select,
              const std::vector<GroundItemData>& ground_item_datas,
              const std::vector<CastleShooterData>& castle_shooter_datas);
    /// Returns every item and castle shooter on the board, and any item still falling or opening,
    /// to their pools.
    void Recycle();

    float TileSize() const;
    const TilePointArray& GetTilePointArray() const { return point_array; }
    /// The cell at (x, y), or null outside the grid.
    TilePoint* GetTilePoint(int x, int y) const;
    TilePoint* GetTilePoint(TileRange range) const { return GetTilePoint(range.X, range.Y); }
    /// The cells that received an item from the saved run, in the saved list's order.
    const std::vector<TilePoint*>& GetGroundPointLst() const { return groud_point_lst; }
    /// The castle-tower cells that received a castle shooter, in the saved list's order.
    const std::vector<TilePoint*>& GetCastleShootPointLst() const { return castle_point_lst; }
    static int GetRangeOrder(int x, int y) { return x * 10 + y * 80; }
    static int GetRangeOrder(TileRange range) { return GetRangeOrder(range.X, range.Y); }
    /// The cell under a screen position, whatever it holds; null in column 0, row 0 or off the grid.
    TilePoint* GetHitPoint(platform::Vec2 screen_position) const;
    /// The ground cells whose item has level 0, in list order (the bomb prop).
    std::vector<TilePoint*> GetLevel0ItemsLst() const;
    /// Lifts every ground item to base_order + its cell's order (the prop popup's mask).
    void UpGroundItemOrder(int base_order);
    void ResetGroundItemOrder();
    /// The active scene's camera conversion from screen pixels to the world.
    static platform::Vec2 ScreenToPosition(platform::Vec2 screen_position);
    /// The pointer is over an element of the user interface.
    static bool IsPointerOverUIObject();

    // --- idle hint --------------------------------------------------------------------------
    void startMergeCheck();
    void pauseMergeCheck();
    void resetMergeCheck();

    // --- merges -----------------------------------------------------------------------------
    void changeToMerge();
    void initToMerge();
    void mergeEnd();
    void InitLoopMergeTimes() { merge_times_single_loop = 0; }
    /// Merge groups resolved since the player's last touch, cascades included.
    int GetLastLoopMergeTimes() const { return merge_times_single_loop; }

    // --- touch and swaps --------------------------------------------------------------------
    /// The player-input frame.
    void CheckInput();
    void checkHitCast(platform::Vec2 world_position);
    void checkMouseUpdate(platform::Vec2 screen_position);
    void checkHitEnd();
    /// The running slide of the cell (taken out of the board), else a new one.
    TileSwapper RequestSwapper(TilePoint* point, platform::Vec2 dir);
    /// The board runs the slide every frame until it is finished.
    void ReturnSwapper(const TileSwapper& swapper);
    /// Bound forms of the two above, for hitters (made once with the board).
    const TileHitter::SwapperRequest& SwapperRequestFunc() const { return request_swapper_; }
    const TileHitter::SwapperReturn& SwapperReturnFunc() const { return return_swapper_; }
    /// Exchanges the two cells' items, each drawn at its new cell's order.
    void SwapPoints(TilePoint* point, TilePoint* other);
    void swapToMergeAction(TilePoint* h_point, TilePoint* s_point);
    void swapToDropAction(TilePoint* h_point);
    void swapToBackAction();
    void swapEnd();
    void changeToBackUserInput();
    void changeToSwapMove();
    void changeToTapAction();
    void changeToDrop();
    void changeToEndCycle();
    void TutorialSwapBack();
    void TutorialSwapMerge(TilePoint* p1, TilePoint* p2);

    // --- taps, hits and props ---------------------------------------------------------------
    void tapChestOpen(TilePoint* point);
    void tapCannonReverse(TilePoint* point);
    void tapToDropAction(TilePoint* h_point);
    void tapToSwapAction(TilePoint* h_point);
    void tapEnd();
    void swapPointToWater(TilePoint* point);
    void swapPointToWall(TilePoint* point);
    void swapPointToCastleTower(TilePoint* point, TilePoint* castle_tower_point);
    void TutorialOpendChest(TilePoint* point);
    void InputChangeToProUse();
    /// `merge_array` is read only for `merge`; empty means the whole board.
    void PropUseBack(GameState next_state, std::span<TilePoint* const> merge_array = {});

    // --- drops ------------------------------------------------------------------------------
    /// Starts the falls of the cell's column when the cell is ground and empty; true when any
    /// fall is waiting or running.
    bool checkPointDrop(TilePoint* point);
    /// Starts the falls of every column; true when any fall is waiting or running.
    bool checkMapDrop();
    void checDropLine(TileDropLine& line);
    void dropEnd();
    int getDropRandomType() const;

    // --- state, read by the tutorial, the popups and tests ---------------------------------
    const std::optional<TileHitter>& hitter() const { return hitter_; }
    const TilePointToolMemoryData<TileSwapper>& back_swap_data() const { return back_swap_data_; }
    const TilePointToolMemoryData<TileDropper>& dropper_data() const { return dropper_data_; }
    const std::optional<TileTapper>& tileTapper() const { return tileTapper_; }
    TileMerger* tileMerger() const { return tileMerger_.get(); }
    MergeCheckHelper* merge_check_helper() const { return merge_check_helper_.get(); }
    const std::vector<TilePoint*>& merge_check_map_array() const { return merge_check_map_array_; }
    const std::vector<TileDropLine>& drop_line_lst() const { return drop_line_lst_; }
    bool init_merge() const { return init_merge_; }
    BoardAction swap_end_action() const { return swap_end_action_; }
    BoardAction tap_end_action() const { return tap_end_action_; }
    platform::SpriteRenderer* tile_select() const { return tile_select_; }
    const TileMapData* mapData() const { return mapData_; }

protected:
    void Update() override;

private:
    void buildPoints();
    void placeGroundItems(const std::vector<GroundItemData>& datas);
    void placeCastleShooters(const std::vector<CastleShooterData>& datas);
    void buildDropLines();
    void buildMergeCheckMapArray();
    bool lineIsFalling(const TileDropLine& line) const;
    void runSlides(float dt);
    void runFalls(float dt);
    void releaseSelected(TileHitter& h);
    void releaseSwap(TileHitter& h);
    void releaseTap(TileHitter& h);
    void backReturn(TileHitter& h);
    void afterUse();
    bool castleTowerBelow(const TilePoint* castle_tower_point, int level) const;
    void warnUnfinishedTap() const;
    void openChest(TilePoint* point);
    void changeToTutorialInput();
    void runAction(BoardAction& action);
    float dt() const;

    const TileMapData* mapData_ = nullptr;
    MergeCodeGrid merge_codes_;  // outlives the cells that write into it
    std::vector<std::unique_ptr<TilePoint>> cells_;
    TilePointArray point_array{};
    std::vector<TilePoint*> groud_point_lst;
    std::vector<TilePoint*> castle_point_lst;
    std::vector<TilePoint*> merge_check_map_array_;
    bool init_merge_ = false;
    std::unique_ptr<TileMerger> tileMerger_;
    std::unique_ptr<MergeCheckHelper> merge_check_helper_;
    std::optional<TileHitter> hitter_;
    TilePointToolMemoryData<TileSwapper> back_swap_data_;
    BoardAction swap_end_action_ = nullptr;
    TilePointToolMemoryData<TileDropper> dropper_data_;
    std::vector<TileDropLine> drop_line_lst_;
    std::array<int, kBoardColumns> line_of_column_{};
    std::optional<TileTapper> tileTapper_;
    BoardAction tap_end_action_ = nullptr;
    platform::SpriteRenderer* tile_select_ = nullptr;
    int merge_times_single_loop = 0;
    TileHitter::SwapperRequest request_swapper_;
    TileHitter::SwapperReturn return_swapper_;
};

}  // namespace nightwall::VESK
