// Test scene for the tutorial's guides: the real panel template on a root canvas at the reference
// screen, its clips, and a clock stepped in 1/64 s frames (sums stay exact). The game stands
// paused (time scale 0) as it does during a lesson, so everything the guides do here runs on
// unscaled time or not at all.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "board/tile_position_calculator.h"
#include "platform/animation_library.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_event_system.h"
#include "run/game_content.h"
#include "tutorial/arrow_eff_group.h"
#include "ui/mask_group.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_head_arrow.h"
#include "tutorial/tutorial_next_button.h"
#include "tutorial/tutorial_panel.h"

namespace nightwall::tutorialtest {

constexpr float kFrame = 1.0f / 64.0f;
/// Close enough for positions carried through the screen and back (canvas units or world units).
constexpr float kNear = 1e-3f;

/// A board cell's world position (tile size 1, as the shipped layout).
inline platform::Vec2 Cell(int x, int y) { return TilePositionCalculator::ConverRangeToPosition(x, y, 1.0f); }

class GuideScene : public ::testing::Test {
protected:
    GuideScene() {
        platform::Log::SetEnabled(false);
        GameContent::RegisterComponentTypes();
        const auto assets = GameContent::DefaultAssetsDir();
        animations.LoadFolder(assets / "animations" / "tutorial");
        templates.LoadFolder(assets / "templates" / "tutorial");
        platform::Scene::SetActive(&scene);
        scene.SetAnimationLibrary(&animations);
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::UiEventSystem>();
        panel = scene.Instantiate(templates.Get("TutorialPanel"), canvas)->GetComponent<TutorialPanel>();
        panel->mask_group()->SetCubeTemplate(templates.Find("TutorialMaskCube"));
        panel->Show();  // the script hides its panel until a step shows it
        scene.time().setTimeScale(0.0f);
    }
    ~GuideScene() override {
        platform::Scene::SetActive(nullptr);
        platform::Log::SetEnabled(true);
    }

public:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
    /// Whole frames covering `seconds`.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    /// Runs the frame whose tween step starts the tweens made since the last frame (their local
    /// time 0 is that frame), and counts time from it.
    void StartTweens() {
        Frames(1);
        Mark();
    }
    /// Counts time from now: a routine started since the last frame waits from here.
    void Mark() { mark_ = scene.time().frameCount(); }
    /// Seconds since the mark.
    float Elapsed() const { return static_cast<float>(scene.time().frameCount() - mark_) * kFrame; }
    /// Steps to the last frame before `t` seconds since the mark, or to the first one after it.
    /// Authored durations are floats, so an end "at 0.5 s" is a hair off 0.5: a check a frame
    /// either side of a moment says what holds before and after it.
    void JustBefore(float t) { ToFrame(static_cast<long long>(std::ceil(t / kFrame)) - 1); }
    void JustAfter(float t) { ToFrame(static_cast<long long>(std::floor(t / kFrame)) + 1); }
    void ToFrame(long long n) {
        while (scene.time().frameCount() - mark_ < n) Frames(1);
    }

protected:
    MaskGroup* mask() const { return panel->mask_group(); }
    TutorialHand* hand() const { return panel->tutorial_hand(); }

    // Declared before the scene: the scene's animators read the library until the scene is gone.
    platform::AnimationLibrary animations;
    platform::TemplateLibrary templates;
    platform::Scene scene;
    platform::SceneObject* canvas = nullptr;
    TutorialPanel* panel = nullptr;

private:
    long long mark_ = 0;
};

}  // namespace nightwall::tutorialtest
