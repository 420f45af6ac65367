// The edge generator with its authored templates: pooled pieces, placing the generator, outlines
// that lie on the board cells' borders, and how each edge and corner piece turns and sizes.
#include "board/tile_side_generator.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/sprite_tile_side_line.h"
#include "board/sprite_tile_side_point.h"
#include "board/tile_position_calculator.h"
#include "data/log_capture.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"
#include "side_generator_fixture.h"

namespace nightwall::board_test {
namespace {

using platform::Vec2;
using testing::SideGeneratorRig;

// Outlines are drawn with edge and corner objects that the generator keeps as its children and
// reuses. ShowSide takes back the pieces of the last outline, builds the new one and activates as
// many pieces as it needs, while HideSide returns them to the pools. The tests count active and
// idle pieces, compare edges with the board's cell borders, and then drive single pieces directly
// to check their turn, size and sprite. This helper tells the pieces in use from idle ones, which
// remain children but are inactive.
int ActiveChildren(const platform::SceneObject& o) {
    int n = 0;
    for (const platform::SceneObject* c : o.children()) n += c->activeSelf() ? 1 : 0;
    return n;
}

// A row of n cells has 2n + 2 edges and as many corner points, and the counts in the pool tests
// follow from that.
std::vector<TileSidePosition> Row(int y, int x0, int count) {
    std::vector<TileSidePosition> out;
    for (int i = 0; i < count; ++i) out.push_back({x0 + i, y});
    return out;
}

// The members depend on their order: the rig is built in the scene, and gen refers to the rig's
// generator. The fixture has the same name as the class under test, which is why that class is
// written with its namespace.
class TileSideGenerator : public ::testing::Test {
protected:
    platform::Scene scene;
    SideGeneratorRig rig{scene};
    nightwall::TileSideGenerator& gen = *rig.generator;
};

TEST_F(TileSideGenerator, FirstShowFillsThePoolsAndAnOutlineTakesBackTheLastOne) {
    EXPECT_TRUE(gen.object().children().empty()) << "pools are made on first need";
    gen.ShowSide(Row(0, 0, 3), 1.0f);
    EXPECT_EQ(gen.object().children().size(), 32u) << "16 edges and 16 corners prewarmed";
    EXPECT_EQ(gen.line_use_lst().size(), 8u);
    EXPECT_EQ(gen.point_use_lst().size(), 8u);
    // Three cells need 8 edges and 8 corners, so 16 of the 32 children are active and the rest
    // wait in the pools.
    EXPECT_EQ(ActiveChildren(gen.object()), 16);

    gen.ShowSide(Row(0, 0, 1), 1.0f);
    EXPECT_EQ(gen.line_use_lst().size(), 4u);
    // The 8 edges of the first outline went back before 4 were taken out again, which leaves 16 -
    // 4 = 12.
    EXPECT_EQ(gen.PooledLineCount(), 12);
    EXPECT_EQ(ActiveChildren(gen.object()), 8);

    gen.HideSide();
    EXPECT_EQ(ActiveChildren(gen.object()), 0);
    EXPECT_EQ(gen.PooledLineCount(), 16);
    EXPECT_EQ(gen.PooledPointCount(), 16);
}

// Eight cells need 2 * 8 + 2 = 18 pieces of each kind, two more than were prewarmed, so the pools
// have to grow.
TEST_F(TileSideGenerator, ARunDryPoolMakesPiecesOnceAndKeepsThem) {
    gen.ShowSide(Row(0, 0, 8), 1.0f);  // 18 edges, 18 corners
    EXPECT_EQ(gen.line_use_lst().size(), 18u);
    EXPECT_EQ(gen.point_use_lst().size(), 18u);
    const std::size_t made = gen.object().children().size();
    EXPECT_EQ(made, 36u);
    // The second long outline gets by with the 18 pieces that the first one gives back. If they
    // were returned only after the new outline was drawn, more children would appear here.
    gen.ShowSide(Row(2, 0, 8), 1.0f);
    gen.ShowSide(Row(0, 0, 2), 1.0f);
    EXPECT_EQ(gen.object().children().size(), made);
}

TEST_F(TileSideGenerator, MovesToTheGivenOriginOrStaysWhereItIs) {
    gen.object().SetPosition({1, 2});
    gen.object().SetRotation(15.0f);
    // The number is the tile size and no origin is given, so the position and rotation set above
    // have to survive.
    gen.ShowSide(Row(0, 0, 1), 2.0f);
    EXPECT_EQ(gen.object().position(), (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(gen.object().rotation(), 15.0f);
    EXPECT_FLOAT_EQ(gen.side_size(), 2.0f);

    // A Vec2 in second place is the origin and not a size, so the size of 2 from the call before
    // stays in force.
    gen.ShowSide(Row(0, 0, 1), Vec2{-3, 4});
    EXPECT_EQ(gen.object().position(), (Vec2{-3, 4}));
    EXPECT_FLOAT_EQ(gen.object().rotation(), 15.0f) << "no rotation given: keeps its own";
    EXPECT_FLOAT_EQ(gen.side_size(), 2.0f) << "the size stays from the last call that gave one";

    gen.ShowSide(Row(0, 0, 1), 1.0f, Vec2{0, 0}, 0.0f);
    EXPECT_FLOAT_EQ(gen.object().rotation(), 0.0f);
}

TEST_F(TileSideGenerator, OutlineOfBoardCellsLiesOnTheirBorders) {
    const float t = 1.25f;
    // An L of board cells (1,1) (2,1) (3,1) (1,2) (1,3), passed as (X, -Y).
    const std::vector<VESK::TileRange> cells = {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}};
    std::vector<TileSidePosition> side;
    std::set<std::pair<int, int>> filled;
    for (VESK::TileRange r : cells) {
        // Board rows grow downwards while side positions grow upwards, so the row changes sign.
        side.push_back({r.X, -r.Y});
        filled.insert({r.X, r.Y});
    }
    // The origin is the centre of board cell (0,0), which is (-4.375, 5.625) at this tile size.
    // Side position (2,-1) then lands on (-4.375 + 2.5, 5.625 - 1.25) = (-1.875, 4.375), the
    // centre of board cell (2,1).
    gen.ShowSide(side, t, TilePositionCalculator::ConverRangeToPosition(0, 0, t));
    ASSERT_EQ(gen.line_use_lst().size(), 12u);
    for (const platform::SceneObject* piece : gen.object().children()) {
        auto* line = piece->GetComponent<SpriteTileSideLine>();
        // The children also include corner pieces and idle edges, whose positions say nothing
        // about this outline.
        if (!line || !piece->activeSelf()) continue;
        // Half a tile towards the filled side, by edge kind: 1 above, 2 right, 3 below, 4 left.
        const int type = line->rotate_cnt() + 1;
        const Vec2 towards[] = {{0, 0.5f}, {0.5f, 0}, {0, -0.5f}, {-0.5f, 0}};
        // From the middle of an edge, half a tile one way is the centre of a filled cell and half
        // a tile the other way is the centre of an empty one. A bottom edge, kind 1, has its cell
        // above it.
        const Vec2 inside = piece->position() + towards[type - 1] * t;
        const Vec2 outside = piece->position() - towards[type - 1] * t;
        const VESK::TileRange in = TilePositionCalculator::ConverPositionToRange(inside, t);
        const VESK::TileRange out = TilePositionCalculator::ConverPositionToRange(outside, t);
        EXPECT_TRUE(filled.count({in.X, in.Y})) << in.ToString();
        EXPECT_FALSE(filled.count({out.X, out.Y})) << out.ToString();
        EXPECT_EQ(TilePositionCalculator::ConverRangeToPosition(in, t), inside) << "exactly half a tile from the centre";
    }
}

// Drives one edge piece without a generator, so the tile size and corner length can be chosen
// freely.
TEST_F(TileSideGenerator, EdgePiecesTurnByTheirKindAndStretchBetweenTheCorners) {
    auto* line = scene.Instantiate(rig.library.Get("SideLine"))->GetComponent<SpriteTileSideLine>();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->spriteRenderer(), nullptr);
    // Read before the first ShowData call, since that call sets the drawn size.
    const float thickness = line->drawnSize().y;
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        line->ShowData({{2.0f, -0.5f}, type}, 1.5f, 0.2f);
        EXPECT_TRUE(line->object().activeSelf());
        // Kind 1 is not turned, and each further kind adds a quarter turn, down to -270 degrees
        // for kind 4.
        EXPECT_FLOAT_EQ(line->object().localRotation(), -90.0f * static_cast<float>(type - 1));
        EXPECT_EQ(line->object().localPosition(), (Vec2{3.0f, -0.75f}));
        // The edge gives up 0.2 at both ends for the corner pieces and gets its own thickness
        // back: 1.5 - 0.4 = 1.1 plus the thickness.
        EXPECT_FLOAT_EQ(line->drawnSize().x, 1.5f - 0.4f + thickness);
        EXPECT_FLOAT_EQ(line->drawnSize().y, thickness);
    }
    for (int type : {0, 5, 6}) {
        // Shows a valid kind first so the piece is active, otherwise the check below would pass
        // without the second call hiding anything.
        line->ShowData({{0, 0}, 1}, 1.0f, 0.0f);
        line->ShowData({{0, 0}, type}, 1.0f, 0.0f);
        EXPECT_FALSE(line->object().activeSelf()) << type;
    }
}

// Within each sprite, the first kind is not turned and each further one adds -90 degrees, so kind
// 9, the third of the triple corners, gets -180.
TEST_F(TileSideGenerator, CornerPiecesPickTheirSpriteAndTurnByKind) {
    auto* point = scene.Instantiate(rig.library.Get("SidePoint"))->GetComponent<SpriteTileSidePoint>();
    ASSERT_NE(point, nullptr);
    EXPECT_FLOAT_EQ(point->GetConnerLength(), 0.2f);
    const SpriteTileSidePointConfig& sprites = point->config();
    struct Case {
        int type;
        std::string sprite;
        std::optional<float> turn;  // degrees; none: the previous turn stays
    };
    const std::vector<Case> cases = {
        {1, sprites.conner_single, 0},     {2, sprites.conner_single, -90},   {3, sprites.conner_single, -180},
        {4, sprites.conner_single, -270},  {5, sprites.conner_double, 0},     {6, sprites.conner_double, -90},
        {7, sprites.conner_triple, 0},     {8, sprites.conner_triple, -90},   {9, sprites.conner_triple, -180},
        {10, sprites.conner_triple, -270}, {11, sprites.conner_quadruple, std::nullopt},
        {0, "", std::nullopt},             {12, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // No kind in the table turns to -45 degrees, so finding it afterwards proves that ShowData
        // left the rotation alone.
        point->object().SetLocalRotation(-45.0f);
        point->ShowData({{1.5f, 2.5f}, c.type}, 2.0f);
        EXPECT_EQ(point->spriteRenderer()->sprite(), c.sprite);
        EXPECT_FLOAT_EQ(point->object().localRotation(), c.turn.value_or(-45.0f));
        EXPECT_EQ(point->object().localPosition(), (Vec2{3.0f, 5.0f}));
        EXPECT_EQ(point->type(), c.type);
        // An unknown kind empties the sprite but keeps the object active, unlike an edge piece,
        // which is deactivated.
        EXPECT_TRUE(point->object().activeSelf());
    }
    // With an empty sprite name in the template, kinds 1 to 4 could not be told from a piece that
    // shows no sprite.
    EXPECT_FALSE(sprites.conner_single.empty());
}

// Uses a generator of its own, which hides the fixture's gen inside this test.
TEST_F(TileSideGenerator, WithoutItsTemplatesItLogsAndDrawsNothing) {
    testing::RegisterSideTypes();
    testing::LogCapture log;
    auto* gen = scene.CreateObject("bare")->AddComponent<nightwall::TileSideGenerator>();
    gen->Configure({"SideLine", "SidePoint", 1.0f, 2, 2, 0.0f});
    gen->ShowSide(Row(0, 0, 1), 1.0f);
    EXPECT_TRUE(gen->line_use_lst().empty());
    EXPECT_TRUE(gen->object().children().empty());
    EXPECT_GT(log.Count(platform::LogLevel::Error), 0);
    // Hiding after a failed ShowSide has to cope with having no pieces to take back.
    gen->HideSide();
}

// Faulty fields have to be refused when the template is parsed, before any object is made from it.
TEST_F(TileSideGenerator, TemplateFieldsAreChecked) {
    testing::RegisterSideTypes();
    const auto parse = [](const char* json) {
        return platform::ObjectTemplate::FromJson(nlohmann::json::parse(json), "gen.json");
    };
    EXPECT_THROW(parse(R"({"name": "G", "components": [{"type": "TileSideGenerator", "side_point": "P"}]})"),
                 platform::ContentError);
    // Both template names are present here, so the size of 0 is what gets refused.
    EXPECT_THROW(parse(R"({"name": "G", "components": [{"type": "TileSideGenerator", "side_line": "L",
                          "side_point": "P", "side_size": 0}]})"),
                 platform::ContentError);
    // Only one of the four corner sprites is named, which is not enough.
    EXPECT_THROW(parse(R"({"name": "P", "components": [{"type": "SpriteTileSidePoint", "conner_single": "a"}]})"),
                 platform::ContentError);
    // The same generator without side_size is accepted, so the size may be left out but may not be
    // 0.
    EXPECT_NO_THROW(parse(R"({"name": "G", "components": [{"type": "TileSideGenerator", "side_line": "L",
                             "side_point": "P"}]})"));
}

}  // namespace
}  // namespace nightwall::board_test
