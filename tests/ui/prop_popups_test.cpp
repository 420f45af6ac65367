// The props as a player meets them, in the real game headless: the head-up display's buttons, the
// shop's two offers (coins and the rewarded video), the swap's picks and the TNT's clearing, the
// board handed back, and the counts the store keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/tile_ground_item.h"
#include "board/tile_point.h"
#include "core/game_sorting_layer.h"
#include "core/player_step.h"
#include "data/application_model.h"
#include "platform/sprite_renderer.h"
#include "run/ui_probe.h"
#include "services/audio_player.h"
#include "support/board_picture.h"
#include "support/game_harness.h"
#include "support/screen_probe.h"
#include "ui/popup_manager.h"
#include "ui/prop_button.h"
#include "ui/prop_buy_popup.h"
#include "ui/prop_use_popup.h"

namespace nightwall {
namespace {

using testing::GameHarness;
using testing::Seconds;
using testing::TextOf;

// Plays the swap (prop 0), the TNT (prop 1) and the shop that sells them through a whole headless
// game. A test stores its coins and prop counts first, then RunOn saves a board, starts the run
// and hands back the game, so the run begins with those values. Button presses, taps and stepped
// time do the rest. The checks compare the board's rows, the run's state, the open popups, and the
// counts both in the model and in the stored preferences.
constexpr const char* kSwapPref = "VESK_Pref_Prop_0";
constexpr const char* kBombPref = "VESK_Pref_Prop_1";

// Only items above level 0, and no line of three: nothing for the TNT to take.
const std::vector<std::string> kNoPlainBoard = {
    "-- C0 ## ## ## ## C0 --",  "~~ 31 41 01 11 21 31 ~~", "~~ 01 11 21 31 41 01 ~~", "~~ 21 31 41 01 11 21 ~~",
    "~~ 41 01 11 21 31 41 ~~",  "~~ 11 21 31 41 01 11 ~~", "~~ 31 41 01 11 21 31 ~~", "-- -- -- -- -- -- -- --",
    "-- -- -- -- -- -- -- --", "-- -- -- -- -- -- -- --",
};

// A run in progress on `board`, waiting for the player, with the popups at rest.
HeadlessGame& RunOn(GameHarness& h, const std::vector<std::string>& board = testing::kQuietBoard) {
    // Step 5 is the mark that later checks compare with: a prop that cost a move would change it.
    h.SaveRun(testing::RecordFromPicture(board, /*step=*/5));
    h.StartRun();
    h.game().Frames(5);
    return h.game();
}

// Get finds a registered popup whether or not it is open, so tests can read its fields after it
// has closed; PopupManager::Find sees open ones only. The cast gives null for a missing popup or
// one of another type, and callers use the result directly.
PropUsePopup* UsePopup() { return dynamic_cast<PropUsePopup*>(PopupManager::Instance()->Get("PropUsePopup")); }
PropBuyPopup* BuyPopup() { return dynamic_cast<PropBuyPopup*>(PopupManager::Instance()->Get("PropBuyPopup")); }

// Presses a button and lets the popup it opens pop in.
void PressAndSettle(HeadlessGame& g, const std::string& name) {
    // An empty answer means the press went through. A failed ASSERT returns from this helper only,
    // which is also why it returns void.
    ASSERT_EQ(UiProbe::Press(g, name), "");
    g.Frames(20);
}

// Opens the shop directly through the manager, so a test can choose the prop and the offer without
// depending on what a button would pick from the player's coins.
void OpenShop(HeadlessGame& g, int prop_id, const char* buy_type) {
    PopupManager::ShowPop("PropBuyPopup", {{"prop_id", prop_id}, {"buy_type", std::string(buy_type)}});
    g.Frames(20);
}

int Count(const std::vector<std::string>& sounds, const std::string& name) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// Row 1 starts as 00 10 20 30 40 00, with column 0 being water. The 00 at (1,1) and the 40 at
// (5,6) change places, so row 1 then begins with 40 and row 6 has 00 in columns 5 and 6: two
// alike, not the three a line needs.
TEST(PropUse, ASwapOverTwoFarItemsExchangesThemSpendsOneSwapAndGivesTheBoardBack) {
    GameHarness h;
    h.Prefs().SetInt(kSwapPref, 2);
    HeadlessGame& g = RunOn(h);
    PressAndSettle(g, "SwapButton");
    ASSERT_EQ(h.state(), GameState::prop_use);
    g.Tap(1, 1);
    ASSERT_NE(UsePopup()->hitPoint(), nullptr);
    EXPECT_TRUE(UsePopup()->selectRenderer()->object().activeSelf()) << "the picked cell is framed";
    // Taken after the first pick, so the count below covers only the sounds of the exchange
    // itself.
    std::uint64_t cursor = AudioPlayer::RecordedCount();
    g.Tap(5, 6);
    // Gives both items time to travel; the checks below need them at rest.
    Seconds(g, 0.6f);
    EXPECT_EQ(Count(AudioPlayer::Since(cursor), "whoosh"), 1);
    EXPECT_EQ(h.Row(1), "~~ 40 10 20 30 40 00 ~~");
    EXPECT_EQ(h.Row(6), "~~ 00 10 20 30 00 00 ~~");
    for (auto [x, y] : {std::pair{1, 1}, std::pair{5, 6}}) {
        const VESK::TilePoint* cell = h.board().GetTilePoint(x, y);
        EXPECT_EQ(cell->Item->Position(), cell->Position) << "exactly on its cell: " << x << "," << y;
        // The drawing order belongs to the cell, so a moved item has to take on that of its new
        // cell, or it would be drawn as if still in the old row.
        EXPECT_EQ(cell->Item->SortingOrder(), cell->Order + GameSortingLayer::TileShowOrder);
    }
    EXPECT_EQ(h.state(), GameState::user_input) << "no line: straight back to the player";
    EXPECT_EQ(h.manager().Step()->Current(), 5) << "a prop spends no move";
    EXPECT_EQ(ApplicationModel::GetPropNumber(0), 1);
    EXPECT_EQ(h.Prefs().GetInt(kSwapPref), 1) << "the count is stored at once";
    // The label, the model and the stored preference must all have gone from 2 to 1.
    EXPECT_EQ(TextOf(g, "CountText"), "1");
    EXPECT_EQ(PopupManager::Find("PropUsePopup"), nullptr);
    EXPECT_FALSE(UsePopup()->selectRenderer()->object().activeSelf());
}

TEST(PropUse, ASwapThatLinesUpThreeMergesThemAndTheCycleGoesOn) {
    GameHarness h;
    h.Prefs().SetInt(kSwapPref, 1);
    // The 00 of (6,6) onto (3,1) makes 00 00 00 on the first row; the 10 it takes away lines up
    // nothing where it lands.
    HeadlessGame& g = RunOn(h, {"-- C0 ## ## ## ## C0 --", "~~ 00 00 10 20 30 40 ~~", "~~ 10 20 30 40 00 10 ~~",
                              "~~ 20 30 40 00 10 20 ~~", "~~ 30 40 00 10 20 30 ~~", "~~ 40 00 10 20 30 40 ~~",
                              "~~ 10 20 30 40 20 00 ~~", "-- -- -- -- -- -- -- --", "-- -- -- -- -- -- -- --",
                              "-- -- -- -- -- -- -- --"});
    PressAndSettle(g, "SwapButton");
    // Recorded once the popup is open, so the merge sound is counted from the two picks on.
    std::uint64_t cursor = AudioPlayer::RecordedCount();
    g.Tap(6, 6);
    g.Tap(3, 1);
    // Runs on until the merge and all that follows it are over, since their length is not fixed
    // here.
    g.Settle();
    EXPECT_EQ(Count(AudioPlayer::Since(cursor), "merge/merge3"), 1);
    // Three 00 merge into one 01, the same kind one level up. Only its presence is checked,
    // because the refill decides what else stands in the row.
    EXPECT_NE(h.Row(1).find("01"), std::string::npos) << h.Row(1);
    EXPECT_EQ(h.state(), GameState::user_input);
    // Even with a merge, the swap costs a prop and not a move.
    EXPECT_EQ(h.manager().Step()->Current(), 5);
    EXPECT_EQ(ApplicationModel::GetPropNumber(0), 0);
}

// Each case starts a new game, since a cancel ends the use. The three cells lie beside, above and
// below the ground where items stand.
TEST(PropUse, TheSameCellAgainUnpicksItAndAPressOffTheGroundCancelsWithoutSpending) {
    struct Case {
        int x, y;
        const char* where;
    };
    const Case cases[] = {{0, 3, "water"}, {3, 0, "the castle wall"}, {3, 8, "below the board"}};
    for (const Case& c : cases) {
        GameHarness h;
        h.Prefs().SetInt(kSwapPref, 2);
        HeadlessGame& g = RunOn(h);
        PressAndSettle(g, "SwapButton");
        g.Tap(2, 2);
        ASSERT_NE(UsePopup()->hitPoint(), nullptr) << c.where;
        // The second tap on the picked cell clears the pick but leaves the swap in use, so another
        // pick can follow.
        g.Tap(2, 2);
        EXPECT_EQ(UsePopup()->hitPoint(), nullptr) << c.where;
        EXPECT_FALSE(UsePopup()->selectRenderer()->object().activeSelf()) << c.where;
        // Picks again, so that the cancelling press has a pick to drop.
        g.Tap(2, 2);
        g.Tap(c.x, c.y);
        // The run is the player's again as soon as the press lands; the popup takes the frames
        // below to close.
        EXPECT_EQ(h.state(), GameState::user_input) << c.where;
        g.Frames(30);
        EXPECT_EQ(PopupManager::Find("PropUsePopup"), nullptr) << c.where;
        EXPECT_EQ(ApplicationModel::GetPropNumber(0), 2) << c.where;
        EXPECT_EQ(h.Row(2), "~~ 10 20 30 40 00 10 ~~") << c.where;
    }
}

// The stored count is 1, so the second use is possible only if the cancelled one spent nothing.
TEST(PropUse, TheBackButtonCancelsAndTheNextUseStartsClean) {
    GameHarness h;
    h.Prefs().SetInt(kSwapPref, 1);
    HeadlessGame& g = RunOn(h);
    PressAndSettle(g, "SwapButton");
    g.Tap(4, 4);
    ASSERT_EQ(UiProbe::Press(g, "BackButton"), "");
    EXPECT_EQ(h.state(), GameState::user_input);
    // Straight in again while the last use is still closing (its shade keeps fingers off the
    // buttons meanwhile, so the run asks).
    h.manager().UseProp(0);
    EXPECT_EQ(h.state(), GameState::prop_use);
    // The pick at (4,4) must not survive into the new use, or the tap on (1,1) below would
    // complete a swap with it.
    EXPECT_EQ(UsePopup()->hitPoint(), nullptr);
    EXPECT_FALSE(UsePopup()->animEnded());
    g.Frames(20);
    g.Tap(1, 1);
    g.Tap(2, 1);
    Seconds(g, 0.6f);
    // The neighbours 00 and 10 have changed places, which shows that (1,1) counted as the first
    // pick and (2,1) as the second.
    EXPECT_EQ(h.Row(1), "~~ 10 00 20 30 40 00 ~~");
    EXPECT_EQ(ApplicationModel::GetPropNumber(0), 0);
}

// Every item on this board is above level 0, so the TNT finds no target. It is still paid for,
// from 1 to 0, and the run must not stay waiting for a blast.
TEST(PropUse, TntOnABoardWithoutPlainResourcesIsSpentAndEndsTheCycleAtOnce) {
    GameHarness h;
    h.Prefs().SetInt(kBombPref, 1);
    HeadlessGame& g = RunOn(h, kNoPlainBoard);
    // Kept from before the press, to show that the row comes through unchanged.
    const std::string before = h.Row(3);
    PressAndSettle(g, "BombButton");
    EXPECT_EQ(h.state(), GameState::user_input);
    EXPECT_EQ(ApplicationModel::GetPropNumber(1), 0);
    EXPECT_EQ(h.Prefs().GetInt(kBombPref), 0);
    EXPECT_EQ(h.Row(3), before);
    EXPECT_EQ(PopupManager::Find("PropUsePopup"), nullptr);
}

TEST(PropUse, TntClearsEveryPlainResourceOneAboutEveryTenthOfASecondThenTheBoardRefills) {
    GameHarness h;
    h.Prefs().SetInt(kBombPref, 3);
    HeadlessGame& g = RunOn(h);
    std::uint64_t cursor = AudioPlayer::RecordedCount();
    // Pressed without the usual settling, because the first blast has to be caught after a single
    // frame.
    ASSERT_EQ(UiProbe::Press(g, "BombButton"), "");
    g.Frame();
    // The six by six ground holds 36 plain items; one has gone, 35 are left.
    EXPECT_EQ(UsePopup()->bombsLeft(), 35u) << "the first goes at once";
    Seconds(g, 1.0f);
    // Reckons one blast every 7 frames at 60 frames a second: about 8.6 more in this second,
    // leaving some 26.4, with one either way allowed for where the frames fall.
    EXPECT_NEAR(static_cast<double>(UsePopup()->bombsLeft()), 35.0 - 60.0 / 7.0, 1.0);
    g.Settle();
    // One sound for each of the 36 items; the refill adds none.
    EXPECT_EQ(Count(AudioPlayer::Since(cursor), "tnt_boom"), 36);
    EXPECT_EQ(h.state(), GameState::user_input);
    EXPECT_EQ(ApplicationModel::GetPropNumber(1), 2);
    // A cell written ".." is empty, so none may be left in the six rows of ground.
    for (int y = 1; y <= 6; ++y) EXPECT_EQ(h.Row(y).find(".."), std::string::npos) << "refilled, row " << y;
}

// Starts one coin short, 269 for the swap or 179 for the TNT, so the first press is refused and
// changes nothing; one more coin then makes the same press succeed.
TEST(PropBuy, ThePriceLessOneCoinShowsTheNoticeAndThePriceBuysThree) {
    struct Case {
        int prop_id;
        int price;
        const char* pref;
        const char* button;
    };
    for (const Case& c : {Case{0, 270, kSwapPref, "SwapButton"}, Case{1, 180, kBombPref, "BombButton"}}) {
        GameHarness h;
        h.Prefs().SetInt("VESK_Pref_Coin", c.price - 1);
        HeadlessGame& g = RunOn(h);
        OpenShop(g, c.prop_id, "coin");
        EXPECT_EQ(TextOf(g, "CoinText"), std::to_string(c.price));
        EXPECT_EQ(TextOf(g, "NumberText"), "X3");
        ASSERT_EQ(UiProbe::Press(g, "CoinButton"), "");
        g.Frames(3);
        EXPECT_EQ(TextOf(g, "NotReadyText"), "not enough money");
        EXPECT_EQ(ApplicationModel::GetCurrentCoin(), c.price - 1);
        EXPECT_EQ(ApplicationModel::GetPropNumber(c.prop_id), 0);
        ASSERT_NE(PopupManager::Find("PropBuyPopup"), nullptr) << "the shop stays open";

        // Added through the model, because the run is already going.
        ApplicationModel::AddCoin(1);
        ASSERT_EQ(UiProbe::Press(g, "CoinButton"), "");
        // The coins go and the three props arrive within the press itself, in the model and in the
        // store, before any icon has flown.
        EXPECT_EQ(ApplicationModel::GetCurrentCoin(), 0);
        EXPECT_EQ(ApplicationModel::GetPropNumber(c.prop_id), 3);
        EXPECT_EQ(h.Prefs().GetInt(c.pref), 3);
        EXPECT_EQ(h.Prefs().GetInt("VESK_Pref_Coin"), 0);
        // Leaves time for the shop to close and the last icon to land before the button's label is
        // read.
        Seconds(g, 2.0f);
        EXPECT_EQ(PopupManager::Find("PropBuyPopup"), nullptr);
        EXPECT_EQ(TextOf(g, "CountText"), "3") << "three icons flew into the button, one at a time";
    }
}

// The second purchase's props are still flying when the first's last one lands and the animation
// hides: they land all the same, and each button ends on its count.
TEST(PropBuy, TwoPurchasesInQuickSuccessionBothLandInTheirButtons) {
    // 270 + 180 = 450 coins pay for one purchase of each prop, with nothing left over.
    GameHarness h;
    h.Prefs().SetInt("VESK_Pref_Coin", 270 + 180);
    HeadlessGame& g = RunOn(h);
    OpenShop(g, 0, "coin");
    ASSERT_EQ(UiProbe::Press(g, "CoinButton"), "");
    // Long enough for the shop to close, which the next line checks, but not for the first
    // purchase's icons to finish.
    Seconds(g, 0.5f);
    ASSERT_EQ(PopupManager::Find("PropBuyPopup"), nullptr);
    OpenShop(g, 1, "coin");
    ASSERT_EQ(UiProbe::Press(g, "CoinButton"), "");
    Seconds(g, 4.0f);
    EXPECT_EQ(ApplicationModel::GetPropNumber(0), 3);
    EXPECT_EQ(ApplicationModel::GetPropNumber(1), 3);
    // Both buttons have children of the same names, so each is searched through its own object
    // rather than by name across the scene.
    const auto buttons = g.scene().FindObjectsOfType<PropButton>();
    ASSERT_EQ(buttons.size(), 2u);
    for (const PropButton* b : buttons) {
        EXPECT_EQ(b->currentNumber(), 3) << "prop " << b->propId();
        const auto* badge = b->object().FindChild("AddBadge");
        const auto* count = b->object().FindChild("Count");
        ASSERT_TRUE(badge && count);
        // The badge stands for an empty button, so it has to give way to the count once the props
        // have landed.
        EXPECT_FALSE(badge->activeSelf()) << "prop " << b->propId() << " still offers to buy";
        EXPECT_TRUE(count->activeSelf()) << "prop " << b->propId();
    }
}

// The "+" offers the shop whatever the run is doing; a press on the button itself waits for the
// player's turn.
TEST(PropBuy, TheAddBadgeOpensTheShopInAnyStateOfTheRun) {
    struct Case {
        bool mid_swap;
        int coins;
        const char* buy_type;
    };
    // With no coins the offer is the video; with 180, exactly the TNT's price, it is the coin
    // offer. The last two cases run in the middle of a swap.
    for (const Case c : {Case{false, 0, "ad"}, Case{true, 0, "ad"}, Case{true, 180, "coin"}}) {
        GameHarness h;
        h.Prefs().SetInt("VESK_Pref_Coin", c.coins);
        HeadlessGame& g = RunOn(h);
        if (c.mid_swap) {
            // No frame runs after the swipe, so the run is still moving items when the badge is
            // pressed.
            g.Swipe(1, 1, testing::kRight);
            ASSERT_EQ(h.state(), GameState::swap_move);
        }
        ASSERT_EQ(UiProbe::Press(g, "AddBadge"), "") << "the TNT button's, drawn last";
        g.Frames(20);
        ASSERT_NE(PopupManager::Find("PropBuyPopup"), nullptr) << c.mid_swap << " " << c.coins;
        // Both buttons carry a badge of this name and the press reaches the one drawn last, hence
        // prop 1.
        EXPECT_EQ(BuyPopup()->propId(), 1);
        EXPECT_EQ(BuyPopup()->buyType(), c.buy_type);
    }
}

// Starting from 500 coins, the first close turns the coin offer into the video offer for the same
// prop, and the second close ends it. Nothing is bought on the way, so the 500 coins remain.
TEST(PropBuy, ClosingTheCoinOfferOffersOneForAVideoAndClosingThatCloses) {
    GameHarness h;
    h.Prefs().SetInt("VESK_Pref_Coin", 500);
    HeadlessGame& g = RunOn(h);
    PressAndSettle(g, "BombButton");
    EXPECT_EQ(BuyPopup()->buyType(), "coin") << "with coins enough, coins first";
    EXPECT_EQ(TextOf(g, "Title"), "More TNT");
    ASSERT_EQ(UiProbe::Press(g, "CloseButton"), "");
    // Covers the close of the first offer and the opening of the second.
    Seconds(g, 0.6f);
    ASSERT_NE(PopupManager::Find("PropBuyPopup"), nullptr);
    EXPECT_EQ(BuyPopup()->buyType(), "ad");
    EXPECT_EQ(BuyPopup()->propId(), 1);
    EXPECT_EQ(TextOf(g, "NumberText"), "X1");
    ASSERT_EQ(UiProbe::Press(g, "CloseButton"), "");
    Seconds(g, 0.6f);
    EXPECT_EQ(PopupManager::Find("PropBuyPopup"), nullptr);
    // Closing for good clears the prop id to -1; it can still be read because BuyPopup finds
    // closed popups too.
    EXPECT_EQ(BuyPopup()->propId(), -1);
    EXPECT_EQ(ApplicationModel::GetCurrentCoin(), 500);
}

// The video button asks the facade at most every 30 s; the first answer, at the start, is "not
// yet" while the first video loads.
HeadlessGame& RunWithAVideoReady(GameHarness& h) {
    HeadlessGame& g = RunOn(h);
    // Just over the 30 s between two questions, so the button has asked again and learnt that the
    // video is ready.
    Seconds(g, 31.0f);
    return g;
}

// Watches two videos in one game: the first is closed after 2 s and leaves the count at 0, the
// second runs to its end and brings it to 1.
TEST(PropBuy, AVideoClosedEarlyGrantsNothingAndOneWatchedToItsEndGrantsOne) {
    GameHarness h;
    HeadlessGame& g = RunWithAVideoReady(h);
    OpenShop(g, 1, "ad");
    EXPECT_EQ(TextOf(g, "FreeText"), "Free");
    ASSERT_EQ(UiProbe::Press(g, "AdButton"), "");
    Seconds(g, 2.0f);
    ASSERT_EQ(UiProbe::Press(g, "CloseButton"), "") << "the video's own close button";
    g.Frames(5);
    EXPECT_EQ(ApplicationModel::GetPropNumber(1), 0);
    ASSERT_NE(PopupManager::Find("PropBuyPopup"), nullptr) << "the shop stays open";

    Seconds(g, 31.0f);  // the next video has loaded and the button asks again
    ASSERT_EQ(UiProbe::Press(g, "AdButton"), "");
    // Enough for the video to play out, the prop to be granted and the shop to close by itself.
    Seconds(g, 6.0f);
    EXPECT_EQ(ApplicationModel::GetPropNumber(1), 1);
    EXPECT_EQ(h.Prefs().GetInt(kBombPref), 1);
    EXPECT_EQ(PopupManager::Find("PropBuyPopup"), nullptr);
}

TEST(PropBuy, TwoQuickPressesOnTheVideoButtonGrantOneProp) {
    GameHarness h;
    HeadlessGame& g = RunWithAVideoReady(h);
    OpenShop(g, 0, "ad");
    // Calls the handler directly, twice with no frame in between, so the second call comes before
    // the first has had time to change the screen.
    BuyPopup()->OnAdBtnClick();
    BuyPopup()->OnAdBtnClick();
    // Longer than the 6 s one full video is given above, so a second grant would have had time to
    // show.
    Seconds(g, 7.0f);
    EXPECT_EQ(ApplicationModel::GetPropNumber(0), 1);
    EXPECT_EQ(PopupManager::Find("PropBuyPopup"), nullptr);
}

// The run is only a few frames old, so the first video is still loading. The button can be pressed
// all the same: it answers with the notice, grants nothing and leaves the shop open.
TEST(PropBuy, WithoutAVideoReadyTheNoticeShowsAndNothingIsGranted) {
    GameHarness h;
    HeadlessGame& g = RunOn(h);
    PressAndSettle(g, "SwapButton");
    EXPECT_EQ(BuyPopup()->buyType(), "ad") << "no coins: the video offer";
    EXPECT_EQ(TextOf(g, "LoadingText"), "Loading...");
    ASSERT_EQ(UiProbe::Press(g, "AdButton"), "");
    g.Frames(3);
    EXPECT_EQ(TextOf(g, "NotReadyText"), "video not ready yet");
    EXPECT_EQ(ApplicationModel::GetPropNumber(0), 0);
    EXPECT_NE(PopupManager::Find("PropBuyPopup"), nullptr);
}

}  // namespace
}  // namespace nightwall
