// The screens inside the device's safe area: the parts at the top move below a notch, those at
// the bottom above a home bar, in the canvas's units at any screen size, and back when the
// insets go; parts in the middle and the backdrops stay where they were authored.
#include <gtest/gtest.h>

#include "platform/headless_host.h"
#include "platform/rect_transform.h"
#include "run/ui_probe.h"
#include "support/game_harness.h"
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

}  // namespace
}  // namespace nightwall
