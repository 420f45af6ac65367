// The screens inside the device's safe area: the parts at the top move below a notch, those at
// the bottom above a home bar, in the canvas's units at any screen size, and back when the
// insets go; parts in the middle and the backdrops stay where they were authored.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless_host.h"
#include "platform/rect_transform.h"
#include "run/ui_probe.h"
#include "support/game_harness.h"
#include "tutorial/tutorial_run.h"
#include "ui/ui_world_point.h"
#include "ui/ui_part.h"
#include "ui/ui_window_base.h"
#include "ui/window_manger.h"

namespace nightwall {
namespace {

using testing::GameHarness;

class SafeAreaScreens : public ::testing::Test {
protected:
    SafeAreaScreens() { platform::Host::SetActive(&host); }
    ~SafeAreaScreens() override { platform::Host::SetActive(nullptr); }

    float Y(const char* screen, const char* part) {
        UIWindowBase* w = WindowManger::Instance()->Find(screen);
        platform::SceneObject* o = w ? FindPart(w->object(), part) : nullptr;
        return o ? o->GetComponent<platform::RectTransform>()->anchoredPosition().y : -99999.0f;
    }

    platform::HeadlessHost host{{1080, 1920}};
};

TEST_F(SafeAreaScreens, EdgePartsMoveInsideTheInsetsAndBackWhenTheyGo) {
    host.SetSafeArea({0, 140, 0, 100});
    GameHarness h;
    h.SkipTutorial();
    HeadlessGame& g = h.Boot();
    g.Frames(2);
    EXPECT_EQ(Y("MainMenu", "HeadCoin"), -90.0f - 140.0f);
    EXPECT_EQ(Y("MainMenu", "SettingButton"), -90.0f - 140.0f);
    EXPECT_EQ(Y("MainMenu", "Version"), 60.0f + 100.0f);
    EXPECT_EQ(Y("MainMenu", "PlayButton"), -380.0f) << "the middle stays";
    EXPECT_EQ(UiProbe::Press(g, "PlayButton"), "");
    g.Frames(2);
    EXPECT_EQ(Y("InGame", "TopBar"), -150.0f - 140.0f);
    EXPECT_EQ(Y("InGame", "PropLeft"), 150.0f + 100.0f);
    // The phone turns the notch away: the next frame lays the parts out again.
    host.SetSafeArea({});
    g.Frames(1);
    EXPECT_EQ(Y("InGame", "TopBar"), -150.0f);
    EXPECT_EQ(Y("InGame", "PropLeft"), 150.0f);
}

TEST_F(SafeAreaScreens, InsetsAreMeasuredInTheCanvasUnitsOfASmallerScreen) {
    host.SetSafeArea({0, 70, 0, 50});
    GameHarness h;
    h.SkipTutorial();
    HeadlessGame& g = h.Boot();
    host.SetScreenSize({540, 960});
    g.Resize(540, 960);
    g.Frames(1);
    EXPECT_EQ(Y("MainMenu", "HeadCoin"), -90.0f - 140.0f) << "70 pixels are 140 units at half scale";
    EXPECT_EQ(Y("MainMenu", "Version"), 60.0f + 100.0f);
}

// The first run's text box sits between the board and its "next" button. On a 9:16 phone with a
// notch, lifted by the home bar's whole inset it covered the board's last row, where the first run
// asks the player to tap a chest. It keeps the board in sight and, on a taller phone with room to
// spare, its place above the prop buttons; "next" keeps out of the inset however tall the bar.
TEST_F(SafeAreaScreens, TheTutorialTextBoxKeepsOffTheBoardAndNextOutOfTheHomeBar) {
    struct Case {
        int width, height, bottom;
        bool board_in_sight, props_in_sight;
    };
    const Case cases[] = {
        {1080, 1920, 0, true, true},
        {1080, 1920, 102, true, false},
        {1080, 1920, 250, false, false},
        {1125, 2436, 102, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " bottom " << c.bottom);
        host.SetScreenSize({c.width, c.height});
        host.SetSafeArea({0, 132, 0, c.bottom});
        testing::TutorialRun run(1);
        run.Seconds(1.5f);  // the box has grown in
        platform::SceneObject& panel = run.panel().object();
        const auto* box = FindPart(panel, "Explanation")->GetComponent<platform::RectTransform>();
        const auto* next = FindPart(panel, "NextButton")->GetComponent<platform::RectTransform>();
        auto edge = [](const platform::RectTransform* r, float side) {
            return r->anchoredPosition().y + side * r->size().y * 0.5f;
        };
        const float scale = std::min(static_cast<float>(c.width) / 1080.0f, static_cast<float>(c.height) / 1920.0f);
        const float inset = static_cast<float>(c.bottom) / scale;
        EXPECT_GE(edge(next, -1.0f), inset) << "next out of the home bar";
        if (c.props_in_sight) {
            EXPECT_GE(edge(box, -1.0f), Y("InGame", "PropLeft") + 100.0f) << "box above the props";
        }
        if (!c.board_in_sight) continue;
        for (int x = 1; x <= 6; ++x) {
            const platform::Vec2 low_in_cell = testing::CellWorld(x, 6) - platform::Vec2{0.0f, 0.4f};
            EXPECT_FALSE(box->ContainsWorldPoint(UiWorldPoint::ToCanvas(panel, low_in_cell))) << "cell " << x;
        }
    }
}

}  // namespace
}  // namespace nightwall
