// Reading and checking the board layout asset.
#include "board/tile_map_data.h"

#include <nlohmann/json.hpp>

#include "board/tile_range.h"
#include "platform/object_template.h"

namespace nightwall::VESK {
namespace {
constexpr int kCellCount = kBoardColumns * kBoardRows;
// The upper bound for a loaded kind, which holds only while CastleTower is the last enumerator.
// The "0..4" in the messages below is written by hand and must follow any change.
constexpr int kLastTileType = static_cast<int>(TileType::CastleTower);

InspectorIntGrid ReadGrid(const platform::FieldReader& r) {
    InspectorIntGrid grid;
    grid.rows = r.Int("rows", kBoardRows);
    grid.columns = r.Int("columns", kBoardColumns);
    const std::vector<platform::FieldReader> cells = r.Array("enabledArray");
    // Only the entry count is checked; rows and columns may say anything, since GetType does not
    // use them.
    if (static_cast<int>(cells.size()) != kCellCount)
        r.Fail("enabledArray", "expected " + std::to_string(kCellCount) + " entries (8 per row, 10 rows), found " +
                                   std::to_string(cells.size()));
    grid.enabledArray.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const nlohmann::json& v = cells[i].node();
        const std::string key = "enabledArray[" + std::to_string(i) + "]";
        // Refuses 1.0, true and "1" as well: the JSON value itself must be an integer.
        if (!v.is_number_integer()) r.Fail(key, "expected a cell kind 0..4");
        const int kind = v.get<int>();
        if (kind < 0 || kind > kLastTileType) r.Fail(key, "expected a cell kind 0..4, found " + std::to_string(kind));
        grid.enabledArray.push_back(kind);
    }
    return grid;
}
}  // namespace

TileType TileMapData::GetType(int x, int y) const {
    // x needs its own test, because the flat index would hide the error: (8, 0) gives 8, which is
    // cell (0, 1).
    if (x < 0 || x >= kBoardColumns || y < 0 || y >= kBoardRows) return TileType::None;
    // Row-major: cell (3, 2) is entry 2 * 8 + 3 = 19.
    const auto i = static_cast<std::size_t>(y * kBoardColumns + x);
    // A grid built in code rather than loaded may be short; a missing cell is no cell.
    if (i >= modeArray.enabledArray.size()) return TileType::None;
    // The cast checks nothing; for a loaded grid ReadGrid has already limited the value.
    return static_cast<TileType>(modeArray.enabledArray[i]);
}

TileMapData TileMapData::FromJson(const nlohmann::json& node, const std::string& where) {
    platform::FieldReader r(node, where);
    TileMapData data;
    data.id = r.Int("id");
    data.mapSkinTemplate = r.String("mapSkinTemplate");
    if (data.mapSkinTemplate.empty()) r.Fail("mapSkinTemplate", "must name a template");
    data.tileSize = r.Float("tileSize");
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(data.tileSize > 0.0f)) r.Fail("tileSize", "must be above 0");
    data.modeArray = ReadGrid(r.Child("modeArray"));
    return data;
}

TileMapData TileMapData::Load(const std::filesystem::path& file) {
    // Errors name the layout by its file name, without the directory.
    return FromJson(platform::ReadContentFile(file), file.filename().string());
}

}  // namespace nightwall::VESK
