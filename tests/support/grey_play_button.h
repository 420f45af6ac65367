// The menu's Play button made greyable, as the pictures of a disabled button use it: its own
// image and the play icon grey, its caption takes the grey colour.
#pragma once

#include <gtest/gtest.h>

#include "platform/scene_object.h"
#include "platform/vec2.h"
#include "run/headless_game.h"
#include "run/ui_probe.h"
#include "ui/grey_button.h"

namespace nightwall::testing {

struct GreyPlayButton {
    platform::SceneObject* button = nullptr;
    GreyButton* grey = nullptr;
    platform::Vec2 screen;  // the button's centre on the screen, y up
};

/// Finds the menu's Play button and gives it a GreyButton, still interactable. Fails the test
/// (and returns no button) when the menu shows none.
inline GreyPlayButton MakePlayButtonGreyable(HeadlessGame& game) {
    GreyPlayButton out;
    out.button = UiProbe::FindPressable(game.scene(), "PlayButton", out.screen);
    EXPECT_NE(out.button, nullptr) << "no Play button on the menu";
    if (!out.button) return out;
    out.button->SetActive(false);
    out.grey = out.button->AddComponent<GreyButton>();
    out.grey->Configure({{"", "PlayIcon"}, {"PlayText"}, {0.5f, 0.5f, 0.5f, 1.0f}});
    out.button->SetActive(true);
    return out;
}

}  // namespace nightwall::testing
