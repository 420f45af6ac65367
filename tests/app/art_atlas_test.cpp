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

#else

TEST(ArtAtlasTest, NotBuiltWithoutRsvgConvert) { GTEST_SKIP() << "rsvg-convert missing: no atlases"; }

#endif

}  // namespace
