// The background load's progress follows the pieces' weights, a piece of several frames shows
// how far it is, and the load still stops at 0.9 until activation is allowed.
#include "platform/scene_load_operation.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(SceneLoadOperation, ProgressFollowsTheWeightsOfThePieces) {
    int sound_frames = 0;
    std::vector<SceneLoadOperation::Piece> pieces;
    pieces.push_back({[] {}, 1.0f});  // a light piece
    pieces.push_back(SceneLoadOperation::Piece::Frames(
        [&sound_frames] { return ++sound_frames >= 4 ? 1.0f : sound_frames / 4.0f; }, 6.0f));
    pieces.push_back({[] {}, 3.0f});
    bool activated = false;
    SceneLoadOperation op(std::move(pieces), [&] { activated = true; });
    op.allowSceneActivation = false;
    // After each frame: a tenth of the weight, then the long piece by quarters, then the rest.
    const std::vector<float> expected = {0.09f, 0.225f, 0.36f, 0.495f, 0.63f, 0.9f, 0.9f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        op.Step();
        EXPECT_NEAR(op.progress(), expected[i], 1e-5f) << "frame " << i + 1;
    }
    EXPECT_FALSE(activated) << "held at 0.9";
    op.allowSceneActivation = true;
    op.Step();
    EXPECT_TRUE(activated);
    EXPECT_EQ(op.progress(), 1.0f);
    EXPECT_EQ(sound_frames, 4);
}

}  // namespace
}  // namespace platform
