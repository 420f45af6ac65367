// The screens' rewarded videos, pressed as a player presses them, over the local stand-in video:
// a revive by video, the game-over chest for a video, a video closed early granting nothing, and
// two quick presses granting one reward. The video button's look follows the real loading.
#include <gtest/gtest.h>

#include <string>

#include "core/player_hp.h"
#include "data/application_model.h"
#include "platform/animator.h"
#include "run/ui_probe.h"
#include "services/veskad_manager.h"
#include "support/board_picture.h"
#include "support/game_harness.h"
#include "support/screen_probe.h"
#include "support/video_config.h"
#include "ui/chest_page.h"
#include "ui/game_finish_popup.h"
#include "ui/popup_manager.h"
#include "ui/window_manger.h"

namespace nightwall {
namespace {

using testing::GameHarness;
using testing::FallAtNight;
using testing::Seconds;
using testing::Shown;

// The stand-in video plays for 5 s; its close button sits at the top right.
void WatchToTheEnd(HeadlessGame& g) { Seconds(g, 5.2f); }

TEST(VideoRevive, AWatchedVideoRevivesWithoutSpendingCoins) {
    GameHarness h;
    // The balance is set before the fall, so a revive that charged coins would show up as less
    // than 20 in the check after the video.
    h.Prefs().SetInt("VESK_Pref_Coin", 20);
    FallAtNight(h);
    ASSERT_EQ(h.state(), GameState::revive);
    EXPECT_TRUE(Shown(h.game(), "FreeText")) << "a video has loaded: the button offers it";
    EXPECT_FALSE(Shown(h.game(), "LoadingText"));
    // Press returns an empty string when the press lands and some other text when it does not.
    // ASSERT ends the test here, since without a video the later checks would mean nothing.
    ASSERT_EQ(UiProbe::Press(h.game(), "AdButton"), "");
    ASSERT_TRUE(VESKADManager::Instance()->Showing());
    EXPECT_NE(PopupManager::Find("RevivePopup"), nullptr) << "the offer waits under the video";
    WatchToTheEnd(h.game());
    EXPECT_EQ(ApplicationModel::GetCurrentCoin(), 20);
    // Health is checked before Settle, so the reward must already have arrived when the video
    // ends. The state and the wave count are read only after the game has settled.
    EXPECT_EQ(h.manager().HP()->Hp(), 5);
    h.game().Settle();
    EXPECT_EQ(h.state(), GameState::user_input);
    EXPECT_EQ(h.manager().WaveCount(), 3) << "the night counts as survived";
    EXPECT_EQ(PopupManager::Find("RevivePopup"), nullptr);
}

TEST(VideoRevive, AVideoClosedEarlyGrantsNothingAndTheOfferStays) {
    GameHarness h;
    FallAtNight(h);
    ASSERT_EQ(UiProbe::Press(h.game(), "AdButton"), "");
    Seconds(h.game(), 2.0f);
    ASSERT_EQ(UiProbe::Press(h.game(), "CloseButton"), "") << "the video's own close button";
    // With the 2 s already watched this makes 8 s, past the video's full 5 s, so a reward still
    // tied to its running time would have come by now.
    Seconds(h.game(), 6.0f);
    EXPECT_FALSE(VESKADManager::Instance()->Showing());
    EXPECT_EQ(h.state(), GameState::revive);
    EXPECT_EQ(h.manager().HP()->Hp(), 0);
    EXPECT_NE(PopupManager::Find("RevivePopup"), nullptr);
}

TEST(VideoRevive, TwoQuickPressesPlayOneVideoAndReviveOnce) {
    GameHarness h;
    FallAtNight(h);
    ASSERT_EQ(UiProbe::Press(h.game(), "AdButton"), "");
    // Any non-empty result means the press did not land, so only the first one can start a video.
    EXPECT_NE(UiProbe::Press(h.game(), "AdButton"), "") << "the video covers the button";
    WatchToTheEnd(h.game());
    EXPECT_EQ(h.manager().HP()->Hp(), 5);
    h.game().Settle();
    EXPECT_EQ(h.state(), GameState::user_input);
    // The same count as after a single watched video: the extra press adds no night.
    EXPECT_EQ(h.manager().WaveCount(), 3);
}

GameFinishPopup* FinishPopup() {
    // The cast gives null if the popup is of another type, and callers use the result unchecked,
    // so call this only once GameOver has put the popup up.
    return dynamic_cast<GameFinishPopup*>(PopupManager::Instance()->Get("GameFinishPopup"));
}

// A run over after `wave` nights: the game-over popup is up with a video loaded.
HeadlessGame& GameOver(GameHarness& h, int wave) {
    h.SkipTutorial();
    HeadlessGame& g = h.Boot();
    Seconds(g, 2.5f);  // the first video loads
    // The popup is shown directly with the number of nights as its parameter, so no test has to
    // play them. Coins must be set before GameOver, which boots the game.
    PopupManager::ShowPop("GameFinishPopup", {{"wave", wave}});
    g.Frames(20);
    return g;
}

TEST(VideoChest, AWatchedVideoStoresTheChestAndOpensItsPage) {
    GameHarness h;
    h.Prefs().SetInt("VESK_Pref_Coin", 7);
    HeadlessGame& g = GameOver(h, 12);
    EXPECT_EQ(FinishPopup()->chestAnim()->speed(), 1.0f) << "a chest can be had: it moves";
    EXPECT_TRUE(Shown(g, "FreeText"));
    ASSERT_EQ(UiProbe::Press(g, "AdButton"), "");
    WatchToTheEnd(g);
    EXPECT_EQ(WindowManger::CurrentWindow(), "ChestPage");
    EXPECT_EQ(PopupManager::Find("GameFinishPopup"), nullptr);
    // Only the gain counts: with 7 coins at the start, a final balance of 18 to 22 gives the
    // expected 11 to 15.
    const int won = ApplicationModel::GetCurrentCoin() - 7;
    EXPECT_GE(won, 11);
    EXPECT_LE(won, 15);
    // Either prop may be the one won, so the sum is checked rather than one of the counts.
    EXPECT_EQ(ApplicationModel::GetPropNumber(0) + ApplicationModel::GetPropNumber(1), 1) << "twelve nights win a prop";
    EXPECT_EQ(g.scene().time().timeScale(), 1.0f);
}

TEST(VideoChest, AVideoClosedEarlyLeavesThePopupAndTheCoinsAsTheyWere) {
    GameHarness h;
    h.Prefs().SetInt("VESK_Pref_Coin", 7);
    HeadlessGame& g = GameOver(h, 12);
    ASSERT_EQ(UiProbe::Press(g, "AdButton"), "");
    Seconds(g, 1.0f);
    ASSERT_EQ(UiProbe::Press(g, "CloseButton"), "");
    // 1 s watched plus these 6 s outlast the 5 s video, so a late grant would be caught below.
    Seconds(g, 6.0f);
    EXPECT_EQ(ApplicationModel::GetCurrentCoin(), 7);
    EXPECT_EQ(ApplicationModel::GetPropNumber(0) + ApplicationModel::GetPropNumber(1), 0);
    EXPECT_NE(PopupManager::Find("GameFinishPopup"), nullptr);
    EXPECT_NE(WindowManger::CurrentWindow(), "ChestPage");
}

TEST(VideoChest, TwoQuickPressesGrantOneChest) {
    GameHarness h;
    h.Prefs().SetInt("VESK_Pref_Coin", 0);
    HeadlessGame& g = GameOver(h, 3);
    auto* popup = FinishPopup();
    ASSERT_EQ(UiProbe::Press(g, "AdButton"), "");
    // The handler is called directly because Press would be stopped by the video that now covers
    // the button.
    popup->OnAdBtnClick();  // a second press that reaches the button before the video covers it
    WatchToTheEnd(g);
    const int won = ApplicationModel::GetCurrentCoin();
    EXPECT_GE(won, 5);
    EXPECT_LE(won, 10);
    // Twice the length of a video: had the second press queued another one, it would have played
    // out and changed the balance.
    Seconds(g, 10.0f);
    EXPECT_EQ(ApplicationModel::GetCurrentCoin(), won);
}

TEST(VideoChest, WhileNoVideoHasLoadedTheButtonLoadsTheChestRestsAndAPressTellsSo) {
    // Declared before the harness, so the settings are in place when the game boots and, as locals
    // are destroyed in reverse order, outlive it.
    testing::VideoConfig slow_video(5.0, 600.0);
    GameHarness h;
    HeadlessGame& g = GameOver(h, 12);
    EXPECT_TRUE(Shown(g, "LoadingText"));
    EXPECT_FALSE(Shown(g, "FreeText"));
    EXPECT_EQ(FinishPopup()->chestAnim()->speed(), 0.0f);
    // The press must land even while loading, because the button answers with a notice instead of
    // being dead.
    ASSERT_EQ(UiProbe::Press(g, "AdButton"), "");
    g.Frames(3);
    bool notice = false;
    // The results are or-ed together, so one exact match among the visible texts is enough,
    // wherever it stands.
    for (const ShownText& t : UiProbe::VisibleTexts(g.scene())) notice |= t.text == "video not ready yet";
    EXPECT_TRUE(notice);
    EXPECT_FALSE(VESKADManager::Instance()->Showing());
    EXPECT_NE(PopupManager::Find("GameFinishPopup"), nullptr);
}

}  // namespace
}  // namespace nightwall
