// Click sound before the handler.
#include "ui/button_click.h"

#include "platform/ui_button.h"
#include "services/audio_player.h"

namespace nightwall {

// Each call adds another listener, so binding twice runs both; an empty handler still leaves the
// click sound.
void ButtonClick::Bind(platform::UiButton* button, UiAction handler) {
    if (!button) return;
    button->AddListener([handler = std::move(handler)] {
        AudioPlayer::PlayClick();
        if (handler) handler();
    });
}

}  // namespace nightwall
