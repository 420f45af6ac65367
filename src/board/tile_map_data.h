// The board layout asset: map id, the map skin template, the tile size and the kind of every
// cell. Rule: it is read-only data, loaded once from assets/maps and refused whole when broken
// (platform::ContentError naming the file and the field), never patched up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "board/tile_type.h"

namespace nightwall {

/// The authored grid of cell kinds inside the map data: rows and columns are edit-time notes only;
/// the board reads enabledArray row-major, eight entries per row, whatever they say.
struct InspectorIntGrid {
    int rows = 0;
    int columns = 0;
    /// Row-major cell kinds (TileType values): entry y * 8 + x.
    std::vector<int> enabledArray;
};

}  // namespace nightwall

namespace nightwall::VESK {

class TileMapData {
public:
    int id = 0;
    /// Name of the map skin's object template ("MapSkin").
    std::string mapSkinTemplate;
    /// Edge of one cell in world units.
    float tileSize = 1.0f;
    InspectorIntGrid modeArray;

    int Id() const { return id; }
    float TileSize() const { return tileSize; }
    const std::string& MapSkinTemplate() const { return mapSkinTemplate; }

    /// The kind of cell (x, y); None outside 0..7 x 0..9 without reading the grid.
    TileType GetType(int x, int y) const;

    /// Reads a layout file (JSON, "//" comments allowed). Throws platform::ContentError.
    static TileMapData Load(const std::filesystem::path& file);
    /// Reads a parsed layout; `where` names the source in error messages.
    static TileMapData FromJson(const nlohmann::json& node, const std::string& where);
};

}  // namespace nightwall::VESK
