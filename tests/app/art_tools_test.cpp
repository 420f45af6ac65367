// The art build's own rules: which content fields name sprites, what an SVG's root must say, and
// where the packer puts the sprites drawn stretched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "atlas_packer/atlas_packer.h"
#include "atlas_packer/sprite_usage.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

using nightwall::art::AtlasPacker;
using nightwall::art::SpriteSource;
using nightwall::art::SpriteUsage;
using nightwall::art::SvgHeader;

// Gives a test its own scratch folder, dir_, cleared and made before the body runs and deleted
// after it. Tests put authored input there with Write and hand the code under test real paths, so
// scanning, header reading and packing run against files on disk. The templates subfolder is made
// up front because the scan tests write into it and an output stream does not create folders.
class ArtToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("nightwall_art_tools_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed and test name can come up again, so a folder left by a run that died before
        // TearDown is emptied here. Removing a path that does not exist is not an error.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "templates");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file, so the text is on disk before the path is returned.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    std::filesystem::path dir_;
};

TEST_F(ArtToolsTest, ScanFindsSpriteFieldsAndSkipsPaths) {
    Write("templates/t.json", R"(// a comment, as authored files have
{"components": [
  {"type": "SpriteRenderer", "sprite": "body_a"},
  {"type": "SpriteRenderer", "sprite": ""},
  {"type": "SpriteRendererSorter", "sprites": ["shadow", "body"]},
  {"type": "MapSkin", "night_bg_sprite": "night_bg", "castle_sprites": ["castle_a", "castle_b"]},
  {"type": "SidePoint", "conner_length": 0.2, "conner_single": "corner_a"},
  {"type": "SingleSkin", "type0_lst": ["skin_a"]}],
 "tracks": [{"property": "sprite", "keys": [{"time": 0, "value": "frame_a"}]},
            {"property": "alpha", "keys": [{"time": 0, "value": 1}]}]})");
    const SpriteUsage usage = SpriteUsage::Scan(dir_);
    EXPECT_TRUE(usage.errors().empty());
    std::vector<std::string> names;
    // The map goes from sprite name to the file that names it, given relative to the scanned
    // folder with forward slashes.
    for (const auto& [name, user] : usage.users()) {
        names.push_back(name);
        EXPECT_EQ(user, "templates/t.json");
    }
    // What is left out matters as much as what is found: the sorter's "shadow" and "body", the
    // night_bg_sprite value, the number 0.2 and the key of the alpha track must not appear. The
    // comparison depends on order, so users() has to iterate alphabetically.
    EXPECT_EQ(names, (std::vector<std::string>{"body_a", "castle_a", "castle_b", "corner_a", "frame_a", "skin_a"}));
}

TEST_F(ArtToolsTest, ScanReportsBrokenJsonByFile) {
    // The text stops after the colon, so parsing fails. Scan has to return that as an entry in
    // errors() naming the file, not throw.
    Write("templates/bad.json", "{\"sprite\": ");
    const SpriteUsage usage = SpriteUsage::Scan(dir_);
    ASSERT_EQ(usage.errors().size(), 1u);
    EXPECT_NE(usage.errors()[0].find("templates/bad.json"), std::string::npos);
}

TEST_F(ArtToolsTest, SvgHeaderReadsSizePivotBorderAndStretched) {
    // For rows with ok false the columns after it are placeholders: the loop moves on before
    // reading them. Of the border, just the first number is compared, so "2,3,4,5" is checked as
    // 2.
    struct Case {
        const char* root;
        bool ok;
        int w, h;
        float px, py;
        int border_left;
        bool stretched;
    };
    // Without the attributes the pivot is 0.5,0.5, the border 0 and stretched false. A pivot
    // outside the picture, such as -3.69, is accepted. A border of 5 left and 5 right on a width
    // of 10 leaves 0 for the middle and is refused.
    const Case cases[] = {
        {R"(<svg xmlns="x" width="120" height="40">)", true, 120, 40, 0.5f, 0.5f, 0, false},
        {R"(<svg width="10" height="20" data-pivot="0.5,0" data-border="2,3,4,5">)", true, 10, 20, 0.5f, 0.0f, 2, false},
        {R"(<svg width="1440" height="260" data-pivot="0.5,-3.69">)", true, 1440, 260, 0.5f, -3.69f, 0, false},
        {R"(<svg width="16" height="512" data-stretched="1">)", true, 16, 512, 0.5f, 0.5f, 0, true},
        {R"(<svg width="16" height="512" data-stretched="0">)", true, 16, 512, 0.5f, 0.5f, 0, false},
        {R"(<svg width="10px" height="20">)", false, 0, 0, 0, 0, 0, false},       // units are not allowed
        {R"(<svg viewBox="0 0 10 10">)", false, 0, 0, 0, 0, 0, false},            // no size at all
        {R"(<svg width="10" height="20" data-pivot="0.5">)", false, 0, 0, 0, 0, 0, false},
        {R"(<svg width="10" height="20" data-border="5,0,5,0">)", false, 0, 0, 0, 0, 0, false},  // no middle left
        {R"(<svg width="10" height="20" data-stretched="yes">)", false, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const auto file = Write("s.svg", std::string(c.root) + "</svg>");
        SvgHeader header;
        std::string error;
        ASSERT_EQ(AtlasPacker::ReadSvgHeader(file, header, error), c.ok) << error;
        if (!c.ok) {
            // A refusal must name the file, so that a build over many SVGs points at the one to
            // correct.
            EXPECT_NE(error.find("s.svg"), std::string::npos);
            continue;
        }
        EXPECT_EQ(header.width, c.w);
        EXPECT_EQ(header.height, c.h);
        EXPECT_FLOAT_EQ(header.pivot[0], c.px);
        EXPECT_FLOAT_EQ(header.pivot[1], c.py);
        EXPECT_EQ(header.border[0], c.border_left);
        EXPECT_EQ(header.stretched, c.stretched);
    }
}

// A browser build keeps the stretched sprites' pages in full colour and makes every other page a
// palette PNG: the stretched sprites must have the last pages to themselves, and atlas.json must
// say which. The case with none stretched keeps the plain packing with no stretched page.
TEST_F(ArtToolsTest, StretchedSpritesGetTheLastPageToThemselves) {
    struct Case {
        const char* what;
        std::set<std::string> stretched;
    };
    const Case cases[] = {
        {"two of five stretched", {"sky", "shade"}},
        {"one stretched", {"shade"}},
        {"none stretched", {}},
    };
    // The stretched names sit between plain ones, so keeping the input order could not put them on
    // a page of their own.
    const std::vector<std::string> names = {"tree", "sky", "rock", "shade", "cloud"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_ / "out");
        std::filesystem::create_directories(dir_ / "out");
        // A page a larger packing left behind: it must not outlive this packing.
        std::ofstream(dir_ / "out" / "atlas_9.png") << "old";
        // With at most two pages written, numbers 3 and 9 are both stale and there are gaps before
        // each. A cleanup that counted up and stopped at the first missing number would leave
        // them.
        std::ofstream(dir_ / "out" / "atlas_3.png") << "old";
        std::vector<SpriteSource> sources;
        for (const std::string& name : names) {
            const int w = 24, h = 40;
            // One flat colour is enough, since just the placement is checked: 24 x 40 x 4 = 3840
            // bytes, with rows of 96 bytes.
            const std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4, 200);
            const auto png = dir_ / (name + ".png");
            ASSERT_TRUE(stbi_write_png(png.string().c_str(), w, h, 4, rgba.data(), w * 4));
            const std::string mark = c.stretched.count(name) ? R"( data-stretched="1")" : "";
            const auto svg = Write(name + ".svg", R"(<svg width="24" height="40")" + mark + "></svg>");
            sources.push_back({name, png, svg});
        }
        AtlasPacker packer;
        ASSERT_TRUE(packer.Pack(sources, dir_ / "out")) << (packer.errors().empty() ? "" : packer.errors()[0]);
        std::ifstream in(dir_ / "out" / "atlas.json");
        const nlohmann::json atlas = nlohmann::json::parse(in);
        const size_t pages = atlas["pages"].size();
        ASSERT_TRUE(atlas["stretched_pages"].is_array());
        if (c.stretched.empty()) {
            // All five small pictures fit on one page, so the second page in the other cases comes
            // from the separation and not from lack of room.
            EXPECT_EQ(pages, 1u);
            EXPECT_TRUE(atlas["stretched_pages"].empty());
        } else {
            ASSERT_EQ(pages, 2u);
            // Entries are page indices counted from 0, so with two pages the last one is 1.
            EXPECT_EQ(atlas["stretched_pages"], nlohmann::json::array({1}));
        }
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const int page = atlas["sprites"][name]["page"];
            EXPECT_EQ(page, c.stretched.count(name) ? 1 : 0);
        }
        for (size_t page = 0; page < pages; ++page)
            EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / ("atlas_" + std::to_string(page) + ".png")));
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "atlas_3.png"));
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "atlas_9.png"));
    }
}

}  // namespace
