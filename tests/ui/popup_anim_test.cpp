// Popup animations: the pop on scaled time (built in, or as PopupAnimSimpleScale) with its timing
// and its reset, the unscaled animation that pausing popups carry (it finishes while the time
// scale is 0, blocks clicks while it runs, plays its sounds), and the animator-driven form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/application_model.h"
#include "platform/animation_library.h"
#include "platform/animator.h"
#include "platform/memory_prefs_store.h"
#include "services/audio_player.h"
#include "ui/animation_action.h"
#include "ui/popup_anim_animator.h"
#include "ui/popup_anim_simple_scale.h"
#include "ui/ui_test_scene.h"
#include "ui/un_time_scaled_pop_animation.h"

namespace nightwall::uitest {
namespace {

// Matches whole lines only: a hook called with an int under "n" is logged with "=<n>" at its end
// and would not be counted. The tests here pass no parameters, so the bare "hook:name" form is
// enough.
int CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// --- the scaled pop, with and without its component ---------------------------------------------

template <class Anim>
class PopupAnimPop : public UiScene {
protected:
    // The popup has to exist before StartManagers, because the manager registers the popups it
    // finds at that moment.
    PopupAnimPop() {
        popup = AddPopup<Anim>("RevivePopup");
        StartManagers();
    }
    float WrapScale() const { return popup->wrap->object().localScale().x; }
    RecordingPopup* popup;
};

using PopPlayers = ::testing::Types<void, PopupAnimSimpleScale>;
// Each typed test runs twice with the same expected numbers: void adds no animation component, so
// the popup falls back on its built-in pop, and the second run adds PopupAnimSimpleScale. A change
// to one of the two that alters timing or scale breaks only its own run.
TYPED_TEST_SUITE(PopupAnimPop, PopPlayers);

TYPED_TEST(PopupAnimPop, ShowFadesInAndBouncesTheWrapThenRunsAfterShowAtOneFifthOfASecond) {
    PopupManager::ShowPop("RevivePopup");
    // The fixture's base depends on the type parameter, so inherited members need this-> in the
    // typed tests. Alpha is read before a frame has passed: the fade has to start from 0 within
    // the call itself.
    EXPECT_EQ(this->popup->canvasGroup->alpha(), 0.0f);
    float peak = 0.0f;
    // 0.2 / (1/64) is 12.8, cut to 12, less one gives 11 frames or about 0.172 s. That stops short
    // of the end with a frame to spare, and the three frames further down reach 14, about 0.219 s,
    // just past it.
    const int frames_before_end = static_cast<int>(0.2f / kFrame) - 1;
    for (int i = 0; i < frames_before_end; ++i) {
        this->Frames(1);
        // The overshoot is visible only between frames, so the largest scale is sampled after each
        // step; the final scale of 1 would not show that a bounce took place.
        peak = std::max(peak, this->WrapScale());
    }
    EXPECT_EQ(CountOf(this->journal, "afterShow:RevivePopup"), 0);
    EXPECT_NEAR(peak, 1.08f, 0.01f);
    this->Frames(3);
    EXPECT_EQ(CountOf(this->journal, "afterShow:RevivePopup"), 1);
    EXPECT_EQ(this->popup->state(), PopState::Shown);
    EXPECT_FLOAT_EQ(this->WrapScale(), 1.0f);
    EXPECT_FLOAT_EQ(this->popup->canvasGroup->alpha(), 1.0f);
}

TYPED_TEST(PopupAnimPop, DismissShrinksFadesToFourTenthsThenHidesAndResetsTheWrap) {
    PopupManager::ShowPop("RevivePopup");
    this->Seconds(0.3f);
    PopupManager::DismissPop("RevivePopup");
    // 13 frames, about 0.203 s, so the shrink is still short of its 0.244 s. The next wait adds 6
    // more, 19 in all or about 0.297 s, which is past the end.
    this->Seconds(0.2f);
    EXPECT_TRUE(this->popup->object().activeSelf()) << "the two scales take 0.244 s";
    EXPECT_LT(this->WrapScale(), 1.0f);
    this->Seconds(0.05f + 2 * kFrame);
    EXPECT_FALSE(this->popup->object().activeSelf());
    EXPECT_EQ(CountOf(this->journal, "afterDismiss:RevivePopup"), 1);
    EXPECT_FLOAT_EQ(this->WrapScale(), 1.0f);
    // Only the wrap's scale is reset after hiding. Alpha stays where the fade ended, and the next
    // show sets its own starting value.
    EXPECT_FLOAT_EQ(this->popup->canvasGroup->alpha(), 0.4f);
    EXPECT_TRUE(this->popup->canvasGroup->interactable()) << "the pop leaves the flag alone";
}

// Seconds still steps 64 whole frames here, but scaled time does not advance, so the pop stays in
// Showing. This is why a popup that stops time needs the unscaled animation tested below.
TYPED_TEST(PopupAnimPop, WithTheTimeScaleAtZeroTheScaledPopNeverFinishes) {
    this->scene.time().setTimeScale(0.0f);
    PopupManager::ShowPop("RevivePopup");
    this->Seconds(1.0f);
    EXPECT_EQ(this->popup->state(), PopState::Showing);
    EXPECT_EQ(CountOf(this->journal, "afterShow:RevivePopup"), 0);
}

// --- the unscaled animation ------------------------------------------------------------------

class PopupAnimUnscaled : public UiScene {
protected:
    PopupAnimUnscaled() {
        ApplicationModel::Load(store);  // sounds on, as for a new player
        popup = AddPopup<UnTimeScaledPopAnimation>("PausePopup");
        StartManagers();
        // Time stands still from before the first show, so progress in these tests can come only
        // from unscaled time. The sound history is cleared last, since the tests compare it as a
        // whole and not by searching in it.
        scene.time().setTimeScale(0.0f);
        AudioPlayer::ClearHistory();
    }
    // Detaches the model in the destructor body, while the store member it was loaded from is
    // still alive.
    ~PopupAnimUnscaled() override { ApplicationModel::Detach(); }
    float WrapScale() const { return popup->wrap->object().localScale().x; }

    platform::MemoryPrefsStore store;
    RecordingPopup* popup;
};

TEST_F(PopupAnimUnscaled, ShowsFullyInOneFifthOfASecondOfRealTimeWhileTimeStands) {
    PopupManager::ShowPop("PausePopup");
    // No frame has run yet: the start scale, the start alpha, the click block and the sound all
    // have to be in place when ShowPop returns.
    EXPECT_FLOAT_EQ(WrapScale(), 0.4f);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha(), 0.8f);
    EXPECT_FALSE(popup->canvasGroup->interactable()) << "no clicks while it pops";
    EXPECT_EQ(AudioPlayer::History(), (std::vector<std::string>{"pop_show"}));
    // 11 frames, about 0.172 s, is still inside the pop; three more make about 0.219 s, past its
    // 0.2 s.
    Frames(static_cast<int>(0.2f / kFrame) - 1);
    EXPECT_EQ(popup->state(), PopState::Showing);
    EXPECT_FALSE(popup->canvasGroup->interactable());
    Frames(3);
    EXPECT_EQ(popup->state(), PopState::Shown);
    EXPECT_TRUE(popup->canvasGroup->interactable());
    EXPECT_FLOAT_EQ(WrapScale(), 1.0f);
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha(), 1.0f);
    EXPECT_EQ(scene.time().time(), 0.0) << "no game time passed";
}

TEST_F(PopupAnimUnscaled, DismissShrinksOnRealTimeThenHidesResetsAndTurnsInteractableAgain) {
    PopupManager::ShowPop("PausePopup");
    Seconds(0.3f);
    // Drops the "pop_show" entry so that the comparison below sees the dismiss sound alone.
    AudioPlayer::ClearHistory();
    PopupManager::DismissPop("PausePopup");
    EXPECT_FALSE(popup->canvasGroup->interactable());
    EXPECT_EQ(AudioPlayer::History(), (std::vector<std::string>{"pop_hide"}));
    // 7 frames, about 0.109 s, then 9 more below: 16 frames or 0.25 s in all, past the end of the
    // dismiss.
    Seconds(0.1f);
    EXPECT_TRUE(popup->object().activeSelf());
    Seconds(0.1f + 2 * kFrame);
    EXPECT_FALSE(popup->object().activeSelf());
    EXPECT_EQ(CountOf(journal, "afterDismiss:PausePopup"), 1);
    EXPECT_FLOAT_EQ(WrapScale(), 1.0f);
    // Clicks are allowed again although the popup is hidden; were the flag left off, the block
    // would outlast the animation that set it.
    EXPECT_TRUE(popup->canvasGroup->interactable());
    EXPECT_FLOAT_EQ(popup->canvasGroup->alpha(), 0.4f);
}

// --- the animator-driven form --------------------------------------------------------------------

platform::AnimationLibrary PopupClips() {
    // The clips carry the events the popup waits for. pop_in sends "end" on its last moment, while
    // pop_out sends "dismiss_end" at 0.1 s before "end" at 0.4 s, so a handler that reacted to
    // just any event would hide the popup too early.
    platform::AnimationLibrary library;
    for (const char* text : {
             R"({ "kind": "clip", "name": "pop_in", "length": 0.3, "events": [ { "time": 0.3, "function": "end" } ] })",
             R"({ "kind": "clip", "name": "pop_out", "length": 0.4,
                  "events": [ { "time": 0.1, "function": "dismiss_end" }, { "time": 0.4, "function": "end" } ] })",
             R"({ "kind": "clip", "name": "pop_idle", "length": 1.0, "loop": true })"})
        library.AddClip(platform::AnimationClip::FromJson(nlohmann::json::parse(text), "test"));
    // State names and clip names differ: the animation asks for "show" and "dismiss", and the
    // controller maps them to pop_in and pop_out.
    library.AddController(platform::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "kind": "controller", "name": "popup", "default": "idle",
        "states": [ { "name": "idle", "clip": "pop_idle" }, { "name": "show", "clip": "pop_in" },
                    { "name": "dismiss", "clip": "pop_out" } ] })"),
                                                                 "test"));
    return library;
}

class PopupAnimAnimatorTest : public UiScene {
protected:
    PopupAnimAnimatorTest() : library(PopupClips()) {
        scene.SetAnimationLibrary(&library);
        // Built by hand because AddPopup adds at most one animation component and leaves it
        // unconfigured, while this form needs a configured Animator, an AnimationAction and the
        // PopupAnimAnimator on one object. They are added before the popup, in the order AddPopup
        // uses too.
        platform::SceneObject* o = scene.CreateObject("SettingPopup", popup_layer);
        o->AddComponent<platform::RectTransform>()->StretchToParent();
        platform::AnimatorConfig config;
        config.controller = "popup";
        o->AddComponent<platform::Animator>()->Configure(config);
        o->AddComponent<AnimationAction>();
        o->AddComponent<PopupAnimAnimator>();
        scene.CreateObject("Panel", o)->AddComponent<platform::RectTransform>();
        popup = o->AddComponent<RecordingPopup>();
        // Without a journal the recording hooks write nothing, and the counts below would stay at
        // 0.
        popup->journal = &journal;
        StartManagers();
    }
    // Animators look the library up while they live: the canvas goes before the library does.
    ~PopupAnimAnimatorTest() override { scene.DestroyImmediate(canvas); }
    // A member of the derived fixture, so it is destroyed before the scene in the base class.
    platform::AnimationLibrary library;
    RecordingPopup* popup;
};

TEST_F(PopupAnimAnimatorTest, ShowAndDismissEndOnTheEndEventOnce) {
    PopupManager::ShowPop("SettingPopup");
    EXPECT_TRUE(popup->object().GetComponent<platform::Animator>()->IsInState("show"));
    // 13 frames, about 0.203 s, come before the "end" event at 0.3 s; 10 more make about 0.359 s
    // and pass it.
    Seconds(0.2f);
    EXPECT_EQ(popup->state(), PopState::Showing);
    Seconds(0.15f);
    EXPECT_EQ(popup->state(), PopState::Shown);
    // Sends a second "end" by hand once the popup is up. The after-show hook must not run again.
    popup->object().GetComponent<AnimationAction>()->SendAnimationEvent("end");
    EXPECT_EQ(CountOf(journal, "afterShow:SettingPopup"), 1);

    PopupManager::DismissPop("SettingPopup");
    // About 0.203 s: "dismiss_end" at 0.1 s has already been sent and "end" at 0.4 s has not. The
    // 16 frames below bring the total to about 0.453 s.
    Seconds(0.2f);
    EXPECT_TRUE(popup->object().activeSelf()) << "other events are ignored";
    Seconds(0.25f);
    EXPECT_FALSE(popup->object().activeSelf());
    EXPECT_EQ(CountOf(journal, "afterDismiss:SettingPopup"), 1);
}

}  // namespace
}  // namespace nightwall::uitest
