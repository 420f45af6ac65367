// A UI text: a string drawn over its rectangle in a colour. The text renderer (later) reads it;
// rich-text tags stay in the string as written.
#pragma once

#include <string>

#include "platform/ui_graphic.h"

namespace platform {

struct UiTextConfig {
    std::string text;
    Color color{};
    bool raycast_target = true;
};

class UiText : public UiGraphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    void Configure(const UiTextConfig& config);
    /// Registers the "UiText" template fields: text, color, raycast_target.
    static void RegisterType();

private:
    std::string text_;
};

}  // namespace platform
