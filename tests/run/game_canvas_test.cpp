// The game's canvas built from the authored templates: every window and popup the run opens is
// there under its name, hidden until shown; the in-game window leaves the board its presses and a
// popup keeps them off it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/canvas.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "run/game_canvas.h"
#include "run/game_content.h"
#include "ui/plain_popup.h"
#include "ui/popup_constants.h"
#include "ui/popup_manager.h"
#include "ui/ui_window_base.h"
#include "ui/un_time_scaled_pop_animation.h"
#include "ui/window_constants.h"
#include "ui/window_manger.h"

namespace nightwall {
namespace {

using VESK::PopupConstants;
using VESK::WindowConstants;

// Builds the real canvas from the shipped UI templates for each test, then drives it as the run
// does. The component types are registered and the templates loaded before the build, and the
// scene is made active first. The tests reach the screens through the window and popup managers'
// static calls, advance the scene in fixed steps, and ask the scene's input whether the pointer
// lies over the UI.
class GameCanvasTest : public ::testing::Test {
protected:
    GameCanvasTest() {
        GameContent::RegisterComponentTypes();
        library.LoadFolder(std::filesystem::path(NIGHTWALL_ASSETS_DIR) / "templates" / "ui");
        platform::Scene::SetActive(&scene);
        canvas = GameCanvas::Build(scene, library);
    }
    // Runs before the members are destroyed, so the active scene is never a pointer to a dead one.
    ~GameCanvasTest() override { platform::Scene::SetActive(nullptr); }

    // A step of 1/64 s is exact in binary, so the sum does not drift: 0.5 s is exactly 32 frames.
    // A length that is not a multiple rounds up to the next frame.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 64.0f) scene.Step(1.0f / 64.0f);
    }

    platform::TemplateLibrary library;
    platform::Scene scene;
    platform::SceneObject* canvas = nullptr;
};

TEST_F(GameCanvasTest, EveryScreenTheRunOpensIsRegisteredHiddenUnderItsName) {
    ASSERT_NE(WindowManger::Instance(), nullptr);
    ASSERT_NE(PopupManager::Instance(), nullptr);
    for (const char* name : WindowConstants::ALL) {
        UIWindowBase* w = WindowManger::Instance()->Find(name);
        // Asserted, not expected, because the next line goes through the pointer.
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FALSE(w->object().activeSelf()) << name;
    }
    for (const char* name : {PopupConstants::POP_REVIVEPOPUP, PopupConstants::POP_GAMEFINISHPOPUP,
                             PopupConstants::POP_STARTGAMETIPSPOPUP, PopupConstants::POP_PROPUSEPOPUP,
                             PopupConstants::POP_SETTINGPOPUP, PopupConstants::POP_PAUSEPOPUP}) {
        UIPopBase* p = PopupManager::Instance()->Get(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_FALSE(p->object().activeSelf()) << name;
        ASSERT_NE(p->wrap, nullptr) << name << " has its panel";
    }
    // The popups whose screens stop the game's time carry the animation that runs without it.
    for (const char* name : {PopupConstants::POP_GAMEFINISHPOPUP, PopupConstants::POP_STARTGAMETIPSPOPUP,
                             PopupConstants::POP_PAUSEPOPUP})
        EXPECT_NE(dynamic_cast<UnTimeScaledPopAnimation*>(PopupManager::Instance()->Get(name)->popupAnim), nullptr)
            << name;
}

TEST_F(GameCanvasTest, TheInGameWindowLeavesTheBoardItsPressesAndAPopupKeepsThemOff) {
    const platform::Vec2 board_centre = canvas->GetComponent<platform::Canvas>()->CanvasToScreen({0, -200});
    ASSERT_TRUE(WindowManger::ShowWindow("MainMenu"));
    ASSERT_TRUE(WindowManger::ShowWindow("InGame"));
    Seconds(0.5f);
    EXPECT_EQ(WindowManger::CurrentWindow(), "InGame");
    // Feed takes screen pixels, hence the conversion from canvas units above.
    scene.input().Feed(true, board_centre);
    EXPECT_FALSE(scene.input().IsPointerOverUi()) << "nothing of the in-game window lies over the board's middle";
    ASSERT_TRUE(PopupManager::ShowPop("RevivePopup", {{"reveve_action", UiAction([] {})}}));
    Seconds(0.5f);
    // The pointer has not been fed again and is still pressed at the same spot, so only the popup
    // can have changed the answer.
    EXPECT_TRUE(scene.input().IsPointerOverUi()) << "a popup's backdrop keeps the finger off the board";
    // A popup that cannot be shown is reported by the return value.
    EXPECT_FALSE(PopupManager::ShowPop("ShopPopup"));
}

}  // namespace
}  // namespace nightwall
