// Window animations: the simple fade (timing, a dismissing window taking no input, a window
// re-shown while it fades out) and the animator-driven form that waits for its clip events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation_library.h"
#include "platform/animator.h"
#include "ui/animation_action.h"
#include "ui/ui_test_scene.h"
#include "ui/winddow_anim_simple_fade.h"
#include "ui/window_anim_animator.h"

namespace nightwall::uitest {
namespace {

using Lines = std::vector<std::string>;

// Counts exact whole-line matches, so an entry that carries a parameter, such as
// "afterShow:MainMenu=7", does not count as "afterShow:MainMenu". The cast keeps comparisons with
// plain int literals free of mixed types.
int CountOf(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

class WindowAnimFade : public UiScene {
protected:
    // Both windows are added before StartManagers so that they are there to be registered when the
    // manager wakes. With two windows, showing one makes the manager dismiss the other, which is
    // how these tests start a fade-out.
    WindowAnimFade() {
        menu = AddWindow<WinddowAnimSimpleFade>("MainMenu");
        ingame = AddWindow<WinddowAnimSimpleFade>("InGame");
        StartManagers();
    }
    RecordingWindow* menu;
    RecordingWindow* ingame;
};

// No time passes between the call and the first checks, so the window must already be active at
// alpha 0 when ShowWindow returns. The after-show hook has to wait for the end of the fade, not
// for the activation.
TEST_F(WindowAnimFade, FadesInOverATickOfTimeAndRunsTheAfterShowHookAtTheEnd) {
    WindowManger::ShowWindow("MainMenu");
    EXPECT_TRUE(menu->object().activeSelf());
    EXPECT_EQ(menu->canvasGroup()->alpha(), 0.0f);
    EXPECT_EQ(CountOf(journal, "afterShow:MainMenu"), 0);
    Seconds(0.1f);
    EXPECT_GT(menu->canvasGroup()->alpha(), 0.0f);
    EXPECT_LT(menu->canvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(CountOf(journal, "afterShow:MainMenu"), 0);
    // Brings the total to 0.2 seconds plus two frames. The spare frames absorb rounding from time
    // that advances in frame steps; without them the exact alpha of 1 could be missed by one step.
    Seconds(0.1f + 2 * kFrame);
    EXPECT_EQ(menu->canvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(CountOf(journal, "afterShow:MainMenu"), 1);
}

TEST_F(WindowAnimFade, ADismissingWindowTakesNoInputAtOnceAndGoesWhenItsFadeEnds) {
    WindowManger::ShowWindow("MainMenu");
    // Lets the first fade finish, so that the dismissal below starts from full alpha.
    Seconds(0.3f);
    WindowManger::ShowWindow("InGame");
    // Checked before any frame runs: input has to be cut inside the ShowWindow call, not by the
    // first step of the fade.
    EXPECT_FALSE(menu->canvasGroup()->interactable());
    EXPECT_TRUE(menu->object().activeSelf()) << "still fading out";
    Seconds(0.1f);
    // A linear fade of 0.2 seconds would be near 0.5 here. The lower bound of 0.4 leaves room for
    // frame steps but still catches a fade that runs too fast.
    EXPECT_GT(menu->canvasGroup()->alpha(), 0.4f);
    Seconds(0.1f + 2 * kFrame);
    EXPECT_FALSE(menu->object().activeSelf());
    EXPECT_EQ(menu->canvasGroup()->alpha(), 0.0f) << "reset after the callback";
    EXPECT_EQ(CountOf(journal, "afterDismiss:MainMenu"), 1);
}

TEST_F(WindowAnimFade, AWindowShownAgainWhileFadingOutStaysAndNeverFinishesThatDismiss) {
    WindowManger::ShowWindow("MainMenu");
    Seconds(0.3f);
    WindowManger::ShowWindow("InGame");
    // Short enough to leave the menu partly faded when GoBack takes it from the history and shows
    // it again.
    Seconds(0.05f);
    ASSERT_TRUE(WindowManger::GoBack());
    // Runs well past the point where the interrupted dismissal would have ended, so a leftover end
    // callback would have hidden the menu by now.
    Seconds(0.5f);
    EXPECT_TRUE(menu->object().activeSelf());
    EXPECT_TRUE(menu->canvasGroup()->interactable());
    EXPECT_EQ(menu->canvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(CountOf(journal, "afterDismiss:MainMenu"), 0);
    // One from the first show and one from the re-show by GoBack.
    EXPECT_EQ(CountOf(journal, "afterShow:MainMenu"), 2);
    EXPECT_FALSE(ingame->object().activeSelf());
}

// --- the animator-driven form -------------------------------------------------------------------

platform::AnimationLibrary WindowClips() {
    platform::AnimationLibrary library;
    // The show clip deliberately carries a dismiss_end at 0.1 seconds ahead of its own show_end at
    // 0.5, to prove that a show does not end on the wrong event. The idle clip loops without
    // events, so resting in it can never complete anything.
    for (const char* text : {
             R"({ "kind": "clip", "name": "win_show", "length": 0.5,
                  "events": [ { "time": 0.1, "function": "dismiss_end" }, { "time": 0.5, "function": "show_end" } ] })",
             R"({ "kind": "clip", "name": "win_dismiss", "length": 0.25,
                  "events": [ { "time": 0.25, "function": "dismiss_end" } ] })",
             R"({ "kind": "clip", "name": "win_idle", "length": 1.0, "loop": true })"})
        library.AddClip(platform::AnimationClip::FromJson(nlohmann::json::parse(text), "test"));
    // The clips must be looked up by the names used above. No transitions are listed, so going
    // from idle to show or dismiss has to be requested by code.
    library.AddController(platform::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "kind": "controller", "name": "window", "default": "idle",
        "states": [ { "name": "idle", "clip": "win_idle" }, { "name": "show", "clip": "win_show" },
                    { "name": "dismiss", "clip": "win_dismiss" } ] })"),
                                                                 "test"));
    return library;
}

class WindowAnimAnimatorTest : public UiScene {
protected:
    // The library is built before the body runs because the scene is handed its address. The
    // animator's controller name must match the one in WindowClips, and the components are in
    // place before the managers start.
    WindowAnimAnimatorTest() : library(WindowClips()) {
        scene.SetAnimationLibrary(&library);
        window = AddWindow("MainMenu");
        platform::SceneObject& o = window->object();
        platform::AnimatorConfig config;
        config.controller = "window";
        o.AddComponent<platform::Animator>()->Configure(config);
        o.AddComponent<AnimationAction>();
        o.AddComponent<WindowAnimAnimator>();
        StartManagers();
    }
    // Animators look the library up while they live: the canvas goes before the library does.
    ~WindowAnimAnimatorTest() override { scene.DestroyImmediate(canvas); }
    platform::AnimationLibrary library;
    RecordingWindow* window;
};

// At 0.3 seconds the clip has passed the event at 0.1 but not the one at 0.5; at 0.6 it has passed
// both.
TEST_F(WindowAnimAnimatorTest, ShowEndsOnItsOwnEventOnlyAndOnce) {
    WindowManger::ShowWindow("MainMenu");
    Seconds(0.3f);
    EXPECT_EQ(CountOf(journal, "afterShow:MainMenu"), 0) << "the dismiss event mid-clip is ignored";
    Seconds(0.3f);
    EXPECT_EQ(CountOf(journal, "afterShow:MainMenu"), 1);
    // Repeats by hand the event that the clip has already fired, to show that the stored callback
    // is dropped after its first use.
    window->object().GetComponent<AnimationAction>()->SendAnimationEvent("show_end");
    EXPECT_EQ(CountOf(journal, "afterShow:MainMenu"), 1) << "the callback runs once";
}

TEST_F(WindowAnimAnimatorTest, DismissPlaysItsStateAndDeactivatesOnDismissEnd) {
    WindowManger::ShowWindow("MainMenu");
    Seconds(0.6f);
    // Dismisses directly through the manager, since this scene has no second window whose showing
    // would do it. The state is checked before a frame runs, so the dismiss state must be entered
    // within this call.
    windows->dissmissWindow(window, ParameterDictionary{});
    EXPECT_TRUE(window->object().GetComponent<platform::Animator>()->IsInState("dismiss"));
    EXPECT_TRUE(window->object().activeSelf());
    // The end event sits at 0.25 seconds, the very end of the clip, so two extra frames make sure
    // it has been reached.
    Seconds(0.25f + 2 * kFrame);
    EXPECT_FALSE(window->object().activeSelf());
    EXPECT_EQ(CountOf(journal, "afterDismiss:MainMenu"), 1);
}

}  // namespace
}  // namespace nightwall::uitest
