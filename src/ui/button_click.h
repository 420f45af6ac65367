// Binds a screen's handler to a UI button so that the press plays the click sound first, as every
// button of the game does (the chest page's tap is the one that binds its handler without it).
#pragma once

#include "ui/parameter_dictionary.h"

namespace platform {
class UiButton;
}

namespace nightwall {

class ButtonClick {
public:
    /// Adds a listener that plays the click sound, then runs `handler`. Nothing for a null button.
    static void Bind(platform::UiButton* button, UiAction handler);
};

}  // namespace nightwall
