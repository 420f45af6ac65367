// The board under a finger: what a touch picks up, and what each release means — a slide home, a
// swap that spends a move, a warning on an equal neighbour, a throw into the water, a castle repair
// or upgrade — played through the real game frame by frame.
#include <gtest/gtest.h>

#include "support/shipped_tile_size.h"

#include <algorithm>

#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board_run_fixture.h"
#include "core/game_sorting_layer.h"
#include "data/application_model.h"
#include "data/player_data_convert.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "services/audio_player.h"

namespace nightwall::testing {
namespace {

// Searches the whole history, so a test must call ClearHistory before the action, or a sound from
// earlier would count.
bool heard(const char* sound) {
    const auto& h = AudioPlayer::History();
    return std::find(h.begin(), h.end(), sound) != h.end();
}

int savedStep() {
    // Without a saved run the result is -1, which matches no expected move count, so the
    // comparison fails cleanly instead of reading an empty value.
    const auto saved = PlayerDataConvert::LoadLocalData();
    return saved ? saved->step : -1;
}

// --- picking up --------------------------------------------------------------------------------

TEST(TileMapTouch, PicksUpOnlyNearTheCentreOfAPlayfieldCell) {
    struct Case {
        float dx, dy;
        // The limit lies between 0.44 and 0.46 of a tile and applies to each axis separately. The
        // case off by 0.44 both ways is about 0.62 from the centre and is still picked up, so the
        // area is a square, not a circle.
        bool picked;
    } cases[] = {{0.44f, 0, true},  {0, -0.44f, true}, {-0.44f, 0.44f, true},
                 {0.46f, 0, false}, {0, 0.46f, false}, {-0.46f, 0, false}};
    for (const Case& c : cases) {
        BoardRun run;
        run.Press(3 + c.dx, 4 + c.dy);
        EXPECT_EQ(run.board().hitter().has_value(), c.picked) << c.dx << "," << c.dy;
        EXPECT_EQ(run.ItemAt(3, 4)->SortingOrder(),
                  c.picked ? GameSortingLayer::TileHoldOrder : run.Cell(3, 4)->Order + 200);
    }
}

TEST(TileMapTouch, ColumnZeroAndRowZeroAreNeverPickedUp) {
    BoardRun run;
    GameManager& gm = run.harness.manager();
    // Puts an item into each cell first, so a refused touch can't be explained by an empty cell.
    // (7, 5) gets the same treatment and is the one that must work.
    for (VESK::TileRange r : {VESK::TileRange(0, 3), VESK::TileRange(3, 0), VESK::TileRange(7, 5)}) {
        VESK::TileGroundItem* item = gm.RequestTileGroundItem(1, 0);
        item->SetPosition(run.Cell(r.X, r.Y)->Position);
        run.Cell(r.X, r.Y)->HoldItem(item);
    }
    run.Press(0, 3);
    EXPECT_FALSE(run.board().hitter().has_value());
    run.Release();
    run.Press(3, 0);
    EXPECT_FALSE(run.board().hitter().has_value());
    run.Release();
    run.Press(7, 5);
    EXPECT_TRUE(run.board().hitter().has_value()) << "column 7 is inside the playfield";
}

TEST(TileMapTouch, TouchThatBeginsOverTheInterfaceIsIgnored) {
    BoardRun run;
    // The stub reports each position as covered by the interface. Passing nullptr later removes
    // it, and the same press then succeeds, which shows that only the stub blocked the first one.
    run.harness.game().scene().input().SetPointerOverUiQuery([](platform::Vec2) { return true; });
    run.Press(3, 4);
    EXPECT_FALSE(run.board().hitter().has_value());
    run.Release();
    run.harness.game().scene().input().SetPointerOverUiQuery(nullptr);
    run.Press(3, 4);
    EXPECT_TRUE(run.board().hitter().has_value());
}

TEST(TileMapTouch, EmptyCellPicksNothing) {
    BoardRun run;
    // Cell (4, 8) lies inside the area that can be hit but below the ground rows, so the touch
    // finds a cell without an item.
    run.Press(4, 8);
    EXPECT_FALSE(run.board().hitter().has_value());
    run.Release();
    EXPECT_EQ(run.state(), GameState::user_input);
}

TEST(TileMapTouch, HeldItemFollowsTheFingerAndItsNeighbourComesHalfWay) {
    BoardRun run;
    run.Press(3, 4);
    run.MoveBy({0.3f, 0});
    run.MoveBy({0.3f, 0});
    constexpr float t = kShippedTileSize;
    EXPECT_NEAR(run.ItemAt(3, 4)->Position().x, run.Cell(3, 4)->Position.x + 0.6f * t, 1e-4f);
    // The neighbour moves at most a sixth of a tile per frame, and only as far as the held item.
    EXPECT_NEAR(run.ItemAt(4, 4)->Position().x, run.Cell(4, 4)->Position.x - t / 6.0f, 1e-4f);
    // The neighbour has made one step of a sixth. Three more frames allow 4/6, about 0.67 of a
    // tile, but it stops at 0.6, the distance the held item has moved.
    run.Hold(3);
    EXPECT_NEAR(run.ItemAt(4, 4)->Position().x, run.Cell(4, 4)->Position.x - 0.6f * t, 1e-4f);
    EXPECT_TRUE(run.board().tile_select()->object().activeSelf()) << "selected after 0.05 s";
}

// --- releases ----------------------------------------------------------------------------------

TEST(TileMapRelease, QuickReleaseAfterMovingSlidesHomeAndSpendsNothing) {
    BoardRun run;
    const std::string row = run.Row(4);
    run.Press(3, 4);
    run.MoveBy({0.3f, 0});
    run.Release();  // 0.033 s after the touch
    EXPECT_EQ(run.state(), GameState::swap_move);
    // Two frames are enough for the slide home and the return to input.
    run.Frame(2);
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_EQ(run.Row(4), row);
    EXPECT_TRUE(run.GroundFull());
    EXPECT_EQ(run.Step(), 5);
}

TEST(TileMapRelease, QuickReleaseWithoutMovingOnlyPutsTheItemDown) {
    BoardRun run;
    run.Press(3, 4);
    run.Release();
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_EQ(run.ItemAt(3, 4)->SortingOrder(), run.Cell(3, 4)->Order + 200);
    // No slide is recorded because the item is already at its cell, so the board stays in input
    // without passing through swap_move.
    EXPECT_FALSE(run.board().back_swap_data().HasValue());
}

TEST(TileMapRelease, HalfATileIsNotASwapJustPastHalfIs) {
    struct Case {
        float tiles;
        bool swaps;
    } cases[] = {{0.5f, false}, {0.51f, true}};
    for (const Case& c : cases) {
        BoardRun run;
        const std::string before = run.Row(4);
        // Keeps both items by pointer, so the check after the drag tells which one is in the cell
        // even if two items look alike.
        VESK::TileGroundItem* held = run.ItemAt(3, 4);
        VESK::TileGroundItem* other = run.ItemAt(4, 4);
        run.Drag(3, 4, {c.tiles, 0});
        // The move count is read before anything settles: the move is spent on release, not when
        // the slide ends.
        EXPECT_EQ(run.Step(), c.swaps ? 4 : 5) << c.tiles;
        EXPECT_EQ(run.ItemAt(4, 4), c.swaps ? held : other) << c.tiles;
        EXPECT_EQ(run.state(), GameState::swap_move);
        run.Settle();
        EXPECT_EQ(run.state(), GameState::user_input);
        EXPECT_TRUE(run.GroundFull());
        if (c.swaps) {
            // Row 4 was 40 00 10 20 30 40, and only columns 3 and 4 have changed places.
            EXPECT_EQ(run.Row(4), "~~ 40 00 20 10 30 40 ~~") << "no line: the items stay exchanged";
            EXPECT_EQ(savedStep(), 4) << "the cycle ended and the run was saved";
        } else {
            EXPECT_EQ(run.Row(4), before);
        }
    }
}

TEST(TileMapRelease, EqualNeighbourWarnsAndTheHeldItemGoesHome) {
    BoardRunSetup setup;
    // Cell (3, 4) holds a 10 by default, so this makes its right neighbour equal. The drag below
    // adds up to 0.8 of a tile, well past the half that swaps unequal items, so only the equality
    // can stop the swap.
    setup.put = {{4, 4, "10"}};
    BoardRun run(setup);
    VESK::TileGroundItem* same = run.ItemAt(4, 4);
    AudioPlayer::ClearHistory();
    run.Press(3, 4);
    for (int i = 0; i < 4; ++i) {
        run.MoveBy({0.2f, 0});
        EXPECT_EQ(same->Position(), run.Cell(4, 4)->Position) << "the equal neighbour never moves";
    }
    run.Release();
    EXPECT_TRUE(heard("warning"));
    run.Settle();
    EXPECT_EQ(run.Step(), 5);
    EXPECT_EQ(run.ItemAt(4, 4), same);
    EXPECT_TRUE(run.GroundFull());
}

TEST(TileMapRelease, WaterFadesAtSevenTenthsAndTakesTheItemPastEight) {
    {
        BoardRun run;
        VESK::TileGroundItem* item = run.ItemAt(1, 3);
        run.Press(1, 3);
        // Four steps of 0.175 bring the item 0.7 of a tile out, far enough to fade and tilt but
        // short of being taken. After the release both effects must be undone on the same item.
        for (int i = 0; i < 4; ++i) run.MoveBy({-0.175f, 0});
        EXPECT_NEAR(item->FadeRate(), 0.3f, 1e-4f);
        EXPECT_NE(item->object().localRotation(), 0.0f) << "tilts over the water";
        run.Release();
        run.Settle();
        EXPECT_EQ(run.ItemAt(1, 3), item);
        EXPECT_FLOAT_EQ(item->FadeRate(), 1.0f);
        EXPECT_FLOAT_EQ(item->object().localRotation(), 0.0f);
        EXPECT_EQ(run.Step(), 5);
    }
    {
        BoardRun run;
        VESK::TileGroundItem* item = run.ItemAt(1, 3);
        // The count is read beforehand and compared by difference, so the test doesn't depend on
        // what it was at the start.
        const int tips = ApplicationModel::GetTipsValue(3)[1];
        AudioPlayer::ClearHistory();
        run.Drag(1, 3, {-0.85f, 0});
        EXPECT_EQ(run.Step(), 4);
        EXPECT_NE(run.ItemAt(1, 3), item);
        EXPECT_TRUE(heard("drop_water"));
        EXPECT_EQ(ApplicationModel::GetTipsValue(3)[1], tips + 1);
        EXPECT_EQ(run.state(), GameState::swap_move);
        // The release only starts the slides; this frame finishes them and lets the drop phase
        // begin. Until the falls are done the thrown item's column has a gap, so GroundFull is
        // checked only after Settle.
        run.Frame();
        EXPECT_EQ(run.state(), GameState::drop) << "the column refills once the slides are over";
        run.Settle();
        EXPECT_EQ(run.state(), GameState::user_input);
        EXPECT_TRUE(run.GroundFull());
    }
}

TEST(TileMapRelease, RepairMaterialMendsTheCastleOnlyWhenItIsDamaged) {
    struct Case {
        int hp;
        int cell_x;
        // At 30 the repair is refused and the move is kept. At 3 it gives one point and costs a
        // move, both under the wall at column 2 and under the tower seat at column 1, so repair
        // material works on either kind of castle cell.
        bool repairs;
    } cases[] = {{30, 2, false}, {3, 2, true}, {3, 1, true}};  // (1,0) is a castle-tower seat
    for (const Case& c : cases) {
        BoardRunSetup setup;
        setup.hp = c.hp;
        setup.hp_back = c.hp;
        setup.put = {{c.cell_x, 1, "00"}};
        BoardRun run(setup);
        run.Drag(c.cell_x, 1, {0, -0.7f});
        run.Settle();
        EXPECT_EQ(run.Hp(), c.repairs ? c.hp + 1 : c.hp) << c.hp << " " << c.cell_x;
        EXPECT_EQ(run.Step(), c.repairs ? 4 : 5) << c.hp << " " << c.cell_x;
        EXPECT_TRUE(run.GroundFull());
    }
}

TEST(TileMapRelease, TowerPieceRaisesOnlyALowerCastleTower) {
    // A piece is used only if its level is above the tower's, and the tower then takes the piece's
    // level: 03 on a level-1 tower gives C3, not C2. An equal level leaves the tower, the piece
    // and the move count unchanged.
    struct Case {
        const char* piece;
        int castle;
        const char* row0;
        int step;
    } cases[] = {
        {"02", 2, "-- C2 ## ## ## ## C0 --", 5},
        {"02", 1, "-- C2 ## ## ## ## C0 --", 4},
        {"03", 1, "-- C3 ## ## ## ## C0 --", 4},
        {"04", 4, "-- C4 ## ## ## ## C0 --", 5},
    };
    for (const Case& c : cases) {
        BoardRunSetup setup;
        setup.hp = 30;
        setup.hp_back = 30;
        setup.castle_left = c.castle;
        setup.put = {{1, 1, c.piece}};
        BoardRun run(setup);
        run.Drag(1, 1, {0, -0.6f});
        run.Settle();
        EXPECT_EQ(run.Row(0), c.row0) << c.piece << " on C" << c.castle;
        EXPECT_EQ(run.Step(), c.step) << c.piece << " on C" << c.castle;
        EXPECT_TRUE(run.GroundFull());
        const bool used = c.step == 4;
        // Comparing with used checks both directions. A used piece has been replaced by a new
        // level-0 item, while a refused one, level 2 or 4 here, is still in its cell.
        EXPECT_EQ(run.ItemAt(1, 1)->Level() == 0, used) << "a used piece leaves, a level-0 item drops in";
    }
}

TEST(TileMapRelease, SwapIntoALineMergesWhereTheItemMovedAndRefills) {
    BoardRunSetup setup;
    // Dragging the 10 from (3, 5) to (3, 4) sends the 30 the other way and completes three 10s in
    // columns 1-3 of row 4.
    setup.put = {{1, 4, "10"}, {2, 4, "10"}, {3, 4, "30"}, {3, 5, "10"}};
    BoardRun run(setup);
    run.Drag(3, 5, {0, -0.7f});
    EXPECT_EQ(run.Step(), 4);
    EXPECT_EQ(run.state(), GameState::swap_move);
    run.Frame();
    EXPECT_EQ(run.state(), GameState::merge);
    EXPECT_EQ(run.board().GetLastLoopMergeTimes(), 1);
    while (run.state() == GameState::merge) run.Frame();
    EXPECT_EQ(run.state(), GameState::drop);
    // The merged item appears at (3, 4), where the player moved the last piece, and not at the
    // leftmost cell of the line. Three items of type 1, level 0 become one of level 1.
    EXPECT_EQ(run.ItemAt(3, 4)->Type(), 1);
    EXPECT_EQ(run.ItemAt(3, 4)->Level(), 1);
    EXPECT_EQ(run.Cell(1, 4)->Item, nullptr) << "the emptied cells wait for their falls";
    run.Settle();
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_TRUE(run.GroundFull());
    // Only a lower bound is checked, since items that fall in may complete further lines before
    // the board settles.
    EXPECT_GE(run.board().GetLastLoopMergeTimes(), 1);
}

}  // namespace
}  // namespace nightwall::testing
