// A UI text: a string drawn over its rectangle in a colour. The text renderer (later) reads it;
// rich-text tags stay in the string as written.
#pragma once

#include <string>

#include "platform/ui_graphic.h"

namespace platform {

/// The two faces the game uses: a rounded bold one for numbers and titles, a plain one for body text.
enum class UiFont { Title, Body };
enum class UiTextAlign { Left, Center, Right };

struct UiTextConfig {
    std::string text;
    Color color{};
    bool raycast_target = true;
    float font_size = 48.0f;  // canvas units (reference pixels)
    UiFont font = UiFont::Body;
    UiTextAlign align = UiTextAlign::Center;
    /// Width of a dark outline in canvas units (0: none); texts over the board need one to read.
    float outline = 0.0f;
};

class UiText : public UiGraphic {
public:
    UiText() { MarkKind(ComponentKind::UiText); }
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return style_.font_size; }
    void SetFontSize(float size) { style_.font_size = size; }
    UiFont font() const { return style_.font; }
    void SetFont(UiFont font) { style_.font = font; }
    UiTextAlign align() const { return style_.align; }
    void SetAlign(UiTextAlign align) { style_.align = align; }
    float outline() const { return style_.outline; }
    void SetOutline(float width) { style_.outline = width; }

    void Configure(const UiTextConfig& config);
    /// Registers the "UiText" template fields: text, color, raycast_target, font_size, font
    /// ("title", "body"), align ("left", "center", "right"), outline.
    static void RegisterType();

private:
    std::string text_;
    UiTextConfig style_;  // the style fields; its text and colour are not read
};

}  // namespace platform
