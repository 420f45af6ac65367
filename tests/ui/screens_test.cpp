// The screens driven as a player drives them: through presses on their buttons and the game's own
// events, in the real game headless. The moves fly-in and the touch block, the hearts' layouts,
// the mother dragon's column marker and health bar, revive by coins and its refusal, the game-over
// layouts, the chest page back to the menu, pause, and the settings' switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/event_manager.h"
#include "core/player_hp.h"
#include "data/application_model.h"
#include "platform/animator.h"
#include "platform/fade_group.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "run/ui_probe.h"
#include "platform/headless_host.h"
#include "platform/rect_transform.h"
#include "services/audio_player.h"
#include "services/event_logger.h"
#include "services/service_config.h"
#include "support/board_picture.h"
#include "support/game_harness.h"
#include "support/screen_probe.h"
#include "support/video_config.h"
#include "ui/chest_page.h"
#include "ui/game_finish_popup.h"
#include "ui/head_coin.h"
#include "ui/ingame_page.h"
#include "ui/main_menu.h"
#include "ui/move_change_animation.h"
#include "ui/not_ready_tips.h"
#include "ui/player_hp_head.h"
#include "ui/setting_popup.h"
#include "ui/switch_item.h"
#include "ui/ui_part.h"
#include "ui/window_manger.h"

namespace nightwall {
namespace {

using testing::GameHarness;
using testing::FallAtNight;
using testing::Seconds;
using testing::Shown;
using testing::TextOf;

// Each call looks the page up anew by name and gives null when there is no such window or it is of
// another type, so a harness must have a run going before the result is used.
IngamePage* Page() {
    UIWindowBase* w = WindowManger::Instance()->Find("InGame");
    return dynamic_cast<IngamePage*>(w);
}

// A run in progress on a quiet board (no tip, nothing merging), waiting for the player.
HeadlessGame& QuietRun(GameHarness& h, int step = 5, int hp = 5, int wave = 1) {
    // The record has to be saved before the run starts, since the run picks it up from there: with
    // the default step of 5 the moves counter opens at 5. The frames after the start give the page
    // time to come up.
    h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard, step, hp, wave));
    h.StartRun();
    h.game().Frames(5);
    // The game belongs to the harness, so the reference is good for as long as h lives.
    return h.game();
}

// Twelve moves make ten icons: the first nine add 1 each, taking the counter from 5 to 14, and the
// tenth adds what is left, 12 - 9 = 3, which gives 17.
TEST(ScreensMoves, TwelveMovesFlyInAsTenIconsAndTheLastAddsThree) {
    GameHarness h;
    HeadlessGame& g = QuietRun(h);
    MoveChangeAnimation* moves = Page()->moveChangeAnim();
    ASSERT_NE(moves, nullptr);
    ASSERT_EQ(moves->CurrentMove(), 5);
    std::vector<int> shown;
    // The capture copies the handler already in place before the new one replaces it. Passing each
    // count on to it keeps the page's own reaction going, so the test can listen without changing
    // what it measures.
    moves->OnMoveChangeEvent = [&shown, inner = moves->OnMoveChangeEvent](int n) {
        shown.push_back(n);
        if (inner) inner(n);
    };
    EventManager::OnMoveChange(12, platform::Vec2{0.0f, 0.0f}, 0);
    g.Frame();
    EXPECT_EQ(moves->flying(), 10);
    EXPECT_EQ(TextOf(g, "Text"), "+12 moves!");
    Seconds(g, 2.0f);
    EXPECT_EQ(moves->flying(), 0);
    ASSERT_EQ(shown.size(), 10u);
    // This covers the first nine counts, 6 to 14; the last one jumps by the remainder and is
    // checked apart. Writing i + 1 < size() instead of i < size() - 1 keeps an empty list from
    // wrapping round to a huge bound.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i], 6 + static_cast<int>(i));
    EXPECT_EQ(shown.back(), 17) << "the last icon carries the remainder, 3";
    EXPECT_EQ(TextOf(g, "StepText"), "17");
}

// The floating text counts what was won: one move in the singular, more in the plural.
TEST(ScreensMoves, TheFloatingTextReadsOneMoveInTheSingular) {
    const std::pair<int, const char*> cases[] = {{1, "+1 move!"}, {2, "+2 moves!"}, {5, "+5 moves!"}};
    for (auto [won, text] : cases) {
        // A harness for each case means the text read can't be one left floating by the case
        // before.
        GameHarness h;
        HeadlessGame& g = QuietRun(h);
        EventManager::OnMoveChange(won, platform::Vec2{0.0f, 0.0f}, 0);
        g.Frame();
        EXPECT_EQ(TextOf(g, "Text"), text) << won;
    }
}

// More fly-ins at once than the pools were made ready for, twice over: the records and icons
// taken again must not mix the fly-ins' counts.
TEST(ScreensMoves, OverlappingFlyInsPastThePreparedOnesEachAddTheirMoves) {
    GameHarness h;
    HeadlessGame& g = QuietRun(h);
    MoveChangeAnimation* moves = Page()->moveChangeAnim();
    ASSERT_NE(moves, nullptr);
    int expect = moves->CurrentMove();
    for (int round = 0; round < 2; ++round) {
        int icons = 0;
        // Two fly-ins more than kFlyInsAtOnce are started, each with its own amount (12, 13, 14
        // and so on), so a record that took over another's count would show up in the total.
        for (int i = 0; i < MoveChangeAnimation::kFlyInsAtOnce + 2; ++i) {
            EventManager::OnMoveChange(12 + i, platform::Vec2{0.0f, 0.0f}, 0);
            expect += 12 + i;
            // Icons and moves are summed apart because they differ: 12, 13 and 14 moves make 10
            // icons each, 15 make 11.
            icons += MoveChangeAnimation::getShowCount(12 + i);
            g.Frame();
        }
        EXPECT_EQ(moves->flying(), icons) << "round " << round;
        // Everything must have landed before the next round, so that round two takes up records
        // and icons already used once.
        Seconds(g, 3.0f);
        EXPECT_EQ(moves->flying(), 0);
        EXPECT_EQ(moves->CurrentMove(), expect) << "round " << round;
    }
    EXPECT_EQ(TextOf(g, "StepText"), std::to_string(expect));
}

TEST(ScreensMoves, ShowCountsFollowTheirSteps) {
    // The pairs stand at the edges of the steps. Up to ten there is an icon for each move; then
    // one more for each full five, so 99 gives 10 + 89 / 5 = 27 and 100 gives 28; the pair at 125
    // is one icon further, 29, for 25 moves more.
    const std::pair<int, int> cases[] = {{9, 9}, {10, 10}, {14, 10}, {15, 11}, {99, 27}, {100, 28}, {125, 29}};
    for (auto [moves, icons] : cases) EXPECT_EQ(MoveChangeAnimation::getShowCount(moves), icons) << moves;
}

TEST(ScreensMoves, TheLastMoveBlocksTheBoardAndANewDayFreesIt) {
    GameHarness h;
    // A single move is left, so the first event below brings the counter to exactly zero, the
    // value at which the board is blocked.
    HeadlessGame& g = QuietRun(h, /*step=*/1);
    MoveChangeAnimation* moves = Page()->moveChangeAnim();
    EXPECT_FALSE(moves->blocksTouches());
    // With no position given there is no place for icons to fly from, and the counter changes
    // within the call: the text and the block are read with no frame run in between.
    EventManager::OnMoveChange(-1, std::nullopt, 0);
    EXPECT_EQ(TextOf(g, "StepText"), "0");
    EXPECT_TRUE(moves->blocksTouches());
    EventManager::OnMoveChange(5, std::nullopt, 0);
    EXPECT_EQ(TextOf(g, "StepText"), "5");
    EXPECT_FALSE(moves->blocksTouches());
}

TEST(ScreensMoves, AComboStartsTheIconsBelowTheBannerWhichShowsTheCombo) {
    GameHarness h;
    HeadlessGame& g = QuietRun(h);
    // The third argument is the combo. The other tests pass 0 for it; here 3 brings up the banner
    // with that number.
    EventManager::OnMoveChange(2, platform::Vec2{}, 3);
    g.Frame();
    EXPECT_EQ(TextOf(g, "ComboNumber"), "3");
    Seconds(g, 2.0f);
    EXPECT_FALSE(Page()->moveChangeAnim()->comboBanner()->activeSelf()) << "hidden when the icons have landed";
}

// HeartPositions is worked out from the slot count alone, so this test needs no running game.
TEST(ScreensHearts, LayoutsForFiveThreeSevenAndTwelveSlots) {
    struct Case {
        int n;
        std::vector<platform::Vec2> expect;
    };
    // Rows are centred on x = 0. Five hearts stand 54 apart (-108 to 108) and three stand 90
    // apart. Seven fill a row of five and start a second one from the same left edge, not centred.
    // Twelve go six to a row, 46 apart, so the outer ones are at 2.5 * 46 = 115. Two rows stand at
    // y = 21 and -21.
    const Case cases[] = {
        {5, {{-108, 0}, {-54, 0}, {0, 0}, {54, 0}, {108, 0}}},
        {3, {{-90, 0}, {0, 0}, {90, 0}}},
        {7, {{-108, 21}, {-54, 21}, {0, 21}, {54, 21}, {108, 21}, {-108, -21}, {-54, -21}}},
        {12, {{-115, 21}, {-69, 21}, {-23, 21}, {23, 21}, {69, 21}, {115, 21},
              {-115, -21}, {-69, -21}, {-23, -21}, {23, -21}, {69, -21}, {115, -21}}},
    };
    for (const Case& c : cases) {
        const auto got = PlayerHpHead::HeartPositions(c.n);
        ASSERT_EQ(got.size(), c.expect.size()) << c.n;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.expect[i].x, 1e-3) << c.n << " slots, heart " << i;
            EXPECT_NEAR(got[i].y, c.expect[i].y, 1e-3) << c.n << " slots, heart " << i;
        }
    }
}

// On a small phone (320 x 568) the hearts, in one row or two, keep clear of the pause button and
// of the moves counter beside them.
TEST(ScreensHearts, EveryRowOfHeartsKeepsClearOfThePauseButtonAndTheMoves) {
    struct Box {
        float x0, y0, x1, y1;
    };
    // The box is built around the object's world position from half its size on each side. An
    // object without a RectTransform becomes a box of no size, a single point.
    auto box = [](const platform::SceneObject& o) {
        const auto* r = o.GetComponent<platform::RectTransform>();
        const platform::Vec2 half = (r ? r->size() : platform::Vec2{}) * 0.5f;
        const platform::Vec2 c = o.position();
        return Box{c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    };
    // Two boxes are apart when the gap is kept on at least one side; being level on the other axis
    // doesn't matter. A distance of exactly the gap passes: with a.x1 = 10, b.x0 = 14 and a gap of
    // 4, 14 <= 14 holds.
    auto apart = [](Box a, Box b, float gap) {
        return a.x1 + gap <= b.x0 || b.x1 + gap <= a.x0 || a.y1 + gap <= b.y0 || b.y1 + gap <= a.y0;
    };
    for (int hp : {5, 10, 20, 30}) {
        GameHarness h;
        QuietRun(h, 5, hp);
        // The screen shrinks after the run has started, so the page has to lay itself out again;
        // the frames that follow give it time for that before positions are read.
        h.game().Resize(320, 568);
        h.game().Frames(5);
        const platform::SceneObject& page = Page()->object();
        const platform::SceneObject* pause = FindPart(page, "PauseButton");
        const platform::SceneObject* moves = FindPart(page, "StepBox");
        ASSERT_TRUE(pause && moves);
        // Without this check a page with too few hearts, or none, would pass the loop below with
        // little or nothing compared.
        ASSERT_EQ(Page()->hpHead()->hearts().size(), static_cast<std::size_t>(hp));
        for (const platform::SceneObject* heart : Page()->hpHead()->hearts()) {
            EXPECT_TRUE(apart(box(*heart), box(*pause), 16.0f)) << hp << " hearts: one crowds the pause button";
            EXPECT_TRUE(apart(box(*heart), box(*moves), 4.0f)) << hp << " hearts: one crowds the moves";
        }
    }
}

TEST(ScreensHearts, HealthEventsFillEmptyAddAndReleaseHearts) {
    GameHarness h;
    HeadlessGame& g = QuietRun(h, 5, /*hp=*/5);
    PlayerHpHead* hearts = Page()->hpHead();
    ASSERT_EQ(hearts->hearts().size(), 5u);
    // The arguments are the health and the number of slots: 3 of 5 leaves the slots alone, while 5
    // of 7 further down adds two.
    EventManager::OnHpChange(3, 5);
    EXPECT_EQ(hearts->currentHp(), 3);
    EventManager::OnHpChange(5, 7);
    EXPECT_EQ(hearts->hearts().size(), 7u);
    EXPECT_EQ(hearts->currentHp(), 5);
    EventManager::OnHpChange(5, 7);  // no change: a warning, nothing moves
    EXPECT_EQ(hearts->currentHp(), 5);
    // Health and slots shrink together. The number of hearts is checked at once, the sprites after
    // 30 frames: with 2 of 3, index 1 is the last full heart and index 2 the empty one.
    EventManager::OnHpChange(2, 3);
    EXPECT_EQ(hearts->hearts().size(), 3u);
    g.Frames(30);
    EXPECT_EQ(hearts->hearts()[1]->GetComponent<platform::UiImage>()->sprite(), "ui_heart_full");
    EXPECT_EQ(hearts->hearts()[2]->GetComponent<platform::UiImage>()->sprite(), "ui_heart_empty");
}

TEST(ScreensMotherDragon, AColumnIsMarkedAfterPointSevenSecondsAndTheArrowPointTwoLater) {
    GameHarness h;
    HeadlessGame& g = QuietRun(h);
    IngamePage* page = Page();
    // The second argument is the column the mother will come down; the last event of this test
    // passes -1, for a wave without one.
    EventManager::OnWaveChange(2, 2);
    EXPECT_EQ(page->nextDragonMotherLine(), 2);
    // The checks fall shortly before and after each change. The column is due at 0.7 s and is
    // looked at after 0.65 and 0.75 s; the arrow, due at 0.9 s, after 0.95 s; the last look, at
    // 2.85 s, finds the warning and the column light gone.
    Seconds(g, 0.65f);
    EXPECT_FALSE(page->select()->activeSelf());
    Seconds(g, 0.1f);
    EXPECT_TRUE(page->select()->activeSelf()) << "the column lights at 0.7 s";
    EXPECT_TRUE(page->motherWarning()->activeSelf());
    EXPECT_FALSE(page->arrow()->activeSelf());
    Seconds(g, 0.2f);
    EXPECT_TRUE(page->arrow()->activeSelf()) << "the arrow 0.2 s after";
    EXPECT_TRUE(page->arrowLooping());
    Seconds(g, 1.9f);
    EXPECT_FALSE(page->motherWarning()->activeSelf());
    EXPECT_FALSE(page->select()->activeSelf());
    EXPECT_TRUE(page->arrow()->activeSelf()) << "the arrow stays, looping";
    // A wave without a mother must hide the arrow and stop its loop within the call, as no frame
    // runs before the checks.
    EventManager::OnWaveChange(3, -1);
    EXPECT_FALSE(page->arrow()->activeSelf());
    EXPECT_FALSE(page->arrowLooping());
}

TEST(ScreensMotherDragon, TheHealthBarBlinksInThenFollowsHerHits) {
    GameHarness h;
    HeadlessGame& g = QuietRun(h);
    IngamePage* page = Page();
    EXPECT_FALSE(page->healthBar()->activeSelf());
    EventManager::OnDragonMotherShow();
    EXPECT_TRUE(page->healthBar()->activeSelf());
    // The bar starts full the moment it appears, before its blinking has ended, so a hit during
    // the blink has a right value to start from.
    EXPECT_FLOAT_EQ(page->healthValue(), 1.0f);
    Seconds(g, 0.8f);
    EXPECT_FLOAT_EQ(page->healthBar()->GetComponent<platform::FadeGroup>()->alpha(), 1.0f) << "ends fully visible";
    // The arguments are the health left and the full health, so the bar goes to 3 / 10 = 0.3. At 0
    // it is hidden rather than left standing empty.
    EventManager::OnDragonMotherHit(3, 10);
    EXPECT_NEAR(page->healthValue(), 0.3f, 1e-6);
    EventManager::OnDragonMotherHit(0, 10);
    EXPECT_FALSE(page->healthBar()->activeSelf());
    EventManager::OnDragonMotherWaveFinish();
    EXPECT_TRUE(page->waveFinishBanner()->activeSelf());
    Seconds(g, 2.3f);
    EXPECT_FALSE(page->waveFinishBanner()->activeSelf());
}

// The banners of a mother's night end with the page: a run quit while one shows leaves nothing of
// it over the next run.
TEST(ScreensMotherDragon, ARunQuitWhileABannerShowsLeavesNoneOverTheNextRun) {
    struct Case {
        const char* what;
        void (*raise)();
        float wait;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // Each wait ends while its banner is up: 1.0 s is past the 0.7 s the column takes to light,
    // and 0.5 s is well within the time the end-of-wave banner stays.
    const Case cases[] = {
        {"the column announcement", [] { EventManager::OnWaveChange(2, 2); }, 1.0f},
        {"the end-of-wave banner", [] { EventManager::OnDragonMotherWaveFinish(); }, 0.5f},
    };
    for (const Case& c : cases) {
        GameHarness h;
        HeadlessGame& g = QuietRun(h);
        IngamePage* page = Page();
        c.raise();
        Seconds(g, c.wait);
        // A banner must really be showing when the run is quit; otherwise the checks at the end
        // would pass with nothing tested.
        ASSERT_TRUE(page->motherWarning()->activeSelf() || page->waveFinishBanner()->activeSelf()) << c.what;
        ASSERT_EQ(UiProbe::Press(g, "PauseButton"), "") << c.what;
        g.Frames(20);
        ASSERT_EQ(UiProbe::Press(g, "QuitButton"), "") << c.what;
        g.Frames(20);
        ASSERT_EQ(WindowManger::CurrentWindow(), "MainMenu") << c.what;
        ASSERT_EQ(UiProbe::Press(g, "PlayButton"), "") << c.what;
        PopupManager::Reset();  // the new run's tip
        Seconds(g, 3.0f);
        // The page is on screen again here, so a banner left active would count as active in the
        // hierarchy. While the menu was up, the hidden page would have masked it, which is why the
        // check waits for the next run.
        EXPECT_FALSE(page->motherWarning()->activeInHierarchy()) << c.what;
        EXPECT_FALSE(page->waveFinishBanner()->activeInHierarchy()) << c.what;
        EXPECT_FALSE(page->select()->activeInHierarchy()) << c.what;
        EXPECT_FALSE(Shown(g, "WaveNumber")) << c.what;
        EXPECT_FALSE(Shown(g, "MotherWarningText")) << c.what;
    }
}

TEST(ScreensRevive, HundredCoinsBringFiveHeartsBackAndCloseTheNightAsSurvived) {
    GameHarness h;
    // The coins are stored before FallAtNight starts the game, so the run begins with that
    // balance.
    h.Prefs().SetInt("VESK_Pref_Coin", 100);
    FallAtNight(h);
    ASSERT_EQ(h.state(), GameState::revive);
    EXPECT_EQ(UiProbe::Press(h.game(), "CoinButton"), "");
    // The payment and the hearts are checked straight after the press. The return to the player's
    // turn and the next wave are checked after Settle, when the night has been played to its
    // close.
    EXPECT_EQ(ApplicationModel::GetCurrentCoin(), 0);
    EXPECT_EQ(h.manager().HP()->Hp(), 5);
    EXPECT_EQ(Page()->hpHead()->currentHp(), 5);
    h.game().Settle();
    EXPECT_EQ(h.state(), GameState::user_input);
    EXPECT_EQ(h.manager().WaveCount(), 3) << "the night counts as survived";
    EXPECT_EQ(PopupManager::Find("RevivePopup"), nullptr);
}

// The revive's click reports the wave the run goes on with (the night just closed as survived);
// a refused one, the wave where the castle fell.
TEST(ScreensRevive, TheCoinButtonsClickIsLoggedWithTheWaveAfterIt) {
    struct Case {
        int coins;
        std::string status;
        int days;
    };
    // 100 coins are exactly the price and are enough; 99 are one short. The run falls in wave 2,
    // so success reports 3 and a refusal stays at 2.
    for (const Case& c : {Case{100, "success", 3}, Case{99, "fail", 2}}) {
        GameHarness h;
        h.Prefs().SetInt("VESK_Pref_Coin", c.coins);
        FallAtNight(h);
        ASSERT_EQ(h.state(), GameState::revive);
        // Events logged on the way to the fall are dropped, so the search below finds the click of
        // this press.
        EventLogger::ClearRecent();
        EXPECT_EQ(UiProbe::Press(h.game(), "CoinButton"), "");
        const auto recent = EventLogger::Recent();
        const auto click = std::find_if(recent.begin(), recent.end(),
                                        [](const auto& e) { return e.name == "game_revive_button_click"; });
        ASSERT_NE(click, recent.end()) << c.coins;
        // std::get throws when the value holds another type, so these lines also fix the layout of
        // the event: the wave as an int at index 1 and the status as a string at index 2.
        EXPECT_EQ(std::get<int>(click->values[1]), c.days) << c.coins;
        EXPECT_EQ(std::get<std::string>(click->values[2]), c.status) << c.coins;
        EXPECT_EQ(h.manager().WaveCount(), c.days);
    }
}

TEST(ScreensRevive, WithoutCoinsTheNoticeShowsAndThePopupStays) {
    // Declared before the harness, the setting is in force when the game starts and is destroyed
    // after the game has gone.
    testing::VideoConfig slow_video(5.0, 600.0);  // no video loads during the run
    GameHarness h;
    h.Prefs().SetInt("VESK_Pref_Coin", 99);
    FallAtNight(h);
    ASSERT_EQ(h.state(), GameState::revive);
    // Press returns an empty string when the press landed and a reason when it didn't, so a
    // non-empty answer here means the button can't be pressed yet.
    EXPECT_NE(UiProbe::Press(h.game(), "NoThanksButton"), "") << "the decline grows in only after 2.5 s";
    EXPECT_EQ(UiProbe::Press(h.game(), "CoinButton"), "");
    h.game().Frames(3);
    EXPECT_EQ(TextOf(h.game(), "NotReadyText"), "not enough money");
    EXPECT_EQ(ApplicationModel::GetCurrentCoin(), 99);
    EXPECT_NE(PopupManager::Find("RevivePopup"), nullptr);
    EXPECT_EQ(UiProbe::Press(h.game(), "AdButton"), "");
    h.game().Frames(3);
    EXPECT_EQ(TextOf(h.game(), "NotReadyText"), "video not ready yet") << "no video has loaded yet";
    Seconds(h.game(), 2.5f);
    EXPECT_EQ(UiProbe::Press(h.game(), "NoThanksButton"), "");
    h.game().Frames(30);
    EXPECT_NE(PopupManager::Find("GameFinishPopup"), nullptr);
    EXPECT_EQ(h.game().scene().time().timeScale(), 0.0f) << "the game-over popup stops time";
}

// The notice answers a press on a popup's button; it covers none of the buttons of the popups that
// call it, which stay there to be pressed again.
TEST(ScreensNotice, TheNoticeCoversNoButtonOfThePopupsThatCallIt) {
    struct Case {
        const char* popup;
        std::vector<const char*> buttons;
    };
    const Case cases[] = {
        {"RevivePopup", {"CoinButton", "AdButton", "NoThanksButton"}},
        {"GameFinishPopup", {"AdButton", "NoThanksButton"}},
        {"PropBuyPopup", {"CoinButton", "CloseButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        GameHarness h;
        HeadlessGame& g = QuietRun(h);
        // The purchase popup is opened with a prop and a way to pay, where the two others take the
        // wave.
        if (std::string(c.popup) == "PropBuyPopup") {
            PopupManager::ShowPop(c.popup, {{"prop_id", 0}, {"buy_type", std::string("coin")}});
        } else {
            PopupManager::ShowPop(c.popup, {{"wave", 3}});
        }
        Seconds(g, 3.0f);  // popped in, the decline grown in
        NotReadyTips::Instance()->ShowCoinsTips();
        g.Frames(12);
        const platform::RectTransform* notice =
            FindPart(NotReadyTips::Instance()->object(), "NoticePanel")->GetComponent<platform::RectTransform>();
        UIPopBase* popup = PopupManager::Instance()->Get(c.popup);
        ASSERT_NE(popup, nullptr);
        for (const char* name : c.buttons) {
            const platform::SceneObject* button = FindPart(popup->object(), name);
            ASSERT_NE(button, nullptr) << name;
            const platform::Vec2 at = button->position();
            // Three points are tried on the button's vertical middle line: near its bottom, at its
            // centre and near its top. The 2 units taken off let the notice touch the edge without
            // failing; a button 100 high is tried at -48, 0 and 48.
            const float half = button->GetComponent<platform::RectTransform>()->size().y * 0.5f - 2.0f;
            for (float dy : {-half, 0.0f, half})
                EXPECT_FALSE(notice->ContainsWorldPoint(at + platform::Vec2{0.0f, dy})) << name << " " << dy;
        }
    }
}

TEST(ScreensGameOver, ARecordOrAnEqualBestShowsTheRecordLayout) {
    struct Case {
        int best;
        int wave;
        bool record;
    };
    // Wave 7 is played against a lower, an equal and a higher best. An equal one counts as a
    // record, so the comparison must not be strict.
    for (Case c : {Case{4, 7, true}, Case{7, 7, true}, Case{9, 7, false}}) {
        GameHarness h;
        h.Prefs().SetInt("VESK_Pref_BestWave", c.best);
        HeadlessGame& g = QuietRun(h);
        PopupManager::ShowPop("GameFinishPopup", {{"wave", c.wave}});
        g.Frames(20);
        auto* popup = dynamic_cast<GameFinishPopup*>(PopupManager::Instance()->Get("GameFinishPopup"));
        EXPECT_EQ(popup->bestLayout()->activeSelf(), c.record) << c.best << " " << c.wave;
        EXPECT_EQ(popup->normalLayout()->activeSelf(), !c.record);
        EXPECT_EQ(TextOf(g, c.record ? "BestNights" : "NormalCurrent"), std::to_string(c.wave));
        EXPECT_EQ(popup->noThankButton()->localScale().x, 0.0f) << "the decline waits 2.5 s";
        EXPECT_EQ(popup->chestAnim()->speed(), 0.0f) << "no video ready: the chest stays still";
    }
}

// A run already revived falls again: the game-over popup stops time at once, and the hearts under
// it show the health the run ended with, none.
TEST(ScreensGameOver, TheHeartsUnderTheGameOverPopupShowTheHealthTheRunEndedWith) {
    struct Case {
        int hp;
        int hp_back;
    };
    // The first number is the health the run starts its night with, the second the number of heart
    // slots, which is why the row is expected to hold hp_back hearts and not hp.
    for (const Case c : {Case{1, 5}, Case{2, 7}}) {
        GameHarness h;
        PlayerData record = testing::RecordFromPicture(testing::kQuietBoard, /*step=*/0, c.hp, /*wave=*/2);
        record.hp_back = c.hp_back;
        record.revive_count = 1;  // revived once already: no offer this time
        h.SaveRun(record);
        h.StartRun();
        // The loop ends as soon as the popup is up. The limit of 7200 frames turns a run that
        // never ends into a failed check below instead of a test that hangs.
        for (int i = 0; i < 60 * 120 && !PopupManager::Find("GameFinishPopup"); ++i) h.game().Frame();
        ASSERT_NE(PopupManager::Find("GameFinishPopup"), nullptr) << c.hp;
        ASSERT_EQ(h.game().scene().time().timeScale(), 0.0f);
        // This second passes with the time scale at 0. The hearts have to empty all the same, so
        // their change must not wait for game time.
        Seconds(h.game(), 1.0f);
        PlayerHpHead* hearts = Page()->hpHead();
        ASSERT_EQ(hearts->hearts().size(), static_cast<std::size_t>(c.hp_back));
        for (std::size_t i = 0; i < hearts->hearts().size(); ++i)
            EXPECT_EQ(hearts->hearts()[i]->GetComponent<platform::UiImage>()->sprite(), "ui_heart_empty")
                << c.hp << " hp, heart " << i;
    }
}

TEST(ScreensGameOver, ChestRewardsFollowTheNightsSurvived) {
    struct Case {
        int wave;
        int lo, hi;
        bool prop;
    };
    // The waves lie on both sides of two steps: from 9 to 10 the coins rise from 5-10 to 11-15 and
    // a prop is added, and from 49 to 50 they rise from 31-40 to 41-50.
    for (Case c : {Case{9, 5, 10, false}, Case{10, 11, 15, true}, Case{49, 31, 40, true}, Case{50, 41, 50, true}}) {
        // The amount is drawn from a range, so each wave is tried twenty times; one draw could
        // land inside the bounds by luck.
        for (int i = 0; i < 20; ++i) {
            const auto chest = GameFinishPopup::getChestItems(c.wave);
            EXPECT_GE(chest.at("coin"), c.lo);
            EXPECT_LE(chest.at("coin"), c.hi);
            EXPECT_EQ(chest.count("prop") == 1, c.prop) << c.wave;
        }
    }
}

TEST(ScreensChest, TwoTapsOpenAndClaimAndTheCoinsFlyIntoTheMenu) {
    GameHarness h;
    h.Prefs().SetInt("VESK_Pref_Coin", 50);
    HeadlessGame& g = QuietRun(h);
    ApplicationModel::AddCoin(12);  // the game-over popup stores the chest before the page opens
    // The page is handed the reward only to show it. The balance is already 50 + 12 = 62, and
    // claiming must not add the 12 a second time.
    WindowManger::ShowWindow("ChestPage", {{"chest_dic", std::map<std::string, int>{{"coin", 12}}}});
    auto* page = dynamic_cast<ChestPage*>(WindowManger::Instance()->Find("ChestPage"));
    g.Frame();
    EXPECT_FALSE(page->interactable()) << "the chest is falling";
    EXPECT_EQ(TextOf(g, "TapText"), "Tap to Open");
    EXPECT_EQ(TextOf(g, "SingleText"), "x12");
    Seconds(g, 0.7f);
    ASSERT_TRUE(page->interactable());
    EXPECT_EQ(UiProbe::Press(g, "TapButton"), "");
    EXPECT_TRUE(page->isOpened());
    EXPECT_EQ(TextOf(g, "TapText"), "Tap to Claim");
    EXPECT_FALSE(page->interactable());
    EXPECT_EQ(UiProbe::Press(g, "TapButton"), "") << "the press lands, and the page swallows it while it opens";
    EXPECT_EQ(WindowManger::CurrentWindow(), "ChestPage");
    // The opening has to be over before a tap claims; the tap made during it changed nothing, as
    // the window check above shows.
    Seconds(g, 1.1f);
    EXPECT_EQ(UiProbe::Press(g, "TapButton"), "");
    EXPECT_EQ(WindowManger::CurrentWindow(), "MainMenu");
    auto* menu = dynamic_cast<MainMenu*>(WindowManger::Instance()->Find("MainMenu"));
    EXPECT_EQ(menu->headCoin()->current(), 50) << "the counter starts from the balance before the chest";
    // The flight brings the counter from 50 up to the stored 62, so the menu catches up with the
    // balance instead of changing it.
    Seconds(g, 4.0f);
    EXPECT_EQ(menu->headCoin()->current(), 62);
    EXPECT_EQ(TextOf(g, "CoinText"), "62");
    EXPECT_EQ(MainMenu::FlyCount(12), 11);
}

// The chest opens: its lid lifts off in a burst of light and the coins spring out, for one reward
// and for two; a chest shown again later falls in closed, with nothing of the last opening left.
TEST(ScreensChest, OpeningLiftsTheLidInABurstAndTheNextChestComesClosed) {
    GameHarness h;
    HeadlessGame& g = QuietRun(h);
    auto* page = dynamic_cast<ChestPage*>(WindowManger::Instance()->Find("ChestPage"));
    ASSERT_NE(page, nullptr);
    const char* parts[] = {"Lid", "Burst", "CoinA", "CoinB", "CoinC", "CoinD"};
    // A part can be active yet shrunk to almost nothing, so its scale must be over half as well. A
    // part that isn't found counts as not shown; a wrong name would pass the closed check but fail
    // the open one.
    auto shown = [&](const char* part) {
        const platform::SceneObject* o = FindPart(page->object(), part);
        return o && o->activeInHierarchy() && o->localScale().x > 0.5f;
    };
    auto chest_sprite = [&] { return FindPart(page->object(), "Chest")->GetComponent<platform::UiImage>()->sprite(); };
    // The second round serves two ends: it tries the layout for two rewards, and it finds out
    // whether the chest opened in the first round comes back closed.
    const std::map<std::string, int> rewards[] = {{{"coin", 12}}, {{"coin", 20}, {"prop", 1}}};
    for (const auto& reward : rewards) {
        WindowManger::ShowWindow("ChestPage", {{"chest_dic", reward}});
        Seconds(g, 0.7f);
        EXPECT_EQ(chest_sprite(), "ui_chest") << reward.size() << " rewards: it falls in closed";
        for (const char* part : parts) EXPECT_FALSE(shown(part)) << part;
        ASSERT_EQ(UiProbe::Press(g, "TapButton"), "");
        Seconds(g, 1.1f);
        EXPECT_EQ(chest_sprite(), "ui_chest_open") << reward.size() << " rewards";
        for (const char* part : parts) EXPECT_TRUE(shown(part)) << reward.size() << " rewards: " << part;
        ASSERT_EQ(UiProbe::Press(g, "TapButton"), "");
        g.Frames(30);
        ASSERT_EQ(WindowManger::CurrentWindow(), "MainMenu");
    }
}

TEST(ScreensPause, PauseStopsTimeResumeRestartsItAndQuitEndsTheRun) {
    GameHarness h;
    HeadlessGame& g = QuietRun(h);
    EXPECT_EQ(UiProbe::Press(g, "PauseButton"), "");
    EXPECT_EQ(g.scene().time().timeScale(), 0.0f);
    // Frames still run while the time scale is 0. The popup needs them to appear and to be
    // dismissed, so its movement can't depend on game time.
    g.Frames(20);
    EXPECT_EQ(UiProbe::Press(g, "ResumeButton"), "");
    EXPECT_EQ(g.scene().time().timeScale(), 0.0f) << "until the dismiss has played";
    g.Frames(20);
    EXPECT_EQ(g.scene().time().timeScale(), 1.0f);
    EXPECT_EQ(UiProbe::Press(g, "PauseButton"), "");
    g.Frames(20);
    EXPECT_EQ(UiProbe::Press(g, "QuitButton"), "");
    g.Frames(20);
    EXPECT_EQ(h.state(), GameState::init);
    EXPECT_EQ(WindowManger::CurrentWindow(), "MainMenu");
    // Quitting must give time back as resuming does, or the menu and the next run would stand
    // still.
    EXPECT_EQ(g.scene().time().timeScale(), 1.0f);
}

// Coming back to the game after it lost focus: a run in progress waits behind the pause popup (by
// day and at night, when the dragons would otherwise fly on at once); the menu, and a run that a
// popup or a lesson already holds, stay as they were.
TEST(ScreensPause, ComingBackToARunOpensThePausePopup) {
    struct Case {
        const char* where;
        // The lambdas name HeadlessGame& as their return type because a deduced one would be a
        // value, not a reference to the harness's own game.
        std::function<HeadlessGame&(GameHarness&)> start;
        std::vector<std::string> popups;  // shown after the return
    };
    const Case cases[] = {
        {"by day", [](GameHarness& h) -> HeadlessGame& { return QuietRun(h); }, {"PausePopup"}},
        {"at night",
         [](GameHarness& h) -> HeadlessGame& {
             // With no moves left the day is over from the start, and the three seconds bring the
             // run into its night.
             HeadlessGame& g = QuietRun(h, /*step=*/0);
             Seconds(g, 3.0f);
             return g;
         },
         {"PausePopup"}},
        {"on the menu", [](GameHarness& h) -> HeadlessGame& { return h.Boot(); }, {}},
        {"under the first night's lesson",
         [](GameHarness& h) -> HeadlessGame& {
             // The earlier lessons are marked as done, so the one that comes up when night falls
             // is the first to hold this run.
             for (const char* done : {"VESK_Pref_Tutorial_First", "VESK_Pref_Tutorial_Wall", "VESK_Pref_Tutorial_Tower",
                                      "VESK_Pref_Tutorial_First_Day"})
                 h.Prefs().SetInt(done, 1);
             h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard, /*step=*/1));
             HeadlessGame& g = h.StartRun(/*skip_tutorial=*/false);
             g.Swipe(1, 1, {1.0f, 0.0f});  // the last move: night falls under its first lesson
             Seconds(g, 3.0f);
             EXPECT_EQ(g.scene().time().timeScale(), 0.0f) << "the lesson holds the night";
             return g;
         },
         {}},
        {"with the revive offer up",
         [](GameHarness& h) -> HeadlessGame& {
             FallAtNight(h);
             return h.game();
         },
         {"RevivePopup"}},
    };
    for (const Case& c : cases) {
        GameHarness h;
        HeadlessGame& g = c.start(h);
        // The state is taken before the focus returns, to show later that pausing put the run on
        // hold without moving it to another state.
        const GameState before = h.state();
        g.OnFocusReturned();
        g.Frames(2);
        std::vector<std::string> shown;
        for (const auto& popup : PopupManager::Showing()) shown.push_back(popup.name);
        // The whole list is compared, so a pause popup opened on top of the revive offer, or over
        // the menu, fails as surely as a missing one.
        EXPECT_EQ(shown, c.popups) << c.where;
        if (c.popups == std::vector<std::string>{"PausePopup"}) {
            EXPECT_EQ(g.scene().time().timeScale(), 0.0f) << c.where << ": the game waits";
            // The clock is compared exactly: at a time scale of 0 each frame adds nothing, so two
            // seconds of frames must leave the very same number.
            const double time = g.scene().time().time();
            Seconds(g, 2.0f);
            EXPECT_EQ(g.scene().time().time(), time) << c.where;
            EXPECT_EQ(h.state(), before) << c.where;
        }
    }
}

TEST(ScreensSettings, SwitchesFlipTheStoredSettingsAndShowThem) {
    GameHarness h;
    HeadlessGame& g = h.Boot();
    EXPECT_EQ(UiProbe::Press(g, "SettingButton"), "");
    g.Frames(20);
    auto* popup = dynamic_cast<SettingPopup*>(PopupManager::Instance()->Get("SettingPopup"));
    // The starting value is read rather than assumed, and the checks follow from it: one press
    // gives the opposite, a second press brings it back.
    const bool music = ApplicationModel::IsMusicOn();
    EXPECT_EQ(popup->switches().at(1)->IsOn(), music);
    EXPECT_EQ(UiProbe::Press(g, "MusicSwitch"), "");
    EXPECT_EQ(ApplicationModel::IsMusicOn(), !music);
    // The default of -1 is neither on nor off, so a setting that was never written can't pass for
    // a stored one.
    EXPECT_EQ(h.Prefs().GetInt("VESK_Pref_MusicOn", -1), music ? 0 : 1) << "stored at once";
    EXPECT_EQ(popup->switches().at(1)->IsOn(), !music);
    EXPECT_EQ(UiProbe::Press(g, "MusicSwitch"), "");
    EXPECT_EQ(ApplicationModel::IsMusicOn(), music);
    EXPECT_EQ(UiProbe::Press(g, "SfxSwitch"), "");
    EXPECT_FALSE(ApplicationModel::IsSFXOn());
    // The history is cleared after the switches have been pressed, so any sound found below could
    // come only from the close button.
    AudioPlayer::ClearHistory();
    EXPECT_EQ(UiProbe::Press(g, "CloseButton"), "");
    EXPECT_TRUE(AudioPlayer::History().empty()) << "with the sound off no click is heard";
    g.Frames(20);
    EXPECT_EQ(PopupManager::Find("SettingPopup"), nullptr);
}

// Turning vibration on gives one medium pulse, in both popups that hold the switch; turning it off
// gives none.
TEST(ScreensSettings, TheVibrationSwitchPulsesWhenItTurnsVibrationOn) {
    struct Case {
        const char* popup;
        bool in_run;
        const char* opener;
    };
    for (const Case c : {Case{"SettingPopup", false, "SettingButton"}, Case{"PausePopup", true, "PauseButton"}}) {
        GameHarness h;
        HeadlessGame& g = c.in_run ? QuietRun(h) : h.Boot();
        ASSERT_EQ(UiProbe::Press(g, c.opener), "") << c.popup;
        g.Frames(20);
        ASSERT_TRUE(ApplicationModel::IsVibrateOn());
        const std::vector<std::string> pulse{"vibrate/MediumImpact"};
        auto pulses = [] {
            std::vector<std::string> out;
            // The history holds sounds as well as vibrations; rfind with position 0 matches just
            // at the start, which keeps the entries beginning with "vibrate/".
            for (const std::string& s : AudioPlayer::History())
                if (s.rfind("vibrate/", 0) == 0) out.push_back(s);
            return out;
        };
        // It is cleared once, before both presses, so the last check counts over the two of them:
        // none for off and one for on.
        AudioPlayer::ClearHistory();
        EXPECT_EQ(UiProbe::Press(g, "VibrateSwitch"), "") << c.popup;
        EXPECT_FALSE(ApplicationModel::IsVibrateOn());
        EXPECT_TRUE(pulses().empty()) << c.popup << ": turned off, nothing to feel";
        EXPECT_EQ(UiProbe::Press(g, "VibrateSwitch"), "") << c.popup;
        EXPECT_TRUE(ApplicationModel::IsVibrateOn());
        EXPECT_EQ(h.Prefs().GetInt("VESK_Pref_VibrateOn", -1), 1) << c.popup;
        EXPECT_EQ(pulses(), pulse) << c.popup << ": turned on, one pulse";
    }
}

TEST(ScreensSettings, ContactOpensTheFeedbackMailThroughTheHost) {
    platform::HeadlessHost host;
    ServiceConfig config;
    // The plus sign and the @ are there to be escaped: the link must carry them as %2B and %40.
    config.support_email = "help+night@nightwall.test";
    ServiceContext::Set(&host, {}, config);
    // The guard clears the context however the test ends, also when an ASSERT returns early.
    // Declared after the host, it is destroyed first, so the context never points to a host that
    // has gone.
    struct Clear {
        ~Clear() { ServiceContext::Clear(); }
    } clear;
    {
        GameHarness h;
        HeadlessGame& g = h.Boot();
        EXPECT_EQ(UiProbe::Press(g, "SettingButton"), "");
        g.Frames(20);
        AudioPlayer::ClearHistory();
        EXPECT_EQ(UiProbe::Press(g, "ContactButton"), "");
        ASSERT_EQ(host.openedUrls().size(), 1u);
        const std::string& link = host.openedUrls()[0];
        // Finding the text at position 0 means the link starts with it. What follows is the body,
        // which is checked in parts: "Support ID: " has to appear with its spaces as %20 and its
        // colon as %3A.
        EXPECT_EQ(link.rfind("mailto:help%2Bnight%40nightwall.test?subject=Feedback%2FSuggestion%2FNightwall&body=", 0), 0u)
            << link;
        EXPECT_NE(link.find("Support%20ID%3A%20headl"), std::string::npos) << link;
        EXPECT_EQ(link.find_first_of(" \n"), std::string::npos) << "every part is escaped";
        EXPECT_FALSE(AudioPlayer::History().empty()) << "the press clicks";
        EXPECT_NE(PopupManager::Find("SettingPopup"), nullptr) << "the settings stay open";
    }
    // The second half runs with a default configuration on the same host, so the one link opened
    // above stays in the list and a count still at 1 means nothing was added.
    ServiceContext::Set(&host, {}, ServiceConfig{});
    {
        GameHarness h;
        HeadlessGame& g = h.Boot();
        EXPECT_EQ(UiProbe::Press(g, "SettingButton"), "");
        g.Frames(20);
        EXPECT_EQ(UiProbe::Press(g, "ContactButton"), "");
        EXPECT_EQ(host.openedUrls().size(), 1u) << "no support address configured: no mail opens";
    }
}

// The menu shows the version the reports send: services.json's, or the same default without one.
TEST(ScreensMenu, TheVersionLabelShowsTheConfiguredVersion) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const fs::path dir = fs::temp_directory_path() / ("nightwall_version_" + std::to_string(::getpid()));
    struct Case {
        const char* file;  // services.json, or none
        std::string shown;
    };
    const std::string fallback = ServiceConfig{}.app_version;
    // Besides a missing file and a missing key, the default also takes the place of a version with
    // a control character, an empty one and one that is a number. A plain version with a suffix is
    // shown as written.
    const Case cases[] = {
        {nullptr, fallback},
        {R"({"app_id": "nwapp7788"})", fallback},
        {R"({"app_version": "2.3.1-beta"})", "2.3.1-beta"},
        {R"({"app_version": "\u001b[2J"})", fallback},
        {R"({"app_version": ""})", fallback},
        {R"({"app_version": 7})", fallback},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder, so a file written for one can't be read by the
        // next. Removing a folder that doesn't exist is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load reads the file on the next line.
        if (c.file) std::ofstream(dir / ServiceConfig::kFileName) << c.file;
        ServiceContext::Set(nullptr, dir, ServiceConfig::Load(dir));
        {
            GameHarness h;
            HeadlessGame& g = h.Boot();
            EXPECT_EQ(TextOf(g, "Version"), "Version: " + c.shown) << (c.file ? c.file : "no file");
            EXPECT_EQ(ServiceContext::Config().app_version, c.shown) << "the version the reports send";
        }
        // The harness has already gone out of scope here, so the configuration stays in place for
        // the whole life of the game that reads it.
        ServiceContext::Clear();
    }
    fs::remove_all(dir);
}

TEST(ScreensDriver, PressNamesWhatCanBePressedWhenNothingOfThatNameCan) {
    GameHarness h;
    HeadlessGame& g = h.Boot();
    // The pause popup's button isn't on the menu, so the press fails. The answer names what was
    // asked for and what could be pressed instead, which lets a failing test explain itself.
    const std::string why = UiProbe::Press(g, "QuitButton");
    EXPECT_NE(why.find("nothing named QuitButton"), std::string::npos);
    EXPECT_NE(why.find("PlayButton"), std::string::npos) << why;
    EXPECT_EQ(UiProbe::Press(g, "PlayButton"), "");
    EXPECT_EQ(WindowManger::CurrentWindow(), "InGame");
}

}  // namespace
}  // namespace nightwall
