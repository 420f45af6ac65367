// Atlas packing: rect packing page by page (sprites drawn stretched on the last pages, apart),
// edge extrusion into the padding, pages trimmed to what they hold, one atlas.json naming every
// sprite's page, rectangle, pivot and border, and which pages hold the stretched sprites.
#include "atlas_packer/atlas_packer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace nightwall::art {

namespace {

// Turns a list of SVG and PNG pairs into page images plus one JSON index. Pack first loads every
// header and picture and gathers the errors of all sprites; a single error stops it before
// anything is written. Headers and images stay in arrays parallel to the source list, and each
// rectangle carries its source index through the packer. Plain sprites go first, so the stretched
// pages form one run at the end. Leftover pages are removed after the new ones are written, and
// atlas.json comes last.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The value of one attribute of the root tag, or empty.
std::string Attribute(const std::string& tag, const std::string& name) {
    // A match counts only with whitespace before it and an equals sign after it, so a search for
    // width passes over stroke-width and goes on to the next hit. Only double-quoted values are
    // accepted.
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '"') continue;
        const size_t end = tag.find('"', i + 1);
        if (end == std::string::npos) return {};
        return tag.substr(i + 1, end - i - 1);
    }
    return {};
}

// A whole positive number of pixels ("120"), else 0.
int WholePixels(const std::string& text) {
    // Five digits at most keep the sum far inside an int: 99999 is the largest result. A sign, a
    // dot or a unit such as px gives 0, which ReadSvgHeader refuses as a size.
    if (text.empty() || text.size() > 5) return 0;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        try {
            out.push_back(std::stof(part));
        } catch (...) {
            // One part that std::stof cannot read empties the whole list, so the callers' size
            // checks report an error instead of using the numbers before it.
            return {};
        }
    }
    return out;
}

// Copies the sprite into the page at (x, y) and repeats its edge pixels into the padding.
void Blit(const Image& img, std::vector<unsigned char>& page, int page_w, int x, int y, int pad) {
    for (int row = -pad; row < img.h + pad; ++row) {
        // The clamp does the extrusion: with pad 2 and a height of 10, rows -2 and -1 copy row 0,
        // and rows 10 and 11 copy row 9. The caller must leave pad pixels free on every side of
        // the sprite, or the writes land outside its rectangle.
        const int sy = std::clamp(row, 0, img.h - 1);
        for (int col = -pad; col < img.w + pad; ++col) {
            const int sx = std::clamp(col, 0, img.w - 1);
            const unsigned char* src = &img.rgba[(static_cast<size_t>(sy) * img.w + sx) * 4];
            unsigned char* dst = &page[(static_cast<size_t>(y + row) * page_w + (x + col)) * 4];
            std::memcpy(dst, src, 4);
        }
    }
}

// Transparent pixels take the colour of an opaque neighbour, so a filtered edge fades the
// sprite's own colour out instead of a dark fringe; alpha stays untouched.
void BleedColour(Image& img) {
    std::vector<unsigned char> done(static_cast<size_t>(img.w) * img.h);
    for (size_t i = 0; i < done.size(); ++i) done[i] = img.rgba[i * 4 + 3] > 0;
    for (int pass = 0; pass < 2; ++pass) {
        // New pixels are marked in a copy, so colour moves outward by one pixel per pass whatever
        // the scan order, and two passes reach two pixels from the sprite's edge.
        std::vector<unsigned char> next = done;
        for (int y = 0; y < img.h; ++y) {
            for (int x = 0; x < img.w; ++x) {
                const size_t i = static_cast<size_t>(y) * img.w + x;
                if (done[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h) continue;
                        const size_t j = static_cast<size_t>(ny) * img.w + nx;
                        if (!done[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += img.rgba[j * 4 + c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // The average covers usable neighbours alone: reds of 200, 100 and 60 give 360 / 3
                // = 120.
                for (int c = 0; c < 3; ++c) img.rgba[i * 4 + c] = static_cast<unsigned char>(sum[c] / n);
                next[i] = 1;
            }
        }
        done.swap(next);
    }
}

std::string PageFile(size_t page) { return "atlas_" + std::to_string(page) + ".png"; }

// Pages a larger packing left behind would still be found by a glob of the folder: they go.
void RemoveStalePages(const std::filesystem::path& out_dir, size_t page_count) {
    std::error_code ec;
    // Paths are collected first and removed after the loop, because the standard leaves open what
    // a directory iterator shows when entries vanish during the walk.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(out_dir, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string prefix = "atlas_", suffix = ".png";
        // The size test also turns away atlas_.png, so digits is never empty; with the limit of
        // five digits below, std::stoi can neither fail nor overflow.
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        // Pages count from 0: with a page_count of 2, atlas_1.png stays and atlas_2.png goes.
        if (static_cast<size_t>(std::stoi(digits)) >= page_count) stale.push_back(entry.path());
    }
    for (const auto& path : stale) std::filesystem::remove(path, ec);
}

}  // namespace

bool AtlasPacker::ReadSvgHeader(const std::filesystem::path& svg, SvgHeader& out, std::string& error) {
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const size_t start = s.find("<svg");
    // A root tag that is not found passes npos on to end, so one test covers both a missing and an
    // unclosed tag. An unreadable file gives empty text and ends there too.
    const size_t end = start == std::string::npos ? start : s.find('>', start);
    if (end == std::string::npos) {
        error = svg.string() + ": no <svg> root element";
        return false;
    }
    const std::string tag = s.substr(start, end - start);
    const std::string w = Attribute(tag, "width"), h = Attribute(tag, "height");
    out.width = WholePixels(w);
    out.height = WholePixels(h);
    if (out.width <= 0 || out.height <= 0) {
        error = svg.string() + ": width and height must be whole reference pixels (got \"" + w +
                "\" x \"" + h + "\")";
        return false;
    }
    if (const std::string p = Attribute(tag, "data-pivot"); !p.empty()) {
        const std::vector<float> v = Numbers(p);
        if (v.size() != 2) {
            error = svg.string() + ": data-pivot must be \"PX,PY\"";
            return false;
        }
        out.pivot = {v[0], v[1]};
    }
    if (const std::string st = Attribute(tag, "data-stretched"); !st.empty()) {
        if (st != "0" && st != "1") {
            error = svg.string() + ": data-stretched must be \"1\" or \"0\"";
            return false;
        }
        out.stretched = st == "1";
    }
    if (const std::string b = Attribute(tag, "data-border"); !b.empty()) {
        const std::vector<float> v = Numbers(b);
        // The order is left, bottom, right, top, so 0 and 2 share the width and 1 and 3 the
        // height. Some of the middle must remain: for a sprite 120 wide, 60 and 60 are refused,
        // while 60 and 59 pass.
        if (v.size() != 4 || v[0] + v[2] >= out.width || v[1] + v[3] >= out.height ||
            std::any_of(v.begin(), v.end(), [](float f) { return f < 0; })) {
            error = svg.string() + ": data-border must be \"L,B,R,T\" and smaller than the sprite";
            return false;
        }
        for (int i = 0; i < 4; ++i) out.border[static_cast<size_t>(i)] = static_cast<int>(v[static_cast<size_t>(i)]);
    }
    return true;
}

bool AtlasPacker::Pack(const std::vector<SpriteSource>& sources, const std::filesystem::path& out_dir) {
    std::vector<Image> images(sources.size());
    std::vector<SvgHeader> headers(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        std::string error;
        if (!ReadSvgHeader(sources[i].svg, headers[i], error)) {
            errors_.push_back(error);
            continue;
        }
        int w = 0, h = 0, n = 0;
        // The final 4 asks stb_image for RGBA whatever the file holds, which the four-byte steps
        // in BleedColour and Blit rely on.
        unsigned char* pixels = stbi_load(sources[i].png.string().c_str(), &w, &h, &n, 4);
        if (!pixels) {
            errors_.push_back(sources[i].png.string() + ": cannot read the rendered picture");
            continue;
        }
        images[i].w = w;
        images[i].h = h;
        images[i].rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
        stbi_image_free(pixels);
        if (w != headers[i].width || h != headers[i].height) {
            errors_.push_back(sources[i].svg.string() + ": rendered " + std::to_string(w) + " x " +
                              std::to_string(h) + ", but the SVG says " + std::to_string(headers[i].width) +
                              " x " + std::to_string(headers[i].height));
        }
        // The padding counts too: 2048 - 2 * 2 leaves 2044 pixels a side for the sprite. A larger
        // one would never find a place in pack_pages.
        if (w + 2 * kPadding > kMaxPage || h + 2 * kPadding > kMaxPage)
            errors_.push_back(sources[i].svg.string() + ": larger than an atlas page (" +
                              std::to_string(kMaxPage - 2 * kPadding) + " px a side at most)");
        // This comes before packing, so that Blit repeats the bled colours into the padding as
        // well.
        BleedColour(images[i]);
    }
    if (!errors_.empty()) return false;

    // Sprites drawn stretched go on pages of their own, after the others: a magnified gradient
    // shows every step of a palette, so the browser build keeps exactly those pages full colour
    // and makes the rest palette PNGs.
    std::vector<stbrp_rect> plain, stretched;
    for (size_t i = 0; i < sources.size(); ++i) {
        stbrp_rect r{};
        // The id leads back to sources, images and headers: the rectangles are split over two
        // lists and then over pages, so their position no longer tells which sprite they are.
        r.id = static_cast<int>(i);
        r.w = images[i].w + 2 * kPadding;
        r.h = images[i].h + 2 * kPadding;
        (headers[i].stretched ? stretched : plain).push_back(r);
    }
    nlohmann::json sprites = nlohmann::json::object();
    nlohmann::json pages = nlohmann::json::array();
    // One node per pixel of page width lets stb_rect_pack place rectangles without rounding their
    // widths up. The pages share this storage, as each one sets up its context afresh.
    std::vector<stbrp_node> nodes(kMaxPage);
    // Packs every pending rectangle, page after page, each page written as it fills.
    auto pack_pages = [&](std::vector<stbrp_rect> pending) {
        while (!pending.empty()) {
            const size_t page = pages.size();
            stbrp_context ctx;
            stbrp_init_target(&ctx, kMaxPage, kMaxPage, nodes.data(), static_cast<int>(nodes.size()));
            stbrp_pack_rects(&ctx, pending.data(), static_cast<int>(pending.size()));
            int used_w = 0, used_h = 0;
            std::vector<stbrp_rect> placed, rest;
            for (const stbrp_rect& r : pending) {
                (r.was_packed ? placed : rest).push_back(r);
                if (r.was_packed) {
                    used_w = std::max(used_w, r.x + r.w);
                    used_h = std::max(used_h, r.y + r.h);
                }
            }
            // Each round must place something, or pending would never shrink and the loop would
            // never end.
            if (placed.empty()) {
                errors_.push_back("could not place any sprite on a fresh page");
                return false;
            }
            // Rounds up to a multiple of 4: 1021 becomes 1024, and 1024 stays. The result still
            // fits the page, since 2048 is itself a multiple of 4.
            used_w = (used_w + 3) / 4 * 4;
            used_h = (used_h + 3) / 4 * 4;
            std::vector<unsigned char> pixels(static_cast<size_t>(used_w) * used_h * 4, 0);
            for (const stbrp_rect& r : placed) {
                const size_t i = static_cast<size_t>(r.id);
                // Steps past the padding, so x and y, here and in atlas.json, point at the
                // sprite's own first pixel: a rectangle packed at 0, 0 gives 2, 2.
                const int x = r.x + kPadding, y = r.y + kPadding;
                Blit(images[i], pixels, used_w, x, y, kPadding);
                sprites[sources[i].name] = {
                    {"page", page}, {"x", x}, {"y", y}, {"w", images[i].w}, {"h", images[i].h},
                    {"pivot", {headers[i].pivot[0], headers[i].pivot[1]}},
                    {"border", {headers[i].border[0], headers[i].border[1], headers[i].border[2], headers[i].border[3]}}};
            }
            const std::string file = PageFile(page);
            if (!stbi_write_png((out_dir / file).string().c_str(), used_w, used_h, 4, pixels.data(), used_w * 4)) {
                errors_.push_back((out_dir / file).string() + ": cannot write");
                return false;
            }
            pages.push_back(file);
            pending.swap(rest);
        }
        return true;
    };
    if (!pack_pages(std::move(plain))) return false;
    // Page numbers run on from the plain call to the stretched one, so the stretched pages are
    // those from here on: three plain pages and one stretched give [3], and without stretched
    // sprites the list is empty.
    const size_t first_stretched = pages.size();
    if (!pack_pages(std::move(stretched))) return false;
    nlohmann::json stretched_pages = nlohmann::json::array();
    for (size_t page = first_stretched; page < pages.size(); ++page) stretched_pages.push_back(page);
    RemoveStalePages(out_dir, pages.size());
    const nlohmann::json atlas = {{"pixels_per_unit", 100}, {"pages", pages}, {"stretched_pages", stretched_pages},
                                  {"sprites", sprites}};
    std::ofstream json_out(out_dir / "atlas.json");
    json_out << atlas.dump(1) << "\n";
    if (!json_out) {
        errors_.push_back((out_dir / "atlas.json").string() + ": cannot write");
        return false;
    }
    return true;
}

}  // namespace nightwall::art
