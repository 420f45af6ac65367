// The merge animation with the real game's pools, effects and move rules behind it: the new items
// appear on the first frame after the start frame, the particles fly for 0.2 s, the moves are paid
// group by group after the show (even after one long frame), and the tips are marked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "board/tile_ground_item.h"
#include "board/tile_merge_group.h"
#include "board/tile_merger.h"
#include "core/event_manager.h"
#include "core/player_step.h"
#include "data/application_model.h"
#include "merge_board_fixture.h"
#include "platform/particle_system.h"
#include "platform/scene_object.h"
#include "run/game_manager.h"
#include "services/audio_player.h"
#include "support/game_harness.h"

namespace nightwall::board_test {
namespace {

using platform::Vec2;
using testing::MergeBoard;
using VESK::TileGroundItem;
using VESK::TileMergeGroup;
using VESK::TileMerger;

// Plays merges through TileMerger one update at a time and checks what each stage leaves on the
// board, in the effects and in the move counter. Build turns rows of text into a board and lets
// CheckMerge find the groups; the tests then call MergeUpdate, whose first call only opens the
// show. IsLevelUpShown, IsItemsDispeared and MergeFinished turn true in that order, and payments
// arrive through OnMoveChangeEvent, which the fixture records in paid. MergeEnd clears the groups
// before the merger takes another board.
const std::string E = ".. .. .. .. .. .. .. ..";
constexpr float kFrame = 1.0f / 60.0f;
// The tip constants are indexes for GetTipsValue; element [1] of its result is the count these
// tests compare.
constexpr int kMultiMergeTip = 0;
constexpr int kHighLevelChestTip = 1;

// A running game (its pools, effects and move counter) and a picture board whose items come from
// the game's item pool.
class TileMergerAnimation : public ::testing::Test {
protected:
    TileMergerAnimation() {
        harness.StartRun();
        // A payment without a position is recorded at (0, 0), so whole tuples can be compared.
        moves = EventManager::OnMoveChangeEvent.Add(
            [this](int add, std::optional<Vec2> pos, int combo) { paid.emplace_back(add, pos.value_or(Vec2{}), combo); });
    }
    // The handler captures this and writes to paid, so it has to leave the event before the
    // members are destroyed; the destructor body runs ahead of them.
    ~TileMergerAnimation() override { EventManager::OnMoveChangeEvent.Remove(moves); }

    void Build(const MergeBoard::Rows& rows) {
        board = std::make_unique<MergeBoard>(rows, harness.manager().TileSize(), [](int type, int level) {
            return GameManager::Instance()->RequestTileGroundItem(type, level);
        });
        // A failed ASSERT here returns from Build alone, and the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(merger.CheckMerge(board->ReadingOrder()));
    }
    int MovesNow() { return harness.manager().Step()->Current(); }

    // Declared first and so destroyed last: the board and the merger, which hold items and
    // particles from the game's pools, go before the game does.
    testing::GameHarness harness;
    TileMerger merger{VESK::kBoardColumns, VESK::kBoardRows};
    std::unique_ptr<MergeBoard> board;
    std::vector<std::tuple<int, Vec2, int>> paid;
    EventToken moves{};
};

TEST_F(TileMergerAnimation, ShowsOnTheFirstFrameAfterTheStartThenFliesThenPaysGroupByGroup) {
    // Four level-0 towers pay 1 move; five level-2 cannons pay (5 - 3) * 3^2 = 18.
    Build({E, "00 00 00 00 .. .. .. ..", E, E, ".. .. 22 22 22 22 22 .."});
    // The groups come in reading order: index 0 is the tower row, index 1 the cannon row.
    const std::vector<TileMergeGroup*> groups = merger.GetMergeGroups();
    ASSERT_EQ(groups.size(), 2u);
    const int moves_before = MovesNow();
    // The tip count is read beforehand because it may already be above zero; the later check is
    // relative to it.
    const int multi_before = ApplicationModel::GetTipsValue(kMultiMergeTip)[1];
    AudioPlayer::ClearHistory();

    merger.MergeUpdate(kFrame);  // start frame: nothing moves, no time counts
    EXPECT_FALSE(merger.IsLevelUpShown());
    EXPECT_FLOAT_EQ(merger.UpdateSpend(), 0.0f);
    ASSERT_TRUE(board->at(1, 1)->HasItem());

    merger.MergeUpdate(kFrame);
    EXPECT_TRUE(merger.IsLevelUpShown());
    EXPECT_FALSE(merger.IsItemsDispeared());
    // The new item takes the leftmost cell of its row, (0, 1) for the towers and (2, 4) for the
    // cannons, and the other cells of the group are emptied.
    TileGroundItem* tower = board->at(0, 1)->Item;
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->Type(), 0);
    EXPECT_EQ(tower->Level(), 1);
    EXPECT_EQ(tower->Position(), board->at(0, 1)->Position);
    EXPECT_EQ(tower->SortingOrder(), board->at(0, 1)->Order + 200);
    EXPECT_EQ(tower->object().name(), "0_1");
    EXPECT_EQ(board->at(2, 4)->Item->Level(), 3);
    for (int x : {1, 2, 3}) EXPECT_FALSE(board->at(x, 1)->HasItem());
    for (int x : {3, 4, 5, 6}) EXPECT_FALSE(board->at(x, 4)->HasItem());
    EXPECT_EQ(groups[0]->eff_lst.size(), 4u);
    EXPECT_EQ(groups[1]->eff_lst.size(), 5u);
    // The start frame did not count, so one frame of the flight has passed: 1/60 s out of 0.2 s,
    // or 1/12 of the way.
    const float f = kFrame / TileMerger::merge_anim_spend;
    EXPECT_FLOAT_EQ(groups[0]->Spend, f);
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 flown = groups[0]->eff_lst[i]->object().position();
        // Particle i belongs to cell i of merge_lst, and all four head for the cell that holds the
        // new item.
        const Vec2 expected = Vec2::Lerp(groups[0]->merge_lst[i]->Position, board->at(0, 1)->Position, f);
        EXPECT_NEAR(flown.x, expected.x, 1e-4f) << "particle " << i << " flies from its own cell";
        EXPECT_NEAR(flown.y, expected.y, 1e-4f);
    }
    EXPECT_TRUE(paid.empty()) << "no moves before the flight is over";
    // The groups sound one after the other, each with a sound and a vibration; the number in the
    // sound's name matches the group's size, 4 and then 5.
    EXPECT_EQ(AudioPlayer::History(),
              (std::vector<std::string>{"merge/merge4", "vibrate/LightImpact", "merge/merge5", "vibrate/LightImpact"}));

    while (!merger.IsItemsDispeared()) merger.MergeUpdate(kFrame);
    // The flight ends on the first update that reaches its length, so the overshoot stays below
    // one frame.
    EXPECT_GE(merger.UpdateSpend(), TileMerger::merge_anim_spend);
    EXPECT_LT(merger.UpdateSpend(), TileMerger::merge_anim_spend + kFrame);
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0], std::make_tuple(1, board->at(0, 1)->Position, 0));
    EXPECT_EQ(paid[1], std::make_tuple(18, board->at(2, 4)->Position, 0));
    // 1 for the towers plus 18 for the cannons.
    EXPECT_EQ(MovesNow(), moves_before + 19);
    EXPECT_TRUE(groups[0]->eff_lst.empty()) << "particles back in their pool";
    // The count is capped at 2: from 0 it goes to 1, and from 2 it stays at 2.
    EXPECT_EQ(ApplicationModel::GetTipsValue(kMultiMergeTip)[1], std::min(2, multi_before + 1))
        << "the group of five marks the multi-merge tip once";
    // The merge goes on after the payment until merge_duration is reached, so the two flags must
    // not be taken for one another.
    EXPECT_FALSE(merger.MergeFinished());

    while (!merger.MergeFinished()) merger.MergeUpdate(kFrame);
    EXPECT_GE(merger.UpdateSpend(), TileMerger::merge_duration);
    merger.MergeEnd();
    EXPECT_EQ(merger.MergeGroupCount(), 0);
}

TEST_F(TileMergerAnimation, OneLongFrameStillShowsBeforeItPays) {
    Build({E, "00 00 00 00 .. .. .. .."});
    merger.MergeUpdate(kFrame);
    // This step is longer than the whole 0.2 s flight, yet it just shows the new items. Payment
    // and the end wait for the next update, so a stall cannot skip the show.
    merger.MergeUpdate(0.5f);
    EXPECT_TRUE(merger.IsLevelUpShown());
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(merger.MergeFinished()) << "not over before the moves are paid";
    merger.MergeUpdate(kFrame);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_TRUE(merger.MergeFinished());
}

TEST_F(TileMergerAnimation, NewLevelsAndTips) {
    struct Case {
        const char* name;
        std::string row;
        int type, new_level;
        int moves;              // paid for the group
        int chest_tip_marks;    // how much the high-level chest tip grows
    };
    // In a cell the first digit is the type and the second the level, so "13" is type 1, level 3.
    // Pay follows (count - 3) * 3^level: three items give 0 at whatever level, and four level-3
    // chests give 1 * 27 = 27.
    const std::vector<Case> cases = {
        {"three level-0 items pay nothing", "30 30 30 .. .. .. .. ..", 3, 1, 0, 0},
        {"three level-3 items make a level-4 item", "13 13 13 .. .. .. .. ..", 1, 4, 0, 0},
        {"gold bars make a level-1 chest: no tip", "40 40 40 .. .. .. .. ..", 4, 1, 0, 0},
        {"level-2 chests make a level-3 chest: tip", "42 42 42 .. .. .. .. ..", 4, 3, 0, 1},
        {"level-3 chests make a level-4 chest: tip", "43 43 43 43 .. .. .. ..", 4, 4, 27, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so payments of the previous case must not be counted again.
        paid.clear();
        const int chest_before = ApplicationModel::GetTipsValue(kHighLevelChestTip)[1];
        Build({E, E, c.row});
        while (!merger.MergeFinished()) merger.MergeUpdate(kFrame);
        TileGroundItem* made = board->at(0, 2)->Item;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Type(), c.type);
        EXPECT_EQ(made->Level(), c.new_level);
        if (c.moves == 0) {
            EXPECT_TRUE(paid.empty());
        } else {
            ASSERT_EQ(paid.size(), 1u);
            EXPECT_EQ(std::get<0>(paid[0]), c.moves);
        }
        // Growth is measured from chest_before because the earlier chest case has already raised
        // the count, which stops at 2.
        EXPECT_EQ(ApplicationModel::GetTipsValue(kHighLevelChestTip)[1], std::min(2, chest_before + c.chest_tip_marks));
        merger.MergeEnd();
    }
}

TEST_F(TileMergerAnimation, AMergeCutShortGivesItsParticlesBack) {
    Build({E, "20 20 20 .. .. .. .. .."});
    merger.MergeUpdate(kFrame);
    merger.MergeUpdate(kFrame);
    // The list is copied, so the particles can still be checked after ResetMerge has let go of the
    // groups.
    const std::vector<platform::ParticleSystem*> flying = merger.GetMergeGroups()[0]->eff_lst;
    ASSERT_EQ(flying.size(), 3u);
    for (platform::ParticleSystem* eff : flying) ASSERT_TRUE(eff->object().activeSelf());
    merger.ResetMerge();  // e.g. the run is recycled mid-merge
    for (platform::ParticleSystem* eff : flying) EXPECT_FALSE(eff->object().activeSelf()) << "back in the effects pool";
}

TEST_F(TileMergerAnimation, OldItemsGoBackToThePool) {
    Build({E, "20 20 20 .. .. .. .. .."});
    // Taken before the merge, since the cell is emptied during it. The pointer stays usable
    // because the pool keeps the object and merely switches it off.
    TileGroundItem* old = board->at(1, 1)->Item;
    while (!merger.MergeFinished()) merger.MergeUpdate(kFrame);
    EXPECT_FALSE(old->object().activeSelf()) << "idle in the pool";
}

}  // namespace
}  // namespace nightwall::board_test
