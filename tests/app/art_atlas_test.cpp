// The built sprite atlases: every sprite the content names is packed, the interface sprites the
// screens draw are there, and each packed rectangle is sane (inside its page, pixels drawn,
// padding extruded from the sprite's own edge).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "atlas_packer/sprite_usage.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace {

#ifdef NIGHTWALL_ART_DIR

struct Page {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

class ArtAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(std::filesystem::path(NIGHTWALL_ART_DIR) / "atlas.json");
        ASSERT_TRUE(in) << "no atlas.json in " << NIGHTWALL_ART_DIR;
        atlas_ = new nlohmann::json(nlohmann::json::parse(in));
        pages_ = new std::vector<Page>();
        for (const auto& file : (*atlas_)["pages"]) {
            Page p;
            int n = 0;
            const std::string path = (std::filesystem::path(NIGHTWALL_ART_DIR) / file.get<std::string>()).string();
            unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
            ASSERT_NE(data, nullptr) << path;
            p.rgba.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
            stbi_image_free(data);
            pages_->push_back(std::move(p));
        }
    }
    static void TearDownTestSuite() {
        delete atlas_;
        delete pages_;
    }
    static const nlohmann::json& sprites() { return (*atlas_)["sprites"]; }

    static nlohmann::json* atlas_;
    static std::vector<Page>* pages_;
};

nlohmann::json* ArtAtlasTest::atlas_ = nullptr;
std::vector<Page>* ArtAtlasTest::pages_ = nullptr;

TEST_F(ArtAtlasTest, EverySpriteTheContentNamesIsPacked) {
    const auto usage = nightwall::art::SpriteUsage::Scan(NIGHTWALL_ASSETS_DIR);
    EXPECT_TRUE(usage.errors().empty());
    EXPECT_GT(usage.users().size(), 100u);  // the scan reaches templates and clips alike
    for (const auto& [name, user] : usage.users())
        EXPECT_TRUE(sprites().contains(name)) << name << " (used by " << user << ")";
}

// The interface sprites the screens are built from.
TEST_F(ArtAtlasTest, InterfaceSpritesArePacked) {
    const char* names[] = {
        "ui_heart_full", "ui_heart_empty", "ui_move", "ui_coin", "ui_prop_swap", "ui_prop_tnt",
        "ui_pause", "ui_settings", "ui_sound_on", "ui_sound_off", "ui_music_on", "ui_music_off",
        "ui_vibration_on", "ui_vibration_off", "ui_close", "ui_play", "ui_video", "ui_chest",
        "ui_panel", "ui_button_green", "ui_button_red", "ui_button_blue", "ui_progress_frame",
        "ui_progress_fill", "ui_banner", "ui_notice"};
    for (const char* name : names) EXPECT_TRUE(sprites().contains(name)) << name;
    for (const char* sliced : {"ui_panel", "ui_button_green", "ui_progress_frame", "ui_notice"}) {
        if (!sprites().contains(sliced)) continue;
        const auto& b = sprites()[sliced]["border"];
        EXPECT_GT(b[0].get<int>() + b[2].get<int>(), 0) << sliced << " is drawn sliced";
    }
}

TEST_F(ArtAtlasTest, EveryRectangleIsSaneDrawnAndPadded) {
    EXPECT_EQ((*atlas_)["pixels_per_unit"], 100);
    for (const auto& [name, s] : sprites().items()) {
        SCOPED_TRACE(name);
        const int page = s["page"], x = s["x"], y = s["y"], w = s["w"], h = s["h"];
        ASSERT_GE(page, 0);
        ASSERT_LT(page, static_cast<int>(pages_->size()));
        const Page& p = (*pages_)[static_cast<size_t>(page)];
        ASSERT_TRUE(p.w <= 2048 && p.h <= 2048);
        ASSERT_TRUE(w >= 4 && h >= 4 && x >= 2 && y >= 2 && x + w + 2 <= p.w && y + h + 2 <= p.h)
            << x << "," << y << " " << w << "x" << h << " in " << p.w << "x" << p.h;
        // Pivots may lie outside a sprite (the background's strips hang from the world origin).
        for (float f : s["pivot"]) EXPECT_TRUE(f >= -8.0f && f <= 8.0f) << f;
        const auto& b = s["border"];
        EXPECT_LT(b[0].get<int>() + b[2].get<int>(), w);
        EXPECT_LT(b[1].get<int>() + b[3].get<int>(), h);
        int drawn = 0;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) drawn += p.At(xx, yy)[3] > 8;
        EXPECT_GT(drawn, w * h / 100) << "hardly anything drawn";
        for (int yy = y; yy < y + h; yy += 7) {
            EXPECT_EQ(0, std::memcmp(p.At(x - 1, yy), p.At(x, yy), 4));
            EXPECT_EQ(0, std::memcmp(p.At(x + w, yy), p.At(x + w - 1, yy), 4));
        }
    }
}

// The pixels of one packed sprite, its own coordinates (y down, as drawn).
struct SpritePixels {
    const Page* page = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    int Alpha(int px, int py) const { return page->At(x + px, y + py)[3]; }
    int Grey(int px, int py) const {
        const unsigned char* c = page->At(x + px, y + py);
        return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000;
    }
    /// Opaque pixels in the rows [y0, y1) and columns [x0, x1).
    int Opaque(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int yy = y0; yy < y1; ++yy)
            for (int xx = x0; xx < x1; ++xx) n += Alpha(xx, yy) > 40;
        return n;
    }
};

class ArtLookTest : public ArtAtlasTest {
protected:
    static SpritePixels Sprite(const std::string& name) {
        const auto& s = sprites()[name];
        return {&(*pages_)[s["page"].get<size_t>()], s["x"], s["y"], s["w"], s["h"]};
    }
};

// Every level of every built piece stays inside its cell (a 135 px square round the pivot of the
// 160 x 190 canvas), and each level is one clear step bigger in silhouette than the last.
TEST_F(ArtLookTest, EachLevelOfAPieceIsInsideItsCellAndBiggerThanTheLast) {
    constexpr int kCellLeft = 12, kCellTop = 52, kCellRight = 148, kCellBottom = 188;
    for (const char* type : {"tower", "catapult", "cannon", "wall", "chest"}) {
        int last = 0;
        for (int level = 1; level <= 4; ++level) {
            const std::string name = std::string(type) + "_" + std::to_string(level);
            SCOPED_TRACE(name);
            ASSERT_TRUE(sprites().contains(name));
            const SpritePixels s = Sprite(name);
            ASSERT_EQ(s.w, 160);
            ASSERT_EQ(s.h, 190);
            const int all = s.Opaque(0, 0, s.w, s.h);
            EXPECT_EQ(s.Opaque(kCellLeft, kCellTop, kCellRight, kCellBottom), all) << "drawn outside its cell";
            EXPECT_GT(all, last * 11 / 10) << "not a clear step bigger than level " << level - 1;
            last = all;
        }
    }
}

// A lost heart differs from a full one in shape and value, not only in hue: it is hollow (its
// middle mostly see-through), which a greyscale picture or a colour-blind player still tells.
TEST_F(ArtLookTest, ALostHeartIsHollowSoItReadsApartWithoutColour) {
    const SpritePixels full = Sprite("ui_heart_full"), lost = Sprite("ui_heart_empty");
    auto solid_middle = [](const SpritePixels& s) {
        int n = 0;
        for (int yy = 30; yy < 60; ++yy)
            for (int xx = 30; xx < 66; ++xx) n += s.Alpha(xx, yy) > 200;
        return n;
    };
    EXPECT_GT(solid_middle(full), 900);
    EXPECT_LT(solid_middle(lost), solid_middle(full) / 3) << "the lost heart is hollow";
}

// The head arrow under a counter points up at it (its tip, the narrow end, at the top), and the
// arrows round a shooter leave the cell in their middle clear, so the piece they teach shows.
TEST_F(ArtLookTest, TheLessonArrowsPointAtWhatTheyTeachAndLeaveItInSight) {
    const SpritePixels head = Sprite("tutorial_head_arrow");
    EXPECT_LT(head.Opaque(0, 0, head.w, head.h / 4), head.Opaque(0, head.h * 3 / 4, head.w, head.h) / 2)
        << "the narrow tip is at the top";
    for (const char* name : {"tutorial_arrow_left_right", "tutorial_arrow_up_down", "tutorial_arrow_all"}) {
        const SpritePixels s = Sprite(name);
        const int cx = s.w / 2, cy = s.h / 2, half = 68;  // half a cell, 135 px
        EXPECT_EQ(s.Opaque(cx - half, cy - half, cx + half, cy + half), 0) << name << " covers the piece";
        EXPECT_GT(s.Opaque(0, 0, s.w, s.h), 4000) << name;
    }
}

#else

TEST(ArtAtlasTest, NotBuiltWithoutRsvgConvert) { GTEST_SKIP() << "rsvg-convert missing: no atlases"; }

#endif

}  // namespace
