// The window manager: one current window, the bounded history and going back, showing the same
// window twice, the order of hooks and callbacks, registration, and the failures it logs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/log_capture.h"
#include "ui/parameter_keys.h"
#include "ui/ui_test_scene.h"
#include "ui/window_desc.h"

namespace nightwall::uitest {
namespace {

using platform::LogLevel;
using Lines = std::vector<std::string>;

// These windows have no animation component, so a show or dismissal completes inside the call and
// most tests need no frames. The journal gets one line per hook: hook and window name, then "=n"
// if the parameter n was passed, then the previous or next window name if one was given.
class WindowMangerTest : public UiScene {
protected:
    WindowMangerTest() {
        menu = AddWindow("MainMenu");
        ingame = AddWindow("InGame");
        chest = AddWindow("ChestPage");
        StartManagers();
    }
    RecordingWindow* menu;
    RecordingWindow* ingame;
    RecordingWindow* chest;
};

TEST_F(WindowMangerTest, RegistersItsChildWindowsHiddenAndShowsNothingUntilAsked) {
    EXPECT_EQ(WindowManger::Instance(), windows);
    for (RecordingWindow* w : {menu, ingame, chest}) {
        EXPECT_TRUE(w->isInit()) << w->name();
        EXPECT_FALSE(w->object().activeSelf()) << w->name();
        EXPECT_EQ(windows->Find(w->name()), w);
    }
    // With nothing shown, the lookup reports failure by its return value, while the name query
    // gives an empty string.
    UIWindowBase* current = nullptr;
    EXPECT_FALSE(WindowManger::TryGetCurrent(current));
    EXPECT_EQ(WindowManger::CurrentWindow(), "");
}

// The history entry keeps the parameters and the after-show callback along with the window, so
// going back replays the original show: n is 7 again and the counter reaches 2.
TEST_F(WindowMangerTest, ShowingInGameOverTheMenuPushesTheMenuAndGoBackReshowsItAsFirstShown) {
    int menu_after_calls = 0;
    ASSERT_TRUE(WindowManger::ShowWindow("MainMenu", {{"n", 7}}, nullptr, [&] { ++menu_after_calls; }));
    ASSERT_TRUE(WindowManger::ShowWindow("InGame", {{"n", 1}}));
    EXPECT_FALSE(menu->object().activeSelf());
    EXPECT_TRUE(ingame->object().activeSelf());
    ASSERT_EQ(windows->history().Count(), 1);
    UIWindowBase* previous = nullptr;
    ASSERT_TRUE(WindowManger::TryGetPrevious(previous));
    EXPECT_EQ(previous, menu);

    // Drops the lines of the two setup shows, so the comparison below covers GoBack alone.
    journal.clear();
    ASSERT_TRUE(WindowManger::GoBack());
    // The in-game window goes without parameters; the menu comes back with its first ones and
    // its first after-show callback.
    EXPECT_EQ(journal, (Lines{"beforeDismiss:InGame", "afterDismiss:InGame", "beforeShow:MainMenu=7",
                              "afterShow:MainMenu=7"}));
    EXPECT_EQ(menu_after_calls, 2);
    EXPECT_EQ(WindowManger::CurrentWindow(), "MainMenu");
    EXPECT_EQ(windows->history().Count(), 0) << "no forward history: InGame is not pushed";
}

// Re-showing the current window is allowed but must not push it, or going back would lead to the
// same window. The count stays at 1, the menu. The dismissal runs without parameters, and the new
// ones (n = 2) replace the current set.
TEST_F(WindowMangerTest, ShowingTheCurrentWindowAgainWarnsKeepsTheHistoryAndDismissesThenReshows) {
    WindowManger::ShowWindow("MainMenu");
    WindowManger::ShowWindow("InGame");
    testing::LogCapture log;
    journal.clear();
    ASSERT_TRUE(WindowManger::ShowWindow("InGame", {{"n", 2}}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Showed Window InGame Twice!!!"));
    EXPECT_EQ(windows->history().Count(), 1);
    EXPECT_EQ(journal, (Lines{"beforeDismiss:InGame", "afterDismiss:InGame", "beforeShow:InGame=2",
                              "afterShow:InGame=2"}));
    EXPECT_TRUE(ingame->object().activeSelf());
    EXPECT_EQ(*TryGetParameter<int>(WindowManger::CurrentParameters(), "n"), 2);
}

TEST_F(WindowMangerTest, TwentyOneChangesKeepOnlyTheTwentyMostRecentPreviousWindows) {
    const char* names[] = {"MainMenu", "InGame", "ChestPage"};
    // 22 shows: the first makes a current window, each of the 21 after it is a change.
    for (int i = 0; i < 22; ++i) WindowManger::ShowWindow(names[i % 3], {{"n", i}});
    const auto& history = windows->history();
    ASSERT_EQ(history.Count(), 20);
    for (int k = 0; k < 20; ++k) {
        // Index 0 is the newest entry: entry 0 holds n = 20 and entry 19 holds n = 1.
        EXPECT_EQ(*TryGetParameter<int>(history.GetItem(k).parameter, "n"), 20 - k) << "entry " << k;
    }
}

TEST_F(WindowMangerTest, GoBackWithNothingToGoBackToLogsAndLeavesTheCurrentWindowShown) {
    WindowManger::ShowWindow("MainMenu");
    WindowManger::ShowWindow("InGame");
    // Leaves the menu current with an empty history, which is the state the first case starts
    // from.
    WindowManger::GoBack();
    struct Case {
        const char* what;
        bool clear_first;
    };
    // The cases run in this order on one manager. The first ends with the menu current, so the
    // second can push it again by showing InGame. They fail from different windows: the menu in
    // the first case, InGame in the second.
    for (const Case c : {Case{"empty history", false}, Case{"cleared history", true}}) {
        WindowManger::ShowWindow("InGame");  // pushes the menu
        if (c.clear_first) windows->clearHistory();
        if (!c.clear_first) WindowManger::GoBack();  // back to the menu: empty again
        // Created anew in each round, after the setup calls, so each case has to log its own
        // error.
        testing::LogCapture log;
        const std::string before = WindowManger::CurrentWindow();
        EXPECT_FALSE(WindowManger::GoBack()) << c.what;
        EXPECT_TRUE(log.Has(LogLevel::Error, "history stack pop null, can't go back")) << c.what;
        EXPECT_EQ(WindowManger::CurrentWindow(), before) << c.what;
        EXPECT_TRUE(windows->Find(before)->object().activeSelf()) << c.what;
    }
}

// Within each phase the window's own hook runs before the caller's callback, and the whole before
// phase precedes the after phase. No frame is run, so everything must have happened by the time
// the call returns.
TEST_F(WindowMangerTest, AWindowWithoutAnimationRunsHooksAndCallbacksInOrderBeforeTheCallReturns) {
    journal.clear();
    WindowManger::ShowWindow(
        "MainMenu", {{"n", 5}}, [&] { journal.push_back("before cb"); }, [&] { journal.push_back("after cb"); });
    EXPECT_EQ(journal, (Lines{"beforeShow:MainMenu=5", "before cb", "afterShow:MainMenu=5", "after cb"}));
    EXPECT_TRUE(menu->object().activeSelf());
    EXPECT_TRUE(menu->canvasGroup()->interactable());

    journal.clear();
    // Here the caller supplies the parameters, so the dismiss hooks report "=3", unlike a
    // dismissal caused by showing another window, which passes none.
    windows->dissmissWindow(menu, ParameterDictionary{{"n", 3}}, [&] { journal.push_back("before cb"); },
                            [&] { journal.push_back("after cb"); });
    EXPECT_EQ(journal, (Lines{"beforeDismiss:MainMenu=3", "before cb", "afterDismiss:MainMenu=3", "after cb"}));
    EXPECT_FALSE(menu->object().activeSelf());
    EXPECT_FALSE(menu->canvasGroup()->interactable());
}

// The name is checked before anything is touched: a failed show must neither dismiss the current
// window nor push it to the history.
TEST_F(WindowMangerTest, UnknownNamesLogAndChangeNothing) {
    WindowManger::ShowWindow("MainMenu");
    testing::LogCapture log;
    EXPECT_FALSE(WindowManger::ShowWindow("Shop"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "window :Shop not exists "));
    EXPECT_EQ(WindowManger::CurrentWindow(), "MainMenu");
    EXPECT_EQ(windows->history().Count(), 0);
}

TEST_F(WindowMangerTest, DirectOperationsAddTheirWindowNamesAndBypassTheHistory) {
    // The name passed here is only handed to the hooks as the previous window; InGame is never
    // shown. The dismissal below passes its name as the next window in the same way, and without
    // parameters its line has no "=n".
    windows->showWindow(chest, std::string("InGame"), ParameterDictionary{{"n", 4}});
    EXPECT_TRUE(chest->object().activeSelf());
    EXPECT_EQ(journal.back(), "afterShow:ChestPage=4 previous=InGame");
    windows->dissmissWindow(chest, std::string("MainMenu"));
    EXPECT_EQ(journal.back(), "afterDismiss:ChestPage next=MainMenu");
    EXPECT_FALSE(chest->object().activeSelf());
    // Direct calls do not set the current window either, so GoBack and the current-window queries
    // know nothing of a window shown this way.
    EXPECT_EQ(WindowManger::CurrentWindow(), "");
    EXPECT_EQ(windows->history().Count(), 0);
}

TEST_F(WindowMangerTest, ASecondManagerDestroysItselfAndTheFirstStaysInCharge) {
    platform::SceneObject* other = scene.CreateObject("OtherWindows", canvas);
    other->AddComponent<WindowManger>();
    // Gives the scene a frame to complete the removal. The lookup by name then shows that the
    // whole object is gone, not just the extra component.
    Frames(1);
    EXPECT_EQ(WindowManger::Instance(), windows);
    EXPECT_EQ(scene.Find("OtherWindows"), nullptr);
}

// InGame was shown with n = 1, yet its dismiss hooks get no parameters. The menu, which was only
// in the history, is forgotten without any hook running.
TEST_F(WindowMangerTest, ResetDismissesTheShownWindowAtOnceAndForgetsTheHistory) {
    WindowManger::ShowWindow("MainMenu");
    WindowManger::ShowWindow("InGame", {{"n", 1}});
    journal.clear();
    WindowManger::Reset();
    EXPECT_EQ(journal, (Lines{"beforeDismiss:InGame", "afterDismiss:InGame"})) << "hooks without parameters";
    EXPECT_FALSE(ingame->object().activeSelf());
    EXPECT_EQ(WindowManger::CurrentWindow(), "");
    EXPECT_EQ(windows->history().Count(), 0);
    // Registration survives the reset: only the current window and the history are cleared, so
    // windows can be shown again without being added anew.
    EXPECT_TRUE(WindowManger::ShowWindow("MainMenu"));
}

// --- registration from a list, and the default window ---------------------------------------

class WindowMangerSetUp : public UiScene {};

TEST_F(WindowMangerSetUp, AListedWindowKeepsItsActiveStateAndTheDefaultWindowShowsOnTheFirstFrame) {
    // StartManagers is not called in this group; each test builds its own manager so that it can
    // set the fields first.
    RecordingWindow* a = AddWindow("MainMenu");
    RecordingWindow* b = AddWindow("InGame");
    b->object().SetActive(false);
    platform::SceneObject* holder = scene.CreateObject("Holder", canvas);
    holder->SetActive(false);  // fields are set before the manager wakes, as the editor would
    auto* m = holder->AddComponent<WindowManger>();
    // The null entry must be skipped without stopping the registration of the window after it.
    m->elementList = {a, nullptr, b};
    m->defaultWindow = "InGame";
    // Activation wakes the manager, and registration happens right then, so Find works before any
    // frame. The default window waits for the first frame, which is why the current name is still
    // empty until Frames(1).
    holder->SetActive(true);
    EXPECT_TRUE(a->object().activeSelf()) << "listed windows keep their state";
    EXPECT_EQ(m->Find("MainMenu"), a);
    EXPECT_EQ(WindowManger::CurrentWindow(), "");
    Frames(1);
    EXPECT_EQ(WindowManger::CurrentWindow(), "InGame");
}

TEST_F(WindowMangerSetUp, AnUnregisteredDefaultWindowIsLoggedOnTheFirstFrame) {
    AddWindow("MainMenu");
    platform::SceneObject* holder = scene.CreateObject("Holder", canvas);
    holder->SetActive(false);
    holder->AddComponent<WindowManger>()->defaultWindow = "Lobby";
    holder->SetActive(true);
    // Capturing starts after the manager has woken, so the error has to come from the first frame
    // and not from registration.
    testing::LogCapture log;
    Frames(1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "invalid default window :Lobby"));
    EXPECT_EQ(WindowManger::CurrentWindow(), "");
}

// The instance is static, so the null check also relies on managers from earlier tests having
// cleared it when they were destroyed. Without one, a show logs the same error as an unknown name,
// and GoBack just reports failure.
TEST_F(WindowMangerSetUp, WithoutAManagerTheStaticCallsFailAsForAnUnknownName) {
    testing::LogCapture log;
    EXPECT_EQ(WindowManger::Instance(), nullptr);
    EXPECT_FALSE(WindowManger::ShowWindow("MainMenu"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "window :MainMenu not exists "));
    EXPECT_FALSE(WindowManger::GoBack());
}

}  // namespace
}  // namespace nightwall::uitest
