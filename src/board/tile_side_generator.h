// Draws the outline of any set of cells out of pooled edge and corner pieces placed under its own
// object, which is moved onto the board before drawing. Rule: pieces are made from the two
// templates only when the pools run dry and are never destroyed; a new outline first takes back
// every piece of the old one.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/tile_side_data.h"
#include "board/tile_side_position.h"
#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class TemplateLibrary;
}

namespace nightwall {

class ITileSideLine;
class ITileSidePoint;

struct TileSideGeneratorConfig {
    /// Template names of an edge piece and a corner piece.
    std::string side_line;
    std::string side_point;
    float side_size = 1.0f;
    int prewarm_line_count = 0;
    int prewarm_point_count = 0;
    /// Corner length handed to every edge piece.
    float point_length = 0.0f;
};

class TileSideGenerator : public platform::Component {
public:
    /// Where the piece templates are looked up by name (set by whoever instantiates the generator).
    void SetTemplateLibrary(const platform::TemplateLibrary* library) { library_ = library; }

    /// Outlines `side_lst` with pieces of `side_size`; the generator moves to `origin_pos` and
    /// turns to `origin_euler` (degrees) when given, else stays where it is.
    void ShowSide(std::span<const TileSidePosition> side_lst, float side_size,
                  std::optional<platform::Vec2> origin_pos = std::nullopt,
                  std::optional<float> origin_euler = std::nullopt);
    /// The same with the current side size.
    void ShowSide(std::span<const TileSidePosition> side_lst, std::optional<platform::Vec2> origin_pos = std::nullopt,
                  std::optional<float> origin_euler = std::nullopt);
    void InitData(std::span<const TileSidePosition> side_lst, std::optional<platform::Vec2> origin_pos,
                  std::optional<float> origin_euler);
    /// Redraws side_data at aim_pos and aim_euler.
    void ShowSide();
    /// Hides and pools every shown piece.
    void HideSide();

    const TileSideData& side_data() const { return side_data_; }
    float side_size() const { return config_.side_size; }
    float point_length() const { return config_.point_length; }
    platform::Vec2 aim_pos() const { return aim_pos_; }
    float aim_euler() const { return aim_euler_; }
    const std::vector<ITileSideLine*>& line_use_lst() const { return line_use_lst_; }
    const std::vector<ITileSidePoint*>& point_use_lst() const { return point_use_lst_; }
    int PooledLineCount() const { return static_cast<int>(line_pool_.size()); }
    int PooledPointCount() const { return static_cast<int>(point_pool_.size()); }

    void Configure(const TileSideGeneratorConfig& config) { config_ = config; }
    /// Registers the "TileSideGenerator" template fields: side_line, side_point, side_size,
    /// prewarm_line_count, prewarm_point_count, point_length.
    static void RegisterType();

private:
    void ensurePools();
    ITileSideLine* requestLine();
    ITileSidePoint* requestPoint();
    ITileSideLine* createLine();
    ITileSidePoint* createPoint();
    platform::SceneObject* createPiece(const std::string& template_name);

    TileSideGeneratorConfig config_;
    const platform::TemplateLibrary* library_ = nullptr;
    bool pools_ready_ = false;
    std::vector<ITileSideLine*> line_pool_;
    std::vector<ITileSidePoint*> point_pool_;
    std::vector<ITileSideLine*> line_use_lst_;
    std::vector<ITileSidePoint*> point_use_lst_;
    TileSideData side_data_;
    platform::Vec2 aim_pos_{};
    float aim_euler_ = 0.0f;
};

}  // namespace nightwall
