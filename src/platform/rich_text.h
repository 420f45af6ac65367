// Rich-text markup as the language tables and text styles write it, read into styled runs for the
// text renderer: <b>…</b>, <i>…</i>, <color=#RRGGBB[AA]>…</color> and <size=N>…</size>, nested.
// Rule: pure parsing, no drawing and no game knowledge; a tag it does not know, or one that is not
// closed properly, is kept as literal text, so a broken entry still shows every character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vec2.h"

namespace platform {

/// A stretch of text drawn in one style.
struct RichRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the text element's own colour
    float size = 0.0f;           // 0: the text element's own size
    bool operator==(const RichRun&) const = default;
};

class RichText {
public:
    /// The runs of `markup`, in order; neighbouring runs of one style are merged.
    static std::vector<RichRun> Parse(std::string_view markup);
    /// The characters a reader sees, tags removed.
    static std::string PlainText(std::string_view markup);
    /// The text cut into what a reader counts as characters: one UTF-8 code point each, with every
    /// tag carried along with the character after it (trailing tags with the last one), so a
    /// typewriter can reveal it piece by piece without cutting a tag or a letter in two.
    static std::vector<std::string> Characters(std::string_view markup);
    /// "#RRGGBB" or "#RRGGBBAA" (case-insensitive) as a colour; none when malformed.
    static std::optional<Color> ParseColor(std::string_view hex);
};

}  // namespace platform
