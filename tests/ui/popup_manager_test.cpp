// The popup manager: registration, showing and dismissing by name, a popup shown twice, dismissing
// one never shown or already gone, dismissing all, callbacks travelling back in the dictionary,
// the open list the headless driver reads, and pausing popups with the time scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/log_capture.h"
#include "ui/plain_popup.h"
#include "ui/popup_constants.h"
#include "ui/ui_test_scene.h"
#include "ui/un_time_scaled_pop_animation.h"

namespace nightwall::uitest {
namespace {

using platform::LogLevel;
using Lines = std::vector<std::string>;

// Drives the popup manager through its static calls and watches what two recording popups do in a
// small test scene. A test shows, dismisses or closes a popup by name, steps the scene with Frames
// or Seconds so that animations advance, then checks the popup's state, the list of open popups,
// the stack and the journal. The journal holds one line per hook, ending in the parameter when one
// was passed, as in "beforeShow:RevivePopup=1". Tests clear it midway to look only at what
// follows. Further fixtures build the manager by hand and add a popup that stops time.
class PopupManagerTest : public UiScene {
protected:
    // Both popups exist before StartManagers runs, because the manager registers the popups it
    // finds among its children at that moment.
    PopupManagerTest() {
        revive = AddPopup("RevivePopup");
        finish = AddPopup("GameFinishPopup");
        StartManagers();
    }
    RecordingPopup* revive;
    RecordingPopup* finish;
};

// Nothing has been shown here, so the inactive objects and the Hidden state come from registration
// alone.
TEST_F(PopupManagerTest, RegistersItsChildPopupsInitialisedAndHidden) {
    EXPECT_EQ(PopupManager::Instance(), popups);
    for (RecordingPopup* p : {revive, finish}) {
        EXPECT_FALSE(p->object().activeSelf()) << p->name();
        EXPECT_EQ(popups->Get(p->name()), p);
        ASSERT_NE(p->wrap, nullptr) << "the first child is the panel";
        EXPECT_EQ(p->wrap->object().name(), "Panel");
        EXPECT_NE(p->canvasGroup, nullptr);
        EXPECT_EQ(p->state(), PopState::Hidden);
    }
    EXPECT_TRUE(PopupManager::Showing().empty());
}

// A show neither waits for nor closes the popup already up, so two calls in a row leave both
// objects active before a single frame has run.
TEST_F(PopupManagerTest, ShowsAtOnceOverAnotherAndListsEveryOpenPopupWithItsParameters) {
    ASSERT_TRUE(PopupManager::ShowPop("RevivePopup", {{"n", 1}}));
    ASSERT_TRUE(PopupManager::ShowPop("GameFinishPopup", {{"wave", 12}}));
    EXPECT_TRUE(revive->object().activeSelf());
    EXPECT_TRUE(finish->object().activeSelf());
    const auto& shown = PopupManager::Showing();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].name, "RevivePopup");
    EXPECT_EQ(shown[1].name, "GameFinishPopup");
    EXPECT_EQ(*TryGetParameter<int>(shown[1].parameters, "wave"), 12);
    ASSERT_NE(PopupManager::Find("GameFinishPopup"), nullptr);
    EXPECT_EQ(PopupManager::Find("PausePopup"), nullptr);

    // Showing an open popup again moves its entry instead of adding one: the order Revive,
    // GameFinish becomes GameFinish, Revive, still two entries.
    PopupManager::ShowPop("RevivePopup", {{"n", 2}});
    ASSERT_EQ(PopupManager::Showing().size(), 2u);
    EXPECT_EQ(PopupManager::Showing()[1].name, "RevivePopup") << "listed by their latest show";

    ASSERT_TRUE(finish->DismissSelf({{"n", 9}}));
    EXPECT_EQ(journal.back(), "beforeDismiss:GameFinishPopup=9") << "closes itself under its own name";
    // The entry leaves the open list within the dismiss call itself; no frame has run since.
    ASSERT_EQ(PopupManager::Showing().size(), 1u);
}

TEST_F(PopupManagerTest, APopupShownTwiceStandsTwiceOnTheStackAndIsListedOnceWithTheLatestParameters) {
    PopupManager::ShowPop("RevivePopup", {{"n", 1}});
    // Three frames start the first pop without finishing it, so the second show has a running
    // animation to stop.
    Frames(3);
    PopupManager::ShowPop("RevivePopup", {{"n", 2}});
    // The stack and the open list count differently: every show pushes a stack entry, while the
    // list keeps one entry per name.
    EXPECT_EQ(popups->stackView().size(), 2u);
    ASSERT_EQ(PopupManager::Showing().size(), 1u);
    EXPECT_EQ(*TryGetParameter<int>(PopupManager::Showing()[0].parameters, "n"), 2);
    Seconds(0.3f);
    EXPECT_EQ(revive->state(), PopState::Shown);
    EXPECT_EQ(journal, (Lines{"beforeShow:RevivePopup=1", "beforeShow:RevivePopup=2", "afterShow:RevivePopup=2"}))
        << "the second show stops the first pop, whose after-show never comes";
}

// The two cases fail for different reasons, and each has its own message: ShopPopup was never
// registered, while GameFinishPopup is registered but was never shown.
TEST_F(PopupManagerTest, DismissingFailuresLogAndChangeNothing) {
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case c : {Case{"ShopPopup", "pop :ShopPopup not exists"},
                         Case{"GameFinishPopup", "pop GameFinishPopup not in stack nothing to dismiss"}}) {
        testing::LogCapture log;
        EXPECT_FALSE(PopupManager::DismissPop(c.name)) << c.name;
        EXPECT_TRUE(log.Has(LogLevel::Error, c.message)) << c.name;
    }
    // A fresh capture for the show, whose message is worded differently from the dismiss's: "pop
    // up :" in place of "pop :", and a space at the end.
    testing::LogCapture log;
    EXPECT_FALSE(PopupManager::ShowPop("ShopPopup"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "pop up :ShopPopup not exists "));
    EXPECT_TRUE(popups->stackView().empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(PopupManagerTest, DismissHidesAfterItsAnimationAndADismissedPopupReplaysItsDismiss) {
    PopupManager::ShowPop("RevivePopup");
    Seconds(0.3f);
    // Drops the lines of the finished show, so the last comparison holds dismiss hooks only.
    journal.clear();
    ASSERT_TRUE(PopupManager::DismissPop("RevivePopup", {{"n", 3}}));
    // The state and the open list change within the call, but the object stays active until the
    // animation has run, or there would be nothing to see closing.
    EXPECT_EQ(revive->state(), PopState::Dismissing);
    EXPECT_TRUE(PopupManager::Showing().empty()) << "a dismissing popup is no longer open";
    EXPECT_TRUE(revive->object().activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(revive->object().activeSelf());
    EXPECT_EQ(popups->stackView().size(), 1u) << "a dismiss leaves the popup on the stack";
    // The stack entry left by the first dismiss is what lets this one succeed on a hidden popup:
    // both hooks run again, now with 4. ClosePop would refuse here.
    ASSERT_TRUE(PopupManager::DismissPop("RevivePopup", {{"n", 4}}));
    Seconds(0.3f);
    EXPECT_EQ(journal, (Lines{"beforeDismiss:RevivePopup=3", "afterDismiss:RevivePopup=3",
                              "beforeDismiss:RevivePopup=4", "afterDismiss:RevivePopup=4"}));
}

// The show is the popup's own routine: a popup switched off half-way through its animation
// never reports itself shown, and its callback never runs.
TEST_F(PopupManagerTest, APopupSwitchedOffWhileShowingNeverFinishesItsShow) {
    bool shown = false;
    ASSERT_TRUE(PopupManager::ShowPop("RevivePopup", {}, nullptr, [&shown] { shown = true; }));
    // Short enough to land inside the show animation, which the next check confirms.
    Seconds(0.05f);
    ASSERT_EQ(revive->state(), PopState::Showing);
    journal.clear();
    // Switching the object off ends its running routine, and switching it on again does not resume
    // it. The state therefore stays Showing, even after a full second.
    revive->object().SetActive(false);
    revive->object().SetActive(true);
    Seconds(1.0f);
    EXPECT_FALSE(shown);
    EXPECT_EQ(revive->state(), PopState::Showing);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(PopupManagerTest, APopupShownAgainWhileDismissingStaysUpAndShowsFromWhereItStands) {
    PopupManager::ShowPop("RevivePopup");
    Seconds(0.3f);
    PopupManager::DismissPop("RevivePopup");
    // Part of the way into the dismiss, so scale and alpha have left their full values when the
    // show takes over.
    Seconds(0.1f);
    PopupManager::ShowPop("RevivePopup");
    // Longer than the dismiss had left to run: had it survived the new show, it would have hidden
    // the popup by now.
    Seconds(0.5f);
    EXPECT_TRUE(revive->object().activeSelf());
    EXPECT_EQ(revive->state(), PopState::Shown);
    EXPECT_EQ(revive->wrap->object().localScale(), (platform::Vec2{1.0f, 1.0f}));
    EXPECT_EQ(revive->canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "afterDismiss:RevivePopup"), 0);
}

// Three shows leave the stack Revive, GameFinish, Revive. Each entry is dismissed in turn, so
// Revive's hook runs twice. Unlike a single dismiss, this empties the stack.
TEST_F(PopupManagerTest, DismissAllPopsTheStackNewestFirst) {
    PopupManager::ShowPop("RevivePopup");
    PopupManager::ShowPop("GameFinishPopup");
    PopupManager::ShowPop("RevivePopup");
    journal.clear();
    EXPECT_TRUE(PopupManager::DisMissAllPop());
    EXPECT_TRUE(popups->stackView().empty());
    // No after-dismiss lines yet: they follow the animations, and no frame has run since the call.
    EXPECT_EQ(journal, (Lines{"beforeDismiss:RevivePopup", "beforeDismiss:GameFinishPopup", "beforeDismiss:RevivePopup"}));
    Seconds(0.3f);
    EXPECT_FALSE(revive->object().activeSelf());
    EXPECT_FALSE(finish->object().activeSelf());
}

// The first callback closes the very popup whose parameters hold it and then opens another, so the
// manager has to cope with its open list changing while InvokeCallback is still running.
TEST_F(PopupManagerTest, CallbacksTravelInTheDictionaryAndMayCloseTheirPopup) {
    std::vector<std::string> ran;
    PopupManager::ShowPop("RevivePopup", {{"reveve_action", UiAction([&] {
                                               ran.push_back("revive");
                                               PopupManager::ClosePop("RevivePopup");
                                               PopupManager::ShowPop("GameFinishPopup", {{"wave", 3}});
                                           })},
                                          {"end_action", UiAction([&] { ran.push_back("end"); })}});
    EXPECT_FALSE(PopupManager::InvokeCallback("RevivePopup", "prop_id")) << "no such callback";
    EXPECT_FALSE(PopupManager::InvokeCallback("GameFinishPopup", "end_action")) << "not open";
    ASSERT_TRUE(PopupManager::InvokeCallback("RevivePopup", "reveve_action"));
    EXPECT_EQ(ran, (Lines{"revive"}));
    EXPECT_EQ(revive->state(), PopState::Dismissing);
    // One popup has left the list and another has joined it, both from inside the callback.
    ASSERT_EQ(PopupManager::Showing().size(), 1u);
    EXPECT_EQ(PopupManager::Showing()[0].name, "GameFinishPopup");
    // Revive is still animating out at this point, but its callbacks went with its entry in the
    // open list.
    EXPECT_FALSE(PopupManager::InvokeCallback("RevivePopup", "end_action")) << "closed popups hold no callbacks";

    // What the driver does by hand: read the callback from the listed parameters and call it.
    PopupManager::ShowPop("RevivePopup", {{"end_action", UiAction([&] { ran.push_back("end"); })}});
    const PopupManager::Shown* shown = PopupManager::Find("RevivePopup");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(InvokeParameter(shown->parameters, "end_action"));
    // A single "end" shows that the two refused calls above ran nothing.
    EXPECT_EQ(ran, (Lines{"revive", "end"}));
}

// ClosePop acts only on an open popup, where DismissPop would replay the dismiss of a hidden one
// still on the stack. Four calls, one success, one beforeDismiss line.
TEST_F(PopupManagerTest, ClosingAPopupThatIsNotOpenDoesNothing) {
    EXPECT_FALSE(PopupManager::ClosePop("RevivePopup")) << "never shown";
    PopupManager::ShowPop("RevivePopup");
    EXPECT_TRUE(PopupManager::ClosePop("RevivePopup"));
    EXPECT_FALSE(PopupManager::ClosePop("RevivePopup")) << "already dismissing";
    Seconds(0.3f);
    EXPECT_FALSE(PopupManager::ClosePop("RevivePopup")) << "already hidden";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "beforeDismiss:RevivePopup"), 1);
}

TEST_F(PopupManagerTest, ResetDismissesEveryPopupAtOnce) {
    PopupManager::ShowPop("RevivePopup");
    PopupManager::ShowPop("GameFinishPopup");
    // Two frames leave both popups in the middle of their show, so Reset has running animations to
    // stop.
    Frames(2);
    journal.clear();
    PopupManager::Reset();
    // Each popup gets its before and after hooks as a pair, within the call and with no frame in
    // between.
    EXPECT_EQ(journal, (Lines{"beforeDismiss:RevivePopup", "afterDismiss:RevivePopup", "beforeDismiss:GameFinishPopup",
                              "afterDismiss:GameFinishPopup"}))
        << "hooks, no animation";
    journal.clear();
    EXPECT_TRUE(PopupManager::Showing().empty());
    EXPECT_TRUE(popups->stackView().empty());
    EXPECT_FALSE(revive->object().activeSelf());
    // The pop was cut short, yet the panel is back at full scale, ready for the next show.
    EXPECT_EQ(revive->wrap->object().localScale(), (platform::Vec2{1.0f, 1.0f}));
    Seconds(0.5f);
    EXPECT_TRUE(journal.empty()) << "the stopped pops never finish";
    PopupManager::Reset();
    EXPECT_TRUE(journal.empty()) << "hidden popups are left alone";
}

// --- registration flags ----------------------------------------------------------------------

class PopupManagerSetUp : public UiScene {};

// One popup is left active and the other switched off beforehand, to show that dontHide keeps each
// as it was.
TEST_F(PopupManagerSetUp, DontHideKeepsActivePopupsShownAndAListRegistersInOrder) {
    RecordingPopup* a = AddPopup("PausePopup");
    RecordingPopup* b = AddPopup("SettingPopup");
    b->object().SetActive(false);
    platform::SceneObject* holder = scene.CreateObject("Holder", canvas);
    // The holder stays off while the manager is added and filled in, so that dontHide and popupLst
    // are set before registration, which comes with SetActive(true).
    holder->SetActive(false);
    auto* m = holder->AddComponent<PopupManager>();
    m->dontHide = true;
    // The holder has no children, so these popups can be reached only through the list.
    m->popupLst = {b, a};
    holder->SetActive(true);
    EXPECT_TRUE(a->object().activeSelf());
    EXPECT_FALSE(b->object().activeSelf());
    EXPECT_EQ(m->Get("PausePopup"), a);
    EXPECT_NE(a->wrap, nullptr) << "listed popups are initialised too";
}

// StartManagers is not called, so there is no instance. The show fails with the message used for
// an unregistered name, and the queries answer empty and null.
TEST_F(PopupManagerSetUp, WithoutAManagerTheStaticCallsFailAsForAnUnknownName) {
    testing::LogCapture log;
    EXPECT_FALSE(PopupManager::ShowPop("RevivePopup"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "pop up :RevivePopup not exists "));
    EXPECT_TRUE(PopupManager::Showing().empty());
    EXPECT_EQ(PopupManager::Find("RevivePopup"), nullptr);
}

// --- pausing -----------------------------------------------------------------------------------

class PopupManagerPause : public UiScene {
protected:
    // The popup stops time as it shows, so it needs the unscaled animation: one driven by game
    // time would stand still with the clock and never end. The panel and the configuration are in
    // place before StartManagers registers the popup.
    PopupManagerPause() {
        platform::SceneObject* o = scene.CreateObject("PausePopup", popup_layer);
        o->AddComponent<platform::RectTransform>()->StretchToParent();
        o->AddComponent<platform::FadeGroup>();
        o->AddComponent<UnTimeScaledPopAnimation>();
        scene.CreateObject("Panel", o)->AddComponent<platform::RectTransform>();
        PlainPopupConfig config;
        config.pause_time = true;
        pause = o->AddComponent<PlainPopup>();
        pause->Configure(config);
        StartManagers();
    }
    PlainPopup* pause;
};

TEST_F(PopupManagerPause, APausingPopupStopsTimeShowsOnRealTimeAndRestartsTimeOnceDismissed) {
    PopupManager::ShowPop("PausePopup");
    EXPECT_EQ(scene.time().timeScale(), 0.0f);
    // Taken after the show, once the scale is already 0, so the exact comparison below holds
    // however many frames run.
    const double game_time = scene.time().time();
    // The animation's 0.2 s plus two frames to spare for the routine to start and finish.
    Seconds(0.2f + 2 * kFrame);
    EXPECT_EQ(pause->state(), PopState::Shown) << "the unscaled animation ends while time stands";
    EXPECT_EQ(scene.time().time(), game_time);
    PopupManager::ClosePop("PausePopup");
    EXPECT_EQ(scene.time().timeScale(), 0.0f) << "time stays stopped while the popup animates out";
    Seconds(0.2f + 2 * kFrame);
    EXPECT_FALSE(pause->object().activeSelf());
    // The clock restarts only with the end of the dismiss, not with the call that asked for it.
    EXPECT_EQ(scene.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace nightwall::uitest
