// Taps on the board: a chest pays its moves at once, opens for 0.4 s and its column refills; a
// cannon turns and the board is back at input two frames later; anything else, or a touch that is
// too long or went too far, only settles the item. No tap spends a move.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board_run_fixture.h"
#include "core/player_step.h"
#include "services/audio_player.h"

namespace nightwall::testing {
namespace {

TEST(TileMapTap, ChestPaysAtOnceOpensForFourTenthsThenItsColumnRefills) {
    BoardRunSetup setup;
    setup.put = {{3, 4, "41"}};
    BoardRun run(setup);
    VESK::TileGroundItem* chest = run.ItemAt(3, 4);
    AudioPlayer::ClearHistory();
    run.Press(3, 4);
    run.Hold(4);
    run.Release();
    EXPECT_EQ(run.state(), GameState::tap_action);
    EXPECT_EQ(run.Step(), 5 + PlayerStep::GetChestStepByLevel(1)) << "paid at once, no move spent";
    EXPECT_EQ(run.Cell(3, 4)->Item, nullptr);
    EXPECT_TRUE(chest->object().activeSelf()) << "the chest stays on show while it opens";
    EXPECT_NE(std::find(AudioPlayer::History().begin(), AudioPlayer::History().end(), "chest_open"),
              AudioPlayer::History().end());
    int frames = 0;
    while (run.state() == GameState::tap_action && frames < 100) {
        run.Frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 0.4f, 1.5f / 60.0f);
    EXPECT_EQ(run.state(), GameState::drop);
    EXPECT_FALSE(chest->object().activeSelf()) << "back in the pool";
    run.Settle();
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_TRUE(run.GroundFull());
}

TEST(TileMapTap, CannonTurnsAndTheBoardIsBackAtInputTwoFramesLater) {
    BoardRunSetup setup;
    setup.put = {{3, 4, "21>"}};
    BoardRun run(setup);
    run.Press(3, 4);
    run.MoveBy({0.05f, 0});
    run.Hold(3);
    run.Release();
    EXPECT_EQ(run.state(), GameState::tap_action);
    EXPECT_EQ(run.Token(run.Row(4), 3), "21<");
    run.Frame();
    EXPECT_EQ(run.state(), GameState::swap_move);
    run.Frame();
    EXPECT_EQ(run.state(), GameState::user_input);
    EXPECT_EQ(run.Step(), 5);
    EXPECT_TRUE(run.GroundFull()) << "the tap's wobble slid home";
}

TEST(TileMapTap, TouchesThatAreNotTapsOnlySettleTheItem) {
    struct Case {
        const char* name;
        const char* token;
        int hold_frames;
        float out;   // tiles dragged out and back again
        float end;   // tiles from the cell at release
    } cases[] = {
        {"level-0 item", "40", 4, 0.0f, 0.0f},
        {"chest held over half a second", "41", 31, 0.0f, 0.0f},
        {"chest dragged past half a tile and back", "41", 4, 0.6f, 0.05f},
        {"chest released over a tenth of a tile away", "41", 4, 0.12f, 0.12f},
        {"cannon held over half a second", "22>", 31, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        BoardRunSetup setup;
        setup.put = {{3, 4, c.token}};
        BoardRun run(setup);
        const std::string row = run.Row(4);
        run.Press(3, 4);
        if (c.out > 0.0f) {
            run.MoveBy({c.out, 0});
            run.MoveBy({c.end - c.out, 0});
        }
        run.Hold(c.hold_frames);
        run.Release();
        EXPECT_EQ(run.state(), GameState::swap_move) << c.name;
        run.Settle();
        EXPECT_EQ(run.Row(4), row) << c.name;
        EXPECT_EQ(run.Step(), 5) << c.name;
        EXPECT_TRUE(run.GroundFull()) << c.name;
    }
}

}  // namespace
}  // namespace nightwall::testing
