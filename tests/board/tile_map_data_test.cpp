// The board layout asset: the shipped map's shape (every board use reachable), GetType's bounds and
// the loader refusing broken files with the file and field named.
#include "board/tile_map_data.h"

#include <gtest/gtest.h>

#include "support/shipped_tile_size.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "board/tile_position_calculator.h"
#include "platform/object_template.h"

namespace nightwall::VESK {
namespace {

namespace fs = std::filesystem;

// NIGHTWALL_ASSETS_DIR is a macro, so it must be defined when this file is compiled. The path
// leads to the real asset rather than a fixture, so changing the shipped layout can fail the test
// below.
const fs::path kDefaultMap = fs::path(NIGHTWALL_ASSETS_DIR) / "maps" / "default_map.json";

// Only the four orthogonal neighbours count, not the diagonals. At the rim this asks for cells off
// the grid, such as x = -1 from column 0, and relies on GetType answering None there.
bool IsNextToGround(const TileMapData& m, int x, int y) {
    return m.GetType(x - 1, y) == TileType::Ground || m.GetType(x + 1, y) == TileType::Ground ||
           m.GetType(x, y - 1) == TileType::Ground || m.GetType(x, y + 1) == TileType::Ground;
}

TEST(TileMapData, ShippedMapHasTheFirstRunGroundAndEveryBoardUseWithinReach) {
    const TileMapData m = TileMapData::Load(kDefaultMap);
    EXPECT_EQ(m.Id(), 1);
    EXPECT_EQ(m.MapSkinTemplate(), "MapSkin");
    EXPECT_FLOAT_EQ(m.TileSize(), kShippedTileSize);

    std::set<int> lines;
    std::vector<TileRange> seats;
    bool water_beside_ground = false;
    bool wall_above_ground = false;
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            const TileType t = m.GetType(x, y);
            const bool in_block = x >= 1 && x <= 6 && y >= 1 && y <= 6;
            // Compares two conditions instead of checking one, so both a hole inside the 6 x 6
            // block and a stray ground cell outside it fail.
            EXPECT_EQ(t == TileType::Ground, in_block) << "ground is exactly columns 1-6, rows 1-6: " << x << "," << y;
            if (t == TileType::Ground) lines.insert(x);
            if (t == TileType::CastleTower && IsNextToGround(m, x, y)) seats.push_back({x, y});
            if (t == TileType::Water && IsNextToGround(m, x, y)) water_beside_ground = true;
            // The castle is at the top: a wall cell directly above a ground cell (smaller row).
            if (t == TileType::Wall && m.GetType(x, y + 1) == TileType::Ground) wall_above_ground = true;
        }
    EXPECT_EQ(lines, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(water_beside_ground);
    EXPECT_TRUE(wall_above_ground);
    bool left_seat = false;
    bool right_seat = false;
    // The conditional picks a variable, not a value, and the assignment then sets that flag.
    // Columns 0-3 count as left and 4-7 as right, so a seat at column 1 sets left_seat and one at
    // column 6 sets right_seat.
    for (TileRange r : seats) (r.X > 3 ? right_seat : left_seat) = true;
    EXPECT_TRUE(left_seat) << "a castle-tower seat in the left half next to ground";
    EXPECT_TRUE(right_seat) << "a castle-tower seat in the right half next to ground";
    // Non-ground targets are reached by drags from cells a touch can pick up.
    for (TileRange r : seats) EXPECT_TRUE(TilePositionCalculator::IsPointRange(r.X, r.Y + 1));
}

TEST(TileMapData, GetTypeOutsideTheGridIsNoneWithoutReadingTheArray) {
    TileMapData m;
    // Sixteen spare Ground cells follow the 80 real ones. Without a bounds check, (0, 10) would
    // compute index 80 and (7, 10) index 87, both inside the spare cells, so the mistake shows up
    // as Ground instead of a read past the end. Likewise (8, 0) would land on index 8, a real cell
    // of the next row.
    m.modeArray.enabledArray.assign(kBoardColumns * kBoardRows + 16, static_cast<int>(TileType::Ground));
    const std::vector<TileRange> outside = {{-1, 0}, {8, 0}, {0, -1}, {0, 10}, {7, 10}, {8, 9}, {-1, -1}};
    for (TileRange r : outside) EXPECT_EQ(m.GetType(r.X, r.Y), TileType::None) << r.ToString();
    EXPECT_EQ(m.GetType(0, 0), TileType::Ground);
    EXPECT_EQ(m.GetType(7, 9), TileType::Ground);
    // Index 79 is the last real cell. It was read as Ground just above, so seeing Water now also
    // shows that GetType reads the array on each call.
    m.modeArray.enabledArray[9 * 8 + 7] = static_cast<int>(TileType::Water);
    EXPECT_EQ(m.GetType(7, 9), TileType::Water) << "row-major, 8 per row";
}

class TileMapDataFile : public ::testing::Test {
protected:
    fs::path Write(const std::string& text) {
        // The process id keeps test programs running at the same time out of each other's
        // directory. Within one process the tests share the directory and file name, and each
        // Write replaces the previous content.
        const fs::path dir = fs::temp_directory_path() / ("nightwall_map_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path_ = dir / "broken_map.json";
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the caller loads it.
        std::ofstream(path_) << text;
        return path_;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed deletion through ec instead of throwing
        // out of the teardown.
        std::error_code ec;
        fs::remove_all(path_.parent_path(), ec);
    }
    fs::path path_;
};

// Grid(3, 2) gives "2,2,2". There is no comma at either end, so callers add their own when they
// join an odd cell to the front or back.
std::string Grid(int count, int value) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + std::to_string(value);
    return out;
}

// The fields text must end with a comma, because modeArray follows it directly. The cells go in
// unchanged and the stated 10 x 8 stays fixed, so a test can supply a wrong count or a wrong kind
// of value.
std::string Map(const std::string& fields, const std::string& cells) {
    return "{" + fields + "\"modeArray\": {\"rows\": 10, \"columns\": 8, \"enabledArray\": [" + cells + "]}}";
}

TEST_F(TileMapDataFile, RefusesBrokenContentNamingTheFileAndField) {
    const std::string ok_fields = "\"id\": 3, \"mapSkinTemplate\": \"MapSkin\", \"tileSize\": 1.5, ";
    struct Case {
        const char* name;
        std::string text;
        const char* field;
    };
    // Each case breaks one thing. The bad-kind cases still have 80 cells, 79 good and one bad, so
    // the count is right and the error must name the cell: index 79 when appended, 0 when
    // prepended. Text that doesn't parse has no field to name, so that case looks for the file
    // name again.
    const std::vector<Case> cases = {
        {"missing id", Map("\"mapSkinTemplate\": \"MapSkin\", \"tileSize\": 1, ", Grid(80, 2)), "id"},
        {"missing skin", Map("\"id\": 3, \"tileSize\": 1, ", Grid(80, 2)), "mapSkinTemplate"},
        {"empty skin", Map("\"id\": 3, \"mapSkinTemplate\": \"\", \"tileSize\": 1, ", Grid(80, 2)), "mapSkinTemplate"},
        {"zero tile size", Map("\"id\": 3, \"mapSkinTemplate\": \"MapSkin\", \"tileSize\": 0, ", Grid(80, 2)),
         "tileSize"},
        {"79 cells", Map(ok_fields, Grid(79, 2)), "modeArray.enabledArray"},
        {"81 cells", Map(ok_fields, Grid(81, 2)), "modeArray.enabledArray"},
        {"kind 5", Map(ok_fields, Grid(79, 2) + ",5"), "modeArray.enabledArray[79]"},
        {"kind -1", Map(ok_fields, "-1," + Grid(79, 2)), "modeArray.enabledArray[0]"},
        {"kind as text", Map(ok_fields, "\"2\"," + Grid(79, 2)), "modeArray.enabledArray[0]"},
        {"no grid", "{" + ok_fields + "\"other\": 1}", "modeArray"},
        {"not JSON", "{ \"id\": ", "broken_map.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Write(c.text);
        try {
            TileMapData::Load(file);
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("broken_map.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

TEST_F(TileMapDataFile, ReadsCommentsAndEveryField) {
    // The leading // line is not standard JSON, so this load depends on the loader accepting
    // comments. The single 4 after 79 zeros is cell 79, which is column 7, row 9.
    const fs::path file = Write("// a layout\n" + Map("\"id\": 7, \"mapSkinTemplate\": \"Skin2\", \"tileSize\": 1.25, ",
                                                       Grid(79, 0) + ",4"));
    const TileMapData m = TileMapData::Load(file);
    EXPECT_EQ(m.Id(), 7);
    EXPECT_EQ(m.MapSkinTemplate(), "Skin2");
    EXPECT_FLOAT_EQ(m.TileSize(), 1.25f);
    EXPECT_EQ(m.modeArray.rows, 10);
    EXPECT_EQ(m.modeArray.columns, 8);
    EXPECT_EQ(m.GetType(7, 9), TileType::CastleTower);
    EXPECT_EQ(m.GetType(6, 9), TileType::None);
}

TEST(TileMapData, MissingFileIsAContentError) {
    EXPECT_THROW(TileMapData::Load("/nonexistent/nightwall/map.json"), platform::ContentError);
}

}  // namespace
}  // namespace nightwall::VESK
