// The art build's own rules: which content fields name sprites, and what an SVG's root must say.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "atlas_packer/atlas_packer.h"
#include "atlas_packer/sprite_usage.h"

namespace {

using nightwall::art::AtlasPacker;
using nightwall::art::SpriteUsage;
using nightwall::art::SvgHeader;

class ArtToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("nightwall_art_tools_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "templates");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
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
    for (const auto& [name, user] : usage.users()) {
        names.push_back(name);
        EXPECT_EQ(user, "templates/t.json");
    }
    EXPECT_EQ(names, (std::vector<std::string>{"body_a", "castle_a", "castle_b", "corner_a", "frame_a", "skin_a"}));
}

TEST_F(ArtToolsTest, ScanReportsBrokenJsonByFile) {
    Write("templates/bad.json", "{\"sprite\": ");
    const SpriteUsage usage = SpriteUsage::Scan(dir_);
    ASSERT_EQ(usage.errors().size(), 1u);
    EXPECT_NE(usage.errors()[0].find("templates/bad.json"), std::string::npos);
}

TEST_F(ArtToolsTest, SvgHeaderReadsSizePivotAndBorder) {
    struct Case {
        const char* root;
        bool ok;
        int w, h;
        float px, py;
        int border_left;
    };
    const Case cases[] = {
        {R"(<svg xmlns="x" width="120" height="40">)", true, 120, 40, 0.5f, 0.5f, 0},
        {R"(<svg width="10" height="20" data-pivot="0.5,0" data-border="2,3,4,5">)", true, 10, 20, 0.5f, 0.0f, 2},
        {R"(<svg width="1440" height="260" data-pivot="0.5,-3.69">)", true, 1440, 260, 0.5f, -3.69f, 0},
        {R"(<svg width="10px" height="20">)", false, 0, 0, 0, 0, 0},       // units are not allowed
        {R"(<svg viewBox="0 0 10 10">)", false, 0, 0, 0, 0, 0},            // no size at all
        {R"(<svg width="10" height="20" data-pivot="0.5">)", false, 0, 0, 0, 0, 0},
        {R"(<svg width="10" height="20" data-border="5,0,5,0">)", false, 0, 0, 0, 0, 0},  // no middle left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const auto file = Write("s.svg", std::string(c.root) + "</svg>");
        SvgHeader header;
        std::string error;
        ASSERT_EQ(AtlasPacker::ReadSvgHeader(file, header, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find("s.svg"), std::string::npos);
            continue;
        }
        EXPECT_EQ(header.width, c.w);
        EXPECT_EQ(header.height, c.h);
        EXPECT_FLOAT_EQ(header.pivot[0], c.px);
        EXPECT_FLOAT_EQ(header.pivot[1], c.py);
        EXPECT_EQ(header.border[0], c.border_left);
    }
}

}  // namespace
