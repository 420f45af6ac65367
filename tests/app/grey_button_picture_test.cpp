// A disabled button as the player sees it, drawn offscreen by the window's renderer: its images
// grey, its text in the grey colour, everything else in colour, and its colour back when it can
// be pressed again. Kept as pictures/grey_button_*.png to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "driver/game_view.h"
#include "platform/offscreen_target.h"
#include "platform/rect_transform.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "run/ui_probe.h"
#include "support/game_harness.h"
#include "support/grey_play_button.h"
#include "ui/grey_button.h"

namespace nightwall {
namespace {

const platform::TextureAtlas& Art() {
    static const platform::TextureAtlas atlas = LoadArt(std::cerr);
    return atlas;
}

struct Counts {
    int coloured = 0;  // pixels whose channels differ clearly (not grey)
    int total = 0;
};

// The pixels of the box around an output point (inside the button while it breathes).
Counts Around(const platform::OffscreenTarget& target, platform::Vec2 centre, int half_w, int half_h) {
    Counts c;
    for (int y = static_cast<int>(centre.y) - half_h; y <= static_cast<int>(centre.y) + half_h; y += 2)
        for (int x = static_cast<int>(centre.x) - half_w; x <= static_cast<int>(centre.x) + half_w; x += 2) {
            const auto p = target.Pixel(x, y);
            const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
            c.coloured += hi - lo > 24 ? 1 : 0;
            ++c.total;
        }
    return c;
}

TEST(GreyButtonPicture, ADisabledButtonDrawsGreyAndComesBackInColour) {
    if (Art().spriteCount() == 0) GTEST_SKIP() << "the art was not built";
    testing::GameHarness h;
    h.SkipTutorial();
    HeadlessGame& game = h.Boot();
    game.Frames(20);
    // The button greys its own image and the play icon, and its caption takes the grey colour.
    const testing::GreyPlayButton greyable = testing::MakePlayButtonGreyable(game);
    ASSERT_NE(greyable.button, nullptr);
    platform::SceneObject* play = greyable.button;
    GreyButton* grey = greyable.grey;
    const platform::Vec2 play_screen = greyable.screen;

    platform::OffscreenTarget target(1080, 1920);
    GameView view(target.renderer(), Art(), platform::FontFiles::Default());
    const platform::Vec2 play_at{play_screen.x, 1920.0f - play_screen.y};
    const platform::Vec2 coin_at{795.0f, 90.0f};  // the counter's coin, at the top right
    auto shoot = [&](const char* name) {
        game.Frames(2);
        view.Draw(game);
        target.Flush();
        std::filesystem::create_directories(NIGHTWALL_PICTURES_DIR);
        std::string error;
        EXPECT_TRUE(target.SavePng(std::filesystem::path(NIGHTWALL_PICTURES_DIR) / name, error)) << error;
    };
    shoot("grey_button_on.png");
    const Counts on = Around(target, play_at, 200, 60);
    EXPECT_GT(on.coloured, on.total / 2) << "a green button";

    grey->SetInteractable(false);
    EXPECT_EQ(play->GetComponent<platform::UiImage>()->grayScaleRatio(), 1.0f);
    EXPECT_EQ(play->FindChild("PlayText")->GetComponent<platform::UiText>()->color().r, 0.5f);
    shoot("grey_button_off.png");
    const Counts off = Around(target, play_at, 200, 60);
    EXPECT_EQ(off.coloured, 0) << "every pixel of the disabled button is grey";
    EXPECT_GT(Around(target, coin_at, 30, 30).coloured, 0) << "the coin counter keeps its colour";
    EXPECT_EQ(UiProbe::Press(game, "PlayButton"), "");
    EXPECT_EQ(WindowManger::CurrentWindow(), "MainMenu") << "a disabled button does nothing";

    grey->SetInteractable(true);
    shoot("grey_button_back.png");
    const Counts back = Around(target, play_at, 200, 60);
    EXPECT_GT(back.coloured, back.total / 2) << "green again";
}

}  // namespace
}  // namespace nightwall
