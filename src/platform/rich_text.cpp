// Rich-text parsing: a stack of open styles, a run per change of style.
#include "platform/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace platform {
namespace {

struct Style {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    float size = 0.0f;
};

enum class TagKind { None, Bold, Italic, Color, Size };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Style opened;  // for an opening tag: the value it sets
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the tag between '<' and '>' (exclusive); kind None when it is not one we draw.
Tag ReadTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
        if (body == "b") tag.kind = TagKind::Bold;
        else if (body == "i") tag.kind = TagKind::Italic;
        else if (body == "color") tag.kind = TagKind::Color;
        else if (body == "size") tag.kind = TagKind::Size;
        return tag;
    }
    if (body == "b") tag.kind = TagKind::Bold;
    else if (body == "i") tag.kind = TagKind::Italic;
    else if (body.starts_with("color=")) {
        if (auto c = RichText::ParseColor(body.substr(6))) {
            tag.kind = TagKind::Color;
            tag.opened.color = c;
        }
    } else if (body.starts_with("size=")) {
        std::string_view n = body.substr(5);
        int value = 0;
        auto r = std::from_chars(n.data(), n.data() + n.size(), value);
        if (r.ec == std::errc() && r.ptr == n.data() + n.size() && value > 0) {
            tag.kind = TagKind::Size;
            tag.opened.size = static_cast<float>(value);
        }
    }
    return tag;
}

// Open tags are kept in a list; a closing tag removes the innermost open tag of its kind wherever
// it stands, as lenient renderers do, so overlapping tags (a transparent tail opened inside a bold
// word) still draw every character.
class Builder {
public:
    void Text(std::string_view s) {
        if (s.empty()) return;
        const Style st = Current();
        if (!runs_.empty()) {
            RichRun& last = runs_.back();
            if (last.bold == st.bold && last.italic == st.italic && last.color == st.color && last.size == st.size) {
                last.text += s;
                return;
            }
        }
        runs_.push_back({std::string(s), st.bold, st.italic, st.color, st.size});
    }
    // False when the tag cannot apply here (a close with nothing of its kind open): kept as text.
    bool Apply(const Tag& tag) {
        if (tag.kind == TagKind::None) return false;
        if (!tag.closing) {
            open_.push_back(tag);
            return true;
        }
        for (std::size_t i = open_.size(); i-- > 0;)
            if (open_[i].kind == tag.kind) {
                open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }
    std::vector<RichRun> Take() { return std::move(runs_); }

private:
    Style Current() const {
        Style st;
        for (const Tag& t : open_) switch (t.kind) {
                case TagKind::Bold: st.bold = true; break;
                case TagKind::Italic: st.italic = true; break;
                case TagKind::Color: st.color = t.opened.color; break;
                case TagKind::Size: st.size = t.opened.size; break;
                case TagKind::None: break;
            }
        return st;
    }
    std::vector<Tag> open_;
    std::vector<RichRun> runs_;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view hex) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        const int hi = HexDigit(hex[1 + i * 2]);
        const int lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

std::vector<RichRun> RichText::Parse(std::string_view markup) {
    Builder b;
    std::size_t i = 0;
    while (i < markup.size()) {
        const std::size_t open = markup.find('<', i);
        if (open == std::string_view::npos) {
            b.Text(markup.substr(i));
            break;
        }
        const std::size_t close = markup.find('>', open + 1);
        if (close == std::string_view::npos) {
            b.Text(markup.substr(i));
            break;
        }
        b.Text(markup.substr(i, open - i));
        const Tag tag = ReadTag(markup.substr(open + 1, close - open - 1));
        if (tag.kind == TagKind::None || !b.Apply(tag)) {
            b.Text(markup.substr(open, 1));  // not a tag: the '<' is text, read on after it
            i = open + 1;
            continue;
        }
        i = close + 1;
    }
    return b.Take();
}

std::vector<std::string> RichText::Characters(std::string_view markup) {
    std::vector<std::string> out;
    std::string pending;  // tags waiting for the character they come with
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            const std::size_t close = markup.find('>', i + 1);
            if (close != std::string_view::npos && ReadTag(markup.substr(i + 1, close - i - 1)).kind != TagKind::None) {
                pending.append(markup.substr(i, close - i + 1));
                i = close + 1;
                continue;
            }
        }
        const unsigned char lead = static_cast<unsigned char>(markup[i]);
        std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        len = std::min(len, markup.size() - i);
        out.push_back(pending + std::string(markup.substr(i, len)));
        pending.clear();
        i += len;
    }
    if (!pending.empty()) {
        if (out.empty()) out.push_back(pending);
        else out.back() += pending;
    }
    return out;
}

std::string RichText::PlainText(std::string_view markup) {
    std::string out;
    for (const RichRun& run : Parse(markup)) out += run.text;
    return out;
}

}  // namespace platform
