// The edge generator: piece pools made from its templates, and drawing an outline with them.
#include "board/tile_side_generator.h"

#include <algorithm>

#include "board/i_tile_side_line.h"
#include "board/i_tile_side_point.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall {

// Draws the outline of a cell set with reusable pieces. The overloads that take cells store the
// outline and pose through InitData, then the one without arguments pools the old pieces, moves
// the object and gives each edge and corner a piece. The pools are filled at the first draw, so
// the library and the config must be set before it. A side size passed here replaces the
// configured one for later draws too.
void TileSideGenerator::ShowSide(std::span<const TileSidePosition> side_lst, float side_size,
                                 std::optional<platform::Vec2> origin_pos, std::optional<float> origin_euler) {
    config_.side_size = side_size;
    InitData(side_lst, origin_pos, origin_euler);
    ShowSide();
}

void TileSideGenerator::ShowSide(std::span<const TileSidePosition> side_lst, std::optional<platform::Vec2> origin_pos,
                                 std::optional<float> origin_euler) {
    InitData(side_lst, origin_pos, origin_euler);
    ShowSide();
}

void TileSideGenerator::InitData(std::span<const TileSidePosition> side_lst, std::optional<platform::Vec2> origin_pos,
                                 std::optional<float> origin_euler) {
    side_data_.Build(side_lst);
    // Without an origin the present pose is stored as the aim, so a later plain redraw returns the
    // object to it even if it was moved in between.
    aim_pos_ = origin_pos.value_or(object().position());
    aim_euler_ = origin_euler.value_or(object().rotation());
}

void TileSideGenerator::ShowSide() {
    ensurePools();
    // Taking the old pieces back before any request lets the new outline reuse them: going from 12
    // edges to 8 creates none and leaves at least 4 pooled.
    HideSide();
    object().SetPosition(aim_pos_);
    object().SetRotation(aim_euler_);
    for (const TileSideLineData& line : side_data_.LineLst) {
        ITileSideLine* piece = requestLine();
        // A null piece means the pool is empty and the template is unusable, so going on would
        // only log the same error for each remaining edge.
        if (!piece) break;
        piece->ShowData(line, config_.side_size, config_.point_length);
        line_use_lst_.push_back(piece);
    }
    // Corners have their own pool and template, so they are still drawn when the edges stopped
    // early.
    for (const TileSidePointData& point : side_data_.PointLst) {
        ITileSidePoint* piece = requestPoint();
        if (!piece) break;
        piece->ShowData(point, config_.side_size);
        point_use_lst_.push_back(piece);
    }
}

void TileSideGenerator::HideSide() {
    for (ITileSideLine* piece : line_use_lst_) {
        piece->HideData();
        line_pool_.push_back(piece);
    }
    line_use_lst_.clear();
    for (ITileSidePoint* piece : point_use_lst_) {
        piece->HideData();
        point_pool_.push_back(piece);
    }
    point_use_lst_.clear();
}

void TileSideGenerator::ensurePools() {
    if (pools_ready_) return;
    // Set before any piece is made, so prewarming runs once even if it fails; later requests still
    // try to create pieces one by one.
    pools_ready_ = true;
    // The clamp keeps a negative count from turning into a huge unsigned size; RegisterType
    // rejects such counts, but Configure takes them unchecked.
    line_pool_.reserve(static_cast<std::size_t>(std::max(0, config_.prewarm_line_count)));
    point_pool_.reserve(static_cast<std::size_t>(std::max(0, config_.prewarm_point_count)));
    for (int i = 0; i < config_.prewarm_line_count; ++i)
        if (ITileSideLine* piece = createLine()) line_pool_.push_back(piece);
    for (int i = 0; i < config_.prewarm_point_count; ++i)
        if (ITileSidePoint* piece = createPoint()) point_pool_.push_back(piece);
    // The lists of shown pieces get the same room as the pools, so an outline within the prewarmed
    // size does not grow them.
    line_use_lst_.reserve(line_pool_.capacity());
    point_use_lst_.reserve(point_pool_.capacity());
}

ITileSideLine* TileSideGenerator::requestLine() {
    // A piece made here goes straight to the caller and first enters the pool when HideSide takes
    // it back.
    if (line_pool_.empty()) return createLine();
    ITileSideLine* piece = line_pool_.back();
    line_pool_.pop_back();
    return piece;
}

ITileSidePoint* TileSideGenerator::requestPoint() {
    if (point_pool_.empty()) return createPoint();
    ITileSidePoint* piece = point_pool_.back();
    point_pool_.pop_back();
    return piece;
}

platform::SceneObject* TileSideGenerator::createPiece(const std::string& template_name) {
    const platform::ObjectTemplate* recipe = library_ ? library_->Find(template_name) : nullptr;
    if (!recipe) {
        platform::Log::Error("TileSideGenerator: no piece template \"" + template_name + "\"");
        return nullptr;
    }
    // Each piece is a child of this object, so the pose set in ShowSide carries the whole outline.
    platform::SceneObject* piece = scene().Instantiate(*recipe, &object());
    piece->SetActive(false);
    return piece;
}

ITileSideLine* TileSideGenerator::createLine() {
    platform::SceneObject* piece = createPiece(config_.side_line);
    if (!piece) return nullptr;
    auto* line = piece->GetComponent<ITileSideLine>();
    if (!line) {
        platform::Log::Error("TileSideGenerator: template \"" + config_.side_line + "\" has no edge piece");
        // Without the edge component the object could never be pooled or shown, so it is destroyed
        // and the null line is returned.
        scene().Destroy(piece);
    }
    return line;
}

ITileSidePoint* TileSideGenerator::createPoint() {
    platform::SceneObject* piece = createPiece(config_.side_point);
    if (!piece) return nullptr;
    auto* point = piece->GetComponent<ITileSidePoint>();
    if (!point) {
        platform::Log::Error("TileSideGenerator: template \"" + config_.side_point + "\" has no corner piece");
        // As for edges: an object without the corner component is dropped and null goes back to
        // the caller.
        scene().Destroy(piece);
    }
    return point;
}

void TileSideGenerator::RegisterType() {
    platform::ComponentRegistry::Register(
        "TileSideGenerator", [](const platform::FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            TileSideGeneratorConfig c;
            c.side_line = r.String("side_line");
            c.side_point = r.String("side_point");
            c.side_size = r.Float("side_size", c.side_size);
            // Written as a negation so that NaN fails too; a plain test for 0 or less would let it
            // through.
            if (!(c.side_size > 0.0f)) r.Fail("side_size", "must be above 0");
            c.prewarm_line_count = r.Int("prewarm_line_count", 0);
            c.prewarm_point_count = r.Int("prewarm_point_count", 0);
            if (c.prewarm_line_count < 0) r.Fail("prewarm_line_count", "must not be negative");
            if (c.prewarm_point_count < 0) r.Fail("prewarm_point_count", "must not be negative");
            c.point_length = r.Float("point_length", 0.0f);
            return std::make_unique<platform::ConfiguredSpec<TileSideGenerator, TileSideGeneratorConfig>>(c);
        });
}

}  // namespace nightwall
