// Drawing texts into textures with SDL2_ttf and keeping them until they change.
#include "platform/text_cache.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/content_dirs.h"
#include "platform/rich_text.h"

namespace platform {
namespace {

// Turns each owner's text into one SDL texture and hands the same one back until the string or
// look differs. Get looks up the owner's slot, and on a miss picks Render for untagged text or
// RenderRich for tagged text, then uploads the resulting surface. Both draw with fonts that Face
// opens on demand and shares between calls, so a style set on a font must be undone after use.
// EndFrame moves the frame counter that Get stamps into slots, and drops slots whose stamp is too
// old.
constexpr std::int64_t kKeepFrames = 180;  // three seconds at 60 frames a second
constexpr SDL_Color kOutline{0x2B, 0x1D, 0x14, 255};

}  // namespace

FontFiles FontFiles::Default() {
#ifdef NIGHTWALL_FONTS_DIR
    const std::filesystem::path dir = ContentDirs::Find("NIGHTWALL_FONTS", "fonts", NIGHTWALL_FONTS_DIR);
#else
    const std::filesystem::path dir = ContentDirs::Find("NIGHTWALL_FONTS", "fonts", "fonts");
#endif
    return {dir / "Comfortaa-Bold.ttf", dir / "OpenSans-Regular.ttf"};
}

TextCache::TextCache(SDL_Renderer* renderer, const FontFiles& fonts) : renderer_(renderer), files_(fonts) {
    // SDL_ttf is started only if nothing else has done so. Each early return in this constructor
    // leaves ok_ false, and Get then hands out entries without a texture.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("cannot start the text renderer: ") + TTF_GetError();
        return;
    }
    // Both files are opened once at an arbitrary size just to learn whether they can be read. The
    // sizes really drawn are opened later by Face.
    for (const auto& f : {files_.title, files_.body}) {
        TTF_Font* probe = TTF_OpenFont(f.string().c_str(), 16);
        if (!probe) {
            error_ = "cannot read the font " + f.string();
            return;
        }
        TTF_CloseFont(probe);
    }
    ok_ = true;
    slots_.reserve(256);
}

// Textures belong to the renderer and fonts to SDL_ttf, so the cache must be destroyed before
// either of them is shut down.
TextCache::~TextCache() {
    for (auto& [owner, slot] : slots_)
        if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    for (auto& [key, face] : faces_) TTF_CloseFont(face);
}

TTF_Font* TextCache::Face(UiFont font, int pixel_size, int outline) {
    // Packs the three values into separate bit fields, so pixel sizes must stay below 2^24 to keep
    // keys distinct. Size 16 with outline 2 gives 2 * 16777216 + 16 = 33554448 in the low 48 bits,
    // with the font above them.
    const std::uint64_t key = (static_cast<std::uint64_t>(font) << 48) | (static_cast<std::uint64_t>(outline) << 24) |
                              static_cast<std::uint64_t>(pixel_size);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    const auto& file = font == UiFont::Title ? files_.title : files_.body;
    TTF_Font* face = TTF_OpenFont(file.string().c_str(), pixel_size);
    if (face && outline > 0) TTF_SetFontOutline(face, outline);
    // A failed open is stored as null too, so the file is not tried again on each draw; callers
    // have to check for null.
    faces_.emplace(key, face);
    return face;
}

SDL_Surface* TextCache::Render(const std::string& plain, const TextLook& look) {
    const int align = look.align == UiTextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                      : look.align == UiTextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER;
    TTF_Font* fill_face = Face(look.font, look.pixel_size, 0);
    if (!fill_face) return nullptr;
    TTF_SetFontWrappedAlign(fill_face, align);
    // A wrap width of 0 makes SDL_ttf break only at newlines in the text.
    const Uint32 wrap = static_cast<Uint32>(look.wrap_px > 0 ? look.wrap_px : 0);
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(fill_face, plain.c_str(), look.color, wrap);
    // From here on a failure with the outline returns the bare fill, so the text still shows. The
    // caller owns whichever surface comes back.
    if (!fill || look.outline_px <= 0) return fill;
    TTF_Font* edge_face = Face(look.font, look.pixel_size, look.outline_px);
    if (!edge_face) return fill;
    TTF_SetFontWrappedAlign(edge_face, align);
    SDL_Surface* edge = TTF_RenderUTF8_Blended_Wrapped(edge_face, plain.c_str(), kOutline, wrap);
    if (!edge) return fill;
    // The outlined face draws each glyph grown by the outline on every side.
    SDL_Rect at{look.outline_px, look.outline_px, fill->w, fill->h};
    // Blending mixes the fill's soft glyph edges with the outline beneath, instead of overwriting
    // it with half-transparent pixels.
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, edge, &at);
    SDL_FreeSurface(fill);
    return edge;
}

namespace {

// One unit of the layout: a word, a stretch of spaces or a line break. The run index leads back to
// its style and colour; x, line and w stay 0 until RenderRich places it.
struct Piece {
    std::string text;
    std::size_t run = 0;
    bool space = false;
    bool newline = false;
    int x = 0, line = 0, w = 0;
};

// Words, spaces and line breaks of every run, in order.
std::vector<Piece> Pieces(const std::vector<RichRun>& runs) {
    std::vector<Piece> out;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        std::size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                out.push_back({"", r, false, true});
                ++i;
                continue;
            }
            // A piece grows while its characters are all spaces or all non-spaces. "go  up\nnow"
            // becomes "go", two spaces, "up", a break and "now".
            const bool space = t[i] == ' ';
            std::size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            out.push_back({t.substr(i, j - i), r, space, false});
            i = j;
        }
    }
    return out;
}

int StyleOf(const RichRun& run) { return (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0); }

}  // namespace

SDL_Surface* TextCache::RenderRich(const std::string& markup, const TextLook& look) {
    const std::vector<RichRun> runs = RichText::Parse(markup);
    TTF_Font* face = Face(look.font, look.pixel_size, 0);
    TTF_Font* edge = look.outline_px > 0 ? Face(look.font, look.pixel_size, look.outline_px) : nullptr;
    if (!face) return nullptr;
    std::vector<Piece> pieces = Pieces(runs);
    // Lay the words out: a word that would pass the wrap width starts a new line.
    int x = 0, line = 0, widest = 0;
    std::vector<int> line_width(1, 0);
    for (Piece& p : pieces) {
        if (p.newline) {
            x = 0;
            line_width.push_back(0);
            ++line;
            continue;
        }
        // Bold and italic change glyph widths, so each piece is measured in the style it will be
        // drawn with.
        TTF_SetFontStyle(face, StyleOf(runs[p.run]));
        int w = 0, h = 0;
        TTF_SizeUTF8(face, p.text.c_str(), &w, &h);
        // With a wrap width of 100, a word of 60, a space of 5 and a word of 50 would reach 115,
        // so the second word moves to x 0 of the next line. The x > 0 test lets a word wider than
        // the limit stand alone instead of leaving an empty line before it.
        if (!p.space && x > 0 && look.wrap_px > 0 && x + w > look.wrap_px) {
            x = 0;
            line_width.push_back(0);
            ++line;
        }
        // Spaces on the very first line keep their width, so a leading indent survives there.
        if (p.space && x == 0 && line > 0) w = 0;  // a wrapped line does not start with a space
        p.x = x;
        p.line = line;
        p.w = w;
        x += w;
        // Spaces do not count until a word follows them, so trailing ones do not push a line off
        // its alignment.
        if (!p.space) line_width[static_cast<std::size_t>(line)] = x;
        widest = std::max(widest, x);
    }
    // The font is shared through Face, and Render expects to find it in the normal style.
    TTF_SetFontStyle(face, TTF_STYLE_NORMAL);
    const int skip = TTF_FontLineSkip(face);
    const int pad = look.outline_px;
    // Room for the outline is added on both sides: two lines with a skip of 20 and an outline of 2
    // need 44 pixels in height. The minimum of 1 keeps the surface valid when nothing has any
    // width.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, widest + 2 * pad),
                                                      std::max(1, skip * (line + 1) + 2 * pad), 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    auto shift = [&](int l) {
        // With a widest line of 80, a line of 50 leaves 30 free: it moves by 30 when right-aligned
        // and by 15 when centred.
        const int free = widest - line_width[static_cast<std::size_t>(l)];
        return look.align == UiTextAlign::Left ? 0 : look.align == UiTextAlign::Right ? free : free / 2;
    };
    // Outlines first, under every letter, then the letters.
    for (int pass = edge ? 0 : 1; pass < 2; ++pass) {
        for (const Piece& p : pieces) {
            if (p.newline || p.space || p.text.empty()) continue;
            const RichRun& run = runs[p.run];
            SDL_Color c = look.color;
            if (run.color) {
                c = {static_cast<Uint8>(run.color->r * 255.0f), static_cast<Uint8>(run.color->g * 255.0f),
                     static_cast<Uint8>(run.color->b * 255.0f), static_cast<Uint8>(run.color->a * 255.0f)};
            }
            if (c.a == 0) continue;  // laid out, not drawn
            TTF_Font* f = pass == 0 ? edge : face;
            TTF_SetFontStyle(f, StyleOf(run));
            // Glyphs are drawn opaque and faded afterwards by the alpha modulation, so outline and
            // letters take the run's alpha alike.
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, p.text.c_str(), pass == 0 ? kOutline : SDL_Color{c.r, c.g, c.b, 255});
            TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceAlphaMod(glyphs, c.a);
            // Outlined glyphs are already larger by the outline on each side, so they start at 0
            // while the fill moves in by pad to sit centred on them.
            SDL_Rect at{p.x + shift(p.line) + (pass == 0 ? 0 : pad), p.line * skip + (pass == 0 ? 0 : pad), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, out, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    return out;
}

const TextCache::Entry& TextCache::Get(const void* owner, const std::string& text, const TextLook& look) {
    Slot& slot = slots_[owner];
    // Stamped before the early returns, so a text served from the cache also counts as in use.
    slot.last_frame = frame_;
    // Only a slot holding a texture can match; empty or failed texts go through the steps below on
    // each call.
    if (slot.entry.texture && slot.text == text && slot.look == look) return slot.entry;
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    slot.entry = {};
    slot.text = text;
    slot.look = look;
    if (!ok_ || look.pixel_size <= 0) return slot.entry;
    // What a reader sees ("<color=#fff>3</color>" draws "3"); a text with no tags in it is drawn plain.
    const std::string plain = RichText::PlainText(text);
    if (plain.empty()) return slot.entry;
    // Equal lengths mean that PlainText removed nothing, so the simpler path will do.
    SDL_Surface* surface = plain.size() == text.size() ? Render(plain, look) : RenderRich(text, look);
    if (!surface) return slot.entry;
    slot.entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    slot.entry.width = surface->w;
    slot.entry.height = surface->h;
    if (slot.entry.texture) SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
    ++redraws_;
    return slot.entry;
}

void TextCache::EndFrame() {
    ++frame_;
    // Slots are scanned once in 60 frames to keep the cost low. A texture therefore goes 181 to
    // 240 frames after its last use, and references returned by Get for that owner end with it.
    if (frame_ % 60 != 0) return;
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (frame_ - it->second.last_frame > kKeepFrames) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
